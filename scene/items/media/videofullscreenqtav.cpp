/*
 * Shows a player's picture in its own dialog and turns mouse and key input into play, volume, seek
 * and close actions. The animation drives the uiHeight property, whose change signal places the
 * separate panel window along the bottom edge; a timer starts the slide back. Presses on the panel
 * arrive through its event forwarding, so hit tests use screen coordinates. closeToOwner() is the
 * common way out: it returns the picture before the dialog is accepted. The player must exist
 * before construction ends, because the set-up connects to its signals.
 */
#include "scene/items/media/videofullscreenqtav.h"

#include "common/webviews/mediasources.h"
#include "platform/mediaplayer.h"
#include "platform/mediavideowidget.h"
#include "scene/items/media/videocontrolpanelqtav.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/items/media/videoplayerqtav.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

bool VideoFullscreenQtAV::hasScreenIcons()
{
    return VideoControlPanelQtAV::hasScreenIcons();
}

// The item must already have a player. Its picture is detached here and appears in this dialog
// only after takeRenderer().
VideoFullscreenQtAV::VideoFullscreenQtAV(VideoItem2QtAV *item)
    : QDialog(nullptr), m_ownerItem(item), m_player(item->player())
{
    setUpCommon();
    m_player->setRenderer(nullptr);
}

// Unlike the item's case, the player keeps its current renderer until takeRenderer() is called.
VideoFullscreenQtAV::VideoFullscreenQtAV(VideoPlayerQtAV *playerDialog)
    : QDialog(nullptr), m_ownerPlayerDialog(playerDialog), m_player(playerDialog->player()),
      m_ownedByPlayerDialog(true)
{
    setUpCommon();
}

// The windowed player makes its own MediaPlayer as a child and has no owner to return it to. It
// skips setUpCommon(), so it stays a normal window without the full-screen flags.
VideoFullscreenQtAV::VideoFullscreenQtAV(QWidget *parent, const QString &fileAddress)
    : QDialog(parent), m_windowed(true)
{
    setModal(false);
    // The media library starts with the first player: its network sources close first.
    closeMediaSources();
    m_player = new MediaPlayer(this);
    m_panel = new VideoControlPanelQtAV(this);
    m_panel->hide();
    m_renderer = new MediaVideoWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_renderer);
    m_player->setRenderer(m_renderer);
    m_renderer->setPlayer(m_player);
    m_player->load(QUrl(fileAddress));
    // Must come after the player, panel and renderer are made, as it uses the player and the
    // renderer and its slots use the panel.
    startPanelAndTimers(32.0);
    resize(640, 480);
}

void VideoFullscreenQtAV::setUpCommon()
{
    setObjectName(QStringLiteral("videoFullScreen"));
    setWindowTitle(tr("Video na celou obrazovku"));
    m_panel = new VideoControlPanelQtAV(this);
    m_panel->hide();
    m_renderer = new MediaVideoWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    startPanelAndTimers(64.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowState(windowState() | Qt::WindowFullScreen);
    layout->addWidget(m_renderer);
    // Without a window manager nothing else makes the dialog cover the screen.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 800, 600);
    setGeometry(screen);
    m_renderer->resize(screen.size());
}

// The control panel slides in to `panelHeight`; the timers hide it again and
// follow the player's position, and the mouse is tracked to show it.
void VideoFullscreenQtAV::startPanelAndTimers(double panelHeight)
{
    m_uiAnimation.setTargetObject(this);
    // The animation writes through the Q_PROPERTY, so each step goes through setUiHeight() and its
    // change signal.
    m_uiAnimation.setPropertyName("uiHeight");
    m_uiAnimation.setDuration(250);
    m_uiAnimation.setStartValue(0.0);
    m_uiAnimation.setEndValue(panelHeight);
    m_uiAnimation.start();
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(3000);
    connect(&m_hideTimer, &QTimer::timeout, this, &VideoFullscreenQtAV::slot_uiHideTimeout);
    connect(&m_positionTimer, &QTimer::timeout, this, &VideoFullscreenQtAV::slot_positionChanged);
    connect(this, &VideoFullscreenQtAV::uiHeightChanged, this, &VideoFullscreenQtAV::slot_uiHeightChanged);
    connect(m_player, &MediaPlayer::stateChanged, this, &VideoFullscreenQtAV::slot_stateChanged);
    connect(m_player, &MediaPlayer::positionChanged, this, &VideoFullscreenQtAV::slot_positionChanged);
    setMouseTracking(true);
    m_renderer->setMouseTracking(true);
    // Polls 25 times a second beside the player's own signal; slot_positionChanged() drops calls
    // that bring no new position.
    m_positionTimer.start(40);
}

VideoFullscreenQtAV::~VideoFullscreenQtAV()
{
    // After closeToOwner() the owner normally shows the picture again, so only a dialog still
    // holding it gives it back here. Without a living owner the player is detached, or it would
    // keep a pointer to a widget about to be destroyed.
    if (m_player && m_player->renderer() == m_renderer) {
        if (m_ownerItem)
            m_ownerItem->takeRendererBack();
        else if (m_ownerPlayerDialog)
            m_ownerPlayerDialog->takeRenderer();
        else
            m_player->setRenderer(nullptr);
    }
}

VideoItem2QtAV *VideoFullscreenQtAV::ownerItem() const
{
    return m_ownerItem;
}

QList<ChapterEntry> VideoFullscreenQtAV::chapters() const
{
    // Without an owner item the list is empty, so the seek bar has no markers and no tool tips.
    return m_ownerItem ? m_ownerItem->chapterList() : QList<ChapterEntry>();
}

void VideoFullscreenQtAV::takeRenderer()
{
    if (m_ownerItem)
        m_player->setRenderer(nullptr);
    // Player and widget point at each other, so both links are set; closeToOwner() clears the
    // widget's side.
    m_player->setRenderer(m_renderer);
    m_renderer->setPlayer(m_player);
}

void VideoFullscreenQtAV::setUiHeight(qreal h)
{
    if (h == m_uiHeight)
        return;
    m_uiHeight = h;
    emit uiHeightChanged(h);
}

void VideoFullscreenQtAV::slot_uiHeightChanged(qreal h)
{
    // The panel is a window of its own, so it is placed in screen coordinates with its lower edge
    // on the dialog's. For a dialog 1080 high at y = 0 and a = 64, it starts at y = 1016. A height
    // that rounds to 0 hides it.
    const int a = int(std::lround(h));
    if (a == 0 || !isVisible()) {
        m_panel->hide();
        return;
    }
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    m_panel->setGeometry(corner.x(), corner.y() + height() - a, width(), a);
    m_panel->show();
    m_panel->raise();
}

void VideoFullscreenQtAV::slot_positionChanged()
{
    if (m_panel->isVisible() && m_player->position() != m_lastPosition)
        m_panel->update();
}

void VideoFullscreenQtAV::slot_uiHideTimeout()
{
    showPanel(false);
}

void VideoFullscreenQtAV::showPanel(bool show)
{
    // At rest the limit of 0.5 matches the rounding in slot_uiHeightChanged(), where less than
    // that means hidden. A request made during the 250 ms slide is dropped, not queued; the next
    // mouse move or timeout has to ask again.
    const bool shown = m_uiAnimation.state() == QAbstractAnimation::Running
                           ? m_uiAnimation.direction() == QAbstractAnimation::Forward
                           : m_uiHeight >= 0.5;
    if (shown == show || m_uiAnimation.state() == QAbstractAnimation::Running)
        return;
    m_uiAnimation.setDirection(show ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_uiAnimation.start();
}

// The corners are inclusive. For a panel 1024 wide with screen icons, the seek zone runs from 256
// to 959 and the screen zone from 960 to 1023; without icons the seek zone goes on to 1023 and the
// screen zone is an invalid rectangle.
QRect VideoFullscreenQtAV::zoneRect(Zone zone) const
{
    const int w = m_panel->width();
    const int h = m_panel->height();
    const bool screenIcons = hasScreenIcons();
    QRect r;
    switch (zone) {
    case PlayZone:
        r = QRect(QPoint(0, 0), QPoint(63, h - 1));
        break;
    case VolumeZone:
        r = QRect(QPoint(64, 0), QPoint(255, h - 1));
        break;
    case SeekZone:
        r = QRect(QPoint(256, 0), QPoint(screenIcons ? w - 65 : w - 1, h - 1));
        break;
    case ScreenZone:
        r = screenIcons ? QRect(QPoint(w - 64, 0), QPoint(w - 1, h - 1)) : QRect();
        break;
    }
    return r.translated(m_panel->pos());
}

bool VideoFullscreenQtAV::zoneContains(Zone zone, const QPoint &screenPos) const
{
    const QRect r = zoneRect(zone);
    // On a very narrow panel the seek zone's right edge falls left of its left edge; the validity
    // test keeps such a zone from matching.
    return r.isValid() && r.contains(screenPos);
}

void VideoFullscreenQtAV::setVolumeAt(int x)
{
    const QRect zone = zoneRect(VolumeZone);
    // The scale begins 9 pixels into the zone and has 182 steps. With the zone at 64 to 255, x =
    // 164 gives 91 / 182 = 0.5, and x = 73 or less gives 0. A drag past the right edge gives more
    // than 1, so the shared volume is read back from the player, not taken from this quotient.
    const int d = x - zone.left() - 9;
    const double volume = d > 0 ? double(d) / (zone.right() - zone.left() - 9) : 0.0;
    m_player->setVolume(volume);
    VideoItem2QtAV::sharedVolume = m_player->volume();
    m_panel->update();
}

void VideoFullscreenQtAV::seekAt(int x)
{
    const QRect zone = zoneRect(SeekZone);
    // b is the distance from the start of the painted bar and l its length, equal to l in the
    // panel's paintEvent(): 959 - 256 - 63 = 640. During a drag b can be negative or larger than
    // l. A negative target means no seek.
    const int b = x - zone.left() - 32;
    const int l = zone.right() - zone.left() - 63;
    const qint64 target = videoSeekTarget(chapters(), b, l, m_player->duration());
    if (target >= 0)
        m_player->setPosition(target);
    m_panel->update();
}

void VideoFullscreenQtAV::closeToOwner()
{
    m_hideTimer.stop();
    showPanel(false);
    // The slide would take time, or be refused while another one runs, so the panel is hidden at
    // once.
    m_panel->hide();
    if (m_ownerItem)
        m_ownerItem->takeRendererBack();
    else if (m_ownerPlayerDialog)
        m_ownerPlayerDialog->takeRenderer();
    // Comes after the owner has taken the picture, so that the widget lets go of the player last.
    m_renderer->setPlayer(nullptr);
    accept();
    // Deferred, because this runs inside the dialog's own event handlers and slots. The flag,
    // unlike the guarded owner pointer, stays set when the owner is gone. A dialog made for an
    // item is not deleted here.
    if (m_ownedByPlayerDialog)
        deleteLater();
}

void VideoFullscreenQtAV::showChapterToolTip(const QPoint &screenPos)
{
    QString text;
    if (m_panel->isVisible() && zoneContains(SeekZone, screenPos)) {
        const QRect zone = zoneRect(SeekZone);
        const int b = screenPos.x() - zone.left() - 32;
        const int l = zone.right() - zone.left() - 63;
        // The index found refers to this copy, so the title must be read from the same list.
        const QList<ChapterEntry> list = chapters();
        const int chapter = b < l ? videoChapterNear(list, b, l, m_player->duration()) : -1;
        if (chapter >= 0)
            text = list.at(chapter).title;
    }
    // Mouse moves come in quick succession; the tool tip is touched only when its text changes. A
    // chapter without a title hides it.
    if (text != m_shownToolTip) {
        m_shownToolTip = text;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(screenPos, text);
    }
}

void VideoFullscreenQtAV::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    // Drag modes: -1 no button down, 0 pressed without a drag, 1 volume, 2 seek. The hide timer
    // stops so that the panel stays up while a button is held; the release starts it again.
    m_dragMode = 0;
    m_hideTimer.stop();
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    const QPoint p = event->globalPos();
    if (m_panel->isVisible() && m_panel->geometry().contains(p)) {
        if (zoneContains(PlayZone, p)) {
            if (m_player->state() == MediaPlayer::Paused) {
                m_player->pause(false);
            } else if (m_player->state() == MediaPlayer::Playing) {
                // Pausing also leaves the dialog, while a press in the paused state resumes and
                // stays.
                m_player->pause(true);
                closeToOwner();
            }
        } else if (zoneContains(ScreenZone, p)) {
            closeToOwner();
        } else if (zoneContains(VolumeZone, p)) {
            m_dragMode = 1;
            setVolumeAt(p.x());
        } else if (zoneContains(SeekZone, p)) {
            m_dragMode = 2;
            seekAt(p.x());
        }
        return;
    }
    showPanel(true);
    m_hideTimer.start();
}

void VideoFullscreenQtAV::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
    showPanel(true);
    // Only hovering restarts the timer. A drag goes on when the pointer leaves its zone, since
    // only x counts.
    if (m_dragMode == -1) {
        m_hideTimer.start();
        showChapterToolTip(event->globalPos());
    } else if (m_dragMode == 1) {
        setVolumeAt(event->globalPos().x());
    } else if (m_dragMode == 2) {
        seekAt(event->globalPos().x());
    }
}

void VideoFullscreenQtAV::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    m_dragMode = -1;
    m_hideTimer.start();
}

void VideoFullscreenQtAV::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_hideTimer.stop();
    // In tablet mode a double click does not close the dialog. The release that follows it starts
    // the hide timer again.
    if (hasScreenIcons())
        closeToOwner();
    event->accept();
}

bool VideoFullscreenQtAV::event(QEvent *event)
{
    // Caught before the default handling of Escape, which would close the dialog without returning
    // the picture. In tablet mode playback is paused as well; otherwise it goes on at the owner.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (!hasScreenIcons() && m_player->state() != MediaPlayer::Paused)
            m_player->pause(true);
        closeToOwner();
        return true;
    }
    const bool handled = QWidget::event(event);
    // Full screen, the dialog takes the mouse and the keyboard while it is
    // active: presses over its panel reach it as well, by their place on the
    // screen.
    if (event->type() == QEvent::WindowActivate && !m_windowed) {
        grabMouse();
        grabKeyboard();
    } else if (event->type() == QEvent::WindowDeactivate && !m_windowed) {
        releaseMouse();
        releaseKeyboard();
    }
    return handled;
}

void VideoFullscreenQtAV::hideEvent(QHideEvent *event)
{
    // The grabs must not outlast the visible dialog, or input would keep going to a hidden window.
    releaseMouse();
    releaseKeyboard();
    m_panel->hide();
    QDialog::hideEvent(event);
}

void VideoFullscreenQtAV::slot_stateChanged(int state)
{
    if (state != MediaPlayer::Stopped || !isVisible())
        return;
    // Changing window flags hides a visible widget, so hideEvent() has released the grabs before
    // closeToOwner() runs, and a further Stopped signal ends at the visibility test.
    setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
    closeToOwner();
}

} // namespace zt
