#include "scene/aids/guidelines.h"

#include <QGraphicsLineItem>
#include <QPen>

namespace zt {

namespace {

// How far a guide line reaches on each side of the page.
constexpr double guidelinesReach = 100000;

} // namespace

GuideLines::GuideLines(const QColor &colour) : m_colour(colour)
{
    setZValue(940);
}

void GuideLines::placeForView(QWidget *view)
{
    Q_UNUSED(view);
}

void GuideLines::removeLines()
{
    const QList<QGraphicsItem *> lines = childItems();
    for (QGraphicsItem *line : lines)
        delete line;
}

void GuideLines::positions(QList<double> &horizontal, QList<double> &vertical) const
{
    horizontal.clear();
    vertical.clear();
    for (QGraphicsItem *child : childItems()) {
        if (auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(child)) {
            if (line->line().dy() == 0)
                horizontal.append(line->line().y1());
            else
                vertical.append(line->line().x1());
        }
    }
}

void GuideLines::createLines(const QList<double> &horizontal, const QList<double> &vertical)
{
    QPen pen(m_colour, 0);
    for (double y : horizontal) {
        auto *line = new QGraphicsLineItem(-guidelinesReach, y, guidelinesReach, y);
        line->setPen(pen);
        addToGroup(line);
    }
    for (double x : vertical) {
        auto *line = new QGraphicsLineItem(x, -guidelinesReach, x, guidelinesReach);
        line->setPen(pen);
        addToGroup(line);
    }
}

} // namespace zt
