#include "httpdate.h"

#include <QStringList>
#include <QTime>

namespace zt {

QDateTime parseHttpDate(const QString &text)
{
    QString rest = text;
    const int comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0)
        rest = rest.mid(comma + 1);
    rest = rest.trimmed();

    int blank = rest.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return QDateTime();
    if (rest.mid(blank + 1) == QLatin1String("GMT")) {
        rest.truncate(blank);
        blank = rest.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            return QDateTime();
    }
    const QTime time = QTime::fromString(rest.mid(blank + 1), QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        return QDateTime();

    const QStringList parts = rest.left(blank).split(QLatin1Char(' '));
    if (parts.size() != 3)
        return QDateTime();
    bool dayOk = false;
    bool yearOk = false;
    const int day = parts.at(0).toInt(&dayOk);
    const int year = parts.at(2).toInt(&yearOk);
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    int month = 0;
    const QString name = parts.at(1).toLower();
    for (int i = 0; i < 12; ++i) {
        if (name == QLatin1String(months[i]))
            month = i + 1;
    }
    if (!dayOk || !yearOk || month == 0)
        return QDateTime();
    const QDate date(year, month, day);
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

} // namespace zt
