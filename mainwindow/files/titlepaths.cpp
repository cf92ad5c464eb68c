/*
 * Turns a title path into one the window may open, or into an empty string as soon as one check
 * fails.
 */
#include "mainwindow/files/titlepaths.h"

#include "common/paths/documentpaths.h"
#include "common/files/pathtests.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

QString confinedDocumentPath(const QString &path)
{
    if (path.isEmpty() || isWindowsAbsolutePath(path))
        return QString();
    // Cleaning comes before the folder test, so "/docs/../x.zt" is judged as "/x.zt".
    const QString cleaned = normalizeSlashPath(path);
    if (!QDir::isAbsolutePath(cleaned))
        return QString();
    const QFileInfo info(cleaned);
    // A file called just ".zt" has the right suffix but an empty base name, and is refused.
    if (info.suffix().compare(QLatin1String("zt"), Qt::CaseInsensitive) != 0 || info.completeBaseName().isEmpty())
        return QString();
    for (const QString &folder : {dataDocumentsDir(), homeDocumentsPath()}) {
        const QString root = normalizeSlashPath(folder);
        // A folder that is not set (an empty root) holds nothing.
        if (root.isEmpty() || root == QLatin1String("/documents"))
            continue;
        if (cleaned != root && isInsideDir(cleaned, QDir(root)))
            return cleaned;
    }
    return QString();
}

QString confinedTitlePath(const QString &base, const QString &relativeTitlePath)
{
    QString relative = relativeTitlePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || isWindowsAbsolutePath(relativeTitlePath))
        return QString();
    // Joined without a separator: base or relative must bring the slash.
    return confinedDocumentPath(base + relative);
}

} // namespace zt
