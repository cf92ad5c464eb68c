#pragma once
// Animated GIF files for tests (Qt reads GIF but cannot write it): up to four
// frames, each filled with one colour, written with a four-colour table and
// the shortest LZW stream there is (a clear code before every pixel, so the
// code width stays 3 bits).

#include <QByteArray>
#include <QColor>
#include <QList>

namespace zt::test {

// delay: per frame, in hundredths of a second; loopForever adds the NETSCAPE
// block that makes readers repeat the animation without end.
inline QByteArray tinyGif(const QList<QColor> &frames, int width, int height, int delay, bool loopForever)
{
    QByteArray gif("GIF89a");
    auto le16 = [&gif](int v) {
        gif.append(char(v & 0xff));
        gif.append(char((v >> 8) & 0xff));
    };
    le16(width);
    le16(height);
    gif.append(char(0x91)); // a global table of four colours
    gif.append(char(0));
    gif.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QColor c = frames.value(i, Qt::black);
        gif.append(char(c.red()));
        gif.append(char(c.green()));
        gif.append(char(c.blue()));
    }
    if (loopForever)
        gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int f = 0; f < frames.size() && f < 4; ++f) {
        gif.append("\x21\xF9\x04\x04", 4);
        le16(delay);
        gif.append(char(0));
        gif.append(char(0));
        gif.append(char(0x2C));
        le16(0);
        le16(0);
        le16(width);
        le16(height);
        gif.append(char(0));
        gif.append(char(2)); // minimum code size: clear 4, end 5
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        auto put = [&](quint32 code) {
            bits |= code << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        };
        for (int p = 0; p < width * height; ++p) {
            put(4);
            put(quint32(f));
        }
        put(5);
        if (count > 0)
            data.append(char(bits & 0xff));
        for (int i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            gif.append(char(block.size()));
            gif.append(block);
        }
        gif.append(char(0));
    }
    gif.append(char(0x3B));
    return gif;
}

} // namespace zt::test
