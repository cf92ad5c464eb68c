#pragma once
// Pieces of the drawing aids' SVG pictures: numbers as the pictures write them,
// the start tag, the rotation symbol and the measuring scale (ticks and their
// numbers) that the ruler and the set square share.

#include <QString>

namespace zt {

// A number of the pictures: format g with 6 significant digits.
QString svgNumber(double value);

// "<?xml ...?><svg width=... height=... xmlns=... xmlns:xlink=...>".
QString aidSvgStart(double width, double height);

// The rotation symbol about (cx, cy) of size d: an arc of 300 degrees whose gap
// faces the direction (ux, -uy), with a small black triangle at each end.
QString rotationArrowSvg(double cx, double cy, double d, double ux, double uy);

// The ticks of a scale starting at x0 and hanging down from y = 0, one per unit
// of width step (every fifth unit for steps below 3), half and tenth ticks on
// wide steps; l1 to l5 are the tick lengths, shortest first. The tick at 0 is
// always there.
QString scaleTicksSvg(double x0, double l1, double l2, double l3, double l4, double l5, double step,
                      double count);

// The numbers of a scale at the labelled units up to count, centred under
// their ticks; the number 0 is always there.
QString scaleLabelsSvg(double x0, double y, double step, int count, double fontSize);

} // namespace zt
