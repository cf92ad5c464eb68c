/*
 * Joins an embedded widget with the stored-row part: each mouse event is divided between Qt's
 * proxy handling and the shared drag gesture. Widget mode and the lock decide the division: widget
 * mode switches off the gesture, the item-change reactions and the context menu, while a lock only
 * stops the dragging. The context menu is built at its first opening and kept until the
 * destructor. Menu slots at the end pass on to the row part.
 */
#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/items/itemmenu.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace zt {

GraphicsProxyWidgetFileItem::GraphicsProxyWidgetFileItem(QGraphicsView *view, const FileItem &row,
                                                         bool offersDeactivate, bool offersIgnoreMove,
                                                         bool offersHide, bool rotationHandle, bool widgetMode)
    : QGraphicsProxyWidget(nullptr, Qt::WindowFlags()),
      GraphicsFileItem(view, row, this, this, rotationHandle), m_widgetMode(widgetMode),
      m_offersDeactivate(offersDeactivate), m_offersIgnoreMove(offersIgnoreMove), m_offersHide(offersHide)
{
    setZValue(layer);
    // A locked item stays movable for Qt; the handlers below test the lock themselves.
    setFlag(QGraphicsItem::ItemIsMovable, !widgetMode);
    setFlag(QGraphicsItem::ItemIsSelectable, !widgetMode && !locked);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

GraphicsProxyWidgetFileItem::~GraphicsProxyWidgetFileItem()
{
    // The menu owns its actions; the shared ones of the row part are among them.
    if (m_menu) {
        // Cleared first because the row part is destroyed after this body and would still point to
        // actions that went with the menu.
        lockAction = unlockAction = ignoreMoveAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

QMenu *GraphicsProxyWidgetFileItem::prepareContextMenu()
{
    if (!m_menu) {
        ItemMenuParts parts = itemMenuParts();
        // When the entry is not offered, m_deactivateAction stays null, so later uses test it.
        if (m_offersDeactivate)
            parts.deactivate = &m_deactivateAction;
        if (!m_offersIgnoreMove)
            parts.ignoreMove = nullptr;
        if (!m_offersHide)
            parts.hide = parts.unhide = nullptr;
        m_menu = buildItemMenu(this, parts);
        m_menu->addSeparator();
        addTypeMenuEntries();
    }
    // Set at each opening, since the kept menu may be older than the row's present state.
    if (m_deactivateAction)
        m_deactivateAction->setChecked(deactivated);
    return m_menu;
}

void GraphicsProxyWidgetFileItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (m_widgetMode) {
        // Qt offers an ignored context menu event to the item below.
        event->ignore();
        return;
    }
    selectForItemMenu(this);
    execItemMenu(prepareContextMenu(), event);
}

// Applies no drag threshold, unlike mouseMoveEvent; true means the move was passed on, even if the
// position stayed the same.
bool GraphicsProxyWidgetFileItem::moveItemByMouse(QGraphicsSceneMouseEvent *event)
{
    if (locked || m_widgetMode)
        return false;
    moveByMouse(event);
    return true;
}

QVariant GraphicsProxyWidgetFileItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The setters in the constructor body already arrive here, so m_widgetMode has to be
    // initialised before them.
    if (!m_widgetMode)
        handleItemChange(change, value);
    return QGraphicsProxyWidget::itemChange(change, value);
}

void GraphicsProxyWidgetFileItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

void GraphicsProxyWidgetFileItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Must precede Qt's press handling, which can change the selection.
    if (!m_widgetMode)
        rememberSelection();
    QGraphicsProxyWidget::mousePressEvent(event);
    if (!m_widgetMode)
        pressSelect(event);
}

void GraphicsProxyWidgetFileItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (locked || m_widgetMode) {
        QGraphicsProxyWidget::mouseMoveEvent(event);
        return;
    }
    if (passDragThreshold(event) && !locked && !m_widgetMode)
        moveByMouse(event);
}

void GraphicsProxyWidgetFileItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The widget gets its release before the gesture ends, so a press it received is completed.
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    if (!m_widgetMode)
        releaseAfterMove(event);
}

// The row part is no QObject, so the slots have to be declared in this class.
void GraphicsProxyWidgetFileItem::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsProxyWidgetFileItem::shiftFront() { doShiftFront(); }
void GraphicsProxyWidgetFileItem::shiftBack() { doShiftBack(); }
void GraphicsProxyWidgetFileItem::toBack() { doToBack(); }
void GraphicsProxyWidgetFileItem::toMiddle() { doToMiddle(); }
void GraphicsProxyWidgetFileItem::toFront() { doToFront(); }
void GraphicsProxyWidgetFileItem::lockAnonymous() { doLock(); }
void GraphicsProxyWidgetFileItem::unlockAnonymous() { doUnlock(); }

void GraphicsProxyWidgetFileItem::setIsDeact()
{
    // Qt toggles a checkable action before signalling, so isChecked is already the new state;
    // without the action, false is written.
    writeDeactivated(m_deactivateAction && m_deactivateAction->isChecked());
}

void GraphicsProxyWidgetFileItem::setIgnoreMoveSlot() { doSetIgnoreMove(); }
void GraphicsProxyWidgetFileItem::hideSlot() { setItemVisible(false); }
void GraphicsProxyWidgetFileItem::unhideSlot() { setItemVisible(true); }
void GraphicsProxyWidgetFileItem::editScript() { openScriptEditor(); }

// The parent owns it only as a QObject; with no parent item, its pos is in scene coordinates.
TurnPageItem::TurnPageItem(QObject *parent) : QObject(parent), QGraphicsPixmapItem(nullptr) {}

} // namespace zt
