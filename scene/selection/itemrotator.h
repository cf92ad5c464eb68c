#pragma once
// The rotation part of a selection frame: invisible zones at the item's corners
// (in geometry mode round zones on the end points of lines and the side middles
// of ellipses). Dragging in a zone turns the item, or every member of a group,
// about the centre of rotation; the status bar shows the angle, and the release
// writes the new angle and any position the turn changed. A hover frame shows
// its zones in translucent grey and writes nothing.
//
// Qt's item rotation turns clockwise on the screen; the stored angle and every
// angle shown are counter-clockwise: stored angle = -rotation.

#include <QColor>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QList>
#include <QTransform>

class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsSceneMouseEvent;
class QObject;

namespace zt {

class ArcItem;
class PolyItem;
class PolyLineItem;

class GraphicsFileItem;
class ItemGroup;
class ItemRotator;
class ItemTransformFrame;
class ScrivoFile;

// A corner zone of the normal mode.
class RotatorRack : public QGraphicsRectItem {
public:
    RotatorRack(ItemRotator *rotator, const QRectF &rect, const QColor &colour);
    ~RotatorRack() override;
    GraphicsFileItem *ownerItem() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    friend class ItemRotator;
    ItemRotator *m_rotator;
};

// A round zone of the geometry mode, around one of the item's points.
class RotatorRoundRack : public QGraphicsEllipseItem {
public:
    RotatorRoundRack(ItemRotator *rotator, int index);
    ~RotatorRoundRack() override;
    int index() const { return m_index; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class ItemRotator;
    ItemRotator *m_rotator;
    int m_index;
};

class ItemRotator {
public:
    ItemRotator(ItemTransformFrame *frame, const QColor &zoneColour, QObject *hoverTarget);
    ~ItemRotator();
    ItemRotator(const ItemRotator &) = delete;
    ItemRotator &operator=(const ItemRotator &) = delete;

    // Builds and places the zones for T (scale by the level of detail) and its
    // inverse.
    void update(const QTransform &t, const QTransform &inverse);
    void begin(int pointIndex);
    void dragTo(QGraphicsItem *zone, QGraphicsSceneMouseEvent *event);
    // One step with positions in the zone's coordinates.
    void dragTo(QGraphicsItem *zone, const QPointF &pos, const QPointF &lastPos, Qt::KeyboardModifiers modifiers);
    void finish();
    // Shows an angle on the item or group (members turned in place with
    // inPlace), updates the frame and the status bar.
    void applyAngle(double angle, bool inPlace);
    // Turns a group so that its angle becomes the given one (counter-clockwise)
    // and writes the members unless doNotWrite; other items are left alone.
    void rotateTo(double angle, bool doNotWrite);
    void hoverEnter();
    void hoverLeave();
    void clearParts();
    // A zone the scene deleted.
    void forgetPart(QGraphicsItem *zone) { m_parts.removeOne(zone); }

    const QList<QGraphicsItem *> &parts() const { return m_parts; }
    bool geometryMode() const { return m_geometryMode; }
    double angle() const { return m_angle; }
    GraphicsFileItem *fileItem() const { return m_fileItem; }

private:
    void rememberMembers();
    void commitMembers(ScrivoFile *document);
    QPointF rotationCentre() const;

    ItemTransformFrame *m_frame;
    QColor m_zoneColour;
    QObject *m_hoverTarget;
    QGraphicsItem *m_item;
    GraphicsFileItem *m_fileItem;
    QGraphicsLineItem *m_line = nullptr;
    QGraphicsEllipseItem *m_ellipse = nullptr;
    // Items edited by their points get one zone per point in geometry mode.
    PolyItem *m_polygon = nullptr;
    PolyLineItem *m_polyLine = nullptr;
    ArcItem *m_arc = nullptr;
    QGraphicsItemGroup *m_group = nullptr;
    QList<QGraphicsItem *> m_parts;
    bool m_geometryMode = false;
    double m_angle = 0;
    int m_ctrlState = -1;
    double m_baseAngle = 0;
    double m_appliedAngle = 0;
    bool m_active = false;
};

// Stores what a turn did to one item: a line gets its rotation built into its
// end points (new position and size, angle 0); any other stored item writes its
// angle and, when the turn moved it, its position. No document: nothing is
// written. A write the document refuses puts the item back to its row. The
// item's rotation as a whole number in [-359, 0] (0 for lines and items that
// are not stored items).
int commitItemRotation(ScrivoFile *document, QGraphicsItem *item);

} // namespace zt
