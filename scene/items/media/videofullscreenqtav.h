#pragma once
// The full-screen video dialog: it takes over the player of a page's video item
// (or of a windowed player dialog) and shows the picture on the whole screen,
// with a control panel that slides up from the bottom edge. It gives the
// picture back to its owner when it closes: on the panel's pause or screen
// button, on a double click, on Escape and when the player stops.
//
// Without a window manager, full screen means a frameless dialog that stays on
// top and covers the screen; the keyboard grab while it is active is only a
// help, never needed to leave it.

#include "scene/items/media/videochapters.h"

#include <QDialog>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

namespace zt {

class MediaPlayer;
class MediaVideoWidget;
class VideoControlPanelQtAV;
class VideoItem2QtAV;
class VideoPlayerQtAV;

class VideoFullscreenQtAV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qreal uiHeight READ uiHeight WRITE setUiHeight NOTIFY uiHeightChanged)
public:
    enum Zone { PlayZone, VolumeZone, SeekZone, ScreenZone };

    // On the item's player.
    explicit VideoFullscreenQtAV(VideoItem2QtAV *item);
    // On the player dialog's player; deleted when it has closed.
    explicit VideoFullscreenQtAV(VideoPlayerQtAV *playerDialog);
    ~VideoFullscreenQtAV() override;

    // Whether the panels have the screen-switch button (tablet mode off when
    // the first panel was made).
    static bool hasScreenIcons();

    MediaPlayer *player() const { return m_player; }
    MediaVideoWidget *renderer() const { return m_renderer; }
    VideoControlPanelQtAV *panel() const { return m_panel; }
    VideoItem2QtAV *ownerItem() const;
    bool isWindowedPlayer() const { return m_windowed; }
    // The chapters of the owner item (none without one).
    QList<ChapterEntry> chapters() const;
    // The panel's full height: 64, or 32 for the windowed player.
    int panelFullHeight() const { return m_windowed ? 32 : 64; }

    // Makes this dialog's widget show the player's picture.
    void takeRenderer();

    void showPanel(bool show);
    void setVolumeAt(int x);
    void seekAt(int x);
    // The zone of the panel in screen coordinates.
    QRect zoneRect(Zone zone) const;

    qreal uiHeight() const { return m_uiHeight; }
    void setUiHeight(qreal height);
    qint64 lastPosition() const { return m_lastPosition; }
    void setLastPosition(qint64 position) { m_lastPosition = position; }
    int dragMode() const { return m_dragMode; }

signals:
    void uiHeightChanged(qreal height);

public slots:
    virtual void slot_stateChanged(int state);
    void slot_positionChanged();
    void slot_uiHeightChanged(qreal height);
    void slot_uiHideTimeout();

protected:
    // The windowed player's own construction.
    VideoFullscreenQtAV(QWidget *parent, const QString &fileAddress);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    // Gives the picture back to the owner and closes (accept()).
    void closeToOwner();
    // The tool tip of the seek zone at a screen position.
    void showChapterToolTip(const QPoint &screenPos);
    void setUpCommon();
    void startPanelAndTimers(double panelHeight);
    bool zoneContains(Zone zone, const QPoint &screenPos) const;

    MediaVideoWidget *m_renderer = nullptr;
    QPointer<VideoItem2QtAV> m_ownerItem;
    QPointer<VideoPlayerQtAV> m_ownerPlayerDialog;
    MediaPlayer *m_player = nullptr;
    qint64 m_lastPosition = -1;
    VideoControlPanelQtAV *m_panel = nullptr;
    qreal m_uiHeight = 0;
    QPropertyAnimation m_uiAnimation;
    QTimer m_hideTimer;
    QTimer m_positionTimer;
    int m_dragMode = -1;
    bool m_ownedByPlayerDialog = false;
    bool m_windowed = false;
    QString m_shownToolTip;
};

} // namespace zt
