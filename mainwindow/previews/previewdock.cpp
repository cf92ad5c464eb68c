/*
 * Keeps a single dock with the tabs for pages, media and albums, and passes changes in the
 * document on to their contents. The contents are built when first needed, by a show function or
 * by the tab change slot. Notifications reach the dock through previewdockInstance and do nothing
 * without one; page and media contents behind another tab are often deleted instead of refreshed,
 * and the slot builds them again. The album tab swaps a list and an open album in one layout, with
 * m_albumMode telling which: 0 is the list, 1 an album, 2 an album whose closing returns to the
 * earlier tab.
 */
#include "mainwindow/previews/previewdock.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/previewdockcontainer.h"
#include "config/prefs.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/previews/albums/list.h"
#include "mainwindow/previews/albums/listmodel.h"
#include "mainwindow/previews/albums/preview.h"
#include "mainwindow/previews/albums/previewmodel.h"
#include "mainwindow/previews/editablewidget.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/albums/tableview.h"
#include "mainwindow/previews/albums/listview.h"
#include "mainwindow/previews/media/preview.h"
#include "mainwindow/previews/media/previewdata.h"
#include "mainwindow/previews/media/tableview.h"
#include "mainwindow/previews/pages/celldelegate.h"
#include "mainwindow/previews/pages/preview.h"
#include "mainwindow/previews/pages/previewmodel.h"
#include "mainwindow/previews/pages/tableview.h"
#include "mainwindow/previews/slideshow/instance.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Set by the constructor and cleared when the dock is destroyed, replaced or given up by
// deleteInstance. It can be null while a dock object still exists, because deleteInstance clears
// it before the deferred delete runs.
PreviewDock *previewdockInstance = nullptr;
// Bit 0: a batch is open; bit 1: a change was marked during it.
int previewdockCategoryBatch = 0;
// When set, it is called in place of the navigation panel, not in addition to it.
std::function<void()> previewdockCategoryHook;

void previewdockApplyCategoryFilters()
{
    if (previewdockCategoryHook) {
        previewdockCategoryHook();
        return;
    }
    if (PanelHost *window = panelHost())
        if (NavigPanel *panel = window->navigPanel())
            panel->reapplyCategoryFilters();
}

void previewdockRestoreButtons()
{
    if (PanelHost *window = panelHost())
        if (NavigPanel *panel = window->navigPanel())
            panel->restoreButtons();
}

// Returns the empty layout of a new tab, into which the content is put later. The tab's index is
// its place in the order of the calls, and the slot, the help pages and the history all rely on
// that order.
QVBoxLayout *previewdockAddTab(QTabWidget &tabs, const QString &title)
{
    auto *container = new PreviewDockContainer;
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs.addTab(container, title);
    return layout;
}

} // namespace

PreviewDock::PreviewDock() : QDockWidget(nullptr)
{
    // A second dock replaces the first. The pointer is cleared before the delete, so whatever runs
    // during the old dock's destruction finds no instance rather than a half destroyed one.
    if (previewdockInstance) {
        PreviewDock *old = previewdockInstance;
        previewdockInstance = nullptr;
        delete old;
    }
    previewdockInstance = this;
    setObjectName(QStringLiteral("previewDock"));
    // An accepted close deletes the dock, so a caller must not keep a pointer to it; the
    // destructor then clears the instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setAllowedAreas(Qt::RightDockWidgetArea);
    setWidget(&m_tabs);
    m_tabs.setObjectName(QStringLiteral("previewDockTabs"));
    m_pagesLayout = previewdockAddTab(m_tabs, tr("Stránky"));
    m_mediaLayout = previewdockAddTab(m_tabs, tr("Média"));
    m_albumLayout = previewdockAddTab(m_tabs, tr("Alba"));
    // Connected only after the tabs are added: the first addTab makes its tab current and emits
    // currentChanged, which would build the page preview at once.
    connect(&m_tabs, &QTabWidget::currentChanged, this, &PreviewDock::slot_tabWidget_currentChanged);
    if (prefs().flag(PrefTabletOpt)) {
        m_tabs.setStyleSheet(QStringLiteral("font-size: 14pt;"));
        setFloating(false);
        setFeatures(QDockWidget::NoDockWidgetFeatures);
        const int size = prefs().tabletToolsSize;
        // The factor changes at 128: a size of 100 gives 500 and 127 gives 635, while 128 gives
        // 448. A half pixel is cut off, so 129 gives 451.
        setMinimumWidth(size < 128 ? size * 5 : int(size * 3.5));
    }
}

PreviewDock::~PreviewDock()
{
    // By now the pointer may be null or belong to a newer dock, and then it must stay as it is.
    if (previewdockInstance == this)
        previewdockInstance = nullptr;
    // Taking the tabs down must not build contents for them.
    disconnect(&m_tabs, nullptr, this, nullptr);
    // Only one of the two can sit in the album tab's layout, so both are deleted here by name
    // instead of being left to the loop over the tabs.
    delete m_albumPreview.data();
    delete m_albumList.data();
    // The tab widget is a member: its pages go before it does.
    setWidget(nullptr);
    m_tabs.setParent(nullptr);
    // removeTab takes a page out without deleting it, so each is deleted by hand. The index stays
    // 0 because the remaining tabs move up.
    while (m_tabs.count() > 0) {
        QWidget *page = m_tabs.widget(0);
        m_tabs.removeTab(0);
        delete page;
    }
}

PagePreview *PreviewDock::pagePreview() const
{
    return m_pagePreview.data();
}

MediaPreview *PreviewDock::mediaPreview() const
{
    return m_mediaPreview.data();
}

PreviewDock *PreviewDock::instance()
{
    return previewdockInstance;
}

bool PreviewDock::exists()
{
    return previewdockInstance != nullptr;
}

// Returns the dock there is, wherever it stands, and ignores the window in that case. A new one
// registers itself in its constructor; without a window it is left with no parent.
PreviewDock *PreviewDock::ensure(QMainWindow *window)
{
    if (previewdockInstance)
        return previewdockInstance;
    auto *dock = new PreviewDock;
    if (window)
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
    return dock;
}

void PreviewDock::slot_tabWidget_currentChanged(int index)
{
    if (index < 0)
        return;
    // The tabs visited are kept as four bits each, the latest in the lowest four. From 0x1 (media)
    // a change to the albums at index 2 gives 0x12. A tab that is already the latest is not added
    // again.
    if ((m_history & 0xF) != index)
        m_history = (m_history << 4) | index;
    if (SlideShowInstance::exists())
        previewdockRestoreButtons();
    // Also the way back for contents that a notification deleted while their tab was hidden: the
    // pointer is null again, so the tab gets a fresh one.
    if (index == PagesTab) {
        if (!m_pagePreview)
            createPagePreview();
    } else if (index == MediaTab) {
        if (!m_mediaPreview)
            createMediaPreview();
    } else if (index == AlbumsTab && m_albumMode == 0 && !m_albumList) {
        createAlbumList();
    } else if (index == AlbumsTab && m_albumMode != 0 && m_pendingAlbumItem >= 0) {
        // The member the slide show reached while another tab was in front.
        const int pending = m_pendingAlbumItem;
        // Cleared before use, so that the item is selected once and not again at the next visit to
        // the tab.
        m_pendingAlbumItem = -1;
        if (AlbumPreview *preview = albumPreview())
            preview->selectItem(pending);
    }
}

void PreviewDock::createPagePreview()
{
    m_pagePreview = new PagePreview(this);
    m_pagesLayout->addWidget(m_pagePreview);
}

// Null also when the widget held is of another class, which is possible because setAlbumWidgets
// takes plain widgets. Code that only shows or hides the widget uses m_albumList itself.
AlbumList *PreviewDock::albumList() const
{
    return qobject_cast<AlbumList *>(m_albumList.data());
}

// Builds the list without disturbing an open album: it goes into the tab only in mode 0. Otherwise
// it stays hidden until closeAlbum or showAlbums swaps it in.
void PreviewDock::createAlbumList()
{
    m_albumList = new AlbumList(this);
    if (m_albumMode == 0)
        swapAlbumWidget(m_albumList);
    else
        m_albumList->hide();
}

void PreviewDock::createMediaPreview()
{
    m_mediaPreview = new MediaPreview(this);
    m_mediaLayout->addWidget(m_mediaPreview);
}

bool PreviewDock::event(QEvent *event)
{
    // Accepting the override keeps F1 from firing as a shortcut elsewhere in the window, so that
    // the help shown is the one for the current tab.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        event->accept();
        static const char *const pages[] = {"pages/pageprev.html", "pages/mediaprev.html", "pages/photoalb.html"};
        // The bound keeps the index inside the array: with no current tab, -1 becomes 0 and gives
        // the help for the pages.
        const int tab = qBound(0, m_tabs.currentIndex(), 2);
        if (PanelHost *window = panelHost())
            window->showHelpPage(QLatin1String(pages[tab]));
        return true;
    }
    return QDockWidget::event(event);
}

void PreviewDock::closeEvent(QCloseEvent *event)
{
    if (SlideShowInstance::exists()) {
        // The wording follows the latest tab in the history; a tab other than the albums counts as
        // media.
        const QString what = (m_history & 0xF) == AlbumsTab ? tr("alba") : tr("médií");
        const QMessageBox::StandardButton answer =
            modalQuestion(dialogParentWindow(), tr("Zavření prohlížení"),
                          tr("Zavřeno bude i prohlížení ") + what + tr(".\nPokračovat?"),
                          QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes) {
            // An ignored close leaves the dock and the slide show as they were, and the delete on
            // close does not happen either.
            event->ignore();
            return;
        }
        // The slide show goes with the dock.
        SlideShowInstance::destroy();
    }
    previewdockRestoreButtons();
    QDockWidget::closeEvent(event);
    // The host hears of it only here, past the question, so a refused close does not change what
    // it takes to be shown.
    if (PanelHost *window = panelHost())
        window->setPreviewDockShown(false);
}

void PreviewDock::showPages(QMainWindow *window)
{
    PreviewDock *dock = ensure(window);
    // The content is made or refreshed before the tab is switched. The slot then finds it in place
    // and does not build a second one, and a new preview is not refreshed on top of being built.
    if (dock->m_pagePreview)
        dock->m_pagePreview->refresh();
    else
        dock->createPagePreview();
    dock->m_tabs.setCurrentIndex(PagesTab);
    dock->show();
}

void PreviewDock::showMedia(QMainWindow *window)
{
    PreviewDock *dock = ensure(window);
    if (dock->m_mediaPreview)
        dock->m_mediaPreview->refresh(true);
    else
        dock->createMediaPreview();
    dock->m_tabs.setCurrentIndex(MediaTab);
    dock->show();
}

void PreviewDock::showAlbums(QMainWindow *window)
{
    PreviewDock *dock = ensure(window);
    // An open album gives way to the list.
    if (!dock->m_albumList)
        dock->createAlbumList();
    // The mode goes to 0 before the tab is switched, so that the slot treats the tab as showing
    // the list. If createAlbumList has already put the list in, the swap below finds it there and
    // returns.
    dock->m_albumMode = 0;
    dock->swapAlbumWidget(dock->m_albumList);
    dock->m_tabs.setCurrentIndex(AlbumsTab);
    dock->show();
}

void PreviewDock::showAlbum(QMainWindow *window, int albumId)
{
    // Opens an album, with the host's window standing in when none is given. The list is made
    // first so that closing the album has something to return to. The preview is made once and
    // kept; another album is loaded into the same object by the call to showAlbum at the end.
    PreviewDock *dock = ensure(window ? window : panelHostWindow());
    if (!dock->albumList())
        dock->createAlbumList();
    if (!dock->albumPreview())
        dock->m_albumPreview = new AlbumPreview(dock);
    dock->openAlbumPreview();
    dock->show();
    if (AlbumPreview *preview = dock->albumPreview())
        preview->showAlbum(albumId);
}

AlbumPreview *PreviewDock::albumPreview() const
{
    return qobject_cast<AlbumPreview *>(m_albumPreview.data());
}

// Asks the album preview whatever the mode, since the object outlives closeAlbum; null without a
// dock or a preview.
AlbumPreviewData *PreviewDock::nextAlbumItem(int id)
{
    PreviewDock *dock = previewdockInstance;
    return dock && dock->albumPreview() ? dock->albumPreview()->nextItem(id) : nullptr;
}

AlbumPreviewData *PreviewDock::prevAlbumItem(int id)
{
    PreviewDock *dock = previewdockInstance;
    return dock && dock->albumPreview() ? dock->albumPreview()->prevItem(id) : nullptr;
}

// Hiding never creates a dock. Showing without one builds it with the pages in front, while an
// existing dock comes back with the tab it had.
void PreviewDock::setShown(bool shown)
{
    if (previewdockInstance)
        previewdockInstance->setVisible(shown);
    else if (shown)
        showPages(panelHostWindow());
}

void PreviewDock::deleteInstance()
{
    PreviewDock *dock = previewdockInstance;
    if (!dock)
        return;
    // Cleared at once, so exists() is false as soon as this returns although the object lives
    // until the event loop deletes it. The deferred delete also allows a call from the dock's own
    // code. As the dock is hidden and not closed, closeEvent does not run and nothing is asked.
    previewdockInstance = nullptr;
    dock->hide();
    if (QMainWindow *window = qobject_cast<QMainWindow *>(dock->parentWidget()))
        window->removeDockWidget(dock);
    dock->deleteLater();
}

// Here and in dockMinimumWidth, -1 means that there is no dock; dockGeometry returns a null
// rectangle instead.
int PreviewDock::dockWidth()
{
    return previewdockInstance ? previewdockInstance->width() : -1;
}

int PreviewDock::dockMinimumWidth()
{
    return previewdockInstance ? previewdockInstance->minimumWidth() : -1;
}

void PreviewDock::setDockMinimumWidth(int width)
{
    if (previewdockInstance)
        previewdockInstance->setMinimumWidth(width);
}

QRect PreviewDock::dockGeometry()
{
    return previewdockInstance ? previewdockInstance->geometry() : QRect();
}

// Refresh or drop: a content whose tab is current is brought up to date,
// any other is deleted and made again when its tab is shown.
#define PREVIEWDOCK_PAGES(action)                                                                                    \
    do {                                                                                                             \
        PreviewDock *dock = previewdockInstance;                                                                     \
        if (!dock || !dock->m_pagePreview)                                                                           \
            return;                                                                                                  \
        if (dock->isCurrent(PagesTab))                                                                               \
            dock->m_pagePreview->action;                                                                             \
        else                                                                                                         \
            delete dock->m_pagePreview.data();                                                                       \
    } while (false)

// The album list keeps up with every change, shown or not (it is hidden while an
// album is open and cheap to keep).
#define PREVIEWDOCK_ALBUMS(action)                                                                                   \
    do {                                                                                                             \
        if (previewdockInstance && previewdockInstance->albumList())                                                 \
            previewdockInstance->albumList()->action;                                                                \
    } while (false)
// The open album hears of changes while it is the album tab's content.
#define PREVIEWDOCK_ALBUM(action)                                                                                    \
    do {                                                                                                             \
        if (previewdockInstance && previewdockInstance->albumPreview() && previewdockInstance->m_albumMode != 0)      \
            previewdockInstance->albumPreview()->action;                                                             \
    } while (false)

// As for the pages, but it leaves with break, which ends only the macro's own loop. Callers such
// as refreshAll put further macros after it, and a return would keep the albums from hearing of
// the change when there is no media preview.
#define PREVIEWDOCK_MEDIA(action)                                                                                    \
    do {                                                                                                             \
        PreviewDock *dock = previewdockInstance;                                                                     \
        if (!dock || !dock->m_mediaPreview)                                                                          \
            break;                                                                                                   \
        if (dock->isCurrent(MediaTab))                                                                               \
            dock->m_mediaPreview->action;                                                                            \
        else                                                                                                         \
            delete dock->m_mediaPreview.data();                                                                      \
    } while (false)

void PreviewDock::refreshPages()
{
    PREVIEWDOCK_PAGES(refresh());
}

void PreviewDock::actPageChanged()
{
    PREVIEWDOCK_PAGES(actPageChanged());
}

// With another tab in front the arguments go unused: the whole page preview is dropped, and the
// next one starts from the current state.
void PreviewDock::pageThumbnailChanged(int pageId, const QString &categoryIcon)
{
    PREVIEWDOCK_PAGES(pageThumbnailChanged(pageId, categoryIcon));
}

void PreviewDock::pageSizeChanged()
{
    PREVIEWDOCK_PAGES(pageSizeChanged());
}

void PreviewDock::pagesImported(const QList<int> &pageIds)
{
    PREVIEWDOCK_PAGES(pagesImported(pageIds));
}

void PreviewDock::refreshMedia(bool scrollToTop)
{
    PREVIEWDOCK_MEDIA(refresh(scrollToTop));
}

void PreviewDock::mediaChanged(const QString &type)
{
    PreviewDock *dock = previewdockInstance;
    // Tested before the macro, because the macro would delete a hidden preview even for a type it
    // does not show.
    if (!dock || !dock->m_mediaPreview || !dock->m_mediaPreview->showsType(type))
        return;
    PREVIEWDOCK_MEDIA(refresh(false));
}

bool PreviewDock::mediaShowsType(const QString &type)
{
    PreviewDock *dock = previewdockInstance;
    return dock && dock->m_mediaPreview && dock->m_mediaPreview->showsType(type);
}

void PreviewDock::actPageShown()
{
    PreviewDock *dock = previewdockInstance;
    // A preview that does not depend on the current page is left alone, keeping its scroll
    // position and, behind another tab, its existence.
    if (!dock || !dock->m_mediaPreview || !dock->m_mediaPreview->dependsOnActPage())
        return;
    PREVIEWDOCK_MEDIA(refresh(true));
}

void PreviewDock::pagesChanged()
{
    PREVIEWDOCK_MEDIA(refresh(true));
    PREVIEWDOCK_ALBUMS(pagesChanged());
}

void PreviewDock::refreshAll()
{
    PREVIEWDOCK_MEDIA(refresh(true));
    PREVIEWDOCK_ALBUMS(refresh());
    PREVIEWDOCK_ALBUM(refresh());
}

void PreviewDock::documentChanged()
{
    PREVIEWDOCK_MEDIA(refresh(true));
    // The list is reloaded before closeAlbum brings it to the front. The open album gets no
    // refresh of its own, since it is closed right after.
    PREVIEWDOCK_ALBUMS(reload());
    closeAlbum();
}

void PreviewDock::itemNameChanged(int id, const QString &name)
{
    PREVIEWDOCK_ALBUM(itemNameChanged(id, name));
    // Changes to a single item go to the media preview directly and not through the macro, so a
    // hidden preview is updated in place and kept. The album preview hears of them only while an
    // album is open.
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->itemNameChanged(id, name);
}

void PreviewDock::itemSourceChanged(int id, bool home, const QString &src, const QString &src2)
{
    PREVIEWDOCK_ALBUM(itemSourceChanged(id, home, src, src2));
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->itemSourceChanged(id, home, src, src2);
}

void PreviewDock::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    PREVIEWDOCK_ALBUM(itemPreviewChanged(id, home, prevImg));
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->itemPreviewChanged(id, home, prevImg);
}

void PreviewDock::itemAlbumChanged(int id, int albumId)
{
    PREVIEWDOCK_ALBUMS(itemAlbumChanged(id, albumId));
    PREVIEWDOCK_ALBUM(itemAlbumChanged(id, albumId));
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->itemAlbumChanged(id, albumId);
}

void PreviewDock::itemBrushColorChanged(int id, const QString &colour)
{
    PREVIEWDOCK_ALBUM(itemBrushColorChanged(id, colour));
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->itemBrushColorChanged(id, colour);
}

void PreviewDock::itemDeleted(int id)
{
    PREVIEWDOCK_ALBUMS(itemDeleted(id));
    PREVIEWDOCK_ALBUM(itemDeleted(id));
}

void PreviewDock::itemDownloaded(int id)
{
    PREVIEWDOCK_ALBUM(itemDownloaded(id));
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->itemDownloaded(id);
}

// Both previews add to the caller's set, so an id awaited by both appears once and ids already in
// it stay. The mode is not tested: a preview kept after its album was closed is asked too.
void PreviewDock::addAwaitedItemIds(QSet<int> &ids)
{
    if (previewdockInstance && previewdockInstance->albumPreview())
        previewdockInstance->albumPreview()->addAwaitedItemIds(ids);
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->addAwaitedItemIds(ids);
}

MediaPreviewData *PreviewDock::nextMediaItem(int id)
{
    PreviewDock *dock = previewdockInstance;
    return dock && dock->m_mediaPreview ? dock->m_mediaPreview->nextItem(id) : nullptr;
}

MediaPreviewData *PreviewDock::prevMediaItem(int id)
{
    PreviewDock *dock = previewdockInstance;
    return dock && dock->m_mediaPreview ? dock->m_mediaPreview->prevItem(id) : nullptr;
}

void PreviewDock::selectMediaItem(int id)
{
    if (previewdockInstance && previewdockInstance->m_mediaPreview)
        previewdockInstance->m_mediaPreview->selectItem(id);
}

void PreviewDock::albumCreated(int albumId, const QString &name)
{
    PREVIEWDOCK_ALBUMS(albumCreated(albumId, name));
}

void PreviewDock::albumRenamed(int albumId, const QString &name)
{
    PREVIEWDOCK_ALBUMS(albumRenamed(albumId, name));
    PREVIEWDOCK_ALBUM(albumRenamed(albumId, name));
}

void PreviewDock::albumDeleted(int albumId)
{
    // The list drops the album first, so it is up to date if closeAlbum brings it back. An open
    // view of a different album stays.
    PREVIEWDOCK_ALBUMS(albumDeleted(albumId));
    // An open view of the album that is gone goes back to the list.
    if (previewdockInstance && previewdockInstance->m_albumMode != 0 && previewdockInstance->albumPreview()
        && previewdockInstance->albumPreview()->albumId() == albumId)
        closeAlbum();
}

void PreviewDock::pageNameChanged()
{
    PREVIEWDOCK_ALBUM(pageNameChanged());
}

void PreviewDock::userChanged()
{
    PREVIEWDOCK_ALBUMS(refresh());
    PREVIEWDOCK_ALBUM(userChanged());
}

bool PreviewDock::deleteInAlbums()
{
    // Delete belongs to the album tab while the user looks at it, even when
    // nothing there is selected: the page's items and the page stay. A hidden
    // dock takes nothing.
    PreviewDock *dock = previewdockInstance;
    if (!dock || !dock->isVisible() || !dock->isCurrent(AlbumsTab))
        return false;
    // The mode decides who deletes: the open album its selected members, the list its selected
    // albums. The result is true either way and means that the key has been dealt with here.
    if (dock->m_albumMode != 0) {
        if (dock->albumPreview())
            dock->albumPreview()->deleteSelected();
    } else if (dock->albumList()) {
        dock->albumList()->deleteSelected();
    }
    return true;
}

void PreviewDock::selectAlbumItem(int id)
{
    PreviewDock *dock = previewdockInstance;
    if (!dock)
        return;
    if (dock->isCurrent(AlbumsTab) && dock->m_albumMode != 0) {
        if (dock->albumPreview())
            dock->albumPreview()->selectItem(id);
        return;
    }
    // Only the last item is kept. The tab change slot selects it when the album tab comes to the
    // front with an album open; openAlbumPreview throws it away.
    dock->m_pendingAlbumItem = id;
}

// Turns mode 2 into 1, so that closing the album stays on the album tab with the list instead of
// going back to the earlier tab.
void PreviewDock::keepAlbumTab()
{
    if (previewdockInstance && previewdockInstance->m_albumMode != 0)
        previewdockInstance->m_albumMode = 1;
}

void PreviewDock::closeAlbum()
{
    PreviewDock *dock = previewdockInstance;
    if (!dock || dock->m_albumMode == 0)
        return;
    // The list may not have been built yet. As the mode is still 1, it is made hidden, and the
    // swap at the end shows it. Behind another tab nothing is built: the slot makes the list when
    // the tab is opened in mode 0.
    if (dock->isCurrent(AlbumsTab) && dock->m_albumMode == 1 && !dock->m_albumList)
        dock->createAlbumList();
    if (dock->isCurrent(AlbumsTab) && dock->m_albumMode == 2) {
        // Back to the tab the album was opened from.
        int back = PagesTab;
        // Takes the latest tab that is not the albums: 0x12 skips the 2 and returns to 1, the
        // media. For 0x2 the loop ends at zero, because index 0 leaves no bits to find, and the
        // default, the pages, is used.
        for (int history = dock->m_history; history != 0; history >>= 4) {
            if ((history & 0xF) != AlbumsTab) {
                back = history & 0xF;
                break;
            }
        }
        dock->m_tabs.setCurrentIndex(back);
    }
    dock->m_albumMode = 0;
    if (dock->m_albumList)
        dock->swapAlbumWidget(dock->m_albumList);
}

// Takes over a list and a preview made elsewhere; either may be null. Both become hidden children
// of the dock, and the list is shown only when no album is open.
void PreviewDock::setAlbumWidgets(QWidget *albumList, QWidget *albumPreview)
{
    m_albumList = albumList;
    m_albumPreview = albumPreview;
    for (QWidget *widget : {albumList, albumPreview}) {
        if (widget) {
            widget->setParent(this);
            widget->hide();
        }
    }
    m_tabs.setTabEnabled(AlbumsTab, true);
    if (m_albumList && m_albumMode == 0)
        swapAlbumWidget(m_albumList);
}

void PreviewDock::openAlbumPreview()
{
    if (!m_albumPreview)
        return;
    // An item left over from an earlier album must go before the tab is switched below, or the
    // slot would select it in this one.
    m_pendingAlbumItem = -1;
    if (m_albumMode == 0) {
        swapAlbumWidget(m_albumPreview);
        m_albumMode = 1;
    }
    if (!isCurrent(AlbumsTab)) {
        // Set before the switch: in mode 0 the slot would build a list that is not there yet and
        // swap the album out again. From the media tab the mode runs 0, 1, 2, and closeAlbum then
        // returns to the media.
        m_albumMode = 2;
        m_tabs.setCurrentIndex(AlbumsTab);
    }
}

QWidget *PreviewDock::shownAlbumWidget() const
{
    QLayoutItem *item = m_albumLayout->count() > 0 ? m_albumLayout->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

// Keeps at most one widget in the album layout, which is why shownAlbumWidget looks only at the
// first item. removeWidget neither hides nor deletes, so the old widget is hidden by hand and
// remains for a later swap. The new widget must not be null; the callers make sure of that.
void PreviewDock::swapAlbumWidget(QWidget *widget)
{
    if (QWidget *held = shownAlbumWidget()) {
        if (held == widget)
            return;
        held->hide();
        m_albumLayout->removeWidget(held);
    }
    m_albumLayout->addWidget(widget);
    widget->show();
}

// Describes the dock as lines of text for a probe: positions are in screen coordinates and entries
// are separated by a bar. Without a dock the text is empty; without a page preview the counts are
// 0 and the list of cells is empty.
QString PreviewDock::probeText()
{
    PreviewDock *dock = previewdockInstance;
    if (!dock)
        return QString();
    PagePreview *pages = dock->m_pagePreview.data();
    int missing = 0;
    QStringList cells;
    if (pages) {
        // Each entry is looked at once: the probe is written after every
        // thumbnail, and the list may hold thousands of pages.
        const QList<PagePreviewSID *> &entries = pages->entries();
        QList<int> pageIds;
        for (const PagePreviewSID *entry : entries)
            pageIds << entry->pageId;
        // One call for the whole list; the loop below relies on getting one caption per entry in
        // the same order.
        const QStringList captions = PagePreviewModel::captions(pageIds);
        // The viewport is not transformed: its cells are where its corner is,
        // moved by their place in it.
        const QPoint origin = pages->tableView()->viewport()->mapToGlobal(QPoint(0, 0));
        const QLatin1Char space(' ');
        for (int k = 0; k < entries.size(); ++k) {
            missing += entries.at(k)->isMissing() ? 1 : 0;
            const QRect local = pages->thumbnailRectAt(k);
            const QPoint corner = origin + local.topLeft();
            cells << QString::number(corner.x()) + space + QString::number(corner.y()) + space
                         + QString::number(local.width()) + space + QString::number(local.height()) + space
                         + captions.at(k);
        }
    }
    // The five figures are tab index, visible, entries, missing thumbnails and running: "0 1 12 3
    // 1" is the pages tab, visible, with 12 entries, 3 of them missing, still at work. The
    // captions are appended outside arg(), so a percent sign in a page name is not taken for a
    // place marker.
    return QStringLiteral("previewDock=%1 %2 %3 %4 %5\n")
               .arg(dock->m_tabs.currentIndex())
               .arg(dock->isVisible() ? 1 : 0)
               .arg(pages ? pages->entries().size() : 0)
               .arg(missing)
               .arg(pages && pages->isRunning() ? 1 : 0)
           + QStringLiteral("pageThumbnails=") + cells.join(QLatin1Char('|')) + QLatin1Char('\n')
           + dock->mediaProbeText() + dock->albumProbeText();
}

namespace {

// Only the corner is mapped to the screen; the size stays that of the widget. A 100 x 30 cell at
// (10, 20) in a viewport whose corner is at (500, 300) gives "510 320 100 30".
QString previewdockScreenRect(const QWidget *widget, const QRect &local)
{
    const QPoint corner = widget->mapToGlobal(local.topLeft());
    return QStringLiteral("%1 %2 %3 %4").arg(corner.x()).arg(corner.y()).arg(local.width()).arg(local.height());
}

} // namespace

QString PreviewDock::albumProbeText() const
{
    QStringList rows;
    QStringList pages;
    QStringList members;
    QStringList captions;
    QStringList buttons;
    if (AlbumList *list = albumList()) {
        QAbstractItemView *table = static_cast<QAbstractItemView *>(list->tableView());
        // Entry i of the list is read from model row 2 * i, so entry 3 is at row 6; the name cell
        // is in column 1 and the pages text in column 2.
        for (int i = 0; i < list->rows().size(); ++i)
            rows << previewdockScreenRect(table->viewport(), table->visualRect(table->model()->index(2 * i, 1)))
                        + QLatin1Char(' ') + list->rows().at(i)->name;
        for (int i = 0; i < list->rows().size(); ++i)
            pages << table->model()->index(2 * i, 2).data(Qt::DisplayRole).toString();
        // isVisible() is also false when a parent is hidden, so the buttons of the album widget
        // that is swapped out do not appear.
        for (QPushButton *button : {list->newButton(), list->deleteButton()})
            if (button->isVisible())
                buttons << button->objectName() + QLatin1Char(' ') + QString::number(button->isEnabled() ? 1 : 0)
                               + QLatin1Char(' ') + previewdockScreenRect(button, button->rect());
    }
    if (AlbumPreview *preview = albumPreview()) {
        QAbstractItemView *table = static_cast<QAbstractItemView *>(preview->tableView());
        for (int i = 0; i < preview->entries().size(); ++i) {
            const AlbumPreviewData *member = preview->entries().at(i);
            // A member takes three model rows, with the picture in the second and the caption in
            // the third: member 2 has them at rows 7 and 8. A width of 0 stands for a member
            // without a picture.
            members << previewdockScreenRect(table->viewport(), table->visualRect(table->model()->index(3 * i + 1, 1)))
                           + QLatin1Char(' ') + QString::number(member->id) + QLatin1Char(' ')
                           + QString::number(member->picture() ? member->picture()->width() : 0) + QLatin1Char(' ')
                           + member->name;
            const EditableWidget *caption = preview->model()->captionWidget(i);
            captions << previewdockScreenRect(table->viewport(), table->visualRect(table->model()->index(3 * i + 2, 1)))
                            + (caption && caption->isEditing() ? QStringLiteral(" editing") : QString());
        }
        // The prefix tells these buttons from those of the list, which go into the same line.
        for (QPushButton *button : {preview->backButton(), preview->addButton(), preview->deleteButton()})
            if (button->isVisible())
                buttons << QStringLiteral("preview.") + button->objectName() + QLatin1Char(' ')
                               + QString::number(button->isEnabled() ? 1 : 0) + QLatin1Char(' ')
                               + previewdockScreenRect(button, button->rect());
    }
    // All five lines are written even when no album widget exists; their values are then empty.
    return QStringLiteral("albumRows=") + rows.join(QLatin1Char('|')) + QLatin1Char('\n')
           + QStringLiteral("albumPages=") + pages.join(QLatin1Char('|')) + QLatin1Char('\n')
           + QStringLiteral("albumMembers=") + members.join(QLatin1Char('|')) + QLatin1Char('\n')
           + QStringLiteral("albumCaptions=") + captions.join(QLatin1Char('|')) + QLatin1Char('\n')
           + QStringLiteral("albumButtons=") + buttons.join(QLatin1Char('|')) + QLatin1Char('\n');
}

QString PreviewDock::mediaProbeText() const
{
    QStringList rows;
    if (MediaPreview *media = m_mediaPreview.data()) {
        QAbstractItemView *table = media->tableView();
        for (int i = 0; i < media->items().size(); ++i) {
            // Media items also take three rows each, with the picture cell in the second: item 2
            // is at row 7.
            const QRect local = table->visualRect(table->model()->index(3 * i + 1, 1));
            const QPoint corner = table->viewport()->mapToGlobal(local.topLeft());
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(corner.x())
                        .arg(corner.y())
                        .arg(local.width())
                        .arg(local.height())
                        .arg(media->items().at(i)->id);
        }
    }
    const SlideShowInstance *show = SlideShowInstance::instance();
    // -2 says that there is no slide show; otherwise the number is whatever id the show reports.
    return QStringLiteral("mediaRows=") + rows.join(QLatin1Char('|')) + QLatin1Char('\n')
           + QStringLiteral("slideShow=") + QString::number(show ? show->currentId() : -2) + QLatin1Char('\n');
}

void PreviewDock::categoriesChanged()
{
    // Inside a batch a change is only marked, so the value goes from 1 to 3 and stays there
    // however many follow. Outside a batch the filters are applied at once.
    if (previewdockCategoryBatch & 1)
        previewdockCategoryBatch |= 2;
    else
        previewdockApplyCategoryFilters();
}

void PreviewDock::beginCategoryBatch()
{
    // Assigned, not counted: batches do not nest, and a second begin forgets a change marked
    // before it.
    previewdockCategoryBatch = 1;
}

void PreviewDock::endCategoryBatch()
{
    const bool marked = (previewdockCategoryBatch & 2) != 0;
    // Closed before the filters are applied, so a change reported while they are being applied
    // takes effect at once instead of being marked in a batch that is over. A batch without
    // changes applies nothing.
    previewdockCategoryBatch = 0;
    if (marked)
        previewdockApplyCategoryFilters();
}

void PreviewDock::setCategoryFilterHook(const std::function<void()> &hook)
{
    // An empty function brings back the way through the navigation panel.
    previewdockCategoryHook = hook;
}

} // namespace zt
