/*
 * Converts page values between their stored form (short texts, packed integers) and numbers, with
 * no state of its own. Unusable scales, grid settings and letter rows yield a fixed fallback,
 * while a bad point list yields a message. Rounding and point parsing both pass through the same
 * clamp, so coordinates leave here within the limit. A measurement text draws its divisor and its
 * decimals from the same scale text.
 */
#include "document/records/pagevalues.h"

#include <QCoreApplication>
#include <QRegExp>
#include <QStringList>
#include <cmath>

namespace zt {

int clampPageCoordinate(qint64 value)
{
    return int(qBound<qint64>(-kPageCoordinateLimit, value, kPageCoordinateLimit));
}

int roundPageCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    // Held before the cast, because converting a double beyond the range of qint64 is undefined.
    // Adding 0.5 and flooring takes 2.5 to 3 and -2.5 to -2.
    const double held = qBound(double(-kPageCoordinateLimit), value, double(kPageCoordinateLimit));
    return clampPageCoordinate(qint64(std::floor(held + 0.5)));
}

QString parsePointList(const QString &text, QList<QPoint> &points)
{
    points.clear();
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char(';')))
        t.chop(1);
    if (t.isEmpty())
        return QString();
    const QStringList parts = t.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const int comma = part.indexOf(QLatin1Char(','));
        // A comma at position 0 means an empty x, so ",5" is refused like a pair with no comma; so
        // is the empty pair in "1,2;;3,4".
        if (comma <= 0)
            return QCoreApplication::translate("zt::PageValues", "\"%1\" neobsahuje čárku.").arg(part);
        bool okX = false;
        bool okY = false;
        const int x = part.left(comma).toInt(&okX, 10);
        const int y = part.mid(comma + 1).toInt(&okY, 10);
        if (!okX || !okY)
            return QCoreApplication::translate("zt::PageValues", "\"%1\" nepodařilo převést na čísla.")
                .arg(part);
        points.append(QPoint(clampPageCoordinate(x), clampPageCoordinate(y)));
    }
    return QString();
}

QString scaleTextPart(const QString &scale)
{
    const int hash = scale.indexOf(QLatin1Char('#'));
    return hash < 0 ? scale : scale.left(hash);
}

int scaleDecimalsOf(const QString &scale)
{
    const int hash = scale.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return 1;
    bool ok = false;
    const int n = scale.mid(hash + 1).toInt(&ok, 10);
    if (!ok || n < 0)
        return 1;
    return n > 3 ? 3 : n;
}

double scaleFactorOf(const QString &scale)
{
    const int colon = scale.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return 1.0;
    bool ok = false;
    const double a = scale.left(colon).toDouble(&ok);
    // Written as a negated comparison so that NaN is refused too.
    if (!ok || !(a > 0))
        return 1.0;
    const int hash = scale.indexOf(QLatin1Char('#'), colon + 1);
    const QString second = hash < 0 ? scale.mid(colon + 1) : scale.mid(colon + 1, hash - colon - 1);
    const double b = second.toDouble(&ok);
    if (!ok || !(b > 0))
        return 1.0;
    return a / b;
}

QString measurementTextOf(const QString &scale, const QString &unit, double length)
{
    // With scale "1:2#2" the factor is 0.5, so a length of 100 gives 100 / 5 and the text "20.00".
    const double v = length / (scaleFactorOf(scale) * 10.0);
    QString text = QString::number(v, 'f', scaleDecimalsOf(scale));
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

int gridKindOf(int gridType)
{
    return gridType % 256;
}

int gridStepOf(int gridType)
{
    return gridType >> 8;
}

int makeGridType(int kind, int step)
{
    // Kind 2 with step 5 packs to 1282, which unpacks as 1282 % 256 = 2 and 1282 >> 8 = 5.
    if ((kind == 1 || kind == 2) && step >= 0 && step <= 255)
        return kind + 256 * step;
    return -1;
}

double averageLetterAdvance(int count, const QList<QPoint> &points, int start)
{
    // Compared by subtraction: start + count could overflow.
    if (count <= 1 || start < 0 || start > points.size() || count > points.size() - start)
        return 0;
    const int end = start + count;
    double sum = 0;
    int counted = 0;
    for (int i = start + 1; i < end; ++i) {
        const double step = double(points.at(i).x()) - points.at(i - 1).x();
        if (step > 0) {
            sum += step;
            ++counted;
        }
    }
    return counted ? sum / counted : 0;
}

double averageWordLetterAdvance(const QList<int> &wordLengths, const QList<QPoint> &points)
{
    double sum = 0;
    int counted = 0;
    int next = 0;
    for (int d : wordLengths) {
        // next never exceeds the point count, so the subtraction cannot go negative and a word
        // longer than the remaining points is caught before any access.
        if (d < 0 || d > points.size() - next)
            return 0;
        for (int i = next; i + 1 < next + d; ++i) {
            const double step = double(points.at(i + 1).x()) - points.at(i).x();
            if (step > 0) {
                sum += step;
                ++counted;
            }
        }
        next += d;
    }
    if (next != points.size() || counted == 0)
        return 0;
    return sum / counted;
}

} // namespace zt
