#include "scene/shapefill.h"

#include "common/pictures/floodfill.h"
#include "common/parsing/texthelpers.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace zt {

namespace {

// A plain copy of a closed shape of the four kinds, painted antialiased like the
// shape items' bases; null for any other kind.
QAbstractGraphicsShapeItem *shapefillPlainCopy(QAbstractGraphicsShapeItem *shape)
{
    QAbstractGraphicsShapeItem *copy = nullptr;
    if (auto *rect = dynamic_cast<QGraphicsRectItem *>(shape)) {
        copy = new QGraphicsRectItem(rect->rect());
    } else if (auto *ellipse = dynamic_cast<QGraphicsEllipseItem *>(shape)) {
        auto *e = new QGraphicsEllipseItem(ellipse->rect());
        e->setStartAngle(ellipse->startAngle());
        e->setSpanAngle(ellipse->spanAngle());
        copy = e;
    } else if (auto *polygon = dynamic_cast<QGraphicsPolygonItem *>(shape)) {
        auto *p = new QGraphicsPolygonItem(polygon->polygon());
        p->setFillRule(polygon->fillRule());
        copy = p;
    } else if (auto *path = dynamic_cast<QGraphicsPathItem *>(shape)) {
        copy = new QGraphicsPathItem(path->path());
    }
    if (!copy)
        return nullptr;
    copy->setBrush(shape->brush());
    copy->setPen(shape->pen());
    copy->setBoundingRegionGranularity(shape->boundingRegionGranularity());
    copy->setEnabled(shape->isEnabled());
    copy->setFlags(shape->flags());
    copy->setOpacity(shape->opacity());
    copy->setPanelModality(shape->panelModality());
    copy->setPos(shape->pos());
    copy->setRotation(shape->rotation());
    copy->setScale(shape->scale());
    copy->setSelected(shape->isSelected());
    copy->setTransform(shape->transform());
    copy->setTransformOriginPoint(shape->transformOriginPoint());
    copy->setTransformations(shape->transformations());
    copy->setZValue(shape->zValue());
    return copy;
}

void shapefillPaint(QAbstractGraphicsShapeItem *plain, QPainter *painter,
                    const QStyleOptionGraphicsItem *option)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    plain->paint(painter, option, nullptr);
    painter->restore();
}

// The window's content: the items of the layer below the shape, drawn on the
// brush colour into an image of the mask's covered part, then cut to the mask.
void shapefillPaintContent(QAbstractGraphicsShapeItem *shape, const FileItem &row, QGraphicsView *view,
                           QPainter *painter, const QStyleOptionGraphicsItem &plainOption,
                           const QImage &mask, const QRect &r)
{
    int l = mask.width();
    int t = mask.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                l = qMin(l, x);
                right = qMax(right, x);
                t = qMin(t, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right < 0)
        return;
    const int cw = right - l + 1;
    const int ch = bottom - t + 1;
    const QPoint at(r.left() + l, r.top() + t);

    QImage content(cw, ch, QImage::Format_ARGB32);
    content.fill(row.brushQColor());
    {
        QPainter p(&content);
        const QRectF s = QRectF(view->mapToScene(at), view->mapToScene(at + QPoint(cw, ch))).normalized();
        const QPoint origin = view->mapFromScene(QPointF(0, 0));
        const QTransform t0 = QTransform::fromTranslate(origin.x() - at.x(), origin.y() - at.y());
        const int layer = row.exposeLayer;
        if (QGraphicsScene *scene = shape->scene()) {
            for (QGraphicsItem *item : scene->items(Qt::AscendingOrder)) {
                const double d = item->zValue() - layer;
                if (d < 0)
                    continue;
                if (d > 0)
                    break;
                if (!item->sceneBoundingRect().intersects(s))
                    continue;
                // Items of the layer stacked above the shape stay out of its window.
                if (item == shape)
                    break;
                p.setTransform(item->deviceTransform(view->transform()) * t0);
                QStyleOptionGraphicsItem itemOption(plainOption);
                itemOption.rect = item->boundingRect().toAlignedRect();
                // The whole item is asked for: the option came from the shape's
                // paint, and its exposed part is the shape's, in the shape's
                // coordinates (pictures draw only what is exposed).
                itemOption.exposedRect = item->boundingRect();
                itemOption.state = item->isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
                item->paint(&p, &itemOption, nullptr);
            }
        }
    }
    for (int y = 0; y < ch; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(content.scanLine(y));
        const QRgb *maskLine = reinterpret_cast<const QRgb *>(mask.constScanLine(t + y));
        for (int x = 0; x < cw; ++x) {
            const int alpha = qAlpha(maskLine[l + x]) * qAlpha(line[x]) / 255;
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
    const QTransform kept = painter->transform();
    painter->resetTransform();
    painter->drawImage(at, content);
    painter->setTransform(kept);
}

} // namespace

ItemColorStore::~ItemColorStore() = default;

void shapeFillAt(QAbstractGraphicsShapeItem *shape, FileItem &row, bool ownItem,
                 const QPointF &point, const QColor &colour, ItemColorStore *store)
{
    if (!shape)
        return;
    // Probe the shape painted plainly, black outline on a white fill, at the point.
    const int exposeLayer = row.exposeLayer;
    row.exposeLayer = 0;
    const QPen keptPen = shape->pen();
    const QBrush keptBrush = shape->brush();
    QPen probePen = keptPen;
    probePen.setColor(Qt::black);
    shape->setPen(probePen);
    shape->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.fill(Qt::black);
    {
        QPainter painter(&probe);
        painter.translate(-point.x(), -point.y());
        const QStyleOptionGraphicsItem option;
        shape->paint(&painter, &option, nullptr);
    }
    row.exposeLayer = exposeLayer;

    QPen pen = keptPen;
    if ((probe.pixel(0, 0) & 0x00ffffffu) != 0) {
        const QColor current = row.brushQColor();
        if (current.rgba() != colour.rgba() && isColorToReplace(current)) {
            row.brushColor = colorToText(colour);
            if (ownItem && store)
                store->setItemBrushColor(row.id, row.brushColor);
        }
    } else {
        const QColor current = keptPen.color();
        if (current.rgba() != colour.rgba() && isColorToReplace(current)) {
            pen.setColor(colour);
            if (ownItem) {
                row.penColor = colorToText(colour);
                if (store)
                    store->setItemPenColor(row.id, row.penColor);
            }
        }
    }
    shape->setPen(pen);
    // The probe's white fill goes also where the row's brush is not applied (shapes
    // with an expose layer).
    shape->setBrush(keptBrush);
    row.applyBrush(shape);
}

void paintExposedLayer(QAbstractGraphicsShapeItem *shape, FileItem &row, QGraphicsView *view,
                       QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    if (!shape || !painter || !option)
        return;
    QStyleOptionGraphicsItem plainOption(*option);
    plainOption.state &= ~QStyle::State_Selected;

    QAbstractGraphicsShapeItem *copy = shapefillPlainCopy(shape);
    QAbstractGraphicsShapeItem *plain = copy ? copy : shape;
    const QBrush keptBrush = shape->brush();

    // The shape's view rectangle, cut to what the view shows.
    QRect r;
    if (view) {
        const QRectF bounds = shape->sceneBoundingRect();
        r = QRect(view->mapFromScene(bounds.topLeft()), view->mapFromScene(bounds.bottomRight()))
                .intersected(view->viewport()->rect());
    }
    if (!r.isEmpty()) {
        // The shape's area, antialiased, in view pixels.
        QImage mask(r.size(), QImage::Format_ARGB32);
        mask.fill(Qt::transparent);
        const QPen pen = plain->pen();
        plain->setPen(QPen(QColor(0, 0, 0, 0)));
        plain->setBrush(QBrush(Qt::black, Qt::SolidPattern));
        {
            QPainter maskPainter(&mask);
            maskPainter.setRenderHint(QPainter::Antialiasing);
            maskPainter.setTransform(painter->transform() * QTransform::fromTranslate(-r.left(), -r.top()));
            plain->paint(&maskPainter, &plainOption, nullptr);
        }
        plain->setPen(pen);
        shapefillPaintContent(shape, row, view, painter, plainOption, mask, r);
    }

    // The outline on top, with the selection drawn as usual.
    const int exposeLayer = row.exposeLayer;
    row.exposeLayer = 0;
    plain->setBrush(QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    shapefillPaint(plain, painter, option);
    row.exposeLayer = exposeLayer;
    if (copy)
        delete copy;
    else
        shape->setBrush(keptBrush);
}

} // namespace zt
