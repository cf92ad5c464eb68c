#include "document/files/mediarelocation.h"

#include "config/debuglog.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "document/records/fileitemcache.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

const QString mediarelocationUserImages = QStringLiteral("images/user_images");

// The folder below the new base that a single relocated file goes into, ending in
// "/" (empty: the base itself): its own folder with the user subfolder of the
// first component put in ("sounds/a" becomes "sounds/user_sounds/a/").
QString mediarelocationUserFolder(const QString &path)
{
    const int last = path.lastIndexOf(QLatin1Char('/'));
    QString dir = last < 0 ? QString() : path.left(last);
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (dir.isEmpty())
        return dir;
    const int slash = dir.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        dir += QStringLiteral("/user_") + dir;
    } else if (dir.mid(slash, 6) != QLatin1String("/user_")) {
        const QString first = dir.left(slash);
        dir = first + QStringLiteral("/user_") + first + dir.mid(slash);
    }
    return dir + QLatin1Char('/');
}

// Copies the stored file (relative to oldBase) into the folder below newBase; the
// name it got there, empty when it was not copied. Files outside their base are
// never read, and nothing is written outside the new one.
QString mediarelocationCopyInto(const QString &oldBase, const QString &stored, const QString &newBase,
                            const QString &folder)
{
    const QString source = resolveStoredPath(oldBase, stored);
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() not copied: %1").arg(stored));
        return QString();
    }
    const QString target = QDir::cleanPath(newBase + folder);
    if (!isInsideDir(target, QDir(newBase))) {
        debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() outside the media folder: %1").arg(folder));
        return QString();
    }
    return copyFileIntoDir(source, QDir(target));
}

} // namespace

namespace MirrorUtils {

void relocateItemMedia(FileItemCache &record)
{
    // Without an open document there is no media base to move between.
    if (currentDocumentDir().isEmpty())
        return;
    const bool mode = homeFolderMode() != 0;
    if (record.home == mode)
        return;
    const QString oldBase = mediaBaseDir(record.home);
    const QString newBase = mediaBaseDir(mode);

    const int kind = sourceKind(record.type, record.src);
    if (kind < 0 && !record.src.isEmpty()) {
        const QString s = normalizeSlashPath(record.src);
        if (kind == -2) {
            // The whole exercise folder belongs to the item; a page lying in the
            // media folder itself has no exercise folder to take along.
            const int slash = s.lastIndexOf(QLatin1Char('/'));
            const QString sourceFolder = slash <= 0 ? QString() : resolveStoredPath(oldBase, s.left(slash));
            if (sourceFolder.isEmpty() || !QFileInfo(sourceFolder).isDir()) {
                debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() no exercise folder: %1").arg(record.src));
            } else {
                // Without a new folder's name (the numbers in use could not be
                // read) nothing is copied: "swf" itself is no exercise folder.
                const QString name = ScrivoFile::newUserExerciseFolder(newBase);
                const QString rel = QStringLiteral("swf/") + name;
                QString error;
                if (name.isEmpty()) {
                    debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() no new exercise folder: %1")
                                 .arg(record.src));
                } else if (copyDirRecursive(sourceFolder, newBase + rel, &error) == 0) {
                    record.home = mode;
                    record.src = rel + QLatin1Char('/') + s.mid(slash + 1);
                } else {
                    debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() %1").arg(error));
                }
            }
        } else {
            QString single = record.src;
            single.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (!single.startsWith(QLatin1Char('/')) && !single.endsWith(QLatin1Char('/'))) {
                const QString dir = mediarelocationUserFolder(single);
                const QString name = mediarelocationCopyInto(oldBase, single, newBase, dir);
                if (!name.isEmpty()) {
                    record.home = mode;
                    record.src = dir + name;
                }
            }
        }
    }
    if (!record.highresImg.isEmpty()) {
        const QString name = mediarelocationCopyInto(oldBase, record.highresImg, newBase, mediarelocationUserImages);
        if (!name.isEmpty()) {
            record.home = mode;
            record.highresImg = mediarelocationUserImages + QLatin1Char('/') + name;
        }
    }
    if (!record.prevImg.isEmpty() && !FileItemCache::hasHighresImage(record.type)) {
        const QString name = mediarelocationCopyInto(oldBase, record.prevImg, newBase, mediarelocationUserImages);
        if (!name.isEmpty()) {
            record.home = mode;
            record.prevImg = mediarelocationUserImages + QLatin1Char('/') + name;
        }
    }
}

} // namespace MirrorUtils

} // namespace zt
