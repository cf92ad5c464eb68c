#pragma once
// A circular arc of an "arc" row: the centre at (left, top), the region
// "radius;start;span" (degrees, counter-clockwise on the screen), drawn with the
// row's pen and never filled; while measure is set it shows its radius and its
// arc length.

#include "common/geometry/snapping.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/shapes/antialiasshapes.h"

#include <QObject>

class QGraphicsPixmapItem;
class QMenu;

namespace zt {

class ArcItem : public QObject, public AntialiasPath, public GraphicsFileItem, public SnapShape {
    Q_OBJECT
public:
    ArcItem(QGraphicsView *view, const FileItem &row);
    ~ArcItem() override;

    Kind snapKind() const override { return Arc; }
    void arcEndPoints(QPointF &start, QPointF &end) const override { endPoints(start, end); }

    void fillAt(double x, double y, const QColor &colour) override;
    void adaptToZoom() override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyRow(const FileItem &row, bool write) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // The whole stroke and the segment it bounds take clicks.
    QPainterPath shape() const override;

    // The region text of an arc, each number with six significant digits.
    static QString arcText(double radius, double start, double span);
    void rebuildPath();
    double radius() const { return m_radius; }
    // At least 0.1; the path follows.
    void setRadius(double radius);
    void scaleRadius(double factor);
    void angles(double &start, double &span) const;
    void setAngles(double start, double span);
    // The points of the circle at the start angle and at start + span (item
    // coordinates), and mapped to the scene.
    void endPoints(QPointF &start, QPointF &end) const;
    QPointF startPointInScene() const;
    QPointF endPointInScene() const;
    // The arc's box as seen in the parent, relative to the centre.
    QRectF arcRect() const;
    QRectF rectInParent() const;
    QRectF rectInScene() const;
    // The region of the current radius and angles into the row, written when it changed.
    void saveRegion();
    // The centre, the start and the end point offered to point snapping.
    void snapToNearbyPoints();

    static void applyRowTo(const FileItem &row, ArcItem *item, bool write);
    // Runs the property dialog on the row and applies what was accepted; the
    // item when the row's page is shown, else null (the content lists).
    static void editPropDialog(FileItem row, ArcItem *item);

    QGraphicsPixmapItem *radiusLabel() const { return m_radiusLabel; }
    QGraphicsPixmapItem *lengthLabel() const { return m_lengthLabel; }
    QMenu *contextMenu() const { return m_menu; }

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
    void createMeasureLabels();
    void deleteMeasureLabels();

    QMenu *m_menu = nullptr;
    double m_radius = 0;
    double m_start = 0;
    double m_span = 0;
    QGraphicsPixmapItem *m_lengthLabel = nullptr;
    QGraphicsPixmapItem *m_radiusLabel = nullptr;
};

// The path of an arc about (0, 0); a span below 1e-8 in magnitude becomes 1e-8
// with its sign, so the path is never empty.
QPainterPath arcPath(double radius, double start, double span);

} // namespace zt
