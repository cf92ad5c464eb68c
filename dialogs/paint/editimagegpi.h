#pragma once
// One 256 x 256 tile of the painter's canvas (smaller at the right and bottom
// edges). Its image is the editable truth; the shown pixmap is refreshed from
// it after every change. The painter is active only while a pen or eraser
// stroke runs over the tile.

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>

namespace zt {

class EditImageGPI : public QGraphicsPixmapItem {
public:
    EditImageGPI(const QImage &image, QGraphicsItem *parent);
    ~EditImageGPI() override;

    // The pixmap shows the image again.
    void refresh();

    QImage image;
    QPainter painter;
};

} // namespace zt
