/*
 * Maps a stored relative name to a folder strictly below "swf" of the media base, and removes such
 * a folder together with the parents it leaves empty. Removal goes through the same mapping, so a
 * refused name deletes nothing.
 */
#include "common/files/exercisefolder.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

QString confinedExerciseFolder(const QString &mediaBase, const QString &relative)
{
    if (mediaBase.isEmpty())
        return QString();
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || QDir::isAbsolutePath(rel) || (rel.size() > 1 && rel.at(1) == QLatin1Char(':')))
        return QString();
    const QString swf = QDir::cleanPath(mediaBase + QStringLiteral("/swf"));
    const QString folder = QDir::cleanPath(mediaBase + QLatin1Char('/') + rel);
    // The added slash refuses "swf" itself and a sibling such as "swf2"; "swf/../img" has already
    // been cleaned to a path outside.
    if (!folder.startsWith(swf + QLatin1Char('/')))
        return QString();
    return folder;
}

void removeNewExerciseFolder(const QString &mediaBase, const QString &relative)
{
    const QString folder = confinedExerciseFolder(mediaBase, relative);
    if (folder.isEmpty() || QFileInfo(folder).isSymLink())
        return;
    QDir(folder).removeRecursively();
    const QString swf = QDir::cleanPath(mediaBase + QStringLiteral("/swf"));
    QString parent = QFileInfo(folder).absolutePath();
    // For "swf/user_swf/exc5" this tries "user_swf", then "swf". rmdir fails on a folder that
    // still holds something, which ends the climb.
    while (parent.startsWith(swf + QLatin1Char('/')) || parent == swf) {
        if (!QDir().rmdir(parent))
            break;
        if (parent == swf)
            break;
        parent = QFileInfo(parent).absolutePath();
    }
}

} // namespace zt
