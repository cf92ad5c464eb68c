#pragma once
// What the line, polygon, polyline, curve, point and arc items share besides
// the rectangle's support: their context menu built at its first showing, the
// pen of a line-like row, the colour replacement of a pen, the slot bodies that
// only forward to the stored item base, and the report of a shape the document
// did not take.

#include "document/fileitem.h"

#include <QPen>

class QColor;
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

// The pen of an unfilled row: a solid brush of the pen colour and the row's
// width (0 too: drawn one screen pixel wide), the cap and join given, the row's
// style.
QPen linePenOf(const FileItem &row, Qt::PenCapStyle cap, Qt::PenJoinStyle join);

// Colour replacement on a pen: when its colour differs from the colour and lies
// in the colour-replacement selection, the pen takes the colour (true); for the
// user's own item the colour text also goes into its row and to the document.
bool recolorPenOf(QPen &pen, GraphicsFileItem *item, const QColor &colour);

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
