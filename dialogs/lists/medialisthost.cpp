/*
 * Holds the installed host without owning it; callers get null before an installation or after
 * installing null.
 */
#include "dialogs/lists/medialisthost.h"

namespace zt {

namespace {
MediaListHost *medialisthostInstance = nullptr;
} // namespace

MediaListHost::~MediaListHost() = default;

void setMediaListHost(MediaListHost *host)
{
    medialisthostInstance = host;
}

MediaListHost *mediaListHost()
{
    return medialisthostInstance;
}

} // namespace zt
