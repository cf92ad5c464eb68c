#pragma once
// Exact fractions of decimal texts: zoom factors kept as "numerator:denominator",
// page scales and the scale factors of image maps. The double-valued functions
// work on integral values held in doubles (exact up to 2^53).

#include <QString>
#include <QtGlobal>

namespace zt {

// Greatest common divisor of two positive integral values; 1 when either is not
// above 0, not finite or not integral.
double greatestCommonDivisor(double a, double b);

// Both divided by their greatest common divisor (unchanged when that is 1).
void reduceFraction(double &numerator, double &denominator);

// When both are above 0, both divided by their greatest common divisor.
void reduceIntFraction(int &a, int &b);

// When neither is 0, both divided by their greatest common divisor.
void reduceUnsignedFraction(quint32 &a, quint32 &b);

// (a / b) x (c / d) as a fraction of ints: the exact reduced product when both
// of its terms stay below 2^31, otherwise the closest fraction with terms of at
// most 2^31 - 1 among the 100001 tried below the largest possible one.
void multiplyFractions(int &numerator, int &denominator, quint32 a, quint32 b, quint32 c, quint32 d);

// The exact value of a decimal number text (digits with at most one "." or ","
// as the decimal point) as a reduced fraction; denominator 0 when the text is no
// positive finite number of that form.
void parseDecimalFraction(double &numerator, double &denominator, const QString &text);

// The quotient of two decimal number texts; 0 when either is no positive number
// or the quotient cannot be formed.
double fractionValue(const QString &numeratorText, const QString &denominatorText);

// An unsigned 96-bit integer: bits 32 to 95 in high, bits 0 to 31 in low.
struct UInt96 {
    quint64 high = 0;
    quint32 low = 0;

    // The exact product of a and b.
    void setProduct(quint32 a, quint64 b);
    // Floor division; false when the divisor is 0 or the quotient does not fit
    // in 64 bits.
    bool divide(quint64 divisor, quint64 &quotient, quint64 &remainder) const;
};

} // namespace zt
