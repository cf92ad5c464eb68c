#include "update/updatehost.h"

namespace zt {

namespace {
UpdateHost *g_updateHost = nullptr;
}

UpdateHost::~UpdateHost()
{
    if (g_updateHost == this)
        g_updateHost = nullptr;
}

void setUpdateHost(UpdateHost *host)
{
    g_updateHost = host;
}

UpdateHost *updateHost()
{
    return g_updateHost;
}

} // namespace zt
