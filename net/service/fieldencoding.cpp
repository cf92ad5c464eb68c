/*
 * Joins byte fields into one byte string and splits it again, with a quote byte s and the
 * delimiter d = s + 1. A field is quoted when it starts with s or contains d, and quote bytes
 * inside it are doubled. Delimiters and closing quotes that the reader can infer are left out, so
 * encodeFields and decodeFields mirror each other case by case and must be changed together. The
 * small helpers turn single fields into numbers, flags and texts and back.
 */
#include "net/service/fieldencoding.h"

namespace zt {

QByteArray encodeFields(const QList<QByteArray> &fields, char s)
{
    const char d = char(s + 1);
    const int n = fields.size();
    if (n == 0)
        return QByteArray();
    // A lone quote byte stands for one empty field, since no bytes at all already mean an empty
    // list.
    if (n == 1 && fields.first().isEmpty())
        return QByteArray(1, s);
    // Classify from the last field to the first, counting the exact length.
    QVector<bool> quoted(n, false);
    qint64 length = 0;
    for (int i = n - 1; i >= 0; --i) {
        const QByteArray &field = fields.at(i);
        // A quote byte further inside needs no quoting, because the reader looks for one only at
        // the start of a field.
        quoted[i] = !field.isEmpty() && (field.at(0) == s || field.contains(d));
        length += field.size();
        if (i < n - 1)
            length += 1; // the delimiter, taken back below where none is written
        if (quoted[i]) {
            // Two quotes plus one more for each doubled byte; the last field gets no closing
            // quote, hence the 1 taken off below.
            length += 2 + field.count(s);
            if (i == n - 1)
                length -= 1;
        }
    }
    // A plain field that begins with a byte of its own, or the empty last one, can follow a
    // closing quote directly. An empty field in the middle cannot, as its delimiter would be taken
    // for the separator.
    const auto plainAt = [&](int i) {
        return !quoted[i] && (!fields.at(i).isEmpty() || i == n - 1);
    };
    for (int i = 0; i < n - 1; ++i) {
        if (quoted[i] && plainAt(i + 1))
            length -= 1;
    }
    QByteArray out;
    out.reserve(int(length));
    for (int i = 0; i < n; ++i) {
        const QByteArray &field = fields.at(i);
        if (quoted[i]) {
            out += s;
            for (const char c : field) {
                out += c;
                if (c == s)
                    out += s;
            }
            if (i < n - 1)
                out += s;
        } else {
            out += field;
        }
        // With s = 1, the fields "a\2b" and "c" become 1 a 2 b 1 c: six bytes, no delimiter after
        // the closing quote.
        if (i < n - 1 && !(quoted[i] && plainAt(i + 1)))
            out += d;
    }
    return out;
}

QList<QByteArray> decodeFields(const QByteArray &bytes, char s)
{
    const char d = char(s + 1);
    QList<QByteArray> out;
    const int n = bytes.size();
    if (n == 0)
        return out;
    int pos = 0;
    // Tells whether the previous field was quoted, which decides below if a delimiter merely
    // separates or also stands for an empty field.
    bool afterQuote = false;
    while (pos < n) {
        const char c = bytes.at(pos);
        if (c == s) {
            // Count the content first, then copy it.
            int i = pos + 1;
            int size = 0;
            int close = -1;
            while (i < n) {
                if (bytes.at(i) == s) {
                    // Two quote bytes in a row are one byte of content; a single one closes the
                    // field.
                    if (i + 1 < n && bytes.at(i + 1) == s) {
                        ++size;
                        i += 2;
                        continue;
                    }
                    close = i;
                    break;
                }
                ++size;
                ++i;
            }
            QByteArray content;
            content.reserve(size);
            const int end = close < 0 ? n : close;
            for (int k = pos + 1; k < end; ++k) {
                content += bytes.at(k);
                // Skips the second byte of a doubled quote.
                if (bytes.at(k) == s)
                    ++k;
            }
            out.append(content);
            // Without a closing quote the field runs to the end of the bytes, as the encoder
            // writes a quoted last field.
            if (close < 0)
                return out;
            // A closing quote as the very last byte means that one empty field follows.
            if (close == n - 1) {
                out.append(QByteArray());
                return out;
            }
            pos = close + 1;
            afterQuote = true;
        } else if (c == d) {
            // A delimiter at the end, where a field should start, separates two empty fields.
            if (pos == n - 1) {
                out.append(QByteArray());
                out.append(QByteArray());
                return out;
            }
            const char next = bytes.at(pos + 1);
            // After a quoted field, a delimiter before d or s is just the separator; elsewhere it
            // ends an empty field. So with s = 1 the bytes 2 x give "" and "x".
            if (!(afterQuote && (next == d || next == s)))
                out.append(QByteArray());
            ++pos;
            afterQuote = false;
        } else {
            const int end = bytes.indexOf(d, pos);
            if (end < 0) {
                out.append(bytes.mid(pos));
                return out;
            }
            out.append(bytes.mid(pos, end - pos));
            // A trailing delimiter means an empty last field: "a" and d give "a" and "".
            if (end == n - 1) {
                out.append(QByteArray());
                return out;
            }
            pos = end + 1;
            afterQuote = false;
        }
    }
    return out;
}

QByteArray int32Field(qint32 value)
{
    // Shifting the unsigned value keeps negative numbers well defined: 1000 is sent as e8 03 00 00
    // and -1 as four ff bytes.
    const quint32 v = quint32(value);
    QByteArray field(4, '\0');
    for (int i = 0; i < 4; ++i)
        field[i] = char((v >> (8 * i)) & 0xff);
    return field;
}

qint32 readInt32(const QByteArray &field, bool &ok)
{
    if (field.size() != 4) {
        // ok is cleared on failure but not set on success, so a caller sets it to true first and
        // can check several reads with one flag.
        ok = false;
        return 0;
    }
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(field.at(i));
    return qint32(v);
}

QByteArray optionalTextField(const QString &text)
{
    // The leading "1" keeps an empty text apart from a null one.
    if (text.isNull())
        return QByteArray();
    return QByteArray(1, '1') + text.toUtf8();
}

bool readBool(const QByteArray &field, bool &ok)
{
    // Compares byte values: the character "1" (0x31) is not accepted.
    if (field.size() == 1 && (field.at(0) == 0 || field.at(0) == 1))
        return field.at(0) == 1;
    ok = false;
    return false;
}

QString fieldText(const QByteArray &field)
{
    const int zero = field.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? field.left(zero) : field);
}

QStringList decodeTextList(const QByteArray &field)
{
    QStringList texts;
    for (const QByteArray &element : decodeFields(field, 5))
        texts.append(fieldText(element));
    return texts;
}

} // namespace zt
