#include "common/tables/sortkeys.h"

namespace zt {

void promoteSortKey(int &sortMode, int key)
{
    const unsigned mode = static_cast<unsigned>(sortMode);
    const unsigned code = static_cast<unsigned>(key) & 0xF;
    for (int p = 1; p < 8; ++p) {
        if (((mode >> (4 * p)) & 0xF) != code)
            continue;
        const unsigned below = mode & ((1u << (4 * p)) - 1u);
        const unsigned above = p == 7 ? 0u : mode & ~((1u << (4 * (p + 1))) - 1u);
        sortMode = static_cast<int>(above | (below << 4) | code);
        return;
    }
}

} // namespace zt
