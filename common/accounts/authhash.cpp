#include "common/accounts/authhash.h"

#include "config/iniconfig.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDateTime>

namespace zt {

namespace {

// Built-in salt of the daily hash; the web service is configured with the same
// value. zt.ini "authSalt" replaces it where the service uses another one.
const char authhashDefaultSalt[] = "Qv7kR2mZt9Lp";

// Server clock minus local clock, in milliseconds, and whether it was learned.
qint64 authhashServerOffset = 0;
bool authhashServerKnown = false;

qint64 (*authhashClock)() = nullptr;

qint64 authhashNowMs()
{
    return authhashClock ? authhashClock() : QDateTime::currentMSecsSinceEpoch();
}

} // namespace

QByteArray md5Hex(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

bool md5HexEquals(const QString &digest, const QString &text)
{
    return digest == QString::fromLatin1(md5Hex(text));
}

QString authSalt()
{
    const QString configured = iniValue(QStringLiteral("authSalt"));
    return configured.isEmpty() ? QString::fromLatin1(authhashDefaultSalt) : configured;
}

QString dailyAuthHash(const QString &login, const QString &digest)
{
    const qint64 serverNow = authhashNowMs() + authhashServerOffset;
    // The server's UTC calendar day: whole days since 1 January 1970.
    const QDate day = QDate(1970, 1, 1).addDays(serverNow / 86400000);
    const QString text = authSalt() + login + QLatin1Char('-') + digest.toUpper() + QLatin1Char('-')
                         + day.toString(QStringLiteral("yyyyMMdd"));
    return QString::fromLatin1(md5Hex(text)).toUpper();
}

void setServerTime(QString serverTime)
{
    // The server writes UTC as "yyyy-MM-dd hh:mm:ss".
    serverTime.replace(QLatin1Char(' '), QLatin1Char('T'));
    serverTime.append(QLatin1Char('Z'));
    const QDateTime server = QDateTime::fromString(serverTime, Qt::ISODate);
    if (!server.isValid())
        return;
    authhashServerOffset = server.toMSecsSinceEpoch() - authhashNowMs();
    authhashServerKnown = true;
}

bool serverTimeKnown()
{
    return authhashServerKnown;
}

void setAuthClockForTest(qint64 (*nowMs)())
{
    authhashClock = nowMs;
}

} // namespace zt
