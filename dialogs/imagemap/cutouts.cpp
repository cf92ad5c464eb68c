#include "dialogs/imagemap/cutouts.h"

#include "dialogs/imagemap/cycleclipping.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"

#include <QPainter>
#include <QPolygonF>

namespace zt {

namespace {

QList<QPointF> cutoutsWalkPositions(const ImageMapDialogCycle &cycle)
{
    QList<QPointF> positions;
    for (ImageMapDialogPoint *p : cycle.walk())
        positions << p->pos();
    return positions;
}

} // namespace

QRect cycleBoundsIn(const ImageMapDialogCycle &cycle, int width, int height)
{
    return ringBoundsInMap(cycle.ringPositions(), width, height);
}

CycleCorners cyclesByCorner(const ImageMapDialogRegion &region, int width, int height)
{
    CycleCorners corners;
    for (ImageMapDialogCycle *cycle : region.visibleCycles()) {
        const QRect box = cycleBoundsIn(*cycle, width, height);
        if (box.width() <= 0 || box.height() <= 0)
            continue;
        CycleCorner corner;
        corner.width = box.width();
        corner.height = box.height();
        for (const QPointF &p : cutoutsWalkPositions(*cycle))
            corner.outline << p - QPointF(box.topLeft());
        corner.cycle = cycle;
        // QMultiMap keeps the latest of equal keys first.
        corners.insert(qMakePair(box.top(), box.left()), corner);
    }
    return corners;
}

QImage renderCutOut(int x, int y, const CycleCorner &corner, double sx, double sy, const QImage &picture,
                    const QColor &background)
{
    return renderCutOut(x, y, corner.width, corner.height, corner.outline, sx, sy, picture, background);
}

QPixmap renderCutOutStrip(int &total, int &height, QList<SvgTextFragment> &fragments, const CycleCorners &corners,
                          double sx, double sy, const QImage &picture, const QByteArray &svgTextSource,
                          const QColor &background)
{
    total = 0;
    height = 0;
    fragments.clear();
    if (corners.isEmpty())
        return QPixmap();
    QList<QImage> pieces;
    int position = 0;
    int stripHeight = 0;
    for (auto it = corners.constBegin(); it != corners.constEnd(); ++it) {
        const int left = it.key().second;
        const int top = it.key().first;
        const CycleCorner &corner = it.value();
        total += corner.width;
        height = qMax(height, corner.height);
        const QImage piece = renderCutOut(left, top, corner, sx, sy, picture, background);
        if (!svgTextSource.isEmpty()) {
            const QRect clip(QPoint(left, top), QSize(corner.width, corner.height));
            const QPolygonF outline(corner.outline.toVector());
            QString error;
            QByteArray drawing;
            if (buildSvgText(error, drawing, nullptr, svgTextSource, false, nullptr, QString(), &clip, &outline) == 0
                && !drawing.isEmpty())
                fragments.append(
                    {QRect(QPoint(position, 0), QPoint(position + corner.width - 1, corner.height - 1)), drawing});
        }
        pieces << piece;
        position += piece.width();
        stripHeight = qMax(stripHeight, piece.height());
    }
    QPixmap pixmap(position, stripHeight);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    int x = 0;
    for (const QImage &piece : pieces) {
        painter.drawImage(x, 0, piece);
        x += piece.width();
    }
    return pixmap;
}

} // namespace zt
