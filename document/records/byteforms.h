#pragma once
// Binary values kept in TEXT columns of a document: a 7-bit packing whose
// symbols are bytes 1 to 127 (never 0, never above 127), optionally avoiding one
// more byte value, and the column form that chooses between packed text and
// lower-case hexadecimal.

#include <QByteArray>
#include <QString>

namespace zt {

// Packs the bytes 7 bits at a time, most significant bit first. A group whose
// first six bits are all ones is written as the symbol 127 and uses only six
// bits; the output is at most 8/7 of the input plus one symbol.
QByteArray packBytes7(const QByteArray &bytes);
// The inverse of packBytes7; bits left over at the end (fewer than 8) are dropped.
QByteArray unpackBytes7(const QByteArray &packed);

// The same packing with one more byte value kept out of the output (the program
// passes the double quote, 0x22, for values placed inside quoted attributes).
QByteArray packBytes7Avoiding(const QByteArray &bytes, int excluded);
QByteArray unpackBytes7Avoiding(const QByteArray &packed, int excluded);

// The text stored for binary bytes: the packed text, or the lower-case hexadecimal
// form when the packed text would consist of hexadecimal digits only, so that the
// two forms can never be confused.
QString blobToText(const QByteArray &bytes);
// Reads either form: a text made only of "0"-"9" and "a"-"f" is hexadecimal (the
// form older files hold), anything else is packed text.
QByteArray blobFromText(const QString &text);

} // namespace zt
