#pragma once
// The context menus of the page items. Every item builds its menu when it is
// first asked for (not with every page shown), keeps it for the next time and
// lets go of it through releaseItemMenu. The builder makes the part the items
// share: the layer entries, the lock pair and, where the item offers them,
// "Deaktivovat", "Neukládat změnu pozice" and the hide pair; the item adds its
// own entries after them.

#include <functional>

class QAction;
class QGraphicsItem;
class QGraphicsSceneContextMenuEvent;
class QMenu;
class QObject;

namespace zt {

// Lets go of the context menu a page item made for itself, when the item goes.
// An entry of that menu may be what removes the item (an editor or a
// properties dialog that shows the page anew clears the scene while the menu
// is still handing out its triggered signal), so the menu is hidden at once and
// deleted only when the event loop comes back, never under its own feet.
void releaseItemMenu(QMenu *menu);

// The layer entries every page item's menu starts with, then a separator and
// the lock pair (both made, neither enabled or disabled here).
void addLayerAndLockActions(QMenu *menu, QObject *receiver, QAction **lockAction, QAction **unlockAction);

// What an item's menu offers of the shared part, and where the builder puts
// the actions the item keeps. An entry whose pointer is null is not offered.
struct ItemMenuParts {
    // The lock pair: "Uzamknout" enabled while unlocked, "Odemknout" while locked.
    QAction **lock = nullptr;
    QAction **unlock = nullptr;
    bool locked = false;
    // "Deaktivovat" (checkable, the item's setIsDeact()).
    QAction **deactivate = nullptr;
    // "Neukládat změnu pozice" (checkable, checked as ignoreMove says, the
    // item's setIgnoreMoveSlot()).
    QAction **ignoreMove = nullptr;
    bool ignoreMoveChecked = false;
    // The item's own hide and unhide actions, connected to its hideSlot() and
    // unhideSlot() and added.
    QAction *hide = nullptr;
    QAction *unhide = nullptr;
    // The lock pair and "Neukládat změnu pozice" follow the row at every show
    // (not only when the menu is built).
    bool refreshEveryShow = false;
};

// A new menu for the item (the receiver of every entry) with the shared part.
QMenu *buildItemMenu(QObject *item, const ItemMenuParts &parts);

// A separator and "Vlastnosti..." (the item's editProp()), enabled as given:
// the end of the menus of items with a properties dialog.
QAction *addItemPropertiesEntry(QMenu *menu, QObject *item, bool enabled);

// The item alone selected on its scene, as before every item menu is shown.
void selectForItemMenu(QGraphicsItem *item);

// Runs the menu at the event's screen position and takes the event.
void execItemMenu(QMenu *menu, QGraphicsSceneContextMenuEvent *event);

// Shows a page item's menu: the item alone selected, the menu built when it has
// none yet (the shared part, then what addOwn adds after it), and run at the
// event's position (only built without an event).
void showItemMenu(QMenu *&menu, QObject *receiver, QGraphicsItem *item, const ItemMenuParts &parts,
                  const std::function<void(QMenu *)> &addOwn, QGraphicsSceneContextMenuEvent *event);

} // namespace zt
