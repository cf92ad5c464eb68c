/*
 * Plays one media file at a time in a dialog around a MediaPlayer. open() turns an item's source
 * into a path, fetches the file if needed and hands it to playFile(), which records the path and
 * starts it through openUrl(). The buttons and the slider drive the player, while its
 * playingChanged signal drives the play button, so the icon follows the player and not the click.
 * Closing or hiding the visible window stops playback.
 */
#include "scene/mediaplayerwindow.h"

#include "common/paths/itemmediafiles.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"
#include "common/files/pathtests.h"
#include "common/paths/localfilemissing.h"
#include "platform/mediaplayer.h"
#include "platform/mediavideowidget.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {
// Request flags of a file a player waits for.
constexpr unsigned mediaplayerwindowRequestFlags = 0x4000000;
} // namespace

MediaPlayerWindow::MediaPlayerWindow(Kind kind, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_player(new MediaPlayer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    if (kind == Video) {
        m_video = new MediaVideoWidget(this);
        m_video->setPlayer(m_player);
        layout->addWidget(m_video, 1);
        m_baseTitle = tr("Přehrávač videa");
        resize(640, 420);
    } else {
        // Set before the window is first shown, because Qt hides a window whose flags change.
        setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
        m_baseTitle = tr("Přehrávač zvuku");
    }
    setWindowTitle(m_baseTitle);

    auto *controls = new QHBoxLayout();
    m_playPause = new QToolButton(this);
    m_playPause->setIconSize(QSize(24, 24));
    m_stop = new QToolButton(this);
    m_stop->setIconSize(QSize(24, 24));
    m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_stop->setToolTip(tr("Zastavit"));
    controls->addWidget(m_playPause);
    controls->addWidget(m_stop);
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setRange(0, 100);
    m_volume->setValue(50);
    m_volume->setToolTip(tr("Hlasitost"));
    controls->addStretch(1);
    controls->addWidget(m_volume);
    layout->addLayout(controls);
    if (kind == Audio)
        setFixedWidth(220);

    // The slider got its 50 before its signal was connected, so the matching 0.5 is set here by
    // hand; likewise showPlaying(false) gives the button its first icon before any signal arrives.
    m_player->setVolume(0.5);
    showPlaying(false);
    connect(m_playPause, &QToolButton::clicked, this, &MediaPlayerWindow::playPauseClicked);
    connect(m_stop, &QToolButton::clicked, this, &MediaPlayerWindow::stopClicked);
    connect(m_volume, &QSlider::valueChanged, this, &MediaPlayerWindow::slot_volumeChanged);
    connect(m_player, &MediaPlayer::playingChanged, this, &MediaPlayerWindow::showPlaying);
    // A sound is over when it ends; a video stays on its last picture.
    if (kind == Audio)
        connect(m_player, &MediaPlayer::finished, this, &MediaPlayerWindow::stopClicked, Qt::QueuedConnection);
}

MediaPlayerWindow::~MediaPlayerWindow() = default;

void MediaPlayerWindow::openUrl(const QUrl &url)
{
    m_player->setSource(url);
    m_player->play();
}

void MediaPlayerWindow::playFile(const QString &path)
{
    m_lastPath = path;
    setWindowTitle(m_baseTitle + QStringLiteral(" - ") + QFileInfo(path).fileName());
    openUrl(QUrl::fromLocalFile(path));
}

int MediaPlayerWindow::open(bool home, const QString &src, const QString &createdBy)
{
    // With home false, a file missing from the document's folder is looked for in the home copy
    // before anything is fetched.
    QString path = itemMediaFilePath(home || isLocalFileMissing(src, createdBy), src);
    if (path.isEmpty()) {
        hide();
        return MediaFileUnreadable;
    }
    // The same file still loaded is rewound and played without loading it again; after a player
    // error it goes through the checks below.
    if (path == m_lastPath && !m_player->hasError() && m_player->source().isValid()) {
        m_player->setPosition(0);
        m_player->play();
        return MediaFileReadable;
    }
    if (checkMediaFile(path) == MediaFileReadable) {
        playFile(path);
        return MediaFileReadable;
    }
    if (QFileInfo::exists(path))
        return MediaFileUnreadable;
    if (home) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(path)));
        hide();
        return MediaFileUnreadable;
    }
    // Reached only for an absent file with home false. An answer of 0 or more means the file can
    // be had now, and tells which base to look in, so the path is worked out again.
    const int fetched = fetchItemMediaFile(normalizeSlashPath(src), createdBy, mediaplayerwindowRequestFlags, 0);
    if (fetched >= 0) {
        path = itemMediaFilePath(fetched != ItemFileInDocumentFolder, src);
        if (!path.isEmpty() && checkMediaFile(path) == MediaFileReadable) {
            playFile(path);
            return MediaFileReadable;
        }
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Soubor %1 nelze přehrát.").arg(QDir::toNativeSeparators(path)));
        hide();
        return MediaFileUnreadable;
    }
    // A started download leaves the window as it is. On other negative answers it hides, which
    // also stops what a visible window was playing.
    if (fetched != ItemFileDownloadStarted)
        hide();
    return fetched;
}

void MediaPlayerWindow::slot_volumeChanged(int percent)
{
    const int value = qBound(0, percent, 100);
    // A call from code moves the slider too, with its signals blocked so that this slot is not
    // entered again. 130 is held to 100 and gives volume 1.0; 35 gives 0.35.
    if (m_volume->value() != value) {
        const QSignalBlocker blocker(m_volume);
        m_volume->setValue(value);
    }
    m_player->setVolume(value / 100.0);
}

void MediaPlayerWindow::playPauseClicked()
{
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
}

void MediaPlayerWindow::stopClicked()
{
    // The explicit stop matters for a sound played with the window hidden: hide() then does
    // nothing and no hideEvent() follows.
    m_player->stop();
    if (m_kind == Audio)
        hide();
}

void MediaPlayerWindow::showPlaying(bool playing)
{
    m_playPause->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playPause->setToolTip(playing ? tr("Pozastavit") : tr("Přehrát"));
}

void MediaPlayerWindow::closeEvent(QCloseEvent *event)
{
    m_player->stop();
    QDialog::closeEvent(event);
}

void MediaPlayerWindow::hideEvent(QHideEvent *event)
{
    m_player->stop();
    QDialog::hideEvent(event);
}

} // namespace zt
