/*
 * Puts a stored group of items on the scene as one item with its own context menu, script and
 * property dialog. Both constructors end in setUp(), which sets the flags and builds the menu. The
 * menu's slots change the live group first and then write the same change to the current document,
 * if one is open. Presses count only over a member's box and then pass to inherited helpers that
 * select and drag. currentProperties() and applyProperties() carry the geometry to the dialog and
 * back.
 */
#include "scene/items/itemgroup.h"
#include "scene/items/itemmenu.h"

#include "document/documenthost.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/scriptpage.h"
#include "scene/selection/itemresizer.h"
#include "scene/selection/itemrotator.h"
#include "scene/selection/itemtransformframe.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace zt {

namespace {

// Rounds to the nearest whole number with halves going up: 2.5 gives 3 and -2.5 gives -2, where
// std::lround would give -3.
double itemgroupRoundUp(double v)
{
    return std::floor(v + 0.5);
}

// The member types the fill tool fills; the others perform their action.
bool itemgroupIsFillable(const QString &type)
{
    static const QStringList types{
        QStringLiteral("image"),   QStringLiteral("text"),     QStringLiteral("point"),
        QStringLiteral("line"),    QStringLiteral("rect"),     QStringLiteral("poly"),
        QStringLiteral("polyline"), QStringLiteral("arc"),     QStringLiteral("ellipse"),
        QStringLiteral("web"),     QStringLiteral("freehand"), QStringLiteral("timeline"),
        QStringLiteral("textfield"), QStringLiteral("video2"), QStringLiteral("game")};
    return types.contains(type);
}

// Rows whose geometry is their list of points rather than left and top.
bool itemgroupStoresRegion(const FileItem &row)
{
    if (row.type == QLatin1String("poly"))
        return true;
    // A polyline whose script starts with ##PATH## is moved by left and top, like the other rows.
    return row.type == QLatin1String("polyline") && !row.script.startsWith(QLatin1String("##PATH##"));
}

} // namespace

ItemGroup::ItemGroup(QGraphicsView *view)
    : QObject(nullptr), QGraphicsItemGroup(nullptr), FileItemGroup(),
      GraphicsItemExtension(view, this, nullptr, this, this, true)
{
    visible = true;
    setUp();
}

ItemGroup::ItemGroup(QGraphicsView *view, int groupId)
    : QObject(nullptr), QGraphicsItemGroup(nullptr), FileItemGroup(groupId),
      GraphicsItemExtension(view, this, nullptr, this, this, true)
{
    setZValue(layer);
    QGraphicsItem::setVisible(visible);
    setUp();
}

ItemGroup::~ItemGroup()
{
    releaseItemMenu(m_menu);
    ScriptPage::release(m_scriptPage);
    delete m_scriptEditor.data();
}

void ItemGroup::setScriptEditor(QWidget *editor)
{
    // Without this test the same editor would be deleted and then kept as a dangling pointer.
    // Passing null just deletes the present one.
    if (m_scriptEditor == editor)
        return;
    delete m_scriptEditor.data();
    m_scriptEditor = editor;
}

void ItemGroup::setUp()
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    // Without this flag Qt would not report position changes to itemChange().
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    unhideAction->setEnabled(!visible);
    setAngle(0);
    buildMenu();
}

void ItemGroup::buildMenu()
{
    m_menu = new QMenu;
    QObject::connect(m_menu->addAction(tr("Posunout nahoru")), &QAction::triggered, this, &ItemGroup::shiftFront);
    QObject::connect(m_menu->addAction(tr("Do horní vrstvy")), &QAction::triggered, this, &ItemGroup::toFront);
    QObject::connect(m_menu->addAction(tr("Do střední vrstvy")), &QAction::triggered, this, &ItemGroup::toMiddle);
    QObject::connect(m_menu->addAction(tr("Do spodní vrstvy")), &QAction::triggered, this, &ItemGroup::toBack);
    QObject::connect(m_menu->addAction(tr("Posunout dolů")), &QAction::triggered, this, &ItemGroup::shiftBack);
    m_menu->addSeparator();
    m_lockAction = m_menu->addAction(tr("Uzamknout"));
    m_lockAction->setEnabled(!locked);
    QObject::connect(m_lockAction, &QAction::triggered, this, &ItemGroup::lock);
    m_unlockAction = m_menu->addAction(tr("Odemknout"));
    m_unlockAction->setEnabled(locked);
    QObject::connect(m_unlockAction, &QAction::triggered, this, &ItemGroup::unlock);
    m_deactivateAction = m_menu->addAction(tr("Deaktivovat"));
    m_deactivateAction->setCheckable(true);
    m_deactivateAction->setChecked(deactivated);
    QObject::connect(m_deactivateAction, &QAction::triggered, this, &ItemGroup::setIsDeact);
    m_menu->addAction(hideAction);
    QObject::connect(hideAction, &QAction::triggered, this, &ItemGroup::hideSlot);
    m_menu->addAction(unhideAction);
    QObject::connect(unhideAction, &QAction::triggered, this, &ItemGroup::unhideSlot);
    m_menu->addSeparator();
    m_scriptAction = m_menu->addAction(tr("JavaScript..."));
    QObject::connect(m_scriptAction, &QAction::triggered, this, &ItemGroup::editScript);
    m_menu->addSeparator();
    m_propertiesAction = m_menu->addAction(tr("Vlastnosti..."));
    QObject::connect(m_propertiesAction, &QAction::triggered, this, &ItemGroup::editProp);
    // Entries whose dialogs come from the window stay disabled while it has none.
    SceneHost *host = sceneHost();
    m_scriptAction->setEnabled(host && host->hasScriptEditor());
    m_propertiesAction->setEnabled(host && host->hasGroupPropertyDialog());
}

bool ItemGroup::isCreatedByCurrentUser() const
{
    return createdBy.isEmpty() || createdBy == signedInLogin();
}

// force overrides deactivation but not the window's suppression of actions; without a host nothing
// happens.
void ItemGroup::doAction(bool force)
{
    SceneHost *host = sceneHost();
    if ((!deactivated || force) && !(host && host->itemActionsSuppressed()) && host)
        host->showGroupDetail(id);
}

QRectF ItemGroup::groupContentRect() const
{
    // Qualified because the member of the same name hides the free function.
    return zt::groupContentRect(this);
}

// Records the angle and calls itemChange() by hand, as Qt's own rotation is not set here. The
// value sent is 0 whatever the angle, so the angle has to be read from the group.
void ItemGroup::setAngle(double degrees)
{
    m_angle = degrees;
    itemChange(ItemRotationHasChanged, 0);
}

void ItemGroup::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (!(option->state & QStyle::State_Selected)) {
        QGraphicsItemGroup::paint(painter, option, widget);
        return;
    }
    QStyleOptionGraphicsItem copy(*option);
    // The state is cleared so that the base class leaves out its own selection outline; the box
    // below replaces it.
    copy.state &= ~QStyle::State_Selected;
    QGraphicsItemGroup::paint(painter, &copy, widget);
    const double scale = m_view ? m_view->transform().m11() : 1.0;
    const double e = scale != 0 ? 1 / scale : 1;
    const QRectF r = groupContentRect();
    painter->setBrush(Qt::NoBrush);
    // e is one view pixel in item units. At zoom 2 it is 0.5, so a content box of 100 by 50 at 0,0
    // is framed from -0.5,-0.5 to 100,50.
    painter->drawRect(QRectF(r.left() - e, r.top() - e, r.width() + e, r.height() + e));
}

void ItemGroup::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (!m_menu)
        buildMenu();
    setSelected(true);
    m_lockAction->setEnabled(!locked);
    m_unlockAction->setEnabled(locked);
    m_deactivateAction->setChecked(deactivated);
    SceneHost *host = sceneHost();
    m_scriptAction->setEnabled(host && host->hasScriptEditor());
    m_propertiesAction->setEnabled(host && host->hasGroupPropertyDialog());
    m_menu->exec(event->screenPos());
    event->accept();
}

void ItemGroup::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The menu opens with the group alone selected, whereas showContextMenu() leaves other
    // selected items as they are.
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    setSelected(true);
    SceneHost *host = sceneHost();
    // Asked again at each opening, as the window may have come after buildMenu() ran.
    m_scriptAction->setEnabled(host && host->hasScriptEditor());
    m_propertiesAction->setEnabled(host && host->hasGroupPropertyDialog());
    m_menu->exec(event->screenPos());
    event->accept();
}

// A write the group owner check refuses leaves the live group changed; the
// store tells the user that the change will not be saved.
void ItemGroup::writeLayer(double z)
{
    setZValue(z);
    if (ScrivoFile *doc = currentDocument())
        doc->setGroupLayer(id, int(z));
    setToolTip(name);
}

void ItemGroup::shiftFront()
{
    writeLayer(zValue() + 1);
}

void ItemGroup::shiftBack()
{
    // Layer 1 goes to 0; at 0 or below nothing is written and the layer stays.
    if (zValue() > 0)
        writeLayer(zValue() - 1);
    else
        setToolTip(name);
}

void ItemGroup::toFront()
{
    // The fixed layers 55, 65 and 75 lie ten apart, which leaves room for shiftFront() and
    // shiftBack() between them.
    writeLayer(75);
}

void ItemGroup::toMiddle()
{
    writeLayer(65);
}

void ItemGroup::toBack()
{
    writeLayer(55);
}

void ItemGroup::hideSlot()
{
    // The document is written only when the flag changes, but the item is hidden in either case.
    if (visible) {
        visible = false;
        if (ScrivoFile *doc = currentDocument())
            doc->setGroupHidden(id, false);
        unhideAction->setEnabled(!visible);
    }
    hide();
}

void ItemGroup::unhideSlot()
{
    if (!visible) {
        visible = true;
        if (ScrivoFile *doc = currentDocument())
            doc->setGroupHidden(id, true);
        unhideAction->setEnabled(!visible);
    }
    show();
}

void ItemGroup::lock()
{
    locked = true;
    if (ScrivoFile *doc = currentDocument())
        doc->setGroupLocked(id, true);
    m_lockAction->setEnabled(!locked);
    m_unlockAction->setEnabled(locked);
    // Qt also deselects a selected item when it loses this flag.
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
}

void ItemGroup::unlock()
{
    locked = false;
    if (ScrivoFile *doc = currentDocument())
        doc->setGroupLocked(id, false);
    m_lockAction->setEnabled(!locked);
    m_unlockAction->setEnabled(locked);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
}

void ItemGroup::setIsDeact()
{
    // Qt toggles a checkable action before it sends triggered, so isChecked() is already the new
    // state.
    deactivated = m_deactivateAction->isChecked();
    if (ScrivoFile *doc = currentDocument())
        doc->setGroupDeactivated(id, deactivated);
}

void ItemGroup::editScript()
{
    SceneHost *host = sceneHost();
    if (host && host->hasScriptEditor())
        host->openGroupScriptEditor(id, script);
}

void ItemGroup::editProp()
{
    editProperties();
}

void ItemGroup::slot_updateOverstrike()
{
    updateOverstrike();
}

void ItemGroup::runScript(const QString &text)
{
    // The page of the previous run is released first, so the group holds at most one. The new page
    // stays until the next run or the destructor, not just until evaluate() returns.
    ScriptPage::release(m_scriptPage);
    m_scriptPage = new ScriptPage(id);
    // The line break keeps a closing line comment in the include source from swallowing the first
    // line of the script.
    m_scriptPage->evaluate(ScrivoFile::includeScriptSource() + QLatin1Char('\n') + text);
}

// Goes through every member, not just the one under the point. A member that cannot be filled
// performs its action instead, and a child that is no GraphicsFileItem is skipped.
void ItemGroup::fillMembers(const QPointF &scenePos, const QColor &colour)
{
    const QList<QGraphicsItem *> members = childItems();
    for (QGraphicsItem *m : members) {
        auto *member = dynamic_cast<GraphicsFileItem *>(m);
        if (!member)
            continue;
        if (itemgroupIsFillable(member->FileItem::type) && !FileItem::hasNoFill(*member)) {
            const QPointF p = m->mapFromScene(scenePos);
            member->fillAt(p.x(), p.y(), colour);
        } else {
            member->doAction(false);
        }
    }
}

GroupProperties ItemGroup::currentProperties() const
{
    const QRectF b = boundingRect();
    GroupProperties values;
    values.groupId = id;
    values.left = int(itemgroupRoundUp(b.x()) + pos().x());
    values.top = int(itemgroupRoundUp(b.y()) + pos().y());
    // The edges are rounded and then subtracted, so that left plus width meets the rounded right
    // edge: from 0.4 with a width of 10.2 the edges are 0 and 11, giving 11, not 10.
    values.width = int(itemgroupRoundUp(b.x() + b.width()) - itemgroupRoundUp(b.x()));
    values.height = int(itemgroupRoundUp(b.y() + b.height()) - itemgroupRoundUp(b.y()));
    values.angle = int(m_angle);
    values.layer = layer;
    return values;
}

void ItemGroup::editProperties()
{
    SceneHost *host = sceneHost();
    if (!host || !host->hasGroupPropertyDialog())
        return;
    GroupProperties values = currentProperties();
    if (!host->editGroupProperties(values))
        return;
    applyProperties(values);
}

void ItemGroup::applyProperties(const GroupProperties &values)
{
    // Read before anything changes, since dx and dy count from the corner the dialog was given,
    // not from the one after resizing or turning. 100 shown and 130 entered give dx = 30.
    const GroupProperties shown = currentProperties();
    // The dialog's X and Y are the new top-left corner: while the size was
    // edited it already moved them so that its chosen reference point stays
    // in place. Taking the point off them once more would move the group by
    // its new size (a bottom-right point and OK with nothing changed sent it
    // up and to the left by its whole width and height).
    const int dx = values.left - shown.left;
    const int dy = values.top - shown.top;

    // Compares whole numbers, so that OK with nothing changed does not resize: a width of 10.2
    // shown as 11 would else be stretched to 11.
    if (values.width != shown.width || values.height != shown.height) {
        // The top-left corner stays, so that the reference point's position
        // below is measured from where the group still begins.
        ItemResizer resizer(this, false);
        resizer.begin(Qt::NoModifier, false, 4);
        resizer.resizeTo(values.width, values.height, 4);
        resizer.finish(nullptr, false);
    }
    if (values.angle != m_angle) {
        ItemTransformFrame *frame = transformFrame();
        if (frame && frame->rotator()) {
            frame->rotator()->rotateTo(values.angle, false);
        } else {
            // A group without a frame gets one just for this turn; it goes at the end of the
            // block.
            ItemTransformFrame temporary(this, true, false, true, QColor(0, 0, 0), false, QColor(0, 0, 0, 0),
                                         nullptr);
            temporary.rotator()->rotateTo(values.angle, false);
        }
    }
    if (dx != 0 || dy != 0) {
        ScrivoFile *doc = currentDocument();
        // A copy of the list, since the loop takes members out of the group and puts them back.
        const QList<QGraphicsItem *> members = childItems();
        for (QGraphicsItem *m : members) {
            auto *member = dynamic_cast<GraphicsFileItem *>(m);
            if (!member)
                continue;
            // Outside the group, moveBy() counts in the coordinates of the group's parent, not of
            // the group itself. Adding the member again makes the group work out its bounding box
            // anew, which moving a child inside it would not.
            removeFromGroup(m);
            // Polygons and polylines keep their corners, not left and top; a
            // member whose position changes are not to be stored moves only.
            if (doc && !member->ignoreMove) {
                if (itemgroupStoresRegion(*member)) {
                    member->storeRegionPoints(dx, dy, member->regionPoints());
                } else {
                    member->left += dx;
                    member->top += dy;
                    doc->setItemPos(member->id, member->left, member->top);
                }
            }
            // Off just for this move, so that it goes the full distance; the former value is put
            // back, also for members that had it off.
            const bool wasOn = member->restrictionsOn;
            member->restrictionsOn = false;
            m->moveBy(dx, dy);
            member->restrictionsOn = wasOn;
            addToGroup(m);
        }
    }
    updateTransformFrame();
}

bool ItemGroup::hitsMember(const QPointF &pos) const
{
    // Member by member: the space between members belongs to the items below,
    // though the union of the members' boxes spans it.
    const QList<QGraphicsItem *> members = childItems();
    for (QGraphicsItem *m : members) {
        if (memberBox(m).contains(pos))
            return true;
    }
    return false;
}

void ItemGroup::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hitsMember(event->pos())) {
        // Ignored so that Qt offers the press to the item below.
        event->ignore();
        return;
    }
    // Comes before the base class call, which may change the selection.
    rememberSelection();
    QGraphicsItem::mousePressEvent(event);
    // pressSelect() decides whether the press counts as a click, which is then handled by the
    // double-click handler with the press event.
    if (pressSelect(event))
        mouseDoubleClickEvent(event);
}

void ItemGroup::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!hitsMember(event->pos())) {
        event->ignore();
        return;
    }
    // A real double click does nothing more: its first press has been handled already. What goes
    // on from here is a press passed on by mousePressEvent().
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!script.isEmpty())
        runScript(script);
    else
        pendingClick = 1;
}

void ItemGroup::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Nothing moves until the drag threshold is passed, so a small shake during a click leaves the
    // group in place.
    if (passDragThreshold(event))
        moveByMouse(event);
}

void ItemGroup::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItemGroup::hoverEnterEvent(event);
    hoverMove(event->pos());
}

void ItemGroup::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItemGroup::hoverMoveEvent(event);
    hoverMove(event->pos());
}

void ItemGroup::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsItemGroup::hoverLeaveEvent(event);
    hoverLeave();
}

void ItemGroup::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    releaseAfterMove(event);
}

QVariant ItemGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // handleItemChange() is told of the change but cannot alter it: the base class gets the
    // original value.
    handleItemChange(change, value);
    return QGraphicsItemGroup::itemChange(change, value);
}

} // namespace zt
