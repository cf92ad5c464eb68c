#include "scene/shapes/arcitem.h"
#include "scene/items/itemmenu.h"

#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/itemgeometry.h"
#include "scene/itemdialogs.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

QPainterPath arcPath(double radius, double start, double span)
{
    if (std::fabs(span) < 1e-8)
        span = span < 0 ? -1e-8 : 1e-8;
    const QRectF square(-radius, -radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(square, start);
    path.arcTo(square, start, span);
    // Radius 0: a point at the centre.
    if (path.isEmpty()) {
        path = QPainterPath(QPointF(0, 0));
        path.lineTo(1e-8, 0);
    }
    return path;
}

ArcItem::ArcItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasPath(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    setZValue(layer);
    updateToolTip();
    setPos(left, top);
    restrictionsOn = true;
    setPen(shapePenOf(*this, true));
    setBrush(Qt::NoBrush);
    setShapeItemFlags(this, locked);
    parseArcGeometry(region, m_radius, m_start, m_span);
    if (measure)
        createMeasureLabels();
    rebuildPath();
}

ArcItem::~ArcItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
    deleteMeasureLabels();
}

QString ArcItem::arcText(double radius, double start, double span)
{
    return QString::number(radius, 'g', 6) + QLatin1Char(';') + QString::number(start, 'g', 6)
        + QLatin1Char(';') + QString::number(span, 'g', 6);
}

void ArcItem::rebuildPath()
{
    prepareGeometryChange();
    setPath(arcPath(m_radius, m_start, m_span));
    adaptToZoom();
}

void ArcItem::setRadius(double radius)
{
    m_radius = std::max(0.1, radius);
    rebuildPath();
}

void ArcItem::scaleRadius(double factor)
{
    setRadius(m_radius * factor);
}

void ArcItem::angles(double &start, double &span) const
{
    start = m_start;
    span = m_span;
}

void ArcItem::setAngles(double start, double span)
{
    m_start = start;
    m_span = span;
    rebuildPath();
}

void ArcItem::endPoints(QPointF &start, QPointF &end) const
{
    const double a = m_start * M_PI / 180;
    const double b = (m_start + m_span) * M_PI / 180;
    start = QPointF(m_radius * std::cos(-a), m_radius * std::sin(-a));
    end = QPointF(m_radius * std::cos(-b), m_radius * std::sin(-b));
}

QPointF ArcItem::startPointInScene() const
{
    QPointF s, e;
    endPoints(s, e);
    return mapToScene(s);
}

QPointF ArcItem::endPointInScene() const
{
    QPointF s, e;
    endPoints(s, e);
    return mapToScene(e);
}

QRectF ArcItem::arcRect() const
{
    return arcPath(m_radius, m_start - rotation(), m_span).boundingRect();
}

QRectF ArcItem::rectInParent() const
{
    return arcRect().translated(pos());
}

QRectF ArcItem::rectInScene() const
{
    return arcRect().translated(scenePos());
}

void ArcItem::saveRegion()
{
    const QString text = arcText(m_radius, m_start, m_span);
    if (text == region)
        return;
    region = text;
    if (ScrivoFile *doc = currentDocument()) {
        doc->setItemRegion(id, text);
        const FileItem stored = ScrivoFile::selectItemsById(id);
        if (stored.id == id)
            region = stored.region;
    }
}

void ArcItem::snapToNearbyPoints()
{
    QPointF s, e;
    endPoints(s, e);
    snapToPoints({QPointF(0, 0), s, e});
}

void ArcItem::createMeasureLabels()
{
    deleteMeasureLabels();
    m_lengthLabel = new QGraphicsPixmapItem(this);
    m_lengthLabel->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    m_radiusLabel = new QGraphicsPixmapItem(this);
    m_radiusLabel->setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
}

void ArcItem::deleteMeasureLabels()
{
    delete m_lengthLabel;
    delete m_radiusLabel;
    m_lengthLabel = m_radiusLabel = nullptr;
}

void ArcItem::fillAt(double, double, const QColor &colour)
{
    recolorShapePen(this, this, colour);
}

void ArcItem::adaptToZoom()
{
    if (!measure || !m_lengthLabel || !m_radiusLabel)
        return;
    const QPointF c = mapToScene(QPointF(0, 0));
    const QPointF s = startPointInScene();
    const QPointF e = endPointInScene();
    placeMeasureLabel(m_radiusLabel, m_radius, (c + s) / 2, 0, 0, 0);
    const double swept = std::fabs(m_span) >= 360 ? 2 * M_PI : std::fabs(m_span) * M_PI / 180;
    const double pw = pen().style() == Qt::NoPen ? 0 : pen().widthF();
    placeMeasureLabel(m_lengthLabel, m_radius * swept, e, (e.y() - c.y()) * swept, (c.x() - e.x()) * swept, pw);
}

void ArcItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // "Vlastnosti..." opens the arc's own dialog, not the window's shape dialog.
    showShapeFamilyMenu(this, this, m_menu, event, true, true, false);
}

void ArcItem::applyRow(const FileItem &row, bool write)
{
    applyRowTo(row, this, write);
}

void ArcItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    paintShapeItem<AntialiasPath>(this, painter, option, widget);
}

QPainterPath ArcItem::shape() const
{
    // Qt's path shape joins the stroke and the path's fill by the odd-even
    // rule, which cuts the inner half of an open arc's stroke away: a click
    // there fell through to the page. Their union keeps the whole stroke.
    QPainterPathStroker stroker;
    stroker.setWidth(pen().style() == Qt::NoPen ? 1.0 : std::max(1.0, pen().widthF()));
    stroker.setCapStyle(pen().capStyle());
    stroker.setJoinStyle(pen().joinStyle());
    QPainterPath segment = path();
    segment.closeSubpath();
    return stroker.createStroke(path()).united(segment);
}

void ArcItem::applyRowTo(const FileItem &edited, ArcItem *item, bool write)
{
    FileItem row = write ? storedRowAsShown(edited) : edited;
    if (write && currentDocument())
        storeRowColumns(row, ShapeColumn::Pos | ShapeColumn::Region | ShapeColumn::Angle | ShapeColumn::Layer
                                 | ShapeColumn::PenColor | ShapeColumn::Measure | ShapeColumn::Prop);
    if (!item)
        return;
    const bool wasOn = item->restrictionsOn;
    item->restrictionsOn = false;
    item->prepareGeometryChange();
    QGraphicsItemGroup *group = item->group();
    if (group)
        group->removeFromGroup(item);
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->region = row.region;
        item->setPos(row.left, row.top);
    }
    item->rebuildPath();
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    // An arc turns about the centre of its circle, its position: so the page
    // loader and the rotation handle turn it, and so the page shows it when it
    // is opened again (about the middle of its box it stood elsewhere).
    item->setPos(rotatedAroundPos(*item, -row.angle, row.refPoint));
    item->setTransformOriginPoint(QPointF(0, 0));
    item->setRotation(-row.angle);
    item->layer = row.layer;
    item->setZValue(row.layer);
    item->penColor = row.penColor;
    QPen pen = item->pen();
    pen.setColor(textToColor(row.penColor));
    item->setPen(pen);
    if (row.measure != item->measure) {
        item->measure = row.measure;
        if (item->measure)
            item->createMeasureLabels();
        else
            item->deleteMeasureLabels();
    }
    item->prop = row.prop;
    item->updateToolTip();
    item->adaptToZoom();
    returnToGroup(group, item);
    item->restrictionsOn = wasOn;
}

ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(ArcItem)

void ArcItem::editPropDialog(FileItem row, ArcItem *item)
{
    double radius = 0, start = 0, span = 0;
    parseArcGeometry(row.region, radius, start, span);
    if (!editArcRow(row, radius, start, span, item))
        return;
    row.region = arcText(radius, start, span);
    // The item takes the exact values first: applying the row builds its path
    // from them and turns the new arc about its reference point, as the page
    // shows the stored row when it is opened again.
    if (item) {
        item->m_radius = radius;
        item->m_start = start;
        item->m_span = span;
    }
    applyRowTo(row, item, true);
    if (!item || !currentDocument())
        return;
    const FileItem stored = ScrivoFile::selectItemsById(item->id);
    if (stored.id != item->id)
        return;
    if (stored.region != row.region) {
        // The document refused the new region: the item shows what is stored.
        parseArcGeometry(stored.region, item->m_radius, item->m_start, item->m_span);
        applyRowTo(stored, item, false);
    }
    // An item marked to ignore moves keeps its place but still takes its new
    // radius and angles.
    item->region = stored.region;
}

void ArcItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(ArcItem)

void ArcItem::editItemRestrSlot()
{
    const QRectF r = arcRect();
    width = int(std::round(r.width()));
    height = int(std::round(r.height()));
    editMoveRestrictions(r.left(), r.top());
}

QVariant ArcItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = AntialiasPath::itemChange(change, value);
    QPointF offset;
    if (change == ItemPositionChange) {
        const QRectF r = arcRect();
        width = int(std::round(r.width()));
        height = int(std::round(r.height()));
        offset = r.topLeft();
    }
    const QVariant restricted = restrictedItemChange(change, result, offset.x(), offset.y());
    if (change == ItemRotationHasChanged)
        adaptToZoom();
    return restricted;
}

ZT_SHAPE_MENU_AND_DRAG_EVENTS(ArcItem)
ZT_SHAPE_CLICK_EVENTS(ArcItem, AntialiasPath)

void ArcItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    AntialiasPath::mouseReleaseEvent(event);
    if (wasMoved())
        snapToNearbyPoints();
    releaseAfterMove(event);
}

} // namespace zt
