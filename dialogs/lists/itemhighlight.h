#pragma once
// Showing the page item of a list row: the item's page is shown, the item is
// raised above everything with a frame around it, and a later call (or the
// list closing) puts it back. The list keeps the highlighted id (-1 for none)
// and whether the item shows marks that are not stored; both functions read
// and update them. The pages and the scene are reached through the exercise
// host of the main window.

#include <QString>

class QGraphicsItem;
class QLineEdit;
class QWidget;

namespace zt {

// Shows and frames the item (its row's home flag, page and source given).
// text is the item's stored source; nothing here changes it.
void highlightListItem(int itemId, bool home, int pageId, QString &text, QWidget *parent, int *highlightedId,
                       bool *highlightedReplaced);
// The same with the text of searchEdit (null or empty: none) marked in a text
// item on the page (shown only, not stored), or, with replace, every hit of it
// replaced after asking "Náhrada" and stored; text then holds the new source.
// A cancelled question leaves the item raised without frame.
void highlightListItem(int itemId, bool home, int pageId, QString &text, QLineEdit *searchEdit, bool replace,
                       QWidget *parent, int *highlightedId, bool *highlightedReplaced);
// Puts a highlighted item back: lowered to its layer and unframed, rebuilt from
// its row when it shows marks, taken off the page when its row is hidden or
// gone. Nothing for -1.
void restoreHighlightedItem(int itemId, bool replaced);
// The id of the stored row behind a scene item; -1 for none.
int storedItemId(QGraphicsItem *item);

} // namespace zt
