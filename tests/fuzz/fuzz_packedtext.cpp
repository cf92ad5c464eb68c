// The 64-symbol packing and the quoted lists, read from any text, and their round
// trips: what is written reads back unchanged.

#include "fuzzsupport.h"

#include "common/parsing/packedtext.h"

// Arbitrary bytes go through the unpacking and splitting readers; values then pass through the
// matching writer and reader and must come out equal.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    zt::unpackText6(bytes);
    int n = 0;
    // The number is compared, not the text, so another spelling of the same number is no failure.
    if (zt::textToInt6(bytes, n)) {
        int back = 0;
        if (!zt::textToInt6(zt::intToText6(n), back) || back != n)
            zt::fuzz::fail("intToText6 does not read back");
    }
    QByteArray sevenBit = bytes;
    // Clearing the top bit limits this round trip to bytes 0 to 127: 0xC3 becomes 0x43.
    for (char &c : sevenBit)
        c = char(c & 0x7F);
    if (zt::unpackText6(zt::packText6(sevenBit)) != sevenBit)
        zt::fuzz::fail("packText6 does not unpack to its text");

    const QStringList list = zt::splitQuotedList(QString::fromUtf8(bytes));
    if (zt::splitQuotedList(zt::joinQuotedList(list)) != list)
        zt::fuzz::fail("joinQuotedList does not split back");
    // An input starting with 'a' (0x61, odd) uses the single quote; the size test keeps data[0]
    // unread on empty input.
    const char quote = size > 0 && (data[0] & 1) ? '\'' : '"';
    const QList<QByteArray> parts = zt::splitQuotedBytes(bytes, quote);
    if (zt::splitQuotedBytes(zt::joinQuotedBytes(parts, quote), quote) != parts)
        zt::fuzz::fail("joinQuotedBytes does not split back");
    return 0;
}
