#pragma once
// The animated zoom of the page view about a point: 200 ms from the current
// scale to the free-hand scale (zoom in) and back (zoom out), keeping one scene
// point under one viewport position at every step.

#include <QGraphicsView>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimeLine>

namespace zt {

class ZoomAnimDelegate : public QObject {
    Q_OBJECT
public:
    explicit ZoomAnimDelegate(QGraphicsView *view);
    ~ZoomAnimDelegate() override;

    bool isZoomedIn() const { return m_zoomedIn; }
    bool isRunning() const { return m_timeLine.state() == QTimeLine::Running; }
    QTimeLine &timeLine() { return m_timeLine; }
    double startScale() const { return m_startScale; }
    double targetScale() const { return m_targetScale; }
    // The scale a zoom in goes to: the free-hand zoom scale; set by the view.
    double zoomInScale = 1.0;

public slots:
    void slot_zoomIn(QPointF sceneTarget, QPoint mousePos);
    void slot_zoomOut();
    void slot_zoomStep(qreal value);
    void slot_zoomFinished();
    void slot_mouseMoved(QPoint mousePos);

signals:
    // The animation ended; zoomedIn tells which way it went.
    void zoomFinished(bool zoomedIn);

private:
    void prepare();
    void keepTargetUnderMouse();

    QGraphicsView *m_view;
    QTimeLine m_timeLine;
    QPointF m_sceneTarget;
    QPoint m_mousePos;
    double m_startScale = 0;
    double m_targetScale = 0;
    bool m_zoomedIn = false;
    int m_savedAnchor = -1;
};

} // namespace zt
