#pragma once
// What the download manager asks of the window that owns it: which items and
// page the user sees, showing the current page again, telling the window that
// an item's (or a player's) files arrived, and the page item of an id.
// The main window implements it; tests install a recorder.

#include <QSet>

class QWidget;

namespace zt {

class GraphicsFileItem;

class NetUtilsHost {
public:
    virtual ~NetUtilsHost() = default;
    // The ids of the items shown now (page, lists, previews); pageId gets the
    // current page's id.
    virtual QSet<int> shownItemIds(int &pageId) = 0;
    virtual void reshowCurrentPage() = 0;
    // The files of an item (id 0 or more) or of a requester that is no item
    // (a negative id) arrived; refreshItem asks the page item to load them.
    virtual void mediaDownloaded(int id, bool refreshItem) = 0;
    virtual GraphicsFileItem *findItem(int id) = 0;
    virtual QWidget *dialogParent() = 0;
};

} // namespace zt
