/*
 * Fills the folder of a new game and undoes that again. Both directions walk the same list of
 * sounds, so what one copies the other deletes.
 */
#include "games/insert/gamefolder.h"

#include "common/files/folders.h"

#include <QFile>
#include <QFileInfo>

// Stays outside zt because Q_INIT_RESOURCE declares a function of its own, which would not link
// from inside a namespace.
static void initGameSounds()
{
    Q_INIT_RESOURCE(game8sounds);
}

namespace zt {

QString gameName(int game)
{
    return QStringLiteral("game%1").arg(game);
}

QStringList game8SoundNames()
{
    return {QStringLiteral("page_flip.mp3"), QStringLiteral("right.mp3"), QStringLiteral("wrong.mp3")};
}

bool prepareGameFolder(const QDir &folder, const QString &gameName)
{
    if (!makePathOrWarn(folder.absolutePath()))
        return false;
    if (gameName == QLatin1String("game8")) {
        initGameSounds();
        for (const QString &sound : game8SoundNames()) {
            const QString target = folder.filePath(sound);
            if (QFileInfo::exists(target))
                continue;
            // Files copied out of a resource arrive read-only, so write permission is added.
            if (QFile::copy(QStringLiteral(":/games/game8/resources/audio/game8/") + sound, target))
                QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return true;
}

void removeGameFolder(const QDir &folder, const QString &gameName, const QString &mediaBase)
{
    QFile::remove(folder.filePath(gameName + QStringLiteral("_config.xml")));
    if (gameName == QLatin1String("game8")) {
        for (const QString &sound : game8SoundNames())
            QFile::remove(folder.filePath(sound));
    }
    const QString base = QDir::cleanPath(QDir(mediaBase).absolutePath());
    QDir dir(QDir::cleanPath(folder.absolutePath()));
    // The slash keeps /media2 from counting as below /media. From /media/swf/5 the climb removes
    // 5, then swf if that is empty, and stops at /media; rmdir fails on a folder with contents.
    while (dir.absolutePath().startsWith(base + QLatin1Char('/')) && dir.absolutePath() != base) {
        const QString name = dir.dirName();
        if (!dir.cdUp() || !dir.rmdir(name))
            break;
    }
}

} // namespace zt
