/*
 * Converts between nullable column values and plain integers, each function settling what a null
 * or unreadable value becomes.
 */
#include "document/database/sqlvalues.h"

#include <cmath>
#include <limits>

namespace zt {

QString intOrNullText(qint64 value, qint64 nullValue)
{
    return value == nullValue ? QStringLiteral("null") : QString::number(value);
}

QVariant intOrNullValue(qint64 value, qint64 nullValue)
{
    return value == nullValue ? QVariant(QVariant::LongLong) : QVariant(value);
}

int variantInt(const QVariant &value, int defaultValue)
{
    if (value.isNull())
        return defaultValue;
    bool ok = false;
    int n = value.toInt(&ok);
    // A null was answered above, so a text such as "abc" gives 0 and not the default.
    return ok ? n : 0;
}

qint64 variantInt64(const QVariant &value, qint64 defaultValue)
{
    if (value.isNull())
        return defaultValue;
    if (value.type() == QVariant::Double) {
        const double d = value.toDouble();
        if (std::isnan(d))
            return 0;
        // As a double this literal is 2 to the 63rd, the first value too large for qint64. Both
        // ends are tested before qRound64, which cannot represent what lies beyond them.
        if (d >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qRound64(d);
    }
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (ok)
        return n;
    // A decimal text beyond 64 bits is still beyond the range of every column.
    const QString text = value.toString().trimmed();
    bool digits = !text.isEmpty();
    for (int i = (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) ? 1 : 0; i < text.size(); ++i)
        digits = digits && text.at(i).isDigit();
    // The size test rejects a lone sign, which leaves digits true. "99999999999999999999" gives
    // the maximum, "12.5" gives 0.
    if (digits && text.size() > 1)
        return text.startsWith(QLatin1Char('-')) ? std::numeric_limits<qint64>::min()
                                                 : std::numeric_limits<qint64>::max();
    return 0;
}

int penWidthValue(const QVariant &value, const QString &type)
{
    bool ok = false;
    // Going through the text avoids rounding: a real 3.7 is no integer here and takes the type's
    // default.
    int n = value.toString().toInt(&ok, 10);
    if (ok)
        return n;
    return type == QLatin1String("ocr") ? 4 : 0;
}

} // namespace zt
