#include "scene/shapes/polylineitem.h"
#include "scene/items/itemmenu.h"

#include "common/parsing/texthelpers.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/scenehost.h"
#include "scene/shapes/polyitem.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <cmath>
#include <QtConcurrent/QtConcurrentMap>

namespace zt {

namespace {

QPainterPath polylineitemPath(const QList<QPointF> &points)
{
    QPainterPath path;
    for (int i = 0; i < points.size(); ++i) {
        if (i == 0)
            path.moveTo(points.at(i));
        else
            path.lineTo(points.at(i));
    }
    return path;
}

// The stroke of the path with the pen's cap, join and width, dashes left out,
// as Qt's path item strokes it for its shape; empty when the path is empty or
// the pen paints nothing.
QPainterPath polylineitemStroke(const QPainterPath &path, const QPen &pen)
{
    // Qt's stroker takes a width of 0 as 1: the hairline's outline is thinner.
    const qreal penWidthZero = qreal(0.00000001);
    if (path == QPainterPath() || pen == Qt::NoPen)
        return QPainterPath();
    QPainterPathStroker stroker;
    stroker.setCapStyle(pen.capStyle());
    stroker.setWidth(pen.widthF() <= 0.0 ? penWidthZero : pen.widthF());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    return stroker.createStroke(path);
}

// The outline the hit tests see: as Qt's path item gives it, the stroke plus
// the path's own area. Qt adds the two once each, and where the open path's
// area runs the other way round than the stroke their winding numbers cancel:
// half of a stroke's width (the side towards that area) took no click, which
// fell through to the page. The stroke counted twice keeps all of it.
QPainterPath polylineitemOutline(const QPainterPath &path, const QPen &pen, const QPainterPath &stroke)
{
    if (path == QPainterPath() || pen == Qt::NoPen)
        return path;
    QPainterPath outline = stroke;
    outline.addPath(stroke);
    outline.addPath(path);
    return outline;
}

// The control-point rectangle of that outline, from the stroke and the path
// without joining them: the smallest and largest coordinates of their points,
// as QPainterPath::controlPointRect takes them.
QRectF polylineitemOutlineBounds(const QPainterPath &path, const QPen &pen, const QPainterPath &stroke)
{
    if (path == QPainterPath() || pen == Qt::NoPen)
        return path.controlPointRect();
    if (stroke.isEmpty())
        return polylineitemOutline(path, pen, stroke).controlPointRect();
    qreal minX = stroke.elementAt(0).x;
    qreal maxX = minX;
    qreal minY = stroke.elementAt(0).y;
    qreal maxY = minY;
    for (const QPainterPath *part : {&stroke, &path}) {
        const int count = part->elementCount();
        for (int i = 0; i < count; ++i) {
            const QPainterPath::Element e = part->elementAt(i);
            minX = qMin(minX, e.x);
            maxX = qMax(maxX, e.x);
            minY = qMin(minY, e.y);
            maxY = qMax(maxY, e.y);
        }
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

// Whether filling the stroke's outline paints the pixels stroking the path
// would: Qt's raster engine strokes a solid, unselected, unfilled path of a
// pen wider than a device pixel by filling this very outline (thinner pens
// take its hairline stroker, other engines stroke on their own).
bool polylineitemFillable(const QTransform &world, const QPen &pen, const QBrush &brush, QStyle::State state)
{
    return world.type() <= QTransform::TxScale && pen.style() == Qt::SolidLine && !pen.isCosmetic()
           && pen.brush().style() == Qt::SolidPattern
           && brush.style() == Qt::NoBrush && !(state & QStyle::State_Selected)
           && pen.widthF() * qMin(qAbs(world.m11()), qAbs(world.m22())) > 1.0;
}

bool polylineitemFillsLikeStroke(const QPainter *painter, const QPen &pen, const QBrush &brush, QStyle::State state)
{
    const QPaintEngine *engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster
           && polylineitemFillable(painter->worldTransform(), pen, brush, state);
}

void polylineitemFillStroke(QPainter *painter, const QPainterPath &stroke, const QPen &pen)
{
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // A filled path keeps the painter's converted form of its points with
    // itself, about as large again as the path: the kept stroke would carry it
    // as long as the item lives. A copy of its own is filled instead.
    QPainterPath own = stroke;
    const QPainterPath::Element first = own.elementAt(0);
    own.setElementPositionAt(0, first.x, first.y);
    painter->fillPath(own, pen.brush());
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

} // namespace

PolyLineItem::PolyLineItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasPath(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setZValue(layer);
    updateToolTip();
    QPointF centre;
    setPath(polylineitemPath(centredRegionPolygon(regionPoints(), centre).toList()));
    setPos(centre);
    restrictionsOn = true;
    setPen(shapePenOf(*this, true));
    setBrush(Qt::NoBrush);
    setShapeItemFlags(this, locked);
    if (measure)
        adaptToZoom();
}

PolyLineItem::~PolyLineItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
    clearMeasureLabels();
}

void PolyLineItem::clearMeasureLabels()
{
    qDeleteAll(m_labels);
    m_labels.clear();
}

void PolyLineItem::fillAt(double, double, const QColor &colour)
{
    recolorShapePen(this, this, colour);
}

void PolyLineItem::adaptToZoom()
{
    // Only the side labels follow the zoom; a stroke without them has nothing
    // to place (and its points need not be listed at every page shown).
    if (!measure)
        return;
    const double pw = pen().style() == Qt::NoPen ? 0 : pen().widthF();
    placeChainLabels(this, this, m_labels, QPolygonF(points().toVector()), false, pw);
}

void PolyLineItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    showShapeFamilyMenu(this, this, m_menu, event, true, true, true);
}

void PolyLineItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void PolyLineItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QStyleOptionGraphicsItem copy = shapePaintOption(option);
    m_picture.paint(this, painter, boundingRect(), copy.state, [&](QPainter *p) { paintStroke(p, copy, widget); });
    dropStrokeUnderPicture();
}

void PolyLineItem::dropStrokeUnderPicture()
{
    // Once the stroke is painted into its picture, the repaints draw the
    // picture; the stroke, as large as a picture of a long line, is made again
    // only for a new picture (which strokes the path itself then, giving the
    // same pixels) or a hit test.
    if (m_picture.hasPicture() && m_strokeKept) {
        m_stroke = QPainterPath();
        m_strokeKept = false;
    }
}

void PolyLineItem::paintStroke(QPainter *painter, const QStyleOptionGraphicsItem &option, QWidget *widget)
{
    // The kept outline is the stroke already made: filling it saves stroking
    // the path a second time, where that gives the same pixels.
    if (!outlineStale() && m_strokeKept && !m_stroke.isEmpty()
        && polylineitemFillsLikeStroke(painter, pen(), brush(), option.state))
        polylineitemFillStroke(painter, m_stroke, pen());
    else
        AntialiasPath::paint(painter, &option, widget);
}

namespace {

// The option the scene paints the item with, as far as its picture depends on it.
QStyleOptionGraphicsItem polylineitemOption(const QGraphicsItem *item)
{
    QStyleOptionGraphicsItem option;
    option.state = QStyle::State_None;
    if (item->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (item->isSelected())
        option.state |= QStyle::State_Selected;
    if (item->hasFocus())
        option.state |= QStyle::State_HasFocus;
    return shapePaintOption(&option);
}

} // namespace

bool PolyLineItem::strokePictureStale(const QTransform &viewTransform) const
{
    return m_picture.isStale(this, deviceTransform(viewTransform), boundingRect(), polylineitemOption(this).state);
}

void PolyLineItem::prepareStrokePicture(const QTransform &viewTransform)
{
    const QStyleOptionGraphicsItem option = polylineitemOption(this);
    m_picture.prepare(this, deviceTransform(viewTransform), boundingRect(), option.state,
                      [&](QPainter *p) { paintStroke(p, option, nullptr); }, QPainter::Antialiasing);
    dropStrokeUnderPicture();
}

QPainterPath PolyLineItem::shape() const
{
    if (outlineStale() || !m_strokeKept)
        makeOutline();
    return polylineitemOutline(m_outlinePath, m_outlinePen, m_stroke);
}

QRectF PolyLineItem::boundingRect() const
{
    // As Qt's path item: the path's own rectangle for a pen without width,
    // else the outline's.
    const qreal penWidth = pen().style() == Qt::NoPen ? qreal(0) : pen().widthF();
    if (penWidth == 0.0)
        return path().controlPointRect();
    if (outlineStale())
        makeOutline();
    return m_outlineBounds;
}

bool PolyLineItem::outlineStale() const
{
    return !m_outlineMade || pen() != m_outlinePen || path() != m_outlinePath;
}

void PolyLineItem::makeOutline() const
{
    m_outlinePath = path();
    m_outlinePen = pen();
    m_stroke = polylineitemStroke(m_outlinePath, m_outlinePen);
    m_outlineBounds = polylineitemOutlineBounds(m_outlinePath, m_outlinePen, m_stroke);
    m_outlineMade = true;
    m_strokeKept = true;
}

void PolyLineItem::setPolygon(const QList<QPointF> &points)
{
    if (points.isEmpty())
        return;
    setPath(polylineitemPath(points));
    adaptToZoom();
}

QList<QPointF> PolyLineItem::points() const
{
    QList<QPointF> result;
    const QPainterPath p = path();
    for (int i = 0; i < p.elementCount(); ++i)
        result.append(QPointF(p.elementAt(i).x, p.elementAt(i).y));
    return result;
}

void PolyLineItem::saveRegion()
{
    const QPointF at = scenePos();
    storeRegionPoints(at.x(), at.y(), points());
}

double PolyLineItem::length() const
{
    const QList<QPointF> p = points();
    double sum = 0;
    for (int i = 1; i < p.size(); ++i) {
        const QPointF d = p.at(i) - p.at(i - 1);
        sum += std::hypot(d.x(), d.y());
    }
    return sum;
}

void PolyLineItem::applyRowTo(const FileItem &edited, PolyLineItem *item, bool write)
{
    FileItem row = edited;
    bool wasOn = false;
    QGraphicsItemGroup *group = nullptr;
    if (item) {
        wasOn = item->restrictionsOn;
        item->restrictionsOn = false;
        item->prepareGeometryChange();
        group = item->group();
        if (group)
            group->removeFromGroup(item);
    }
    const QList<QPointF> scaled = applyRegionBox(row, item, write);
    if (item && !scaled.isEmpty()) {
        QPointF centre;
        item->setPath(polylineitemPath(centredRegionPolygon(scaled, centre).toList()));
        item->setPos(centre);
    }
    if (write && currentDocument())
        storeRowColumns(row, ShapeColumn::Angle | ShapeColumn::Layer | ShapeColumn::Measure | ShapeColumn::Prop);
    if (!item)
        return;
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    turnPointListAround(item, item, -row.angle, row.refPoint);
    item->layer = row.layer;
    item->setZValue(row.layer);
    if (row.measure != item->measure) {
        item->measure = row.measure;
        if (!item->measure)
            item->clearMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    item->adaptToZoom();
    returnToGroup(group, item);
    item->restrictionsOn = wasOn;
}

void PolyLineItem::editPropDialog(FileItem row, PolyLineItem *item)
{
    SceneHost *host = sceneHost();
    if (!host || !host->hasShapePropertyDialog())
        return;
    double minX, minY, w, h;
    PolyItem::regionBounds(row, minX, minY, w, h);
    ShapeProperties values;
    values.itemId = row.id;
    values.left = int(std::round(minX));
    values.top = int(std::round(minY));
    values.width = int(std::round(w));
    values.height = int(std::round(h));
    values.angle = row.angle;
    values.layer = row.layer;
    values.measure = row.measure;
    values.noFill = propHas(row.prop, QStringLiteral("NoFill"));
    values.fillShown = false;
    values.snapShown = false;
    values.widthFixed = w == 0;
    values.heightFixed = h == 0;
    if (!host->editShapeProperties(values))
        return;
    row.left = values.left;
    row.top = values.top;
    row.width = values.width;
    row.height = values.height;
    row.angle = values.angle;
    row.layer = values.layer;
    row.measure = values.measure;
    row.refPoint = values.refPoint;
    const bool hasNoFill = propHas(row.prop, QStringLiteral("NoFill"));
    if (values.noFill && !hasNoFill)
        propSet(row.prop, QStringLiteral("NoFill"), QString());
    else if (!values.noFill && hasNoFill)
        propRemove(row.prop, QStringLiteral("NoFill"));
    applyRowTo(row, item, true);
}

ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(PolyLineItem)

void PolyLineItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(PolyLineItem)

void PolyLineItem::editItemRestrSlot()
{
    editPointListRestrictions(this);
}

QVariant PolyLineItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return pointListItemChange(this, change, AntialiasPath::itemChange(change, value));
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(PolyLineItem)
ZT_SHAPE_CLICK_EVENTS(PolyLineItem, AntialiasPath)

void PolyLineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasPath::mouseReleaseEvent(event);
    releaseAfterMove(event);
}

void preparePolyLinePictures(QGraphicsScene *scene, const QTransform &viewTransform, const QRectF &area)
{
    if (!scene)
        return;
    // One task per stroke: its outline when it has none yet (its bounding
    // rectangle), then, for a visible stroke whose rectangle meets the area,
    // its picture for the view transform, which lets the outline go again.
    // So only the outlines of the strokes being worked on are held at once,
    // not every outline of the page.
    QVector<PolyLineItem *> lines;
    for (QGraphicsItem *item : scene->items(Qt::AscendingOrder)) {
        if (auto *line = dynamic_cast<PolyLineItem *>(item)) {
            // The scene transform is computed and kept here; the tasks only
            // read it.
            line->sceneTransform();
            lines << line;
        }
    }
    const auto prepare = [viewTransform, area](PolyLineItem *line) {
        if (line->outlineStale())
            line->makeOutline();
        if (!line->isVisible())
            return;
        QRectF bounds = line->boundingRect();
        // As the scene finds items in a rectangle: an item without width or
        // height still meets it.
        if (bounds.width() == 0)
            bounds.setWidth(qreal(0.00001));
        if (bounds.height() == 0)
            bounds.setHeight(qreal(0.00001));
        if (line->sceneTransform().mapRect(bounds).intersects(area) && line->strokePictureStale(viewTransform))
            line->prepareStrokePicture(viewTransform);
    };
    if (lines.size() > 1)
        QtConcurrent::blockingMap(lines, prepare);
    else if (!lines.isEmpty())
        prepare(lines.first());
}

} // namespace zt
