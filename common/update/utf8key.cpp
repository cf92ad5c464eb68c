/*
 * Turns text into a letters-only key, byte by byte: "a7-" becomes "aHMX".
 */
#include "common/update/utf8key.h"

namespace zt {

QByteArray utf8Key(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray key;
    key.reserve(utf8.size() * 2);
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z') {
            key.append(c);
        } else if (b >= '0' && b <= '9') {
            key.append(static_cast<char>('A' + (b - '0')));
        } else {
            // Nibbles give K to Z and digits A to J, so the ranges never meet and different texts
            // keep different keys.
            key.append(static_cast<char>('K' + (b >> 4)));
            key.append(static_cast<char>('K' + (b & 0x0f)));
        }
    }
    return key;
}

} // namespace zt
