/*
 * Keeps a closed polygon as a circular, doubly linked list of points, each of which also refers to
 * the line items on its two sides. Queries run over the lists that walk() and ring() build in
 * opposite directions; the clipped polygon meant for storing comes from ring(). Calls that change
 * positions move all the points first and then let updateLines() place the lines. The selection is
 * shared with other cycles, so hiding or destroying a cycle takes it out of there first.
 */
#include "dialogs/imagemap/imagemapdialogcycle.h"

#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapselection.h"
#include "dialogs/imagemap/undorecords.h"

#include <QGraphicsLineItem>

namespace zt {

namespace {
// Counts up for the whole run, so each new cycle gets a mark of its own, starting at 1.
int imagemapdialogcycleMarks = 0;
} // namespace

ImageMapDialogCycle::ImageMapDialogCycle(ImageMapSelection *selection, int id, int part, ImageMapDialogRegion *region)
    : id(id), part(part), region(region), selection(selection), mark(++imagemapdialogcycleMarks)
{
}

ImageMapDialogCycle::~ImageMapDialogCycle()
{
    // The selection outlives the cycle, so its pointers to the cycle are dropped before the memory
    // goes.
    if (selection) {
        selection->draggedCycles.removeAll(this);
        if (selection->singleCycle == this)
            selection->singleCycle = nullptr;
    }
    const QList<ImageMapDialogPoint *> points = walk();
    // Two points share one line item, which both hold as lineToPrevious; it goes with the first of
    // them only, or it would be freed twice.
    const bool two = points.size() == 2;
    for (int i = 0; i < points.size(); ++i) {
        ImageMapDialogPoint *point = points.at(i);
        if (point->lineToPrevious && (!two || i == 0))
            delete point->lineToPrevious;
        delete point;
    }
}

QList<ImageMapDialogPoint *> ImageMapDialogCycle::walk() const
{
    QList<ImageMapDialogPoint *> points;
    if (!firstPoint)
        return points;
    points << firstPoint;
    // A lone point has no previous link and ends the loop at once. For points stored as A, B, C
    // the list is A, C, B.
    for (ImageMapDialogPoint *p = firstPoint->previous; p && p != firstPoint; p = p->previous)
        points << p;
    return points;
}

QList<ImageMapDialogPoint *> ImageMapDialogCycle::ring() const
{
    QList<ImageMapDialogPoint *> points;
    if (!firstPoint)
        return points;
    points << firstPoint;
    for (ImageMapDialogPoint *p = firstPoint->next; p && p != firstPoint; p = p->next)
        points << p;
    return points;
}

QList<QPointF> ImageMapDialogCycle::ringPositions() const
{
    QList<QPointF> positions;
    for (ImageMapDialogPoint *p : ring())
        positions << p->pos();
    return positions;
}

int ImageMapDialogCycle::pointCount() const
{
    return walk().size();
}

ImageMapDialogPoint *ImageMapDialogCycle::firstSelectedPoint() const
{
    // The order is that of walk(): with B and C selected in a ring stored as A, B, C, the answer
    // is C.
    for (ImageMapDialogPoint *p : walk()) {
        if (p->isSelected())
            return p;
    }
    return nullptr;
}

bool ImageMapDialogCycle::hasPointIn(const QRectF &rect) const
{
    for (ImageMapDialogPoint *p : walk()) {
        if (rect.contains(p->pos()))
            return true;
    }
    return false;
}

ImageMapDialogPoint *ImageMapDialogCycle::nearestPoint(const QPointF &position) const
{
    ImageMapDialogPoint *best = nullptr;
    double bestDistance = 0;
    for (ImageMapDialogPoint *p : walk()) {
        const QPointF d = p->pos() - position;
        const double distance = d.x() * d.x() + d.y() * d.y();
        // Squared distances sort like real ones, and on a tie the point met first stays.
        if (!best || distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
    }
    return best;
}

bool ImageMapDialogCycle::hasVertexAt(int x, int y) const
{
    for (ImageMapDialogPoint *p : walk()) {
        if (roundHalfUp(p->pos().x()) == x && roundHalfUp(p->pos().y()) == y)
            return true;
    }
    return false;
}

QRect ImageMapDialogCycle::roundedBounds() const
{
    return ringRoundedBounds(ringPositions());
}

QString ImageMapDialogCycle::description() const
{
    return region ? region->description : QString();
}

QSet<RingEdge> ImageMapDialogCycle::edgeSet() const
{
    return ringEdgeSet(ringPositions());
}

bool ImageMapDialogCycle::edgesLieOn(const ImageMapDialogCycle &other) const
{
    if (!firstPoint)
        return false;
    const QSet<RingEdge> own = edgeSet();
    // A ring without edges (a lone point, or all points on one pixel) lies on a
    // ring that has a vertex where it stands.
    if (own.isEmpty())
        return other.hasVertexAt(roundHalfUp(firstPoint->pos().x()), roundHalfUp(firstPoint->pos().y()));
    // A subset test, so it is not symmetric: the other ring may have further edges.
    return other.edgeSet().contains(own);
}

CycleSnapshot ImageMapDialogCycle::snapshot() const
{
    CycleSnapshot snapshot;
    snapshot.firstFlag = firstFlag;
    snapshot.secondFlag = secondFlag;
    for (ImageMapDialogPoint *p : walk())
        snapshot.points << p->snapshot();
    return snapshot;
}

Cycle ImageMapDialogCycle::clipToImage(int width, int height) const
{
    return Cycle(id, part, clipRingToMap(ringPositions(), width, height));
}

void ImageMapDialogCycle::setAllSelected(bool selected)
{
    for (ImageMapDialogPoint *p : walk())
        p->setSelected(selected ? 1 : 0);
}

void ImageMapDialogCycle::updateLines()
{
    const QList<ImageMapDialogPoint *> points = walk();
    // With two points both lineToPrevious are the same item, so it is set once. A lone point has
    // no line to set.
    if (points.size() == 2) {
        setEdgeLine(points.at(0)->lineToPrevious, points.at(1)->pos(), points.at(0)->pos());
        return;
    }
    if (points.size() < 2)
        return;
    for (ImageMapDialogPoint *p : points)
        setEdgeLine(p->lineToPrevious, p->previous->pos(), p->pos());
}

void ImageMapDialogCycle::moveBy(const QPointF &offset)
{
    if (offset.isNull())
        return;
    // Only a real move clears secondFlag: a zero offset has already returned, and snapToPixels()
    // and scale() leave the flag alone.
    secondFlag = false;
    for (ImageMapDialogPoint *p : walk())
        p->setPos(p->pos() + offset);
    updateLines();
}

void ImageMapDialogCycle::snapToPixels()
{
    for (ImageMapDialogPoint *p : walk())
        p->setPos(roundHalfUp(p->pos().x()), roundHalfUp(p->pos().y()));
    updateLines();
}

void ImageMapDialogCycle::scale(double sx, double sy)
{
    // Positions scale about the scene's origin: with sx 2 and sy 1, a point at (10, 5) goes to
    // (20, 5).
    for (ImageMapDialogPoint *p : walk())
        p->setPos(p->pos().x() * sx, p->pos().y() * sy);
    updateLines();
}

void ImageMapDialogCycle::setHidden(bool hide)
{
    if (hide) {
        // Hiding takes the cycle out of the shared selection; showing it again does not put it
        // back.
        if (selection) {
            selection->draggedCycles.removeAll(this);
            if (selection->singleCycle == this)
                selection->singleCycle = nullptr;
        }
        hidden = true;
    } else {
        hidden = false;
    }
    for (ImageMapDialogPoint *p : walk()) {
        if (hide && selection) {
            if (selection->pressedPoint == p)
                selection->pressedPoint = nullptr;
            if (selection->anchor == p)
                selection->anchor = nullptr;
        }
        p->setVisible(!hide);
        if (p->lineToPrevious)
            p->lineToPrevious->setVisible(!hide);
    }
}

} // namespace zt
