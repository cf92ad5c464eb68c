#pragma once
// A small animated target at one point of a scene: dotted yellow rings that
// converge on the point around a steady ring of 20 screen pixels. The polygon
// tool shows it on the first corner while a click there would close the shape.
// Deleting it removes it. GUI thread only.

#include <QList>
#include <QObject>
#include <QPointF>

class QGraphicsScene;

namespace zt {

class AntialiasEllipse;

class Attractor : public QObject {
public:
    Attractor(QGraphicsScene *scene, const QPointF &point);
    ~Attractor() override;

    void hideRings();
    void showRings();

    QPointF point() const { return m_point; }
    const QList<AntialiasEllipse *> &rings() const { return m_rings; }
    int step() const { return m_step; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void animate();
    void appendRing();

    QGraphicsScene *m_scene;
    QPointF m_point;
    QList<AntialiasEllipse *> m_rings;
    int m_timerId = 0;
    int m_step = 0;
};

} // namespace zt
