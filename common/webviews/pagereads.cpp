#include "common/webviews/pagereads.h"

#include "common/files/pathtests.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zt {

namespace {

bool pagereadsInside(const QString &path, const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (isInsideDir(path, QDir(cleanFolder)))
        return true;
    // The folder may have been named through a link of its own.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return !canonicalFolder.isEmpty() && isInsideDir(path, QDir(canonicalFolder));
}

} // namespace

bool isReadableByPage(const QUrl &url, const QStringList &folders)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data") || scheme == QLatin1String("about"))
        return true;
    if (scheme != QLatin1String("file") || !url.host().isEmpty())
        return false;
    const QString local = url.toLocalFile();
    if (local.isEmpty() || !QFileInfo(local).isAbsolute())
        return false;
    const QString path = QDir::cleanPath(local);
    const QFileInfo info(path);
    // A file that exists is judged where it really lies; a missing one only fails
    // to load.
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    for (const QString &folder : folders) {
        if (folder.isEmpty() || !pagereadsInside(path, folder))
            continue;
        if (canonical.isEmpty() && info.exists())
            return false;
        if (canonical.isEmpty())
            return true;
        const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
        if (!canonicalFolder.isEmpty() && isInsideDir(canonical, QDir(canonicalFolder)))
            return true;
    }
    return false;
}

} // namespace zt
