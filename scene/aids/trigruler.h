#pragma once
// The set square: a right isosceles triangle lying on its hypotenuse, a
// translucent green frame with two triangular windows, a scale along the
// hypotenuse, a close cross and a resize grip near the right angle and a
// rotation symbol near the right end. Its pivot is the zero of the scale. It
// attaches to the ruler by any of its three sides; resizing keeps the
// hypotenuse's midpoint on the page.

#include "scene/aids/abstractsvgcircrot.h"

#include <QPainterPath>

namespace zt {

class TrigRuler : public AbstractSVGCircRot {
    Q_OBJECT
public:
    TrigRuler(QGraphicsView *view, QGraphicsScene *scene, double unitScale, double displayScale);

    void setScales(double unitScale, double displayScale);
    double unitScale() const { return m_unitScale; }
    double displayScale() const { return m_displayScale; }
    // The leg length, clamped to [50, 350]; the hypotenuse is twice as long.
    double size() const { return m_size; }
    void setSize(double x);
    // Places the corners for the size and moves the set square so that the new
    // hypotenuse's midpoint lies on the anchor of the resize press.
    void resizeAroundMidpoint(double n);
    bool isInLengthZone(const QPointF &point) const override;
    double sizeZoneTop() const { return m_sizeZoneTop; }
    const QByteArray &svgText() const { return m_svgText; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void placeCorners(double a);
    void rebuildShape();
    void rebuildSvg();

    double m_unitScale;
    double m_displayScale;
    double m_size = 350;
    double m_dragSize = 350;
    QPointF m_sizeAnchor;
    double m_sizeZoneTop = 318.5;
    bool m_resizing = false;
    QPainterPath m_outlineShape;
    QByteArray m_svgText;
};

} // namespace zt
