/*
 * Opens an item's media file in a player, the browser window or the sound player. The functions
 * that open files themselves first choose between the document's folder and the home copy, turn
 * the source into a full path and go on only if checkMediaFile() can read it.
 * decodeMirrorOpenUrl() also asks for an absent file to be fetched, while the two browser
 * functions answer false. playAudio() leaves finding the file to the player's own open().
 */
#include "scene/mirrorutils.h"

#include "config/debuglog.h"
#include "config/prefs.h"
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/paths/itemmediafiles.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"
#include "common/files/pathtests.h"
#include "document/records/fileitemcache.h"
#include "document/scrivofile.h"
#include "common/paths/localfilemissing.h"
#include "common/files/pathcase.h"
#include "common/paths/homecopy.h"
#include "document/content/webitemfiles.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/items/media/webitem.h"
#include "scene/items/media/videoplayerqtav.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

// Request flags of a file opened from an item.
constexpr unsigned mirrorutilsRequestFlags = 0x4000000;

// The wait cursor for as long as it lives, unless given back earlier.
class MirrorutilsWaitCursor {
public:
    MirrorutilsWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MirrorutilsWaitCursor() { restore(); }
    void restore()
    {
        // Qt keeps override cursors on a stack. Without this check an early restore() followed by
        // the destructor would take off a second cursor, one that other code may have set.
        if (m_set)
            QApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set = true;
};


} // namespace

namespace MirrorUtils {

void decodeMirrorOpenUrl(bool home, const QString &path, const QString &author, int requestFlags, int pageId)
{
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl(%1, %2)").arg(home ? 1 : 0).arg(path));
    const QString relative = normalizeSlashPath(path);
    // The home copy is used when asked for or when the document's folder lacks the file. An empty
    // path counts as unreadable and ends the call with nothing but log lines.
    QString fullPath = itemMediaFilePath(home || isLocalFileMissing(path, author), path);
    const int res = fullPath.isEmpty() ? int(MediaFileUnreadable) : checkMediaFile(fullPath);
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() decodeRes=%1 fullPath=%2").arg(res).arg(fullPath));
    if (res == MediaFileReadable) {
        MirrorutilsWaitCursor cursor;
        const QUrl url = QUrl::fromLocalFile(fullPath);
        if (prefs().flag(PrefTabletOpt)) {
            openWithSystemHandler(url);
        } else {
            auto *window = new VideoPlayerQtAV(url.toString(), mediaPlayerParent());
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() QDesktopServices::openUrl() A"));
    } else if (!home && !fullPath.isEmpty()) {
        debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() I"));
        if (!QFileInfo::exists(fullPath)) {
            MirrorutilsWaitCursor cursor;
            // The low 16 bits of requestFlags join the fixed flag: 0 gives 0x4000000, and 0x10002
            // gives 0x4000002 because its upper bits are masked off.
            const int r = fetchItemMediaFile(relative, author,
                                             mirrorutilsRequestFlags | (unsigned(requestFlags) & 0xFFFFu), pageId);
            debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() J %1").arg(r));
            if (r < 0) {
                // The cursor goes back before the message, or the modal dialog would run under the
                // wait cursor.
                cursor.restore();
                if (r == ItemFileDownloadStarted)
                    modalServerText(dialogParentWindow(), QApplication::translate("zt::MirrorUtils", "Nyní ještě nelze"),
                                    QApplication::translate("zt::MirrorUtils",
                                                            "Soubor %1 ještě není stažen. Zkuste to později.")
                                        .arg(QDir::toNativeSeparators(relative)), QMessageBox::Warning);
            } else {
                // The answer tells which base now has the file, so the path is built again before
                // it is checked and opened.
                fullPath = itemMediaFilePath(r != ItemFileInDocumentFolder, path);
                if (!fullPath.isEmpty() && checkMediaFile(fullPath) == MediaFileReadable) {
                    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() K"));
                    openWithSystemHandler(QUrl::fromLocalFile(fullPath));
                    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() QDesktopServices::openUrl() C"));
                    cursor.restore();
                } else {
                    cursor.restore();
                    const QString shown = fullPath.isEmpty() ? relative : fullPath;
                    modalServerText(dialogParentWindow(), QApplication::translate("zt::MirrorUtils", "Chyba"),
                                    QApplication::translate("zt::MirrorUtils", "Soubor %1 nelze otevřít.")
                                        .arg(QDir::toNativeSeparators(shown)));
                }
            }
        }
    }
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() Z"));
}

bool showItemFile(bool home, const QString &path, const QString &author, int pageId)
{
    bool inHomeCopy = home;
    // User exercise sources are placed by exerciseFilesInHomeCopy(), which also takes the page;
    // other sources go by whether the document's folder lacks the file. With home set neither test
    // runs.
    if (!inHomeCopy) {
        inHomeCopy = ScrivoFile::isUserExerciseSource(path) ? exerciseFilesInHomeCopy(path, author, pageId)
                                                            : isLocalFileMissing(path, author);
    }
    const QString fullPath = itemMediaFilePath(inHomeCopy, path);
    if (fullPath.isEmpty() || checkMediaFile(fullPath) != MediaFileReadable)
        return false;
    showFileInBrowser(fullPath, true);
    return true;
}


} // namespace MirrorUtils

bool showMediaInBrowser(bool home, const QString &src, const QString &createdBy, int itemId)
{
    bool inHomeCopy = home;
    if (!inHomeCopy) {
        // webItemFilesPresent() works on this copy, so src is still as passed when the path is
        // built below.
        QString source = src;
        inHomeCopy = ScrivoFile::isUserExerciseSource(src) ? webItemFilesPresent(source, false, createdBy, itemId)
                                                           : isLocalFileMissing(src, createdBy);
    }
    QString path = itemMediaFilePath(inHomeCopy, src);
    if (path.isEmpty() || checkMediaFile(path) != MediaFileReadable)
        return false;
    const QFileInfo file(path);
    bool oldPlayer = false;
    // Two reasons lead to a copy. If needsHomeCopy() holds, the folder is copied with askFirst off
    // and the player check is skipped. Otherwise checkPlayerFolder() decides, and a copy it calls
    // for is made with askFirst on. When neither holds, the file is shown where it is.
    bool copy = needsHomeCopy(path);
    bool askFirst = false;
    if (!copy) {
        copy = WebItem::checkPlayerFolder(file.absoluteDir(),
                                          file.fileName().toLower() == QLatin1String("jarisflvplayer.html"), oldPlayer);
        askFirst = copy;
    }
    if (copy) {
        const QString target = WebItem::copyFolderToCache(src, file.absoluteDir(), askFirst);
        // An empty target means there is no copy to use, and the file is shown in place.
        if (!target.isEmpty())
            path = target;
    }
    return showMediaFileInBrowser(path);
}

void playAudio(AbstractAudioPlayer *&player, bool home, const QString &path, const QString &author, bool show,
               int volumePercent)
{
    // The new player is stored through the reference into the caller's pointer, so the next call
    // with the same pointer reuses it.
    if (!player)
        player = AbstractAudioPlayer::create();
    if (show) {
        player->show();
        player->raise();
        player->activateWindow();
    } else if (player->isVisible()) {
        player->hide();
    }
    // The volume is set before open() so that the sound starts at the wanted level; 0 is a real
    // volume, and -1 keeps the present one.
    if (volumePercent >= 0)
        player->slot_volumeChanged(volumePercent);
    player->open(home, path, author);
}

} // namespace zt
