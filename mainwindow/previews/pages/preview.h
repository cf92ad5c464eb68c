#pragma once
// The "Stránky" tab of the preview dock: a thumbnail with a caption for every
// visible master page, in page order, the current page framed. A click shows
// the page; a right click offers "Přidat doplňkovou stránku" and "Odstranit"
// (master pages) or "Zduplikovat" and "Odstranit" (sub-pages). Thumbnails come
// from the document's stored previews; missing ones are made on an off-screen
// scene, one per tick under "Vytváření náhledů", and stored - never for a
// read-only document. A thumbnail of the run is made in steps that each return
// to the event loop (loading the page, drawing it band by band, storing it);
// input or a page shown pauses the one under way, and it goes on where it
// stopped once the user is quiet again (a thumbnail of the page on screen is
// made anew, since the input may have changed the page). GUI thread only.

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <memory>

class QAction;
class QCheckBox;
class QGraphicsScene;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace zt {

class FreeHandView;
class PagePreviewBandRender;
class PagePreviewModel;
class PagePreviewPD;
class PagePreviewSID;
class PagePreviewTV;
class ScrivoScene;

class PagePreview : public QDialog {
    Q_OBJECT
public:
    explicit PagePreview(QWidget *dock);
    ~PagePreview() override;

    // What the dock passes on.
    void refresh();
    void actPageChanged();
    void pageThumbnailChanged(int pageId, const QString &icon);
    void pageSizeChanged();
    void pagesImported(const QList<int> &pageIds);

    // The thumbnail height for a width: the page's proportions, at least 1.
    static int thumbnailHeight(int width, int pageId);
    // Loads the page onto an off-screen scene as the window would show it,
    // pictures included.
    static void loadPageForThumbnail(QGraphicsScene *scene, int pageId);
    // Stores a rendered thumbnail as the page's (nothing for a null one).
    static void storeThumbnail(const QImage &thumbnail, int pageId);

    // For the model, the table and tests.
    const QList<PagePreviewSID *> &entries() const { return m_entries; }
    int markedPageId() const { return m_markedPageId; }
    PagePreviewTV *tableView() const { return m_table; }
    PagePreviewModel *model() const { return m_model; }
    PagePreviewPD *progressDialog() const;
    bool isRunning() const { return m_timer != nullptr; }
    QMenu *mainPageMenu() const { return m_mainMenu; }
    QMenu *subPageMenu() const { return m_subMenu; }
    // The thumbnail cell of the page's entry in table coordinates (null when
    // the page is not listed).
    QRect thumbnailRect(int pageId) const;
    // The same for the entry at index k of entries().
    QRect thumbnailRectAt(int k) const;
    void mousePressed(QMouseEvent *event);
    void scrollToPage(int pageId);
    // Makes the thumbnail of delegate i when it is missing, whole, now (a
    // page with web views once they have loaded).
    void makeThumbnail(int index);
    // The page whose thumbnail the run is making (0: none), and the steps of
    // the run's thumbnails so far (loads, bands and stores).
    int thumbnailPageInProgress() const;
    int thumbnailStepsRun() const { return m_stepsRun; }
    // Before the entry's cell is drawn: reads its stored thumbnail when it
    // holds none and counts it among the last drawn. Of the stored
    // thumbnails only the keptPictures drawn last stay in memory (a title of
    // thousands of pages would otherwise hold every one, some 135 kB each);
    // the others are read again when their cells come into view.
    void holdPicture(PagePreviewSID *entry) const;
    static constexpr int keptPictures = 48;
    // The entries that hold a stored thumbnail in memory.
    int heldPictureCount() const { return m_heldPictures.size(); }

    // A run makes no thumbnail while the user is at work: within this time of
    // the last key, press, wheel, touch, pen or drag, of a page shown or of the
    // run's start. Input within a thumbnail pauses it.
    static int quietMs;

signals:
    // After each step of a run's thumbnail.
    void thumbnailStepDone();

public slots:
    void initDisp(bool unused = false);
    void movingPageChng() {}

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_butGo_clicked();
    void slot_webViewsDone();
    void tic();
    void thumbnailStep();
    void progressCanceled();
    void slot_duplicateSub();
    void slot_insSub();
    void slot_delete();

private:
    void rebuild();
    void clear();
    void layoutAndLoad();
    void startThumbnailRun(int count, int firstPageId);
    void updateProgress();
    // Loads the page of delegate i on the off-screen scene for its thumbnail
    // (a category picture is taken over at once instead); true when the page
    // is loaded and ready to draw, false when there is nothing to draw yet.
    bool loadThumbnailPage(int index);
    // Stores the drawn thumbnail of the page in progress and shows it.
    void finishThumbnail();
    // Stops the steps of the thumbnail in progress until the user is quiet
    // again; drops it when it is the page on screen.
    void pauseThumbnail();
    // Drops the thumbnail in progress, its drawing or its web-view wait, and
    // the page loaded for it.
    void abandonThumbnail();
    int firstMissing(int from = 0) const;
    int missingCount() const;
    void takeOver(PagePreviewSID *delegate, const QPixmap &picture, const QString &icon);
    void reportChanged(PagePreviewSID *delegate);
    // Makes the page of the remembered menu entry current and shows it; false
    // when the entry is gone or the page cannot be made current.
    bool makeMenuPageCurrent();
    void showPageMarkedByUs();
    // The window's state probe follows the list (program tests read it).
    void writeWindowProbe();

    QList<PagePreviewSID *> m_delegates;
    QList<PagePreviewSID *> m_entries;
    // The entries holding a stored thumbnail, the one drawn last at the end.
    mutable QList<PagePreviewSID *> m_heldPictures;
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QLineEdit *leGo;
    QPushButton *butGo;
    QCheckBox *cbAddJumps;
    QWidget *m_dock;
    ScrivoScene *m_renderScene = nullptr;
    FreeHandView *m_renderView = nullptr;
    // Whether the off-screen scene holds the items of a page.
    bool m_renderSceneLoaded = false;
    // The delegate whose thumbnail is in progress, the page it was for, its
    // drawing, and the delegate waiting for its page's web views.
    int m_buildingIndex = -1;
    int m_buildingPageId = 0;
    std::unique_ptr<PagePreviewBandRender> m_render;
    QTimer *m_stepTimer;
    int m_stepsRun = 0;
    int m_waitingIndex = -1;
    PagePreviewTV *m_table;
    PagePreviewModel *m_model;
    QTimer *m_timer = nullptr;
    QElapsedTimer m_sinceActivity;
    QPointer<PagePreviewPD> m_progress;
    bool m_shown = false;
    QMenu *m_mainMenu;
    QMenu *m_subMenu;
    int m_menuEntry = -1;
    QAction *m_duplicateAction;
    QAction *m_insSubAction;
    QAction *m_deleteAction;
    QAction *m_deleteSubAction;
    int m_markedPageId = 0;
    bool m_showing = false;
    int m_captionHeight = 24;
};

} // namespace zt
