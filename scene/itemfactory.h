#pragma once
// Page items from rows of the items table, and the storing of moved items.

#include "document/fileitem.h"

class QGraphicsItem;
class QGraphicsScene;

namespace zt {

class FreeHandScene;

// The page item of the row (shown or hidden as the row says, turned by its
// angle) added to the scene, inside the scene's group of the row's group (made
// when the scene has none); null for a type no item class here makes.
QGraphicsItem *createSceneItem(FreeHandScene *scene, const FileItem &row);

// Every row of the page that is shown on a scene, built onto the scene; the
// number of items made.
int loadItemsOnScene(FreeHandScene *scene, int pageId);

// After a release that moved items (the window's position report): every
// selected stored item that was moved, and the members of a selected group,
// write their new positions to the open document unless their row ignores
// moves. A position the document refuses is taken back from the stored row.
void storeMovedItemPositions(QGraphicsScene *scene);

} // namespace zt
