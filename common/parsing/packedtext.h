#pragma once
// Two small text formats of the program's own:
// - the 64-symbol packing (symbols 0-9, "@", A-Z, "_", a-z) of 7-bit text and of
//   integers, safe in web addresses, on command lines and in stored fields;
// - the quoted list: strings as one line of double-quoted, comma-separated fields.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zt {

// The symbol of the low six bits of the value.
char symbol6(int value);

// 7-bit bytes laid into a bit stream (least significant bit first) and cut into
// 6-bit symbols: n bytes give ceil(7n / 6) symbols.
QByteArray packText6(const QByteArray &text);
// The bytes back (7 bits each); bits left over at the end are dropped. A text
// holding a character outside the alphabet gives the empty result.
QByteArray unpackText6(const QByteArray &packed);

// An int as one to six symbols: the last carries the sign (bit 5) and the low
// five bits of the magnitude, the symbols before it the rest, most significant first.
QByteArray intToText6(int n);
// Reads a packed int of one to six symbols. False for an empty or longer text, a
// character outside the alphabet or a value beyond the int range; n receives the
// low 32 bits of the value whenever every symbol was valid.
bool textToInt6(const QByteArray &text, int &n);

// "a","b""c" for the strings a and b"c; the empty list is the empty text.
QString joinQuotedList(const QStringList &list);
QStringList splitQuotedList(const QString &line);

// The same on byte strings with a quote byte chosen by the caller.
QByteArray joinQuotedBytes(const QList<QByteArray> &list, char quote);
QList<QByteArray> splitQuotedBytes(const QByteArray &line, char quote);

} // namespace zt
