#pragma once
// The text helpers of the local server's HTTP handling: response heads, dates,
// media types, percent-decoding, header values and form parameters.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>

namespace zt {

// "HTTP/1.1 <code><reason>", Date, Server, Last-Modified (when valid),
// Accept-Ranges, Content-Length (when 0 or more), Content-Range (when given),
// "Connection: close", Content-Type (when given), Cache-Control (when given),
// and the empty line.
QByteArray httpResponseHead(int code, const QByteArray &mediaType, const QDateTime &lastModified, qint64 length,
                            const QByteArray &contentRange, const QByteArray &cacheControl = QByteArray());
// The fixed date form of HTTP ("Sun, 06 Nov 1994 08:49:37 GMT").
QByteArray httpDate(const QDateTime &time);
// The media type of a file name's suffix; "application/octet-stream" for others.
QByteArray mimeTypeForSuffix(const QString &fileName);
// Each "%" with two hexadecimal digits becomes its byte; everything else,
// "+" too, stays.
QByteArray percentDecode(const QByteArray &bytes);
// The value of the header (the block begins with "\r\n", names in lower case):
// null when absent, empty when present and empty.
QByteArray headerValue(const QByteArray &headers, const QByteArray &name);
// Whether a given text equals the expected one (not empty), compared in time
// that does not depend on where they differ.
bool sameTextInConstantTime(const QByteArray &given, const QByteArray &expected);
// The parameters of a query or form body added to the table.
void addFormParameters(QHash<QByteArray, QList<QByteArray>> &parameters, const QByteArray &text);

} // namespace zt
