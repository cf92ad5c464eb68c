#include "app/prefsdialoghooks.h"

namespace zt {

namespace {

PrefsDialogHooks &prefsdialoghooksInstalled()
{
    static PrefsDialogHooks hooks;
    return hooks;
}

} // namespace

void setPrefsDialogHooks(const PrefsDialogHooks &hooks)
{
    prefsdialoghooksInstalled() = hooks;
}

const PrefsDialogHooks &prefsDialogHooks()
{
    return prefsdialoghooksInstalled();
}

} // namespace zt
