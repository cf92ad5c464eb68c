#pragma once
// The pages the window showed, by page id, and the position in that list. The
// window records every page it shows; a "back" jump moves the position down and
// the next page shown after it drops what lay beyond. Opening a document clears it.

#include <QList>
#include <functional>

namespace zt {

class PageHistory {
public:
    const QList<int> &pageIds() const { return m_ids; }
    // -1 while nothing is recorded.
    int index() const { return m_index; }

    // Forgets every page.
    void clear();
    // The page now shown. The page at the position is not recorded again; any
    // other one follows it, and the pages after the position are dropped.
    void record(int pageId);
    // Moves one place back and answers the page id there; -1 (and no move) at the
    // first place or with nothing recorded.
    int back();
    // Makes the current page the newest entry and moves the position to it (the
    // page scripts' history reset).
    void resetTo(int currentPageId);
    // Drops the pages the document no longer holds; the position moves down by
    // one for each dropped entry at or below it.
    void prune(const std::function<bool(int pageId)> &pageExists);

private:
    QList<int> m_ids;
    int m_index = -1;
};

} // namespace zt
