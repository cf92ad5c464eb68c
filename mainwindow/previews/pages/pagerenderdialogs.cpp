/*
 * Renders the pages of the open document one after another on an off-screen scene while a modal
 * progress dialog is up. The first show event starts the run, and each step handles the page at
 * the index, advances it and schedules the next step by a timer, so the event loop runs between
 * pages. A page with web views takes two calls of the step: one loads it and the next, triggered
 * by the scene, draws it. Each dialog guards its close event with its own run state, so that state
 * must be set to finished before close() is called.
 */
#include "mainwindow/previews/pages/pagerenderdialogs.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "document/database/rowdeletes.h"
#include "document/records/pagecacherecord.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/previews/pages/preview.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/freehand/freehandview.h"
#include "scene/scrivoscene.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace zt {

// Both limits are 0 until startRun sets the number of pages. Auto reset and auto close are off
// because the run itself decides when the dialog closes.
PageRenderDialog::PageRenderDialog(QWidget *parent, const QString &title, const QString &cancelText)
    : QProgressDialog(QString(), cancelText, 0, 0, parent, Qt::Tool | Qt::CustomizeWindowHint)
{
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(title);
}

// The view and the scene have no parent, so they are released here. deleteLater leaves them alive
// until control is back in the event loop, as a step can be running from a signal of the scene;
// the guarded pointers are null if the run never started.
PageRenderDialog::~PageRenderDialog()
{
    if (scene)
        scene->deleteLater();
    if (view)
        view->deleteLater();
}

void PageRenderDialog::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // A later show event must not start a second run. The delay lets the dialog appear before the
    // first page blocks the program thread.
    if (!shown) {
        shown = true;
        QTimer::singleShot(100, this, &PageRenderDialog::slot_start);
    }
}

QList<int> PageRenderDialog::orderedPages(bool everyPage)
{
    ScrivoFile *document = currentDocument();
    if (!document || !isDocumentEditable())
        return {};
    // Keyed by order and id: two pages of one order are both rendered.
    QList<QPair<int, int>> keyed;
    const QHash<int, PageCacheRecord *> &cache = document->pageCache();
    for (auto it = cache.constBegin(); it != cache.constEnd(); ++it) {
        // Pages with a category icon are skipped for previews, since their thumbnail is the icon's
        // picture.
        if (!everyPage && (!it.value()->sub.isEmpty() || !document->pageCategoryIcon(it.key()).isEmpty()))
            continue;
        keyed.append({it.value()->ord, it.key()});
    }
    std::sort(keyed.begin(), keyed.end());
    QList<int> ids;
    for (const auto &entry : qAsConst(keyed))
        ids.append(entry.second);
    return ids;
}

// The page list must not be empty: showPage reads the entry at index 0.
void PageRenderDialog::startRun()
{
    setMaximum(pages.size());
    index = 0;
    showPage();
    view = new FreeHandView;
    scene = new ScrivoScene(view, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    // Both the signal and the timer reach the step of the derived dialog, because slot_createOne
    // is virtual.
    connect(scene, &ScrivoScene::webViewsDone, this, &PageRenderDialog::slot_createOne);
    QTimer::singleShot(100, this, &PageRenderDialog::slot_createOne);
}

ScrivoScene *PageRenderDialog::renderScene() const
{
    return scene;
}

// The waiting flag tells the two calls for one page apart. When the step comes again after the web
// views are done, the page must not be loaded a second time, as that would start the wait anew.
bool PageRenderDialog::pageReady()
{
    if (waiting) {
        waiting = false;
        return true;
    }
    PagePreview::loadPageForThumbnail(scene, pages.at(index));
    if (scene->startWebViewsWait()) {
        waiting = true;
        return false;
    }
    return true;
}

// Page previews

ProgressDialogCreatePagePrevs::ProgressDialogCreatePagePrevs(QWidget *parent)
    : PageRenderDialog(parent, tr("Vytváření náhledů"), QString())
{
    setCancelButton(nullptr);
}

bool ProgressDialogCreatePagePrevs::event(QEvent *event)
{
    // Swallowing the keys keeps Escape from cancelling the dialog in the middle of the run.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return true;
    if (event->type() == QEvent::Close && running) {
        event->ignore();
        return true;
    }
    return PageRenderDialog::event(event);
}

void ProgressDialogCreatePagePrevs::showPage()
{
    ScrivoFile *document = currentDocument();
    setLabelText(tr("Aktualizuje se strana ")
                 + (document ? document->pageNumberLabel(pages.at(index)) : QString()));
    setValue(index);
}

void ProgressDialogCreatePagePrevs::slot_start()
{
    pages = orderedPages(false);
    if (pages.isEmpty()) {
        // Without this the close event would be ignored and the modal dialog would stay open.
        running = false;
        close();
        return;
    }
    startRun();
}

void ProgressDialogCreatePagePrevs::slot_createOne()
{
    if (!running || index >= pages.size() || !currentDocument())
        return;
    if (!pageReady())
        return;
    const int pageId = pages.at(index);
    const QPixmap picture = renderSceneToPixmap(renderScene());
    const QImage preview = picture.toImage().scaled(kPreviewWidth, PagePreview::thumbnailHeight(kPreviewWidth, pageId),
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PagePreview::storeThumbnail(preview, pageId);
    // The index moves on after the preview is stored, so the label and the bar name the page being
    // worked on.
    ++index;
    if (index >= pages.size()) {
        running = false;
        close();
        return;
    }
    showPage();
    QTimer::singleShot(100, this, &ProgressDialogCreatePagePrevs::slot_createOne);
}

// Page screenshots

ProgressDialogCreatePageScreens::ProgressDialogCreatePageScreens(QWidget *parent)
    : PageRenderDialog(parent, tr("Vytváření screenshotů"), tr("Ukončit"))
{
    // "Ukončit" is the progress dialog's own cancel: the dialog hides at once
    // and its modal run ends; the state records the stop. A close request
    // (below) instead lets the page under way finish.
    connect(this, &QProgressDialog::canceled, this, [this] {
        if (runState == 2)
            runState = 1;
    });
}

QString ProgressDialogCreatePageScreens::screenFileName(int pageId, const QString &numberLabel)
{
    // Number label "3 / 4" of page 17 loses its blanks, its slash becomes "_", and the name is
    // "page_screen_3_4_(id17).png". The id keeps names apart when two labels come out the same.
    QString label;
    for (const QChar c : numberLabel) {
        if (c.isSpace())
            continue;
        label += (c == QLatin1Char('/') || c == QLatin1Char('\\')) ? QLatin1Char('_') : c;
    }
    return QStringLiteral("page_screen_%2_(id%1).png").arg(pageId).arg(label);
}

bool ProgressDialogCreatePageScreens::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return true;
    // A close request turns the state to 1 and is refused; the step under way or still to come
    // ends the run and closes the dialog itself.
    if (event->type() == QEvent::Close && runState != 0) {
        runState = 1;
        event->ignore();
        return true;
    }
    return PageRenderDialog::event(event);
}

void ProgressDialogCreatePageScreens::showPage()
{
    ScrivoFile *document = currentDocument();
    const int pageId = pages.at(index);
    setLabelText(tr("Vykresluje se strana %2 (id %1)")
                     .arg(pageId)
                     .arg(document ? document->pageNumberLabel(pageId) : QString()));
    setValue(index);
}

void ProgressDialogCreatePageScreens::fail(const QString &text)
{
    modalCritical(this, tr("Chyba vytváření screenshotů"), text);
    // The state must be 0 before close(), or event() would refuse the request and the dialog would
    // stay open.
    runState = 0;
    close();
}

void ProgressDialogCreatePageScreens::slot_start()
{
    ScrivoFile *document = currentDocument();
    // For a missing or read-only document the list stays empty and the run ends below.
    if (document && isDocumentEditable()) {
        document->deletePageScreenItems();
        pages = orderedPages(true);
    }
    // The state differs from 2 when the user cancelled or asked to close before this first step
    // came.
    if (pages.isEmpty() || runState != 2) {
        runState = 0;
        close();
        return;
    }
    startRun();
}

void ProgressDialogCreatePageScreens::slot_createOne()
{
    ScrivoFile *document = currentDocument();
    // A stop request lets the page that the label announces be finished; the
    // run ends after it (below).
    if (runState == 0 || index >= pages.size() || !document)
        return;
    if (!pageReady())
        return;
    const int pageId = pages.at(index);
    const QString label = document->pageNumberLabel(pageId);
    const QPixmap picture = renderSceneToPixmap(renderScene());
    // A page that cannot be drawn, written or inserted ends the whole run; the screenshots made
    // before it stay.
    if (picture.width() < 1 || picture.height() < 1) {
        fail(tr("Nepodařilo se vykreslit stránku %2 (id %1).").arg(pageId).arg(label));
        return;
    }
    const QString folderPath = currentDocumentDir() + QStringLiteral("/images");
    QDir().mkpath(folderPath);
    const QDir folder(folderPath);
    const QString saved = savePixmapCopyAsPng(screenFileName(pageId, label), picture, folder);
    // The item's path is built from the bare file name below, which holds only if the file really
    // lies in the images folder.
    if (saved.isEmpty() || !isInsideDir(saved, folder)) {
        fail(tr("Nepodařilo se zapsat obrázek na disk."));
        return;
    }
    const FileItem row(-1, pageId, QStringLiteral("image"), 0, 0, picture.width(), picture.height(),
                       QStringLiteral("images/") + QFileInfo(saved).fileName(), 0, QStringLiteral("N"), QString(),
                       QString(), QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                       QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    int itemId = 0;
    {
        // The block ends the author override right after the one insertion, so later items are not
        // marked with it.
        ScrivoFile::CreatedByOverrideScope author(document, QStringLiteral("page_screens"));
        itemId = document->insertItem(row, pageId);
    }
    if (itemId < 1) {
        fail(tr("Nepodařilo se vytvořit položku v databázi."));
        return;
    }
    ++index;
    // With a stop asked for during the third of ten pages, the third is finished, the index
    // becomes 3, and the run ends here with seven pages left out.
    if (index < pages.size() && runState == 2) {
        showPage();
        QTimer::singleShot(100, this, &ProgressDialogCreatePageScreens::slot_createOne);
        return;
    }
    runState = 0;
    close();
}

// A failed deletion is reported, but the previews are rendered all the same. The dialog lives in
// its own block so that it is destroyed before the dock is refreshed.
void rebuildAllPagePreviews()
{
    ScrivoFile *document = currentDocument();
    if (!document || !isDocumentEditable())
        return;
    if (!deleteAllPagePreviews())
        modalCritical(dialogParentWindow(), QCoreApplication::translate("zt::PageRenderDialog", "Nekonzistentní stav databáze"),
                      QCoreApplication::translate("zt::PageRenderDialog",
                                                  "Z databáze ze nepodařilo vymazat náhledy stránek. Soubor \"%1\" je "
                                                  "poškozen.")
                          .arg(QDir::toNativeSeparators(document->fileName())));
    {
        ProgressDialogCreatePagePrevs dialog(dialogParentWindow());
        execDialogOnStack(&dialog);
    }
    PreviewDock::refreshAll();
}

} // namespace zt
