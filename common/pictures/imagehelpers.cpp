/*
 * Scales and recolours pictures, paints a diagonal hatch and hands out shared icons. The scaling
 * functions first estimate the size of the result and drop to the fast method when it exceeds a
 * limit. The hatch functions repeat one cached tile, so its pattern must join up at the edges.
 * Icons and tile are made on first use and never freed, so callers may keep the pointers but must
 * not delete them.
 */
#include "common/pictures/imagehelpers.h"

#include "config/resourceinit.h"

#include <QPainter>
#include <QPen>

namespace zt {

namespace {

const int imagehelpersTileSize = 8;

// Integer division truncates towards zero, so only an inexact quotient of equal signs lies below
// the ceiling: 7 / 2 gives 3 and becomes 4, while -7 / 2 gives -3, which already is the ceiling.
qint64 imagehelpersCeilDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

double imagehelpersExpectedPixels(const QSize &source, int width, int height, Qt::AspectRatioMode aspectMode)
{
    // Converted before multiplying, so that large sides cannot overflow an int.
    if (aspectMode == Qt::IgnoreAspectRatio)
        return double(width) * double(height);
    return scaledPixelCount(source, width, height, aspectMode);
}

// The hatch tile: two black diagonals, 2 pixels wide, on a transparent 8 x 8 square.
// Made once and kept for the life of the process.
const QImage &imagehelpersHatchTile()
{
    static const QImage *tile = [] {
        auto *img = new QImage(imagehelpersTileSize, imagehelpersTileSize, QImage::Format_ARGB32_Premultiplied);
        img->fill(Qt::transparent);
        QPainter p(img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 2, Qt::SolidLine));
        p.drawLine(4, 0, 0, 4);
        // This line lies mostly outside the tile and fills the lower right corner. It follows x +
        // y = 12, which is x + y = 4 in the next tile, so the diagonals continue without a break.
        p.drawLine(12, 0, 0, 12);
        p.end();
        return img;
    }();
    return *tile;
}

// Loads an icon on first use; the pixmap lives until the process ends.
const QPixmap *imagehelpersLoadIcon(const char *path)
{
    // Must come before the load, since the path points into the compiled-in resources. A failed
    // load still returns a valid pointer, to a null pixmap.
    ensureResources();
    return new QPixmap(QString::fromLatin1(path));
}

} // namespace

double scaledPixelCount(const QSize &source, int width, int height, Qt::AspectRatioMode aspectMode)
{
    qint64 w0 = source.width();
    qint64 h0 = source.height();
    qint64 w = width;
    qint64 h = height;
    // Either side is used as a divisor below; an empty source counts as no pixels and so stays
    // under the limit.
    if (w0 == 0 || h0 == 0)
        return 0.0;
    // Compares the proportions by cross-multiplying in 64 bits, without rounding. Fitting 200 x
    // 100 into 100 x 100 compares 10000 with 20000, so the width binds and the height becomes 50:
    // 5000 pixels. Expanding flips the choice, giving 200 x 100 and 20000 pixels.
    bool heightBound = h0 * w > w0 * h;
    if (aspectMode == Qt::KeepAspectRatioByExpanding)
        heightBound = !heightBound;
    if (heightBound)
        return double(h) * double(imagehelpersCeilDiv(w0 * h, h0));
    return double(w) * double(imagehelpersCeilDiv(h0 * w, w0));
}

QImage scaledImage(const QImage &image, int width, int height, Qt::AspectRatioMode aspectMode,
                   Qt::TransformationMode transformMode)
{
    // The caller's wish for smooth scaling is overridden only above the limit; a result of exactly
    // that size keeps it.
    if (imagehelpersExpectedPixels(image.size(), width, height, aspectMode) > scaledImagePixelGuard)
        transformMode = Qt::FastTransformation;
    return image.scaled(width, height, aspectMode, transformMode);
}

QImage scaledImageToSize(const QImage &image, const QSize &size, Qt::AspectRatioMode aspectMode,
                         Qt::TransformationMode transformMode)
{
    return scaledImage(image, size.width(), size.height(), aspectMode, transformMode);
}

QPixmap scaledPixmap(const QPixmap &pixmap, int width, int height, Qt::AspectRatioMode aspectMode,
                     Qt::TransformationMode transformMode)
{
    if (imagehelpersExpectedPixels(pixmap.size(), width, height, aspectMode) > scaledImagePixelGuard)
        transformMode = Qt::FastTransformation;
    return pixmap.scaled(width, height, aspectMode, transformMode);
}

QImage fadedGrayImage(const QImage &image)
{
    // ARGB32 holds colours not multiplied by alpha, so the average below is right for
    // half-transparent pixels too. The caller's image stays unchanged.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb px = line[x];
            int alpha = qAlpha(px);
            if (alpha == 0)
                continue;
            int avg = (qRed(px) + qGreen(px) + qBlue(px)) / 3;
            // Halves the distance to white: an average of 0 becomes 128, 100 becomes 178 and 255
            // stays.
            int g = 255 - ((255 - avg) >> 1);
            line[x] = qRgba(g, g, g, alpha);
        }
    }
    return out;
}

void capAlpha(QImage &image, int maxAlpha)
{
    if (image.isNull())
        return;
    // Keeps the value within one byte, as it is shifted into the top 8 bits below.
    maxAlpha = qBound(0, maxAlpha, 255);
    // Work on unpremultiplied pixels so that the colours stay as they are; formats
    // with an alpha channel of their own are given back in their format.
    QImage::Format original = image.format();
    QImage work = original == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    work.detach();
    for (int y = 0; y < work.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x) {
            // A ceiling, not a scale factor: with a maximum of 100, alpha 200 becomes 100 but
            // alpha 40 stays 40.
            if (qAlpha(line[x]) > maxAlpha)
                line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(maxAlpha) << 24);
        }
    }
    // Going back to a format without alpha would lose the cap, and an indexed one would have to
    // squeeze the result into a colour table. Such images therefore leave as ARGB32, and callers
    // must expect the format to change.
    if (original != QImage::Format_ARGB32 && image.hasAlphaChannel() && original != QImage::Format_Indexed8)
        image = work.convertToFormat(original);
    else
        image = work;
}

QRgb blendOverWhite(QRgb color)
{
    int a = qAlpha(color);
    // Moves each channel towards 255 as alpha falls: alpha 255 keeps the value, alpha 0 gives
    // white, and value 100 at alpha 128 gives 255 - 77 = 178.
    auto channel = [a](int c) { return 255 - a * (255 - c) / 255; };
    return qRgb(channel(qRed(color)), channel(qGreen(color)), channel(qBlue(color)));
}

QImage checkerboardImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return img;
    img.fill(Qt::transparent);
    const QImage &tile = imagehelpersHatchTile();
    QPainter p(&img);
    // The loops include this last multiple of 8 to cover a partial tile: width 20 gives tiles at
    // 0, 8 and 16. For width 16 the tile at 16 falls outside the image and draws nothing.
    int lastX = width / imagehelpersTileSize * imagehelpersTileSize;
    int lastY = height / imagehelpersTileSize * imagehelpersTileSize;
    for (int y = 0; y <= lastY; y += imagehelpersTileSize) {
        for (int x = 0; x <= lastX; x += imagehelpersTileSize)
            p.drawImage(x, y, tile);
    }
    p.end();
    return img;
}

QPixmap checkerboardPixmap(int width, int height)
{
    return QPixmap::fromImage(checkerboardImage(width, height));
}

void drawCheckerboard(QPainter *painter, int x, int y, int width, int height)
{
    if (!painter || width <= 0 || height <= 0)
        return;
    const QImage &tile = imagehelpersHatchTile();
    for (int ty = 0; ty < height; ty += imagehelpersTileSize) {
        // The painter's surface may reach beyond the rectangle, so edge tiles are cut here: width
        // 20 ends with a piece 4 pixels wide. The pattern starts at (x, y), not at the surface's
        // origin.
        int th = qMin(imagehelpersTileSize, height - ty);
        for (int tx = 0; tx < width; tx += imagehelpersTileSize) {
            int tw = qMin(imagehelpersTileSize, width - tx);
            painter->drawImage(QPoint(x + tx, y + ty), tile, QRect(0, 0, tw, th));
        }
    }
}

// Each expansion has its own static pointer, so an icon is loaded at the first call of its
// function and later calls return the same one.
#define IMAGEHELPERS_ICON(function, path)                                   \
    const QPixmap *function()                                               \
    {                                                                       \
        static const QPixmap *icon = imagehelpersLoadIcon(path);            \
        return icon;                                                        \
    }

IMAGEHELPERS_ICON(imageIconPixmap, ":/general/resources/images/image.png")
IMAGEHELPERS_ICON(audioIconPixmap, ":/general/resources/images/audio.png")
IMAGEHELPERS_ICON(videoIconPixmap, ":/general/resources/images/video.png")
IMAGEHELPERS_ICON(exerciseIconPixmap, ":/general/resources/images/exc.png")
IMAGEHELPERS_ICON(animationIconPixmap, ":/general/resources/images/anim.png")
IMAGEHELPERS_ICON(textIconPixmap, ":/graphicstoolbox/resources/images/text.png")
IMAGEHELPERS_ICON(noteIconPixmap, ":/general/resources/images/note.png")
IMAGEHELPERS_ICON(scriptIconPixmap, ":/general/resources/images/script.png")
IMAGEHELPERS_ICON(jumpIconPixmap, ":/general/resources/images/jump.png")
IMAGEHELPERS_ICON(mathIconPixmap, ":/general/resources/images/math.png")
IMAGEHELPERS_ICON(extAppIconPixmap, ":/general/resources/images/extapp.png")

#undef IMAGEHELPERS_ICON

} // namespace zt
