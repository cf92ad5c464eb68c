// Image map regions read from document files: region and cycle texts, typed
// regions in an item's region text, im_id references, and what the program does
// with the polygons it read (sizes, hit tests, rectangles, moves and scales).

#include "fuzzsupport.h"

#include "document/regions/imagemapref.h"
#include "document/regions/imagemapregion.h"
#include "document/regions/imagemaptext.h"
#include "document/records/pagevalues.h"

#include <QTransform>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void fuzzRegionUseCycle(FuzzedDataProvider &in, zt::Cycle cycle)
{
    cycle.extent();
    cycle.contains(in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPoint<double>());
    const int kind = in.ConsumeIntegralInRange(0, 2);
    cycle.fitsKind(kind);
    zt::Cycle fitted = cycle;
    fitted.fitToKind(kind);
    cycle.translate(in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>());
    cycle.scale(in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPoint<double>());
    const double m[6] = {in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPoint<double>(),
                         in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPoint<double>(),
                         in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPoint<double>()};
    cycle.transform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5]));
    for (const QPoint &p : cycle.points) {
        if (qAbs(p.x()) > zt::kPageCoordinateLimit || qAbs(p.y()) > zt::kPageCoordinateLimit)
            zt::fuzz::fail("a changed polygon left the page");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int rowId = in.ConsumeIntegral<int>();
    const QString text = QString::fromStdString(in.ConsumeRandomLengthString(4096));

    zt::Region region;
    region.setCyclesFromText(rowId, text);
    region.actions << zt::RegionAction{in.ConsumeIntegral<int>(), in.ConsumeIntegralInRange(0, 2)};
    unsigned larger = 0;
    unsigned smaller = 0;
    region.extents(larger, smaller);
    region.toString();
    for (const zt::Cycle &cycle : region.cycles) {
        for (const QPoint &p : cycle.points) {
            if (qAbs(p.x()) > zt::kPageCoordinateLimit || qAbs(p.y()) > zt::kPageCoordinateLimit)
                zt::fuzz::fail("a point beyond the page was read");
        }
        fuzzRegionUseCycle(in, cycle);
    }
    zt::regionAt({region}, 0, QPointF(in.ConsumeFloatingPoint<double>(), in.ConsumeFloatingPoint<double>()));

    zt::ImageMapRef::fromString(text);

    zt::ImageMapTextList list;
    list.fromRegionText(text);
    const QString written = list.toRegionText();
    zt::ImageMapTextList again;
    again.fromRegionText(written);
    for (const zt::ImageMapTextRegion &typed : list.regions) {
        for (const zt::Cycle &cycle : typed.cycles)
            fuzzRegionUseCycle(in, cycle);
    }
    zt::regionsInRect(list.regions, in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(),
                      in.ConsumeIntegral<int>());
    return 0;
}
