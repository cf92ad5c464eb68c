/*
 * Converts region column text to typed regions and back, and compares, moves, scales and selects
 * those regions. Reading splits the text at "|" and tries parseImageMapText on each token; what it
 * refuses is kept as text, so other tokens survive a round trip. Writing puts that kept text first
 * and then each region through imageMapText, so tokens may change order. The reader and the writer
 * must agree on the prefix, the three kind names and the "$" between cycles.
 */
#include "document/regions/imagemaptext.h"

#include "common/parsing/packedtext.h"
#include "document/regions/answerimages.h"

#include <climits>

namespace zt {

namespace {

const QLatin1String imagemaptextPrefix("ImageMap:");

const char *imagemaptextKindName(int kind)
{
    switch (kind) {
    case 1:
        return "Page";
    case 2:
        return "Exc";
    case 3:
        return "Answer";
    default:
        return nullptr;
    }
}

} // namespace

bool ImageMapTextRegion::equals(const ImageMapTextRegion &other) const
{
    if (kind != other.kind || cycles.size() != other.cycles.size() || fields != other.fields)
        return false;
    for (int i = 0; i < cycles.size(); ++i) {
        const Cycle &a = cycles.at(i);
        const Cycle &b = other.cycles.at(i);
        if (a.id != b.id || a.part != b.part || a.points != b.points)
            return false;
    }
    return true;
}

void ImageMapTextRegion::translate(int dx, int dy)
{
    for (Cycle &cycle : cycles)
        cycle.translate(dx, dy);
}

void ImageMapTextRegion::scale(double sx, double sy)
{
    // Taken before the loop changes the cycles, because the answer fields are rescaled by the
    // change of the first cycle's extent; afterwards the old size would be gone.
    const QSize before = cycles.isEmpty() ? QSize() : cycles.first().extent();
    for (Cycle &cycle : cycles)
        cycle.scale(sx, sy);
    if (kind != 3 || cycles.isEmpty())
        return;
    const QSize after = cycles.first().extent();
    rescaleAnswerImages(fields, before.width(), before.height(), after.width(), after.height());
}

QString imageMapText(const ImageMapTextRegion &region)
{
    const char *name = imagemaptextKindName(region.kind);
    if (!name)
        return QString();
    QStringList cycleTexts;
    for (const Cycle &cycle : region.cycles)
        cycleTexts << cycle.toString();
    QStringList list{QLatin1String(name), cycleTexts.join(QLatin1Char('$'))};
    list << region.fields;
    return imagemaptextPrefix + joinQuotedList(list);
}

bool parseImageMapText(ImageMapTextRegion &region, const QString &token)
{
    if (!token.startsWith(imagemaptextPrefix))
        return false;
    // Overwrites the region even if a later check fails, so a caller should pass a region it can
    // throw away, as fromRegionText does.
    region.fields = splitQuotedList(token.mid(imagemaptextPrefix.size()));
    // Kind name and cycle text must both be there; later fields may be missing.
    if (region.fields.size() < 2)
        return false;
    const QString name = region.fields.takeFirst();
    if (name == QLatin1String("Page"))
        region.kind = 1;
    else if (name == QLatin1String("Exc"))
        region.kind = 2;
    else if (name == QLatin1String("Answer"))
        region.kind = 3;
    else
        return false;
    const QStringList parts = region.fields.takeFirst().split(QLatin1Char('$'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    region.cycles.clear();
    for (const QString &part : parts) {
        const Cycle cycle(0, 0, part);
        // One cycle without points refuses the whole token, which fromRegionText then keeps
        // unchanged in otherText.
        if (cycle.points.isEmpty())
            return false;
        region.cycles << cycle;
    }
    return true;
}

void ImageMapTextList::fromRegionText(const QString &text)
{
    regions.clear();
    otherText.clear();
    const QStringList tokens = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        ImageMapTextRegion region;
        if (parseImageMapText(region, token)) {
            regions << region;
            continue;
        }
        if (!otherText.isEmpty())
            otherText += QLatin1Char('|');
        otherText += token;
    }
}

QString ImageMapTextList::toRegionText() const
{
    QString text = otherText;
    for (const ImageMapTextRegion &region : regions) {
        const QString token = imageMapText(region);
        // A region whose kind has no name, such as the default 0, is left out of the text.
        if (token.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('|');
        text += token;
    }
    return text;
}

QList<ImageMapTextRegion> regionsInRect(const QList<ImageMapTextRegion> &regions, int x, int y, int w, int h)
{
    QList<ImageMapTextRegion> inside;
    for (const ImageMapTextRegion &region : regions) {
        bool any = false;
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
        for (const Cycle &cycle : region.cycles) {
            for (const QPoint &p : cycle.points) {
                any = true;
                minX = qMin(minX, p.x());
                maxX = qMax(maxX, p.x());
                minY = qMin(minY, p.y());
                maxY = qMax(maxY, p.y());
            }
        }
        // The sums are made in 64 bits so that x + w cannot overflow int. With x 10 and w 100, a
        // region reaching 110 is kept and one reaching 111 is dropped; one without points is
        // dropped too.
        if (!any || minX < x || maxX > qint64(x) + w || minY < y || maxY > qint64(y) + h)
            continue;
        ImageMapTextRegion moved = region;
        moved.translate(-x, -y);
        inside << moved;
    }
    return inside;
}

} // namespace zt
