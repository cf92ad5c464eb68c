#pragma once
// The closed polygon of a "poly" row. Its corners are stored in the row's region
// in page coordinates; the item stands at the centre of their box and holds them
// relative to it, so it turns about its middle. Outlined with the row's pen,
// filled with its brush, one measurement label per edge while measure is set.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"

#include <QObject>

class QGraphicsPixmapItem;
class QMenu;

namespace zt {

class PolyItem : public QObject, public AntialiasPolygon, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    PolyItem(QGraphicsView *view, const FileItem &row);
    ~PolyItem() override;

    Kind snapKind() const override { return Poly; }

    void fillAt(double x, double y, const QColor &colour) override;
    void adaptToZoom() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void applyRow(const FileItem &row, bool write) override;

    // The corners in item coordinates; the labels follow.
    void setPolygon(const QPolygonF &polygon);
    // The corners moved by the item's scene position become the row's region,
    // written when the text changed.
    void saveRegion();
    // The closed outline's length, the edge back to the first corner included.
    double perimeter() const;
    void clearMeasureLabels();
    QList<QGraphicsPixmapItem *> measureLabels() const { return m_labels; }
    QMenu *contextMenu() const { return m_menu; }

    // The box of the row's region points; all 0 without points.
    static void regionBounds(const FileItem &row, double &minX, double &minY, double &width, double &height);
    // The row's width and height become the rounded box size; the result is the
    // box's top-left corner relative to the item position (the centre).
    static QPointF updateRowSizeFromRegion(FileItem &row);
    // The points of the region scaled into the row's box (left, top, width,
    // height), as the property dialog gives it; false when the box is the
    // stored one (the points then stay). A factor over an extent of 0 is 0.
    static bool scaleRegionIntoBox(const FileItem &row, const QList<QPointF> &stored, QList<QPointF> &scaled);
    // An edited row: its box turned into scaled points (with ignore-move only the
    // size change is stored), fill, angle, layer, expose layer, measure and prop.
    static void applyRowTo(const FileItem &row, PolyItem *item, bool write);
    static void editPropDialog(FileItem row, PolyItem *item);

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
    QMenu *m_menu = nullptr;
    QList<QGraphicsPixmapItem *> m_labels;
};

// Shared by polygons and polylines: the points of a region centred on their
// box (out: the centre), and the measurement labels of a chain of points
// (closed: with the edge back to the first).
QPolygonF centredRegionPolygon(const QList<QPointF> &points, QPointF &centre);
void placeChainLabels(GraphicsFileItem *item, QGraphicsItem *graphics, QList<QGraphicsPixmapItem *> &labels,
                      const QPolygonF &points, bool closed, double penWidth);
// Turns a point-list item to the angle about its reference point, keeping the
// position it stands at (the centre of its points).
void turnPointListAround(QGraphicsItem *graphics, const FileItem *row, double angle, int refPoint);
// The written part of an edited point-list row (steps shared by polygon and
// polyline): the scaled region stored into the live item's copy and written when
// it changed; returns the points the live item gets in scene coordinates (empty
// when they stay).
QList<QPointF> applyRegionBox(const FileItem &row, GraphicsFileItem *item, bool write);
// The movement-limit step of a point-list item's change, after its base's (the
// result): at a position change the row takes the rounded box size and the limits
// the box offset; a turn places the measurement labels again.
QVariant pointListItemChange(GraphicsFileItem *item, QGraphicsItem::GraphicsItemChange change,
                             const QVariant &result);
// "Omezení přesunu..." of a point-list item, on the box of its points.
void editPointListRestrictions(GraphicsFileItem *item);

} // namespace zt
