#include "common/pictures/rowarrows.h"

#include <QImage>
#include <QPixmap>

namespace zt {

void makeRowArrowImages(QImage **up, QImage **down)
{
    const int width = 11;
    const int height = 14;
    auto *upImage = new QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    auto *downImage = new QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    upImage->fill(Qt::transparent);
    downImage->fill(Qt::transparent);

    auto put = [&](int x, int y, QRgb colour) {
        upImage->setPixel(x, y, colour);
        downImage->setPixel(x, height - 1 - y, colour);
    };
    const QRgb black = qRgba(0, 0, 0, 255);
    // The head widens by one pixel on each side every two rows down to row 10.
    for (int half = 0; half <= 4; ++half) {
        for (int y = 2 * half; y <= 10; ++y) {
            put(5 - half, y, black);
            put(5 + half, y, black);
        }
    }
    const QRgb dark = qRgba(63, 63, 63, 255);
    put(0, 10, dark);
    put(10, 10, dark);
    const QRgb mid = qRgba(127, 127, 127, 255);
    for (int step = 1; step <= 5; ++step) {
        const int y = 2 * step - 1;
        put(5 - step, y, mid);
        put(5 + step, y, mid);
    }
    *up = upImage;
    *down = downImage;
}

void makeRowArrowPixmaps(QPixmap *up, QPixmap *down)
{
    QImage *upImage = nullptr;
    QImage *downImage = nullptr;
    makeRowArrowImages(&upImage, &downImage);
    *up = QPixmap::fromImage(*upImage);
    *down = QPixmap::fromImage(*downImage);
    delete upImage;
    delete downImage;
}

} // namespace zt
