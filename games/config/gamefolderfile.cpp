/*
 * Finds the media file behind a stored relative path: the path is made absolute from the game
 * folder, then relative to the first media base that holds it, and itemMediaFilePath turns that
 * into the file.
 */
#include "games/config/gamefolderfile.h"

#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "platform/regularfile.h"

#include <QFileInfo>

namespace zt {

QString gameFolderFilePath(const QDir &gameFolder, const QString &relativePath)
{
    if (relativePath.isEmpty() || currentDocumentDir().isEmpty())
        return QString();
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // QDir judges by the running platform, so Windows forms get a test of their own.
    if (QDir::isAbsolutePath(path) || isWindowsAbsolutePath(path))
        return QString();
    // cleanPath resolves ".." by text first, so the search below judges where the path really
    // ends.
    const QString absolute = QDir::cleanPath(gameFolder.absolutePath() + QLatin1Char('/') + path);
    for (const bool home : {false, true}) {
        const QString base = mediaBaseDir(home);
        if (base.isEmpty())
            continue;
        const QString inside = relativePathInDir(absolute, QDir(base));
        if (inside.isEmpty())
            continue;
        const QString file = itemMediaFilePath(home, inside);
        // A pipe or a device by a picture's or a sound's name is no file to take.
        if (!file.isEmpty() && QFileInfo::exists(file) && !isRegularFile(file))
            return QString();
        return file;
    }
    return QString();
}

} // namespace zt
