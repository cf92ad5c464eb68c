#pragma once
// Small conversions between column values and program values.

#include <QString>
#include <QVariant>

namespace zt {

// "null" when value equals nullValue, else the value in decimal: the text form of
// the item movement limits, whose missing value is stored as NULL.
QString intOrNullText(qint64 value, qint64 nullValue);
// The same as a value to bind: a null integer when value equals nullValue.
QVariant intOrNullValue(qint64 value, qint64 nullValue);

// A NULL column value gives the default, an integer itself, another value that
// converts to an integer the converted value, anything else 0.
int variantInt(const QVariant &value, int defaultValue);
// The same in 64 bits, nothing cut off: a real is rounded, one beyond the 64-bit
// range (or not a number) gives the nearest end of that range.
qint64 variantInt64(const QVariant &value, qint64 defaultValue);

// pen_width of an item row: the value's text read as a decimal integer, else 4
// for "ocr" items and 0 for every other type.
int penWidthValue(const QVariant &value, const QString &type);

} // namespace zt
