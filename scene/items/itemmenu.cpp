/*
 * Builds, refreshes and runs the context menus of page items. showItemMenu drives the rest: it
 * selects the item, has buildItemMenu make the shared entries on the first call, lets the caller
 * append its own and then runs the menu. Entries are connected to the item by slot name, so this
 * code needs no item class. The caller keeps the menu pointer and hands the menu back through
 * releaseItemMenu.
 */
#include "scene/items/itemmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>

namespace zt {

namespace {

// The translation context is fixed, so the texts are looked up under zt::PageItem whichever item
// asks.
QString itemmenuText(const char *source)
{
    return QCoreApplication::translate("zt::PageItem", source);
}

} // namespace

void releaseItemMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->hide();
    menu->deleteLater();
}

void addLayerAndLockActions(QMenu *menu, QObject *receiver, QAction **lockAction, QAction **unlockAction)
{
    // The SLOT() names are resolved at run time: a receiver without such a slot still compiles,
    // but its entry does nothing.
    menu->addAction(itemmenuText("Posunout nahoru"), receiver, SLOT(shiftFront()));
    menu->addAction(itemmenuText("Do horní vrstvy"), receiver, SLOT(toFront()));
    menu->addAction(itemmenuText("Do střední vrstvy"), receiver, SLOT(toMiddle()));
    menu->addAction(itemmenuText("Do spodní vrstvy"), receiver, SLOT(toBack()));
    menu->addAction(itemmenuText("Posunout dolů"), receiver, SLOT(shiftBack()));
    menu->addSeparator();
    *lockAction = menu->addAction(itemmenuText("Uzamknout"), receiver, SLOT(lockAnonymous()));
    *unlockAction = menu->addAction(itemmenuText("Odemknout"), receiver, SLOT(unlockAnonymous()));
}

QMenu *buildItemMenu(QObject *item, const ItemMenuParts &parts)
{
    auto *menu = new QMenu;
    QAction *lock = nullptr;
    QAction *unlock = nullptr;
    addLayerAndLockActions(menu, item, &lock, &unlock);
    lock->setEnabled(!parts.locked);
    unlock->setEnabled(parts.locked);
    if (parts.lock)
        *parts.lock = lock;
    if (parts.unlock)
        *parts.unlock = unlock;
    if (parts.deactivate) {
        *parts.deactivate = menu->addAction(itemmenuText("Deaktivovat"), item, SLOT(setIsDeact()));
        (*parts.deactivate)->setCheckable(true);
    }
    if (parts.ignoreMove) {
        *parts.ignoreMove = menu->addAction(itemmenuText("Neukládat změnu pozice"), item, SLOT(setIgnoreMoveSlot()));
        (*parts.ignoreMove)->setCheckable(true);
        (*parts.ignoreMove)->setChecked(parts.ignoreMoveChecked);
    }
    // The menu does not take ownership of these two actions. Each build connects them again, so
    // building twice with the same action would run its slot twice.
    if (parts.hide) {
        QObject::connect(parts.hide, SIGNAL(triggered()), item, SLOT(hideSlot()));
        menu->addAction(parts.hide);
    }
    if (parts.unhide) {
        QObject::connect(parts.unhide, SIGNAL(triggered()), item, SLOT(unhideSlot()));
        menu->addAction(parts.unhide);
    }
    return menu;
}

QAction *addItemPropertiesEntry(QMenu *menu, QObject *item, bool enabled)
{
    menu->addSeparator();
    QAction *properties = menu->addAction(itemmenuText("Vlastnosti..."), item, SLOT(editProp()));
    properties->setEnabled(enabled);
    return properties;
}

void selectForItemMenu(QGraphicsItem *item)
{
    if (QGraphicsScene *scene = item->scene())
        scene->clearSelection();
    item->setSelected(true);
}

void execItemMenu(QMenu *menu, QGraphicsSceneContextMenuEvent *event)
{
    menu->exec(event->screenPos());
    event->accept();
}

void showItemMenu(QMenu *&menu, QObject *receiver, QGraphicsItem *item, const ItemMenuParts &parts,
                  const std::function<void(QMenu *)> &addOwn, QGraphicsSceneContextMenuEvent *event)
{
    selectForItemMenu(item);
    if (!menu) {
        menu = buildItemMenu(receiver, parts);
        if (addOwn)
            addOwn(menu);
    } else if (parts.refreshEveryShow) {
        // The outer pointer says whether the item keeps the action, the inner one whether it was
        // made. setChecked() does not emit triggered(), so the refresh does not run
        // setIgnoreMoveSlot().
        if (parts.lock && *parts.lock)
            (*parts.lock)->setEnabled(!parts.locked);
        if (parts.unlock && *parts.unlock)
            (*parts.unlock)->setEnabled(parts.locked);
        if (parts.ignoreMove && *parts.ignoreMove)
            (*parts.ignoreMove)->setChecked(parts.ignoreMoveChecked);
    }
    // Keep this last: exec() returns after the chosen entry's slot has run, and that slot may have
    // removed the item.
    if (event)
        execItemMenu(menu, event);
}

} // namespace zt
