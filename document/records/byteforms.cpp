#include "document/records/byteforms.h"

namespace zt {

namespace {

// Bit reader over the input, most significant bit first; holds at most 14 bits.
struct ByteformsBitReader {
    const QByteArray &in;
    int pos = 0;
    quint32 acc = 0;
    int bits = 0;

    explicit ByteformsBitReader(const QByteArray &bytes) : in(bytes) {}

    // Tops the pending bits up to at least 7 when input remains; false when fewer
    // than 7 bits are pending and the input is exhausted.
    bool fill()
    {
        if (bits >= 7)
            return true;
        if (pos >= in.size())
            return false;
        acc = (acc << 8) | quint8(in.at(pos++));
        bits += 8;
        return true;
    }
    int peek7() const { return int((acc >> (bits - 7)) & 0x7F); }
    void consume(int n)
    {
        bits -= n;
        acc &= (1u << bits) - 1u;
    }
    // The pending bits (1 to 6) left-aligned in 7 bits, -1 when none is pending.
    int lastGroup() const { return bits > 0 ? int((acc << (7 - bits)) & 0x7F) : -1; }
};

// Bit writer that outputs whole bytes as soon as 8 bits are held.
struct ByteformsBitWriter {
    QByteArray out;
    quint32 acc = 0;
    int bits = 0;

    void put(quint32 value, int n)
    {
        acc = (acc << n) | (value & ((1u << n) - 1u));
        bits += n;
        if (bits >= 8) {
            out.append(char((acc >> (bits - 8)) & 0xFF));
            bits -= 8;
            acc &= (1u << bits) - 1u;
        }
    }
};

// Symbol of a 7-bit group while avoiding one byte value, and how many bits it uses.
int byteformsAvoidingSymbol(int d, int excluded, int &used)
{
    if (d < 124) {
        used = 7;
        if (excluded < 125 && d >= excluded - 1)
            return d + 2;
        return d + 1;
    }
    used = 6;
    int s = (d >> 1) | 0x40;
    if (excluded >= 125 && excluded >= s)
        --s;
    return s;
}

bool byteformsIsLowerHexDigit(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

QByteArray packBytes7(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 7 + 1);
    ByteformsBitReader r(bytes);
    while (r.fill()) {
        int d = r.peek7();
        if (d >= 126) {
            out.append(char(127));
            r.consume(6);
        } else {
            out.append(char(d + 1));
            r.consume(7);
        }
    }
    int last = r.lastGroup();
    if (last >= 0)
        out.append(char(last | 1));
    return out;
}

QByteArray unpackBytes7(const QByteArray &packed)
{
    ByteformsBitWriter w;
    w.out.reserve(packed.size() * 7 / 8 + 1);
    for (char c : packed) {
        int s = quint8(c);
        if (s == 127)
            w.put(0x3F, 6);
        else
            w.put(quint32(s - 1), 7);
    }
    return w.out;
}

QByteArray packBytes7Avoiding(const QByteArray &bytes, int excluded)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 7 + 1);
    ByteformsBitReader r(bytes);
    int used = 0;
    while (r.fill()) {
        out.append(char(byteformsAvoidingSymbol(r.peek7(), excluded, used)));
        r.consume(used);
    }
    int last = r.lastGroup();
    if (last >= 0)
        out.append(char(byteformsAvoidingSymbol(last, excluded, used)));
    return out;
}

QByteArray unpackBytes7Avoiding(const QByteArray &packed, int excluded)
{
    ByteformsBitWriter w;
    w.out.reserve(packed.size() * 7 / 8 + 1);
    for (char c : packed) {
        int s = quint8(c);
        if (excluded <= 124) {
            if (s < 126)
                w.put(quint32(s > excluded ? s - 2 : s - 1), 7);
            else
                w.put(quint32(s & 0x3F), 6);
        } else {
            if (s < 125)
                w.put(quint32(s - 1), 7);
            else
                w.put(quint32((s < excluded ? s + 1 : s) & 0x3F), 6);
        }
    }
    return w.out;
}

QString blobToText(const QByteArray &bytes)
{
    QByteArray packed = packBytes7(bytes);
    for (char c : packed) {
        if (!byteformsIsLowerHexDigit(quint8(c)))
            return QString::fromLatin1(packed);
    }
    return QString::fromLatin1(bytes.toHex());
}

QByteArray blobFromText(const QString &text)
{
    for (QChar c : text) {
        if (!byteformsIsLowerHexDigit(c.unicode()))
            return unpackBytes7(text.toLatin1());
    }
    return QByteArray::fromHex(text.toLatin1());
}

} // namespace zt
