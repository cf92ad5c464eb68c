#pragma once
// Small image operations shared across the program: scaling guarded against huge
// results, the faded grey look of disabled symbols, capping opacity, blending over
// white, the hatch that stands in for a missing picture, and the item-type icons.
// GUI thread only, except the scaling functions, which the background scaler uses.

#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <QSize>

class QPainter;

namespace zt {

// Results of more pixels than this are always scaled fast.
const double scaledImagePixelGuard = 10000000.0;

// QImage::scaled with the given modes, but with Qt::FastTransformation whenever
// the result would have more than scaledImagePixelGuard pixels.
QImage scaledImage(const QImage &image, int width, int height, Qt::AspectRatioMode aspectMode,
                   Qt::TransformationMode transformMode);
QImage scaledImageToSize(const QImage &image, const QSize &size, Qt::AspectRatioMode aspectMode,
                         Qt::TransformationMode transformMode);
QPixmap scaledPixmap(const QPixmap &pixmap, int width, int height, Qt::AspectRatioMode aspectMode,
                     Qt::TransformationMode transformMode);

// Pixel count of a source of that size scaled into width x height with the aspect
// mode Qt::KeepAspectRatio or Qt::KeepAspectRatioByExpanding; 0 for an empty source.
double scaledPixelCount(const QSize &source, int width, int height, Qt::AspectRatioMode aspectMode);

// A light-grey copy: every visible pixel lands in the upper half of the grey range.
QImage fadedGrayImage(const QImage &image);

// Lowers every alpha above maxAlpha to maxAlpha; colours stay.
void capAlpha(QImage &image, int maxAlpha);

// The colour drawn over white, opaque.
QRgb blendOverWhite(QRgb color);

// The hatch of black diagonal stripes on transparent ground, anchored at (0, 0);
// a null image for an empty size.
QImage checkerboardImage(int width, int height);
QPixmap checkerboardPixmap(int width, int height);
// Paints the hatch into the rectangle, anchored at its top-left corner.
void drawCheckerboard(QPainter *painter, int x, int y, int width, int height);

// Icons of the item types, loaded once; callers must neither change nor delete them.
const QPixmap *imageIconPixmap();
const QPixmap *audioIconPixmap();
const QPixmap *videoIconPixmap();
const QPixmap *exerciseIconPixmap();
const QPixmap *animationIconPixmap();
const QPixmap *textIconPixmap();
const QPixmap *noteIconPixmap();
const QPixmap *scriptIconPixmap();
const QPixmap *jumpIconPixmap();
const QPixmap *mathIconPixmap();
const QPixmap *extAppIconPixmap();

} // namespace zt
