#pragma once
// Password digests and the daily authentication hash of web-service requests,
// with the offset between the server's clock and the local clock. GUI thread.
//
// Neither digests nor hashes are ever logged or shown.

#include <QByteArray>
#include <QString>

namespace zt {

// MD5 of the UTF-8 bytes of the text as 32 lower-case hexadecimal digits.
QByteArray md5Hex(const QString &text);
// Whether md5Hex of the text equals the digest exactly (case-sensitive).
bool md5HexEquals(const QString &digest, const QString &text);

// The salt shared with the web service: the zt.ini key "authSalt" when set,
// else the built-in salt.
QString authSalt();

// 32 upper-case hexadecimal digits: MD5 of salt + login + "-" + upper-case
// digest + "-" + the server's current UTC date ("yyyyMMdd").
QString dailyAuthHash(const QString &login, const QString &digest);

// Learns the server's clock from its time text "yyyy-MM-dd hh:mm:ss" (UTC);
// an unreadable text changes nothing.
void setServerTime(QString serverTime);
// Whether setServerTime has ever succeeded in this process.
bool serverTimeKnown();

// Test seam: replaces the local clock (milliseconds since the epoch); nullptr
// restores the real clock.
void setAuthClockForTest(qint64 (*nowMs)());

} // namespace zt
