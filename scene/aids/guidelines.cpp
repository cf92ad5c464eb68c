/*
 * Manages a pair of rulers that are made on the first show() and then kept, hidden or shown.
 * Requests for lines and positions are passed on to whichever rulers exist. The scene may delete
 * the rulers, so their destroyed signals reset the pointers here.
 */
#include "scene/aids/guidelines.h"

#include "scene/aids/guidelinesruler.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace zt {

GuideLines::GuideLines(const QColor &colour, QGraphicsScene *scene) : m_colour(colour), m_scene(scene)
{
}

// Rulers already deleted by the scene have left null pointers, for which delete does nothing.
GuideLines::~GuideLines()
{
    delete m_top;
    delete m_left;
}

void GuideLines::show()
{
    for (bool vertical : {false, true}) {
        // A reference to the member, so that the assignment below stores the new ruler.
        GuideLinesRuler *&ruler = vertical ? m_left : m_top;
        if (ruler) {
            ruler->setVisible(true);
            ruler->showLines();
            continue;
        }
        ruler = new GuideLinesRuler(vertical, m_colour);
        connect(ruler, SIGNAL(destroyed()), this,
                vertical ? SLOT(verticalRulerDeleted()) : SLOT(horizontalRulerDeleted()));
        if (m_scene)
            m_scene->addItem(ruler);
    }
}

void GuideLines::hide()
{
    for (GuideLinesRuler *ruler : {m_top, m_left}) {
        if (ruler) {
            ruler->hideLines();
            ruler->setVisible(false);
        }
    }
}

bool GuideLines::isVisible() const
{
    // show() and hide() switch both rulers, so the top one answers for the pair.
    return m_top && m_top->isVisible();
}

void GuideLines::updateGeometry(QGraphicsView *view)
{
    if (!view)
        return;
    const QRect contents = view->contentsRect();
    const QPointF a = view->mapToScene(0, 0);
    // Viewport coordinates start inside the frame. In a view 800 wide with a frame of 1, the
    // contents run from 1 to 798, and 798 - 2 + 1 gives 797.
    const QPointF b = view->mapToScene(contents.right() - 2 * contents.left() + 1,
                                       contents.bottom() - 2 * contents.top() + 1);
    const double d = view->transform().m11();
    if (m_top && m_top->isVisible())
        m_top->rebuild(a.x(), a.y(), b.x() - a.x(), d);
    if (m_left && m_left->isVisible())
        m_left->rebuild(a.x(), a.y(), b.y() - a.y(), d);
}

void GuideLines::clearLines()
{
    for (GuideLinesRuler *ruler : {m_top, m_left})
        if (ruler)
            ruler->deleteLines();
}

void GuideLines::positions(QList<double> &ys, QList<double> &xs) const
{
    ys = m_top ? m_top->linePositions() : QList<double>();
    xs = m_left ? m_left->linePositions() : QList<double>();
}

// Adds to the lines already there. Positions for a ruler that has not been made yet are dropped,
// so show() has to come first.
void GuideLines::setPositions(const QList<double> &ys, const QList<double> &xs)
{
    if (m_top)
        for (double y : ys)
            m_top->createLine(y);
    if (m_left)
        for (double x : xs)
            m_left->createLine(x);
}

void GuideLines::horizontalRulerDeleted()
{
    m_top = nullptr;
}

void GuideLines::verticalRulerDeleted()
{
    m_left = nullptr;
}

} // namespace zt
