/*
 * Builds pieces of SVG text for pictures: the document start, a turning arrow, and the ticks and
 * labels of a scale. aidSvgStart leaves its svg element open, so the caller appends the content
 * and the closing tag. Ticks and labels line up only when both get the same x0 and step.
 */
#include "scene/aids/aidpictures.h"

namespace zt {

namespace {

QString aidpicturesPoint(double x, double y)
{
    return svgNumber(x) + QLatin1Char(',') + svgNumber(y);
}

// How many units lie between two labels for a unit of the given width.
int aidpicturesLabelInterval(double step)
{
    // The first row whose bound lies above the step wins, so the bounds must stay ascending: a
    // step of 3.5 gives 20, which puts labels 70 apart.
    static const struct {
        double below;
        int interval;
    } table[] = {{0.015, 10000}, {0.035, 5000}, {0.06, 2000}, {0.125, 1000}, {0.3, 500}, {0.5, 200},
                 {1, 100},       {3, 50},       {4, 20},      {6, 10},       {30, 5}};
    for (const auto &row : table)
        if (step < row.below)
            return row.interval;
    return 1;
}

} // namespace

QString svgNumber(double value)
{
    // Six significant digits, always with a decimal point whatever the locale, as SVG requires;
    // 1234567 becomes 1.23457e+06.
    return QString::number(value, 'g', 6);
}

QString aidSvgStart(double width, double height)
{
    return QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
        .arg(svgNumber(width), svgNumber(height));
}

QString rotationArrowSvg(double cx, double cy, double d, double ux, double uy)
{
    const double ax = ux;
    const double ay = -uy;
    const double bx = uy;
    const double by = ux;
    // The square root of 3 over 4: with (ux, uy) of length 1, both arc ends lie d/2 from the
    // centre, 30 degrees either side of direction a. The large arc thus covers 300 degrees and the
    // gap faces a.
    const double g = d * 0.4330127018922193;
    const double i = d / 8;
    const double q = d / 4;
    const double h = d / 2;
    const double e1x = cx + g * ax - q * bx;
    const double e1y = cy + g * ay - q * by;
    const double e2x = cx + g * ax + q * bx;
    const double e2y = cy + g * ay + q * by;
    QString svg = QStringLiteral("<path d=\"M%1 %2 A %3 %3 0 1 0 %4 %5\" fill=\"none\"/>")
                      .arg(svgNumber(e1x), svgNumber(e1y), svgNumber(h), svgNumber(e2x), svgNumber(e2y));
    const QString triangle = QStringLiteral("<polygon points=\"%1 %2 %3\" fill=\"black\"/>");
    svg += triangle.arg(aidpicturesPoint(e1x, e1y),
                        aidpicturesPoint(cx + (g - i) * ax - h * bx, cy + (g - i) * ay - h * by),
                        aidpicturesPoint(cx + (g - q) * ax - 3 * d / 8 * bx, cy + (g - q) * ay - 3 * d / 8 * by));
    svg += triangle.arg(aidpicturesPoint(e2x, e2y),
                        aidpicturesPoint(cx + (g - i) * ax + h * bx, cy + (g - i) * ay + h * by),
                        aidpicturesPoint(cx + (g - q) * ax + 3 * d / 8 * bx, cy + (g - q) * ay + 3 * d / 8 * by));
    return svg;
}

QString scaleTicksSvg(double x0, double l1, double l2, double l3, double l4, double l5, double step, double count)
{
    // Lengths: unit tick, multiple of 5, of 10, of 50, half and tenth tick.
    double unit = l3, five = l4, ten = l5, fifty = l5, half = l2, tenth = l1;
    int every = 1;
    // Under 3 per unit only multiples of 5 are drawn, so the lengths move down one level; the
    // short scales below move theirs up.
    if (step < 3) {
        every = 5;
        five = l3;
        ten = l4;
    } else if (count >= 10) {
        // as initialised
    } else if (count >= 5) {
        unit = l4;
        five = l5;
        half = l3;
        tenth = l2;
    } else {
        unit = l5;
        five = l4;
        half = l4;
        tenth = l3;
    }
    const QString line = QStringLiteral("<line x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\"/>");
    QString svg;
    // The tick at 0 stands even on a scale too short for a whole unit.
    int e = 0;
    do {
        // The largest multiple is tested first, since 50 also divides by 10 and 5; 0 takes the
        // longest tick.
        const double length = e % 50 == 0 ? fifty : e % 10 == 0 ? ten : e % 5 == 0 ? five : unit;
        svg += line.arg(svgNumber(x0 + e * step), svgNumber(length));
        e += every;
    } while (e <= count);
    // The last half tick may fall on the end: count 3.5 draws one at 3.5.
    if (step > 10)
        for (int i = 0; i <= count - 0.5; ++i)
            svg += line.arg(svgNumber(x0 + step / 2 + i * step), svgNumber(half));
    // Every fifth tenth is skipped, as a half or unit tick stands there.
    if (step >= 30)
        for (int i = 1; i <= count * 10; ++i)
            if (i % 5 != 0)
                svg += line.arg(svgNumber(x0 + i * step / 10), svgNumber(tenth));
    return svg;
}

QString scaleLabelsSvg(double x0, double y, double step, int count, double fontSize)
{
    QString svg = QStringLiteral("<g font-family=\"Arial\" font-size=\"%1\">").arg(svgNumber(fontSize));
    const int interval = aidpicturesLabelInterval(step);
    const QString text = QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>");
    // 64 bits, so that adding the interval cannot overflow when count is near the int limit.
    qint64 c = 0;
    do {
        // Shifts the text left by about half its width, in twentieths of the font size: at size
        // 20, label 100 starts 18 before its tick.
        const int k = c <= 9 ? -6 : c <= 99 ? -12 : c <= 999 ? -18 : c <= 9999 ? -24 : -28;
        svg += text.arg(svgNumber(c * step + x0 + k * fontSize / 20), svgNumber(y), QString::number(c));
        c += interval;
    } while (c <= count);
    svg += QStringLiteral("</g>");
    return svg;
}

} // namespace zt
