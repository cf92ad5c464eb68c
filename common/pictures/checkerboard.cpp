/*
 * Fills the whole picture dark and then adds two light squares per cell. Both public overloads
 * hand their picture to one routine as a QPaintDevice, and a null picture is left alone because no
 * painter can be opened on it.
 */
#include "common/pictures/checkerboard.h"

#include "common/tables/constanttables.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace zt {

namespace {

void paintCheckerboardOn(QPaintDevice *device, int width, int height)
{
    QPainter painter(device);
    painter.fillRect(0, 0, width, height, imageCheckerDark);
    const QColor light = imageCheckerLight;
    painter.setPen(light);
    painter.setBrush(QBrush(light, Qt::SolidPattern));
    // With the one-pixel pen each 7 x 7 rectangle covers 8 x 8 pixels.
    for (int y0 = 0; y0 < height; y0 += 16) {
        for (int x0 = 0; x0 < width; x0 += 16) {
            // The pair covers columns 0 to 7 and 8 to 15 of the cell. Cells crossing the edge are
            // clipped: at width 20 the second one shows 4 columns.
            painter.drawRect(x0, y0, 7, 7);
            painter.drawRect(x0 + 8, y0 + 8, 7, 7);
        }
    }
}

} // namespace

void paintCheckerboard(QPixmap &pixmap)
{
    if (!pixmap.isNull())
        paintCheckerboardOn(&pixmap, pixmap.width(), pixmap.height());
}

void paintCheckerboard(QImage &image)
{
    if (!image.isNull())
        paintCheckerboardOn(&image, image.width(), image.height());
}

} // namespace zt
