/*
 * Shows a row's script text as one cubic curve that can be reshaped with the mouse. The text is
 * parsed into two control points and an end point, relative to the start, which stays at (0, 0),
 * the item position. Each point has a square handle; a press picks one, moves drag it and rebuild
 * the path, and the release writes the points back as text and rereads the row. The points, the
 * handles and the path must be kept in step, and the bounding box is computed from the points
 * rather than the path.
 */
#include "scene/shapes/pathitem.h"
#include "scene/items/itemmenu.h"

#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/shapes/shapefamily.h"
#include "scene/shapes/shapeitemsupport.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

namespace {

QRectF pathitemHandle(const QPointF &centre)
{
    return QRectF(centre.x() - 4, centre.y() - 4, 8, 8);
}

} // namespace

PathItem::PathItem(QGraphicsView *view, const FileItem &row)
    : QObject(nullptr), AntialiasPath(nullptr), GraphicsFileItem(view, row, this, this, false)
{
    setZValue(layer);
    updateToolTip();
    setPos(left, top);
    setPen(shapePenOf(*this, true));
    setShapeItemFlags(this, locked);
    m_start = QPointF(0, 0);
    // The result is not checked: text that does not parse still gives a curve, with the unread
    // points at (0, 0).
    parsePathText(script, m_control1, m_control2, m_end);
    placeHandles();
    rebuildPath();
}

PathItem::~PathItem()
{
    releaseItemMenu(m_menu);
    lockAction = unlockAction = ignoreMoveAction = nullptr;
}

// The points (10, 0), (20.5, 30) and (40, 0) give "##PATH##10,0#20.5,30#40,0#". Six significant
// digits are kept, so 1234.567 is stored as 1234.57.
QString PathItem::makePathText(const QPointF &control1, const QPointF &control2, const QPointF &end)
{
    QString text = QStringLiteral("##PATH##");
    for (const QPointF &p : {control1, control2, end})
        text += QString::number(p.x(), 'g', 6) + QLatin1Char(',') + QString::number(p.y(), 'g', 6)
            + QLatin1Char('#');
    return text;
}

// Reads what makePathText writes. All three points are reset first, so empty text returns true
// with every point at (0, 0). A bad pair returns false and keeps the points read before it:
// "1,2#x,3#" leaves control1 at (1, 2) and the others at zero.
bool PathItem::parsePathText(const QString &text, QPointF &control1, QPointF &control2, QPointF &end)
{
    control1 = control2 = end = QPointF(0, 0);
    // Skipping empty parts drops the gaps that the doubled and closing "#" signs would leave, so
    // only "PATH" and the pairs remain.
    const QStringList parts = text.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    int read = 0;
    for (const QString &part : parts) {
        if (part == QLatin1String("PATH"))
            continue;
        // A part without "," reads as a number that does not parse.
        const QStringList xy = part.split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        const double x = xy.value(0).toDouble(&okX);
        const double y = xy.size() > 1 ? xy.at(1).toDouble(&okY) : 0;
        if (!okX || !okY)
            return false;
        const QPointF p(x, y);
        if (read == 0)
            control1 = p;
        else if (read == 1)
            control2 = p;
        else
            end = p;
        ++read;
    }
    return true;
}

void PathItem::placeHandles()
{
    m_startHandle = pathitemHandle(m_start);
    m_endHandle = pathitemHandle(m_end);
    m_control1Handle = pathitemHandle(m_control1);
    m_control2Handle = pathitemHandle(m_control2);
}

void PathItem::rebuildPath()
{
    // Tells the scene that the bounds may change, which Qt requires before the change itself.
    prepareGeometryChange();
    QPainterPath path(QPointF(0, 0));
    path.cubicTo(m_control1, m_control2, m_end);
    setPath(path);
}

void PathItem::setControlPoint1(const QPointF &p)
{
    // boundingRect reads the points directly, so the scene must be told before one moves. The path
    // is left as it was; the caller has to follow with rebuildPath, as moveEndPoint does.
    prepareGeometryChange();
    m_control1 = p;
    m_control1Handle = pathitemHandle(p);
}

void PathItem::setControlPoint2(const QPointF &p)
{
    prepareGeometryChange();
    m_control2 = p;
    m_control2Handle = pathitemHandle(p);
}

void PathItem::setEndPoint(const QPointF &p)
{
    prepareGeometryChange();
    m_end = p;
    m_endHandle = pathitemHandle(p);
}

void PathItem::moveEndPoint(const QPointF &p)
{
    setEndPoint(p);
    rebuildPath();
}

void PathItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    // "Vlastnosti..." opens the curve's own dialog, not the window's shape dialog.
    showShapeFamilyMenu(this, this, m_menu, event, false, false, false);
}

void PathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    AntialiasPath::paint(painter, option, widget);
    // The pen follows the row again: a colour replacement on another user's curve
    // lasts until this paint.
    setPen(shapePenOf(*this, true));
    applyBrush(this);
    // The handles are drawn after the curve, so they lie on top of it, and only while the curve is
    // selected.
    if (!isSelected())
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 100, 255));
    painter->drawRect(m_control1Handle);
    painter->drawRect(m_control2Handle);
    painter->setBrush(QColor(0, 255, 0));
    painter->drawRect(m_startHandle);
    painter->setBrush(QColor(255, 0, 0));
    painter->drawRect(m_endHandle);
}

void PathItem::adaptToZoom()
{
    // width() is the pen width as a whole number; the fraction does not reach the row copy.
    penWidth = pen().width();
    update();
}

void PathItem::fillAt(double, double, const QColor &colour)
{
    recolorShapePen(this, this, colour);
}

// A cubic curve never leaves the hull of its four points, so their extremes are enough. The margin
// is the pen width plus 4, half a handle. For (0, 0), (10, -20), (30, -20), (40, 0) and pen width
// 2 the box starts at (-6, -26) and is 52 by 32.
QRectF PathItem::boundingRect() const
{
    // Seeded from the start point, so a curve far from its start keeps its box.
    double minX = m_start.x(), minY = m_start.y(), maxX = m_start.x(), maxY = m_start.y();
    for (const QPointF &p : {m_start, m_end, m_control1, m_control2}) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    const double pw = pen().widthF();
    return QRectF(minX - (pw + 4), minY - (pw + 4), std::fabs(minX - maxX) + 2 * pw + 8,
                  std::fabs(minY - maxY) + 2 * pw + 8);
}

QPainterPath PathItem::shape() const
{
    // Control handles usually lie off the curve, so a selected curve takes presses in its whole
    // box; otherwise only the stroke does.
    if (isSelected()) {
        QPainterPath box;
        box.addRect(boundingRect());
        return box;
    }
    QPainterPathStroker stroker;
    // At least 1 wide, so a curve with a pen of width 0 can still be hit.
    stroker.setWidth(std::max(1.0, pen().widthF()));
    stroker.setCapStyle(pen().capStyle());
    stroker.setJoinStyle(pen().joinStyle());
    QPainterPath stroke = stroker.createStroke(path());
    if (stroke.isEmpty())
        stroke.moveTo(0, 0);
    return stroke;
}

void PathItem::applyRowTo(const FileItem &edited, PathItem *item, bool write)
{
    FileItem row = edited;
    // Size and pen columns are not among those stored, so an edit here leaves them alone in the
    // document.
    if (write && currentDocument())
        storeRowColumns(row, ShapeColumn::Pos | ShapeColumn::Layer | ShapeColumn::Script | ShapeColumn::Prop);
    if (!item)
        return;
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->prop = row.prop;
    // The script holds the geometry, so the points are parsed again only when the text differs.
    // The scene is told first, because parsing already changes the bounds.
    if (row.script != item->script) {
        item->script = row.script;
        item->prepareGeometryChange();
        parsePathText(row.script, item->m_control1, item->m_control2, item->m_end);
        item->placeHandles();
        item->rebuildPath();
    }
}

QVariant PathItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Only the moved mark: a curve moved with a selection or a group is stored
    // with the other moved items.
    if (change == ItemPositionHasChanged)
        setPositionChanged(true);
    return AntialiasPath::itemChange(change, value);
}

void PathItem::editPropDialog(FileItem row, PathItem *item)
{
    if (editPathRow(row, item))
        applyRowTo(row, item, true);
}

void PathItem::editProp()
{
    editPropDialog(ScrivoFile::selectItemsById(id), this);
}

ZT_SHAPE_LAYER_AND_LOCK_SLOTS(PathItem)

void PathItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    rememberSelection();
    AntialiasPath::mousePressEvent(event);
    pressSelect(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Handles can overlap, and the first match wins: start, end, first control, second control. 0
    // means that no handle was hit.
    const QPointF at = event->pos();
    if (m_startHandle.contains(at))
        m_activeHandle = 1;
    else if (m_endHandle.contains(at))
        m_activeHandle = 2;
    else if (m_control1Handle.contains(at))
        m_activeHandle = 3;
    else if (m_control2Handle.contains(at))
        m_activeHandle = 4;
    else
        m_activeHandle = 0;
}

void PathItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (locked)
        return;
    // Set for a plain drag as well, since the release stores the position together with the
    // points.
    m_changed = true;
    // Handle 1, the start, has no case of its own: the start is the item position, so dragging it
    // moves the whole curve like a press beside the handles.
    switch (m_activeHandle) {
    case 2:
        setEndPoint(event->pos());
        rebuildPath();
        break;
    case 3:
        setControlPoint1(event->pos());
        rebuildPath();
        break;
    case 4:
        setControlPoint2(event->pos());
        rebuildPath();
        break;
    default:
        AntialiasPath::mouseMoveEvent(event);
        break;
    }
}

void PathItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    releaseAfterMove(event);
    // Without a move nothing is written, so a mere click leaves the row untouched.
    if (!locked && event->button() == Qt::LeftButton && m_changed) {
        if (ScrivoFile *doc = currentDocument()) {
            const QString text = makePathText(m_control1, m_control2, m_end);
            doc->setItemScript(id, text);
            // The cast cuts towards zero: 12.9 is stored as 12 and -3.7 as -3.
            doc->setItemPos(id, int(pos().x()), int(pos().y()));
            const FileItem stored = ScrivoFile::selectItemsById(id);
            // The fields are taken over only when the row read back is really this one; a failed
            // lookup must not overwrite them.
            if (stored.id == id) {
                script = stored.script;
                left = stored.left;
                top = stored.top;
            }
        }
        m_changed = false;
    }
    AntialiasPath::mouseReleaseEvent(event);
}

} // namespace zt
