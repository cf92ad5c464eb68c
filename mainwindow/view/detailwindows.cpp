// The detail windows: opening and raising them, following which one is in
// use, the free screen area they go to, and closing them all when the page or
// the document changes.

#include "mainwindow/view/detailwindows.h"

#include "scene/items/media/abstractaudioplayer.h"

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/customwindow.h"
#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/detail/detaildialog.h"
#include "mainwindow/previews/detail/groupdetail.h"
#include "mainwindow/previews/detail/itemdetail.h"
#include "mainwindow/previews/detail/pixmapdetail.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/view/viewhost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/scrivoscene.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QGraphicsView>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <QWindow>

#include <memory>

namespace zt {

namespace {

// The shade over the page while a detail window is open.
constexpr unsigned detailwindowsShadeAlpha = 127;

// The order matters: a hidden window has to be shown before it can be brought to the front and
// given the focus. For a window already visible show() changes nothing, so new and open windows
// share this path.
void detailwindowsRaise(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

DetailWindows::DetailWindows(PanelHost *panels, ViewHost *host) : m_panels(panels), m_host(host) {}

void DetailWindows::updateQuitButtonToolTip()
{
    NavigPanel *panel = m_panels->navigPanel();
    if (prefs().flag(PrefCloseWinBut) && panel)
        panel->updateQuitButtonToolTip();
}

void DetailWindows::showItemDetail(QGraphicsItem *item)
{
    // The cast gives null for a null item and for a scene item that is no GraphicsFileItem; the
    // other overload then returns without opening anything.
    showItemDetail(dynamic_cast<GraphicsFileItem *>(item));
}

void DetailWindows::showItemDetail(GraphicsFileItem *item)
{
    if (!item || !item->graphicsItem())
        return;
    // The search key is one description holding one pair, the item's id and 0: item 57 is looked
    // for as {{(57, 0)}} with index 0. showItemDetailForValues searches with the same form. A
    // window is made only when no open one matched.
    if (!raiseItemDetail({{qMakePair(item->id, 0)}}, 0))
        presentItemDetail(new ShowItemDetail(item->graphicsItem()), false);
}

void DetailWindows::showItemDetailForValues(const ItemDetailValues &values)
{
    // The true asks for the shade in tablet mode as well; the other callers of presentItemDetail
    // leave the page unshaded there.
    if (!raiseItemDetail({{qMakePair(values.id, 0)}}, 0))
        presentItemDetail(new ShowItemDetail(values), true);
}

void DetailWindows::showItemDetailEntries(const QList<QList<QPair<int, int>>> &descriptions, int index)
{
    if (!raiseItemDetail(descriptions, index))
        presentItemDetail(new ShowItemDetail(descriptions, index), false);
}

bool DetailWindows::raiseItemDetail(const QList<QList<QPair<int, int>>> &descriptions, int index)
{
    QString startKey;
    // keyTextFor returns the text that stands for the whole set of descriptions and fills startKey
    // with the entry at which the window should start.
    const QString key = ShowItemDetail::keyTextFor(descriptions, index, &startKey);
    bool raised = false;
    // The loop does not stop at the first match. When several windows match, each is raised in the
    // order of opening, so the one opened last is activated last.
    for (ShowItemDetail *open : m_itemDetails) {
        if (open->keyText() != key || !open->hasNoExcludedContent())
            continue;
        // An empty start key accepts a window whatever entry it shows. Otherwise a window with the
        // same descriptions that has moved on to another entry does not count, and the caller
        // opens a new one.
        if (startKey.isEmpty() || open->currentEntryKey() == startKey) {
            detailwindowsRaise(open);
            raised = true;
        }
    }
    return raised;
}

void DetailWindows::presentItemDetail(ShowItemDetail *window, bool shadeInTablet)
{
    // A window that found nothing to show deletes itself unseen.
    if (window->isEmpty())
        return;
    if (isTabletOpt()) {
        // The frame may come back null, so the connection is made only when there is one. Through
        // it, cancelling the content also rejects the frame, which would otherwise stay open
        // around it.
        if (CustomWindow *frame = m_host->showInCustomWindow(window, true,
                                                             QCoreApplication::translate("zt::MainWindow", "Detail")))
            QObject::connect(window, &ShowItemDetail::cancelled, frame, &QDialog::reject);
        if (shadeInTablet) {
            if (ScrivoScene *scene = m_panels->pageScene())
                scene->showShade(detailwindowsShadeAlpha);
        }
    } else {
        detailwindowsRaise(window);
        if (ScrivoScene *scene = m_panels->pageScene())
            scene->showShade(detailwindowsShadeAlpha);
    }
    updateQuitButtonToolTip();
}

void DetailWindows::showGroupDetail(ItemGroup *group)
{
    if (!group)
        return;
    // An open window of the group is only raised: it is already in the table and the page was
    // dealt with when it opened, so the shade and the tool tip are left alone.
    if (ShowGroupDetail *open = groupDetailWindow(group->id)) {
        detailwindowsRaise(open);
        return;
    }
    auto *window = new ShowGroupDetail(group);
    // The entry goes in before the window is shown, so the tool tip update below and a second
    // request for the group already find it. The QPointer turns null if the window is destroyed
    // while its entry is still here.
    m_groupDetails.append(qMakePair(group->id, QPointer<ShowGroupDetail>(window)));
    if (isTabletOpt()) {
        // The frame goes with the window's own close.
        if (CustomWindow *frame = m_host->showInCustomWindow(window, true,
                                                             QCoreApplication::translate("zt::MainWindow", "Detail")))
            QObject::connect(window, &ShowGroupDetail::cancelled, frame, &QDialog::reject);
    } else {
        detailwindowsRaise(window);
        if (ScrivoScene *scene = m_panels->pageScene())
            scene->showShade(detailwindowsShadeAlpha);
    }
    updateQuitButtonToolTip();
}

void DetailWindows::showGroupDetailById(int groupId)
{
    // The ids come from ScrivoFile and not from the page's scene, so a group on a page that is not
    // shown is found too.
    const QList<int> ids = ScrivoFile::itemIdsOfGroup(groupId);
    if (ids.isEmpty())
        return;
    // The first item decides which page is opened. A negative id marks a record that was not
    // found, and a page that cannot be reached ends the request as well.
    const FileItem first = ScrivoFile::selectItemsById(ids.first());
    if (first.id < 0 || !m_panels->gotoPageById(first.pgId))
        return;
    // The scene is asked for only after the page was turned, because the group object must come
    // from the page now shown.
    if (ScrivoScene *scene = m_panels->pageScene()) {
        if (ItemGroup *group = scene->groupById(groupId))
            showGroupDetail(group);
    }
}

void DetailWindows::showPixmapDetail(const QPixmap &pixmap, const QString &title, const QList<SvgTextFragment> &texts,
                                     const QTransform &textTransform)
{
    // Deleted on every path, also when the document goes while it runs.
    std::unique_ptr<ShowPixmapDetail> window(new ShowPixmapDetail(pixmap, texts, textTransform));
    if (!title.isEmpty())
        window->setWindowTitle(title);
    if (isTabletOpt()) {
        execInCustomWindow(window.get());
    } else {
        // The value returned here must go back to resumeStayOnTop once exec() has ended. The
        // window is in OpenWindowStack only while it runs and is taken out before the unique_ptr
        // deletes it, so no dangling pointer stays behind.
        const quint64 suspended = suspendStayOnTop();
        OpenWindowStack.append(window.get());
        window->exec();
        OpenWindowStack.removeAll(window.get());
        resumeStayOnTop(suspended);
    }
}

void DetailWindows::groupDetailClosed(int groupId)
{
    // Walking from the end keeps the indexes still to come valid: removing entry 1 of 3 moves
    // entry 2 to place 1, which has been passed already.
    for (int i = m_groupDetails.size() - 1; i >= 0; --i) {
        if (m_groupDetails.at(i).first == groupId)
            m_groupDetails.removeAt(i);
    }
    // Item windows count here too, so closing the last group window keeps the shade while an item
    // window is still open.
    if (!hasDetailWindows()) {
        if (ScrivoScene *scene = m_panels->pageScene())
            scene->hideShade();
    }
    updateQuitButtonToolTip();
}

void DetailWindows::closeAll()
{
    // Both lists are taken out first: each window's own unregistering then
    // finds nothing left to change in a list that is being walked.
    const QList<QPair<int, QPointer<ShowGroupDetail>>> groups = m_groupDetails;
    m_groupDetails.clear();
    // The plain pointers are copied into QPointers because closing one window may destroy another;
    // the null tests below then skip those already gone.
    QList<QPointer<ShowItemDetail>> items;
    for (ShowItemDetail *window : m_itemDetails)
        items << window;
    m_itemDetails.clear();
    for (const auto &window : items) {
        if (window)
            window->close();
    }
    for (const auto &entry : groups) {
        if (entry.second)
            entry.second->close();
    }
    if (ScrivoScene *scene = m_panels->pageScene())
        scene->hideShade();
}

bool DetailWindows::hasDetailWindows() const
{
    // Item windows are held as plain pointers and leave the list through unregisterItemDetail, so
    // a list that is not empty is enough. Group entries can outlast their window and need the
    // pointer test.
    if (!m_itemDetails.isEmpty())
        return true;
    for (const auto &entry : m_groupDetails) {
        if (entry.second)
            return true;
    }
    return false;
}

QList<ShowGroupDetail *> DetailWindows::groupDetailWindows() const
{
    QList<ShowGroupDetail *> windows;
    for (const auto &entry : m_groupDetails) {
        if (entry.second)
            windows << entry.second.data();
    }
    return windows;
}

ShowGroupDetail *DetailWindows::groupDetailWindow(int groupId) const
{
    for (const auto &entry : m_groupDetails) {
        // An entry whose window is gone is passed over, so showGroupDetail opens a new window for
        // that group instead of raising nothing.
        if (entry.first == groupId && entry.second)
            return entry.second.data();
    }
    return nullptr;
}

void DetailWindows::registerItemDetail(ShowItemDetail *window)
{
    if (window && !m_itemDetails.contains(window))
        m_itemDetails.append(window);
}

void DetailWindows::unregisterItemDetail(ShowItemDetail *window)
{
    // The window must be out of the list before hasDetailWindows() is asked; otherwise it would
    // count itself and the shade would stay on.
    m_itemDetails.removeAll(window);
    clearLastActiveDetail(window);
    if (!hasDetailWindows()) {
        if (ScrivoScene *scene = m_panels->pageScene())
            scene->hideShade();
    }
    updateQuitButtonToolTip();
}

FreeHandScene *DetailWindows::detailScene() const
{
    return m_itemDetails.isEmpty() ? nullptr : m_itemDetails.last()->currentScene();
}

bool DetailWindows::mainSceneShown() const
{
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = m_panels->pageScene();
    // The cast gives null when the view is missing or is no QGraphicsView, and the result is then
    // false. Comparing the scenes tells whether the view currently shows something other than the
    // page.
    auto *view = qobject_cast<QGraphicsView *>(m_panels->view());
    return document && document->isOpen() && scene && view && view->scene() == scene;
}

QSet<int> DetailWindows::visibleItemIds() const
{
    // The sources below add to one set, so an item shown both on the page and in a detail window
    // is reported once.
    QSet<int> ids;
    // The page's items count while the view shows the page.
    if (mainSceneShown()) {
        // mainSceneShown() has already made sure that the page scene is not null. isVisible() is
        // the item's own visibility flag, so an item scrolled out of the view counts as well.
        for (QGraphicsItem *item : m_panels->pageScene()->items()) {
            if (auto *stored = dynamic_cast<GraphicsFileItem *>(item); stored && item->isVisible())
                ids.insert(stored->id);
        }
    }
    slideShowVisibleItemIds(ids);
    // The preview dock's media and album previews.
    PreviewDock::addAwaitedItemIds(ids);
    for (ShowItemDetail *window : m_itemDetails)
        window->collectShownItemIds(ids);
    for (ShowGroupDetail *window : groupDetailWindows())
        window->collectShownItemIds(ids);
    for (ShowMediaList *list : m_host->searchWindows())
        list->collectPageItemIds(ids);
    if (NavigPanel *panel = m_panels->navigPanel())
        panel->collectPageItemIds(ids);
    ImageMapDialog2Dialog::collectShownItemIds(ids);
    return ids;
}

void DetailWindows::mediaDownloaded(int id, bool refreshItem)
{
    // A negative id is a requester that is no item: the audio player.
    if (id < 0) {
        AbstractAudioPlayer::reopenPending(id);
        return;
    }
    // This flag governs only the item on the page; the previews and windows below are told about
    // the files either way.
    if (refreshItem) {
        if (GraphicsFileItem *item = m_host->findItem(id))
            item->refresh();
    }
    // The media lists redraw the previews of their visible rows of the item.
    for (ShowMediaList *list : m_host->searchWindows())
        list->refreshItemPreview(id);
    if (NavigPanel *panel = m_panels->navigPanel())
        panel->itemPreviewReady(id);
    PreviewDock::itemDownloaded(id);
    // A slide still hatched for a missing file shows it now.
    slideShowItemFilesArrived(id);
    for (ShowItemDetail *window : m_itemDetails)
        window->itemFilesArrived(id);
    for (ShowGroupDetail *window : groupDetailWindows())
        window->refreshItem(id);
    ImageMapDialog2Dialog::refreshItem(id);
}

DetailDialog *DetailWindows::lastActiveDetail() const
{
    // The QPointer becomes null by itself when the window is destroyed, so callers get null and
    // not a stale address.
    return m_lastActiveDetail.data();
}

void DetailWindows::setLastActiveDetail(DetailDialog *window)
{
    m_lastActiveDetail = window;
}

void DetailWindows::clearLastActiveDetail(DetailDialog *window)
{
    // Only the window named is forgotten: if A was active and then B, the closing of A leaves B as
    // the last active one.
    if (m_lastActiveDetail == window)
        m_lastActiveDetail = nullptr;
}

DetailDialog *DetailWindows::detailWindowInUse() const
{
    DetailDialog *window = m_lastActiveDetail.data();
    if (!window || !window->isVisible())
        return nullptr;
    // The condition is the whole "or" expression. A click on a command in the main window
    // activates that window first, so isActiveWindow() alone would already rule the detail window
    // out; windowJustActivated() covers that case.
    return m_host->windowJustActivated() || !m_panels->mainWindow()->isActiveWindow() ? window : nullptr;
}

DetailDialog *DetailWindows::detailWindowToClose() const
{
    // Unlike detailWindowInUse(), this does not ask whether the main window is active; being
    // visible is enough.
    if (DetailDialog *window = m_lastActiveDetail.data(); window && window->isVisible())
        return window;
    // Then the group windows, the one of the highest group id first (the
    // table is kept by group id), and only then the item windows, the last
    // opened first.
    ShowGroupDetail *group = nullptr;
    int groupId = 0;
    for (const auto &entry : m_groupDetails) {
        // The first live entry is taken whatever its id, then a higher id replaces it: with groups
        // opened as 4, 9, 7 the choice goes from 4 to 9 and stays there.
        if (entry.second && (!group || entry.first > groupId)) {
            group = entry.second.data();
            groupId = entry.first;
        }
    }
    if (group)
        return group;
    if (!m_itemDetails.isEmpty())
        return m_itemDetails.last();
    return nullptr;
}

QRect DetailWindows::detailScreenRect() const
{
    QWidget *view = m_panels->view();
    QWidget *shown = view ? view : m_panels->mainWindow();
    // The window handle is null until the native window exists. The primary screen is used then,
    // and a fixed 1024 by 768 area when there is no screen at all, so the result is never an empty
    // rectangle for lack of a window.
    if (QWindow *handle = shown->window()->windowHandle()) {
        if (QScreen *screen = handle->screen())
            return screen->availableGeometry();
    }
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

} // namespace zt
