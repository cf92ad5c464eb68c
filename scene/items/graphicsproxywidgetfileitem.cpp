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
    setFlag(QGraphicsItem::ItemIsMovable, !widgetMode);
    setFlag(QGraphicsItem::ItemIsSelectable, !widgetMode && !locked);
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
}

GraphicsProxyWidgetFileItem::~GraphicsProxyWidgetFileItem()
{
    // The menu owns its actions; the shared ones of the row part are among them.
    if (m_menu) {
        lockAction = unlockAction = ignoreMoveAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

QMenu *GraphicsProxyWidgetFileItem::prepareContextMenu()
{
    if (!m_menu) {
        m_menu = new QMenu;
        m_menu->addAction(tr("Posunout nahoru"), this, SLOT(shiftFront()));
        m_menu->addAction(tr("Do horní vrstvy"), this, SLOT(toFront()));
        m_menu->addAction(tr("Do střední vrstvy"), this, SLOT(toMiddle()));
        m_menu->addAction(tr("Do spodní vrstvy"), this, SLOT(toBack()));
        m_menu->addAction(tr("Posunout dolů"), this, SLOT(shiftBack()));
        m_menu->addSeparator();
        lockAction = new QAction(tr("Uzamknout"), m_menu);
        lockAction->setEnabled(!locked);
        connect(lockAction, SIGNAL(triggered()), this, SLOT(lockAnonymous()));
        m_menu->addAction(lockAction);
        unlockAction = new QAction(tr("Odemknout"), m_menu);
        unlockAction->setEnabled(locked);
        connect(unlockAction, SIGNAL(triggered()), this, SLOT(unlockAnonymous()));
        m_menu->addAction(unlockAction);
        if (m_offersDeactivate) {
            m_deactivateAction = new QAction(tr("Deaktivovat"), m_menu);
            m_deactivateAction->setCheckable(true);
            connect(m_deactivateAction, SIGNAL(triggered()), this, SLOT(setIsDeact()));
            m_menu->addAction(m_deactivateAction);
        }
        if (m_offersIgnoreMove) {
            ignoreMoveAction = new QAction(tr("Neukládat změnu pozice"), m_menu);
            ignoreMoveAction->setCheckable(true);
            ignoreMoveAction->setChecked(ignoreMove);
            connect(ignoreMoveAction, SIGNAL(triggered()), this, SLOT(setIgnoreMoveSlot()));
            m_menu->addAction(ignoreMoveAction);
        }
        if (m_offersHide) {
            connect(hideAction, SIGNAL(triggered()), this, SLOT(hideSlot()));
            m_menu->addAction(hideAction);
            connect(unhideAction, SIGNAL(triggered()), this, SLOT(unhideSlot()));
            m_menu->addAction(unhideAction);
        }
        m_menu->addSeparator();
        addTypeMenuEntries();
    }
    if (m_deactivateAction)
        m_deactivateAction->setChecked(deactivated);
    return m_menu;
}

void GraphicsProxyWidgetFileItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (m_widgetMode) {
        event->ignore();
        return;
    }
    if (QGraphicsScene *s = scene())
        s->clearSelection();
    setSelected(true);
    QMenu *menu = prepareContextMenu();
    menu->exec(event->screenPos());
    event->accept();
}

bool GraphicsProxyWidgetFileItem::moveItemByMouse(QGraphicsSceneMouseEvent *event)
{
    if (locked || m_widgetMode)
        return false;
    moveByMouse(event);
    return true;
}

QVariant GraphicsProxyWidgetFileItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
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
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    if (!m_widgetMode)
        releaseAfterMove(event);
}

void GraphicsProxyWidgetFileItem::slot_updateOverstrike() {}
void GraphicsProxyWidgetFileItem::shiftFront() { doShiftFront(); }
void GraphicsProxyWidgetFileItem::shiftBack() { doShiftBack(); }
void GraphicsProxyWidgetFileItem::toBack() { doToBack(); }
void GraphicsProxyWidgetFileItem::toMiddle() { doToMiddle(); }
void GraphicsProxyWidgetFileItem::toFront() { doToFront(); }
void GraphicsProxyWidgetFileItem::lockAnonymous() { doLock(); }
void GraphicsProxyWidgetFileItem::unlockAnonymous() { doUnlock(); }

void GraphicsProxyWidgetFileItem::setIsDeact()
{
    writeDeactivated(m_deactivateAction && m_deactivateAction->isChecked());
}

void GraphicsProxyWidgetFileItem::setIgnoreMoveSlot() { doSetIgnoreMove(); }
void GraphicsProxyWidgetFileItem::hideSlot() { setItemVisible(false); }
void GraphicsProxyWidgetFileItem::unhideSlot() { setItemVisible(true); }
void GraphicsProxyWidgetFileItem::editScript() { openScriptEditor(); }

TurnPageItem::TurnPageItem(QObject *parent) : QObject(parent), QGraphicsPixmapItem(nullptr) {}

} // namespace zt
