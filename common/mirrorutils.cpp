/*
 * Opens, shows and plays the media files of page items and moves an item's files from one media
 * base to the other. Paths are stored relative to a base, and the home flag picks that base;
 * without the flag, a test for missing files can still send the lookup to the home copy. Opening
 * may fetch an absent file and then builds the full path again, because the result tells which
 * base to look in. Relocation copies first and rewrites a path in the record only after its copy
 * succeeded.
 */
#include "common/mirrorutils.h"

#include "app/debuglog.h"
#include "app/prefs.h"
#include "common/documentpaths.h"
#include "common/folders.h"
#include "common/importfiles.h"
#include "common/itemmediafiles.h"
#include "common/modaldialogs.h"
#include "common/openfiles.h"
#include "common/pathtests.h"
#include "document/fileitemcache.h"
#include "document/scrivofile.h"
#include "net/localfilemissing.h"
#include "platform/pathcase.h"
#include "scene/mediaplayerwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

// Request flags of a file opened from an item.
constexpr unsigned mirrorutilsRequestFlags = 0x4000000;
// Has no trailing slash, so the places that join a file name to it add one.
const QString mirrorutilsUserImages = QStringLiteral("images/user_images");

// The wait cursor for as long as it lives, unless given back earlier.
class MirrorutilsWaitCursor {
public:
    MirrorutilsWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MirrorutilsWaitCursor() { restore(); }
    void restore()
    {
        // Qt keeps override cursors on a stack. Without m_set the destructor would, after an early
        // restore, take off a cursor set elsewhere.
        if (m_set)
            QApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set = true;
};

// The folder below the new base that a single relocated file goes into, ending in
// "/" (empty: the base itself): its own folder with the user subfolder of the
// first component put in ("sounds/a" becomes "sounds/user_sounds/a/").
QString mirrorutilsUserFolder(const QString &path)
{
    const int last = path.lastIndexOf(QLatin1Char('/'));
    QString dir = last < 0 ? QString() : path.left(last);
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    // A file lying directly in the base stays there and gets no user folder.
    if (dir.isEmpty())
        return dir;
    const int slash = dir.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        // "sounds" becomes "sounds/user_sounds"; a folder whose second component already starts
        // with "user_" is kept, so relocating again does not nest another one.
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
QString mirrorutilsCopyInto(const QString &oldBase, const QString &stored, const QString &newBase,
                            const QString &folder)
{
    const QString source = resolveStoredPath(oldBase, stored);
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() not copied: %1").arg(stored));
        return QString();
    }
    // cleanPath folds ".." before the test, so a folder such as "a/../../b" is judged by where it
    // leads and not by how it begins.
    const QString target = QDir::cleanPath(newBase + folder);
    if (!isInsideDir(target, QDir(newBase))) {
        debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() outside the media folder: %1").arg(folder));
        return QString();
    }
    return copyFileIntoDir(source, QDir(target));
}

} // namespace

namespace MirrorUtils {

// A readable file is opened at once. A fetch is tried only when home is false, a full path could
// be formed and no file exists there. A file that exists but does not pass checkMediaFile ends
// with log entries alone.
void decodeMirrorOpenUrl(bool home, const QString &path, const QString &author, int requestFlags, int pageId)
{
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl(%1, %2)").arg(home ? 1 : 0).arg(path));
    const QString relative = normalizeSlashPath(path);
    QString fullPath = itemMediaFilePath(home || isLocalFileMissing(path, author), path);
    const int res = fullPath.isEmpty() ? int(MediaFileUnreadable) : checkMediaFile(fullPath);
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() decodeRes=%1 fullPath=%2").arg(res).arg(fullPath));
    if (res == MediaFileReadable) {
        MirrorutilsWaitCursor cursor;
        const QUrl url = QUrl::fromLocalFile(fullPath);
        if (prefs().flag(PrefTabletOpt)) {
            openWithSystemHandler(url);
        } else {
            auto *window = new MediaPlayerWindow(MediaPlayerWindow::Video, mediaPlayerParent());
            // No pointer to the window is kept, so it has to delete itself when closed.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->openUrl(url);
            window->show();
        }
        debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() QDesktopServices::openUrl() A"));
    } else if (!home && !fullPath.isEmpty()) {
        debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() I"));
        if (!QFileInfo::exists(fullPath)) {
            MirrorutilsWaitCursor cursor;
            // Only the low 16 bits of the caller's flags are passed on, joined with the fixed
            // flag: 0x10005 becomes 0x4000005.
            const int r = fetchItemMediaFile(relative, author,
                                             mirrorutilsRequestFlags | (unsigned(requestFlags) & 0xFFFFu), pageId);
            debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() J %1").arg(r));
            if (r < 0) {
                // The wait cursor is taken off before the dialog, which would otherwise be shown
                // under it. Negative results other than ItemFileDownloadStarted end without a
                // message.
                cursor.restore();
                if (r == ItemFileDownloadStarted)
                    modalWarning(dialogParentWindow(), QApplication::translate("zt::MirrorUtils", "Nyní ještě nelze"),
                                 QApplication::translate("zt::MirrorUtils",
                                                         "Soubor %1 ještě není stažen. Zkuste to později.")
                                     .arg(QDir::toNativeSeparators(relative)));
            } else {
                // The fetch may have put the file into either base, so the first full path is no
                // longer used. Results other than ItemFileInDocumentFolder look in the home copy.
                fullPath = itemMediaFilePath(r != ItemFileInDocumentFolder, path);
                if (!fullPath.isEmpty() && checkMediaFile(fullPath) == MediaFileReadable) {
                    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() K"));
                    openWithSystemHandler(QUrl::fromLocalFile(fullPath));
                    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() QDesktopServices::openUrl() C"));
                    cursor.restore();
                } else {
                    cursor.restore();
                    // When no full path could be formed, the message falls back to the relative
                    // one.
                    const QString shown = fullPath.isEmpty() ? relative : fullPath;
                    modalCritical(dialogParentWindow(), QApplication::translate("zt::MirrorUtils", "Chyba"),
                                  QApplication::translate("zt::MirrorUtils", "Soubor %1 nelze otevřít.")
                                      .arg(QDir::toNativeSeparators(shown)));
                }
            }
        }
    }
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() Z"));
}

// Shows no message of its own: false tells the caller that no readable file was found.
bool showItemFile(bool home, const QString &path, const QString &author, int pageId)
{
    bool inHomeCopy = home;
    if (!inHomeCopy) {
        // Exercise sources have their own test, which also needs the page; other paths use the
        // same test as decodeMirrorOpenUrl.
        inHomeCopy = ScrivoFile::isUserExerciseSource(path) ? exerciseFilesInHomeCopy(path, author, pageId)
                                                            : isLocalFileMissing(path, author);
    }
    const QString fullPath = itemMediaFilePath(inHomeCopy, path);
    if (fullPath.isEmpty() || checkMediaFile(fullPath) != MediaFileReadable)
        return false;
    showFileInBrowser(fullPath, true);
    return true;
}

// The source, the high resolution image and the preview are handled one after another, and a
// failed copy of one does not stop the next. The first success sets record.home to the new mode.
void relocateItemMedia(FileItemCache &record)
{
    // Without an open document there is no media base to move between.
    if (currentDocumentDir().isEmpty())
        return;
    const bool mode = homeFolderMode() != 0;
    if (record.home == mode)
        return;
    // Both bases are fixed before the record changes. Read later, oldBase would follow an already
    // updated record.home and the remaining files would be looked for in the new base.
    const QString oldBase = mediaBaseDir(record.home);
    const QString newBase = mediaBaseDir(mode);

    // Sources with a kind of 0 or more are left alone; -2 moves a whole folder, other negative
    // kinds a single file.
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
                // The new folder replaces the whole old one and the page keeps its file name: if
                // newUserExerciseFolder returns "n", "swf/a/index.html" becomes
                // "swf/n/index.html".
                const QString rel = QStringLiteral("swf/") + ScrivoFile::newUserExerciseFolder(newBase);
                QString error;
                // Zero means success; after any other result home and src keep their values and
                // the error is logged.
                if (copyDirRecursive(sourceFolder, newBase + rel, &error) == 0) {
                    record.home = mode;
                    record.src = rel + QLatin1Char('/') + s.mid(slash + 1);
                } else {
                    debugLog(QStringLiteral("MirrorUtils::relocateItemMedia() %1").arg(error));
                }
            }
        } else {
            QString single = record.src;
            single.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // A leading slash would make the path absolute, and a trailing one leaves no file name
            // to copy.
            if (!single.startsWith(QLatin1Char('/')) && !single.endsWith(QLatin1Char('/'))) {
                const QString dir = mirrorutilsUserFolder(single);
                const QString name = mirrorutilsCopyInto(oldBase, single, newBase, dir);
                if (!name.isEmpty()) {
                    record.home = mode;
                    // The name comes from the copy and not from the old path, as the file may be
                    // named differently in its new folder. With the name kept, "sounds/a.mp3"
                    // becomes "sounds/user_sounds/a.mp3".
                    record.src = dir + name;
                }
            }
        }
    }
    // Images are gathered in one folder whatever subfolder they had before.
    if (!record.highresImg.isEmpty()) {
        const QString name = mirrorutilsCopyInto(oldBase, record.highresImg, newBase, mirrorutilsUserImages);
        if (!name.isEmpty()) {
            record.home = mode;
            record.highresImg = mirrorutilsUserImages + QLatin1Char('/') + name;
        }
    }
    // The preview is moved only for types that hasHighresImage does not report.
    if (!record.prevImg.isEmpty() && !FileItemCache::hasHighresImage(record.type)) {
        const QString name = mirrorutilsCopyInto(oldBase, record.prevImg, newBase, mirrorutilsUserImages);
        if (!name.isEmpty()) {
            record.home = mode;
            record.prevImg = mirrorutilsUserImages + QLatin1Char('/') + name;
        }
    }
}

} // namespace MirrorUtils

int playAudio(MediaPlayerWindow *&player, bool home, const QString &path, const QString &author, bool show,
              int volumePercent)
{
    // The pointer is passed by reference: the first call creates the window and hands it back, and
    // later calls reuse it. It has no parent here, so the holder of the pointer keeps it.
    if (!player) {
        player = new MediaPlayerWindow(MediaPlayerWindow::Audio);
        player->move(100, 100);
    }
    if (show) {
        player->show();
        player->raise();
        player->activateWindow();
    } else if (player->isVisible()) {
        // Without show the player works hidden, and a window left open by an earlier call is put
        // away.
        player->hide();
    }
    // A negative volume keeps the current one. It is set before open, so the new file starts with
    // it.
    if (volumePercent >= 0)
        player->slot_volumeChanged(volumePercent);
    return player->open(home, path, author);
}

} // namespace zt
