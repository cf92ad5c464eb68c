#pragma once
// Small whole-device read and write helpers.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zt {

// One line without its line feed, and without a carriage return before it.
QByteArray readLineWithoutEol(QIODevice &device);
// Writes all length bytes, repeating short writes; false when a write gives nothing.
bool writeAll(QIODevice &device, const char *data, qint64 length);
// Opens the device as text when it is not open, reads it all and appends it,
// decoded as UTF-8 up to the first zero byte. False when it cannot be opened.
bool appendDeviceText(QIODevice &device, QString &text);
// The file's text ("\r\n" read as "\n"); a null string when it cannot be opened.
QString readTextFile(const QString &path);

} // namespace zt
