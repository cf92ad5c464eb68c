#pragma once
// Turning pages (Navigation): next and previous page, going to a page by id
// or by order number, the reset of the current page, and what the window does
// after each page it shows (the per-page resets and the page history). The
// window keeps the page history and which page it showed last (its document
// commands reset them) and owns one of these; it is reached through PanelHost
// and ViewHost, and the window's slots and members of the same names forward
// here (mainwindow/view/slots.cpp).

namespace zt {

class PanelHost;
class ViewHost;

class Navigation {
public:
    Navigation(PanelHost *panels, ViewHost *host);
    Navigation(const Navigation &) = delete;
    Navigation &operator=(const Navigation &) = delete;

    void nextPage();
    void prevPage();
    // Discards every unsaved change and shows the current page (or the page
    // that stands in for it) again.
    void resetActPage(bool refreshPages);
    // The document's first page by order, else its first page; -1 without one.
    int firstPageId() const;
    // True when the page is (now) the current one.
    bool gotoPageById(int pageId);
    // Queues the switch to the page with that order number; an order number
    // that names no page, or the current page, asks for nothing.
    void queuePageSwitch(int ord);
    void setCurrentPageIdForce(int pageId);
    // The document shows its current page.
    void showCurrentPage();
    // After every page shown anew: the per-page resets and the page history.
    void onPageShown();
    // One step back in the page history: the order number of the page there;
    // -1 at the first entry or when that page is gone.
    int pageHistoryBack();
    // The current page becomes the newest history entry.
    void resetPageHistory();
    // Forgets the visited pages the document no longer holds.
    void prunePageHistory();

private:
    PanelHost *m_panels;
    ViewHost *m_host;
};

} // namespace zt
