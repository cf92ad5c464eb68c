// Start tags of HTML, XML and SVG read without a parser, and the body test of
// downloaded pages. Every value range must lie inside the buffer.

#include "fuzzsupport.h"

#include "common/parsing/markupscan.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact copy, so that the sanitizer sees any read past the end.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QList<QByteArray> names;
    QList<int> starts;
    QList<int> lengths;
    const int end = zt::parseTagAttributes(names, starts, lengths, bytes.constData(), bytes.size());
    if (end < -1 || end > bytes.size())
        zt::fuzz::fail("parseTagAttributes ended outside the buffer");
    // After a fault the last name may lack its value; a whole tag gives one of each.
    if (starts.size() != lengths.size() || (end >= 0 && names.size() != starts.size()))
        zt::fuzz::fail("parseTagAttributes lists of different lengths");
    for (int i = 0; i < starts.size(); ++i) {
        const bool none = starts.at(i) == -1 && lengths.at(i) == -1;
        if (!none && (starts.at(i) < 0 || lengths.at(i) < 0 || starts.at(i) + lengths.at(i) > bytes.size()))
            zt::fuzz::fail("parseTagAttributes gave a value outside the buffer");
    }
    zt::hasBodyTag(bytes);
    return 0;
}
