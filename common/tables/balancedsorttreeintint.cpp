#include "common/tables/balancedsorttreeintint.h"

#include <algorithm>
#include <limits>

namespace zt {

int BalancedSortTreeIntInt::compare(const BalancedSortTreeData *other, qint32) const
{
    const qint64 d = qint64(key) - static_cast<const BalancedSortTreeIntInt *>(other)->key;
    return int(std::clamp<qint64>(d, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace zt
