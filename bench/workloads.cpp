/*
 * Times everyday work on a document (opening, page switches, moves, undo, page order, lists,
 * unpacking) through the program's own classes, then times a floor, mostly plain SQLite statements
 * for the same job. BenchRun::run counts the pages, sets the document folder and calls the
 * workloads that were asked for; they add their milliseconds to a Series found by id, and print
 * writes the medians. Workloads that share a document use s_workloadsDoc, which runWithDocument
 * opens, makes current and closes again. Timed changes are rolled back between program and floor
 * so that neither blocks the other, except in runMoves, which commits.
 */
#include "workloads.h"

#include "benchsetup.h"
#include "benchzip.h"
#include "floordb.h"
#include "titlegen.h"

#include "common/paths/documentpaths.h"
#include "common/files/zipfiles.h"
#include "dialogs/lists/showexclist.h"
#include "document/records/pagecacherecord.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialistdata.h"
#include "document/records/fileitem.h"
#include "document/records/pageitemquery.h"
#include "document/scrivofile.h"
#include "document/history/undolog.h"
#include "scene/items/graphicswebviewopt.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>
#include <memory>

namespace ztbench {

namespace {

// The page reader's statement: the column list of the page loader, the page and
// the layer filter it builds for the signed-in writer.
const char workloadsRowColumns[] =
    "select id, type, left, top, width, height, src, layer, prev_img, name, brush_color, pen_color, pen_width, "
    "locked_by, deactivated, script, ignore_move, group_id, hidden, created_by, angle, href, zoom, album_id, "
    "created_on, updated_on, home, region, expose_layer, measure, keep_aspect_ratio, \nsnap_mark, snap_target, "
    "snap_accept, snap_revoke, pen_style, \nortog_move, left_limit, right_limit, top_limit, bottom_limit,\nsync_id"
    ", im_id, highres_img, src2, prop";

// The statements of the page-order changes: the shift, the new row and the
// three reads of page references in items.
const char workloadsShiftPages[] = "update pages\nset ord = ord + 1\nwhere doc_id = ?\nand ord > ?;";
// runPageInsert binds document, position, author, scale and sync_id in this order.
const char workloadsInsertPage[] =
    "insert into pages(doc_id, ord, created_by, scale, sync_id)\nvalues(?, ?, ?, ?, ?);";
// The src of a jump holds the position of its target page as text; runExerciseList compares it
// with the ord of the pages.
const char workloadsJumpRefs[] = "select id, home, src from items where type = 'jump';";
const char workloadsScriptRefs[] = "select id, script from items where type <> 'script' and script <> '';";
const char workloadsScriptSources[] = "select id, src, home from items where type =  'script';";
// The exercise list's reads: the jump and link rows of the document and the
// web items of each exercise page a jump leads to, with the store's columns.
const char workloadsExcColumns[] =
    "select id, pg_id, type, left, top, width, height, src, prev_img, layer, name, brush_color, pen_color, "
    "locked_by, script, deactivated, pen_width, ignore_move, group_id, hidden, created_by, angle, href, zoom, home, "
    "album_id, created_on, updated_on, region, expose_layer, measure, keep_aspect_ratio, snap_mark, snap_target, "
    "snap_accept, snap_revoke, pen_style, ortog_move, left_limit, right_limit, top_limit, bottom_limit, sync_id, "
    "im_id, highres_img, src2, prop from items ";
const char workloadsPageAtOrd[] = "select id from pages where doc_id = ? and ord = ?;";
// The position comes first and the page id second, the reverse of the order in which runReorder's
// map holds them.
const char workloadsSetOrd[] = "update pages set ord = ? where id = ?;";
// Shared by the floors of runMoves and runUndo: parameter 1 is left, 2 is top, 3 is the item id.
const char workloadsMoveItem[] = "update items\nset left = ?, top = ?\nwhere id = ?;";
// Only nine values are bound, the rest are literals. The placeholders stand for pg_id, left, top,
// width, height, src, layer, created_by and sync_id, so a column added with a placeholder in the
// middle shifts the numbers that runTextInserts binds.
const char workloadsInsertText[] =
    "insert into items(pg_id, type, left, top, width, height, src, src2, layer, prev_img, name, "
    "locked_by, script, deactivated, ignore_move, hidden, created_by, created_on, angle, href, home, "
    "snap_mark, snap_target, snap_accept, snap_revoke, prop, sync_id)\n"
    "values(?, 'text', ?, ?, ?, ?, ?, '', ?, '', '', '', '', 0, 0, 0, ?, datetime('now'), 0, '', 0, "
    "0, 0, '2', '1', '', ?);";

// Takes the values by copy, because sorting them in place would lose the order of the rounds in
// the series. Values 4, 1, 3 give 3; values 4, 1, 3, 2 give (2 + 3) / 2 = 2.5.
double workloadsMedian(QVector<double> values)
{
    // Without this, an empty list would reach the even branch and read index -1.
    if (values.isEmpty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Builds text with named parameters: :pageId here and whatever names the filter brings.
// workloadsFloorRows binds them, so both must get the same query object, or names in the text and
// bound values may not match.
QString workloadsRowsStatement(const zt::PageItemQuery &query)
{
    return QLatin1String(workloadsRowColumns) + QStringLiteral("\nfrom items\nwhere pg_id = :pageId\n")
        + query.filterText() + QStringLiteral(" order by group_id, id;");
}

// The document's author and the bench login go in because the layer filter depends on who looks at
// whose document. The page need not be the current one, so a page can be read before it is
// switched to.
zt::PageItemQuery workloadsQuery(const zt::ScrivoFile *doc, int pageId)
{
    return zt::PageItemQuery(pageId, doc->document().createdBy, benchLogin(), zt::PageLayerChoice(), benchLogin());
}

// The page's rows through the floor connection; the rows read.
int workloadsFloorRows(FloorStatement &statement, const zt::PageItemQuery &query, int pageId)
{
    statement.bind(":pageId", pageId);
    // The filter's values are bound by the names the query itself reports, so a change in the
    // filter needs no change here.
    const QVariantMap values = query.boundValues();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        statement.bind(it.key().toUtf8().constData(), it.value());
    return statement.readAll();
}

// Lets queued work (picture refreshes, web page loads) run until the scene's
// web views have loaded or the time is up.
void workloadsSettleWebViews(QGraphicsScene *scene, int timeoutMs = 60000)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Events run before the first look at the items, so loads that are still queued get a
        // chance to start; checking first could find nothing loading and return too early. A pass
        // takes about 5 ms at most if no single event runs longer.
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        bool loading = false;
        // The item list is fetched again on each pass, since the events just handled may have
        // added or removed items.
        for (QGraphicsItem *item : scene->items()) {
            if (auto *web = dynamic_cast<zt::GraphicsWebViewOpt *>(item); web && web->isLoading()) {
                loading = true;
                break;
            }
        }
        // Running out of time ends the wait without telling the caller, whose measured time is
        // then about the timeout.
        if (!loading || waited.elapsed() > timeoutMs)
            return;
    }
}

int workloadsWebViews(QGraphicsScene *scene)
{
    int n = 0;
    for (QGraphicsItem *item : scene->items())
        n += dynamic_cast<zt::GraphicsWebViewOpt *>(item) ? 1 : 0;
    return n;
}

// The scene painted once into a picture of its size, pictures decoded first as
// the window's next pass of the event loop would.
void workloadsPaint(zt::ScrivoScene *scene, double *refreshMs = nullptr)
{
    // This clock covers the picture refresh alone. A caller that times the whole call subtracts
    // refreshMs to get the painting by itself.
    Stopwatch sw;
    zt::runPostprocessing();
    if (refreshMs)
        *refreshMs = sw.ms();
    const QRectF area = scene->sceneRect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it needs a fill before anything is painted over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Target and source have the same size, so nothing is scaled. The target starts at (0, 0), so
    // a scene rectangle with another origin still lands in the corner of the image.
    scene->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
}

// The view and page scene the window holds before any page is shown.
struct WorkloadsStage {
    // The view is declared before the scene because the scene is built with a pointer to it.
    std::unique_ptr<zt::ScrivoView> view;
    std::unique_ptr<zt::ScrivoScene> scene;
    WorkloadsStage()
    {
        view.reset(new zt::ScrivoView);
        view->resize(1280, 900);
        scene.reset(new zt::ScrivoScene(view.get(), 1024, 768));
        view->setScene(scene.get());
    }
    // Takes the two apart in a fixed order: the view lets go of the scene, the scene goes while
    // the view it was given still exists, and the view goes last.
    ~WorkloadsStage()
    {
        view->setScene(nullptr);
        scene.reset();
        view.reset();
    }
};

// The rows of a page as the page loader reads them (the items moved there).
QList<zt::FileItem> workloadsPageRows(const zt::ScrivoFile *doc, int pageId)
{
    // The rows are read through the document's own connection, which can leave its transaction
    // open. Callers that go on to a floor call revertChanges or close the document first.
    QList<zt::FileItem> rows;
    workloadsQuery(doc, pageId).run(rows, doc->connection());
    return rows;
}

// The open document of the workloads that share one, made current.
std::unique_ptr<zt::ScrivoFile> s_workloadsDoc;

// The floor of a change of the page order, on a connection with the undo
// triggers: the caller prepares the change's statements, begin prepares the
// reads of every row that can hold a page number (as the program reads them
// after such a change) and starts the clock in a transaction, the caller runs
// the change, and finish runs the reads, stops the clock and takes the
// transaction back.
class WorkloadsPageOrderFloor {
public:
    // The triggers are installed in the constructor, so they are in place before the caller can
    // get the handle and prepare statements with it.
    explicit WorkloadsPageOrderFloor(const QString &title) : m_db(title) { m_db.installUndoTriggers(); }

    // Statements prepared with this handle must be destroyed before the object, as it owns the
    // connection. Declaring them after it in the same block does that.
    sqlite3 *handle() const { return m_db.handle(); }
    // Must run once before finish, which uses the three statements without checking that they
    // exist. The caller prepares its own statements earlier, so preparing is in no case part of
    // the time.
    void begin()
    {
        m_jumps.emplace(m_db.handle(), workloadsJumpRefs);
        m_scripts.emplace(m_db.handle(), workloadsScriptRefs);
        m_sources.emplace(m_db.handle(), workloadsScriptSources);
        // BEGIN without a mode takes no lock in SQLite; the write lock comes with the caller's
        // first change and so falls inside the measured time.
        m_db.exec(QStringLiteral("BEGIN"));
        m_clock.restart();
    }
    double finish()
    {
        // The reads run on the connection that made the change, so they see the new page order
        // although it is not committed.
        m_jumps->readAll();
        m_scripts->readAll();
        m_sources->readAll();
        // The time is taken before the rollback, which is cleaning up and not part of the compared
        // work.
        const double ms = m_clock.ms();
        m_db.exec(QStringLiteral("ROLLBACK"));
        return ms;
    }

private:
    // Declared first so that it is destroyed last: the three statements below have to be gone
    // before their connection closes.
    FloorDb m_db;
    std::optional<FloorStatement> m_jumps;
    std::optional<FloorStatement> m_scripts;
    std::optional<FloorStatement> m_sources;
    Stopwatch m_clock;
};

} // namespace

BenchRun::BenchRun(const BenchOptions &options) : m_options(options)
{
    // absolutePath gives the folder without the file name, so a title /a/b/c.db leaves /a/b here.
    m_folder = QFileInfo(options.title).absolutePath();
}

bool BenchRun::wanted(const QString &id) const
{
    // An empty selection means that everything runs.
    return m_options.only.isEmpty() || m_options.only.contains(id);
}

// Finds the series by id or adds it at the end. For an id that exists, label and unit are ignored
// and new values join the old ones, so two workloads must not share an id. The order of first
// calls is also the order in which print writes the results.
Series &BenchRun::series(const QString &id, const QString &label, const QString &unit)
{
    for (Series &s : m_series)
        if (s.id == id)
            return s;
    Series s;
    s.id = id;
    s.label = label;
    s.unit = unit;
    m_series.append(s);
    return m_series.last();
}

int BenchRun::reorderCount() const
{
    // With 3 pages this gives 3. With one page it gives 1, which runReorder takes as nothing to
    // do.
    return qMin(10, m_pages);
}

int BenchRun::switchTargetOrd() const
{
    // A document of 40 pages is measured at page 40, and the labels in runPageSwitch carry the
    // real number.
    return qMin(250, m_pages);
}

// The page count comes first because other workloads size themselves by m_pages and print writes
// it with each result. A failed workload makes the return value false, but the ones after it still
// run.
bool BenchRun::run()
{
    {
        // The inner block closes this connection before the program opens the same file.
        FloorDb db(m_options.title);
        FloorStatement count(db.handle(), "select count(*) from pages;");
        // A count without grouping gives exactly one row, even for an empty table, so there is no
        // missing row to handle.
        count.step();
        m_pages = count.columnInt(0);
    }
    if (m_pages < 1) {
        std::fprintf(stderr, "bench: %s holds no pages\n", qPrintable(m_options.title));
        return false;
    }
    zt::setCurrentDocumentDir(m_folder, 0);
    bool ok = true;
    // The call stands to the left of ok on purpose: written as ok && runOpen(), an earlier failure
    // would skip the workload.
    if (wanted(QStringLiteral("open")))
        ok = runOpen() && ok;
    if (wanted(QStringLiteral("moves-opening")))
        ok = runMovesWhileChecking() && ok;
    // Called without asking wanted, because it covers several ids and tests them itself.
    ok = runWithDocument() && ok;
    if (wanted(QStringLiteral("close")))
        ok = runClose() && ok;
    if (m_options.sizeFree && wanted(QStringLiteral("unpack")))
        ok = runUnpack() && ok;
    return ok;
}

// Open to the first page shown: the store opened with its caches, the first
// page's rows, then the page scene built and painted once. The floor opens a
// connection, reads the page list and the first page's rows.
bool BenchRun::runOpen()
{
    Series &store = series(QStringLiteral("open"), QStringLiteral("open: store, page cache, first page rows"));
    Series &shown = series(QStringLiteral("open-shown"), QStringLiteral("open: first page shown (scene built, painted)"));
    // Round -1 warms up caches and is thrown away below; the counted rounds start at 0. With reps
    // = 3 the loop runs four times and records three values. The other workload loops here work
    // the same way.
    for (int rep = -1; rep < m_options.reps; ++rep) {
        // Built before the stopwatch starts, as the window has its view and scene before a
        // document is opened.
        auto stage = std::make_unique<WorkloadsStage>();
        Stopwatch sw;
        auto doc = std::make_unique<zt::ScrivoFile>(m_options.title, false);
        const double opened = sw.ms();
        if (!doc->isOpen())
            return false;
        // loadPageItems gets a scene and a page id but no document, so the document has to be made
        // current before it.
        zt::setCurrentDocument(doc.get());
        sw.restart();
        // The rows are read here by themselves, and loadPageItems then does its complete work
        // again. The two times overlap and must not be added up.
        QList<zt::FileItem> rows;
        workloadsQuery(doc.get(), doc->actPageId()).run(rows, doc->connection());
        const double rowsRead = sw.ms();
        sw.restart();
        zt::loadPageItems(stage->scene.get(), doc->actPageId());
        workloadsPaint(stage->scene.get());
        const double painted = sw.ms();
        // The scene with its items goes first, then the current document is cleared, and only then
        // is the document destroyed, so nothing current points to a deleted object.
        stage.reset();
        zt::setCurrentDocument(nullptr);
        doc.reset();

        sw.restart();
        double floorMs = 0;
        {
            // Opened after the clock restarts, since the program's time also includes opening the
            // store.
            FloorDb db(m_options.title);
            FloorStatement documents(db.handle(), "select * from documents where id = 1;");
            documents.readAll();
            FloorStatement pages(db.handle(),
                                 "select id, ord, master_id, hidden, sub, name, cat_id, grid_type, exc, scale, "
                                 "unit, width, height, fit_height, icon, created_by, sync_id from pages");
            pages.readAll();
            FloorStatement letters(db.handle(), "select pg_id, letters, coords from letter_coords;");
            letters.readAll();
            FloorStatement first(db.handle(), "select id from pages where ord = 1;");
            first.step();
            // The column is read while the statement still stands on its row; after the reset it
            // would be gone.
            const int pageId = first.columnInt(0);
            first.reset();
            // The document's author decides the filter; read it as the program does.
            FloorStatement author(db.handle(), "select created_by from documents where id = 1;");
            author.step();
            // Built by hand and not with workloadsQuery, because no ScrivoFile is open at this
            // point to give the author.
            const zt::PageItemQuery authored(pageId, QString::fromUtf8(author.columnText(0)), benchLogin(),
                                             zt::PageLayerChoice());
            author.reset();
            FloorStatement read(db.handle(), workloadsRowsStatement(authored).toUtf8().constData());
            workloadsFloorRows(read, authored, pageId);
            // Taken inside the block, so closing the connection and its statements does not count.
            floorMs = sw.ms();
        }
        if (rep < 0)
            continue;
        // Opening is part of both series. With 40 ms to open, 5 ms for the rows and 60 ms for
        // scene and paint, store gets 45 and shown gets 100. The shown series has no floor, so
        // print writes a dash for it.
        store.program << opened + rowsRead;
        store.floor << floorMs;
        shown.program << opened + painted;
        std::fprintf(stderr, "  open rep %d: store %.2f rows %.2f scene+paint %.2f floor %.2f\n", rep, opened,
                     rowsRead, painted, floorMs);
    }
    return true;
}

bool BenchRun::runWithDocument()
{
    // The ids that need the shared document. A new workload below has to be listed here as well,
    // or choosing it alone would return before the document is opened.
    const QStringList ids = {QStringLiteral("switch"),  QStringLiteral("textpage"), QStringLiteral("moves"),
                             QStringLiteral("undo"),    QStringLiteral("pageinsert"), QStringLiteral("reorder"),
                             QStringLiteral("textinserts"), QStringLiteral("exclist"),
                             QStringLiteral("medialist")};
    bool any = false;
    for (const QString &id : ids)
        any = any || wanted(id);
    // Nothing to do counts as success, and the cost of opening the document is saved.
    if (!any)
        return true;
    s_workloadsDoc.reset(new zt::ScrivoFile(m_options.title, false));
    if (!s_workloadsDoc->isOpen())
        return false;
    zt::setCurrentDocument(s_workloadsDoc.get());
    // The check of a large file runs beside the first page; let it finish, so it
    // does not run beside the timed work or hold the file against the floor.
    QElapsedTimer waited;
    waited.start();
    // Events keep running while waiting. After 300 seconds the workloads start even if the check
    // is still going.
    while (s_workloadsDoc->isCheckingInBackground() && waited.elapsed() < 300000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The order matters for the file's content: runMoves commits new positions, so the page
    // switch, the exercise list and the text page come before it and see the positions the file
    // came with.
    bool ok = true;
    if (wanted(QStringLiteral("switch")))
        ok = runPageSwitch() && ok;
    if (wanted(QStringLiteral("exclist")))
        ok = runExerciseList() && ok;
    if (wanted(QStringLiteral("textpage")))
        ok = runTextPage() && ok;
    if (wanted(QStringLiteral("moves")))
        ok = runMoves() && ok;
    if (wanted(QStringLiteral("undo")))
        ok = runUndo() && ok;
    if (wanted(QStringLiteral("pageinsert")))
        ok = runPageInsert() && ok;
    if (wanted(QStringLiteral("reorder")))
        ok = runReorder() && ok;
    // Needs sizeFree in addition to the id, as the unpacking does in run.
    if (m_options.sizeFree && wanted(QStringLiteral("textinserts")))
        ok = runTextInserts() && ok;
    if (wanted(QStringLiteral("medialist")))
        ok = runMediaList() && ok;
    // Cleared before the document is destroyed, so that the current document does not point to
    // freed memory.
    zt::setCurrentDocument(nullptr);
    s_workloadsDoc.reset();
    return ok;
}

// The navigation panel's media list loaded again from the store: "Vše",
// "Obrázky" (every picture, not only the icons) and a search word, each from
// the store's rows to the ordered list. The floor reads the same item rows
// with plain SQLite (for "Obrázky" the pictures and the jumps that place the
// pictures of hidden pages).
bool BenchRun::runMediaList()
{
    // One measured load of the list: the settings made in the dialog and the SQL of its floor. An
    // empty word means no search.
    struct Load {
        QString id;
        QString label;
        int typeIndex;
        QString word;
        const char *floor;
    };
    const QList<Load> loads = {
        {QStringLiteral("medialist-all"), QStringLiteral("media list: Vše"), 0, QString(),
         "select id, pg_id, type, src, name, created_by, hidden, prev_img, album_id, left, top from items;"},
        {QStringLiteral("medialist-images"), QStringLiteral("media list: Obrázky"), 1, QString(),
         "select id, pg_id, type, src, name, created_by, hidden, prev_img, album_id, left, top from items "
         "where type in ('image', 'jump');"},
        {QStringLiteral("medialist-search"), QStringLiteral("media list: search \"text\""), 0,
         QStringLiteral("text"),
         "select id, pg_id, type, src, name, created_by, hidden, prev_img, album_id, left, top from items "
         "where src like '%text%' or name like '%text%';"},
    };
    // One list object serves all three loads and their rounds, so its construction is not
    // measured.
    zt::ShowMediaList list(false, 0);
    list.form()->cbIconsOnly->setChecked(false);
    FloorDb db(m_options.title);
    for (const Load &load : loads) {
        // The local reference hides the method of the same name, hence the explicit this.
        Series &series = this->series(load.id, load.label);
        FloorStatement read(db.handle(), load.floor);
        // Type and word are set before the rounds, so reacting to these two changes is outside the
        // timed reload.
        list.typeCombo()->setCurrentIndex(load.typeIndex);
        list.searchField()->setText(load.word);
        for (int rep = -1; rep < m_options.reps; ++rep) {
            Stopwatch sw;
            list.reload(true, false, false);
            const double programMs = sw.ms();
            // Counted after the time is taken; it is for the progress line only and may differ
            // from the floor's count of item rows.
            const int listed = int(list.listModel()->order.size());
            sw.restart();
            // The statement is kept across the rounds and has to be rewound before it can deliver
            // its rows again.
            read.reset();
            const int n = read.readAll();
            const double floorMs = sw.ms();
            if (rep < 0)
                continue;
            series.program << programMs;
            series.floor << floorMs;
            std::fprintf(stderr, "  %s rep %d: %.2f (%d rows) floor %.2f (%d)\n", qPrintable(load.id), rep, programMs,
                         listed, floorMs, n);
        }
    }
    // Ends the transaction that the list's reads may have opened on the program's connection.
    s_workloadsDoc->revertChanges();
    return true;
}

// Page switch from the first page to page 250 (the last when there are fewer):
// its rows read, then the rows read and the page scene built, then the
// pictures decoded and the page painted.
bool BenchRun::runPageSwitch()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    const int ord = switchTargetOrd();
    Series &rows = series(QStringLiteral("switch-rows"), QStringLiteral("page switch to %1: rows").arg(ord));
    Series &built = series(QStringLiteral("switch"), QStringLiteral("page switch to %1: rows + scene").arg(ord));
    Series &shown =
        series(QStringLiteral("switch-shown"), QStringLiteral("page switch to %1: + pictures, painted").arg(ord));
    Series &pictures =
        series(QStringLiteral("switch-pictures"), QStringLiteral("page switch to %1: pictures refreshed").arg(ord));
    // The same view and scene serve all rounds, so a switch replaces the items of the page before
    // it, as in a running window.
    WorkloadsStage stage;
    FloorDb db(m_options.title);
    const int target = zt::ScrivoFile::pageIdAtOrd(ord);
    const zt::PageItemQuery query = workloadsQuery(doc, target);
    // Prepared once outside the loop; the floor's time is binding and reading without compiling
    // the SQL.
    FloorStatement read(db.handle(), workloadsRowsStatement(query).toUtf8().constData());
    for (int rep = -1; rep < m_options.reps; ++rep) {
        // Each round starts from page 1, loaded and painted, and the events left over are handled
        // before the clock starts. Otherwise their work would be charged to the switch.
        doc->setActPageByOrd(1);
        zt::loadPageItems(stage.scene.get(), doc->actPageId());
        workloadsPaint(stage.scene.get());
        QApplication::processEvents();

        Stopwatch sw;
        QList<zt::FileItem> list;
        // This read is timed alone. The switch below starts over, so builtMs already contains its
        // own reading and rowsMs is not added to it.
        query.run(list, doc->connection());
        const double rowsMs = sw.ms();
        sw.restart();
        doc->setActPageByOrd(ord);
        zt::loadPageItems(stage.scene.get(), doc->actPageId());
        const double builtMs = sw.ms();
        sw.restart();
        double refreshMs = 0;
        // paintMs covers the picture refresh and the painting together; refreshMs is the first
        // part of it.
        workloadsPaint(stage.scene.get(), &refreshMs);
        const double paintMs = sw.ms();

        sw.restart();
        const int n = workloadsFloorRows(read, query, target);
        const double floorMs = sw.ms();
        if (rep < 0)
            continue;
        rows.program << rowsMs;
        rows.floor << floorMs;
        built.program << builtMs;
        // Both series get the same floor, since reading the rows is the one part of building the
        // scene that plain SQLite can do.
        built.floor << floorMs;
        // With 30 ms to build and 20 ms to paint, 12 of them for pictures, shown gets 50 and
        // pictures gets 12, and the progress line gives 20 - 12 = 8 as the paint.
        shown.program << builtMs + paintMs;
        pictures.program << refreshMs;
        std::fprintf(stderr, "  switch rep %d: rows %.2f (%d) built %.2f pictures %.2f paint %.2f floor %.2f (%d)\n",
                     rep, rowsMs, int(list.size()), builtMs, refreshMs, paintMs - refreshMs, floorMs, n);
    }
    // The program's connection reads inside its open transaction; end it so the
    // writing floors that follow find the file free.
    doc->revertChanges();
    return true;
}

// "Cvičení" loaded: the jump, web and link rows read, the web items' templates
// recognised from their player pages, the rows made, sorted and the first 50
// lines filled. The floor reads the same rows.
bool BenchRun::runExerciseList()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    Series &load = series(QStringLiteral("exclist"), QStringLiteral("exercise list: loaded, first 50 lines"));
    // Works out once, untimed, which pages the floor has to read web items from: pages marked exc
    // whose position is the target of some jump. A jump with src 12 selects the page with ord 12
    // if it is an exercise. The set makes several jumps to one page count once.
    QList<int> exercisePages;
    QSet<int> targets;
    // A src that is not a number becomes 0 through toInt.
    for (const zt::FileItem &jump : zt::ScrivoFile::findItems(-1, -1, QStringLiteral("jump"), QString(), QString()))
        targets.insert(jump.src.toInt());
    for (int pageId : doc->pageIdsInOrder())
        if (const zt::PageCacheRecord *page = doc->pageRecord(pageId); page && page->exc && targets.contains(page->ord))
            exercisePages << pageId;
    FloorDb db(m_options.title);
    const QByteArray columns(workloadsExcColumns);
    // The three statements share one column list and differ only in the condition; columns ends in
    // a space, so the condition can follow directly.
    FloorStatement jumps(db.handle(), (columns + "where type = 'jump';").constData());
    FloorStatement webs(db.handle(), (columns + "where pg_id = ? and type = 'web';").constData());
    FloorStatement links(db.handle(), (columns + "where type = 'link';").constData());
    doc->setActPageByOrd(1);
    zt::ShowExcList list;
    for (int rep = -1; rep < m_options.reps; ++rep) {
        Stopwatch sw;
        list.reload(false);
        const double programMs = sw.ms();
        sw.restart();
        int rows = jumps.readAll();
        // One query per exercise page, with the page bound anew, so this part of the floor grows
        // with the number of exercises.
        for (int pageId : qAsConst(exercisePages)) {
            webs.bind(1, pageId);
            rows += webs.readAll();
        }
        rows += links.readAll();
        const double floorMs = sw.ms();
        if (rep < 0)
            continue;
        load.program << programMs;
        load.floor << floorMs;
        std::fprintf(stderr, "  exclist rep %d: %.2f (%d list rows) floor %.2f (%d item rows)\n", rep, programMs,
                     list.rowCount(), floorMs, rows);
    }
    // Ends what the list read on the program's connection before the next workload writes through
    // another one.
    doc->revertChanges();
    return true;
}

// A page of 90 text items among its shapes: the rows, the items made (one web
// view each), the web pages loaded, and the page painted.
bool BenchRun::runTextPage()
{
    // A document too short to have a text page skips the workload and is not a failure.
    if (m_pages < kFirstTextPageOrd)
        return true;
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    const int ord = kFirstTextPageOrd;
    Series &rows = series(QStringLiteral("textpage-rows"), QStringLiteral("text page: rows"));
    Series &built = series(QStringLiteral("textpage-built"), QStringLiteral("text page: items made (web views)"));
    Series &loaded = series(QStringLiteral("textpage-loaded"), QStringLiteral("text page: web pages loaded"));
    Series &painted = series(QStringLiteral("textpage-painted"), QStringLiteral("text page: painted"));
    Series &total = series(QStringLiteral("textpage"), QStringLiteral("text page: shown in all"));
    Series &textsAlone =
        series(QStringLiteral("textpage-texts"), QStringLiteral("text page: its text items alone made"));
    Series &othersAlone =
        series(QStringLiteral("textpage-others"), QStringLiteral("text page: its other items alone made"));
    WorkloadsStage stage;
    FloorDb db(m_options.title);
    const int target = zt::ScrivoFile::pageIdAtOrd(ord);
    const zt::PageItemQuery query = workloadsQuery(doc, target);
    FloorStatement read(db.handle(), workloadsRowsStatement(query).toUtf8().constData());
    // Declared outside the loop because the note after it reports the counts of the last round.
    int views = 0;
    int texts = 0;
    for (int rep = -1; rep < m_options.reps; ++rep) {
        doc->setActPageByOrd(1);
        zt::loadPageItems(stage.scene.get(), doc->actPageId());
        // The web views of page 1 finish loading first, so their work does not run into the text
        // page's times.
        workloadsSettleWebViews(stage.scene.get());

        Stopwatch sw;
        QList<zt::FileItem> list;
        query.run(list, doc->connection());
        const double rowsMs = sw.ms();
        sw.restart();
        doc->setActPageByOrd(ord);
        zt::loadPageItems(stage.scene.get(), doc->actPageId());
        const double builtMs = sw.ms();
        sw.restart();
        // Building returns while the web views may still be loading, so the rest of the loading is
        // timed as a step of its own.
        workloadsSettleWebViews(stage.scene.get());
        const double loadedMs = sw.ms();
        sw.restart();
        workloadsPaint(stage.scene.get());
        const double paintMs = sw.ms();
        // Counted before setupPage clears the scene for the second part of the round.
        views = workloadsWebViews(stage.scene.get());
        texts = int(std::count_if(list.cbegin(), list.cend(),
                                  [](const zt::FileItem &r) { return r.type == QLatin1String("text"); }));

        // Where the making goes: the same rows made again on an empty page,
        // the text items (one web view each) apart from the others.
        const QSize size = doc->pageSize(target);
        // The page is set up with the target's size and without items, so the two loops below time
        // making items and nothing else.
        stage.scene->setupPage(size.width(), size.height(), 0, QString());
        sw.restart();
        for (const zt::FileItem &row : qAsConst(list)) {
            // makeItem gets a copy, which leaves the list as it was read for the second loop and
            // the following rounds.
            zt::FileItem copy = row;
            if (row.type == QLatin1String("text"))
                zt::makeItem(stage.scene.get(), copy);
        }
        const double textsMs = sw.ms();
        sw.restart();
        for (const zt::FileItem &row : qAsConst(list)) {
            zt::FileItem copy = row;
            // Rows that the scene does not load are left out, so that the time covers items the
            // page really shows.
            if (row.type != QLatin1String("text") && row.isLoadedOnScene())
                zt::makeItem(stage.scene.get(), copy);
        }
        const double othersMs = sw.ms();
        // Lets the web views made above finish before the floor is timed.
        workloadsSettleWebViews(stage.scene.get());

        sw.restart();
        workloadsFloorRows(read, query, target);
        const double floorMs = sw.ms();
        if (rep < 0)
            continue;
        textsAlone.program << textsMs;
        othersAlone.program << othersMs;
        rows.program << rowsMs;
        rows.floor << floorMs;
        built.program << builtMs;
        loaded.program << loadedMs;
        painted.program << paintMs;
        // rowsMs is left out because loadPageItems read the rows itself. Built 300, loaded 500 and
        // paint 40 give a total of 840.
        total.program << builtMs + loadedMs + paintMs;
        std::fprintf(stderr,
                     "  text page rep %d: rows %.2f built %.2f loaded %.2f paint %.2f texts %.2f others %.2f "
                     "floor %.2f\n",
                     rep, rowsMs, builtMs, loadedMs, paintMs, textsMs, othersMs, floorMs);
    }
    m_notes << QStringLiteral("text page %1: %2 text rows, %3 web views on the scene").arg(ord).arg(texts).arg(views);
    doc->setActPageByOrd(1);
    doc->revertChanges();
    return true;
}

// 1,000 position changes right after opening, while the check of a large file
// still runs beside them, against the same moves once the check has finished
// (the same trigger, its floor). The changes are rolled back.
bool BenchRun::runMovesWhileChecking()
{
    // The warm run comes first; if it fails, the cold one is not started.
    return runMovesWhileChecking(false) && runMovesWhileChecking(true);
}

namespace {

// Drops the file's pages from the system's cache, so that the next open reads
// it from the disk as after a reboot (only this file; nothing else is touched).
void workloadsDropFromCache(const QString &path)
{
    // Read access is enough for the advice given below, in which offset 0 and length 0 mean the
    // whole file. The call is a hint to the kernel, and changed pages not yet written to disk stay
    // in the cache.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    // A file that cannot be opened is passed over in silence, and the round then runs with
    // whatever is cached.
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

} // namespace

// Times the same number of moves twice in one open document, before and after the background
// check. The floor here is the program's own later time, not plain SQLite, so the difference shows
// what the check costs.
bool BenchRun::runMovesWhileChecking(bool cold)
{
    const int count = moveCount();
    Series &moves = cold ? series(QStringLiteral("moves-opening-cold"),
                                  QStringLiteral("%1 moves right after a cold open (floor: after the check)")
                                      .arg(count))
                         : series(QStringLiteral("moves-opening"),
                                  QStringLiteral("%1 moves right after opening (floor: after the check)").arg(count));
    for (int rep = -1; rep < m_options.reps; ++rep) {
        // Needed in each round, since the round before has read the file back into the cache.
        if (cold)
            workloadsDropFromCache(m_options.title);
        auto doc = std::make_unique<zt::ScrivoFile>(m_options.title, false);
        if (!doc->isOpen())
            return false;
        zt::setCurrentDocument(doc.get());
        // Noted right after opening, as the check may be over by the time the line is printed. It
        // changes the text of the progress line and not the measurement.
        const bool checking = doc->isCheckingInBackground();
        const QList<zt::FileItem> rows = workloadsPageRows(doc.get(), doc->actPageId());
        // With no rows there is nothing to move, and k % rows.size() would divide by zero.
        if (rows.isEmpty())
            return false;
        // Goes round the rows and places them relative to the positions read at the start. With 4
        // rows and step 3, k = 0 to 3 add 3 to left, k = 4 to 7 add 4, and so on, so a row visited
        // again gets a new value.
        auto moveAll = [&](int step) {
            Stopwatch sw;
            for (int k = 0; k < count; ++k) {
                const zt::FileItem &row = rows.at(k % rows.size());
                doc->setItemPos(row.id, row.left + step + k / rows.size(), row.top + step);
            }
            return sw.ms();
        };
        const double early = moveAll(3);
        QElapsedTimer waited;
        waited.start();
        while (doc->isCheckingInBackground() && waited.elapsed() < 300000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Step 7 in place of 3 gives a different top from the first run, so the moves change their
        // rows again and are not written with equal values.
        const double after = moveAll(7);
        doc->revertChanges();
        zt::setCurrentDocument(nullptr);
        doc.reset();
        if (rep < 0)
            continue;
        moves.program << early;
        moves.floor << after;
        std::fprintf(stderr, "  moves after %s opening rep %d: %.2f (check %s) after the check %.2f\n",
                     cold ? "a cold" : "a warm", rep, early, checking ? "running" : "not started", after);
    }
    return true;
}

// 1,000 position changes of the first page's items, then the save. The floor
// runs the same UPDATE with the program's undo triggers installed, then
// commits with the same durability.
bool BenchRun::runMoves()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    const int count = moveCount();
    Series &moves = series(QStringLiteral("moves"), QStringLiteral("%1 item moves").arg(count));
    Series &save = series(QStringLiteral("moves-save"), QStringLiteral("save after %1 moves").arg(count));
    doc->setActPageByOrd(1);
    const QList<zt::FileItem> rows = workloadsPageRows(doc, doc->actPageId());
    // Ends the transaction opened by reading the rows. They are plain copies, so they stay usable
    // for the rounds below.
    doc->revertChanges();
    if (rows.isEmpty())
        return false;
    for (int rep = -1; rep < m_options.reps; ++rep) {
        // Every round moves the items one step further, so each update changes
        // its row.
        const int step = 2 * (rep + 2);
        Stopwatch sw;
        for (int k = 0; k < count; ++k) {
            const zt::FileItem &row = rows.at(k % rows.size());
            // Counts the passes over the rows from 1. With 4 rows, k = 5 is row 1 in pass 2; in
            // the warm-up step is 2, so its left becomes the position read at the start plus 4.
            const int round = k / rows.size() + 1;
            doc->setItemPos(row.id, row.left + step + round, row.top + step + round);
        }
        const double movesMs = sw.ms();
        sw.restart();
        // The moves are really saved, which the save series needs. It also frees the file for the
        // floor's connection. Positions are still worked out from the rows read before the loop,
        // so they do not add up from round to round.
        if (!doc->commit())
            return false;
        const double saveMs = sw.ms();

        double floorMoves = 0;
        double floorSave = 0;
        {
            FloorDb db(m_options.title);
            // With the triggers in place, an update on this connection also writes its undo entry,
            // as it does in the program.
            db.installUndoTriggers();
            FloorStatement update(db.handle(), workloadsMoveItem);
            // Puts the updates into one transaction; without it SQLite would commit after each
            // update and the floor would measure disk syncs.
            db.exec(QStringLiteral("BEGIN"));
            sw.restart();
            for (int k = 0; k < count; ++k) {
                const zt::FileItem &row = rows.at(k % rows.size());
                const int round = k / rows.size() + 1;
                // One more than the program's position in the same pass, as the program has just
                // stored its own values in these rows.
                update.bind(1, row.left + step + round + 1).bind(2, row.top + step + round + 1).bind(3, row.id);
                update.step();
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                update.reset();
            }
            floorMoves = sw.ms();
            sw.restart();
            // Saved and not rolled back, because this time is the floor of the save series; the
            // moved items stay in the file.
            db.exec(QStringLiteral("COMMIT"));
            floorSave = sw.ms();
        }
        if (rep < 0)
            continue;
        moves.program << movesMs;
        moves.floor << floorMoves;
        save.program << saveMs;
        save.floor << floorSave;
        std::fprintf(stderr, "  moves rep %d: %.2f save %.2f floor %.2f save %.2f\n", rep, movesMs, saveMs,
                     floorMoves, floorSave);
    }
    return true;
}

// 100 undo steps of item moves. The floor runs the undo log's own statements:
// the newest entry, its removal, the reversing statement (which fires the
// trigger) and the marking of the new redo entry.
bool BenchRun::runUndo()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    const int count = undoCount();
    Series &undo = series(QStringLiteral("undo"), QStringLiteral("%1 undo steps").arg(count));
    doc->setActPageByOrd(1);
    const QList<zt::FileItem> rows = workloadsPageRows(doc, doc->actPageId());
    doc->revertChanges();
    if (rows.isEmpty())
        return false;
    for (int rep = -1; rep < m_options.reps; ++rep) {
        // Back to page 1, as the undo steps and the revert of the round before come in between.
        doc->setActPageByOrd(1);
        // Untimed preparation: as many moves as there will be undo steps, so the log has entries
        // to take back.
        for (int k = 0; k < count; ++k) {
            const zt::FileItem &row = rows.at(k % rows.size());
            doc->setItemPos(row.id, row.left + 3 + k / rows.size(), row.top + 3);
        }
        Stopwatch sw;
        for (int k = 0; k < count; ++k)
            doc->undoStep(false);
        const double undoMs = sw.ms();
        // Drops the undone moves and the redo entries and releases the file before the floor
        // writes to it.
        doc->revertChanges();

        double floorMs = 0;
        {
            FloorDb db(m_options.title);
            db.installUndoTriggers();
            db.exec(QStringLiteral("BEGIN"));
            FloorStatement update(db.handle(), workloadsMoveItem);
            // Makes the same moves through SQL so that the triggers fill this connection's log
            // before the clock starts.
            for (int k = 0; k < count; ++k) {
                const zt::FileItem &row = rows.at(k % rows.size());
                update.bind(1, row.left + 3 + k / rows.size()).bind(2, row.top + 3).bind(3, row.id);
                update.step();
                update.reset();
            }
            FloorStatement newest(db.handle(),
                                  "SELECT id, statement, type FROM undolog WHERE id = (select max(id) from undolog);");
            FloorStatement drop(db.handle(), "DELETE FROM undolog WHERE id = ?;");
            FloorStatement mark(db.handle(), "UPDATE undolog set type = ? where id = (select max(id) from undolog);\n");
            sw.restart();
            for (int k = 0; k < count; ++k) {
                // An empty log ends the loop early instead of running a statement that was never
                // read.
                if (newest.step() != SQLITE_ROW)
                    break;
                // Id and statement are taken out before the reset, because the row's values are
                // gone after it.
                const int id = newest.columnInt(0);
                const QByteArray statement = newest.columnText(1);
                newest.reset();
                drop.bind(1, id).step();
                drop.reset();
                // The text differs from entry to entry, so it has to be prepared inside the loop
                // and its compiling counts.
                FloorStatement reverse(db.handle(), statement.constData());
                reverse.step();
                // Comes after the reversing statement, because only then does the highest id
                // belong to the entry which that statement's trigger has just written.
                mark.bind(1, int(zt::UndoLog::RedoStep)).step();
                mark.reset();
            }
            floorMs = sw.ms();
            db.exec(QStringLiteral("ROLLBACK"));
        }
        if (rep < 0)
            continue;
        undo.program << undoMs;
        undo.floor << floorMs;
        std::fprintf(stderr, "  undo rep %d: %.2f floor %.2f\n", rep, undoMs, floorMs);
    }
    return true;
}

// One new page at position 1 (every later page moves on). The floor runs the
// same statements: the shift, the new row and the reads of page references.
bool BenchRun::runPageInsert()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    Series &insert = series(QStringLiteral("pageinsert"), QStringLiteral("insert one page at position 1"));
    for (int rep = -1; rep < m_options.reps; ++rep) {
        Stopwatch sw;
        // After position 0 means before the first page. A result of 0 or less is taken as failure,
        // otherwise it is the new page.
        if (doc->insertPageAfter(0) <= 0)
            return false;
        const double programMs = sw.ms();
        doc->revertChanges();

        double floorMs = 0;
        {
            WorkloadsPageOrderFloor floor(m_options.title);
            // Prepared between the construction of the floor and begin: the triggers exist already
            // and the clock does not run yet.
            FloorStatement shift(floor.handle(), workloadsShiftPages);
            FloorStatement add(floor.handle(), workloadsInsertPage);
            floor.begin();
            // For document 1 and positions above 0 the shift reaches all its pages: 1 becomes 2, 2
            // becomes 3. That leaves position 1 free for the row added next.
            shift.bind(1, 1).bind(2, 0).step();
            add.bind(1, 1).bind(2, 1).bind(3, benchLogin().toUtf8()).bind(4, QByteArray("1:1"))
                .bind(5, QByteArray("floor-page"));
            add.step();
            floorMs = floor.finish();
        }
        if (rep < 0)
            continue;
        insert.program << programMs;
        insert.floor << floorMs;
        std::fprintf(stderr, "  page insert rep %d: %.2f floor %.2f\n", rep, programMs, floorMs);
    }
    return true;
}

// The first ten pages in reverse order.
bool BenchRun::runReorder()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    const int count = reorderCount();
    // One page has no other order, so the workload is skipped without failing.
    if (count < 2)
        return true;
    Series &reorder = series(QStringLiteral("reorder"), QStringLiteral("reorder %1 pages").arg(count));
    // Maps old position to new. For 10 pages 1 goes to 10, 2 to 9 and 10 to 1; for 3 pages the
    // middle one maps to itself.
    QMap<int, int> ords;
    for (int i = 1; i <= count; ++i)
        ords.insert(i, count + 1 - i);
    for (int rep = -1; rep < m_options.reps; ++rep) {
        Stopwatch sw;
        if (!doc->reorderPages(ords))
            return false;
        const double programMs = sw.ms();
        doc->revertChanges();

        double floorMs = 0;
        {
            WorkloadsPageOrderFloor floor(m_options.title);
            FloorStatement pageAt(floor.handle(), workloadsPageAtOrd);
            FloorStatement setOrd(floor.handle(), workloadsSetOrd);
            floor.begin();
            // Page ids are collected first and written afterwards. Changing positions during the
            // search would go wrong: once page 1 has moved to 10, a search for position 10 finds
            // two pages.
            QMap<int, int> moves;
            for (auto it = ords.constBegin(); it != ords.constEnd(); ++it) {
                // The middle page of an odd count stays where it is and needs no update.
                if (it.key() == it.value())
                    continue;
                pageAt.bind(1, 1).bind(2, it.key());
                if (pageAt.step() == SQLITE_ROW)
                    moves.insert(pageAt.columnInt(0), it.value());
                pageAt.reset();
            }
            // The key is now the page id and the value its new position.
            for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
                setOrd.bind(1, it.value()).bind(2, it.key()).step();
                setOrd.reset();
            }
            floorMs = floor.finish();
        }
        if (rep < 0)
            continue;
        reorder.program << programMs;
        reorder.floor << floorMs;
        std::fprintf(stderr, "  reorder rep %d: %.2f floor %.2f\n", rep, programMs, floorMs);
    }
    return true;
}

// 1,000 new text items without word positions (the store lays them out); the
// floor inserts the same rows with the undo triggers installed.
bool BenchRun::runTextInserts()
{
    zt::ScrivoFile *doc = s_workloadsDoc.get();
    const int count = textInsertCount();
    Series &inserts = series(QStringLiteral("textinserts"), QStringLiteral("insert %1 text items").arg(count));
    Series &rate = series(QStringLiteral("textinserts-rate"), QStringLiteral("text items inserted per second"),
                          QStringLiteral("items/s"));
    doc->setActPageByOrd(1);
    const int pageId = doc->actPageId();
    for (int rep = -1; rep < m_options.reps; ++rep) {
        Stopwatch sw;
        // The items go in one by one, as separate calls to the store, and making the sample text
        // is part of the time here and in the floor.
        for (int k = 0; k < count; ++k) {
            zt::FileItem item;
            item.type = QStringLiteral("text");
            item.visible = true;
            item.layer = 70;
            // Spreads the items over the page: k = 999 gives left 10 + 399 = 409 and top 10 + 499
            // = 509. The floor uses the same formula and has to follow if this changes.
            item.left = 10 + k % 600;
            item.top = 10 + k % 500;
            item.width = kTextWidth;
            item.height = 60;
            item.src = sampleTextHtml(k);
            if (doc->insertItem(item, pageId) <= 0)
                return false;
        }
        const double programMs = sw.ms();
        doc->revertChanges();

        double floorMs = 0;
        {
            FloorDb db(m_options.title);
            db.installUndoTriggers();
            FloorStatement add(db.handle(), workloadsInsertText);
            db.exec(QStringLiteral("BEGIN"));
            // Converted once before the clock starts, since it is the same for all rows.
            const QByteArray login = benchLogin().toUtf8();
            sw.restart();
            for (int k = 0; k < count; ++k) {
                // The numbers follow the placeholders of workloadsInsertText; type is a literal
                // there and has no number.
                add.bind(1, pageId).bind(2, 10 + k % 600).bind(3, 10 + k % 500).bind(4, kTextWidth).bind(5, 60);
                add.bind(6, sampleTextHtml(k).toUtf8()).bind(7, 70).bind(8, login);
                add.bind(9, QByteArray("floor-") + QByteArray::number(k));
                add.step();
                add.reset();
            }
            floorMs = sw.ms();
            db.exec(QStringLiteral("ROLLBACK"));
        }
        if (rep < 0)
            continue;
        inserts.program << programMs;
        inserts.floor << floorMs;
        // Milliseconds turned into items per second: 1,000 items in 250 ms are 4,000 per second.
        // Here a larger value is the better one, unlike in the time series.
        rate.program << count * 1000.0 / programMs;
        rate.floor << count * 1000.0 / floorMs;
        std::fprintf(stderr, "  text inserts rep %d: %.2f floor %.2f\n", rep, programMs, floorMs);
    }
    return true;
}

// The archive unpacked by the program's unpacker, then by the plain one.
bool BenchRun::runUnpack()
{
    // No archive given means that there is nothing to measure, which is not an error.
    if (m_options.archive.isEmpty())
        return true;
    // Serves three purposes: a result of 0 or less shows an unreadable archive, the size goes into
    // label and rate, and the plain unpacker's result is checked against it.
    const qint64 bytes = archiveContentSize(m_options.archive);
    if (bytes <= 0) {
        std::fprintf(stderr, "bench: cannot read %s\n", qPrintable(m_options.archive));
        return false;
    }
    Series &unpack = series(QStringLiteral("unpack"), QStringLiteral("unpack %1 MiB archive").arg(double(bytes) / (1 << 20), 0, 'f', 0));
    Series &rate = series(QStringLiteral("unpack-rate"), QStringLiteral("unpacking speed"), QStringLiteral("MiB/s"));
    const QString target = scratchDir() + QStringLiteral("/unpacked");
    for (int rep = -1; rep < m_options.reps; ++rep) {
        // Both unpackers start with an empty folder, so neither has to replace existing files. The
        // clearing is outside the timed part.
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        Stopwatch sw;
        unzFile archive = unzOpen64(QFile::encodeName(m_options.archive).constData());
        QString refusal;
        // If the archive did not open, the extraction is not attempted and refusal stays empty in
        // the message below.
        const bool ok = archive && zt::extractZipEntries(archive, QString(), target, false, &refusal);
        // Closed before the time is taken and before ok is looked at, so a failed extraction
        // closes the archive too.
        if (archive)
            unzClose(archive);
        const double programMs = sw.ms();
        if (!ok) {
            std::fprintf(stderr, "bench: unpacking failed: %s\n", qPrintable(refusal));
            return false;
        }
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        sw.restart();
        // The byte count must match the content size exactly; a partial unpacking would look fast
        // and make the floor wrong.
        if (plainUnpack(m_options.archive, target) != bytes)
            return false;
        const double floorMs = sw.ms();
        QDir(target).removeRecursively();
        if (rep < 0)
            continue;
        const double mib = double(bytes) / (1 << 20);
        unpack.program << programMs;
        unpack.floor << floorMs;
        // 150 MiB in 1,500 ms give 150 * 1000 / 1500 = 100 MiB/s.
        rate.program << mib * 1000.0 / programMs;
        rate.floor << mib * 1000.0 / floorMs;
        std::fprintf(stderr, "  unpack rep %d: %.1f floor %.1f\n", rep, programMs, floorMs);
    }
    return true;
}

// Writes tab-separated lines to stdout, while the progress lines of the rounds go to stderr, so
// the results can be collected by themselves. A result line holds id, label, page count, program
// median, floor median and unit.
void BenchRun::print() const
{
    for (const Series &s : m_series) {
        // A series without counted rounds gives not-a-number here, and printf writes it as such.
        const double p = workloadsMedian(s.program);
        // A dash marks a series that was measured without a floor, so it is not mistaken for a
        // floor of zero.
        const QString f = s.floor.isEmpty() ? QStringLiteral("-") : QString::number(workloadsMedian(s.floor), 'f', 3);
        std::printf("result\t%s\t%s\t%d\t%.3f\t%s\t%s\n", qPrintable(s.id), qPrintable(s.label), m_pages, p,
                    qPrintable(f), qPrintable(s.unit));
    }
    for (const QString &note : m_notes)
        std::printf("note\t%d\t%s\n", m_pages, qPrintable(note));
    std::fflush(stdout);
}

} // namespace ztbench
