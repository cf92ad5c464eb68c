#include "net/titlefiles/titlefolderdownloads.h"

#include "document/content/titlefilesinfo.h"
#include "net/media/netutils.h"

namespace zt {

void cancelTitleFolderDownloads(const TitleFilesInfo &info)
{
    const int slash = info.databasePath.lastIndexOf('/');
    NetUtils *net = NetUtils::instance();
    if (slash <= 0 || !net)
        return;
    net->cancelFolderDownloads(titleFolderPathOf(info) + QString::fromUtf8(info.databasePath.left(slash)));
}

} // namespace zt
