/*
 * Cuts the digits out of fixed places in a date text and checks them together at the end.
 */
#include "mainwindow/files/versionstamp.h"

namespace zt {

namespace {

bool versionstampAllDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString titleVersionStamp(const QString &updatedOn)
{
    const QString &t = updatedOn;
    if (t.size() <= 9 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-'))
        return QString();
    QString stamp = t.mid(0, 4) + t.mid(5, 2) + t.mid(8, 2);
    // With "2024-05-06T07:08:09" the "T" at place 10 fails this test, so the stamp is
    // 20240506000000.
    if (t.size() >= 19 && t.at(10) == QLatin1Char(' ') && t.at(13) == QLatin1Char(':')
        && t.at(16) == QLatin1Char(':'))
        stamp += t.mid(11, 2) + t.mid(14, 2) + t.mid(17, 2);
    else
        stamp += QStringLiteral("000000");
    return versionstampAllDigits(stamp) ? stamp : QString();
}

} // namespace zt
