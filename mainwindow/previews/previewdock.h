#pragma once
// The one dock beside the page view with the tabs "Stránky" (page thumbnails),
// "Média" (the media of the page, chapter or document) and "Alba" (the photo
// albums). It is reached only through the static operations below; each does
// nothing, or answers its "nothing" value, while no dock exists, except the
// ones that create it and the category batch. A tab's content is made when the
// tab is first shown; one that hears of a change while its tab is hidden is
// deleted and made afresh the next time the tab is shown. GUI thread only.

#include <QDockWidget>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTabWidget>
#include <functional>

class QMainWindow;
class QVBoxLayout;

namespace zt {

class AlbumList;
class AlbumPreview;
struct AlbumPreviewData;
class MediaPreview;
class PagePreview;
struct MediaPreviewData;

class PreviewDock : public QDockWidget {
    Q_OBJECT
public:
    enum Tab { PagesTab = 0, MediaTab = 1, AlbumsTab = 2 };

    PreviewDock();
    ~PreviewDock() override;

    static PreviewDock *instance();
    static bool exists();
    // Make the dock when there is none (in the right dock area of the window)
    // and show that tab with fresh content.
    static void showPages(QMainWindow *window);
    static void showMedia(QMainWindow *window);
    // The album tab with the album list, or with the album open (its slide
    // show starting at its first member).
    static void showAlbums(QMainWindow *window);
    static void showAlbum(QMainWindow *window, int albumId);
    static AlbumPreviewData *nextAlbumItem(int id);
    static AlbumPreviewData *prevAlbumItem(int id);
    static void setShown(bool shown);
    // Deleted later, so that a handler of the dock may ask for it.
    static void deleteInstance();
    static int dockWidth();
    static int dockMinimumWidth();
    static void setDockMinimumWidth(int width);
    static QRect dockGeometry();

    // The pages tab.
    static void refreshPages();
    static void actPageChanged();
    static void pageThumbnailChanged(int pageId, const QString &categoryIcon);
    static void pageSizeChanged();
    static void pagesImported(const QList<int> &pageIds);

    // The media tab.
    static void refreshMedia(bool scrollToTop);
    static void mediaChanged(const QString &type);
    static bool mediaShowsType(const QString &type);
    static void actPageShown();
    static void pagesChanged();
    static void refreshAll();
    static void documentChanged();
    static void itemNameChanged(int id, const QString &name);
    static void itemSourceChanged(int id, bool home, const QString &src, const QString &src2);
    static void itemPreviewChanged(int id, bool home, const QString &prevImg);
    static void itemAlbumChanged(int id, int albumId);
    static void itemBrushColorChanged(int id, const QString &colour);
    static void itemDeleted(int id);
    static void itemDownloaded(int id);
    static void addAwaitedItemIds(QSet<int> &ids);
    static MediaPreviewData *nextMediaItem(int id);
    static MediaPreviewData *prevMediaItem(int id);
    static void selectMediaItem(int id);

    // The album tab.
    static void albumCreated(int albumId, const QString &name);
    static void albumRenamed(int albumId, const QString &name);
    static void albumDeleted(int albumId);
    static void pageNameChanged();
    static void userChanged();
    // The main window's Delete while the album tab is shown: the album
    // preview's or the album list's delete of the selected rows, and true
    // whatever they did; false (the page's delete runs) otherwise.
    static bool deleteInAlbums();
    static void selectAlbumItem(int id);
    static void keepAlbumTab();
    static void closeAlbum();

    // Category lists re-filter once per batch of item writes that changed
    // something; without a batch at once. Works without a dock.
    static void categoriesChanged();
    static void beginCategoryBatch();
    static void endCategoryBatch();
    // What re-applies the filters (the window's navigation panel); tests count.
    static void setCategoryFilterHook(const std::function<void()> &hook);

    static void modePlayerChanged() {}

    // For the window's state probe: "previewDock=" the current tab, whether
    // shown, the thumbnails listed, missing and whether a run goes on;
    // "pageThumbnails=" each listed thumbnail's screen rectangle and caption.
    // Empty without a dock.
    static QString probeText();
    QString mediaProbeText() const;
    // "albumRows=", "albumMembers=", "albumCaptions=" and "albumButtons=": the
    // screen rectangles of the album list's rows, the open album's pictures and
    // captions, and the tab's buttons.
    QString albumProbeText() const;

    // For the window's probes and for tests.
    QTabWidget *tabWidget() { return &m_tabs; }
    PagePreview *pagePreview() const;
    MediaPreview *mediaPreview() const;
    AlbumList *albumList() const;
    AlbumPreview *albumPreview() const;
    int tabHistory() const { return m_history; }
    int albumMode() const { return m_albumMode; }
    int pendingAlbumItem() const { return m_pendingAlbumItem; }
    // The two album places (list and preview), until the album parts exist
    // only filled by tests. Not owned by the caller any more.
    void setAlbumWidgets(QWidget *albumList, QWidget *albumPreview);
    // The album tab opens the album preview (as showAlbum does once the
    // album preview exists).
    void openAlbumPreview();
    QWidget *shownAlbumWidget() const;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void slot_tabWidget_currentChanged(int index);

private:
    static PreviewDock *ensure(QMainWindow *window);
    void createPagePreview();
    void createMediaPreview();
    void createAlbumList();
    void swapAlbumWidget(QWidget *widget);
    bool isCurrent(Tab tab) const { return m_tabs.currentIndex() == tab; }

    QTabWidget m_tabs;
    int m_history = 0;
    int m_pendingAlbumItem = -1;
    QVBoxLayout *m_pagesLayout = nullptr;
    QPointer<PagePreview> m_pagePreview;
    QVBoxLayout *m_mediaLayout = nullptr;
    QPointer<MediaPreview> m_mediaPreview;
    QVBoxLayout *m_albumLayout = nullptr;
    QPointer<QWidget> m_albumList;
    QPointer<QWidget> m_albumPreview;
    int m_albumMode = 0;
};

} // namespace zt
