#pragma once
// The item under the painter's tiles: the checkerboard of the picture's size
// that shows through transparent pixels. The tiles are its children.

#include <QGraphicsPixmapItem>
#include <QPixmap>

namespace zt {

class EditImageGPIBG : public QGraphicsPixmapItem {
public:
    EditImageGPIBG(int width, int height);
    ~EditImageGPIBG() override;

    // Paints the checkerboard into the pixmap and shows it.
    void paintBoard();

    QPixmap board;
};

} // namespace zt
