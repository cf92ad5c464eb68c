/*
 * Paints the control panel from the state of its dialog's player and passes mouse events on, so
 * that the dialog alone decides what a click means. The icons are shared by all panels and loaded
 * once; a null full-screen icon is the mark of tablet mode and widens the seek bar. The pixel
 * positions in paintEvent() are repeated in the dialog's zoneRect(), setVolumeAt() and seekAt(),
 * so a change here needs the same change there.
 */
#include "scene/items/media/videocontrolpanelqtav.h"

#include "config/prefs.h"
#include "platform/mediaplayer.h"
#include "scene/items/media/videofullscreenqtav.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace zt {

namespace {

struct VideoPanelIcons {
    bool made = false;
    QPixmap play;
    QPixmap pause;
    QPixmap windowed;   // null in tablet mode
    QPixmap fullScreen; // null in tablet mode
};

// Built on first call, since pixmaps need the application object.
VideoPanelIcons &videocontrolpanelIcons()
{
    static VideoPanelIcons icons;
    return icons;
}

QPixmap videocontrolpanelIcon(const QString &resource)
{
    return QPixmap(resource).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

void VideoControlPanelQtAV::loadIcons()
{
    VideoPanelIcons &icons = videocontrolpanelIcons();
    if (icons.made)
        return;
    // The tablet preference is read only in this first run; a later change of it has no effect
    // until the icons are reset.
    icons.made = true;
    icons.play = videocontrolpanelIcon(QStringLiteral(":/panel/resources/images/play2.png"));
    icons.pause = videocontrolpanelIcon(QStringLiteral(":/panel/resources/images/pause.png"));
    if (!prefs().flag(PrefTabletOpt)) {
        icons.windowed = videocontrolpanelIcon(QStringLiteral(":/panel/resources/images/windowed.png"));
        icons.fullScreen = videocontrolpanelIcon(QStringLiteral(":/panel/resources/images/fullscreen.png"));
    }
}

bool VideoControlPanelQtAV::hasScreenIcons()
{
    // Loads first, so the answer is right even before a panel exists.
    loadIcons();
    return !videocontrolpanelIcons().fullScreen.isNull();
}

void VideoControlPanelQtAV::resetIconsForTest()
{
    videocontrolpanelIcons() = VideoPanelIcons();
}

VideoControlPanelQtAV::VideoControlPanelQtAV(VideoFullscreenQtAV *dialog)
    : QWidget(dialog, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_dialog(dialog)
{
    setObjectName(QStringLiteral("videoControlPanel"));
    // Showing the panel must not deactivate the dialog, which holds its mouse and keyboard grabs
    // only while active.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Moves without a pressed button are needed too: the dialog uses them to keep the panel up and
    // to show chapter tool tips.
    setMouseTracking(true);
    loadIcons();
}

void VideoControlPanelQtAV::handOn(QMouseEvent *event)
{
    // The dialog gets the same event at the same place of the screen.
    QMouseEvent copy(event->type(), m_dialog->mapFromGlobal(event->globalPos()), event->globalPos(),
                     event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(m_dialog, &copy);
    event->accept();
}

void VideoControlPanelQtAV::mousePressEvent(QMouseEvent *event) { handOn(event); }
void VideoControlPanelQtAV::mouseReleaseEvent(QMouseEvent *event) { handOn(event); }
void VideoControlPanelQtAV::mouseMoveEvent(QMouseEvent *event) { handOn(event); }
void VideoControlPanelQtAV::mouseDoubleClickEvent(QMouseEvent *event) { handOn(event); }

void VideoControlPanelQtAV::paintEvent(QPaintEvent *)
{
    const VideoPanelIcons &icons = videocontrolpanelIcons();
    MediaPlayer *player = m_dialog->player();
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    painter.setOpacity(0.8);
    painter.drawRect(rect());
    painter.setOpacity(1);
    const bool playing = player && player->state() == MediaPlayer::Playing;
    // The icon is stretched to the current height, which changes while the panel slides.
    painter.drawPixmap(QRect(0, 0, 64, h), playing ? icons.pause : icons.play);
    const bool screenIcons = !icons.fullScreen.isNull();
    if (screenIcons)
        painter.drawPixmap(QRect(w - 64, 0, 64, h), m_dialog->isWindowedPlayer() ? icons.fullScreen : icons.windowed);
    if (!player)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The bar starts at 288, 32 pixels inside the seek zone, and ends 32 pixels before the zone
    // does. With w = 1024 and screen icons, l = 640 and the bar runs from 288 to 928; without them
    // l = 704.
    const int l = w - (screenIcons ? 384 : 320);
    const qint64 duration = player->duration();
    const qint64 position = player->position();
    // Remembers the position painted, so that slot_positionChanged() can skip repaints while it
    // stays the same.
    m_dialog->setLastPosition(position);
    if (l > 0 && duration > 0) {
        const double y = h / 2.0;
        QPen pen(Qt::gray, h / 2.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(288, y), QPointF(288 + l, y));
        if (position >= 0) {
            pen.setColor(Qt::black);
            painter.setPen(pen);
            // At a quarter of the duration with l = 640, end = 288 + 160 = 448. At the very start
            // the line would have no length, so a point is drawn, which the round cap makes a dot.
            const double end = 288 + double(position) * l / double(duration);
            if (end == 288)
                painter.drawPoint(QPointF(288, y));
            else
                painter.drawLine(QPointF(288, y), QPointF(end, y));
        }
        pen.setColor(Qt::red);
        painter.setPen(pen);
        for (const ChapterEntry &chapter : m_dialog->chapters()) {
            if (chapter.time >= 0)
                painter.drawPoint(QPointF(288 + double(chapter.time) * l / double(duration), y));
        }
    }
    // At the first steps of the slide the panel is too low for the triangle: with h = 3 its base
    // would lie above its tip.
    if (h > 3) {
        const int v = int(player->volume() * 100);
        const QPolygon triangle({QPoint(74, h - 2), QPoint(255, h - 2), QPoint(255, 2)});
        painter.setPen(Qt::NoPen);
        if (v < 100) {
            painter.setBrush(Qt::gray);
            painter.drawPolygon(triangle);
        }
        // The fill covers n of the triangle's 182 columns. At v = 50, n = 91 and the clip spans x
        // 64 to 164, the same x at which setVolumeAt() yields 0.5. The clip stays set, so anything
        // painted after this block would be cut by it.
        const int n = int(std::lround(182.0 * v / 100));
        if (v >= 1 && n >= 1) {
            painter.setClipRect(QRect(64, 0, 73 + n - 64 + 1, h));
            painter.setBrush(Qt::black);
            painter.drawPolygon(triangle);
        }
    }
}

} // namespace zt
