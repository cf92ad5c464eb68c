#pragma once
// The base of the three detail windows (an item, an item group, an area of the
// page): a free top-level dialog that shows part of a page enlarged in a view of
// its own. It keeps the zoom factor with its step and limits and finishes a zoom
// in two queued steps, places the window on screen inside a free area and over
// what it shows, reports its natural size and turns a pinch on a registered view
// into a zoom that keeps the point under the fingers. It also does what every
// detail window does with the main window and the keyboard: it reports itself
// as the window in use when activated, takes its first size on its first
// polish, leaves the main window once when it closes, pans with Space and the
// hand button and undoes a stroke with Ctrl+Z. The derived windows fill in the
// hooks. GUI thread only.

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QAbstractButton;
class QColor;
class QAbstractScrollArea;
class QGraphicsSceneMouseEvent;
class QGraphicsSceneWheelEvent;
class QGraphicsView;

namespace zt {

class FreeHandScene;

class DetailDialog : public QDialog {
    Q_OBJECT
public:
    DetailDialog(QWidget *parent, Qt::WindowFlags flags);
    ~DetailDialog() override;

    // The flags every detail window is made with.
    static Qt::WindowFlags detailWindowFlags();
    // The rectangle a window sets while it shows nothing of the page: empty and
    // far away, so that the placement does not try to cover it.
    static QRect farAwayRect();

    static constexpr double zoomStep = 1.189207115002721; // the fourth root of 2
    static constexpr double minZoom = 0.001953125;         // 1/512
    static constexpr double maxZoom = 8.0;

    double zoom() const { return m_zoom; }
    // Clamps the factor to the limits. A change applies the zoom to the view;
    // the finish is queued once the zoom is final (continuing false), so a
    // running pinch queues nothing until its last event.
    void setZoom(double factor, bool continuing);
    // 0 idle, -1 a zoom in progress, 1 the finish queued.
    int zoomState() const { return m_zoomState; }

    // The hooks of the derived windows.
    virtual void undoDrawing() = 0;
    virtual void setDrawingTool(int tool) = 0;
    virtual void prepareZoom() = 0;
    // One step of the work after a zoom; true asks for another step on the next
    // pass of the event loop.
    virtual bool finishZoom();

    // The main window's undo and redo while this window is the one in use.
    void undoAndRaise();
    void raiseAndActivate();

    // The main window's graphics tools draw into this window while registered.
    void registerWithTools();
    void unregisterFromTools();

    QRect placementRect() const { return m_placementRect; }
    void setPlacementRect(const QRect &rect) { m_placementRect = rect; }
    QRect sourceRect() const { return m_sourceRect; }
    void setSourceRect(const QRect &rect) { m_sourceRect = rect; }
    QPoint anchorPoint() const { return m_anchor; }
    void setAnchorPoint(const QPoint &point) { m_anchor = point; }
    QSize naturalSize() const { return m_naturalSize; }
    void setNaturalSize(const QSize &size) { m_naturalSize = size; }
    bool isPlaced() const { return m_placed; }

    // Keeps the window inside the placement rectangle and moves it onto the
    // source rectangle with the least movement.
    void placeWindow();
    void placeWindowOnce();
    void placeWindowAgain();
    // The new top-left corner placeWindow gives a frame of that size at that
    // position (anchor applied).
    static QPoint placedPosition(const QRect &frame, const QRect &placement, const QRect &source,
                                 const QPoint &anchor);

    // Pinch zooming on the scroll area's viewport.
    void registerPinchArea(QAbstractScrollArea *area);
    // One step of a pinch on the registered area: the factor multiplies the
    // zoom, the scene point under the centre (viewport coordinates) stays there.
    void pinchStep(QAbstractScrollArea *area, double scaleFactor, const QPointF &centre, bool finished);

    // The main window's side, answered as a window without one when there is
    // none. The screen area the detail windows use; null without a main window.
    static QRect hostScreenRect();
    // The free area beside the panels; null when none is free.
    static QRect hostFreeRect(const QRect &preferred, double aspect, int minWidth, int minHeight);
    static QString hostUserLogin();
    // The main window's graphics tool bar is there, and its current tool (-1
    // without one).
    static bool hostHasTools();
    static int hostTool();
    // The pen of the colour tool bar; black and 8 without one.
    static void hostPen(QColor &colour, int &width);

    // Ctrl with the wheel over a detail scene zooms its window (out for a turn
    // towards the user); true when the event was taken so.
    static bool wheelZooms(DetailDialog *window, QGraphicsSceneWheelEvent *event);
    // The main window's pen and highlighter (3, 10) and eraser (9) over a
    // detail scene while the mouse moves: they draw with a button held, and the
    // eraser shows its cursor without one. Returns the current tool.
    static int moveDrawingTool(FreeHandScene *scene, int layer, QGraphicsSceneMouseEvent *event);

    QSize sizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // The user closed the window (its close button, Escape).
    void cancelled();

public slots:
    void zoomOut();
    void zoomIn();
    // The hand button: panning until the next release, while the view shown
    // can scroll.
    void on_butHand_clicked();
    // The hand button is enabled while the view shown can scroll.
    void slot_scrollRangeChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

    // The hooks of the shared behaviour. The size before the first show, taken
    // at the first polish.
    virtual void takeInitialSize() {}
    // The view shown (null when none) and the start of panning its scene.
    virtual QGraphicsView *detailView() const { return nullptr; }
    virtual void startPanning() {}
    // What the window owes the main window and the document when it goes.
    virtual void leftMainWindow() {}
    // Runs leftMainWindow once: at the close, or from the derived window's
    // destructor when it goes without one.
    void leaveMainWindow();
    void setHandButton(QAbstractButton *button) { m_handButton = button; }

    void clearLastActive();
    // In tablet mode the shown window takes the hand tool (6) and gives the
    // tool it took over back when it goes.
    void takeTabletTool();
    void giveBackTabletTool();

private slots:
    void slot_zoomingFinished();
    void slot_zoomPostprocessing();

private:
    double m_zoom = 1.0;
    QRect m_placementRect;
    QRect m_sourceRect;
    QPoint m_anchor{-1, -1};
    QSize m_naturalSize{300, 200};
    bool m_placed = false;
    int m_zoomState = 0;
    bool m_polished = false;
    bool m_left = false;
    int m_savedTool = -1;
    QAbstractButton *m_handButton = nullptr;
    QHash<QObject *, QAbstractScrollArea *> m_pinchAreas;
};

// Minimum and maximum size 48 x 48 with a 40 x 40 icon: the tool buttons of the
// detail windows in tablet mode.
void enlargeToolButton(QWidget *button);

} // namespace zt
