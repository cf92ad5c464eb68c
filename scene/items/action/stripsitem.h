#pragma once
// What stands on the page where a web or game row's files are not here: the
// transparency checkerboard over the row's box, so the page keeps its layout
// and the reader sees where the missing content belongs. It has no row, menu
// or properties and takes no mouse input; its tiles keep their size on screen
// at every zoom.

#include <QGraphicsItem>

class QGraphicsView;

namespace zt {

class StripsItem : public QGraphicsItem {
public:
    StripsItem(QGraphicsView *view, int width, int height);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QGraphicsView *view;
    int width;
    int height;
};

} // namespace zt
