/*
 * Converts 7-bit text and ints to and from the 64-symbol alphabet, and lists of strings to and
 * from one line of quoted fields. Both packings share one alphabet, written by symbol6 and read
 * back by packedtextSymbolValue, so a change to one needs the same change to the other. The quoted
 * lists share two templates, wrapped once for QString and once for QByteArray. No state is kept
 * between calls.
 */
#include "common/parsing/packedtext.h"

#include <limits>

namespace zt {

namespace {

// The value of a symbol, -1 for a character outside the alphabet.
int packedtextSymbolValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == '@')
        return 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 11;
    if (c == '_')
        return 37;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 38;
    return -1;
}

template <class Str, class Ch>
Str packedtextJoin(const QList<Str> &list, Ch quote)
{
    Str out;
    Str doubled;
    doubled.append(quote);
    doubled.append(quote);
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            out.append(Ch(','));
        Str field = list.at(i);
        field.replace(quote, doubled);
        out.append(quote);
        out.append(field);
        out.append(quote);
    }
    return out;
}

template <class Str, class Ch>
QList<Str> packedtextSplit(const Str &line, Ch quote)
{
    QList<Str> list;
    // An empty line is the empty list, while a line of just two quotes is a list of one empty
    // string.
    if (line.isEmpty() || line.at(0) != quote)
        return list;
    const int size = line.size();
    int pos = 1;
    Str value;
    for (;;) {
        int q = line.indexOf(quote, pos);
        if (q < 0) {
            // An unterminated last field takes the rest of the line.
            value.append(line.mid(pos));
            list.append(value);
            return list;
        }
        value.append(line.mid(pos, q - pos));
        if (q == size - 1) {
            list.append(value);
            return list;
        }
        Ch next = line.at(q + 1);
        pos = q + 2;
        // The comma is tested before the doubled quote, so the quote must not itself be a comma.
        if (next == Ch(',')) {
            list.append(value);
            if (pos < size && line.at(pos) == quote) {
                ++pos;
                value = Str();
                continue;
            }
            return list; // a trailing comma adds no field
        }
        // Two quotes in a row stand for one inside the field: "b""c" adds b and the quote here,
        // then c on the next round.
        if (next == quote) {
            value.append(quote);
            continue;
        }
        // Text after a closing quote ends the list; its field is lost.
        return list;
    }
}

} // namespace

char symbol6(int value)
{
    int v = value & 63;
    if (v < 10)
        return char('0' + v);
    if (v == 10)
        return '@';
    // 11 + 54 is 65, the code of A; below, 38 + 59 is 97, the code of a.
    if (v <= 36)
        return char(v + 54);
    if (v == 37)
        return '_';
    return char(v + 59);
}

QByteArray packText6(const QByteArray &text)
{
    QByteArray out;
    out.reserve((text.size() * 7 + 5) / 6);
    quint32 acc = 0;
    int bits = 0;
    for (char c : text) {
        // At most 5 bits wait from the byte before, so acc never holds more than 12. The letter A,
        // 65, gives symbol 1 for its low six bits and 1 for the bit left over: "11".
        acc |= quint32(uchar(c) & 0x7F) << bits;
        bits += 7;
        while (bits >= 6) {
            out.append(symbol6(int(acc & 63)));
            acc >>= 6;
            bits -= 6;
        }
    }
    if (bits > 0)
        out.append(symbol6(int(acc)));
    return out;
}

QByteArray unpackText6(const QByteArray &packed)
{
    QByteArray out;
    out.reserve(packed.size() * 6 / 7);
    quint32 acc = 0;
    int bits = 0;
    for (char c : packed) {
        int v = packedtextSymbolValue(c);
        if (v < 0)
            return QByteArray();
        acc |= quint32(v) << bits;
        bits += 6;
        while (bits >= 7) {
            out.append(char(acc & 0x7F));
            acc >>= 7;
            bits -= 7;
        }
    }
    // At most 5 padding bits remain after text from packText6, too few for a further byte.
    return out;
}

QByteArray intToText6(int n)
{
    const bool negative = n < 0;
    // Widened before negating, since the smallest int has no positive counterpart in int.
    quint64 magnitude = negative ? quint64(-qint64(n)) : quint64(n);
    QByteArray out;
    for (quint64 rest = magnitude >> 5; rest > 0; rest >>= 6)
        out.prepend(symbol6(int(rest & 63)));
    // -100 gives "3Z": 100 >> 5 is 3, and the low bits 4 with the sign bit 32 make 36, which is Z.
    out.append(symbol6(int(magnitude & 31) | (negative ? 32 : 0)));
    return out;
}

bool textToInt6(const QByteArray &text, int &n)
{
    const int size = text.size();
    if (size < 1 || size > 6)
        return false;
    int values[6];
    for (int i = 0; i < size; ++i) {
        values[i] = packedtextSymbolValue(text.at(i));
        if (values[i] < 0)
            return false;
    }
    const int last = values[size - 1];
    // Six symbols carry at most 35 magnitude bits, so the sum fits qint64 and the range test can
    // come last.
    qint64 magnitude = last & 31;
    int shift = 5;
    for (int i = size - 2; i >= 0; --i, shift += 6)
        magnitude += qint64(values[i]) << shift;
    const qint64 value = (last & 32) ? -magnitude : magnitude;
    n = int(quint32(quint64(value)));
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

QString joinQuotedList(const QStringList &list)
{
    return packedtextJoin<QString, QChar>(list, QLatin1Char('"'));
}

QStringList splitQuotedList(const QString &line)
{
    return packedtextSplit<QString, QChar>(line, QLatin1Char('"'));
}

QByteArray joinQuotedBytes(const QList<QByteArray> &list, char quote)
{
    return packedtextJoin<QByteArray, char>(list, quote);
}

QList<QByteArray> splitQuotedBytes(const QByteArray &line, char quote)
{
    return packedtextSplit<QByteArray, char>(line, quote);
}

} // namespace zt
