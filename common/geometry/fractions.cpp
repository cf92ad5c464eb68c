/*
 * Turns decimal texts into reduced fractions and multiplies fractions so that the result fits in
 * ints. A text becomes an integer over a power of ten and is reduced; fractionValue divides two
 * such results after reducing across them. multiplyFractions works in 64 bits and turns to a
 * search with 96-bit products when a term grows too large. A bad text is passed on as denominator
 * 0, which fractionValue tests before it divides.
 */
#include "common/geometry/fractions.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <limits>

namespace zt {

namespace {

bool fractionsIsPositiveIntegral(double v)
{
    return v > 0 && std::isfinite(v) && std::floor(v) == v;
}

unsigned __int128 fractionsWide(const UInt96 &v)
{
    return (static_cast<unsigned __int128>(v.high) << 32) | v.low;
}

// Euclid's algorithm. Two zeros would give 0, so the callers rule zeros out before they divide by
// the result.
quint64 fractionsGcd64(quint64 a, quint64 b)
{
    while (b) {
        const quint64 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

} // namespace

void UInt96::setProduct(quint32 a, quint64 b)
{
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    high = static_cast<quint64>(p >> 32);
    low = static_cast<quint32>(p & 0xffffffffu);
}

bool UInt96::divide(quint64 divisor, quint64 &quotient, quint64 &remainder) const
{
    if (divisor == 0)
        return false;
    const unsigned __int128 value = fractionsWide(*this);
    const unsigned __int128 q = value / divisor;
    // On failure quotient and remainder keep their old values.
    if (q > std::numeric_limits<quint64>::max())
        return false;
    quotient = static_cast<quint64>(q);
    remainder = static_cast<quint64>(value % divisor);
    return true;
}

double greatestCommonDivisor(double a, double b)
{
    if (!fractionsIsPositiveIntegral(a) || !fractionsIsPositiveIntegral(b))
        return 1;
    // Halving a double is exact here. For 12 and 18 the first loop leaves 6 and 9 with twos 2, the
    // second turns 6 into 3, and the remainder loop returns 2 * 3 = 6.
    double twos = 1;
    while (std::fmod(a, 2) == 0 && std::fmod(b, 2) == 0) {
        a /= 2;
        b /= 2;
        twos *= 2;
    }
    while (std::fmod(a, 2) == 0)
        a /= 2;
    while (std::fmod(b, 2) == 0)
        b /= 2;
    for (;;) {
        const double g = std::max(a, b);
        const double c = std::min(a, b);
        double r = g - c * std::floor(g / c);
        if (r == 0)
            return twos * c;
        if (r < 0) {
            // Rounding of a huge quotient: one step less.
            r = g - c * (std::floor(g / c) - 1);
            // The remainder is still unusable after the correction, so the search stops with the
            // power of two, which does divide both values.
            if (r < 0)
                return twos;
            if (r == 0)
                return twos * c;
        }
        a = c;
        b = r;
    }
}

void reduceFraction(double &numerator, double &denominator)
{
    const double g = greatestCommonDivisor(numerator, denominator);
    if (g != 1) {
        numerator /= g;
        denominator /= g;
    }
}

void reduceIntFraction(int &a, int &b)
{
    if (a <= 0 || b <= 0)
        return;
    const int g = static_cast<int>(fractionsGcd64(static_cast<quint64>(a), static_cast<quint64>(b)));
    a /= g;
    b /= g;
}

void reduceUnsignedFraction(quint32 &a, quint32 &b)
{
    if (a == 0 || b == 0)
        return;
    const quint32 g = static_cast<quint32>(fractionsGcd64(a, b));
    a /= g;
    b /= g;
}

void multiplyFractions(int &numerator, int &denominator, quint32 a, quint32 b, quint32 c, quint32 d)
{
    // Reducing each fraction and then across them leaves non-zero products without a common
    // factor: 2/3 x 3/4 becomes 1/1 x 1/2, so n is 1 and den is 2. Two 32-bit terms cannot
    // overflow the 64-bit products.
    reduceUnsignedFraction(a, b);
    reduceUnsignedFraction(c, d);
    reduceUnsignedFraction(a, d);
    reduceUnsignedFraction(c, b);
    const quint64 n = static_cast<quint64>(c) * a;
    const quint64 den = static_cast<quint64>(d) * b;
    const quint64 limit = quint64(1) << 31;
    if (n < limit && den < limit) {
        numerator = static_cast<int>(n);
        denominator = static_cast<int>(den);
        return;
    }
    const quint32 maxTerm = 2147483647u;
    const bool smallerFirst = n < den;
    const quint64 s = smallerFirst ? n : den;
    const quint64 l = smallerFirst ? den : n;
    UInt96 wide;
    // f is the largest smaller term k for which the matching larger term k * l / s stays within
    // maxTerm. If even k = 1 is too much, the result is pinned to 1 against maxTerm.
    wide.setProduct(maxTerm, s);
    quint64 f = 0;
    quint64 rest = 0;
    if (!wide.divide(l, f, rest) || f == 0) {
        numerator = smallerFirst ? 1 : static_cast<int>(maxTerm);
        denominator = smallerFirst ? static_cast<int>(maxTerm) : 1;
        return;
    }
    const quint64 lowest = f > 100000 ? f - 100000 : 1;
    quint64 bestK = f;
    quint64 bestM = 0;
    quint64 bestError = std::numeric_limits<quint64>::max();
    // For each k, m is k * l / s rounded to the nearest integer and error is the distance of k * l
    // from m * s. Counting down with a strict comparison keeps the largest k among equal errors.
    // Since k starts at f, m cannot pass maxTerm and both casts to int hold.
    for (quint64 k = f; k >= lowest; --k) {
        UInt96 kl;
        kl.setProduct(static_cast<quint32>(k), l);
        quint64 q = 0;
        quint64 r = 0;
        kl.divide(s, q, r);
        quint64 m = q;
        quint64 error = r;
        if (r > s / 2) {
            m = q + 1;
            error = s - r;
        }
        if (error < bestError) {
            bestError = error;
            bestK = k;
            bestM = m;
        }
        if (k == 1)
            break;
    }
    int kk = static_cast<int>(bestK);
    int mm = static_cast<int>(bestM);
    reduceIntFraction(kk, mm);
    if (!smallerFirst) {
        numerator = mm;
        denominator = kk;
    } else {
        numerator = kk;
        denominator = mm;
    }
}

void parseDecimalFraction(double &numerator, double &denominator, const QString &text)
{
    numerator = 0;
    denominator = 1;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Plain digits with at most one decimal point; signs, exponents and any
    // other character make it no number.
    static const QRegularExpression decimalForm(QStringLiteral("^(?=.*[0-9])[0-9]*\\.?[0-9]*$"));
    if (!decimalForm.match(t).hasMatch()) {
        denominator = 0;
        return;
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        // Zeros are cut only after a decimal point, so "100" keeps its own. "2.50" becomes "2.5",
        // then 25 over 10, reduced to 5 over 2.
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        const int decimals = t.length() - dot - 1;
        denominator = std::pow(10.0, decimals);
        if (!std::isfinite(denominator) || denominator > DBL_MAX) {
            denominator = 0;
            return;
        }
        t.remove(dot, 1);
    }
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (ok && value > 0 && std::isfinite(value)) {
        numerator = value;
        reduceFraction(numerator, denominator);
    } else {
        denominator = 0;
    }
}

double fractionValue(const QString &numeratorText, const QString &denominatorText)
{
    double na = 0, da = 0, nb = 0, db = 0;
    parseDecimalFraction(na, da, numeratorText);
    if (da == 0)
        return 0;
    parseDecimalFraction(nb, db, denominatorText);
    if (db == 0)
        return 0;
    // The quotient is na * db over da * nb, so these pairs can be reduced before multiplying.
    // "1,5" and "0.25" give 3/2 and 1/4, then 3 * 2 / (1 * 1) = 6.
    reduceFraction(na, nb);
    reduceFraction(db, da);
    const long double value = static_cast<long double>(na) * db / (static_cast<long double>(da) * nb);
    const long double hundred = value * 100;
    // A hundred times the value must also be a finite double, otherwise the result is 0.
    if (hundred > 0 && std::isfinite(static_cast<double>(hundred)) && value <= DBL_MAX)
        return static_cast<double>(value);
    return 0;
}

} // namespace zt
