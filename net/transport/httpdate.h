#pragma once
// The date of an HTTP Last-Modified header in its RFC 1123 form
// ("Tue, 07 May 2019 08:30:00 GMT"), also without the weekday, without "GMT"
// or with the weekday written out. Other forms give an invalid date-time.

#include <QDateTime>
#include <QString>

namespace zt {

QDateTime parseHttpDate(const QString &text);

} // namespace zt
