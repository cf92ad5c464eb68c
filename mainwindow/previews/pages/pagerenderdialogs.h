#pragma once
// Every page of the open document rendered once on an off-screen scene, one
// page per step behind a modal progress dialog: for its stored preview
// (ProgressDialogCreatePagePrevs) or for a full-size screenshot saved into the
// document's "images" folder and placed on the page as an image item of the
// author "page_screens" (ProgressDialogCreatePageScreens). A page with web
// views is rendered once the scene reports them done. Pages are taken in page
// order, two pages of one order both. A read-only document gets neither.
// No command starts them.

#include <QList>
#include <QPair>
#include <QPointer>
#include <QProgressDialog>

namespace zt {

class FreeHandView;
class ScrivoScene;

// What both dialogs share: the page list, the off-screen scene and the wait
// for a page's web views.
class PageRenderDialog : public QProgressDialog {
    Q_OBJECT
public:
    PageRenderDialog(QWidget *parent, const QString &title, const QString &cancelText);
    ~PageRenderDialog() override;

    // The pages the run takes, in order.
    QList<int> pageIds() const { return pages; }

protected:
    void showEvent(QShowEvent *event) override;
    // The page ids of the open document in page order, sub-pages and category
    // pages left out unless every page is asked for.
    static QList<int> orderedPages(bool everyPage);
    // Takes the first page of the list: the bar, the label, the off-screen
    // scene, and the first step after 100 ms.
    void startRun();
    // The bar's value and the label for the page at the index.
    virtual void showPage() = 0;
    // Loads the page at the index onto the scene; false while its web views
    // are awaited (the step comes again when they are done).
    bool pageReady();
    ScrivoScene *renderScene() const;

    QList<int> pages;
    int index = 0;
    bool waiting = false;

protected slots:
    virtual void slot_start() = 0;
    virtual void slot_createOne() = 0;

private:
    bool shown = false;
    QPointer<FreeHandView> view;
    QPointer<ScrivoScene> scene;
};

class ProgressDialogCreatePagePrevs : public PageRenderDialog {
    Q_OBJECT
public:
    explicit ProgressDialogCreatePagePrevs(QWidget *parent);

    static constexpr int kPreviewWidth = 212;

protected:
    bool event(QEvent *event) override;

protected slots:
    void slot_start() override;
    void slot_createOne() override;

private:
    void showPage() override;
    bool running = true;
};

class ProgressDialogCreatePageScreens : public PageRenderDialog {
    Q_OBJECT
public:
    explicit ProgressDialogCreatePageScreens(QWidget *parent);

    // 2 working, 1 asked to stop, 0 finished.
    int state() const { return runState; }
    // The file name of a page's screenshot (one name component: blanks go,
    // folder separators become "_").
    static QString screenFileName(int pageId, const QString &numberLabel);

protected:
    bool event(QEvent *event) override;

protected slots:
    void slot_start() override;
    void slot_createOne() override;

private:
    void showPage() override;
    void fail(const QString &text);
    int runState = 2;
};

// Deletes the stored previews of the open document, renders them all again
// behind the preview dialog and refreshes the preview dock.
void rebuildAllPagePreviews();

} // namespace zt
