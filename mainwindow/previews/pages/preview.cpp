/*
 * Lists the main pages of the open document in a table of thumbnails and makes the thumbnails that
 * are missing. Each listed page has an entry object; m_delegates owns these, while m_entries and
 * m_heldPictures point to the same objects and must be emptied before they are deleted. A single
 * missing thumbnail is drawn at once, several are drawn in a run: tic picks the next page and
 * loads it, thumbnailStep draws it band by band, and finishThumbnail stores it. User input pauses
 * the run until things have been quiet for a while. The index and page id of the page being built
 * are shared by all of these and are reset by abandonThumbnail.
 */
#include "mainwindow/previews/pages/preview.h"

#include "common/pictures/picturecache.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/pages/bandrender.h"
#include "mainwindow/previews/pages/celldelegate.h"
#include "mainwindow/previews/pages/previewmodel.h"
#include "mainwindow/previews/pages/progressdialog.h"
#include "mainwindow/previews/pages/tableview.h"
#include "platform/memoryrelease.h"
#include "scene/freehand/freehandview.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// A picture item turned by -90 degrees is drawn wrongly by some paint
// engines: it becomes the same picture turned by 180 degrees at -270.
void pagepreviewFixQuarterTurns(QGraphicsScene *scene)
{
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        auto *pixmapItem = dynamic_cast<QGraphicsPixmapItem *>(item);
        // The rotation is compared exactly, so an item at 270 degrees or at any other angle stays
        // as it is.
        if (!pixmapItem || pixmapItem->rotation() != -90.0)
            continue;
        const QPixmap picture = pixmapItem->pixmap();
        if (picture.width() <= 0 || picture.height() <= 0)
            continue;
        const QImage image = picture.toImage();
        // Mirroring both ways equals a turn by 180 degrees. Together with the change from -90 to
        // -270 the picture looks the same as before.
        pixmapItem->setPixmap(QPixmap::fromImage(image.mirrored(true, true)));
        // The item turns about its origin point, which need not be its centre. The centre is
        // therefore measured before and after the turn and the item is moved back by the
        // difference.
        const QPointF centre = pixmapItem->mapToScene(pixmapItem->boundingRect().center());
        pixmapItem->setRotation(-270.0);
        const QPointF moved = pixmapItem->mapToScene(pixmapItem->boundingRect().center());
        pixmapItem->setPos(pixmapItem->pos() + centre - moved);
    }
}

} // namespace

PagePreview::PagePreview(QWidget *dock) : QDialog(dock), m_dock(dock)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PagePreview"));
    // A child of the dock's tab, not a window of its own.
    setWindowFlags(Qt::Widget);
    resize(283, 500);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    leGo = new QLineEdit(this);
    leGo->setObjectName(QStringLiteral("leGo"));
    leGo->setMaximumWidth(40);
    butGo = new QPushButton(tr("Jdi"), this);
    butGo->setObjectName(QStringLiteral("butGo"));
    butGo->setMaximumWidth(40);
    cbAddJumps = new QCheckBox(tr("Navazující strany"), this);
    cbAddJumps->setObjectName(QStringLiteral("cbAddJumps"));
    horizontalLayout->addWidget(leGo);
    horizontalLayout->addWidget(butGo);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(cbAddJumps);
    verticalLayout->addLayout(horizontalLayout);
    setWindowTitle(tr("Náhled stránek"));
    // This links on_butGo_clicked to the button through its object name, so the widgets must exist
    // and be named by now.
    QMetaObject::connectSlotsByName(this);
    leGo->hide();
    butGo->hide();
    cbAddJumps->hide();
    if (prefs().flag(PrefTabletOpt))
        m_captionHeight = int(prefs().tabletToolsSize * 0.55);

    m_table = new PagePreviewTV(this);
    m_model = new PagePreviewModel(this);
    m_table->setModel(m_model);
    m_table->setColumnWidth(1, 3);
    m_table->setColumnWidth(3, 3);
    // The view does not take ownership of a column delegate; having the table as its parent makes
    // it go with the table.
    m_table->setItemDelegateForColumn(2, new PagePreviewColumnDelegate(this, m_table));
    verticalLayout->addWidget(m_table);

    m_duplicateAction = new QAction(tr("Zduplikovat"), this);
    m_insSubAction = new QAction(tr("Přidat doplňkovou stránku"), this);
    m_deleteAction = new QAction(tr("Odstranit"), this);
    m_deleteSubAction = new QAction(tr("Odstranit"), this);
    // The queued connections let the menu finish handling its click before a slot changes pages or
    // deletes one.
    connect(m_duplicateAction, &QAction::triggered, this, &PagePreview::slot_duplicateSub, Qt::QueuedConnection);
    connect(m_insSubAction, &QAction::triggered, this, &PagePreview::slot_insSub, Qt::QueuedConnection);
    connect(m_deleteAction, &QAction::triggered, this, &PagePreview::slot_delete, Qt::QueuedConnection);
    connect(m_deleteSubAction, &QAction::triggered, this, &PagePreview::slot_delete, Qt::QueuedConnection);
    m_mainMenu = new QMenu(this);
    m_mainMenu->setObjectName(QStringLiteral("pagePreviewMenu"));
    m_mainMenu->addAction(m_insSubAction);
    m_mainMenu->addAction(m_deleteAction);
    m_subMenu = new QMenu(this);
    m_subMenu->setObjectName(QStringLiteral("pagePreviewSubMenu"));
    m_subMenu->addAction(m_duplicateAction);
    m_subMenu->addAction(m_deleteSubAction);

    // The steps of a thumbnail follow each other as soon as the events that
    // came meanwhile are handled.
    m_stepTimer = new QTimer(this);
    m_stepTimer->setSingleShot(true);
    m_stepTimer->setInterval(0);
    connect(m_stepTimer, &QTimer::timeout, this, &PagePreview::thumbnailStep);
}

PagePreviewPD *PagePreview::progressDialog() const
{
    return m_progress.data();
}

// The entries go first, while the model and the table still exist, because clear() works through
// the model. The table is then detached and deleted before the model it displayed.
PagePreview::~PagePreview()
{
    clear();
    m_table->setModel(nullptr);
    delete m_table;
    delete m_model;
}

void PagePreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list is built at the first show. Until then rebuild returns at once, so a panel that was
    // never opened costs no thumbnails.
    if (m_shown)
        return;
    m_shown = true;
    rebuild();
}

// A page of 1000 x 800 at width 212 gives 800 * 212 / 1000 = 169.6, rounded to 170. The result is
// at least 1, also for a page without a valid width or with no document open.
int PagePreview::thumbnailHeight(int width, int pageId)
{
    ScrivoFile *document = currentDocument();
    const QSize size = document ? document->pageSize(pageId) : QSize();
    if (size.width() <= 0)
        return 1;
    return qMax(1, int(std::lround(double(size.height()) * width / size.width())));
}

// Replaces the scene's content with the page's items. It does nothing for a scene that is not a
// FreeHandScene, and it accepts a scene without a view, handing on null for it.
void PagePreview::loadPageForThumbnail(QGraphicsScene *scene, int pageId)
{
    auto *pageScene = qobject_cast<FreeHandScene *>(scene);
    if (!pageScene)
        return;
    PanelHost *window = panelHost();
    QWidget *view = scene->views().isEmpty() ? nullptr : scene->views().first();
    // The page is drawn once, off screen: its pictures are not kept for later.
    const PictureCache::NothingKept drawnOnce;
    if (window)
        window->loadOffscreen(view, [pageScene, pageId] { loadPageItems(pageScene, pageId); });
    else
        loadPageItems(pageScene, pageId);
    // The turned pictures can be corrected only after the items have been loaded.
    pagepreviewFixQuarterTurns(scene);
}

void PagePreview::storeThumbnail(const QImage &thumbnail, int pageId)
{
    if (ScrivoFile *document = currentDocument())
        if (!thumbnail.isNull())
            document->setPagePreview(pageId, thumbnail);
}

// Clearing also works for a panel not shown yet, whereas the rebuilding then waits for the first
// show.
void PagePreview::refresh()
{
    clear();
    rebuild();
}

void PagePreview::rebuild()
{
    if (!m_shown)
        return;
    // The run refers to entries by index and must end before the list is replaced.
    progressCanceled();
    m_entries.clear();
    m_heldPictures.clear();
    qDeleteAll(m_delegates);
    m_delegates.clear();
    ScrivoFile *document = currentDocument();
    if (document && document->isOpen()) {
        QList<QPair<int, int>> listed;
        const QHash<int, PageCacheRecord *> &pages = document->pageCache();
        // Sub-pages and hidden pages get no entry. The pairs of order and id sort by order first,
        // and pages of equal order by id, which keeps their sequence the same from one rebuild to
        // the next.
        for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
            if (it.value()->sub.isEmpty() && !it.value()->hidden)
                listed.append({it.value()->ord, it.key()});
        std::sort(listed.begin(), listed.end());
        for (const auto &page : qAsConst(listed)) {
            auto *delegate = new PagePreviewSID;
            delegate->pageId = page.second;
            m_delegates.append(delegate);
        }
    }
    initDisp();
}

// The list shown is emptied between beginLayout and endLayout, so that the table no longer asks
// for entries when they are deleted below.
void PagePreview::clear()
{
    progressCanceled();
    m_model->beginLayout();
    m_entries.clear();
    m_model->endLayout();
    m_heldPictures.clear();
    qDeleteAll(m_delegates);
    m_delegates.clear();
    if (m_renderScene) {
        // Deletion is deferred because this may be reached while the scene or its view is still
        // handling an event.
        m_renderScene->deleteLater();
        m_renderView->deleteLater();
        m_renderScene = nullptr;
        m_renderView = nullptr;
    }
}

// Copies pointers only: the entries shown are the same objects that m_delegates owns.
void PagePreview::initDisp(bool)
{
    m_model->beginLayout();
    m_entries = m_delegates;
    m_model->endLayout();
    layoutAndLoad();
}

void PagePreview::layoutAndLoad()
{
    ScrivoFile *document = currentDocument();
    // A sub-page has no entry of its own, so its master page is marked in its place.
    m_markedPageId = document ? document->actPageId() : 0;
    if (document)
        if (const PageCacheRecord *page = document->pageRecord(m_markedPageId))
            if (!page->sub.isEmpty())
                m_markedPageId = page->masterId;

    const int n = m_entries.size();
    m_model->beginLayout();
    m_model->endLayout();
    // The selection is parked on the row after the last entry, which is then hidden again, so no
    // page looks selected. With 3 entries that is row 16.
    m_table->setRowHidden(5 * n + 1, false);
    m_table->selectRow(5 * n + 1);
    m_table->setRowHidden(5 * n + 1, true);
    m_table->setRowHeightsQuietly([&] {
        m_table->setRowHeight(0, 27);
        // Entry k takes rows 5k + 1 to 5k + 5: a thin row, the thumbnail, a thin row, the caption
        // and the gap. The thumbnail row 5k + 2 is not given a height here. The gap below the last
        // entry is row 5n, set after the loop.
        for (int k = 0; k < n; ++k) {
            m_table->setRowHeight(5 * k + 1, 3);
            m_table->setRowHeight(5 * k + 3, 3);
            m_table->setRowHeight(5 * k + 4, m_captionHeight);
            if (k < n - 1)
                m_table->setRowHeight(5 * k + 5, 30);
        }
        if (n > 0)
            m_table->setRowHeight(5 * n, 30);
    });
    m_table->updateLayout();

    // The stored previews are read when their cells are drawn (holdPicture);
    // without the list of them each is read here.
    QSet<int> stored;
    const bool storedKnown = document && document->isOpen() && ScrivoFile::pagePreviewIds(stored);
    for (int i = m_delegates.size() - 1; i >= 0 && document; --i) {
        PagePreviewSID *delegate = m_delegates.at(i);
        QPixmap picture;
        QString icon = document->pageCategoryIcon(delegate->pageId);
        if (!icon.isEmpty())
            picture = ScrivoFile::cachedPixmap(icon);
        // A category icon comes before the stored preview. When the icon gives no usable picture
        // its path is cleared, so that the entry is treated as one with a stored or missing
        // thumbnail.
        if (picture.width() <= 0 || picture.height() <= 0) {
            icon.clear();
            if (storedKnown) {
                if (stored.contains(delegate->pageId)) {
                    // The entry is marked as stored without a picture, which is enough for
                    // isMissing to be false; the picture is read when the cell is painted. An
                    // entry not in the set stays missing.
                    delegate->takePicture(QPixmap(), QString());
                    delegate->stored = true;
                }
                continue;
            }
            picture = QPixmap::fromImage(document->pagePreview(delegate->pageId));
        }
        if (picture.width() > 0 && picture.height() > 0) {
            delegate->takePicture(picture, icon);
            delegate->stored = icon.isEmpty();
            holdPicture(delegate);
        }
    }

    const int missing = missingCount();
    // One missing thumbnail is made on the spot without a progress dialog; two or more start a
    // run. A read-only document keeps its gaps, and those cells show the chapter title.
    if (missing > 0 && isDocumentEditable()) {
        if (missing == 1)
            makeThumbnail(firstMissing());
        else
            startThumbnailRun(missing, m_delegates.at(firstMissing())->pageId);
    }
    scrollToPage(m_markedPageId);
    writeWindowProbe();
}

// Gives an index into m_delegates, or -1 when nothing from the given position on is missing.
// Callers that use the result directly as an index must know that something is missing.
int PagePreview::firstMissing(int from) const
{
    for (int i = from; i < m_delegates.size(); ++i)
        if (m_delegates.at(i)->isMissing())
            return i;
    return -1;
}

int PagePreview::missingCount() const
{
    int count = 0;
    for (const PagePreviewSID *delegate : m_delegates)
        if (delegate->isMissing())
            ++count;
    return count;
}

// The thumbnail of entry k is the cell in row 5k + 2, column 2. For a page that is not listed the
// table stays where it is.
void PagePreview::scrollToPage(int pageId)
{
    for (int k = m_entries.size() - 1; k >= 0; --k) {
        if (m_entries.at(k)->pageId == pageId) {
            m_table->scrollTo(m_model->index(5 * k + 2, 2), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

QRect PagePreview::thumbnailRect(int pageId) const
{
    for (int k = 0; k < m_entries.size(); ++k)
        if (m_entries.at(k)->pageId == pageId)
            return thumbnailRectAt(k);
    return QRect();
}

QRect PagePreview::thumbnailRectAt(int k) const
{
    return m_table->visualRect(m_model->index(5 * k + 2, 2));
}

void PagePreview::startThumbnailRun(int count, int firstPageId)
{
    delete m_progress.data();
    m_progress = new PagePreviewPD(count, firstPageId, m_dock);
    connect(m_progress.data(), &QProgressDialog::canceled, this, &PagePreview::progressCanceled);
    m_progress->showOnDock();
    delete m_timer;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &PagePreview::tic);
    m_timer->start(50);
    // Starting the clock here makes the run wait out the quiet time before its first page. With
    // ticks of 50 ms and 1000 ms of quiet, about twenty ticks pass without work.
    m_sinceActivity.start();
    // The filter sits on the application, so input in any window of the program pauses the run.
    // progressCanceled removes it again.
    qApp->installEventFilter(this);
}

// Milliseconds without input or a change of page before the run goes on.
int PagePreview::quietMs = 1000;

// Watches input without consuming it: every event is passed on to the base class. Mere mouse
// movement does not pause the run, but a drag with a button held does.
bool PagePreview::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        m_sinceActivity.start();
        pauseThumbnail();
        break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton) {
            m_sinceActivity.start();
            pauseThumbnail();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void PagePreview::pauseThumbnail()
{
    // Only the step timer is stopped. The bands drawn so far are kept, and tic starts the timer
    // again after the quiet time.
    m_stepTimer->stop();
    // The page on screen may change under the user's hands: a thumbnail of it
    // loaded before is made anew from what the page then holds.
    ScrivoFile *document = currentDocument();
    if (m_buildingIndex < 0 || !document)
        return;
    const int shown = document->actPageId();
    const PageCacheRecord *page = document->pageRecord(shown);
    // A sub-page counts as its master page here, since work on it may also alter what the master's
    // thumbnail shows.
    if (shown == m_buildingPageId || (page && !page->sub.isEmpty() && page->masterId == m_buildingPageId))
        abandonThumbnail();
}

// Keeps the run going: it waits while the user is active, resumes a paused page, or else loads the
// next missing one. When nothing is missing any more it ends the run.
void PagePreview::tic()
{
    if (m_sinceActivity.isValid() && m_sinceActivity.elapsed() < quietMs)
        return;
    if (m_buildingIndex >= 0) {
        // A thumbnail paused by the user's work goes on where it stopped (a
        // page that waits for its web views goes on when they are done).
        if (m_render && !m_stepTimer->isActive())
            m_stepTimer->start();
        return;
    }
    const int index = firstMissing();
    if (index < 0) {
        progressCanceled();
        return;
    }
    // The first step: the page onto the off-screen scene.
    const bool loaded = loadThumbnailPage(index);
    // A building index still set after loading means the page is ready to draw or waits for its
    // web views. In the second case the step timer is not started; slot_webViewsDone does that.
    if (m_buildingIndex >= 0) {
        ++m_stepsRun;
        if (loaded)
            m_stepTimer->start();
        emit thumbnailStepDone();
        return;
    }
    // This entry got its picture without drawing, or could not be loaded. If nothing after it is
    // missing the run ends, which keeps an entry that cannot be loaded from being tried at every
    // tick.
    if (firstMissing(index + 1) < 0)
        progressCanceled();
}

// Does one piece of work per call: a band, or the scaling and storing once the page is whole. A
// page of three bands so takes five steps, counting the loading done in tic.
void PagePreview::thumbnailStep()
{
    if (!m_render || m_buildingIndex < 0)
        return;
    // Input pauses the thumbnail as it comes; this holds for what the filter
    // does not see (a page shown by a script). The next quiet tick resumes it.
    if (isRunning() && m_sinceActivity.isValid() && m_sinceActivity.elapsed() < quietMs)
        return;
    ++m_stepsRun;
    if (m_render->isWhole())
        finishThumbnail();
    else {
        m_render->renderBand();
        // The timer is single shot and is started again for each band; between two bands the event
        // loop can deliver input, which stops it.
        m_stepTimer->start();
    }
    emit thumbnailStepDone();
}

int PagePreview::thumbnailPageInProgress() const
{
    return m_buildingIndex >= 0 ? m_buildingPageId : 0;
}

// Called after an entry got its picture. The last one ends the run, otherwise the dialog shows the
// new count and the next page.
void PagePreview::updateProgress()
{
    const int missing = missingCount();
    if (missing == 0) {
        progressCanceled();
        return;
    }
    if (m_progress)
        m_progress->setRemaining(missing, m_delegates.at(firstMissing())->pageId);
}

// Ends a run whether it was cancelled, is complete or is being replaced, and may be called when
// none is active. A thumbnail half drawn is dropped, while those already stored stay.
void PagePreview::progressCanceled()
{
    const bool wasRunning = m_timer != nullptr;
    delete m_timer;
    m_timer = nullptr;
    qApp->removeEventFilter(this);
    abandonThumbnail();
    if (m_progress) {
        m_progress->hide();
        // The dialog may be the sender of the signal that led here, so it is deleted later and not
        // at once.
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    // Whether a run was active has to be noted before the timer is deleted above.
    if (wasRunning)
        writeWindowProbe();
}

void PagePreview::writeWindowProbe()
{
    if (PanelHost *window = panelHost())
        window->writeStateProbe();
}

// Nothing is left to do here when loading returns false: the entry took its category picture,
// needs nothing, or waits for web views, in which case slot_webViewsDone draws and finishes it.
void PagePreview::makeThumbnail(int index)
{
    if (!loadThumbnailPage(index))
        return;
    m_render->renderWhole();
    finishThumbnail();
}

// Returns true only when a band rendering is ready in m_render. On false, m_buildingIndex tells
// the cases apart: it is set when the page waits for its web views and -1 when there is nothing to
// draw.
bool PagePreview::loadThumbnailPage(int index)
{
    abandonThumbnail();
    if (index < 0 || index >= m_delegates.size())
        return false;
    PagePreviewSID *delegate = m_delegates.at(index);
    if (!delegate->isMissing())
        return false;
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    const QString icon = document->pageCategoryIcon(delegate->pageId);
    const QPixmap picture = icon.isEmpty() ? QPixmap() : ScrivoFile::cachedPixmap(icon);
    // A category picture replaces drawing altogether and is not written to the document as a
    // thumbnail.
    if (picture.width() > 0 && picture.height() > 0) {
        takeOver(delegate, picture, icon);
        updateProgress();
        return false;
    }
    // The off-screen scene is created at the first need and reused for later pages until clear()
    // releases it.
    if (!m_renderScene) {
        m_renderView = new FreeHandView;
        m_renderScene = new ScrivoScene(m_renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
        m_renderView->setScene(m_renderScene);
        connect(m_renderScene, &ScrivoScene::webViewsDone, this, &PagePreview::slot_webViewsDone);
    }
    loadPageForThumbnail(m_renderScene, delegate->pageId);
    m_renderSceneLoaded = true;
    // The page being built is recorded before the wait begins, because slot_webViewsDone compares
    // its index with this one.
    m_buildingIndex = index;
    m_buildingPageId = delegate->pageId;
    if (m_renderScene->startWebViewsWait()) {
        m_waitingIndex = index;
        return false;
    }
    m_render = std::make_unique<PagePreviewBandRender>(m_renderScene,
                                                       QSize(212, thumbnailHeight(212, delegate->pageId)));
    return true;
}

void PagePreview::slot_webViewsDone()
{
    const int index = m_waitingIndex;
    m_waitingIndex = -1;
    // The signal may arrive for a page given up meanwhile; without a match between the two indexes
    // nothing must be drawn.
    if (index < 0 || index != m_buildingIndex || index >= m_delegates.size() || !m_renderScene) {
        abandonThumbnail();
        return;
    }
    m_render = std::make_unique<PagePreviewBandRender>(m_renderScene,
                                                       QSize(212, thumbnailHeight(212, m_buildingPageId)));
    // A run goes on band by band; the thumbnail made at once is drawn whole.
    if (isRunning()) {
        m_stepTimer->start();
        return;
    }
    m_render->renderWhole();
    finishThumbnail();
}

void PagePreview::finishThumbnail()
{
    // The index, the page id and the image are copied out first, because abandonThumbnail resets
    // all three.
    const int index = m_buildingIndex;
    const int pageId = m_buildingPageId;
    const QImage thumbnail = m_render ? m_render->thumbnail() : QImage();
    abandonThumbnail();
    // The items of the page drawn are gone; the heap gives back the pages
    // they took (11-13 MB for a page of 300 shapes and pictures), which it
    // would otherwise keep in pieces the next page's items do not all reuse.
    // It takes 2-4 ms of the run's idle time.
    releaseFreeMemory();
    // The list may have changed meanwhile, or the page got its thumbnail
    // another way: what was drawn is then dropped.
    if (index < 0 || index >= m_delegates.size())
        return;
    PagePreviewSID *delegate = m_delegates.at(index);
    // Comparing the page id as well as the index catches a list that was rebuilt with another page
    // at the same place.
    if (delegate->pageId != pageId || !delegate->isMissing())
        return;
    storeThumbnail(thumbnail, pageId);
    takeOver(delegate, QPixmap::fromImage(thumbnail), QString());
    delegate->stored = !thumbnail.isNull();
    holdPicture(delegate);
    updateProgress();
}

// Resets everything belonging to the page being built. It serves both to give a page up and to
// clean up after a finished one, and does no harm when nothing is being built.
void PagePreview::abandonThumbnail()
{
    m_stepTimer->stop();
    m_render.reset();
    // The wait is cancelled while m_waitingIndex still shows that there is one, and before the
    // scene's items are removed.
    if (m_waitingIndex >= 0 && m_renderScene)
        m_renderScene->cancelWebViewsWait();
    m_waitingIndex = -1;
    m_buildingIndex = -1;
    m_buildingPageId = 0;
    // The page drawn (or left half drawn) would hold its items, their
    // pictures and web views until the next thumbnail, which loads its own.
    if (m_renderSceneLoaded && m_renderScene)
        m_renderScene->clear();
    m_renderSceneLoaded = false;
}

// Reads a stored picture into memory if needed and keeps the list of pictures held, ordered from
// the longest unused to the latest. It runs at each painting of a thumbnail cell, so cells on
// screen move to the end and are the last to be dropped. Category pictures are not counted.
void PagePreview::holdPicture(PagePreviewSID *entry) const
{
    if (!entry->stored || !entry->iconPath.isEmpty())
        return;
    if (entry->picture.isNull() && !entry->stale) {
        const QImage image = currentDocument() ? ScrivoFile::pagePreview(entry->pageId) : QImage();
        if (image.isNull()) {
            // No longer in the document: the cell shows its chapter.
            entry->stored = false;
            return;
        }
        entry->takePicture(QPixmap::fromImage(image), QString());
    }
    if (entry->picture.isNull())
        return;
    // Removing the entry before appending it keeps it in the list once and makes it the latest.
    m_heldPictures.removeOne(entry);
    m_heldPictures.append(entry);
    while (m_heldPictures.size() > keptPictures) {
        PagePreviewSID *oldest = m_heldPictures.takeFirst();
        // Only a picture that can be read again from the document is dropped. An entry with a
        // category picture, or one due to be made again, leaves the list but keeps what it has.
        if (oldest->stored && oldest->iconPath.isEmpty() && !oldest->stale)
            oldest->dropPicture();
    }
}

void PagePreview::takeOver(PagePreviewSID *delegate, const QPixmap &picture, const QString &icon)
{
    delegate->takePicture(picture, icon);
    // A rendering that gave nothing is not made again and again.
    if (picture.isNull())
        delegate->picture = QPixmap(1, 1), delegate->picture.fill(Qt::white);
    reportChanged(delegate);
}

// Entry k is repainted through its thumbnail cell alone, row 5k + 2 in column 2.
void PagePreview::reportChanged(PagePreviewSID *delegate)
{
    for (int k = 0; k < m_entries.size(); ++k)
        if (m_entries.at(k) == delegate)
            m_model->cellsChanged(5 * k + 2, 2, 5 * k + 2, 2);
    writeWindowProbe();
}

// Takes a picture changed elsewhere: the given icon if it can be used, otherwise the preview
// stored in the document. If neither gives a picture, the entry keeps the one it has.
void PagePreview::pageThumbnailChanged(int pageId, const QString &icon)
{
    PagePreviewSID *delegate = nullptr;
    for (int i = m_delegates.size() - 1; i >= 0 && !delegate; --i)
        if (m_delegates.at(i)->pageId == pageId)
            delegate = m_delegates.at(i);
    ScrivoFile *document = currentDocument();
    if (!delegate || !document)
        return;
    QString usedIcon = icon;
    QPixmap picture;
    if (!usedIcon.isEmpty()) {
        if (usedIcon == delegate->iconPath)
            return;
        picture = ScrivoFile::cachedPixmap(usedIcon);
        if (picture.width() <= 0 || picture.height() <= 0)
            usedIcon.clear();
    }
    if (usedIcon.isEmpty())
        picture = QPixmap::fromImage(document->pagePreview(pageId));
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    // This has to be asked before takePicture, which clears the stale mark and so changes the
    // answer.
    const bool wasMissing = delegate->isMissing();
    delegate->takePicture(picture, usedIcon);
    delegate->stored = usedIcon.isEmpty();
    holdPicture(delegate);
    // A thumbnail of the page under way is no longer needed.
    if (m_buildingIndex >= 0 && m_delegates.value(m_buildingIndex) == delegate)
        abandonThumbnail();
    reportChanged(delegate);
    if (wasMissing)
        updateProgress();
}

void PagePreview::pageSizeChanged()
{
    m_table->updateLayout();
}

void PagePreview::pagesImported(const QList<int> &pageIds)
{
    QList<PagePreviewSID *> renewed;
    for (PagePreviewSID *delegate : qAsConst(m_delegates))
        if (pageIds.contains(delegate->pageId))
            renewed.append(delegate);
    if (renewed.isEmpty())
        return;
    // The old run ends even for a read-only document, and its count would be wrong once the
    // entries below are marked.
    progressCanceled();
    // A read-only document makes and writes no thumbnails, imported or not.
    if (!isDocumentEditable())
        return;
    for (PagePreviewSID *delegate : qAsConst(renewed))
        delegate->stale = true;
    // At least one entry has just been marked, so firstMissing gives a valid index. A single
    // imported page also goes through the run.
    startThumbnailRun(missingCount(), m_delegates.at(firstMissing())->pageId);
}

void PagePreview::actPageChanged()
{
    // A change of page counts as activity even when no input event caused it, so the quiet time
    // starts again.
    m_sinceActivity.start();
    if (isRunning())
        pauseThumbnail();
    ScrivoFile *document = currentDocument();
    if (!document || document->pageCache().isEmpty())
        return;
    const PageCacheRecord *page = document->pageRecord(document->actPageId());
    if (!page)
        return;
    const int marked = page->sub.isEmpty() ? document->actPageId() : page->masterId;
    // Moving between a page and its sub-pages leaves the mark where it is, and nothing is
    // repainted.
    if (marked == m_markedPageId)
        return;
    m_markedPageId = marked;
    // The old and the new mark are both covered by repainting columns 1 to 3 of all entries.
    if (!m_entries.isEmpty())
        m_model->cellsChanged(0, 1, 5 * m_entries.size(), 3);
    // After a click in this table the page is already in view, and scrolling would move it away
    // under the pointer.
    if (!m_showing)
        scrollToPage(m_markedPageId);
}

// The flag is set around the call so that actPageChanged, if reached from within it, does not
// scroll the table.
void PagePreview::showPageMarkedByUs()
{
    m_showing = true;
    if (PanelHost *window = panelHost())
        window->showCurrentPage();
    m_showing = false;
}

void PagePreview::mousePressed(QMouseEvent *event)
{
    const int row = m_table->rowAt(event->pos().y());
    if (row < 0)
        return;
    // Of the five rows only the thumbnail, the thin row below it and the caption react. Row 7
    // gives part 2 and entry 7 / 5 = 1, the second page; row 5, a gap, gives part 0 and is
    // ignored.
    const int part = row % 5;
    if (part != 2 && part != 3 && part != 4)
        return;
    const int entry = row / 5;
    if (entry >= m_entries.size())
        return;
    const int pageId = m_entries.at(entry)->pageId;
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    if (event->button() == Qt::RightButton) {
        const PageCacheRecord *page = document->pageRecord(pageId);
        if (!page)
            return;
        // popup returns before an action is chosen, so the entry is remembered for the slots that
        // run later.
        m_menuEntry = entry;
        if (page->masterId > 0) {
            m_subMenu->popup(event->globalPos());
        } else {
            // A page can be deleted from here only if another one is listed and no page has it as
            // its master.
            m_deleteAction->setEnabled(m_entries.size() > 1 && !document->findPageByMaster(pageId));
            m_mainMenu->popup(event->globalPos());
        }
        return;
    }
    if (document->setActPage(pageId) == -1)
        return;
    showPageMarkedByUs();
}

// Makes the page the menu was opened on the current one, as the actions that follow work on the
// current page. The index is checked again because the list may have changed while the menu was
// open.
bool PagePreview::makeMenuPageCurrent()
{
    if (m_menuEntry < 0 || m_menuEntry >= m_entries.size())
        return false;
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    const int pageId = m_entries.at(m_menuEntry)->pageId;
    if (document->actPageId() != pageId) {
        if (document->setActPage(pageId) == -1)
            return false;
        showPageMarkedByUs();
    }
    return true;
}

void PagePreview::slot_insSub()
{
    if (!makeMenuPageCurrent())
        return;
    if (PanelHost *window = panelHost())
        window->on_actionInsSubPage_triggered();
}

void PagePreview::slot_delete()
{
    if (!makeMenuPageCurrent())
        return;
    if (PanelHost *window = panelHost())
        window->on_actionDeletePage_triggered();
}

void PagePreview::slot_duplicateSub()
{
    if (!makeMenuPageCurrent())
        return;
    ScrivoFile *document = currentDocument();
    const int pageId = document->actPageId();
    const PageCacheRecord *page = document->pageRecord(pageId);
    if (!page || page->masterId < 1)
        return;
    // The record is copied by value before the new page is inserted, since the pointer leads into
    // the document's page cache. The item text is taken now too, while the source page is still
    // current.
    const PageCacheRecord copy = *page;
    const QString items = document->actPageItemsText();
    const int newPage = document->insertSubPage(copy.masterId);
    if (newPage == -1)
        return;
    document->setPageHidden(newPage, copy.hidden);
    document->setPageCategory(newPage, copy.catId);
    document->setPageGridType(newPage, copy.gridType);
    document->setPageExc(newPage, copy.exc);
    document->setPageIcon(newPage, copy.icon);
    document->setPageScale(newPage, copy.scale, copy.unit);
    document->setPageSize(newPage, copy.width, copy.height, copy.fitHeight);
    document->setLetterCoords(copy.letters, copy.coords, newPage);
    // The new page must be current before the items are pasted. If that fails, the page stays in
    // the document without them.
    if (document->setActPage(newPage) == -1)
        return;
    if (!items.isEmpty())
        document->pasteItems(items, 0);
    showActPage();
    if (PanelHost *window = panelHost())
        window->refreshPanelsAfterPageChange();
}

// Translates the typed page number to an order and that to a page id. Text that is not a number,
// or a number with no page, leaves the current page unchanged.
void PagePreview::on_butGo_clicked()
{
    bool ok = false;
    const int number = leGo->text().trimmed().toInt(&ok);
    ScrivoFile *document = currentDocument();
    if (!ok || !document)
        return;
    const int ord = document->ordOfPageNumber(number);
    const int pageId = ord < 0 ? -1 : document->pageIdByOrd(ord);
    if (pageId < 0 || document->setActPage(pageId) == -1)
        return;
    if (PanelHost *window = panelHost())
        window->showCurrentPage();
}

} // namespace zt
