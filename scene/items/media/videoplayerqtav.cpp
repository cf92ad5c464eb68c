/*
 * Plays one video file in a window of its own and hands the picture to a full-screen dialog on
 * request. The player, the panel, its zones and the hide timer come from the base class; the
 * overrides here change what mouse input, a move of the window and closing do. The mouse handlers
 * share m_dragMode: a press sets 0, 1 for the volume or 2 for seeking, and a release sets it back
 * to -1.
 */
#include "scene/items/media/videoplayerqtav.h"

#include "platform/mediaplayer.h"
#include "scene/items/media/videocontrolpanelqtav.h"

#include <QMouseEvent>

namespace zt {

VideoPlayerQtAV::VideoPlayerQtAV(const QString &fileAddress, QWidget *parent)
    : VideoFullscreenQtAV(parent, fileAddress)
{
    setObjectName(QStringLiteral("videoPlayer"));
    setWindowTitle(tr("Přehrávač videa"));
    m_player->play();
}

VideoPlayerQtAV::~VideoPlayerQtAV()
{
    // Goes before the base class is torn down, because the dialog plays on this object's player.
    // The QPointer is null when the dialog is already gone, and deleting null does nothing.
    delete m_fullScreen;
}

void VideoPlayerQtAV::slot_stateChanged(int)
{
    // A stopped player does not close the windowed player.
}

void VideoPlayerQtAV::openFullScreen()
{
    m_dragMode = 0;
    if (!m_fullScreen)
        m_fullScreen = new VideoFullscreenQtAV(this);
    m_fullScreen->takeRenderer();
    m_fullScreen->show();
}

bool VideoPlayerQtAV::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The panel is placed in screen coordinates and would stay behind when the window moves. Move
    // and resize events can also come while there is no panel, hence the test.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_panel) {
        showPanel(false);
        m_panel->hide();
    }
    return handled;
}

void VideoPlayerQtAV::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    m_dragMode = 0;
    m_hideTimer.stop();
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    const QPoint p = event->globalPos();
    if (m_panel->isVisible() && m_panel->geometry().contains(p)) {
        if (zoneContains(PlayZone, p)) {
            if (m_player->state() == MediaPlayer::Paused)
                m_player->pause(false);
            else if (m_player->state() == MediaPlayer::Playing)
                m_player->pause(true);
            else
                m_player->play();
            m_panel->update();
        } else if (zoneContains(VolumeZone, p)) {
            m_dragMode = 1;
            setVolumeAt(p.x());
        } else if (zoneContains(SeekZone, p)) {
            m_dragMode = 2;
            seekAt(p.x());
        } else if (zoneContains(ScreenZone, p)) {
            openFullScreen();
        }
        return;
    }
    showPanel(true);
    m_hideTimer.start();
}

void VideoPlayerQtAV::mouseMoveEvent(QMouseEvent *event)
{
    m_hideTimer.stop();
    VideoFullscreenQtAV::mouseMoveEvent(event);
}

void VideoPlayerQtAV::mouseReleaseEvent(QMouseEvent *event)
{
    QDialog::mouseReleaseEvent(event);
    m_dragMode = -1;
    m_hideTimer.start();
}

void VideoPlayerQtAV::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_hideTimer.stop();
    openFullScreen();
    event->accept();
}

void VideoPlayerQtAV::reject()
{
    // Stopped first, so that no sound goes on behind a closed window. The empty slot_stateChanged
    // keeps this stop from closing the dialog a second time.
    m_player->stop();
    showPanel(false);
    m_panel->hide();
    QDialog::reject();
}

} // namespace zt
