#pragma once
// Page values stored as short texts or packed numbers: point lists (letter
// positions of a page), the page scale with its decimals for measurements, the
// packed grid setting and the typical distance between neighbouring letters.

#include "config/scaletext.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace zt {

// Coordinates read from files are held to +-kPageCoordinateLimit pixels: far
// beyond any page the program lays out, and small enough that sizes, sums and
// differences of such coordinates never overflow an int.
constexpr int kPageCoordinateLimit = 1000000;
int clampPageCoordinate(qint64 value);
// Nearest whole number of a coordinate, halves upwards as Qt rounds points, held
// to the limit above (NaN reads as 0).
int roundPageCoordinate(double value);

// Reads "x,y;x,y;..." (a final ";" allowed) into points, each coordinate held to
// the limit above. Returns an empty text on success, otherwise the message naming
// the first bad pair; points then holds the pairs read before it.
QString parsePointList(const QString &text, QList<QPoint> &points);

// Readings of a page scale text "a:b", optionally followed by "#" and the number
// of decimals of measurements.
// The text up to the first "#".
QString scaleTextPart(const QString &scale);
// The number after "#", at most 3; 1 when there is none or it does not read.
int scaleDecimalsOf(const QString &scale);
// a / b; 1.0 when the text does not read or a number is not above 0.
double scaleFactorOf(const QString &scale);
// A length in scene pixels as a measurement: length / (factor x 10) with the
// scale's decimals, followed by a blank and the unit when there is one.
QString measurementTextOf(const QString &scale, const QString &unit, double length);

// The grid type packs the kind into the low byte and the step above it.
int gridKindOf(int gridType);
int gridStepOf(int gridType);
// kind + 256 x step for kinds 1 and 2 with a step of 0 to 255; -1 otherwise.
int makeGridType(int kind, int step);

// The mean of the rising x steps between neighbours among count points from start;
// 0 when there are fewer than two points or no rising step.
double averageLetterAdvance(int count, const QList<QPoint> &points, int start);
// The same over words: each word of the given length takes the next points, and
// only steps within a word count. 0 unless the words use up exactly all points.
double averageWordLetterAdvance(const QList<int> &wordLengths, const QList<QPoint> &points);

} // namespace zt
