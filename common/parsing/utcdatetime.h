#pragma once
// The "yyyy-MM-dd HH:mm:ss" UTC times of the header lines of stored lists.

#include <QByteArray>
#include <QDateTime>

namespace zt {

// The time converted to UTC as "yyyy-MM-dd HH:mm:ss"; empty for an invalid time.
QByteArray formatDateTimeUtc(const QDateTime &dateTime);
// The UTC time of such a text; invalid unless it has exactly 19 characters, a
// blank at index 10, a valid date before it and a valid time after it.
QDateTime parseDateTimeUtc(const QByteArray &bytes);

} // namespace zt
