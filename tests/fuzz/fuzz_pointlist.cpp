// Page values read from document files: point lists of letter positions, the
// letter advance over any run of them, and the page scale texts.

#include "fuzzsupport.h"

#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"

#include <fuzzer/FuzzedDataProvider.h>

// One input is cut into numbers, a short letter string and a text, which feed the point list
// reader, the advance calculations and the scale readers. Only the point coordinates are checked
// here; the other results are dropped, so those calls are run for crashes and sanitizer reports.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The provider takes integers from the end of the data and strings from the front, so
    // reordering these reads changes what a stored input means.
    const int count = in.ConsumeIntegral<int>();
    const int start = in.ConsumeIntegral<int>();
    QList<int> lengths;
    for (int i = in.ConsumeIntegralInRange(0, 8); i > 0; --i)
        lengths << in.ConsumeIntegral<int>();
    const QString letters = QString::fromStdString(in.ConsumeRandomLengthString(64));
    const QString text = QString::fromStdString(in.ConsumeRemainingBytesAsString());

    QList<QPoint> points;
    zt::parsePointList(text, points);
    for (const QPoint &p : points) {
        if (qAbs(p.x()) > zt::kPageCoordinateLimit || qAbs(p.y()) > zt::kPageCoordinateLimit)
            zt::fuzz::fail("a point beyond the page was read");
    }
    // count and start span the whole int range, so they may be negative or far past the list.
    zt::averageLetterAdvance(count, points, start);
    zt::averageWordLetterAdvance(lengths, points);

    zt::PageCacheRecord page;
    page.letters = letters;
    page.coords = text;
    page.averageLetterAdvance();

    zt::isValidScale(text);
    zt::scaleTextPart(text);
    zt::scaleDecimalsOf(text);
    zt::measurementTextOf(text, letters, double(count));
    return 0;
}
