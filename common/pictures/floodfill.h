#pragma once
// The one colour rule of every fill (the page's fill tool, the raster editor, the
// shape items' own recolouring) and the scanline flood fill of raster pictures,
// plus the search for an area enclosed by strokes that the free-hand fill uses.
//
// A colour is transparent when its alpha is exactly 0. Two visible colours match
// when red, green and blue each differ by at most 25. Page scripts may restrict
// fills to some colours (fillOnlyColors) or protect some (fillIgnoreColors); both
// lists start empty and live as long as the process. GUI thread only.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QVector>

namespace zt {

// The largest difference per colour channel at which two colours still match.
const int colorMatchTolerance = 25;

// Program-wide lists the page script functions keep: when fillOnlyColors is not
// empty only colours near one of its entries are filled; when fillIgnoreColors
// is not empty colours near any entry are not.
QVector<QRgb> &fillOnlyColors();
QVector<QRgb> &fillIgnoreColors();

// Whether the pixel belongs to the area of the start colour and may be replaced:
// transparent matches transparent only; visible colours match within the
// tolerance and when the two lists allow the pixel.
bool colorMatches(QRgb pixel, QRgb start);

// colorMatches of the colour with itself: the transparency rule and the lists.
bool isColorToReplace(const QColor &colour);

// Fills the 4-connected area of the colour at (x, y) with the fill colour. Every
// test compares with the colour read at the start, so a fill colour close to it
// cannot make the fill run away. False, image unchanged, when the point lies
// outside or its colour may not be replaced. Pictures with a colour table are
// turned into 32-bit ARGB first, so the fill colour can be written.
bool floodFill(QImage &image, const QColor &fill, int x, int y);

// floodFill on the pixmap's image; the pixmap is replaced only when it filled.
bool floodFillPixmap(QPixmap &pixmap, const QColor &fill, int x, int y);

// The 4-connected transparent area around (x, y) when it does not reach the
// picture's outer rows and columns. Returns its bit mask, column after column
// (bit column * (bottom - top + 1) + row, 32-bit words, least significant bit
// first) and sets area to its bounding rectangle (corners inclusive, image
// coordinates). Empty, area untouched, when (x, y) lies on or outside the outer
// frame, is not transparent, or the area is open to the border.
QVector<quint32> findEnclosedArea(QRect &area, const QImage &image, int x, int y);

} // namespace zt
