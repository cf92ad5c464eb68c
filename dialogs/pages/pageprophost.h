#pragma once
// What the page property dialog needs from the main window above it: the
// actions of the window's grid menu (their texts name the grid kinds) and
// showing the current page again after a change. The main window installs its
// host at start-up; tests install a recorder. Without a host the grid kinds
// take their usual names and nothing is shown again.

#include <QList>

class QAction;

namespace zt {

class PagePropHost {
public:
    virtual ~PagePropHost();
    // The actions of the grid menu in menu order.
    virtual QList<QAction *> gridMenuActions() = 0;
    virtual void showCurrentPage() = 0;
};

void setPagePropHost(PagePropHost *host);
PagePropHost *pagePropHost();

} // namespace zt
