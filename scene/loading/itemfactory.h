#pragma once
// The storing of moved items (page items from rows: pageitemfactory.h, whole
// pages: pageloader.h).

#include "document/records/fileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"

class QGraphicsItem;
class QGraphicsScene;

namespace zt {

class FreeHandScene;

// After a release that moved items (the window's position report): every
// selected stored item that was moved, and the members of a selected group,
// write their new positions to the open document unless their row ignores
// moves. A position the document refuses is taken back from the stored row.
void storeMovedItemPositions(QGraphicsScene *scene);

} // namespace zt
