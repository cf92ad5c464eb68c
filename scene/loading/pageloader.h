#pragma once
// Pages of the open document on scenes: the page's rows that the signed-in user
// may see built into page items (a page scene is prepared for the page first),
// with the notes the web service keeps for the user; the groups of rows; and the
// showing of the current page on the main window's page scene with its event
// scripts.

class QGraphicsItem;

namespace zt {

class FreeHandScene;
class ItemGroup;

// Loads the page's items onto the scene (a page scene is set up for the page
// first, which empties it); the number of page items made.
int loadItemsOnScene(FreeHandScene *scene, int pageId, int pageType = 0);
// The same for a page of the page cache given by id (with its own grid type)
// or by ord (the first page with it); nothing for a page that is not there.
void loadPageItems(FreeHandScene *scene, int pageId);
void loadPageItemsByOrd(FreeHandScene *scene, int ord);
// A new group on the scene holding every row of the group, hidden ones too.
ItemGroup *loadGroupOnScene(FreeHandScene *scene, int groupId);

// Shows the current page on the window's page scene, or reloads it when it is
// the page shown; the page's "onPageLoad" (first showing) and "onPageReload"
// scripts run afterwards, queued. Nothing without an open document, a page
// scene, or a current page the cache knows.
void showActPage();

} // namespace zt
