#include "games/config/gamefolderfile.h"

#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"

namespace zt {

QString gameFolderFilePath(const QDir &gameFolder, const QString &relativePath)
{
    if (relativePath.isEmpty() || currentDocumentDir().isEmpty())
        return QString();
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(path) || isWindowsAbsolutePath(path))
        return QString();
    const QString absolute = QDir::cleanPath(gameFolder.absolutePath() + QLatin1Char('/') + path);
    for (const bool home : {false, true}) {
        const QString base = mediaBaseDir(home);
        if (base.isEmpty())
            continue;
        const QString inside = relativePathInDir(absolute, QDir(base));
        if (!inside.isEmpty())
            return itemMediaFilePath(home, inside);
    }
    return QString();
}

} // namespace zt
