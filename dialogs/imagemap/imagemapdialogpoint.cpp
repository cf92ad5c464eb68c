#include "dialogs/imagemap/imagemapdialogpoint.h"

#include "dialogs/imagemap/cycleclipping.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapselection.h"
#include "dialogs/imagemap/undorecords.h"

#include <QGraphicsLineItem>
#include <QPainter>

namespace zt {

void setEdgeLine(QGraphicsLineItem *line, const QPointF &from, const QPointF &to)
{
    if (line)
        line->setLine(QLineF(from, to));
}

ImageMapDialogPoint::ImageMapDialogPoint(ImageMapSelection *selection, ImageMapDialogCycle *cycle,
                                         const QPointF &position)
    : cycle(cycle), selection(selection)
{
    setPos(position);
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    setZValue(4);
}

ImageMapDialogPoint::~ImageMapDialogPoint()
{
    if (selection) {
        if (selection->pressedPoint == this)
            selection->pressedPoint = nullptr;
        if (selection->anchor == this)
            selection->anchor = nullptr;
    }
}

void ImageMapDialogPoint::setSelected(signed char state)
{
    if (m_selected == state)
        return;
    m_selected = state;
    update();
}

PointSnapshot ImageMapDialogPoint::snapshot() const
{
    return PointSnapshot{roundHalfUp(pos().x()), roundHalfUp(pos().y()), m_selected >= 1};
}

void ImageMapDialogPoint::moveBy(const QPointF &offset)
{
    if (offset.isNull())
        return;
    cycle->secondFlag = false;
    bool corner = false;
    ImageMapDialogPoint *opposite = nullptr;
    if (previous && next && previous != next && next->next == previous->previous) {
        opposite = next->next;
        const QPointF t = pos(), p = previous->pos(), n = next->pos(), o = opposite->pos();
        auto same = [](double a, double b) { return qFuzzyCompare(1 + a, 1 + b) || (qFuzzyIsNull(a) && qFuzzyIsNull(b)); };
        corner = (same(t.x(), p.x()) && same(p.y(), o.y()) && same(n.x(), o.x()) && same(t.y(), n.y())) ||
                 (same(t.x(), n.x()) && same(n.y(), o.y()) && same(p.x(), o.x()) && same(t.y(), p.y()));
    }
    setPos(pos() + offset);
    if (corner) {
        // This corner and the opposite one span the rectangle; the neighbours
        // take the two other corners.
        const QPointF t = pos(), o = opposite->pos();
        previous->setPos(o.x(), t.y());
        next->setPos(t.x(), o.y());
        setEdgeLine(lineToPrevious, t, previous->pos());
        setEdgeLine(lineToNext, t, next->pos());
        setEdgeLine(opposite->lineToPrevious, o, opposite->previous->pos());
        setEdgeLine(opposite->lineToNext, o, opposite->next->pos());
        return;
    }
    if (previous)
        setEdgeLine(lineToPrevious, pos(), previous->pos());
    if (next)
        setEdgeLine(lineToNext, pos(), next->pos());
}

QRectF ImageMapDialogPoint::boundingRect() const
{
    return QRectF(-5, -5, 11, 11);
}

void ImageMapDialogPoint::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const int s = m_selected < 0 ? 11 : 7;
    const int r = m_selected < 0 ? 5 : 3;
    ImageMapDialog *window = cycle && cycle->region ? cycle->region->window : nullptr;
    QImage under(s, s, QImage::Format_ARGB32);
    under.fill(0xffffffff);
    if (window) {
        const double zoom = window->zoomFactor() > 0 ? window->zoomFactor() : 1;
        double sx = 1, sy = 1;
        window->pictureScale(sx, sy);
        const QImage &background = window->backgroundPicture();
        const QRectF inMap(pos() - QPointF(r / zoom, r / zoom), QSizeF(s / zoom, s / zoom));
        const QRect inPicture(roundHalfAway(inMap.x() * sx), roundHalfAway(inMap.y() * sy),
                              qMax(1, roundHalfAway(inMap.width() * sx)), qMax(1, roundHalfAway(inMap.height() * sy)));
        QPainter copy(&under);
        copy.drawImage(QRect(0, 0, s, s), background, inPicture);
    }
    QImage mask(s, s, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setPen(QColor(0, 0, 0));
        p.setBrush(m_selected != 0 ? QBrush(QColor(0, 0, 0)) : QBrush(Qt::NoBrush));
        p.drawEllipse(0, 0, s - 1, s - 1);
    }
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            if (qAlpha(mask.pixel(x, y)) == 0)
                continue;
            const QRgb src = under.pixel(x, y);
            if (qRed(src) == qGreen(src) && qGreen(src) == qBlue(src))
                mask.setPixel(x, y, qRgba(255, 0, 0, 255));
            else
                mask.setPixel(x, y, qRgba(255 - qRed(src), 255 - qGreen(src), 255 - qBlue(src), 255));
        }
    }
    painter->drawImage(QPointF(-r, -r), mask);
}

} // namespace zt
