// The video of an old player page: older documents show videos through a web
// item whose source is an HTML player page naming the video in its "source="
// parameter. The item factory plays the video itself, from the media folder or
// from the document server.

#include "document/scrivofile.h"

#include "common/paths/documentpaths.h"
#include "common/files/pathtests.h"
#include "document/content/titleserverbaseurls.h"
#include "document/content/webmvideopaths.h"
#include "common/files/pathcase.h"
#include "document/content/webitemcontent.h"

#include <QDir>
#include <QFile>

namespace zt {

QString ScrivoFile::videoSourceOfPlayerPage(bool home, QString &path, bool online)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = mediaBaseDir(home);
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));

    // The page is read only from inside the media folder; a name that a Windows
    // copy wrote in another letter case is found as well. A missing page reads
    // as empty.
    QByteArray page;
    const QString pageFile = resolveStoredPath(base, path);
    if (!pageFile.isEmpty()) {
        QFile file(pageFile);
        if (file.open(QIODevice::ReadOnly))
            page = file.readAll();
    }
    QString video = sourceParamOf(page);
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A video the page places outside the media folder is not taken.
    if (!video.isEmpty()
        && (isWindowsAbsolutePath(video) || !isInsideDir(base + folder + video, QDir(base))))
        video.clear();
    const QString local = folder + video;
    if (!online)
        return local;

    // The media folder's own name, with its "/", as the server names it.
    const QString withoutSlash = base.endsWith(QLatin1Char('/')) ? base.left(base.size() - 1) : base;
    const QString mediaFolder = withoutSlash.mid(withoutSlash.lastIndexOf(QLatin1Char('/')) + 1)
                                + QLatin1Char('/');
    QString address = TitleServerBaseUrls().value(0) + mediaFolder + local;
    const QString relative = mediaFolder + local;
    const QString webm = relative.left(qMax(0, relative.size() - 4)) + QStringLiteral(".webm");
    if (webmVideoPaths().contains(webm))
        address = address.left(address.size() - 4) + QStringLiteral(".webm");
    return address;
}

} // namespace zt
