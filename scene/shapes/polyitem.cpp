/*
 * Shows a stored point list as a closed polygon and converts between three forms of it: absolute
 * points in the row's region, points around the item's centre, and the box that the property
 * dialog edits. The item stands at the centre of its points, so loading subtracts the centre and
 * saveRegion passes the scene position along with the relative points. applyRowTo carries an
 * edited box back: applyRegionBox scales and stores the points, then the item takes over geometry,
 * colours, angle and labels. The free functions take the item as a parameter, so they do not
 * depend on PolyItem's own members.
 */
#include "scene/shapes/polyitem.h"
#include "scene/items/itemmenu.h"

#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

namespace {

// An empty list gives a zero box at the origin; a single point gives its position with width and
// height 0.
void polyitemBounds(const QList<QPointF> &points, double &minX, double &minY, double &width, double &height)
{
    minX = minY = width = height = 0;
    if (points.isEmpty())
        return;
    double maxX = points.first().x();
    double maxY = points.first().y();
    minX = maxX;
    minY = maxY;
    for (const QPointF &p : points) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    width = maxX - minX;
    height = maxY - minY;
}

} // namespace

// Returns the points relative to the middle of their bounding box, and that middle in centre.
// Points (10,10), (30,10), (30,20) give the centre (20,15) and the polygon (-10,-5), (10,-5),
// (10,5). The caller must place the item at centre for the shape to appear where the points are.
QPolygonF centredRegionPolygon(const QList<QPointF> &points, QPointF &centre)
{
    QPolygonF polygon(points.toVector());
    centre = polygon.boundingRect().center();
    if (points.isEmpty())
        centre = QPointF(0, 0);
    polygon.translate(-centre);
    return polygon;
}

// Keeps one label for each edge: a closed chain of four points has four, an open one three.
// Existing labels are reused, and the list grows or shrinks to the count. With measure off it
// returns early and leaves old labels standing, so switching off needs clearMeasureLabels.
void placeChainLabels(GraphicsFileItem *item, QGraphicsItem *graphics, QList<QGraphicsPixmapItem *> &labels,
                      const QPolygonF &points, bool closed, double penWidth)
{
    const int n = points.size();
    const int count = closed ? n : n - 1;
    if (!item->measure || count < 1)
        return;
    while (labels.size() < count) {
        auto *label = new QGraphicsPixmapItem(graphics);
        label->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
        labels.append(label);
    }
    while (labels.size() > count)
        delete labels.takeLast();
    for (int i = count - 1; i >= 0; --i) {
        // Lengths are taken between scene positions, so the item's own transformation is included.
        const QPointF a = graphics->mapToScene(points.at(i));
        // The modulo joins the last point to the first in a closed chain; an open chain stops one
        // edge earlier and never wraps.
        const QPointF b = graphics->mapToScene(points.at((i + 1) % n));
        const QPointF d = b - a;
        item->placeMeasureLabel(labels.at(i), std::hypot(d.x(), d.y()), (a + b) / 2, d.x(), d.y(), penWidth);
    }
}

void turnPointListAround(QGraphicsItem *graphics, const FileItem *row, double angle, int refPoint)
{
    // The item stands at the exact centre of its points; its row keeps whole
    // numbers, so the turn is taken relative to where the item stands.
    const QPointF at = graphics->pos();
    // With left and top at 0 the position set by the turn is a mere displacement, which is added
    // to the old place: from 20.5, a displacement of 3 gives 23.5, and the half is not lost.
    FileItem relative = *row;
    relative.left = 0;
    relative.top = 0;
    rotateItemAround(graphics, &relative, angle, refPoint);
    graphics->setPos(at + graphics->pos());
}

// Fits the stored points into the row's box. An empty result means that the rounded box did not
// change and nothing was written, so the caller keeps its polygon.
QList<QPointF> applyRegionBox(const FileItem &row, GraphicsFileItem *item, bool write)
{
    ScrivoFile *doc = currentDocument();
    FileItem stored = doc ? ScrivoFile::selectItemsById(row.id) : FileItem();
    // When the document does not give the row, the item's own data is used, or the passed row if
    // there is no item.
    if (stored.id != row.id || row.id < 0)
        stored = item ? static_cast<const FileItem &>(*item) : row;
    const QList<QPointF> points = stored.regionPoints();
    QList<QPointF> scaled;
    if (!PolyItem::scaleRegionIntoBox(row, points, scaled))
        return QList<QPointF>();
    QList<QPointF> toStore = scaled;
    if (stored.ignoreMove) {
        // The stored box keeps its centre: only the size change is stored.
        double minX, minY, w, h;
        polyitemBounds(points, minX, minY, w, h);
        // Moves the middle of the scaled box back to the old one. With old x from 0 to 10 and a
        // new box at left 5, width 20, the scaled points span 5 to 25; the shift is -5 - 5 = -10,
        // giving -5 to 15, again around 5.
        const QPointF shift((w - row.width) / 2 + (minX - row.left), (h - row.height) / 2 + (minY - row.top));
        for (QPointF &p : toStore)
            p += shift;
    }
    const QString text = pointsToText(toStore);
    if (item)
        item->region = text;
    // An unchanged text is not written again. After a write the region is read back, so the item
    // holds what the document kept.
    if (write && doc && text != stored.region) {
        doc->setItemRegion(row.id, text);
        const FileItem after = ScrivoFile::selectItemsById(row.id);
        if (item && after.id == row.id)
            item->region = after.region;
    }
    return scaled;
}

// Expects the result of the base class's itemChange. For a position change it also refreshes the
// row's width and height from the region and passes the offset from the centre to the top left
// corner.
QVariant pointListItemChange(GraphicsFileItem *item, QGraphicsItem::GraphicsItemChange change,
                             const QVariant &result)
{
    QPointF offset;
    if (change == QGraphicsItem::ItemPositionChange)
        offset = PolyItem::updateRowSizeFromRegion(*item);
    const QVariant restricted = item->restrictedItemChange(change, result, offset.x(), offset.y());
    // The labels depend on the direction of the edges, so they are placed again after a turn.
    if (change == QGraphicsItem::ItemRotationHasChanged)
        item->adaptToZoom();
    return restricted;
}

void editPointListRestrictions(GraphicsFileItem *item)
{
    const QPointF offset = PolyItem::updateRowSizeFromRegion(*item);
    item->editMoveRestrictions(offset.x(), offset.y());
}

PolyItem::PolyItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasPolygon(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setZValue(layer);
    updateToolTip();
    QPointF centre;
    // The base class version is called because PolyItem::setPolygon would place labels at once,
    // before the item has its position and pen.
    AntialiasPolygon::setPolygon(centredRegionPolygon(regionPoints(), centre));
    setPos(centre);
    restrictionsOn = true;
    setPen(shapePenOf(*this, true));
    applyBrush(this);
    setShapeItemFlags(this, locked);
    if (measure)
        adaptToZoom();
}

PolyItem::~PolyItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
    // Deletes the labels while the item still exists; they are its children.
    clearMeasureLabels();
}

void PolyItem::clearMeasureLabels()
{
    qDeleteAll(m_labels);
    m_labels.clear();
}

void PolyItem::fillAt(double x, double y, const QColor &colour)
{
    fillShapeAt(this, this, QPointF(x, y), colour);
}

void PolyItem::adaptToZoom()
{
    // A shape without an outline counts as width 0, whatever width its pen holds.
    const double pw = pen().style() == Qt::NoPen ? 0 : pen().widthF();
    placeChainLabels(this, this, m_labels, polygon(), true, pw);
}

void PolyItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    showShapeFamilyMenu(this, this, m_menu, event, true, true, true);
}

void PolyItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintShapeOrExposedLayer<AntialiasPolygon>(this, this, painter, option, widget);
}

void PolyItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

// The points are relative to the item position, as centredRegionPolygon returns them.
void PolyItem::setPolygon(const QPolygonF &points)
{
    AntialiasPolygon::setPolygon(points);
    adaptToZoom();
}

void PolyItem::saveRegion()
{
    const QPointF at = scenePos();
    storeRegionPoints(at.x(), at.y(), polygon().toList());
}

// Includes the edge from the last point back to the first, so two points count their distance
// twice: (0,0) and (3,4) give 10. Fewer than two points give 0.
double PolyItem::perimeter() const
{
    const QPolygonF p = polygon();
    if (p.size() < 2)
        return 0;
    double length = 0;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF d = p.at((i + 1) % p.size()) - p.at(i);
        length += std::hypot(d.x(), d.y());
    }
    return length;
}

void PolyItem::regionBounds(const FileItem &row, double &minX, double &minY, double &width, double &height)
{
    polyitemBounds(row.regionPoints(), minX, minY, width, height);
}

// Writes the rounded size into the row but returns the offset unrounded: a width of 7.6 is stored
// as 8 and gives -3.8.
QPointF PolyItem::updateRowSizeFromRegion(FileItem &row)
{
    double minX, minY, w, h;
    regionBounds(row, minX, minY, w, h);
    row.width = int(std::round(w));
    row.height = int(std::round(h));
    return QPointF(-w / 2, -h / 2);
}

// Maps the points linearly from their old box to the row's. With x from 10 to 30 and a new box at
// left 100, width 40, the factor is 2 and x = 20 becomes 120. It returns false, with scaled equal
// to stored, when the rounded boxes agree.
bool PolyItem::scaleRegionIntoBox(const FileItem &row, const QList<QPointF> &stored, QList<QPointF> &scaled)
{
    double minX, minY, w, h;
    polyitemBounds(stored, minX, minY, w, h);
    scaled = stored;
    if (row.left == int(std::round(minX)) && row.top == int(std::round(minY)) && row.width == int(std::round(w))
        && row.height == int(std::round(h)))
        return false;
    // A flat list has no extent to scale; the factor 0 avoids a division by zero and puts its
    // points on the box's left or top edge.
    const double fx = w != 0 ? row.width / w : 0;
    const double fy = h != 0 ? row.height / h : 0;
    for (QPointF &p : scaled)
        p = QPointF((p.x() - minX) * fx + row.left, (p.y() - minY) * fy + row.top);
    return true;
}

// Stores first and updates the item second; a null item means storing alone. The item leaves its
// group before it is moved, because positions inside a group count from the group.
void PolyItem::applyRowTo(const FileItem &edited, PolyItem *item, bool write)
{
    FileItem row = edited;
    bool wasOn = false;
    QGraphicsItemGroup *group = nullptr;
    if (item) {
        // The earlier value is restored at the end, so a caller that had restrictions off finds
        // them still off.
        wasOn = item->restrictionsOn;
        item->restrictionsOn = false;
        item->prepareGeometryChange();
        group = item->group();
        if (group)
            group->removeFromGroup(item);
    }
    const QList<QPointF> points = applyRegionBox(row, item, write);
    if (item && !points.isEmpty()) {
        QPointF centre;
        item->AntialiasPolygon::setPolygon(centredRegionPolygon(points, centre));
        item->setPos(centre);
    }
    // Position and size are not in this list because they live in the region, which applyRegionBox
    // has already written.
    if (write && currentDocument())
        storeRowColumns(row, ShapeColumn::BrushColor | ShapeColumn::Angle | ShapeColumn::Layer
                                 | ShapeColumn::ExposeLayer | ShapeColumn::Measure | ShapeColumn::Prop);
    if (!item)
        return;
    item->brushColor = row.brushColor;
    item->angle = row.angle;
    // The item's left and top hold the centre, not the corner: left 10 with width 5 gives 12.5,
    // cut to 12.
    item->left = int(row.left + row.width / 2.0);
    item->top = int(row.top + row.height / 2.0);
    item->width = row.width;
    item->height = row.height;
    item->refPoint = row.refPoint;
    turnPointListAround(item, item, -row.angle, row.refPoint);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->exposeLayer = row.exposeLayer;
    item->update();
    item->applyBrush(item);
    if (row.measure != item->measure) {
        item->measure = row.measure;
        if (!item->measure)
            item->clearMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    // Runs after the polygon, position, angle and measure are set, since the labels are computed
    // from all of them.
    item->adaptToZoom();
    returnToGroup(group, item);
    item->restrictionsOn = wasOn;
}

void PolyItem::editPropDialog(FileItem row, PolyItem *item)
{
    // The dialog edits the box of the points.
    double minX, minY, w, h;
    regionBounds(row, minX, minY, w, h);
    row.left = int(std::round(minX));
    row.top = int(std::round(minY));
    row.width = int(std::round(w));
    row.height = int(std::round(h));
    // The last two arguments tell the dialog that the points have no width or no height, taken
    // from the exact size and not the rounded one. A refused dialog changes nothing.
    if (!runShapePropertyDialog(row, item, true, w == 0, h == 0))
        return;
    applyRowTo(row, item, true);
}

ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(PolyItem)

void PolyItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(PolyItem)

void PolyItem::editItemRestrSlot()
{
    editPointListRestrictions(this);
}

QVariant PolyItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The base class handles the change first, and its result is what the restrictions work on.
    return pointListItemChange(this, change, AntialiasPolygon::itemChange(change, value));
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(PolyItem)
ZT_SHAPE_CLICK_EVENTS(PolyItem, AntialiasPolygon)

void PolyItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasPolygon::mouseReleaseEvent(event);
    handleMouseRelease(event);
}

} // namespace zt
