#include "scene/shapes/antialiasshapes.h"

#include <QPainter>

namespace zt {

namespace {

template <typename Base>
void antialiasshapesPaint(Base *item, QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::Antialiasing, true);
    item->Base::paint(painter, option, widget);
    painter->setRenderHint(QPainter::Antialiasing, hints.testFlag(QPainter::Antialiasing));
}

} // namespace

void AntialiasRect::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    antialiasshapesPaint<QGraphicsRectItem>(this, painter, option, widget);
}

void AntialiasEllipse::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    antialiasshapesPaint<QGraphicsEllipseItem>(this, painter, option, widget);
}

void AntialiasLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    antialiasshapesPaint<QGraphicsLineItem>(this, painter, option, widget);
}

void AntialiasPath::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    antialiasshapesPaint<QGraphicsPathItem>(this, painter, option, widget);
}

void AntialiasPolygon::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    antialiasshapesPaint<QGraphicsPolygonItem>(this, painter, option, widget);
}

} // namespace zt
