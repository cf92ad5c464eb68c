/*
 * Pairs the pictures cut out of one map polygon with the web items lying over them and stores the
 * polygon's regions in the item that should carry them. pairLinkedItems() filters the rows by
 * reference and matches them through findLinkedPartner(); applyRegions() then writes through the
 * document. The pairs hold bare pointers into the caller's rows, so that list must outlive them
 * unchanged. Region text is written only when its tokens really change.
 */
#include "dialogs/imagemap/linkeditems.h"

#include "document/records/fileitem.h"
#include "document/regions/imagemapref.h"
#include "document/scrivofile.h"
#include "scene/items/itemimages.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <limits>

namespace zt {

namespace {

int linkeditemsGroup(int groupId)
{
    return groupId < 0 ? 0 : groupId;
}

// Two invalid references don't match each other, so rows without a usable reference are never
// taken for linked ones.
bool linkeditemsSameRef(const ImageMapRef &a, const ImageMapRef &b)
{
    return a.isValid() && b.isValid() && a.imageMapId == b.imageMapId && a.part == b.part;
}

void linkeditemsWrite(ScrivoFile *document, const FileItem &item, const QString &text)
{
    if (document)
        document->setItemRegion(item.id, text);
}

} // namespace

// Only a has its type tested. The layer test is strict, so an item never matches itself.
bool sameWebItem(const FileItem &a, const FileItem &b)
{
    return a.type == QLatin1String("web") && a.pgId == b.pgId && a.left == b.left && a.top == b.top
           && a.width == b.width && a.height == b.height && a.layer > b.layer && a.createdBy == b.createdBy
           && linkeditemsGroup(a.groupId) == linkeditemsGroup(b.groupId);
}

// A smaller layer gap beats any distance: for a web item in layer 5, a picture in layer 4 (gap 1)
// wins over one in layer 3 (gap 2) even if its edges fit worse. The distance decides only between
// equal gaps.
int findLinkedPartner(const FileItem &web, const QList<const FileItem *> &candidates, bool sameGeometry)
{
    qint64 bestGap = INT_MAX;
    double bestDistance = std::numeric_limits<double>::infinity();
    int best = -1;
    // Going backwards with strict comparisons below lets the later row keep a full tie.
    for (int i = candidates.size() - 1; i >= 0; --i) {
        const FileItem &c = *candidates.at(i);
        if (c.pgId != web.pgId || c.createdBy != web.createdBy
            || linkeditemsGroup(c.groupId) != linkeditemsGroup(web.groupId))
            continue;
        if (sameGeometry
            && (c.left != web.left || c.top != web.top || c.width != web.width || c.height != web.height))
            continue;
        // Widened to 64 bits, because the difference of two int layers can overflow an int.
        qint64 gap = 0;
        if (c.type == QLatin1String("image"))
            gap = qint64(web.layer) - c.layer;
        else if (c.type == QLatin1String("web"))
            gap = qint64(c.layer) - web.layer;
        else
            continue;
        if (gap < 1 || gap > bestGap)
            continue;
        const auto sq = [](double v) { return v * v; };
        // The sum of the squared offsets of the four edges. A picture of equal size shifted by 3
        // and 4 gives 9 + 16 + 9 + 16 = 50.
        const double distance = sq(double(c.left) - web.left) + sq(double(c.top) - web.top)
                                + sq(double(c.left) + c.width - (double(web.left) + web.width))
                                + sq(double(c.top) + c.height - (double(web.top) + web.height));
        if (gap < bestGap || distance < bestDistance) {
            bestGap = gap;
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QList<LinkedItemPair *> pairLinkedItems(const QString &reference, const QList<FileItem> &rows)
{
    const ImageMapRef ref = ImageMapRef::fromString(reference);
    QList<const FileItem *> images;
    QList<const FileItem *> webs;
    for (const FileItem &row : rows) {
        if (!linkeditemsSameRef(ImageMapRef::fromString(row.imId), ref))
            continue;
        if (row.type == QLatin1String("image"))
            images.append(&row);
        else if (row.type == QLatin1String("web"))
            webs.append(&row);
    }
    QList<LinkedItemPair *> pairs;
    // Exact fits are paired first, so that a loosely placed web item can't take the picture that
    // another one covers exactly.
    for (const bool sameGeometry : {true, false}) {
        for (int w = webs.size() - 1; w >= 0; --w) {
            const int found = findLinkedPartner(*webs.at(w), images, sameGeometry);
            if (found < 0)
                continue;
            // Both partners leave their lists, so each item ends up in one pair only. The backward
            // loop keeps the remaining web indexes valid.
            pairs.append(new LinkedItemPair{images.at(found), webs.at(w), QRect()});
            images.removeAt(found);
            webs.removeAt(w);
        }
    }
    for (int i = images.size() - 1; i >= 0; --i)
        pairs.append(new LinkedItemPair{images.at(i), nullptr, QRect()});
    for (int i = webs.size() - 1; i >= 0; --i)
        pairs.append(new LinkedItemPair{nullptr, webs.at(i), QRect()});
    return pairs;
}

void LinkedItemPair::applyRegions(ScrivoFile *document, const QList<ImageMapTextRegion> &regions, int boxWidth,
                                  int boxHeight) const
{
    // Regions live in one item of a pair. Old ones in the covered picture are cleared first, or
    // they would remain beside those of the web item.
    if (image && web) {
        ImageMapTextList own;
        own.fromRegionText(image->region);
        if (!own.regions.isEmpty()) {
            own.regions.clear();
            linkeditemsWrite(document, *image, own.toRegionText());
        }
    }
    const FileItem *target = web ? web : image;
    if (!target)
        return;
    ImageMapTextList list;
    list.fromRegionText(target->region);
    if (regions.isEmpty()) {
        if (!list.regions.isEmpty()) {
            list.regions.clear();
            linkeditemsWrite(document, *target, list.toRegionText());
        }
        return;
    }
    list.regions = regions;
    // Only a picture needs scaling. For a box of 200 x 300 and a picture of 800 x 600, x is
    // multiplied by 4 and y by 2.
    if (target == image && boxWidth >= 1 && boxHeight >= 1) {
        // The row is read afresh for its current source; an id that doesn't match means it was not
        // found, and the regions stay unscaled.
        const FileItem row = ScrivoFile::selectItemsById(image->id);
        if (row.id == image->id) {
            // Saving asks for no download: a picture not at hand keeps the box's scale.
            bool pending = false;
            bool wouldDownload = false;
            const QSize size = itemImageSize(&pending, 0, row.pgId, row.id, row.home, row.src, row.createdBy,
                                             nullptr, &wouldDownload);
            if (size.width() > 0 && size.height() > 0) {
                const double sx = double(size.width()) / boxWidth;
                const double sy = double(size.height()) / boxHeight;
                if (sx != 1 || sy != 1) {
                    for (ImageMapTextRegion &region : list.regions)
                        region.scale(sx, sy);
                }
            }
        }
    }
    const QString text = list.toRegionText();
    if (regionTokensDiffer(target->region, text))
        linkeditemsWrite(document, *target, text);
}

// Sorting makes the order irrelevant while duplicates still count: "a|b" equals "b|a", but "a|a"
// differs from "a".
bool regionTokensDiffer(const QString &oldText, const QString &newText)
{
    QStringList a = oldText.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList b = newText.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a != b;
}

// Deletes the pairs alone; the file items they point to belong to the caller's rows.
void deleteLinkedItemPairs(QList<LinkedItemPair *> &pairs)
{
    for (int i = pairs.size() - 1; i >= 0; --i)
        delete pairs.at(i);
    pairs.clear();
}

} // namespace zt
