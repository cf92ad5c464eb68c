#pragma once
// The page item of "video2" rows: a video that plays inside the page, with a
// control panel that slides up from the bottom edge (play and pause, the volume
// triangle, the seek bar with the chapter markers, the full-screen button) and
// hides after the mouse has rested. A double click or the full-screen button
// moves the picture into the full-screen dialog, which plays on the same player.
//
// The video is a file of the document's media folder (or its copy in the cache
// folder) or an http(s) address; a network video of the document server starts
// with its "low_" variant after a slow buffering and falls back to the normal
// file when that does not load. Chapters come from the ".vtt" file next to the
// video.

#include "platform/mediaplayer.h"
#include "platform/openeduserfile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/media/videochapters.h"

#include <QGraphicsObject>
#include <QImage>
#include <QList>
#include <QPropertyAnimation>
#include <QRect>
#include <QTimer>
#include <QUrl>

class QMenu;

namespace zt {

class VideoFullscreenQtAV;

class VideoItem2QtAV : public QGraphicsObject, public GraphicsFileItem {
    Q_OBJECT
    Q_PROPERTY(qreal uiHeight READ uiHeight WRITE setUiHeight NOTIFY uiHeightChanged)
public:
    // homeChoice -1: the item decides where a relative source lies; 0 or 1 sets it.
    VideoItem2QtAV(QGraphicsView *view, const FileItem &row, int homeChoice = -1);
    ~VideoItem2QtAV() override;

    // The audio volume of every video item and full-screen dialog (0 to 1).
    static double sharedVolume;
    // The last buffering speed measured while a network video buffered.
    static double lastBufferSpeed;
    // The panel's full height and the first x of the seek bar.
    static constexpr int panelHeight = 64;
    static constexpr int seekStart = 288;
    // Whether the panels have a full-screen button (tablet mode off when the
    // first item was built).
    static bool hasFullScreenIcon();
    // Test seam: forgets the shared icons, so that the next item loads them
    // under the current tablet mode.
    static void resetSharedIconsForTest();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void doAction(bool force) override;
    void updateToolTip() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyRow(const FileItem &row, bool write) override;
    // The resize handles give the picture a new size in pixels: a scaled
    // transform would draw the panel stretched and leave the row's size apart
    // from the size shown.
    bool resizesInPixels() const override { return true; }
    void resizeToPixels(int newWidth, int newHeight) override;

    // Writes the changed position, size and layer (with write) and applies them
    // to the live item, which may be null. A write the document refuses leaves
    // the item as its stored row.
    static void applyVideoGeometry(const FileItem &row, VideoItem2QtAV *item, bool write);
    // Property editing through the item dialogs, with or without a live item.
    static void editVideoProperties(FileItem &row, VideoItem2QtAV *item);
    static void editVideoPropertiesById(int itemId);
    // The source change of the property dialog: newSrc (a file chosen anywhere, or
    // an address) must end in ".webm"; a file is copied into the document's user
    // folder of videos. Writes the row and rebuilds the live item's sources and
    // chapters. False when the source stays (the user is told why).
    // A chosen file that is open (opened when it was chosen) is copied
    // through its descriptor, never by its name again.
    static bool applyVideoSource(FileItem &row, VideoItem2QtAV *item, const QString &newSrc,
                                 const OpenedUserFile &chosen = OpenedUserFile());

    QList<ChapterEntry> chapterList() const { return m_chapters.chapters(); }
    MediaPlayer *player() const { return m_player; }
    VideoFullscreenQtAV *fullScreenDialog() const { return m_fullScreen; }
    QList<QUrl> sources() const { return m_sources; }
    QList<QUrl> chapterFiles() const { return m_chapterFiles; }
    QString sourceTrace() const { return m_sourceTrace; }
    bool useHomeFolder() const { return m_useHomeFolder; }
    bool isVideoLoaded() const { return m_loaded; }
    bool opensWhenPlaying() const { return m_openWhenPlaying; }
    int lastErrorCode() const { return m_lastErrorCode; }
    // The text of the error overlay; empty while no error is stored.
    QString errorOverlayText() const;
    QRect panelRect() const { return m_panelRect; }
    int dragMode() const { return m_dragMode; }
    bool hideTimerActive() const { return m_hideTimer.isActive(); }
    // The length of the seek bar.
    int seekBarLength() const;
    // The frame last shown on the page.
    QImage lastFrame() const { return m_frame; }
    int framesShown() const { return m_framesShown; }

    qreal uiHeight() const { return m_uiHeight; }
    void setUiHeight(qreal height);

    void setVolumeAt(int x);
    void seekAt(int x);
    void showPanel(bool show);
    void openFullScreen();
    // The renderer comes back from the full-screen dialog.
    void takeRendererBack();
    // The chapter title at x of the seek zone; empty elsewhere.
    QString chapterTitleAt(int x) const;

signals:
    void uiHeightChanged(qreal height);

public slots:
    void slot_updateOverstrike();
    void slot_play(int startVttIdx, int stopVttIdx);
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void editProp();
    void slot_setSize();
    void slot_update();
    void slot_uiHideTimeout();
    void handleError(int code, const QString &text);
    void catchStopper();
    void slot_bufferChanged(double progress);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void buildSources();
    void rebuildSources();
    // A press on the play zone or outside the panel.
    void togglePlayback();
    void frameArrived();

    QMenu *m_menu = nullptr;
    bool m_useHomeFolder = false;
    bool m_loaded = false;
    MediaPlayer *m_player = nullptr;
    VideoFullscreenQtAV *m_fullScreen = nullptr;
    bool m_openWhenPlaying = false;
    int m_lastErrorCode = 0;
    QString m_lastErrorText;
    qreal m_uiHeight = 0;
    QRect m_panelRect = QRect(0, 0, -1, -1);
    QPropertyAnimation m_uiAnimation;
    QTimer m_hideTimer;
    int m_dragMode = -1;
    QList<QUrl> m_sources;
    QList<QUrl> m_chapterFiles;
    QString m_sourceTrace;
    VideoChapters m_chapters;
    QImage m_frame;
    int m_framesShown = 0;
    QString m_shownToolTip;
};

// The offset of the first chapter whose marker lies within 31 pixels of offset b
// on a seek bar of length l for that duration; -1 when none does.
int videoChapterNear(const QList<ChapterEntry> &chapters, int b, int l, qint64 duration);
// Where a press at offset b of a seek bar of length l seeks (milliseconds);
// -1 when the press is ignored. Chapters snap within 31 pixels; the end zone is
// 16 pixels past the bar, the start zone 16 before it.
qint64 videoSeekTarget(const QList<ChapterEntry> &chapters, int b, int l, qint64 duration);
// The volume (0 to 1) of a press at x of the volume triangle (74 to 255).
double videoVolumeAt(int x);
// The address of the chapter file of a video address.
QUrl chapterFileUrl(const QUrl &video);

} // namespace zt
