/*
 * Drives an audio player window independently of the media backend, which subclasses supply
 * through load(), play(), setPosition() and the other virtuals. open() finds the file and either
 * plays it at once or stores a request id and returns; reopenPending() later calls open() again
 * with the remembered arguments. A file-wide pointer holds the player that opened last, and that
 * player alone can be waiting for a download. Closing or hiding the window releases the media and
 * forgets the request.
 */
#include "scene/items/media/abstractaudioplayer.h"

#include "common/dialogs/helppagehook.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/pictures/imagehelpers.h"
#include "common/webviews/openfiles.h"
#include "scene/items/media/multimediaaudioplayer.h"

#include "ui_audioplayer.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>

namespace zt {

double AbstractAudioPlayer::audioVolume = 0.5;

namespace {
QPointer<AbstractAudioPlayer> abstractaudioplayerCurrent;
// Request flags of a file a player waits for.
constexpr unsigned abstractaudioplayerRequestFlags = 0x4000000;
} // namespace

AbstractAudioPlayer::AbstractAudioPlayer()
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_playIcon(QStringLiteral(":/panel/resources/images/play2.png")),
      m_pauseIcon(QStringLiteral(":/panel/resources/images/pause.png")),
      m_stopIcon(QStringLiteral(":/panel/resources/images/stoprec.png"))
{
}

AbstractAudioPlayer::~AbstractAudioPlayer()
{
    // The QPointer would clear itself only in the QObject destructor; clearing it here keeps
    // current() from returning a half-destroyed player.
    if (abstractaudioplayerCurrent == this)
        abstractaudioplayerCurrent = nullptr;
}

AbstractAudioPlayer *AbstractAudioPlayer::create()
{
    return new MultimediaAudioPlayer(100, 100, nullptr);
}

AbstractAudioPlayer *AbstractAudioPlayer::current()
{
    return abstractaudioplayerCurrent;
}

void AbstractAudioPlayer::reopenPending(int requestId)
{
    AbstractAudioPlayer *player = abstractaudioplayerCurrent;
    if (player && requestId != 0 && player->m_pendingRequestId == requestId)
        player->open(player->m_lastHome, player->m_lastSrc, player->m_lastOwner);
}

void AbstractAudioPlayer::addPendingRequest(QSet<int> &ids)
{
    // Adds 0 when the player waits for nothing; reopenPending() ignores that id.
    if (abstractaudioplayerCurrent)
        ids.insert(abstractaudioplayerCurrent->m_pendingRequestId);
}

void AbstractAudioPlayer::closeWithoutMedia()
{
    // hide() and close() can reach the event handlers below, which release again, so
    // releasePlayer() must tolerate repeated calls.
    releasePlayer();
    m_pendingRequestId = 0;
    hide();
    close();
}

void AbstractAudioPlayer::open(bool home, const QString &src, const QString &createdBy)
{
    // From here on, a download asked for by an earlier open() no longer matches and cannot restart
    // the player.
    m_pendingRequestId = 0;
    if (abstractaudioplayerCurrent && abstractaudioplayerCurrent != this)
        abstractaudioplayerCurrent->close();
    abstractaudioplayerCurrent = this;

    const bool same = m_hasLast && home == m_lastHome && src == m_lastSrc && createdBy == m_lastOwner;
    // The same file, still loaded, is rewound and played without a new search. After a download
    // the arguments are the same too, but with nothing loaded isOk() has to be false for the
    // search to run.
    if (same && isOk()) {
        setPosition(0);
        play();
        return;
    }
    // Only the local inHome changes. The caller's home is what gets remembered, so a repeated
    // open() compares equal and searches afresh.
    const bool inHome = home || isLocalFileMissing(src, createdBy);
    QString path = itemMediaFilePath(inHome, src);
    if (!same) {
        m_hasLast = true;
        m_lastHome = home;
        m_lastSrc = src;
        m_lastOwner = createdBy;
        releasePlayer();
        m_pendingRequestId = 0;
        setWindowTitle(windowTitle() + QStringLiteral(" - %1").arg(QFileInfo(QDir::fromNativeSeparators(src)).fileName()));
    }
    if (path.isEmpty()) {
        // A path that climbs out of the media folder is never read.
        closeWithoutMedia();
        return;
    }
    if (checkMediaFile(path) != MediaFileReadable) {
        // A file that is there but cannot be read loads nothing.
        if (QFileInfo::exists(path))
            return;
        if (home) {
            modalServerText(dialogParentWindow(), tr("Chyba"),
                            tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)));
            closeWithoutMedia();
            return;
        }
        const int requestId = nextTransientRequesterId();
        const int fetched = fetchItemMediaFile(src, createdBy, abstractaudioplayerRequestFlags, 0, {requestId});
        // Zero or more means the file is available now, perhaps in the other folder than the one
        // tried first, so its path is worked out again and checked once more.
        if (fetched >= 0) {
            path = itemMediaFilePath(fetched != ItemFileInDocumentFolder, src);
            if (path.isEmpty() || checkMediaFile(path) != MediaFileReadable) {
                modalServerText(dialogParentWindow(), tr("Chyba"),
                                tr("Soubor %1 nelze přehrát.").arg(QDir::toNativeSeparators(path.isEmpty() ? src : path)));
                closeWithoutMedia();
                return;
            }
        } else if (fetched == ItemFileDownloadStarted) {
            // Nothing is loaded yet; this id is what reopenPending() compares when the download
            // ends.
            m_pendingRequestId = requestId;
            if (m_playPause) {
                m_playPause->setIcon(QIcon(checkerboardPixmap(32, 32)));
                m_playPause->setEnabled(false);
            }
            return;
        } else {
            closeWithoutMedia();
            return;
        }
    }
    load(path);
    // The shared volume is applied after each load and before playing starts.
    setVolume(audioVolume);
    play();
}

void AbstractAudioPlayer::releasePlayer() {}

void AbstractAudioPlayer::positionChanged(qint64) {}

void AbstractAudioPlayer::slot_notify(qint64 time)
{
    positionChanged(time);
}

void AbstractAudioPlayer::slot_clickStopQueued()
{
    // Queued, so the media is released from the event loop and not inside the caller's own
    // handler. The slot is found by its name, which must stay in step with this string.
    QMetaObject::invokeMethod(this, "slot_stopClicked", Qt::QueuedConnection);
}

void AbstractAudioPlayer::slot_pausePlayClicked()
{
    if (isPlaying())
        pause();
    else
        play();
}

void AbstractAudioPlayer::slot_stopClicked()
{
    closeWithoutMedia();
}

void AbstractAudioPlayer::slot_volumeChanged(int percent)
{
    // The division is in floating point: 35 gives 0.35, where whole numbers would give 0.
    setVolume(percent / 100.0);
}

void AbstractAudioPlayer::slot_seekSliderDragged(int value)
{
    // Value changes do not seek while the slider is held down.
    if (m_seekPressed)
        return;
    // The value is a percentage of the length: 25 of 200000000 microseconds gives 50000000.
    // Multiplying first keeps the whole-number division from dropping the fraction.
    setPosition(duration() * value / 100);
}

void AbstractAudioPlayer::slot_seekSliderPressed()
{
    m_seekPressed = true;
}

void AbstractAudioPlayer::slot_seekSliderReleased()
{
    m_seekPressed = false;
}

void AbstractAudioPlayer::adjustSize(QPoint moveTo)
{
    QDialog::adjustSize();
    move(moveTo);
}

void AbstractAudioPlayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1)
        requestHelpPage(QStringLiteral("pages/audioplay.html"));
    QDialog::keyPressEvent(event);
}

void AbstractAudioPlayer::closeEvent(QCloseEvent *event)
{
    releasePlayer();
    // Without this, a download ending after the window was closed would open the file and start
    // playing.
    m_pendingRequestId = 0;
    QDialog::closeEvent(event);
}

void AbstractAudioPlayer::hideEvent(QHideEvent *event)
{
    // Covers a window that is hidden without being closed.
    releasePlayer();
    m_pendingRequestId = 0;
    QDialog::hideEvent(event);
}

} // namespace zt
