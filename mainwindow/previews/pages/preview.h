#pragma once
// The "Stránky" tab of the preview dock: a thumbnail with a caption for every
// visible master page, in page order, the current page framed. A click shows
// the page; a right click offers "Přidat doplňkovou stránku" and "Odstranit"
// (master pages) or "Zduplikovat" and "Odstranit" (sub-pages). Thumbnails come
// from the document's stored previews; missing ones are made on an off-screen
// scene, one per tick under "Vytváření náhledů", and stored - never for a
// read-only document. GUI thread only.

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QPointer>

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
    // Renders the scene's page 212 pixels wide, stores it as the page's
    // thumbnail and returns it.
    static QPixmap renderThumbnail(QGraphicsScene *scene, int pageId);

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
    void mousePressed(QMouseEvent *event);
    void scrollToPage(int pageId);
    // Makes the thumbnail of delegate i when it is missing.
    void makeThumbnail(int index);

    // A run makes no thumbnail while the user is at work: within this time of
    // the last key, press, wheel, touch, pen or drag, of a page shown or of the
    // run's start. Each thumbnail renders a whole page on this thread.
    static int quietMs;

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
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QLineEdit *leGo;
    QPushButton *butGo;
    QCheckBox *cbAddJumps;
    QWidget *m_dock;
    ScrivoScene *m_renderScene = nullptr;
    FreeHandView *m_renderView = nullptr;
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
