/*
 * Holds the editor's regions as a linked list in stored order, builds their cycles, points and
 * lines in the scene, and turns them back into records. Loading goes through
 * addRegionFromRecord(), which grows each ring point by point with insertPointAfter(); collecting
 * goes through liveRecords(), which leaves out removed regions. pendingChanges() compares the live
 * regions with the stored ones by position, so the order of the list matters. save() hands the
 * collected records to the document and only after that replaces the stored copy and empties the
 * undo log. A null storedRegions selects the exercise form throughout.
 */
#include "dialogs/imagemap/imagemapdialogdata.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogcycle.h"
#include "dialogs/imagemap/imagemapdialogpoint.h"
#include "dialogs/imagemap/imagemapdialogregion.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/linkeditems.h"
#include "dialogs/imagemap/mappages.h"
#include "document/content/svgtextsymbols.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <climits>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLineItem>

namespace zt {

namespace {

// The size limit of SVG text files, as for the glyph data beside pages.
constexpr qint64 kImageMapSvgTextMaxBytes = 500ll * 1024 * 1024;

QString imagemapdataTr(const char *text)
{
    return QCoreApplication::translate("ImageMapDialogData", text);
}

} // namespace

// Width and height are raised to at least 1 because pictureScale() divides by them. Both forms
// load the regions, collect them, clear them and load the collected result, so that editing starts
// from regions in the shape a save would produce. The stored list itself is not touched here, so
// pendingChanges() may report a change straight after opening if collecting altered a point.
ImageMapDialogData::ImageMapDialogData(ImageMapDialog *window, int itemId, int pageId, QList<Region> *storedRegions,
                                       int width, int height, const QList<Region> *itemImageMaps)
    : itemId(itemId), pageId(pageId), storedRegions(storedRegions), itemImageMaps(itemImageMaps),
      mapWidth(width > 0 ? width : 1), mapHeight(height > 0 ? height : 1), window(window)
{
    scene = new ImageMapDialogScene(window);
    undoLog = new ImageMapDialogUndolog(this, window);
    if (storedRegions) {
        // Set before collecting, because collectRegions() writes this value into the records.
        actionType = storedActionType();
        loadRegions(*storedRegions);
        QList<Region> normalised;
        collectRegions(normalised);
        clearRegions();
        loadRegions(normalised);
        return;
    }
    typedRegions.fromRegionText(ScrivoFile::itemRegion(itemId));
    loadTypedRegions(typedRegions);
    bool hasPage = false;
    // Kind 1 is a page. The preference supplies page rectangles only when the item's own text has
    // none.
    for (const ImageMapTextRegion &typed : typedRegions.regions)
        hasPage = hasPage || typed.kind == 1;
    ScrivoFile *document = currentDocument();
    if (!hasPage && document) {
        for (const QRect &rect :
             pageRectsFromPreference(document->preference(QStringLiteral("ImageMapPages")), mapWidth, mapHeight)) {
            Region record;
            // The corners run down the left side first, then along the bottom and up the right
            // side. The id -1 marks a cycle that has no stored row, and carryRegionsIntoCutOuts()
            // passes over such ids.
            record.cycles << Cycle(-1, -1,
                                   QList<QPoint>{rect.topLeft(), QPoint(rect.left(), rect.bottom()),
                                                 rect.bottomRight(), QPoint(rect.right(), rect.top())});
            addRegionFromRecord(1, record);
            // Set inside the loop, so it stays false when the preference yields no rectangle.
            // While it is set, pendingChanges() answers 1, since these pages are not yet in the
            // item's text.
            pagesFromPreference = true;
        }
    }
    ImageMapTextList normalised;
    collectTypedRegions(normalised);
    clearRegions();
    loadTypedRegions(normalised);
}

ImageMapDialogData::~ImageMapDialogData()
{
    // Regions go first: clearing them uses the undo log, and a graphics scene deletes the items it
    // still holds, which the cycles would then free again.
    clearRegions();
    delete scene;
    delete undoLog;
}

void ImageMapDialogData::setBackground(const QString &, const QImage &image, const QTransform &, int, int)
{
    picture = image;
}

QString ImageMapDialogData::loadSvgTextSource(QByteArray &drawing, const QString &path)
{
    // Both buffers are emptied up front and again on each later failure, so text from an earlier
    // file never remains after an error.
    drawing.clear();
    svgTextSource.clear();
    const QString notFound = imagemapdataTr("Nenalezen soubor \"%1\".").arg(path);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    bool inside = false;
    // Without a document folder there is no media folder: its bases would be
    // the root and the whole home documents folder.
    for (bool home : {false, true}) {
        if (currentDocumentDir().isEmpty())
            break;
        const QString base = mediaBaseDir(home);
        inside = inside || (!base.isEmpty() && isInsideDir(absolute, QDir(base)));
    }
    // A path outside both media folders gets the same message as a missing file, and so does a
    // file over the size limit.
    if (!inside)
        return notFound;
    QFile file(absolute);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? imagemapdataTr("Nelze otevřít soubor \"%1\".").arg(path) : notFound;
    const qint64 size = file.size();
    if (size > kImageMapSvgTextMaxBytes)
        return notFound;
    svgTextSource = file.read(size);
    // A short read counts as a failure; a partial text is not passed on to the builder.
    if (svgTextSource.size() != size) {
        svgTextSource.clear();
        return imagemapdataTr("Nepodařilo se načíst obsah souboru \"%1\".").arg(path);
    }
    file.close();
    QString errorText;
    const SvgTextBuilder &builder = svgTextBuilder();
    // With no builder set the result is 1, which ends in the message about an unrecognised format.
    // For -1 the builder's errorText is used as the name of the symbol.
    const int result = builder ? builder(errorText, drawing, svgTextSource, QString()) : 1;
    if (result == 0)
        return QString();
    svgTextSource.clear();
    drawing.clear();
    if (result == -1)
        return imagemapdataTr("Nepodařilo se zjistit rozměry symbolu \"%1\" definovaného v souboru \"%2\".")
            .arg(errorText, path);
    return imagemapdataTr("Formát dat souboru \"%1\" nebyl rozpoznán, chyba %2.").arg(path, errorText);
}

QGraphicsLineItem *ImageMapDialogData::makeEdgeLine(int kind, const QPointF &from, const QPointF &to)
{
    auto *line = new QGraphicsLineItem(QLineF(from, to));
    line->setZValue(3);
    if (window) {
        QPen pen = line->pen();
        pen.setColor(window->colorOfKind(kind));
        // A cosmetic pen keeps its width on the screen at any zoom.
        pen.setCosmetic(true);
        line->setPen(pen);
    }
    // The scene owns the line from here on; deleting a line item also takes it out of the scene.
    scene->addItem(line);
    return line;
}

ImageMapDialogRegion *ImageMapDialogData::addRegion(int kind, int cycleId, int cyclePart, const QPointF &position)
{
    auto *region = new ImageMapDialogRegion(window, kind);
    // Follows the address of each next pointer to the end, so the empty list needs no case of its
    // own and a new region comes last.
    ImageMapDialogRegion **link = &firstRegion;
    while (*link)
        link = &(*link)->next;
    *link = region;
    addCycle(cycleId, cyclePart, region, position);
    if (window)
        window->updateButtons();
    return region;
}

ImageMapDialogCycle *ImageMapDialogData::addCycle(int cycleId, int cyclePart, ImageMapDialogRegion *region,
                                                  const QPointF &position)
{
    // The new cycle is a lone point without links or lines; insertPointAfter() closes the ring
    // once a second point comes.
    auto *cycle = new ImageMapDialogCycle(&selection, cycleId, cyclePart, region);
    cycle->firstPoint = new ImageMapDialogPoint(&selection, cycle, position);
    region->addCycle(cycle);
    scene->addItem(cycle->firstPoint);
    return cycle;
}

// Links a new point between the given one and its next. There are three cases, because a lone
// point has no line, two points share one line, and from three points on each pair of neighbours
// has its own.
ImageMapDialogPoint *ImageMapDialogData::insertPointAfter(ImageMapDialogPoint *point, const QPointF &position)
{
    const int kind = point->cycle->region ? point->cycle->region->kind : 0;
    auto *added = new ImageMapDialogPoint(&selection, point->cycle, position);
    // The lone point P and the new N become each other's next and previous, and all four line
    // pointers refer to one item.
    if (!point->next) {
        point->next = point->previous = added;
        added->next = added->previous = point;
        QGraphicsLineItem *line = makeEdgeLine(kind, point->pos(), position);
        point->lineToNext = point->lineToPrevious = added->lineToNext = added->lineToPrevious = line;
    } else {
        ImageMapDialogPoint *after = point->next;
        const bool two = after->next == point;
        point->next = added;
        added->previous = point;
        added->next = after;
        after->previous = added;
        QGraphicsLineItem *toAfter = makeEdgeLine(kind, position, after->pos());
        added->lineToNext = toAfter;
        // This overwrites a pointer to the old line, which is still reachable through
        // point->lineToNext and is put to use again below.
        after->lineToPrevious = toAfter;
        if (two) {
            // The shared line stays between the old two; P and N get a line of their own.
            QGraphicsLineItem *shared = point->lineToNext;
            QGraphicsLineItem *toAdded = makeEdgeLine(kind, point->pos(), position);
            point->lineToNext = toAdded;
            added->lineToPrevious = toAdded;
            point->lineToPrevious = shared;
            after->lineToNext = shared;
            setEdgeLine(shared, after->pos(), point->pos());
        } else {
            // In a ring of three or more, the old line from P is shortened to end at N, and the
            // new line covers the rest.
            added->lineToPrevious = point->lineToNext;
            setEdgeLine(point->lineToNext, point->pos(), position);
        }
    }
    scene->addItem(added);
    return added;
}

// Shrinks the ring by taking away its first point again and again, or grows it by adding points
// after the first. At least one point stays, so a count of 0 has the same effect as 1. Growing
// needs a cycle that already has its first point.
void ImageMapDialogData::setCyclePointCount(ImageMapDialogCycle *cycle, int count)
{
    int m = cycle->pointCount();
    while (m > count && m > 1) {
        ImageMapDialogPoint *f = cycle->firstPoint;
        ImageMapDialogPoint *q = f->previous;
        ImageMapDialogPoint *r = f->next;
        cycle->firstPoint = q;
        // The selection passes to the point that becomes first, so shrinking a selected ring does
        // not lose it.
        if (f->isSelected())
            q->setSelected(1);
        // Here Q and R are the same point, and the one shared line is deleted once. Q is left as a
        // lone point with all links null, which is how insertPointAfter() recognises one.
        if (m == 2) {
            delete f->lineToNext;
            q->next = q->previous = nullptr;
            q->lineToNext = q->lineToPrevious = nullptr;
        } else if (m == 3) {
            // Both of F's lines go; Q and R share the line that already joins them.
            QGraphicsLineItem *kept = r->lineToNext;
            delete f->lineToPrevious;
            delete f->lineToNext;
            q->next = r;
            r->previous = q;
            q->lineToNext = q->lineToPrevious = r->lineToNext = r->lineToPrevious = kept;
            setEdgeLine(kept, r->pos(), q->pos());
        } else {
            delete f->lineToPrevious;
            // The line from F to R is kept and stretched to run from Q to R. R already refers to
            // it as lineToPrevious, so only Q's pointer changes.
            QGraphicsLineItem *kept = f->lineToNext;
            q->next = r;
            r->previous = q;
            q->lineToNext = kept;
            setEdgeLine(kept, q->pos(), r->pos());
        }
        f->next = f->previous = nullptr;
        f->lineToNext = f->lineToPrevious = nullptr;
        delete f;
        --m;
    }
    while (m < count) {
        // Added points lie exactly on the first one, and their positions are left for the caller
        // to set. Going from 2 to 4 points gives three points on one spot.
        insertPointAfter(cycle->firstPoint, cycle->firstPoint->pos());
        ++m;
    }
    // Line items start out visible, so those made above must be hidden again if the cycle or the
    // point is.
    for (ImageMapDialogPoint *p : cycle->walk()) {
        if (p->lineToPrevious)
            p->lineToPrevious->setVisible(!cycle->hidden && p->isVisible());
    }
}

ImageMapDialogRegion *ImageMapDialogData::addRegionFromRecord(int kind, const Region &record)
{
    ImageMapDialogRegion *region = nullptr;
    // Cycles without points are skipped, and the region is made only at the first one that has
    // some. A record with no such cycle adds nothing and gives null, which callers must expect.
    for (const Cycle &cycle : record.cycles) {
        if (cycle.points.isEmpty())
            continue;
        ImageMapDialogCycle *added = nullptr;
        if (!region) {
            region = addRegion(kind, cycle.id, cycle.part, QPointF(cycle.points.first()));
            region->ids = record.ids;
            region->actions = record.actions;
            region->ord = record.ord;
            // addRegion() has already made this first cycle with its first point, so the loop
            // below starts at index 1.
            added = region->cycles.last();
        } else {
            added = addCycle(cycle.id, cycle.part, region, QPointF(cycle.points.first()));
        }
        ImageMapDialogPoint *point = added->firstPoint;
        for (int i = 1; i < cycle.points.size(); ++i)
            point = insertPointAfter(point, QPointF(cycle.points.at(i)));
    }
    return region;
}

void ImageMapDialogData::clearRegions()
{
    // The log is emptied before the regions are freed, so that no undo step is left for a region
    // that is gone.
    undoLog->clear();
    while (firstRegion) {
        ImageMapDialogRegion *region = firstRegion;
        // The next pointer is read before the region holding it is deleted.
        firstRegion = region->next;
        region->removeLabels();
        delete region;
    }
}

QList<ImageMapDialogRegion *> ImageMapDialogData::regions() const
{
    QList<ImageMapDialogRegion *> list;
    // Removed regions are in this list too, unlike in liveRecords().
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next)
        list << r;
    return list;
}

ImageMapDialogPoint *ImageMapDialogData::firstSelectedPoint() const
{
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next) {
        if (ImageMapDialogPoint *p = r->firstSelectedPoint())
            return p;
    }
    return nullptr;
}

void ImageMapDialogData::deselectAll()
{
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next)
        r->setAllSelected(false);
}

void ImageMapDialogData::pictureScale(double &sx, double &sy) const
{
    // Picture pixels per map unit: a picture 2000 wide over a map 1000 wide gives 2. A missing
    // picture counts as one pixel, so the factors never become 0.
    sx = double(picture.width() > 0 ? picture.width() : 1) / mapWidth;
    sy = double(picture.height() > 0 ? picture.height() : 1) / mapHeight;
}

QRect ImageMapDialogData::cycleBounds(const ImageMapDialogCycle *cycle) const
{
    return cycleBoundsIn(*cycle, mapWidth, mapHeight);
}

CycleCorners ImageMapDialogData::cycleCorners(const ImageMapDialogRegion *region) const
{
    return cyclesByCorner(*region, mapWidth, mapHeight);
}

QPixmap ImageMapDialogData::cutOutStrip(int &total, int &height, QList<SvgTextFragment> &fragments,
                                        const CycleCorners &corners, const QColor &background) const
{
    double sx = 1, sy = 1;
    pictureScale(sx, sy);
    return renderCutOutStrip(total, height, fragments, corners, sx, sy, picture, svgTextSource, background);
}

void ImageMapDialogData::loadRegions(const QList<Region> &records)
{
    undoLog->clear();
    // Records are added behind the regions already there; call clearRegions() first to replace
    // them.
    for (const Region &record : records)
        addRegionFromRecord(0, record);
}

QList<QPair<ImageMapDialogRegion *, Region>> ImageMapDialogData::liveRecords() const
{
    QList<QPair<ImageMapDialogRegion *, Region>> live;
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next) {
        if (r->isRemoved())
            continue;
        Region record;
        r->toRegion(record, mapWidth, mapHeight);
        // A region whose cycles all drop out while collecting is left out, so positions in this
        // list can differ from those in regions().
        if (!record.cycles.isEmpty())
            live << qMakePair(r, record);
    }
    return live;
}

void ImageMapDialogData::collectRegions(QList<Region> &records) const
{
    records.clear();
    for (auto &entry : liveRecords()) {
        // The action type belongs to the whole map, so each record gets the same value.
        entry.second.actionType = actionType;
        records << entry.second;
    }
}

void ImageMapDialogData::loadTypedRegions(const ImageMapTextList &list)
{
    undoLog->clear();
    for (const ImageMapTextRegion &typed : list.regions) {
        Region record;
        record.cycles = typed.cycles;
        // A record without points gives no region, and its answers are dropped with it.
        if (ImageMapDialogRegion *region = addRegionFromRecord(typed.kind, record))
            region->answers = typed.fields;
    }
}

void ImageMapDialogData::collectTypedRegions(ImageMapTextList &list) const
{
    list.regions.clear();
    for (const auto &entry : liveRecords())
        list.regions << ImageMapTextRegion{entry.first->kind, entry.second.cycles, entry.first->answers};
}

int ImageMapDialogData::storedActionType() const
{
    // The first record speaks for the whole list, and any value other than 1 counts as 0.
    return storedRegions && !storedRegions->isEmpty() && storedRegions->first().actionType == 1 ? 1 : 0;
}

QString ImageMapDialogData::storedCycleText(const ImageMapDialogCycle *cycle) const
{
    if (!storedRegions)
        return QString();
    // Searches from the end, so if two stored cycles share id and part, the later one is used.
    for (int i = storedRegions->size() - 1; i >= 0; --i) {
        const QList<Cycle> &cycles = storedRegions->at(i).cycles;
        for (int j = cycles.size() - 1; j >= 0; --j) {
            if (cycles.at(j).id == cycle->id && cycles.at(j).part == cycle->part)
                return cycles.at(j).toString();
        }
    }
    return QString();
}

// Gives 0 for no change, 1 for changed content, and -1 when the live regions no longer pair up
// with the stored ones: another number of regions or cycles, or another id or part. The exercise
// form gives only 0 or 1.
int ImageMapDialogData::pendingChanges() const
{
    if (!storedRegions) {
        if (pagesFromPreference)
            return 1;
        ImageMapTextList live;
        collectTypedRegions(live);
        if (live.regions.size() != typedRegions.regions.size())
            return 1;
        for (int i = 0; i < live.regions.size(); ++i) {
            if (!live.regions.at(i).equals(typedRegions.regions.at(i)))
                return 1;
        }
        return 0;
    }
    const int n = storedRegions->size();
    // Counts the regions that are not removed and is the index of the stored record each is
    // compared with. With three stored regions and the second removed, the third live one meets
    // the second record.
    int i = 0;
    bool changed = false;
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next) {
        if (r->isRemoved())
            continue;
        if (i >= n)
            return -1;
        Region live;
        r->toRegion(live, mapWidth, mapHeight);
        const Region &stored = storedRegions->at(i);
        // A difference in content is only noted here, because a later region may still turn the
        // answer into -1.
        if (!sameActions(live.actions, stored.actions) || live.ord != stored.ord)
            changed = true;
        if (live.cycles.size() != stored.cycles.size())
            return -1;
        for (int c = live.cycles.size() - 1; c >= 0; --c) {
            const Cycle &a = live.cycles.at(c);
            const Cycle &b = stored.cycles.at(c);
            if (a.id != b.id || a.part != b.part)
                return -1;
            if (a.points != b.points)
                changed = true;
        }
        ++i;
    }
    // Fewer live regions than stored ones: at least one was removed.
    if (i != n)
        return -1;
    if (changed)
        return 1;
    if (storedActionType() != actionType)
        return 1;
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next) {
        for (ImageMapDialogCycle *cycle : r->cycles) {
            // A set firstFlag counts as a change even where all points match. Removed regions and
            // hidden cycles are looked at as well.
            if (cycle->firstFlag)
                return 1;
        }
    }
    return 0;
}

ImageMapDialogCycle *ImageMapDialogData::cycleOfMark(int mark) const
{
    // Hidden cycles and removed regions are searched too; an unknown mark gives null.
    for (ImageMapDialogRegion *r = firstRegion; r; r = r->next) {
        for (ImageMapDialogCycle *cycle : r->cycles) {
            if (cycle->mark == mark)
                return cycle;
        }
    }
    return nullptr;
}

bool ImageMapDialogData::save(QWidget *parent)
{
    ScrivoFile *document = currentDocument();
    if (storedRegions) {
        // The edits reach the item's list only once the store has taken them,
        // so a failed save leaves the list, the regions and the undo log as they were.
        QList<Region> collected;
        collectRegions(collected);
        const QList<int> ids = document ? document->saveImageMaps(itemId, collected) : QList<int>();
        // One id per record; with no records the store answers [0] on failure.
        if (!document || ids.size() != collected.size()) {
            modalCritical(parent, imagemapdataTr("Chyba"), imagemapdataTr("Uložení změn do databáze skončilo chybou."));
            return false;
        }
        undoLog->clear();
        for (int i = collected.size() - 1; i >= 0; --i) {
            const int id = ids.at(i);
            Region &record = collected[i];
            record.ids = {id};
            // All cycles of a record take the record's new id and are numbered from 0, so three
            // cycles become parts 0, 1 and 2. The live cycles get the same values; otherwise
            // pendingChanges() would find other ids than in the list and answer -1.
            for (int j = 0; j < record.cycles.size(); ++j) {
                Cycle &cycle = record.cycles[j];
                cycle.id = id;
                cycle.part = j;
                if (ImageMapDialogCycle *source = cycleOfMark(cycle.source)) {
                    source->id = id;
                    source->part = j;
                    source->region->ids = {id};
                }
            }
        }
        *storedRegions = collected;
        return true;
    }
    // Starts from a copy because collecting replaces only the regions; whatever else the list
    // holds is written back as it was.
    ImageMapTextList collected = typedRegions;
    collectTypedRegions(collected);
    // The store reports a refused owner check itself.
    if (!document || !document->setItemRegion(itemId, collected.toRegionText()))
        return false;
    undoLog->clear();
    // Must come before the two steps below, which both read typedRegions.
    typedRegions = collected;
    carryRegionsIntoCutOuts(document);
    const QString pages = pagesPreferenceText(typedRegions.regions);
    // A map without pages deletes the preference instead of storing an empty one. A failure here
    // comes after the region text has been stored and the undo log emptied.
    const bool stored = pages.isEmpty() ? document->deletePreference(QStringLiteral("ImageMapPages"))
                                        : document->setPreference(QStringLiteral("ImageMapPages"), pages);
    if (!stored) {
        modalCritical(parent, imagemapdataTr("Chyba"), imagemapdataTr("Uložení změn do databáze skončilo chybou."));
        return false;
    }
    pagesFromPreference = false;
    return true;
}

void ImageMapDialogData::carryRegionsIntoCutOuts(ScrivoFile *document) const
{
    if (!itemImageMaps || itemImageMaps->isEmpty())
        return;
    // Fetched once and used for every cycle below.
    const QList<FileItem> rows = ScrivoFile::findItems(-1, -1, QString(), QString(), QString());
    for (const Region &region : *itemImageMaps) {
        for (const Cycle &cycle : region.cycles) {
            if (cycle.points.size() < 2)
                continue;
            // The extremes are seeded the wrong way round, so the first point sets all four.
            int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
            for (const QPoint &p : cycle.points) {
                left = qMin(left, p.x());
                top = qMin(top, p.y());
                right = qMax(right, p.x());
                bottom = qMax(bottom, p.y());
            }
            // Taken in 64 bits, since the distance between two int coordinates can exceed an int.
            // Points from 10 to 30 give a width of 20; flat polygons and cycles without a positive
            // id are skipped.
            const qint64 width = qint64(right) - left;
            const qint64 height = qint64(bottom) - top;
            if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || cycle.id <= 0)
                continue;
            // The key is the id alone for part 0 and has the part added otherwise: id 12 gives
            // "12", and its part 2 gives "12#2".
            QString key = QString::number(cycle.id);
            if (cycle.part > 0)
                key += QLatin1Char('#') + QString::number(cycle.part);
            QList<LinkedItemPair *> pairs = pairLinkedItems(key, rows);
            if (pairs.isEmpty())
                continue;
            const QList<ImageMapTextRegion> inside =
                regionsInRect(typedRegions.regions, left, top, int(width), int(height));
            for (const LinkedItemPair *pair : pairs)
                pair->applyRegions(document, inside, int(width), int(height));
            // The pairs belong to this loop and are released before the next cycle makes its own.
            deleteLinkedItemPairs(pairs);
        }
    }
}

} // namespace zt
