// The exchange text of the image map editor, read from the clipboard: every
// cycle read stays within the page limit, and the counts within the caps.

#include "fuzzsupport.h"

#include "dialogs/imagemap/exchangetext.h"
#include "document/records/pagevalues.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    zt::ExchangeTextRead read;
    if (!zt::readExchangeText(text, read))
        return 0;
    if (read.lines.size() > zt::kExchangeTextMaxLines)
        zt::fuzz::fail("more region lines than the cap");
    qint64 vertices = 0;
    for (const zt::ExchangeTextLine &line : read.lines) {
        if (line.cycles.isEmpty() || line.kind < 0 || line.kind > 3)
            zt::fuzz::fail("a line without cycles or of an unknown kind");
        for (const zt::Cycle &cycle : line.cycles) {
            vertices += cycle.points.size();
            for (const QPoint &p : cycle.points) {
                if (qAbs(p.x()) > zt::kPageCoordinateLimit || qAbs(p.y()) > zt::kPageCoordinateLimit)
                    zt::fuzz::fail("a vertex beyond the page was read");
            }
        }
    }
    if (vertices > zt::kExchangeTextMaxVertices)
        zt::fuzz::fail("more vertices than the cap");
    return 0;
}
