#pragma once
// The link that stands on the page for a web item whose exercise plays only on
// the document server (an animated exercise): a play picture that opens the
// exercise's address there in the system browser.

#include "document/records/fileitem.h"

class QGraphicsItem;
class QGraphicsView;

namespace zt {

// Rewrites the row in memory only (its stored row stays the web item): the
// play picture, a square of the row's height centred where the row was,
// locked, type "link", and as source the first document-server address, the
// folder name of the open document, "/" and the old source. Then builds the
// link for it, one that opens without asking and offers no properties.
QGraphicsItem *makeServerLinkItem(QGraphicsView *view, FileItem &row);

} // namespace zt
