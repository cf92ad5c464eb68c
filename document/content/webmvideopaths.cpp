/*
 * Hands every caller the same list, made on the first call.
 */
#include "document/content/webmvideopaths.h"

namespace zt {

QStringList &webmVideoPaths()
{
    static QStringList paths;
    return paths;
}

} // namespace zt
