#pragma once
// The grey checkerboard of 8-pixel squares that stands for transparency under
// pictures: dark grey (102, 102, 102) with light grey (153, 153, 153) squares at
// the top-left of every 16 x 16 cell.

class QImage;
class QPixmap;

namespace zt {

void paintCheckerboard(QPixmap &pixmap);
void paintCheckerboard(QImage &image);

} // namespace zt
