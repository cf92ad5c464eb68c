/*
 * Joins a copy of a stored row with its graphics item and carries out the commands on both. A
 * command typically changes the drawn item or the row's fields and, when a document is open,
 * writes the change under the row's id. Position changes pass through restrictedItemChange, which
 * clamps them while restrictionsOn is set, so code that must place the item freely turns the flag
 * off and puts it back afterwards. Snapping, the script editor and the restrictions dialog go
 * through the scene host and do nothing without one.
 */
#include "scene/items/graphicsfileitem.h"

#include "common/dialogs/modaldialogs.h"
#include "document/documenthost.h"
#include "config/prefs.h"
#include "document/records/itemprops.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/items/itemmenu.h"
#include "scene/items/scriptpage.h"
#include "scene/itemgeometry.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QDialog>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace zt {

namespace {

// Halves go towards positive infinity: -2.5 gives -2, where graphicsfileitemRoundAway gives -3.
double graphicsfileitemRoundUp(double v)
{
    return std::floor(v + 0.5);
}

// Halves away from zero.
int graphicsfileitemRoundAway(double v)
{
    return int(std::round(v));
}

} // namespace

GraphicsFileItem::GraphicsFileItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *item,
                                   QObject *slotObject, bool rotatable)
    : FileItem(row), GraphicsItemExtension(view, item, this, nullptr, slotObject, rotatable)
{
    // Unhiding is offered only while the row is hidden; setItemVisible keeps this in step later.
    unhideAction->setEnabled(!visible);
}

GraphicsFileItem::~GraphicsFileItem()
{
    ScriptPage::release(m_scriptPage);
    // The QPointer reads as null once the window has been deleted elsewhere, and deleting null
    // does nothing.
    delete m_scriptEditor.data();
}

ItemMenuParts GraphicsFileItem::itemMenuParts()
{
    // The lock pair and the ignore-move entry go out as addresses of this item's pointers, so that
    // the menu builder can fill them in; doLock, doUnlock and doSetIgnoreMove then read them. The
    // hide pair already exists and is passed as it is.
    ItemMenuParts parts;
    parts.lock = &lockAction;
    parts.unlock = &unlockAction;
    parts.locked = locked;
    parts.ignoreMove = &ignoreMoveAction;
    parts.ignoreMoveChecked = ignoreMove;
    parts.hide = hideAction;
    parts.unhide = unhideAction;
    return parts;
}

void GraphicsFileItem::setScriptEditor(QWidget *editor)
{
    // Without this check, handing over the window already held would delete it and then keep it.
    if (m_scriptEditor == editor)
        return;
    delete m_scriptEditor.data();
    m_scriptEditor = editor;
}

bool GraphicsFileItem::isCreatedByCurrentUser() const
{
    return createdBy.isEmpty() || createdBy == signedInLogin();
}

void GraphicsFileItem::fillAt(double, double, const QColor &) {}
void GraphicsFileItem::adaptToZoom() {}
void GraphicsFileItem::updateToolTip() {}

void GraphicsFileItem::refresh()
{
    adaptToZoom();
    updateTransformFrame();
}

void GraphicsFileItem::applyRow(const FileItem &, bool) {}
void GraphicsFileItem::resizeToPixels(int, int) {}

FileItem GraphicsFileItem::storedRow() const
{
    if (!currentDocument())
        return FileItem();
    return ScrivoFile::selectItemsById(id);
}

void GraphicsFileItem::writeLayer(double z)
{
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    // A write the owner check refuses leaves the item where it was put (the
    // store tells the user that the change will not be saved).
    doc->setItemLayer(id, int(z));
}

void GraphicsFileItem::doShiftFront()
{
    // The drawn item's z value is what gets stepped, and the stored layer is written from it.
    m_item->setZValue(m_item->zValue() + 1);
    writeLayer(m_item->zValue());
    updateToolTip();
}

void GraphicsFileItem::doShiftBack()
{
    // An item at 0 or below stays where it is and nothing is written.
    if (m_item->zValue() > 0) {
        m_item->setZValue(m_item->zValue() - 1);
        writeLayer(m_item->zValue());
    }
    updateToolTip();
}

void GraphicsFileItem::doToFront()
{
    // The three fixed layers are not worked out from other items: two items sent to the front both
    // get 75, and one shifted from there to 76 lies above them.
    m_item->setZValue(75);
    writeLayer(75);
    updateToolTip();
}

void GraphicsFileItem::doToMiddle()
{
    m_item->setZValue(65);
    writeLayer(65);
    updateToolTip();
}

void GraphicsFileItem::doToBack()
{
    m_item->setZValue(55);
    writeLayer(55);
    updateToolTip();
}

void GraphicsFileItem::doLock()
{
    // The field is set first because the action states and the selectable flag below are derived
    // from it. The actions are null until a menu has been built, hence the checks.
    locked = true;
    if (ScrivoFile *doc = currentDocument())
        doc->lockItem(id);
    if (lockAction)
        lockAction->setEnabled(!locked);
    if (unlockAction)
        unlockAction->setEnabled(locked);
    m_item->setFlag(QGraphicsItem::ItemIsSelectable, !locked);
}

void GraphicsFileItem::doUnlock()
{
    locked = false;
    if (ScrivoFile *doc = currentDocument())
        doc->unlockItem(id);
    if (lockAction)
        lockAction->setEnabled(!locked);
    if (unlockAction)
        unlockAction->setEnabled(locked);
    m_item->setFlag(QGraphicsItem::ItemIsSelectable, !locked);
}

void GraphicsFileItem::writeDeactivated(bool on)
{
    if (ScrivoFile *doc = currentDocument())
        doc->setItemDeactivated(id, on);
    // The field takes the new state even when no document is open.
    deactivated = on;
}

void GraphicsFileItem::doSetIgnoreMove()
{
    if (!ignoreMoveAction)
        return;
    // The checkable action has already toggled when its slot runs, so its state is the new value.
    ignoreMove = ignoreMoveAction->isChecked();
    if (ScrivoFile *doc = currentDocument())
        doc->setItemIgnoreMove(id, ignoreMove);
}

void GraphicsFileItem::setItemVisible(bool shown)
{
    if (visible != shown) {
        visible = shown;
        if (ScrivoFile *doc = currentDocument())
            doc->setItemHidden(id, shown);
        unhideAction->setEnabled(!visible);
    }
    // Runs even when the field already agrees, so that the drawn item is brought in line with it.
    m_item->setVisible(shown);
}

void GraphicsFileItem::openScriptEditor()
{
    SceneHost *host = sceneHost();
    if (host && host->hasScriptEditor())
        host->openScriptEditor(id, script, home);
}

void GraphicsFileItem::runScript(const QString &text)
{
    // The page of the previous run is released before the pointer is overwritten, so an item holds
    // one script page at a time.
    ScriptPage::release(m_scriptPage);
    m_scriptPage = new ScriptPage(id);
    // The line break keeps the last line of the include script from running into the first line of
    // the item's own text.
    m_scriptPage->evaluate(ScrivoFile::includeScriptSource() + QLatin1Char('\n') + text);
}

void GraphicsFileItem::runScriptOnClick(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!isFillTarget() && !script.isEmpty())
        runScript(script);
    event->accept();
}

int GraphicsFileItem::execItemDialog(QDialog *dialog)
{
    // Remembered for the length of the modal loop, so that rejectOpenDialog, called from elsewhere
    // meanwhile, can end it. The field is written again after the loop, so the item has to outlive
    // the dialog.
    m_openDialog = dialog;
    const int result = execModalDialog(dialog);
    m_openDialog = nullptr;
    return result;
}

void GraphicsFileItem::rejectOpenDialog()
{
    if (m_openDialog)
        m_openDialog->reject();
}

bool GraphicsFileItem::isFillTarget() const
{
    SceneHost *host = sceneHost();
    return host && host->currentTool() == 7 && !FileItem::hasNoFill(*this);
}

void GraphicsFileItem::reloadRowFromDocument()
{
    const FileItem stored = storedRow();
    // The id differs when no row was found, and then the current fields stay.
    if (stored.id != id || stored.ignoreMove)
        return;
    // Only the row's fields change here; the graphics item keeps its position, z value and flags
    // until a caller applies them.
    left = stored.left;
    top = stored.top;
    width = stored.width;
    height = stored.height;
    layer = stored.layer;
    angle = stored.angle;
    deactivated = stored.deactivated;
    visible = stored.visible;
    locked = stored.locked;
    type = stored.type;
}

QVariant GraphicsFileItem::restrictedItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value,
                                                double ox, double oy)
{
    QVariant result = value;
    // Members of a group are not clamped one by one, since the group is what moves.
    if (change == QGraphicsItem::ItemPositionChange && restrictionsOn && !m_item->group()) {
        const QPointF old = m_item->pos();
        QPointF next = value.toPointF();
        // Bit 1 holds x and bit 2 holds y; with both set, bit 1 wins and y stays free.
        if (ortogMove & 1)
            next.setX(old.x());
        else if (ortogMove & 2)
            next.setY(old.y());
        // An item already beyond a limit may stay there and move back, never
        // further out; on every side alike.
        const double largestX = std::max(double(rightLimit) - ox - width, old.x());
        if (next.x() > largestX)
            next.setX(largestX);
        const double smallestX = std::min(double(leftLimit) - ox, old.x());
        if (next.x() < smallestX)
            next.setX(smallestX);
        const double largestY = std::max(double(bottomLimit) - oy - height, old.y());
        if (next.y() > largestY)
            next.setY(largestY);
        const double smallestY = std::min(double(topLimit) - oy, old.y());
        if (next.y() < smallestY)
            next.setY(smallestY);
        result = next;
    }
    // The common handling gets the clamped value, the same one that is returned to Qt.
    handleItemChange(change, result);
    return result;
}

void GraphicsFileItem::editMoveRestrictions(double ox, double oy)
{
    SceneHost *host = sceneHost();
    if (!host || !host->hasMoveRestrictionsDialog())
        return;
    // The dialog works on a copy, so a cancelled edit leaves the row untouched. Only the low two
    // bits of ortogMove are the mode.
    MoveRestrictions values{ortogMove & 3, leftLimit, rightLimit, topLimit, bottomLimit};
    if (!host->editMoveRestrictions(values))
        return;
    ScrivoFile *doc = currentDocument();
    if (values.mode != (ortogMove & 3) || values.leftLimit != leftLimit || values.rightLimit != rightLimit
        || values.topLimit != topLimit || values.bottomLimit != bottomLimit) {
        leftLimit = values.leftLimit;
        rightLimit = values.rightLimit;
        topLimit = values.topLimit;
        bottomLimit = values.bottomLimit;
        // The higher bits are kept: 7 with a new mode of 2 becomes 6.
        ortogMove = (ortogMove & ~3) | (values.mode & 3);
        if (doc)
            doc->setItemLimits(*this);
    }
    if (m_item->group())
        return;
    const double x = graphicsfileitemRoundUp(m_item->pos().x());
    const double y = graphicsfileitemRoundUp(m_item->pos().y());
    // INT_MIN stands for no limit on that side, and such an axis keeps its rounded position below.
    const bool hasLeft = leftLimit != INT_MIN;
    const bool hasTop = topLimit != INT_MIN;
    const bool outside = double(leftLimit) - ox > x || double(topLimit) - oy > y
                         || x + width > double(rightLimit) - ox || y + height > double(bottomLimit) - oy;
    if (!outside || (!hasLeft && !hasTop))
        return;
    // An item outside on any side goes to the left and top limits, on each axis that has one. The
    // offset is taken off because the limits apply to the drawn rectangle: a left limit of 100
    // with ox of -20 puts the item at 120.
    const int nx = hasLeft ? graphicsfileitemRoundAway(leftLimit - ox) : int(x);
    const int ny = hasTop ? graphicsfileitemRoundAway(topLimit - oy) : int(y);
    const bool wasOn = restrictionsOn;
    // With the clamp on, a mode that holds one axis would undo this move on that axis.
    restrictionsOn = false;
    left = nx;
    top = ny;
    m_item->setPos(nx, ny);
    if (doc)
        doc->setItemPos(id, nx, ny);
    restrictionsOn = wasOn;
}

int GraphicsFileItem::snapTextAction(const QString &text, bool *ok)
{
    // The number stands before the first colon, or is the whole text when there is none: "3:abc"
    // gives 3, "abc" gives 0 with ok set to false.
    const int colon = text.indexOf(QLatin1Char(':'));
    bool read = false;
    const int n = (colon < 0 ? text : text.left(colon)).toInt(&read, 10);
    if (ok)
        *ok = read;
    return read ? n : 0;
}

void GraphicsFileItem::snapOnto(const FileItem &target, const QPointF &targetPos)
{
    SceneHost *host = sceneHost();
    if (!host)
        return;
    // Equal marks accept the drop and select the accept texts and targets of both items; different
    // marks select the revoke ones.
    const bool accepted = target.snapMark == snapMark;
    const QString &own = accepted ? snapAccept : snapRevoke;
    const QString &theirs = accepted ? target.snapAccept : target.snapRevoke;
    const int ownId = id;
    const int targetId = target.id;
    const int ownSnapTarget = snapTarget;
    switch (snapTextAction(own)) {
    case 3:
        // For action 3, snapTarget 1 hides the target alone, 2 hides both and other values hide
        // the dropped item. With 3, the target is also hidden further down if its own text asks
        // for action 3.
        if (ownSnapTarget == 1) {
            host->scriptHide(targetId);
        } else {
            host->scriptHide(ownId);
            if (ownSnapTarget == 2)
                host->scriptHide(targetId);
        }
        break;
    case 4:
        host->scriptPos(ownId, pressPosition().x(), pressPosition().y());
        break;
    case 2: {
        // Centres the item on the target. The position of a "poly" is treated as its centre and
        // that of other types as the top left corner: a poly 40 wide dropped on an image 100 wide
        // at x 200 gets 30 + 20, so its centre lands at 250.
        double cx = (target.width - width) / 2;
        double cy = (target.height - height) / 2;
        if (target.type == QLatin1String("poly")) {
            cx -= target.width * 0.5;
            cy -= target.height * 0.5;
        }
        if (type == QLatin1String("poly")) {
            cx += width * 0.5;
            cy += height * 0.5;
        }
        host->scriptPos(ownId, targetPos.x() + cx, targetPos.y() + cy);
        break;
    }
    default:
        break;
    }
    if (ownSnapTarget == 3 && snapTextAction(theirs) == 3)
        host->scriptHide(targetId);
    QList<int> referenced;
    if (ownSnapTarget == 1) {
        referenced << target.snapTargetId(accepted);
    } else if (ownSnapTarget == 0) {
        referenced << snapTargetId(accepted);
    } else {
        referenced << snapTargetId(accepted) << target.snapTargetId(accepted);
    }
    for (int ref : referenced) {
        // A negative id means that no action is set.
        if (ref >= 0)
            host->scriptAction(ref);
    }
}

void GraphicsFileItem::storeRegionPoints(double dx, double dy, const QList<QPointF> &points)
{
    QPolygonF moved(points.toVector());
    translatePoints(moved, dx, dy);
    const QString before = region;
    setRegionFromPoints(moved.toList());
    // Points that give the same region text cause no write.
    if (region == before)
        return;
    if (ScrivoFile *doc = currentDocument())
        doc->setItemRegion(id, region);
}

void GraphicsFileItem::placeMeasureLabel(QGraphicsPixmapItem *label, double length, const QPointF &midpoint,
                                         double dx, double dy, double penWidth)
{
    ScrivoFileCache *cache = openDocumentCache();
    const PageCacheRecord *page = cache ? cache->pageRecord(pgId) : nullptr;
    if (!page || !label)
        return;
    const QString text = QLatin1Char(' ') + page->measurementText(length) + QLatin1Char(' ');
    QFont font;
    font.setPointSize(prefs().measureFontSize > 0 ? prefs().measureFontSize : font.pointSize());
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    const QRect measured =
        QFontMetrics(font).boundingRect(QRect(0, 0, 1999999999, 1999999999), flags, text);
    // At least one pixel each way, since a painter cannot start on an empty pixmap.
    QPixmap pixmap(qMax(1, measured.width()), qMax(1, measured.height()));
    pixmap.fill(QColor(255, 255, 255, 200));
    {
        // The enclosing block ends the painter before the pixmap is handed to the label.
        QPainter painter(&pixmap);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, pixmap.width(), pixmap.height()), flags, text);
    }
    label->setPixmap(pixmap);

    const double z = m_view ? m_view->transform().m11() : 1.0;
    // The label's extent in scene units: 60 pixels at zoom 2 cover 30.
    const double w = pixmap.width() / z;
    const double h = pixmap.height() / z;
    const double mx = midpoint.x();
    const double my = midpoint.y();
    QPointF corner;
    if (dx == 0 && dy == 0) {
        corner = QPointF(mx - w / 2, my - h / 2);
    } else {
        // Moves the midpoint at right angles to the side by half the pen width and one screen
        // pixel. (M, O) is the label corner that touches the side's offset line, and (L, N) the
        // corner of a label centred on the moved point.
        const double k = (penWidth / 2 + 1 / z) / length;
        double L = mx - k * dy;
        const double M = dy > 0 ? L - w : L;
        const double N0 = my + k * dx;
        double O = dx < 0 ? N0 - h : N0;
        double N = N0 - h / 2;
        L = L - w / 2;
        double s, G, P;
        // Dividing by the larger component keeps the slope within 1 and never divides by zero.
        if (std::fabs(dy) > std::fabs(dx)) {
            s = dx / dy;
            G = M;
            P = s;
        } else {
            s = dy / dx;
            G = L;
            P = -s;
            std::swap(O, N);
        }
        // Projects the centred corner onto the line through (M, O) parallel to the side, so the
        // label stays clear of the stroke and as near the middle as it can. For a horizontal side
        // with dx 100, length 100, pen 2 and zoom 1 this gives x = mx - w/2 and y = my + 2.
        const double y = (N + s * (L + s * O - M)) / (s * s + 1);
        const double x = G + P * (y - O);
        corner = QPointF(x, y);
    }
    label->setPos(m_item->mapFromScene(corner));
}

} // namespace zt
