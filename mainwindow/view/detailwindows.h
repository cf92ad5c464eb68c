#pragma once
// The window's detail windows: an item's ("Detail položky"), an item group's
// ("Detail skupiny") and an area of the page ("Detail oblasti"). A request for
// items whose window is open raises that window; one window per group. While
// one is open the page is shaded. In tablet mode the item and group windows
// open in a "Detail" frame. The window owns one; it reaches the window through
// PanelHost and ViewHost, and the window's members of the same names forward
// here (mainwindow/view/slots.cpp).

#include "scene/items/text/svgtextconversion.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTransform>

class QGraphicsItem;
class QPixmap;

namespace zt {

class DetailDialog;
class FreeHandScene;
class GraphicsFileItem;
class ItemGroup;
class PanelHost;
class ShowGroupDetail;
class ShowItemDetail;
class ViewHost;
struct ItemDetailValues;

class DetailWindows {
public:
    DetailWindows(PanelHost *panels, ViewHost *host);
    DetailWindows(const DetailWindows &) = delete;
    DetailWindows &operator=(const DetailWindows &) = delete;

    void showItemDetail(GraphicsFileItem *item);
    void showItemDetail(QGraphicsItem *item);
    // An item given by its column values (the media lists).
    void showItemDetailForValues(const ItemDetailValues &values);
    // The regions of an image map, one description each; the window starts at
    // the one at index.
    void showItemDetailEntries(const QList<QList<QPair<int, int>>> &descriptions, int index);
    void showGroupDetail(ItemGroup *group);
    // Turns to the group's page first; a group without items does nothing.
    void showGroupDetailById(int groupId);
    // Runs "Detail oblasti" (or the given title) for the picture, with the
    // glyph texts over it under the transform, modally and deletes it.
    static void showPixmapDetail(const QPixmap &pixmap, const QString &title = QString(),
                                 const QList<SvgTextFragment> &texts = {},
                                 const QTransform &textTransform = QTransform());
    // A group window went: out of the table, the shade off when it was the
    // last detail window, the quit button's tool tip updated.
    void groupDetailClosed(int groupId);
    // Closes every detail window; the table is emptied before the first closes.
    void closeAll();
    bool hasDetailWindows() const;
    QList<ShowGroupDetail *> groupDetailWindows() const;
    ShowGroupDetail *groupDetailWindow(int groupId) const;
    // The item windows enter the list when they are made and leave it when
    // they are destroyed, with or without a document.
    void registerItemDetail(ShowItemDetail *window);
    void unregisterItemDetail(ShowItemDetail *window);
    QList<ShowItemDetail *> itemDetailWindows() const { return m_itemDetails; }
    // The scene shown by the item window opened last; null when none is open.
    FreeHandScene *detailScene() const;
    // Whether a document is open and the view shows its page (not a slide show).
    bool mainSceneShown() const;
    // The item ids the user sees: the page's items while the view shows the
    // page, the slide show's entry, the preview dock's media and albums, and
    // what the panels and detail windows show.
    QSet<int> visibleItemIds() const;
    // Files of an item arrived: the item on the page refreshes when asked, and
    // the open windows that show it reload it. Negative ids are the audio
    // player's own downloads and reach no window.
    void mediaDownloaded(int id, bool refreshItem);
    // The detail window activated last (null when none lives).
    DetailDialog *lastActiveDetail() const;
    void setLastActiveDetail(DetailDialog *window);
    void clearLastActiveDetail(DetailDialog *window);
    // The one activated last, while the main window is not active or was
    // activated by the very click that runs the command.
    DetailDialog *detailWindowInUse() const;
    // The available geometry of the screen that shows the page view.
    QRect detailScreenRect() const;
    // The window the navigation panel's quit button closes first (null: none open).
    DetailDialog *detailWindowToClose() const;

private:
    // A new item window shown, raised and the page shaded; in tablet mode in
    // its frame (shaded there only when asked).
    void presentItemDetail(ShowItemDetail *window, bool shadeInTablet);
    // Raises the open item windows made for these descriptions that show the
    // start one and hold no excluded content; false when there is none.
    bool raiseItemDetail(const QList<QList<QPair<int, int>>> &descriptions, int index);
    void updateQuitButtonToolTip();

    PanelHost *m_panels;
    ViewHost *m_host;
    QPointer<DetailDialog> m_lastActiveDetail;
    // Group id -> open group window, in the order they opened.
    QList<QPair<int, QPointer<ShowGroupDetail>>> m_groupDetails;
    // The open item windows, in the order they opened.
    QList<ShowItemDetail *> m_itemDetails;
};

} // namespace zt
