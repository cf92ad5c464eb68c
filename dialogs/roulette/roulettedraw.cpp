/*
 * Holds the arithmetic and the pictures of the wheel, free of any window: the seed and the draw,
 * the angles of the turn, and the SVG texts of wheel, spacer and pointer. A drawn index becomes a
 * label, two labels become a number of steps, and the steps become a total rotation that is then
 * played back by the time left. Labels count from 1 and indexes from 0, angles grow clockwise, and
 * the field at index 0 is centred on the top. The angle functions and the wheel's picture must
 * keep to the same layout.
 */
#include "dialogs/roulette/roulettedraw.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace zt {

namespace {

const double roulettedrawPi = 3.14159265358979323846;

// Halves go up: add 0.5, drop the fraction.
int roulettedrawRound(double x)
{
    return int(std::floor(x + 0.5));
}

QString roulettedrawNumber(double x)
{
    return QString::number(x, 'g', 6);
}

QString roulettedrawSvgOpening(const QString &width, const QString &height)
{
    return QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%2\" "
                          "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
        .arg(width, height);
}

// Font size and label radius of the wheel with the field count.
void roulettedrawSizes(int n, int *l, int *h, int *fs, double *r)
{
    // Up to nine fields the picture keeps its size and the numbers shrink. From ten on it grows by
    // 10 per field, which leaves about 60 units of rim for each. Twelve fields give a half size of
    // 120, a wheel radius of 114, font size 30 and a label radius of 114 x 0.78 = 88.92.
    if (n <= 9) {
        *l = 100;
        *h = 95;
        static const int fonts[] = {60, 51, 48, 45, 42, 40, 38};
        static const double factors[] = {0.58, 0.61, 0.63, 0.66, 0.68, 0.70, 0.72};
        if (n >= 3) {
            *fs = fonts[n - 3];
            *r = 95 * factors[n - 3];
        } else {
            *fs = 70;
            *r = 47.5;
        }
        return;
    }
    *l = 10 * n;
    *h = roulettedrawRound(0.95 * *l);
    double factor = 0;
    if (n <= 24) {
        *fs = 30;
        factor = 0.66 + 0.01 * n;
    } else if (n <= 29) {
        *fs = 31;
        // From here to 70 fields the ranges join without a jump: 24 and 25 both give 0.9, 29 and
        // 30 both give 0.924.
        factor = 0.9 + (n - 25) * 0.024 * 0.25;
    } else if (n <= 34) {
        *fs = 32;
        factor = 0.924 + (n - 30) * 0.011 * 0.25;
    } else if (n <= 39) {
        *fs = 33;
        factor = 0.935 + (n - 35) * 0.005 * 0.25;
    } else if (n <= 69) {
        *fs = 34;
        factor = 0.94 + (n - 40) * 0.026 / 29;
    } else if (n <= 100) {
        *fs = 35;
        factor = 0.966 + (n - 70) * 0.009 / 30;
    } else if (n <= 200) {
        *fs = 30;
        factor = 0.979 + (n - 101) * 0.01 / 99;
    } else if (n <= 300) {
        *fs = 30;
        factor = 0.989 + (n - 200) * 0.004 / 100;
    } else if (n <= 999) {
        *fs = 30;
        factor = 0.993 + (n - 300) * 0.0055 / 700;
    } else {
        *fs = 30;
        factor = 0.9985;
    }
    *r = *h * factor;
}

} // namespace

// The low ten bits of the time fill the top of the seed and the higher ones are scaled by the day;
// what the shift pushes out is dropped. 1025 ms on day 1 gives 4194304 ^ 1 = 4194305.
quint32 rouletteSeed(quint32 msSinceMidnight, quint32 daysSince2011)
{
    return (msSinceMidnight << 22) ^ ((msSinceMidnight >> 10) * (daysSince2011 & 63u));
}

quint32 rouletteSeedNow()
{
    const QTime now = QTime::currentTime();
    const qint64 days = QDate(2011, 1, 1).daysTo(QDate::currentDate());
    return rouletteSeed(quint32(now.msecsSinceStartOfDay()), quint32(days));
}

// Returns an index from 0 to fieldCount - 1, and 0 without calling next for fewer than two fields.
// next must keep varying, or the loop may not end.
int rouletteDraw(int fieldCount, quint32 ms, const std::function<quint32()> &next)
{
    const quint64 last = fieldCount > 1 ? quint64(fieldCount - 1) : 0;
    if (last == 0)
        return 0;
    int bits = 1;
    // Finds the fewest bits that hold the last index: for six fields it is 5, which needs 3 bits
    // and the mask 7.
    while (bits < 31 && (quint64(1) << bits) <= last)
        ++bits;
    const quint64 mask = (quint64(1) << bits) - 1;
    quint64 r = 0;
    do {
        quint64 v = next() & rouletteRandMask;
        for (int n = rouletteBitsPerRand; n < bits; n += rouletteBitsPerRand)
            v = (v << rouletteBitsPerRand) | (next() & rouletteRandMask);
        // Values past the last index are drawn again and not folded back, which would favour the
        // low fields. For six fields and a time ending in binary 001, a 4 becomes 5 and is taken,
        // a 7 becomes 6 and is rejected.
        r = (v ^ ms) & mask;
    } while (r > last);
    return int(r);
}

int rouletteSteps(int oldTop, int newTop, int fieldCount)
{
    if (fieldCount < 1)
        return 0;
    const int k = (oldTop - newTop) % fieldCount;
    // The remainder takes the sign of the difference: from 1 to 3 on six fields it is -2, which
    // means 4 steps clockwise.
    return k < 0 ? k + fieldCount : k;
}

// Picks among the angles that end on the drawn field one near speed x duration, the speed being in
// degrees per second and the duration in milliseconds.
double rouletteTotalRotation(int steps, int fieldCount, double speed, int duration)
{
    const double a = fieldCount > 0 ? steps * 360.0 / fieldCount : 0;
    const double nominal = speed * duration / 1000;
    if (a >= nominal)
        return a;
    const double whole = 360 * std::floor(nominal / 360);
    double total = a + whole;
    // The same number was drawn and the nominal angle is below one turn; the wheel should still
    // move.
    if (total == 0)
        total = 360;
    // More than half a turn off the nominal angle, a neighbouring turn is nearer: with a = 300 and
    // nominal 800 the total 1020 is 220 too far, and 660 is only 140 short. The result stays
    // positive, since without a whole turn a is below the nominal angle.
    if (a - (nominal - whole) > 180)
        total -= 360;
    else if ((nominal - whole) - a > 180)
        total += 360;
    return total;
}

double rouletteRotationAt(int rest, int duration, double total)
{
    if (rest <= 0 || duration <= 0)
        return total;
    // The speed falls evenly to zero at the end: at half the time x is 0.5 and the wheel has done
    // 0.75 of the way.
    const double x = double(rest) / duration;
    return (1 - x * x) * total;
}

int rouletteFieldUnderPointer(int fieldCount, int topLabel, double rotation)
{
    if (fieldCount < 1)
        return topLabel;
    // The field at index i stands i x 360 / N + rotation degrees clockwise of the top.
    double back = std::fmod(-rotation, 360.0);
    if (back < 0)
        back += 360;
    // Rounds to the nearest field: six fields turned by 240 degrees give 120 back and index 2. The
    // remainder maps 355 degrees, which rounds to 6, to index 0 again.
    const int index = int(std::floor(back * fieldCount / 360 + 0.5)) % fieldCount;
    return (topLabel - 1 + index) % fieldCount + 1;
}

int rouletteHalfSize(int fieldCount)
{
    int l = 0, h = 0, fs = 0;
    double r = 0;
    roulettedrawSizes(fieldCount, &l, &h, &fs, &r);
    return l;
}

QString rouletteWheelSvg(int n, int topLabel, bool highlighted)
{
    int l = 0, h = 0, fs = 0;
    double r = 0;
    roulettedrawSizes(n, &l, &h, &fs, &r);
    const QString L = QString::number(l);
    QString svg = roulettedrawSvgOpening(QString::number(2 * l), QString::number(2 * l));
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">");
    svg += QStringLiteral("<circle cx=\"%2\" cy=\"%2\" r=\"%1\" fill=\"rgb(222,222,222)\"/>").arg(QString::number(h), L);
    if (n >= 1) {
        for (int i = 0; i < n; ++i) {
            // 3 pi / 2 is the top, as y grows downwards in SVG. Starting half a field before it
            // centres field 0 there: with six fields the first borders are at 240 and 300 degrees.
            const double phi = 3 * roulettedrawPi / 2 - roulettedrawPi / n + i * 2 * roulettedrawPi / n;
            svg += QStringLiteral("<line x1=\"%3\" y1=\"%3\" x2=\"%1\" y2=\"%2\"/>")
                       .arg(roulettedrawNumber(l + h * std::cos(phi)), roulettedrawNumber(l + h * std::sin(phi)), L);
        }
        if (highlighted) {
            const double phi0 = 3 * roulettedrawPi / 2 - roulettedrawPi / n;
            // Runs from the right border over the top to the left one and to the centre. It comes
            // after the lines and before the numbers, so it covers neither its own number nor the
            // others.
            svg += QStringLiteral("<path d=\"M%1 %2 A%4 %4 0 0 0 %3 %2 L%5 %5Z\" fill=\"rgb(255,255,255)\"/>")
                       .arg(roulettedrawNumber(l - h * std::cos(phi0)), roulettedrawNumber(l + h * std::sin(phi0)),
                            roulettedrawNumber(l + h * std::cos(phi0)), QString::number(h), L);
        }
    }
    svg += QStringLiteral("</g>");
    if (n >= 1) {
        svg += QStringLiteral("<g font-family=\"Arial\" font-size=\"%1\">").arg(fs);
        for (int i = 0; i < n; ++i) {
            const double theta = 3 * roulettedrawPi / 2 + i * 2 * roulettedrawPi / n;
            const int label = (topLabel - 1 + i) % n + 1;
            // Half the number's width, estimated at 0.3 of the font size per digit. SVG places
            // text by the left end of its baseline, so 12 at font size 30 moves 18 left and 10.5
            // down to be centred.
            const double f = label < 10 ? 0.3 : label < 100 ? 0.6 : 0.9;
            const double x = l + r * std::cos(theta);
            const double y = l + r * std::sin(theta);
            svg += QStringLiteral("<text fill=\"black\" x=\"%1\" y=\"%2\" transform=\"rotate(%3 %4 %5)\">%6</text>")
                       .arg(roulettedrawNumber(x - f * fs), roulettedrawNumber(y + 0.35 * fs),
                            roulettedrawNumber(theta * 180 / roulettedrawPi + 90), roulettedrawNumber(x),
                            roulettedrawNumber(y), QString::number(label));
        }
        svg += QStringLiteral("</g>");
    }
    svg += QStringLiteral("</svg>");
    return svg;
}

QString rouletteSpacerSvg(int width, int height)
{
    return roulettedrawSvgOpening(QString::number(width), QString::number(height)) + QStringLiteral("</svg>");
}

QString roulettePointerSvg(int width, int height, int strip)
{
    // arg() fills the lowest placeholder first, so %3 takes the strip and %7 the last value. For a
    // width of 200 and a strip of 5 the corners are 80,-5 and 120,-5, with the tip at x 100, 3
    // above the lower edge. Placed at y 5 in the scene, the base lies at 0.
    return roulettedrawSvgOpening(QString::number(width), QString::number(height))
           + QStringLiteral("<polygon points=\"%4,-%3 %6,%5 %7,-%3\" stroke=\"black\" stroke-width=\"1\" fill=\"black\"/>")
                 .arg(QString::number(strip), roulettedrawNumber(0.4 * width),
                      roulettedrawNumber(height - 0.015 * width), roulettedrawNumber(0.5 * width),
                      roulettedrawNumber(0.6 * width))
           + QStringLiteral("</svg>");
}

} // namespace zt
