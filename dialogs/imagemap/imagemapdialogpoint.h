#pragma once
// One vertex of a ring of the image map editor: a small ring (a dot when
// selected) drawn in the inverted colours of the picture beneath, at the same
// screen size at every zoom. Its neighbours and edge lines make the ring.

#include <QGraphicsItem>

class QGraphicsLineItem;

namespace zt {

class ImageMapDialogCycle;
struct ImageMapSelection;
struct PointSnapshot;

class ImageMapDialogPoint : public QGraphicsItem {
public:
    ImageMapDialogPoint(ImageMapSelection *selection, ImageMapDialogCycle *cycle, const QPointF &position);
    ~ImageMapDialogPoint() override;

    ImageMapDialogPoint *previous = nullptr;
    ImageMapDialogPoint *next = nullptr;
    QGraphicsLineItem *lineToPrevious = nullptr;
    QGraphicsLineItem *lineToNext = nullptr;
    ImageMapDialogCycle *cycle;
    ImageMapSelection *selection;

    // 1 selected, 0 not, -1 marked by a rubber band still being dragged.
    signed char selected() const { return m_selected; }
    void setSelected(signed char state);
    bool isSelected() const { return m_selected > 0; }
    PointSnapshot snapshot() const;
    // Moves the point; a corner of an axis-parallel four-point ring takes its two
    // neighbours along, so the ring stays such a rectangle.
    using QGraphicsItem::moveBy;
    void moveBy(const QPointF &offset);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    signed char m_selected = 0;
};

// Sets a line item from one point to another.
void setEdgeLine(QGraphicsLineItem *line, const QPointF &from, const QPointF &to);

} // namespace zt
