#pragma once
// The base of the SVG drawing aids (ruler, marker, set square, protractor): an
// SVG item above the page whose picture the aid writes itself, with a convex
// outline and straight edges in item and scene coordinates. The teacher drags
// it, turns it about its pivot by the rotation handle (Shift: steps of 45
// degrees; a double click asks for the angle), closes it by its cross, attaches
// the ruler and the set square edge to edge under "Přichytávat k bodům" and
// draws along its edges with the pen. Moves and turns never take the outline
// wholly out of the visible part of the page.

#include "scene/aids/aidgeometry.h"

#include <QByteArray>
#include <QGraphicsSvgItem>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QGraphicsView;
class QSvgRenderer;

namespace zt {

class AbstractSVG : public QGraphicsSvgItem {
    Q_OBJECT
public:
    AbstractSVG(QGraphicsView *view, QGraphicsScene *scene);
    ~AbstractSVG() override;

    // Set from the press (or first move) of a drag to its release; the scene
    // reads it for its fast drawing and clears it when it shows the aid again.
    bool dragging = false;
    // The point the aid turns about, in item coordinates; its transform origin.
    QPointF pivot() const { return m_pivot; }

    // Whether the item paints the pixel at the point (item coordinates): the
    // item is rendered into one transparent pixel there.
    static bool isOpaqueAt(QGraphicsItem *item, const QPointF &point);
    // isOpaqueAt at the event's point; accepts the event when true, ignores it
    // otherwise.
    static bool acceptIfOpaque(QGraphicsItem *item, QGraphicsSceneMouseEvent *event);

    // Whether a press at the point (item coordinates) belongs to the aid even
    // while a drawing tool is active: the close square, the rotation handle, the
    // length or size zone, or a painted pixel more than 16 units from the line
    // of every drawing edge (a press nearer is the pen's, to draw along).
    bool grabsPress(const QPointF &point);
    // The drawing edges as scene lines, in list order.
    QList<QLineF> sceneEdges();
    void updateOutlineScenePoints();
    bool outlineMissesRect(const QRectF &rect);
    const QList<OutlinePoint *> &outline() const { return m_outline; }
    const QList<OutlineEdge *> &drawingEdges() const { return m_drawingEdges; }
    const QList<OutlineEdge *> &attachEdges() const { return m_attachEdges; }

    // The aid this one is attached to and the own edge lying on the partner's.
    AbstractSVG *partner() const { return m_partner; }
    OutlineEdge *attachedEdge() const { return m_attachedEdge; }
    void detach();

    virtual bool isOnRotationHandle(const QPointF &point) const = 0;
    // The ruler's length zone, the set square's size zone; none here.
    virtual bool isInLengthZone(const QPointF &point) const;

    QRectF closeRect() const { return m_closeRect; }
    QString closeSlot() const { return m_closeSlot; }
    // "(x,y) aº": the pivot on the page and the angle counter-clockwise.
    QString positionStatusText() const;

    // The close cross centred on (cx, cy) with half size g; also sets the
    // close square and the window slot it calls.
    QString closeButtonSvg(double cx, double cy, const QString &slotName, double g);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // The new picture (its coordinates are the item's) and the pivot in it.
    void setSvg(const QByteArray &svg, const QPointF &pivot);
    // The outline points are the aid's; the edges join two of them. An attach
    // edge must also be a drawing edge.
    OutlinePoint *addOutlinePoint(const QPointF &itemPos);
    OutlineEdge *addDrawingEdge(OutlinePoint *from, OutlinePoint *to, double angle, bool attaches);
    // The drag steps of the base, for subclasses that take some presses for
    // themselves (lengthening, resizing).
    void setDragging(bool on);
    void showPositionStatus();
    // The aid the next release may attach to; set by the subclass.
    AbstractSVG *attachCandidate = nullptr;

    QGraphicsView *m_view;
    QGraphicsScene *m_scene;

private:
    bool computeContact(OutlineEdge *ownEdge, OutlineEdge *partnerEdge, AbstractSVG *other, double maxGap2);
    void alignToPartner();
    void rotateMove(QGraphicsSceneMouseEvent *event, const QRectF &visible);
    // False when the aid did not move.
    bool translateMove(QGraphicsSceneMouseEvent *event, const QRectF &visible);
    void setRotationWithPartner(double angle);
    bool eitherMisses(const QRectF &visible);
    void tryAttach();
    void snapRotation();
    double zoom() const;

    QList<OutlinePoint *> m_outline;
    QList<OutlineEdge *> m_drawingEdges;
    QList<OutlineEdge *> m_attachEdges;
    AbstractSVG *m_partner = nullptr;
    OutlineEdge *m_attachedEdge = nullptr;
    QSvgRenderer *m_renderer = nullptr;
    bool m_rotating = false;
    QPointF m_pivot;
    QRectF m_closeRect;
    QString m_closeSlot;
    bool m_moved = false;
    bool m_closePressed = false;
    QPointF m_pressScenePos;
    QPointF m_grabOffset;
    QPointF m_contactPoint;
    double m_slideSin = 0;
    double m_slideCos = 1;
    double m_slideMin = 0;
    double m_slideMax = 0;
    double m_slidePerp = 0;
    double m_angleOffset = 0;
    QPointF m_pivotScenePos;
};

} // namespace zt
