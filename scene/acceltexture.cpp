#include "scene/acceltexture.h"

#include <QPainter>

namespace zt {

QImage composeAccelTexture(const QImage &page, bool hasPrevious, bool hasNext, const QColor &background,
                           int &textureLeft)
{
    const int w = page.width();
    const int h = page.height();
    const int gap = w / 6;
    textureLeft = 0;
    if (!hasPrevious && !hasNext)
        return page.convertToFormat(QImage::Format_RGB32);
    // For w = 600 the gap is 100, so one neighbour gives a width of 1300 and two give 2000.
    int total = hasPrevious ? w + gap + w : 2 * w + gap;
    if (hasPrevious && hasNext)
        total += gap + w;
    // A new QImage holds uninitialised pixels, so the fills and the page below must together cover
    // the full width.
    QImage image(total, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    if (!hasPrevious) {
        painter.drawImage(0, 0, page);
        painter.fillRect(w, 0, gap, h, background);
        painter.fillRect(w + gap, 0, w, h, Qt::white);
        return image;
    }
    painter.fillRect(0, 0, w, h, Qt::white);
    painter.fillRect(w, 0, gap, h, background);
    painter.drawImage(w + gap, 0, page);
    if (hasNext) {
        painter.fillRect(2 * w + gap, 0, gap, h, background);
        painter.fillRect(2 * w + 2 * gap, 0, w, h, Qt::white);
    }
    textureLeft = -(w + gap);
    return image;
}

} // namespace zt
