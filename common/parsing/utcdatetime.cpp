#include "common/parsing/utcdatetime.h"

#include <QDate>
#include <QTime>

namespace zt {

QByteArray formatDateTimeUtc(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QByteArray();
    return dateTime.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
}

QDateTime parseDateTimeUtc(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.size() != 19 || text.at(10) != QLatin1Char(' '))
        return QDateTime();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

} // namespace zt
