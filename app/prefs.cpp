#include "app/prefs.h"

namespace zt {

PrefFlags xorFlags(const PrefFlags &a, const PrefFlags &b)
{
    PrefFlags r;
    r.words[0] = a.words[0] ^ b.words[0];
    r.words[1] = a.words[1] ^ b.words[1];
    return r;
}

Prefs &prefs()
{
    static Prefs instance;
    return instance;
}

} // namespace zt
