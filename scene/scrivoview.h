#pragma once
// The page view of the main window: animated zoom about a point, and on touch
// screens (tablet mode) an OpenGL viewport that shows one texture of the page
// and its neighbours while a pinch or a hand-tool pan runs, pinch zoom and
// swipe page turning. Where OpenGL is not to be had (no GL, the offscreen
// platform), tablet mode keeps the gestures and only suspends the web views'
// render hints during a pinch or pan, as without tablet mode.

#include "scene/freehand/freehandview.h"

#include <QImage>
#include <QPointF>
#include <QSwipeGesture>

class QGLWidget;
class QPinchGesture;
class QToolBar;

namespace zt {

class ZoomAnimDelegate;

// The zoom limits of the page view.
constexpr double minPageZoom = 1.0 / 6.0;
constexpr double maxPageZoom = 2.4;
double clampZoom(double scale);

class ScrivoView : public FreeHandView {
    Q_OBJECT
public:
    explicit ScrivoView(QWidget *parent = nullptr);
    ~ScrivoView() override;

    bool isTabletMode() const { return m_tablet; }
    // The GL viewport in tablet mode, null otherwise or when GL is missing.
    QGLWidget *glViewport() const { return m_gl; }
    bool isAccelerated() const { return m_accelerated != 0; }
    const QImage &textureImage() const { return m_textureImage; }
    int textureLeft() const { return m_textureLeft; }
    int scrollBarState() const { return m_scrollBarState; }
    QToolBar *zoomOutBar() const { return m_zoomOutBar; }

    ZoomAnimDelegate *ensureZoomAnimator();
    void showZoomOutBar();
    void hideZoomOutBar();

    // The hand tool in tablet mode: pans by pointer deltas.
    void startAccelPan();
    void stopAccelPan();
    bool isPanning() const { return m_panning; }

    // The gestures of the viewport.
    void handlePinch(QPinchGesture *pinch);
    void handleSwipe(QSwipeGesture *swipe);
    // One pinch event in the given state with the gesture's scale factor;
    // returns the damped factor written back to the gesture.
    double pinchStep(Qt::GestureState state, double scaleFactor);
    // A finished swipe by its horizontal direction (the recognizer's reading of
    // its angle): Right turns back, Left forward, NoDirection nothing.
    void swipeFinished(QSwipeGesture::SwipeDirection direction);
    // Scrolls by a pointer delta, emitting one scroll change.
    void scrollByDelta(int dx, int dy);

    // The zoom of the page: a uniform scale without rotation (scrivoviewzoom.cpp).
    // The current scale, read from the horizontal factor (1 = 100 %).
    double viewScale() const;
    // Replaces the transform by the uniform scale.
    void setUniformScale(double scale);
    // The available size of the contents for a fit: the contents rectangle,
    // less the guide margin (15) when asked, less the scroll bars' size hints
    // when asked; never below 1.
    QSize fitArea(bool guideMargin, bool lessVerticalBar, bool lessHorizontalBar) const;

    // What the next frame of a page just shown needs, made now rather than in
    // its paint: the pictures of its long strokes for the whole viewport, then
    // the sharp copies of its small pictures. Handed out here, before the
    // event loop paints, the copies' items are repainted in the page's first
    // frame; handed out inside that paint, they asked for a frame after it.
    // Nothing where the view is hidden or draws through GL.
    void prepareFrame();

signals:
    // The view's own size changed (the window grew or shrank, a panel came or
    // went); the window fits the page again when a fit is in force.
    void resized();

public slots:
    void slot_startZoomInAnim(QPointF sceneTarget, QPoint mousePos);
    void slot_startZoomOutAnim();
    void startAccelTransform();
    void stopAccelTransform();
    void slot_invalidateAccelTexture();

protected:
    bool event(QEvent *event) override;
    // The page keys turn pages in the window: what the page does not take
    // itself goes up to the window instead of scrolling the view.
    void keyPressEvent(QKeyEvent *event) override;
    // The page takes the wheel first (zoom with Ctrl, items, page turns);
    // what it leaves scrolls the view, and the wheel goes no further up.
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void prepareStrokePictures(const QRect &exposed);
    void zoomAnimationFinished(bool zoomedIn);

    QGLWidget *m_gl = nullptr;
    QImage m_textureImage;
    int m_textureLeft = 0;
    unsigned int m_textureId = 0;
    QColor m_clearColour;
    int m_accelerated = 0;
    ZoomAnimDelegate *m_zoomAnimator = nullptr;
    QToolBar *m_zoomOutBar = nullptr;
    int m_scrollBarState = -1;
    Qt::GestureType m_swipeType = Qt::CustomGesture;
    int m_pressPage = -1;
    QPointF m_pressPoint;
    double m_lastPanX = 0;
    double m_lastPanY = 0;
    bool m_panning = false;
    bool m_tablet = false;
    bool m_textureStale = true;
};

} // namespace zt
