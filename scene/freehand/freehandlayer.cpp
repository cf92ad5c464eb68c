/*
 * Keeps one user's free-hand drawing as square image tiles, page by page, and turns it into undo
 * steps, hit tests and stored pictures. Drawing and erasing scale scene coordinates by the scene's
 * stroke scale, find the tiles touched and change them under a step number, so that undo can take
 * back exactly that step. Columns and tiles stay sorted by position, because lookup is a binary
 * search. A preview swaps tile images for a while, so methods that edit, undo, commit or save
 * first put the real ones back. Loading cuts a stored picture into tiles; saving joins them into
 * one picture and points the page's row at it.
 */
#include "scene/freehand/freehandlayer.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/floodfill.h"
#include "common/files/confinedpath.h"
#include "common/files/folders.h"
#include "common/paths/localfilemissing.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "common/files/savefile.h"
#include "common/parsing/texthelpers.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemgeometry.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QtMath>

#include <climits>
#include <cmath>

namespace zt {

namespace {

// Stored free-hand pictures larger than this are not read.
const int freehandlayerMaxPictureSide = 32768;

// A null image cannot be painted on, so new tiles and undecodable snapshots both start from this
// fully transparent square.
QImage freehandlayerBlankTile()
{
    QImage image(freeHandTileSize, freeHandTileSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Encodes a tile for its undo history; freehandlayerDecode is the way back.
QByteArray freehandlayerPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A null png in the history marks a blanking rather than a picture, so a failed encoding must
    // still give an empty array that is not null. Otherwise undo would take the snapshot for such
    // a marker.
    if (bytes.isNull())
        bytes = QByteArray("", 0);
    return bytes;
}

// A png that cannot be decoded, the empty one included, becomes a blank tile. The conversion to
// ARGB32 is needed because pixel scans read the lines as QRgb and because images are compared with
// == after an erase.
QImage freehandlayerDecode(const QByteArray &png)
{
    QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        return freehandlayerBlankTile();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Reads the scan lines as QRgb, so the image must have 32-bit pixels. Only alpha counts; the first
// pixel that is not fully clear ends the scan.
bool freehandlayerFullyTransparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

// Rounds towards minus infinity, where C++ division rounds towards zero. With a tile side of 256,
// -1 and -256 give tile -1 and -257 gives -2; plain division would put -1 into tile 0.
int freehandlayerFloorDiv(int value)
{
    return value >= 0 ? value / freeHandTileSize : -((-value + freeHandTileSize - 1) / freeHandTileSize);
}

// The pixel offset inside the tile that freehandlayerFloorDiv names. With a tile side of 256, -1
// gives 255, the last pixel of tile -1.
int freehandlayerMod(int value)
{
    const int m = value % freeHandTileSize;
    return m < 0 ? m + freeHandTileSize : m;
}

QRectF freehandlayerTileRect(int tx, int ty)
{
    return QRectF(double(tx) * freeHandTileSize, double(ty) * freeHandTileSize, freeHandTileSize,
                  freeHandTileSize);
}

// Clears the shape in a copy of the tile's image: filled and outlined with a
// one-pixel pen, so the outline's pixels go too.
QImage freehandlayerClearedCopy(const QImage &image, int tx, int ty, const std::function<void(QPainter &)> &shape)
{
    // QImage shares its data until one copy is painted on, so the caller's image stays as it was
    // and can be compared with the result to see whether the shape touched anything.
    QImage copy = image;
    QPainter painter(&copy);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // The shape is given in page pixels, and the shift makes them local to the tile. With a tile
    // side of 256, page x 520 lands at x 8 of tile column 2.
    painter.translate(-double(tx) * freeHandTileSize, -double(ty) * freeHandTileSize);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::black);
    shape(painter);
    return copy;
}

// The stored src lies in the folder of the program's own free-hand pictures.
bool freehandlayerOwnPictureSrc(const QString &src, const QString &base)
{
    const QString normal = normalizeSlashPath(src);
    if (!normal.startsWith(QLatin1String("images/user_images/")) || isWindowsAbsolutePath(normal))
        return false;
    return isInsideDir(base + normal, QDir(base + QLatin1String("images/user_images")));
}

// Written inside the media folder without following a link at the name or
// on the way: nothing outside the document is ever overwritten.
bool freehandlayerWritePng(const QString &base, const QString &path, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") && saveFileInsideFolder(base, path, bytes);
}

} // namespace

// The floor keeps negative coordinates in the right tile: a cast alone would turn -0.5 / side into
// tile 0 instead of -1.
int freeHandTileIndex(double c)
{
    return int(std::floor(c / freeHandTileSize));
}

// The column owns its tiles, so a tile removed from the list must be deleted by whoever removes
// it.
FreeHandColumn::~FreeHandColumn()
{
    qDeleteAll(tiles);
}

// Returns the index of the last tile whose y is not above the one asked for, or -1. Callers
// compare its y for an exact match and insert a new tile at the index + 1, which keeps the list
// sorted; -1 then means inserting at the front.
int FreeHandColumn::lastTileAtOrBefore(int y) const
{
    if (tiles.isEmpty() || tiles.first()->y > y)
        return -1;
    int lo = 0;
    int hi = tiles.size() - 1;
    // The tile at lo always has y at or before the target, and the answer lies in lo..hi. For
    // tiles at 2, 5, 9 and target 7: mid 1 sees 9 and sets hi to 1, mid 0 sees 5 and sets lo to 1,
    // so index 1 is returned. mid + 1 never passes hi, since lo is below hi here.
    while (lo != hi) {
        const int mid = (lo + hi) >> 1;
        if (tiles.at(mid + 1)->y <= y)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Deleting the columns deletes their tiles too, so pointers kept in the preview lists or the
// highlighter cache must be gone before a page layer is.
FreeHandPageLayer::~FreeHandPageLayer()
{
    qDeleteAll(columns);
}

// The same search as FreeHandColumn::lastTileAtOrBefore, over the columns' x; it too relies on the
// sorted order and gives the insertion place as index + 1.
int FreeHandPageLayer::lastColumnAtOrBefore(int x) const
{
    if (columns.isEmpty() || columns.first()->x > x)
        return -1;
    int lo = 0;
    int hi = columns.size() - 1;
    while (lo != hi) {
        const int mid = (lo + hi) >> 1;
        if (columns.at(mid + 1)->x <= x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

FreeHandColumn *FreeHandPageLayer::column(int x) const
{
    const int i = lastColumnAtOrBefore(x);
    return i >= 0 && columns.at(i)->x == x ? columns.at(i) : nullptr;
}

// Null when the column or the tile does not exist. A tile that is found may still be blanked, so
// callers also test isContent or painted.
FreeHandTile *FreeHandPageLayer::tile(int x, int y) const
{
    FreeHandColumn *c = column(x);
    if (!c)
        return nullptr;
    const int i = c->lastTileAtOrBefore(y);
    return i >= 0 && c->tiles.at(i)->y == y ? c->tiles.at(i) : nullptr;
}

int FreeHandPageLayer::contentTileCount() const
{
    int n = 0;
    for (const FreeHandColumn *c : columns)
        for (const FreeHandTile *t : c->tiles)
            if (t->isContent())
                ++n;
    return n;
}

// Compares the content tiles with the positions and steps remembered at the last load, save or
// commit. No pixels are compared: drawing on a tile gives it a new step, and undo brings the old
// step back, which makes the layer count as saved again.
bool FreeHandPageLayer::differsFromSaved() const
{
    int n = 0;
    for (const FreeHandColumn *c : columns) {
        for (const FreeHandTile *t : c->tiles) {
            if (!t->isContent())
                continue;
            ++n;
            const auto it = savedState.constFind(qMakePair(c->x, t->y));
            if (it == savedState.constEnd() || it.value() != t->step)
                return true;
        }
    }
    // Catches tiles that were stored but are gone or blanked now. With three tiles remembered and
    // one erased, the two left both match, but 2 is not 3.
    return n != savedState.size();
}

// A layer without a row is dirty only once it holds content, so an empty new page layer never asks
// for a save. With a row, a change of visibility alone is enough.
bool FreeHandPageLayer::isDirty() const
{
    if (itemId == -1)
        return contentTileCount() > 0;
    return visible != savedVisible || differsFromSaved();
}

// Must run after the tiles have their final steps, since a later change of step reads as a change
// of content.
void FreeHandPageLayer::rememberSavedState()
{
    savedState.clear();
    for (const FreeHandColumn *c : columns)
        for (const FreeHandTile *t : c->tiles)
            if (t->isContent())
                savedState.insert(qMakePair(c->x, t->y), t->step);
}

// Plants an entry that no real tile matches, so differsFromSaved stays true whatever the layer
// holds: an empty layer counts 0 against 1, and a content tile is not found under its own key.
void FreeHandPageLayer::forgetSavedState()
{
    savedState.clear();
    savedState.insert(qMakePair(INT_MIN, INT_MIN), -2);
}

// The saved state goes along with the tiles; left behind, its entries would make the emptied layer
// look changed.
void FreeHandPageLayer::clearColumns()
{
    qDeleteAll(columns);
    columns.clear();
    savedState.clear();
}

FreeHandUserLayer::FreeHandUserLayer(FreeHandScene *scene, const QString &user) : m_scene(scene), m_user(user) {}

FreeHandUserLayer::~FreeHandUserLayer()
{
    qDeleteAll(m_pages);
}

// Never returns null. The user's stored drawing is loaded before an empty layer is made, because a
// fresh layer has no row id and its save would insert a second drawing for the page.
FreeHandPageLayer *FreeHandUserLayer::pageLayerForDrawing(int page)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer && m_scene->isDocumentBound() && currentDocument()) {
        // The stored drawing of this user on the page comes first.
        const QList<FileItem> rows = ScrivoFile::findItems(-1, page, QStringLiteral("freehand"), QString(), QString());
        for (const FileItem &row : rows) {
            if (row.createdBy == m_user) {
                loadItem(row);
                break;
            }
        }
        layer = m_pages.value(page);
    }
    if (!layer) {
        layer = new FreeHandPageLayer;
        m_pages.insert(page, layer);
    }
    // Drawing on a hidden layer shows it, which can itself mark the user layer as changed.
    if (!layer->visible)
        showPage(page);
    return layer;
}

// Gives the tile ready to be painted under this step, creating the page layer, column or tile as
// needed. The state before the step is put into the history once, at the first touch; later
// touches in the same step return early and add to the same image.
FreeHandTile *FreeHandUserLayer::tileForStep(int page, int tx, int ty, int step)
{
    FreeHandPageLayer *layer = pageLayerForDrawing(page);
    const int ci = layer->lastColumnAtOrBefore(tx);
    FreeHandColumn *column = nullptr;
    if (ci >= 0 && layer->columns.at(ci)->x == tx) {
        column = layer->columns.at(ci);
    } else {
        column = new FreeHandColumn;
        column->x = tx;
        layer->columns.insert(ci + 1, column);
    }
    const int ti = column->lastTileAtOrBefore(ty);
    if (ti < 0 || column->tiles.at(ti)->y != ty) {
        auto *tile = new FreeHandTile;
        tile->step = step;
        tile->image = freehandlayerBlankTile();
        // A tile born in this step has no history, and that is how undo and blankAtStep know that
        // it should be removed instead of restored.
        tile->painted = true;
        tile->y = ty;
        column->tiles.insert(ti + 1, tile);
        return tile;
    }
    FreeHandTile *tile = column->tiles.at(ti);
    if (tile->step == step)
        return tile;
    // The snapshot must be taken before the step number changes, since it pairs the old image with
    // the step that made it.
    tile->history.append({tile->step, freehandlayerPng(tile->image)});
    tile->step = step;
    if (tile->isContent())
        return tile;
    // Drawing on a blanked tile stores two entries: the old image, then a null png carrying the
    // blanking's step. For a tile drawn at step 3, cleared at 4 and drawn again at 6, the history
    // ends with {3, image}, {4, null}; undoing 6 reads both and leaves the image of step 3 blanked
    // by step 4.
    if (tile->blankStep != step)
        tile->history.append({tile->blankStep, QByteArray()});
    tile->blankStep = -1;
    tile->image = freehandlayerBlankTile();
    tile->painted = true;
    return tile;
}

// The draw callback works in page pixels. Source mode replaces what is beneath instead of
// blending, so a translucent pen does not grow darker where one segment overlaps the last.
void FreeHandUserLayer::paintIntoTile(FreeHandTile *tile, int tx, int ty, const std::function<void(QPainter &)> &draw)
{
    const auto prepare = [tx, ty](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.translate(-double(tx) * freeHandTileSize, -double(ty) * freeHandTileSize);
    };
    SceneHost *host = sceneHost();
    if (host && host->currentTool() == 10) {
        // The highlighter: one stroke covers once however often it crosses
        // itself; separate strokes add up.
        auto it = m_highlighterCache.find(tile);
        // The first touch in a stroke keeps the tile's image as the base together with an empty
        // mask. The cache is keyed by the tile's address, so it must lose the entry when the tile
        // is deleted and be emptied when the stroke ends; a stale base would wipe out later ink.
        if (it == m_highlighterCache.end()) {
            QImage mask(tile->image.size(), QImage::Format_ARGB32);
            mask.fill(Qt::transparent);
            it = m_highlighterCache.insert(tile, qMakePair(tile->image, mask));
        }
        {
            // This painter ends with the block, before the mask is drawn onto the tile as a
            // source.
            QPainter painter(&it.value().second);
            prepare(painter);
            draw(painter);
        }
        // Starting again from the base keeps the colour from adding up. A half-opaque stroke that
        // crosses itself stays at 50 percent; laying the mask over the previous result would give
        // 75.
        tile->image = it.value().first;
        QPainter painter(&tile->image);
        painter.drawImage(0, 0, it.value().second);
        return;
    }
    QPainter painter(&tile->image);
    prepare(painter);
    draw(painter);
}

// Tiles are in scaled pixels and the scene updates in its own units, hence the division. It only
// asks for a repaint and leaves the painted flag to the caller.
void FreeHandUserLayer::repaintTile(int tx, int ty)
{
    const double scale = m_scene->strokeScale();
    const QRectF r = freehandlayerTileRect(tx, ty);
    m_scene->update(QRectF(r.x() / scale, r.y() / scale, r.width() / scale, r.height() / scale));
}

// Draws one point into the tiles that it touches within the range; false means that none did.
bool FreeHandUserLayer::drawDot(int page, const QPointF &point, int step, const QPen &pen,
                                const FreeHandTileRange &range)
{
    // The point is recorded even when nothing gets drawn, because endStroke judges the whole path
    // against the ruler's edges.
    strokePoints.append(point);
    const double scale = m_scene->strokeScale();
    // The extra pixel leaves room for the antialiased rim. With a tile side of 256, a pen 3 wide
    // at x 255 spans 253 to 257 and so needs tiles 0 and 1.
    const double d = pen.widthF() + 1;
    const QPointF p = point * scale;
    const int tx0 = qMax(range.x0, freeHandTileIndex(p.x() - d / 2));
    const int tx1 = qMin(range.x1, freeHandTileIndex(p.x() + d / 2));
    const int ty0 = qMax(range.y0, freeHandTileIndex(p.y() - d / 2));
    const int ty1 = qMin(range.y1, freeHandTileIndex(p.y() + d / 2));
    if (tx0 > tx1 || ty0 > ty1)
        return false;
    for (int tx = tx0; tx <= tx1; ++tx) {
        for (int ty = ty0; ty <= ty1; ++ty) {
            FreeHandTile *tile = tileForStep(page, tx, ty, step);
            paintIntoTile(tile, tx, ty, [&](QPainter &painter) {
                painter.setPen(pen);
                painter.drawPoint(p);
            });
        }
    }
    const double side = d / scale;
    m_scene->update(QRectF(point.x() - side / 2, point.y() - side / 2, side, side));
    return true;
}

// Lists the tiles touched by the polygon, which is in page pixels, whether or not they exist.
// drawSegment creates the missing ones; eraseSegment skips them.
QList<QPoint> segmentTiles(const QPolygonF &polygon)
{
    QList<QPoint> tiles;
    const QRectF box = polygon.boundingRect();
    const int tx0 = freeHandTileIndex(box.left());
    const int tx1 = freeHandTileIndex(box.right());
    const int ty0 = freeHandTileIndex(box.top());
    const int ty1 = freeHandTileIndex(box.bottom());
    for (int tx = tx0; tx <= tx1; ++tx) {
        for (int ty = ty0; ty <= ty1; ++ty) {
            const QRectF r = freehandlayerTileRect(tx, ty);
            // When the bounding box fits in one tile there is nothing to test. Otherwise the
            // intersection drops the corners of the box, which a long diagonal stroke never
            // reaches and which would become needless empty tiles.
            if ((tx0 == tx1 && ty0 == ty1) || polygon.intersects(QPolygonF(r)))
                tiles.append(QPoint(tx, ty));
        }
    }
    return tiles;
}

// Draws the whole line into each tile that it touches and lets the tile's edge clip it, so the
// parts meet without a seam.
bool FreeHandUserLayer::drawSegment(int page, const QPointF &from, const QPointF &to, int step, const QPen &pen,
                                    const FreeHandTileRange &range)
{
    // Only the end point is recorded, so that chained segments do not enter their shared points
    // twice.
    strokePoints.append(to);
    const double scale = m_scene->strokeScale();
    const QPointF a = from * scale;
    const QPointF b = to * scale;
    QPointF first;
    QPointF second;
    const QPolygonF polygon = thickSegmentPolygon(a, b, pen.widthF() + 1, first, second);
    bool drawn = false;
    const QList<QPoint> tiles = segmentTiles(polygon);
    for (const QPoint &t : tiles) {
        if (!range.contains(t.x(), t.y()))
            continue;
        FreeHandTile *tile = tileForStep(page, t.x(), t.y(), step);
        paintIntoTile(tile, t.x(), t.y(), [&](QPainter &painter) {
            painter.setPen(pen);
            painter.drawLine(a, b);
        });
        drawn = true;
    }
    if (drawn) {
        // thickSegmentPolygon hands back two opposite corners of the area to repaint; they may
        // come in any order, hence the normalizing.
        const QRectF box = QRectF(first, second).normalized();
        m_scene->update(QRectF(box.x() / scale, box.y() / scale, box.width() / scale, box.height() / scale));
    }
    return drawn;
}

// rect is in scene units and scaled here, while updateRect goes to the scene as given. Angles
// follow QPainter::drawArc, in sixteenths of a degree. The painting does not go through
// paintIntoTile, so the highlighter's mask plays no part, and no stroke point is recorded.
bool FreeHandUserLayer::drawArc(int page, const QRectF &rect, int startAngle, int spanAngle, const QPen &pen,
                                const QRectF &updateRect, int step, const FreeHandTileRange &range)
{
    const double scale = m_scene->strokeScale();
    const QRectF r(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
    const int tx0 = qMax(range.x0, freeHandTileIndex(r.left()));
    const int tx1 = qMin(range.x1, freeHandTileIndex(r.right()));
    const int ty0 = qMax(range.y0, freeHandTileIndex(r.top()));
    const int ty1 = qMin(range.y1, freeHandTileIndex(r.bottom()));
    if (tx0 > tx1 || ty0 > ty1)
        return false;
    // Each tile under the ellipse's rectangle is prepared, also one that the arc misses. endStroke
    // later removes those that stayed fully transparent.
    for (int tx = tx0; tx <= tx1; ++tx) {
        for (int ty = ty0; ty <= ty1; ++ty) {
            FreeHandTile *tile = tileForStep(page, tx, ty, step);
            QPainter painter(&tile->image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.translate(-double(tx) * freeHandTileSize, -double(ty) * freeHandTileSize);
            painter.setPen(pen);
            painter.drawArc(r, startAngle, spanAngle);
        }
    }
    m_scene->update(updateRect);
    return true;
}

// Sets the masked pixels to the plain colour, with no blending or antialiasing. The corners are
// page pixels and inclusive; an inverted rectangle draws nothing.
bool FreeHandUserLayer::paintMask(int page, int x1, int y1, int x2, int y2, const QVector<quint32> &bits,
                                  const QColor &colour, int step)
{
    if (x2 < x1 || y2 < y1)
        return false;
    const qint64 h = qint64(y2) - y1 + 1;
    const auto bitAt = [&](int x, int y) {
        // Bits run down the columns, lowest bit of a word first. With x1 10, y1 5 and y2 14, h is
        // 10 and pixel (14, 7) has index 4 * 10 + 2 = 42, which is bit 10 of word 1. Bits beyond
        // the end of the vector read as unset, and the 64-bit type keeps large rectangles from
        // overflowing.
        const qint64 index = (qint64(x) - x1) * h + (y - y1);
        const qint64 word = index / 32;
        return word < bits.size() && (bits.at(int(word)) >> (index % 32)) & 1u;
    };
    const QRgb value = colour.rgba();
    bool set = false;
    for (int tx = freehandlayerFloorDiv(x1); tx <= freehandlayerFloorDiv(x2); ++tx) {
        for (int ty = freehandlayerFloorDiv(y1); ty <= freehandlayerFloorDiv(y2); ++ty) {
            const int px0 = qMax(x1, tx * freeHandTileSize);
            const int px1 = qMin(x2, tx * freeHandTileSize + freeHandTileSize - 1);
            const int py0 = qMax(y1, ty * freeHandTileSize);
            const int py1 = qMin(y2, ty * freeHandTileSize + freeHandTileSize - 1);
            // Looked up before tileForStep, which would otherwise create a tile or a history entry
            // for a part of the mask that is empty.
            bool any = false;
            for (int x = px0; x <= px1 && !any; ++x)
                for (int y = py0; y <= py1 && !any; ++y)
                    any = bitAt(x, y);
            if (!any)
                continue;
            FreeHandTile *tile = tileForStep(page, tx, ty, step);
            for (int x = px0; x <= px1; ++x)
                for (int y = py0; y <= py1; ++y)
                    if (bitAt(x, y))
                        tile->image.setPixel(x - tx * freeHandTileSize, y - ty * freeHandTileSize, value);
            set = true;
        }
    }
    if (set) {
        const double scale = m_scene->strokeScale();
        m_scene->update(QRectF(x1 / scale, y1 / scale, (x2 - x1 + 1) / scale, (y2 - y1 + 1) / scale));
    }
    return set;
}

// Joins the connected content tiles into one image, flood-fills it and cuts it up again. The fill
// can therefore cross tile borders but stops where no content tile exists; it creates no tiles.
// point is in page pixels.
bool FreeHandUserLayer::fillRegion(int page, FreeHandColumn *column, FreeHandTile *tile, const QPointF &point,
                                   const QColor &colour, int step)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer || !column || !tile)
        return false;
    // The content tiles reachable from the hit tile through existing tiles.
    QList<QPoint> work{QPoint(column->x, tile->y)};
    QList<QPoint> region;
    // Looking in both lists keeps a tile from entering the region twice, and also ends the search
    // where tiles form a ring.
    const auto queued = [&](const QPoint &p) { return work.contains(p) || region.contains(p); };
    for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        work.append(QPoint(column->x, tile->y) + d);
    while (!work.isEmpty()) {
        const QPoint p = work.takeFirst();
        FreeHandTile *t = layer->tile(p.x(), p.y());
        if (!t || !t->isContent())
            continue;
        region.append(p);
        for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            if (!queued(p + d))
                work.append(p + d);
    }
    if (region.isEmpty())
        return false;
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const QPoint &p : qAsConst(region)) {
        minX = qMin(minX, p.x());
        maxX = qMax(maxX, p.x());
        minY = qMin(minY, p.y());
        maxY = qMax(maxY, p.y());
    }
    // The image covers the bounding box of the region, including places without a tile, so two far
    // corners joined by a thin path cost the full rectangle. A null image means that it could not
    // be allocated.
    QImage combined((maxX - minX + 1) * freeHandTileSize, (maxY - minY + 1) * freeHandTileSize,
                    QImage::Format_ARGB32);
    if (combined.isNull())
        return false;
    combined.fill(Qt::transparent);
    {
        QPainter painter(&combined);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QPoint &p : qAsConst(region))
            painter.drawImage((p.x() - minX) * freeHandTileSize, (p.y() - minY) * freeHandTileSize,
                              layer->tile(p.x(), p.y())->image);
    }
    // Floored before the region's origin is subtracted. With a tile side of 256 and minX -1, a
    // click at x -10 starts the fill at -10 + 256 = 246.
    const QPoint start = floorPoint(point.x(), point.y());
    if (!floodFill(combined, colour, start.x() - minX * freeHandTileSize, start.y() - minY * freeHandTileSize))
        return false;
    bool changed = false;
    for (const QPoint &p : qAsConst(region)) {
        FreeHandTile *t = layer->tile(p.x(), p.y());
        const QImage part = combined
                                .copy((p.x() - minX) * freeHandTileSize, (p.y() - minY) * freeHandTileSize,
                                      freeHandTileSize, freeHandTileSize)
                                .convertToFormat(QImage::Format_ARGB32);
        // Untouched tiles keep their step, so undo leaves them alone and they do not count as
        // changed.
        if (part == t->image)
            continue;
        if (t->step != step) {
            t->history.append({t->step, freehandlayerPng(t->image)});
            t->step = step;
        }
        t->image = part;
        repaintTile(p.x(), p.y());
        changed = true;
    }
    if (changed)
        markChanged();
    return changed;
}

// Hides the layer but keeps its tiles and history, so showPage can bring them back. Only a layer
// with a row can become changed by this, because for one without a row visibility is not part of
// isDirty.
void FreeHandUserLayer::hidePage(int page)
{
    restorePreview();
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return;
    if (layer->visible) {
        layer->visible = false;
        if (layer->itemId != -1) {
            // Hiding a layer that was stored visible is a change to save. When it was stored
            // hidden, this returns to the stored state, and the changed flag may fall if the
            // content matches too.
            if (layer->savedVisible)
                markChanged();
            else if (!layer->differsFromSaved())
                recomputeChanged();
        }
    }
    for (FreeHandColumn *c : qAsConst(layer->columns)) {
        for (FreeHandTile *t : qAsConst(c->tiles)) {
            if (t->painted) {
                t->painted = false;
                repaintTile(c->x, t->y);
            }
        }
    }
}

// The counterpart of hidePage. Blanked tiles are passed over, as painting them would show ink that
// was cleared and is kept only for undo.
void FreeHandUserLayer::showPage(int page)
{
    restorePreview();
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return;
    if (!layer->visible) {
        layer->visible = true;
        if (!layer->savedVisible)
            markChanged();
        else
            recomputeChanged();
    }
    for (FreeHandColumn *c : qAsConst(layer->columns)) {
        for (FreeHandTile *t : qAsConst(c->tiles)) {
            if (t->isContent()) {
                t->painted = true;
                repaintTile(c->x, t->y);
            }
        }
    }
}

// Marks the content as painted without touching visible, so nothing becomes unsaved; a hidden
// layer stays unpainted.
void FreeHandUserLayer::repaintPage(int page)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer || !layer->visible)
        return;
    for (FreeHandColumn *c : qAsConst(layer->columns)) {
        for (FreeHandTile *t : qAsConst(c->tiles)) {
            if (t->isContent()) {
                t->painted = true;
                repaintTile(c->x, t->y);
            }
        }
    }
}

// Takes the tiles off the screen while visible keeps its value, so repaintPage can put them back
// and no change is recorded, unlike with hidePage.
void FreeHandUserLayer::unpaintPage(int page)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return;
    for (FreeHandColumn *c : qAsConst(layer->columns)) {
        for (FreeHandTile *t : qAsConst(c->tiles)) {
            if (t->painted) {
                t->painted = false;
                repaintTile(c->x, t->y);
            }
        }
    }
}

// The scene is told only when the flag rises, so repeated calls during a stroke cost nothing.
void FreeHandUserLayer::markChanged()
{
    if (m_changed)
        return;
    m_changed = true;
    m_scene->markFreeHandUnsaved();
}

// Can only lower the flag: one dirty page is enough to leave it as it is. Where a page may have
// just become dirty, markChanged has to be called instead.
void FreeHandUserLayer::recomputeChanged()
{
    for (const FreeHandPageLayer *layer : qAsConst(m_pages))
        if (layer->isDirty())
            return;
    m_changed = false;
    m_scene->recheckUnsavedFreeHand();
}

// Turns a tile that is now empty into its previous image, marked as blanked. The caller must first
// have stored the earlier image under its own step. True means that there is no earlier state and
// the caller has to delete the tile. A tile of step 3 erased at step 5 ends with step 3, its old
// image and blankStep 5, so undoing 5 only has to lift the mark.
bool FreeHandUserLayer::blankAtStep(FreeHandTile *tile, int step)
{
    if (tile->history.isEmpty())
        return true;
    tile->painted = false;
    FreeHandSnapshot snapshot = tile->history.takeLast();
    // A null png means that the tile was already blank before the current drawing began. Emptying
    // that drawing returns to the earlier blanking, with its own step, and to the image stored
    // beneath it.
    if (snapshot.png.isNull()) {
        tile->blankStep = snapshot.step;
        snapshot = tile->history.isEmpty() ? FreeHandSnapshot{snapshot.step, QByteArray("", 0)}
                                           : tile->history.takeLast();
    } else {
        tile->blankStep = step;
    }
    tile->step = snapshot.step;
    tile->image = freehandlayerDecode(snapshot.png);
    return false;
}

// May delete the column as well, so the caller must not follow the column pointer afterwards
// without checking that the layer still holds it.
void FreeHandUserLayer::deleteTile(FreeHandPageLayer *layer, FreeHandColumn *column, FreeHandTile *tile)
{
    // A later tile could be allocated at the same address and would then pick up this one's base
    // and mask.
    m_highlighterCache.remove(tile);
    column->tiles.removeOne(tile);
    delete tile;
    if (column->tiles.isEmpty()) {
        layer->columns.removeOne(column);
        delete column;
    }
}

// centre and size are in scene units. Tiles are never created here. The changed flag is left
// alone; endStroke settles it when the stroke is over.
bool FreeHandUserLayer::eraseSquare(int page, const QPointF &centre, int step, double size)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer || !layer->visible)
        return false;
    restorePreview();
    const double scale = m_scene->strokeScale();
    const double w = size * scale;
    const QRectF square(centre.x() * scale - w / 2, centre.y() * scale - w / 2, w, w);
    bool erased = false;
    for (int tx = freeHandTileIndex(square.right()); tx >= freeHandTileIndex(square.left()); --tx) {
        FreeHandColumn *column = layer->column(tx);
        if (!column)
            continue;
        for (int ty = freeHandTileIndex(square.bottom()); ty >= freeHandTileIndex(square.top()); --ty) {
            const int ti = column->lastTileAtOrBefore(ty);
            if (ti < 0 || column->tiles.at(ti)->y != ty)
                continue;
            FreeHandTile *tile = column->tiles.at(ti);
            if (!tile->isContent())
                continue;
            // A tile wholly inside the square needs no trial copy, because it ends up empty in any
            // case.
            const bool whole = square.contains(freehandlayerTileRect(tx, ty));
            QImage copy;
            if (!whole) {
                copy = freehandlayerClearedCopy(tile->image, tx, ty,
                                                [&](QPainter &painter) { painter.drawRect(square); });
                // If no pixel changed, the tile must not get this step, or undo would have an
                // entry with nothing to take back.
                if (copy == tile->image)
                    continue;
            }
            if (tile->step != step) {
                tile->history.append({tile->step, freehandlayerPng(tile->image)});
                tile->step = step;
            }
            erased = true;
            if (whole || freehandlayerFullyTransparent(copy)) {
                if (blankAtStep(tile, step))
                    deleteTile(layer, column, tile);
                // deleteTile may have freed the column together with its last tile; the pointer is
                // only looked up in the list here, and the loop stops before using it again.
                if (!layer->columns.contains(column))
                    break;
            } else {
                tile->image = copy;
            }
        }
    }
    return erased;
}

// Erases a band between two scene points, in the same way as eraseSquare: clear a copy, compare,
// store the old image once per step, then keep the copy or blank the tile.
bool FreeHandUserLayer::eraseSegment(int page, const QPointF &from, const QPointF &to, int step, double width)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer || !layer->visible)
        return false;
    restorePreview();
    const double scale = m_scene->strokeScale();
    QPointF first;
    QPointF second;
    const QPolygonF polygon = thickSegmentPolygon(from * scale, to * scale, width * scale, first, second);
    bool changed = false;
    const QList<QPoint> tiles = segmentTiles(polygon);
    for (const QPoint &t : tiles) {
        FreeHandColumn *column = layer->column(t.x());
        if (!column)
            continue;
        const int ti = column->lastTileAtOrBefore(t.y());
        if (ti < 0 || column->tiles.at(ti)->y != t.y())
            continue;
        FreeHandTile *tile = column->tiles.at(ti);
        if (!tile->isContent())
            continue;
        const QImage copy = freehandlayerClearedCopy(tile->image, t.x(), t.y(),
                                                     [&](QPainter &painter) { painter.drawPolygon(polygon); });
        if (copy == tile->image)
            continue;
        if (tile->step != step) {
            tile->history.append({tile->step, freehandlayerPng(tile->image)});
            tile->step = step;
        }
        changed = true;
        if (freehandlayerFullyTransparent(copy)) {
            if (blankAtStep(tile, step))
                deleteTile(layer, column, tile);
        } else {
            tile->image = copy;
        }
    }
    if (changed) {
        const QRectF box = QRectF(first, second).normalized();
        m_scene->update(QRectF(box.x() / scale, box.y() / scale, box.width() / scale, box.height() / scale));
    }
    return changed;
}

// Shows what an erase would remove without making it a step: steps, history and the changed flag
// stay as they are. pixelRect is in page pixels. Since the real images are parked in
// m_previewTiles, anything that reads or edits tiles has to call restorePreview first.
void FreeHandUserLayer::previewErase(int page, const QRectF &pixelRect)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer || !layer->visible)
        return;
    // Previews must not pile up, or the second would park an image that is already partly erased
    // and the real one would be lost.
    restorePreview();
    for (int tx = freeHandTileIndex(pixelRect.left()); tx <= freeHandTileIndex(pixelRect.right()); ++tx) {
        FreeHandColumn *column = layer->column(tx);
        if (!column)
            continue;
        for (FreeHandTile *tile : qAsConst(column->tiles)) {
            // Tiles that are not painted are skipped, because restorePreview sets painted on the
            // hidden ones and would bring blanked ink back.
            if (tile->y < freeHandTileIndex(pixelRect.top()) || tile->y > freeHandTileIndex(pixelRect.bottom())
                || !tile->painted)
                continue;
            if (pixelRect.contains(freehandlayerTileRect(tx, tile->y))) {
                m_previewHidden.append(tile);
                tile->painted = false;
                continue;
            }
            const QImage copy = freehandlayerClearedCopy(tile->image, tx, tile->y,
                                                         [&](QPainter &painter) { painter.drawRect(pixelRect); });
            if (copy != tile->image) {
                m_previewTiles.append(qMakePair(tile, tile->image));
                tile->image = copy;
            }
        }
    }
}

// Does nothing when no preview is active, so it can be called freely. The stored pointers must
// still be valid, which is why it runs before tiles are deleted.
void FreeHandUserLayer::restorePreview()
{
    for (const auto &entry : qAsConst(m_previewTiles))
        entry.first->image = entry.second;
    m_previewTiles.clear();
    for (FreeHandTile *tile : qAsConst(m_previewHidden))
        tile->painted = true;
    m_previewHidden.clear();
}

// Blanks the page by marking the tiles, so their images stay in memory and undo needs only to lift
// the mark. Returns false when there was no content, so that no step is spent on an empty page.
bool FreeHandUserLayer::clearPage(int page, int step)
{
    restorePreview();
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return false;
    bool had = false;
    for (FreeHandColumn *c : qAsConst(layer->columns)) {
        for (FreeHandTile *t : qAsConst(c->tiles)) {
            if (!t->isContent())
                continue;
            had = true;
            t->blankStep = step;
            if (t->painted) {
                t->painted = false;
                repaintTile(c->x, t->y);
            }
        }
    }
    if (!had)
        return false;
    // A drawing that was never stored has nothing left to save once it is cleared, so its flag may
    // fall; a stored one has to be saved as empty.
    if (layer->itemId != -1 && (layer->visible != layer->savedVisible || layer->differsFromSaved()))
        markChanged();
    else
        recomputeChanged();
    return true;
}

// Closes a drawing or erasing stroke: removes tiles that it left empty, turns a stroke along a
// ruler into a line item and settles the changed flag. Returns true only when a line item was
// inserted, not when ink was drawn.
bool FreeHandUserLayer::endStroke(int page, int step, const QPen &pen)
{
    m_highlighterCache.clear();
    restorePreview();
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer) {
        strokePoints.clear();
        return false;
    }
    bool effect = false;
    // Runs backwards, so removing an entry does not shift those still to be visited.
    for (int ci = layer->columns.size() - 1; ci >= 0; --ci) {
        FreeHandColumn *column = layer->columns.at(ci);
        for (int ti = column->tiles.size() - 1; ti >= 0; --ti) {
            FreeHandTile *tile = column->tiles.at(ti);
            if (tile->isContent() && tile->step == step && freehandlayerFullyTransparent(tile->image)) {
                if (blankAtStep(tile, step)) {
                    // Must be read before deleteTile, which frees the column along with its last
                    // tile.
                    const bool lastInColumn = column->tiles.size() == 1;
                    deleteTile(layer, column, tile);
                    if (lastInColumn)
                        break;
                } else {
                    effect = true;
                }
            } else if (tile->step == step || tile->blankStep == step) {
                effect = true;
            }
        }
    }
    if (!effect) {
        strokePoints.clear();
        return false;
    }

    bool result = false;
    ScrivoFile *document = currentDocument();
    if (prefs().rulerLineType == 0 && strokePoints.size() >= 2 && document) {
        const double zoom = m_scene->zoomLevel();
        // The tolerance is 20 pixels on the screen, so at zoom 2 the stroke must stay within 10
        // scene units of the edge. A zoom that gives no usable number falls back to 20 units.
        double tol = 20.0 / zoom;
        if (!(tol > 0) || !std::isfinite(tol))
            tol = 20;
        double best = tol;
        bool found = false;
        QPointF lineStart;
        QPointF lineEnd;
        const QList<QLineF> edges = m_scene->straightEdgeLines();
        for (const QLineF &edge : edges) {
            const QPointF P = edge.p1();
            const double L = edge.length();
            if (!(L > 0))
                continue;
            const QPointF u = (edge.p2() - P) / L;
            // u is the unit vector along the edge, so across is the signed distance from it and
            // along the distance from its first point.
            const auto across = [&](const QPointF &s) { return u.x() * (s.y() - P.y()) - u.y() * (s.x() - P.x()); };
            const auto along = [&](const QPointF &s) { return u.x() * (s.x() - P.x()) + u.y() * (s.y() - P.y()); };
            const QPointF last = strokePoints.last();
            // A cheap first test on the last point alone; the loop over the whole stroke runs only
            // for edges that pass it.
            if (!(std::fabs(across(last)) < best && along(last) >= 0 && along(last) <= L))
                continue;
            double minA = INFINITY, maxA = -INFINITY, minL = INFINITY, maxL = -INFINITY;
            for (const QPointF &s : qAsConst(strokePoints)) {
                minA = qMin(minA, across(s));
                maxA = qMax(maxA, across(s));
                minL = qMin(minL, along(s));
                maxL = qMax(maxL, along(s));
            }
            const double m = qMax(maxA, -minA);
            // The whole stroke must lie beside the edge, closer than the best one so far, and be
            // at least as long as it is wide. For an edge from (0, 0) to (100, 0) at zoom 1, a
            // stroke from (80, 3) to (10, 5) has m 5, length 70 and width 2, and becomes the line
            // between x 10 and 80.
            if (m < best && minL >= 0 && maxL <= L && maxA - minA <= maxL - minL) {
                best = m;
                found = true;
                lineStart = P + u * minL;
                lineEnd = P + u * maxL;
                // Keeps the direction in which the stroke was drawn: in that example the line
                // starts at x 80 and ends at 10.
                if (along(strokePoints.last()) < along(strokePoints.first()))
                    std::swap(lineStart, lineEnd);
            }
        }
        const QPoint a = lineStart.toPoint();
        const QPoint b = lineEnd.toPoint();
        // After rounding, both ends can fall on one point, and such a line is not stored.
        if (found && a != b) {
            FileItem row;
            row.id = -1;
            row.pgId = document->actPageId();
            row.type = QStringLiteral("line");
            row.left = a.x();
            row.top = a.y();
            // Width and height carry the sign of the direction, so a line drawn from 80 to 10 is
            // stored with width -70.
            row.width = b.x() - a.x();
            row.height = b.y() - a.y();
            row.layer = 112;
            row.penColor = colorToText(pen.color());
            row.penWidth = int(pen.widthF());
            row.home = homeFolderMode() != 0;
            SceneHost *host = sceneHost();
            row.measure = host && host->isMeasureNewItems();
            row.visible = true;
            const int id = document->insertItem(row, row.pgId);
            if (id > 0) {
                row.id = id;
                row.createdBy = document->currentCreatedBy();
                createSceneItem(m_scene, row);
                result = true;
            }
        }
    }
    if (layer->isDirty())
        markChanged();
    else
        recomputeChanged();
    strokePoints.clear();
    return result;
}

// Takes back one step on all pages, not only the current one. Tiles last drawn in the step go back
// to their previous snapshot or vanish; tiles blanked in it lose the mark. The histories hold one
// state per step, so steps have to be undone from the newest to the oldest.
void FreeHandUserLayer::undo(int step)
{
    restorePreview();
    m_highlighterCache.clear();
    const int current = m_scene->currentPageId();
    for (auto pit = m_pages.begin(); pit != m_pages.end(); ++pit) {
        FreeHandPageLayer *layer = pit.value();
        for (int ci = layer->columns.size() - 1; ci >= 0; --ci) {
            FreeHandColumn *column = layer->columns.at(ci);
            for (int ti = column->tiles.size() - 1; ti >= 0; --ti) {
                FreeHandTile *tile = column->tiles.at(ti);
                if (tile->step == step) {
                    const bool wasPainted = tile->painted;
                    // Kept because the tile may be deleted before the repaint below.
                    const int tileY = tile->y;
                    if (tile->history.isEmpty()) {
                        column->tiles.removeAt(ti);
                        delete tile;
                    } else {
                        FreeHandSnapshot snapshot = tile->history.takeLast();
                        // The marker says that the tile was blank before this step, so it goes
                        // back to unpainted and the image beneath it is taken from the next entry.
                        if (snapshot.png.isNull()) {
                            tile->painted = false;
                            tile->blankStep = snapshot.step;
                            if (!tile->history.isEmpty())
                                snapshot = tile->history.takeLast();
                        }
                        tile->step = snapshot.step;
                        tile->image = freehandlayerDecode(snapshot.png);
                    }
                    if (wasPainted)
                        repaintTile(column->x, tileY);
                } else if (tile->blankStep == step) {
                    tile->blankStep = -1;
                    // Ink that comes back on a hidden layer or another page stays unpainted;
                    // showPage or repaintPage paints it later.
                    if (layer->visible && pit.key() == current) {
                        tile->painted = true;
                        repaintTile(column->x, tile->y);
                    }
                }
            }
            if (column->tiles.isEmpty()) {
                layer->columns.removeAt(ci);
                delete column;
            }
        }
    }
    bool dirty = false;
    for (const FreeHandPageLayer *layer : qAsConst(m_pages))
        dirty = dirty || layer->isDirty();
    if (dirty) {
        markChanged();
    } else {
        m_changed = false;
        m_scene->recheckUnsavedFreeHand();
    }
    // endStroke needs at least two points to fit a line to a ruler, so the path of the undone ink
    // can no longer produce one, while the last point remains for a stroke that goes on.
    if (!strokePoints.isEmpty())
        strokePoints = {strokePoints.last()};
}

// Makes the present state final: blanked tiles and histories are dropped, and nothing before this
// point can be undone. It stores nothing in the document, so unsaved layers must stay unsaved.
void FreeHandUserLayer::commit()
{
    restorePreview();
    m_highlighterCache.clear();
    for (FreeHandPageLayer *layer : qAsConst(m_pages)) {
        // Worked out before the loop, because resetting the steps to -1 destroys the comparison
        // with the saved state.
        const bool dirty = layer->itemId != -1 && layer->differsFromSaved();
        for (int ci = layer->columns.size() - 1; ci >= 0; --ci) {
            FreeHandColumn *column = layer->columns.at(ci);
            for (int ti = column->tiles.size() - 1; ti >= 0; --ti) {
                FreeHandTile *tile = column->tiles.at(ti);
                if (!tile->isContent()) {
                    column->tiles.removeAt(ti);
                    delete tile;
                    continue;
                }
                tile->step = -1;
                tile->history.clear();
            }
            if (column->tiles.isEmpty()) {
                layer->columns.removeAt(ci);
                delete column;
            }
        }
        if (layer->itemId != -1) {
            // A changed layer gets the entry that never matches. An unchanged one is remembered
            // anew, since its tiles now carry step -1. Layers without a row need neither, as their
            // content alone makes them dirty.
            if (dirty) {
                layer->forgetSavedState();
            } else {
                layer->rememberSavedState();
            }
        }
    }
}

void FreeHandUserLayer::discardAll()
{
    // The parked images are dropped without being put back, because the tiles are deleted right
    // away.
    m_previewTiles.clear();
    m_previewHidden.clear();
    m_highlighterCache.clear();
    qDeleteAll(m_pages);
    m_pages.clear();
    strokePoints.clear();
    if (m_changed) {
        m_changed = false;
        m_scene->recheckUnsavedFreeHand();
    }
}

// Fills the page layer from a stored row. A layer that already holds this row is left alone, so
// unsaved strokes survive a second load; one that holds another row is replaced, unsaved strokes
// included.
void FreeHandUserLayer::loadItem(const FileItem &row)
{
    FreeHandPageLayer *layer = m_pages.value(row.pgId);
    if (!layer) {
        layer = new FreeHandPageLayer;
        layer->itemId = row.id;
        layer->visible = layer->savedVisible = row.visible;
        m_pages.insert(row.pgId, layer);
    } else if (layer->itemId == row.id) {
        return;
    } else {
        restorePreview();
        const bool wasDirty = layer->isDirty();
        layer->clearColumns();
        layer->itemId = row.id;
        layer->visible = layer->savedVisible = row.visible;
        if (wasDirty)
            recomputeChanged();
    }
    layer->home = row.home;
    // home is what the row says, while readsHome is the folder that the picture is really read
    // from; they differ when the local file is missing.
    layer->readsHome = row.home || isLocalFileMissing(row.src, row.createdBy);
    const QString base = mediaBaseDir(layer->readsHome);
    const QString path = base + normalizeSlashPath(row.src);
    QImage image;
    // Only a regular file that lies in the media folder also through links.
    if (!row.src.isEmpty() && !isWindowsAbsolutePath(row.src) && isInsideDir(path, QDir(base))
        && !confinedRegularFile(path, base).isEmpty()) {
        QImageReader reader(path);
        // The size is asked for before decoding, so an oversized picture never takes up memory.
        // One whose size the reader cannot tell is not read either.
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= freehandlayerMaxPictureSide && size.height() <= freehandlayerMaxPictureSide)
            image = reader.read();
    }
    // The layer keeps its row id but has no tiles and an empty saved state, so it counts as
    // unchanged and a save does not write over a drawing that could not be read.
    if (image.isNull()) {
        layer->src.clear();
        return;
    }
    layer->src = row.src;
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // A single transparent pixel is how composePage writes an empty drawing, so no tiles need to
    // be cut.
    if (!(image.width() == 1 && image.height() == 1 && qAlpha(image.pixel(0, 0)) == 0)) {
        const int left = row.left;
        const int top = row.top;
        const int tx0 = freehandlayerFloorDiv(left);
        const int ty0 = freehandlayerFloorDiv(top);
        // The last pixel is inclusive. With a tile side of 256, a picture 20 wide at left -10
        // covers -10 to 9, which is tile columns -1 and 0.
        const int tx1 = freehandlayerFloorDiv(left + image.width() - 1);
        const int ty1 = freehandlayerFloorDiv(top + image.height() - 1);
        for (int tx = tx0; tx <= tx1; ++tx) {
            FreeHandColumn *column = nullptr;
            for (int ty = ty0; ty <= ty1; ++ty) {
                QImage part = freehandlayerBlankTile();
                const QRect tileRect(tx * freeHandTileSize, ty * freeHandTileSize, freeHandTileSize,
                                     freeHandTileSize);
                // The part of the picture inside this tile. In that example, tile -1 starts at
                // -256, so picture column 0 is drawn at x 246 of the tile.
                const QRect inImage = tileRect.intersected(QRect(left, top, image.width(), image.height()));
                {
                    QPainter painter(&part);
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.drawImage(inImage.topLeft() - tileRect.topLeft(),
                                      image.copy(inImage.translated(-left, -top)));
                }
                if (freehandlayerFullyTransparent(part))
                    continue;
                if (!column) {
                    column = new FreeHandColumn;
                    column->x = tx;
                    const int ci = layer->lastColumnAtOrBefore(tx);
                    layer->columns.insert(ci + 1, column);
                }
                auto *tile = new FreeHandTile;
                tile->image = part;
                // Loading does not put the tile on the screen; showPage or repaintPage does.
                tile->painted = false;
                tile->y = ty;
                // Appending keeps the column sorted, because ty rises in this loop.
                column->tiles.append(tile);
            }
        }
    }
    layer->rememberSavedState();
}

// Joins the content tiles into one picture cropped to the drawn pixels and reports its top left
// corner in page pixels. Without content the result is one transparent pixel at (0, 0), which can
// be stored like any other picture; a null image means only that the memory could not be had.
QImage FreeHandUserLayer::composePage(int page, QPoint &topLeft) const
{
    topLeft = QPoint(0, 0);
    QImage none(1, 1, QImage::Format_ARGB32);
    none.fill(Qt::transparent);
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return none;
    QList<QPair<int, const FreeHandTile *>> content;
    int firstX = INT_MAX, lastX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const FreeHandColumn *c : qAsConst(layer->columns)) {
        for (const FreeHandTile *t : c->tiles) {
            if (!t->isContent())
                continue;
            content.append(qMakePair(c->x, t));
            firstX = qMin(firstX, c->x);
            lastX = qMax(lastX, c->x);
            minY = qMin(minY, t->y);
            maxY = qMax(maxY, t->y);
        }
    }
    if (content.isEmpty())
        return none;
    // The pixel edges of the drawn area inside the outer tiles.
    int leftEdge = 255, rightEdge = 0, topEdge = 255, bottomEdge = 0;
    // Only the outermost columns and rows decide the crop. With a tile side of 256, ink from x 250
    // in column 0 to x 5 in column 1 gives left 250 and width 5 - 250 + 1 + 256 = 12.
    for (const auto &entry : qAsConst(content)) {
        const QImage &img = entry.second->image;
        for (int y = 0; y < freeHandTileSize; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < freeHandTileSize; ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                if (entry.first == firstX)
                    leftEdge = qMin(leftEdge, x);
                if (entry.first == lastX)
                    rightEdge = qMax(rightEdge, x);
                if (entry.second->y == minY)
                    topEdge = qMin(topEdge, y);
                if (entry.second->y == maxY)
                    bottomEdge = qMax(bottomEdge, y);
            }
        }
    }
    const int left = freeHandTileSize * firstX + leftEdge;
    const int top = freeHandTileSize * minY + topEdge;
    const int width = (rightEdge - leftEdge + 1) + freeHandTileSize * (lastX - firstX);
    const int height = (bottomEdge - topEdge + 1) + freeHandTileSize * (maxY - minY);
    topLeft = QPoint(left, top);
    // Tiles may count as content and yet hold no visible pixel; the edges then keep their starting
    // values and can give an empty size.
    if (width < 1 || height < 1)
        return none;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto &entry : qAsConst(content))
        painter.drawImage(freeHandTileSize * entry.first - left, freeHandTileSize * entry.second->y - top,
                          entry.second->image);
    return image;
}

// A save writes the page layer's row and picture in the document's running
// transaction. Should that transaction be thrown away while the document stays
// open, the page layer takes back the row, picture and visibility stored
// before and counts as unsaved again, so that its strokes are written anew by
// the next save instead of being taken for stored.
void FreeHandUserLayer::noteUncommittedSave(int page, FreeHandPageLayer *layer)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    TransactionFiles &files = document->transactionFiles;
    const int generation = files.generation();
    // Only the first save in a transaction records the state. A second one would record values
    // that the same transaction wrote and that are gone when it is discarded.
    if (layer->uncommittedSave == generation)
        return;
    layer->uncommittedSave = generation;
    const QPointer<FreeHandScene> scene(m_scene);
    const QString user = m_user;
    const int itemId = layer->itemId;
    const QString src = layer->src;
    const bool home = layer->home;
    const bool readsHome = layer->readsHome;
    const bool savedVisible = layer->savedVisible;
    // The lambda holds copies and finds the layer again by user and page, because the scene or the
    // layer may be gone by the time it runs.
    files.onDiscard([=] {
        FreeHandUserLayer *owner = scene ? scene->findLayer(user) : nullptr;
        FreeHandPageLayer *pageLayer = owner ? owner->pageLayer(page) : nullptr;
        // A layer that was replaced or saved under another generation must not be overwritten with
        // these old values.
        if (!pageLayer || pageLayer->uncommittedSave != generation)
            return;
        pageLayer->uncommittedSave = -1;
        pageLayer->itemId = itemId;
        pageLayer->src = src;
        pageLayer->home = home;
        pageLayer->readsHome = readsHome;
        pageLayer->savedVisible = savedVisible;
        pageLayer->forgetSavedState();
        owner->markChanged();
    });
}

// Stores one page as a picture file and a row. The layer's own fields are updated only after the
// document has accepted the row, so a failed page remains dirty and is tried again by the next
// save.
bool FreeHandUserLayer::writePageLayer(int page, FreeHandPageLayer *layer, const QString &base, int homeMode,
                                       QString *failure)
{
    ScrivoFile *document = currentDocument();
    const bool homeFlag = homeMode != 0;
    const auto fail = [&](const QString &text) {
        // The first message is kept, so later pages do not hide the error that came first.
        if (failure && failure->isEmpty())
            *failure = text;
        return false;
    };
    // There is nothing to insert for an empty drawing without a row. An emptied drawing that has a
    // row goes on and is stored as the transparent pixel.
    if (layer->itemId == -1 && layer->contentTileCount() == 0)
        return true;
    QPoint topLeft;
    const QImage image = composePage(page, topLeft);
    if (image.isNull())
        return fail(QObject::tr("Kresbu stránky nelze složit do obrázku."));
    // Has to come before the changes to itemId, src and the saved visibility below, since it
    // records their old values.
    noteUncommittedSave(page, layer);

    // The picture always goes to a file of its own, and the row is pointed at
    // it in the running transaction; the file the row named before stays until
    // the transaction is committed. A save that fails or is abandoned leaves
    // the stored row with the picture it was written with.
    const bool ownSrc = !layer->src.isEmpty() && freehandlayerOwnPictureSrc(layer->src, base);
    // Only a picture in the program's own folder, under the base now written to, is reported as
    // replaced. A row that names some other file leaves that file out of it.
    const bool replacesOwnFile =
        layer->itemId != -1 && ownSrc && (layer->home == homeFlag || layer->readsHome == homeFlag);
    // Also called on the failure paths, so a stored drawing is hidden or shown as wished even when
    // its picture cannot be written.
    const auto syncHidden = [&] {
        if (layer->itemId != -1 && layer->visible != layer->savedVisible) {
            layer->savedVisible = layer->visible;
            document->setItemHidden(layer->itemId, layer->visible);
        }
    };
    const QString folder = base + QLatin1String("images/user_images");
    if (!isResolvedInside(folder, base) || !makePathOrWarn(folder)) {
        syncHidden();
        return fail(QObject::tr("Složku %1 nelze vytvořit.").arg(folder));
    }
    const QString path = withSafeFileName(folder + QStringLiteral("/fh%1.png").arg(page));
    // Built from the final path, because withSafeFileName decides the name that the row has to
    // carry.
    const QString src = QLatin1String("images/user_images/") + QFileInfo(path).fileName();
    if (!freehandlayerWritePng(base, path, image)) {
        syncHidden();
        return fail(QObject::tr("Kresbu nelze zapsat do souboru %1.").arg(path));
    }
    grantUsersAccessIfElevated(path);
    if (layer->itemId == -1) {
        FileItem row;
        row.id = -1;
        row.pgId = page;
        row.type = QStringLiteral("freehand");
        row.left = topLeft.x();
        row.top = topLeft.y();
        row.width = image.width();
        row.height = image.height();
        row.src = src;
        row.home = homeFlag;
        row.layer = 907;
        row.visible = layer->visible;
        row.penWidth = 1;
        const int id = document->insertItem(row, page);
        if (id <= 0) {
            // The new picture has no row that names it, so it is removed again at once.
            QFile::remove(path);
            return fail(QObject::tr("Řádek kresby stránky nelze zapsat do dokumentu."));
        }
        layer->itemId = id;
        layer->savedVisible = layer->visible;
    } else {
        // The row's previous values come back when it cannot be updated.
        const QList<FileItem> before = ScrivoFile::findItems(layer->itemId, page, QString(), QString(), QString());
        document->setItemPos(layer->itemId, topLeft.x(), topLeft.y());
        QString stored = src;
        const bool sized = document->setItemSize(layer->itemId, image.width(), image.height());
        const bool moved = sized && document->setItemSource(layer->itemId, homeFlag, stored);
        if (!sized || !moved) {
            QFile::remove(path);
            if (!before.isEmpty()) {
                const FileItem &old = before.first();
                document->setItemPos(layer->itemId, old.left, old.top);
                document->setItemSize(layer->itemId, old.width, old.height);
                QString oldSrc = old.src;
                document->setItemSource(layer->itemId, old.home, oldSrc);
            }
            syncHidden();
            return fail(QObject::tr("Řádek kresby stránky nelze zapsat do dokumentu."));
        }
        if (replacesOwnFile)
            document->transactionFiles.replaced(base + normalizeSlashPath(layer->src), layer->src);
    }
    document->transactionFiles.written(path);
    // Follows the call to replaced, which still needs the old src.
    layer->src = src;
    layer->home = layer->readsHome = homeFlag;
    layer->rememberSavedState();
    syncHidden();
    return true;
}

// Writes the changed pages and returns true when nothing is left to write. On a failure the other
// pages are still tried, and the changed flag stays up so that the next save repeats those that
// failed.
bool FreeHandUserLayer::save(QString *failure)
{
    if (!m_changed)
        return true;
    restorePreview();
    ScrivoFile *document = currentDocument();
    if (!document)
        return true;
    // The owner check comes first: the layers of other users keep their state
    // in memory and write nothing.
    if (!m_user.isEmpty() && m_user != document->currentCreatedBy()) {
        m_changed = false;
        m_scene->recheckUnsavedFreeHand();
        return true;
    }
    const int homeMode = homeFolderMode();
    const QString base = mediaBaseDir(homeMode != 0);
    bool allWritten = true;
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it) {
        FreeHandPageLayer *layer = it.value();
        // The content is already stored, so at most the visibility is written and the picture file
        // is left alone.
        if (layer->itemId != -1 && !layer->differsFromSaved()) {
            if (layer->visible != layer->savedVisible) {
                noteUncommittedSave(it.key(), layer);
                layer->savedVisible = layer->visible;
                document->setItemHidden(layer->itemId, layer->visible);
            }
            continue;
        }
        if (!writePageLayer(it.key(), layer, base, homeMode, failure))
            allWritten = false;
    }
    if (allWritten) {
        m_changed = false;
        m_scene->recheckUnsavedFreeHand();
    }
    return allWritten;
}

// Forgets the page in memory together with its undo history; the document's row is not touched.
// The preview and the highlighter cache are emptied first because they point at tiles.
void FreeHandUserLayer::dropPage(int page)
{
    FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return;
    restorePreview();
    m_highlighterCache.clear();
    const bool wasDirty = layer->isDirty();
    m_pages.remove(page);
    delete layer;
    if (wasDirty)
        recomputeChanged();
}

// Returns false and leaves the arguments untouched when the page has no layer. dirty speaks only
// of the content of a stored drawing: a change of visibility, or ink that has no row yet, does not
// show in it.
bool FreeHandUserLayer::pageState(int page, bool &visible, int &itemId, bool &dirty) const
{
    const FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return false;
    visible = layer->visible;
    itemId = layer->itemId;
    dirty = layer->itemId != -1 && layer->differsFromSaved();
    return true;
}

bool FreeHandUserLayer::itemIdOf(int page, int &itemId) const
{
    const FreeHandPageLayer *layer = m_pages.value(page);
    if (!layer)
        return false;
    itemId = layer->itemId;
    return true;
}

// Finds the topmost visible ink under a scene point, to the exact pixel. Layers are asked in list
// order, so the first hit wins; blanked or hidden tiles are not painted and let the search go on.
// The pointers in hit belong to the layer and last only until the tile is deleted; hit may be null
// when only the answer matters.
bool hitTestFreeHand(FreeHandScene *scene, const QPointF &scenePos, FreeHandHit *hit)
{
    if (!scene)
        return false;
    const double scale = scene->strokeScale();
    const QPoint p = floorPoint(scenePos.x() * scale, scenePos.y() * scale);
    const int tx = freehandlayerFloorDiv(p.x());
    const int ty = freehandlayerFloorDiv(p.y());
    const int page = scene->currentPageId();
    const QList<FreeHandUserLayer *> &layers = scene->freeHandLayers();
    for (FreeHandUserLayer *layer : layers) {
        FreeHandPageLayer *pageLayer = layer->pageLayer(page);
        if (!pageLayer)
            continue;
        FreeHandColumn *column = pageLayer->column(tx);
        FreeHandTile *tile = pageLayer->tile(tx, ty);
        if (!tile || !tile->painted)
            continue;
        // Both offsets are wrapped to be non-negative, as pages can have ink left of or above the
        // origin, where a plain remainder would fall outside the image.
        if (qAlpha(tile->image.pixel(freehandlayerMod(p.x()), freehandlayerMod(p.y()))) > 0) {
            if (hit)
                *hit = {layer, column, tile};
            return true;
        }
    }
    return false;
}

} // namespace zt
