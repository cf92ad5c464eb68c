#pragma once
// What the detail windows ask of the main window (DetailHost): the screen area
// they go to, the free area beside the panels, the user, the graphics and
// colour tool bars they draw with, and the window's lists of open detail
// windows, which they enter and leave. They reach it through this interface
// instead of the window's class. The window answers through
// MainWindowDetailHost, made on the first question as the window's child.

#include <QRect>
#include <QString>

class QObject;
class QUrl;

namespace zt {

class ColPalToolBarMainWindow;
class DetailDialog;
class GraphicsToolBar;
class ShowItemDetail;

class DetailHost {
public:
    virtual ~DetailHost();

    // The object that lives as long as this host: a window keeping the host
    // watches it, and connections made for the host end with it.
    virtual QObject *hostObject() = 0;

    // The available geometry of the screen that shows the page view.
    virtual QRect detailScreenRect() = 0;
    // The free screen rectangle beside the visible panels for a window that
    // prefers the given place (global coordinates); null when nothing is free.
    virtual QRect freeScreenRect(const QRect &preferred, double aspect, int minWidth, int minHeight) = 0;
    virtual QString userLogin() = 0;
    virtual GraphicsToolBar *graphicsTools() = 0;
    virtual ColPalToolBarMainWindow *colPalToolBar() = 0;

    // The detail window activated last, which the window's zoom and undo act on.
    virtual void setLastActiveDetail(DetailDialog *window) = 0;
    virtual void clearLastActiveDetail(DetailDialog *window) = 0;
    // The item windows enter the window's list when made and leave it when
    // they go; a group window reports its close.
    virtual void registerItemDetail(ShowItemDetail *window) = 0;
    virtual void unregisterItemDetail(ShowItemDetail *window) = 0;
    virtual void groupDetailClosed(int groupId) = 0;
    // A link clicked in a detail window's text, opened as the page's links are.
    virtual void openLink(const QUrl &url) = 0;
};

// The host of existingMainWindow(): null while no window exists.
DetailHost *existingDetailHost();

} // namespace zt
