/*
 * Keeps one process-wide host pointer without owning it; it is null until a host is set.
 */
#include "dialogs/photodb/photodbhost.h"

namespace zt {

namespace {
PhotodbWindowHost *photodbhostCurrent = nullptr;
}

PhotodbWindowHost::~PhotodbWindowHost() = default;

void setPhotodbWindowHost(PhotodbWindowHost *host)
{
    photodbhostCurrent = host;
}

PhotodbWindowHost *photodbWindowHost()
{
    return photodbhostCurrent;
}

} // namespace zt
