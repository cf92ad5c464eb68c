#pragma once
// One closed polygon of an image map editor region: a ring of vertices in the
// editor scene joined by line items. The stored vertex order follows the next
// links from the first point; most walks follow the previous links. A hidden
// cycle was deleted and stays in its region only for undo.

#include "dialogs/imagemap/cycleclipping.h"
#include "document/regions/imagemapregion.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

namespace zt {

class ImageMapDialogPoint;
class ImageMapDialogRegion;
struct ImageMapSelection;
struct CycleSnapshot;

class ImageMapDialogCycle {
public:
    ImageMapDialogCycle(ImageMapSelection *selection, int id, int part, ImageMapDialogRegion *region);
    ~ImageMapDialogCycle();
    ImageMapDialogCycle(const ImageMapDialogCycle &) = delete;
    ImageMapDialogCycle &operator=(const ImageMapDialogCycle &) = delete;

    int id;
    int part;
    ImageMapDialogPoint *firstPoint = nullptr;
    ImageMapDialogRegion *region;
    bool firstFlag = false;
    bool secondFlag = false;
    bool hidden = false;
    ImageMapSelection *selection;
    // Tells this cycle apart in the stored records collected from it (Cycle::source).
    const int mark;

    int pointCount() const;
    // From the first point along the previous links.
    QList<ImageMapDialogPoint *> walk() const;
    // From the first point along the next links: the stored order.
    QList<ImageMapDialogPoint *> ring() const;
    QList<QPointF> ringPositions() const;
    ImageMapDialogPoint *firstSelectedPoint() const;
    bool hasPointIn(const QRectF &rect) const;
    ImageMapDialogPoint *nearestPoint(const QPointF &position) const;
    bool hasVertexAt(int x, int y) const;
    QRect roundedBounds() const;
    QString description() const;
    QSet<RingEdge> edgeSet() const;
    bool edgesLieOn(const ImageMapDialogCycle &other) const;
    CycleSnapshot snapshot() const;
    // The stored polygon: whole pixels within the map 0..W x 0..H.
    Cycle clipToImage(int width, int height) const;

    void setAllSelected(bool selected);
    void moveBy(const QPointF &offset);
    void snapToPixels();
    void scale(double sx, double sy);
    void setHidden(bool hide);
    // Every line set between its two points again.
    void updateLines();
};

} // namespace zt
