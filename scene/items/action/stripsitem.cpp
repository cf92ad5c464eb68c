#include "scene/items/action/stripsitem.h"

#include "common/pictures/imagehelpers.h"

#include <QGraphicsView>
#include <QPainter>
#include <cmath>

namespace zt {

StripsItem::StripsItem(QGraphicsView *view, int width, int height)
    : QGraphicsItem(nullptr), view(view), width(width), height(height)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

QRectF StripsItem::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void StripsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    double scale = view ? view->transform().m11() : 1.0;
    if (scale <= 0)
        scale = 1.0;
    // One painter unit is one view pixel, so the tiles look the same at every zoom.
    painter->setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale), true);
    drawCheckerboard(painter, 0, 0, int(std::round(width * scale)), int(std::round(height * scale)));
    painter->restore();
}

} // namespace zt
