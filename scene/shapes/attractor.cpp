/*
 * Runs an endless ring animation on a 40 ms timer; a cycle takes 18 steps, about 720 ms. The step
 * first decides whether a ring is added or dropped, then every ring gets its radius and pen from
 * its place in m_rings. The attractor deletes the rings itself, so it has to go before the scene
 * that holds them.
 */
#include "scene/shapes/attractor.h"

#include "scene/shapes/antialiasshapes.h"

#include <QGraphicsScene>
#include <QPen>

namespace zt {

Attractor::Attractor(QGraphicsScene *scene, const QPointF &point) : QObject(nullptr), m_scene(scene), m_point(point)
{
    animate();
    m_timerId = startTimer(40, Qt::CoarseTimer);
}

Attractor::~Attractor()
{
    if (m_timerId)
        killTimer(m_timerId);
    qDeleteAll(m_rings);
}

void Attractor::hideRings()
{
    for (AntialiasEllipse *ring : qAsConst(m_rings))
        ring->setVisible(false);
}

void Attractor::showRings()
{
    for (AntialiasEllipse *ring : qAsConst(m_rings))
        ring->setVisible(true);
}

void Attractor::timerEvent(QTimerEvent *)
{
    animate();
}

void Attractor::appendRing()
{
    auto *ring = new AntialiasEllipse;
    ring->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    ring->setPos(m_point);
    ring->setBrush(QColor(0, 0, 0, 0));
    ring->setZValue(930.5);
    if (m_scene)
        m_scene->addItem(ring);
    m_rings.append(ring);
}

void Attractor::animate()
{
    const int s = m_step;
    if (s == 0) {
        if (m_rings.isEmpty())
            appendRing();
        else if (m_rings.size() > 3)
            delete m_rings.takeLast();
    } else {
        // From step 3 on e is 71 / 18 = 3, so the fourth ring that step 1 adds is dropped again
        // two steps later.
        const int e = (74 - s) / 18;
        if (e < m_rings.size())
            delete m_rings.takeLast();
        else if (e > m_rings.size() && s == 1)
            appendRing();
    }
    auto setRing = [](AntialiasEllipse *ring, double r, int alpha, Qt::PenStyle style) {
        QPen pen(QColor(255, 255, 0, alpha), 2.0);
        pen.setStyle(style);
        ring->setPen(pen);
        ring->setRect(-r, -r, 2 * r, 2 * r);
    };
    const int n = m_rings.size();
    // Dotted rings lie 9 apart and shrink by 0.5 a step, so the wrap to step 0 shows no jump: ring
    // 0 ends at radius 11.5 and ring 1 goes on from 11.
    for (int i = 0; i < n; ++i) {
        if (s > 0 && i == n - 1)
            setRing(m_rings.at(i), 20, 155 + 100 * s / 18, Qt::SolidLine);
        else
            setRing(m_rings.at(i), (40.0 - s - 18 * i) / 2, 255 - 85 * i, Qt::DotLine);
    }
    m_step = s + 1 == 18 ? 0 : s + 1;
}

} // namespace zt
