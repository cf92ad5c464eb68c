#pragma once
// One guide line, horizontal or vertical, spanning the visible area. It can be
// dragged; over its ruler it waits one unit inside the ruler's edge, and
// released there it deletes itself. Painted without antialiasing, one crisp
// pixel wide.

#include <QGraphicsLineItem>
#include <QObject>

namespace zt {

class GuideLinesLine : public QObject, public QGraphicsLineItem {
    Q_OBJECT
public:
    // edgeLimit: the inner edge of the owning ruler (scene units), read at
    // every move and release.
    explicit GuideLinesLine(const double *edgeLimit);

    // The line follows the pointer (scene coordinates), not past the ruler.
    void followPointer(const QPointF &scenePos);
    // Deletes the line later when the pointer lies over the ruler.
    void releasedAt(const QPointF &scenePos);
    bool isHorizontal() const { return line().x1() != line().x2(); }
    // Six screen pixels wide, so that the thin line can be taken again; the
    // bounding rectangle holds that width, or the scene would never look at
    // the line for a press beside its pixel.
    QPainterPath shape() const override;
    QRectF boundingRect() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    const double *m_edgeLimit;
};

} // namespace zt
