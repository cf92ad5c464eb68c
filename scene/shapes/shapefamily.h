#pragma once
// What the shape items share besides the rectangle's support: their context
// menu and its showing, their item flags, the pen of a line-like row, the colour
// replacement of a pen, the return to a group after an edit, the slot and event
// bodies that only forward to the stored item base, and the report of a shape
// the document did not take.

#include "document/records/fileitem.h"

#include <QPen>

class QColor;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsSceneContextMenuEvent;
class QMenu;
class QObject;

namespace zt {

class GraphicsFileItem;

// The shape family's menu for the receiver's slots. withRestrictions adds
// "Omezení přesunu...", withScript "JavaScript..." (one rule then separates the
// entries before "Vlastnosti..."). The properties entry is enabled only when
// the window offers the dialog the class needs.
QMenu *buildShapeFamilyMenu(QObject *receiver, GraphicsFileItem *item, bool withRestrictions, bool withScript,
                            bool propertiesAvailable);

// Shows the item's family menu at the event, the item then the only one
// selected. A menu not built yet (null) is built first by buildShapeFamilyMenu;
// withPropertiesDialog: its properties entry is enabled when the window offers
// the shape property dialog; without it (lines, arcs, curves and points, which
// have dialogs of their own) when the shape dialogs are installed.
void showShapeFamilyMenu(QObject *receiver, GraphicsFileItem *item, QMenu *&menu,
                         QGraphicsSceneContextMenuEvent *event, bool withRestrictions, bool withScript,
                         bool withPropertiesDialog);

// The flags of a shape the user moves and selects (not while locked), which
// reports its geometry and scene position changes.
void setShapeItemFlags(QGraphicsItem *graphics, bool locked);

// The pen of an unfilled row: a solid brush of the pen colour and the row's
// width (0 too: drawn one screen pixel wide), the cap and join given, the row's
// style.
QPen linePenOf(const FileItem &row, Qt::PenCapStyle cap, Qt::PenJoinStyle join);

// Colour replacement on a pen: when its colour differs from the colour and lies
// in the colour-replacement selection, the pen takes the colour (true); for the
// user's own item the colour text also goes into its row and to the document.
bool recolorPenOf(QPen &pen, GraphicsFileItem *item, const QColor &colour);
// The fill tool on an unfilled shape: recolorPenOf on the shape's pen, which it
// then takes.
template <class Shape>
void recolorShapePen(Shape *shape, GraphicsFileItem *item, const QColor &colour)
{
    QPen pen = shape->pen();
    if (recolorPenOf(pen, item, colour))
        shape->setPen(pen);
}

// The end of an edit that took the item out of its group: back into the group,
// whose transform frame then follows, or the item's own frame without one.
void returnToGroup(QGraphicsItemGroup *group, GraphicsFileItem *item);

// The document did not store a drawn shape (insert id 0 or -1): the user is told
// with the database's error.
void reportShapeNotStored();

} // namespace zt

// The slot bodies of the family that forward to the stored item base.
#define ZT_SHAPE_LAYER_AND_LOCK_SLOTS(Class)                                                                 \
    void Class::shiftFront() { doShiftFront(); }                                                            \
    void Class::shiftBack() { doShiftBack(); }                                                              \
    void Class::toBack() { doToBack(); }                                                                    \
    void Class::toMiddle() { doToMiddle(); }                                                                \
    void Class::toFront() { doToFront(); }                                                                  \
    void Class::lockAnonymous() { doLock(); }                                                               \
    void Class::unlockAnonymous() { doUnlock(); }                                                           \
    void Class::setIgnoreMoveSlot() { doSetIgnoreMove(); }                                                  \
    void Class::hideSlot() { setItemVisible(false); }                                                       \
    void Class::unhideSlot() { setItemVisible(true); }

// The bodies of the frame and script slots.
#define ZT_SHAPE_FRAME_AND_SCRIPT_SLOTS(Class)                                                               \
    void Class::slot_updateOverstrike() { updateOverstrike(); }                                             \
    void Class::editScript() { openScriptEditor(); }

// The menu event and the drag, as every shape but the curve has them.
#define ZT_SHAPE_MENU_AND_DRAG_EVENTS(Class)                                                                 \
    void Class::contextMenuEvent(QGraphicsSceneContextMenuEvent *event) { showContextMenu(event); }         \
    void Class::mouseMoveEvent(QGraphicsSceneMouseEvent *event)                                             \
    {                                                                                                       \
        if (passDragThreshold(event))                                                                       \
            moveByMouse(event);                                                                             \
    }

// A press that selects the shape runs its click script, as a double-click does.
#define ZT_SHAPE_CLICK_EVENTS(Class, Base)                                                                   \
    void Class::mousePressEvent(QGraphicsSceneMouseEvent *event)                                            \
    {                                                                                                       \
        rememberSelection();                                                                                \
        Base::mousePressEvent(event);                                                                       \
        if (pressSelect(event))                                                                             \
            mouseDoubleClickEvent(event);                                                                   \
    }                                                                                                       \
    void Class::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) { runScriptOnClick(event); }
