#pragma once
// The open chain of a "polyline" row (one whose script is not a curve): stored
// like a polygon, its corners in the region in page coordinates, the item at the
// centre of their box; drawn with the row's pen, never filled, one measurement
// label per segment while measure is set.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"
#include "scene/shapes/strokepicture.h"

#include <QObject>

class QGraphicsPixmapItem;
class QMenu;

namespace zt {

class PolyLineItem : public QObject, public AntialiasPath, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    PolyLineItem(QGraphicsView *view, const FileItem &row);
    ~PolyLineItem() override;

    Kind snapKind() const override { return PolyLine; }
    QPolygonF polyLinePoints() const override { return QPolygonF(points().toVector()); }

    void fillAt(double x, double y, const QColor &colour) override;
    void adaptToZoom() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyRow(const FileItem &row, bool write) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Rebuilds the path from the points (item coordinates); none leaves it.
    void setPolygon(const QList<QPointF> &points);
    // One point per path element, in item coordinates.
    QList<QPointF> points() const;
    void saveRegion();
    // The sum of the segment lengths.
    double length() const;
    void clearMeasureLabels();
    QList<QGraphicsPixmapItem *> measureLabels() const { return m_labels; }
    QMenu *contextMenu() const { return m_menu; }
    const StrokePicture &strokePicture() const { return m_picture; }
    // The stroke's picture for the view's transform made ahead of the paint
    // (see prepareStrokePictures); false when none is needed.
    bool strokePictureStale(const QTransform &viewTransform) const;
    void prepareStrokePicture(const QTransform &viewTransform);

    // The stroked outline of the path with the item's pen (what the hit tests
    // ask for), made from the kept stroke when asked for: only its rectangle
    // (what the scene's index asks for) is kept, while path and pen stay the
    // same.
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    // Whether the kept outline is missing or no longer fits path and pen; the
    // outline is made by makeOutline, which touches only this item, so that
    // the outlines of a page's strokes can be made side by side on worker
    // threads while the program thread waits (see prepareStrokePictures).
    bool outlineStale() const;
    void makeOutline() const;
    // The stroked path alone (the outline without the path's own area), for
    // painting the stroke's picture by filling it; empty while the outline is
    // stale or the pen paints nothing, and once the stroke's picture is made
    // (until the next hit test or outline).
    QPainterPath strokeOutline() const { return m_stroke; }

    // As the polygon's, without fill and expose layer.
    static void applyRowTo(const FileItem &row, PolyLineItem *item, bool write);
    static void editPropDialog(FileItem row, PolyLineItem *item);

public slots:
    void slot_updateOverstrike();
    void editProp();
    void editScript();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editItemRestrSlot();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void paintStroke(QPainter *painter, const QStyleOptionGraphicsItem &option, QWidget *widget);
    void dropStrokeUnderPicture();

    QMenu *m_menu = nullptr;
    QList<QGraphicsPixmapItem *> m_labels;
    StrokePicture m_picture;
    mutable QPainterPath m_stroke;
    mutable QRectF m_outlineBounds;
    mutable QPainterPath m_outlinePath;
    mutable QPen m_outlinePen;
    mutable bool m_outlineMade = false;
    // Whether m_stroke holds the stroke of the outline's path and pen.
    mutable bool m_strokeKept = false;
};

// Before a paint of the scene's area through the view transform (the view's,
// or the identity for an off-screen render at page size): for each stroke, its
// outline if it has none yet, then, for a long visible stroke in the area that
// lacks a picture for that transform, its picture; the strokes are worked on
// side by side on the worker threads while the calling thread waits.
void preparePolyLinePictures(QGraphicsScene *scene, const QTransform &viewTransform, const QRectF &area);

} // namespace zt
