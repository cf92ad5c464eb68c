// The dialog side of the title index: construction and first showing, the
// merge of the server's title status list, the step loop that reads row
// information and icons, clicks, and opening a title in the main window.

#include "titles/index/showdocindex.h"

#include "titles/catalogue/titlecatalogdata.h"

#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/confinedpath.h"
#include "common/widgets/centerwidget.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/resourceinit.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showdocindexview.h"
#include "titles/index/showtabindex.h"
#include "titles/titleindexhost.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QProgressBar>
#include <QTextDocumentFragment>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

namespace {

// Set at the very end of the constructor and cleared by the destructor of the index it points to,
// so instance() gives null while the first index is still being built.
ShowDocIndex *showdocindexInstance = nullptr;

} // namespace

ShowDocIndex *ShowDocIndex::instance()
{
    return showdocindexInstance;
}

// Builds the whole index from disk alone: records of the title folders, then view, model and
// delegates, then the display list. After that the server is asked for its list and the step loop
// starts, so the index is usable before any answer has come. Work that needs real widget sizes
// waits for showEvent.
ShowDocIndex::ShowDocIndex(bool startFlag, ShowTabIndex *tab, const QString &downloadFolder)
    : CommonDocIndex(startFlag, tab), ui(new Ui_ShowDocIndex), downloadOnShow(downloadFolder)
{
    // groups[0] is read without a check here, in showEvent and in slot_step, so it must exist even
    // when the documents folder holds no title.
    groups.append(QList<ShowDocIndexData *>());

    ui->setupUi(this);
    if (TitleIndexHost *host = titleIndexHost())
        host->setupKeyboardButton(ui->keybButton, true);
    connect(ui->keybButton, &QToolButton::clicked, ui->searchFilter, [this] { ui->searchFilter->setFocus(); });
    // Queued, so the button has finished handling its click before the dialog's slot runs.
    if (tab)
        connect(ui->butTitleCatalog, &QPushButton::clicked, tab, &ShowTabIndex::slot_execTitleCatalog,
                Qt::QueuedConnection);
    connect(ui->searchFilter, &QLineEdit::returnPressed, this, &ShowDocIndex::on_butSearch_clicked);
    // A QLabel has no click signal; eventFilter catches the mouse press on these two labels
    // instead.
    ui->labelFAQ1->installEventFilter(this);
    ui->labelFAQ2->installEventFilter(this);
    ui->butActAll->hide();

    const Prefs &p = prefs();
    int s = 21;
    if (p.flag(PrefTabletOpt)) {
        // All sizes follow from the tablet tool size. With n = 40 the row buttons get about
        // 18.18px (40 / 2.2), s becomes 20, the search field is 25 high (20 * 1.25) and the FAQ
        // label uses 16 pixels (20 * 0.8). Without the tablet option s stays 21 and buttonStyle
        // stays empty.
        const int n = p.tabletToolsSize;
        buttonStyle = QStringLiteral("font-size:%1px;").arg(QString::number(n / 2.2, 'g', QLocale::FloatingPointShortest));
        s = n / 2;
        const QString style = QStringLiteral("font-size:") + QString::number(s) + QStringLiteral("px");
        ui->butTitleCatalog->setStyleSheet(style);
        ui->butSearch->setStyleSheet(style);
        ui->searchFilter->setFixedHeight(static_cast<int>(s * 1.25));
        QFont font = ui->labelFAQ2->font();
        font.setPixelSize(static_cast<int>(std::lround(s * 0.8)));
        ui->labelFAQ2->setFont(font);
    }
    // The picture loaded next has a ":/" path, so the resources have to be in place before QPixmap
    // looks for it.
    ensureResources();
    ui->labelFAQ1->setPixmap(QPixmap(QStringLiteral(":/exc/resources/images/info.png"))
                                 .scaled(s, s, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // Title folders in name order, whatever order the file system lists them in.
    const QStringList folders =
        QDir(documentsRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &folder : folders)
        scanTitleFolder(folder, false);
    // groupIndex and indexInGroup together are the address downloadTitleRow takes, so indexInGroup
    // must match the place in the list. It is assigned once the scan has filled group 0.
    for (int i = 0; i < groups[0].size(); ++i)
        groups[0][i]->indexInGroup = i;

    view = new ShowDocIndexTV(this, rows, opening);
    columns[0].setColumn(QString(), false, true);
    columns[1].setColumn(tr("Název"), true, true);
    columns[2].setColumn(tr("Roč."), true, true);
    columns[3].setColumn(tr("Předmět"), true, true);
    columns[4].setColumn(tr("Stav"), true, true);
    columns[5].setColumn(tr("Stahování"), false, true);
    columns[6].setColumn(QString(), false, true);
    // The header keeps a pointer to the columns array, which is a member of this index. The array
    // outlives the header because the destructor body deletes the header before members are
    // destroyed.
    header = new CommonDocIndexHeader(view, columns, 7, 0x1324);
    ui->centralLayout->addWidget(header);
    ui->centralLayout->addWidget(view);
    connect(header, &CommonDocIndexHeader::compareOrdChanged, this, &ShowDocIndex::sort);
    connect(view, &QTableView::clicked, this, &ShowDocIndex::slot_tableView_clicked);
    connect(view, &QTableView::doubleClicked, this, &ShowDocIndex::slot_tableView_doubleClicked);
    // The titles are drawn over their columns, so a sideways scroll of the table has to repaint
    // the header or the titles would stay behind.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, header, qOverload<>(&QWidget::update));

    model = new ShowDocIndexModel(rows, this);
    view->setModel(model);
    view->setItemDelegateForColumn(0, new ShowDocIndexSID(rows, view));
    view->setItemDelegateForColumn(1, new ShowDocIndexSID1(rows, view));
    view->setItemDelegateForColumn(4, new ShowDocIndexSID2(rows, view, view));
    view->setItemDelegateForColumn(5, new ShowDocIndexSID3(rows, view));
    view->setItemDelegateForColumn(6, new ShowDocIndexSID4(rows, view));
    // A new status text may need a wider column; fitted once the changes of
    // this turn are in.
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        // Continues only when the changed range includes column 4: a change of columns 0 to 6
        // does, one of column 5 alone does not. The flag folds many changes within one turn of the
        // event loop into a single fit.
        if (from.column() > 4 || to.column() < 4 || statusFitScheduled)
            return;
        statusFitScheduled = true;
        QTimer::singleShot(0, this, [this] {
            statusFitScheduled = false;
            if (shown && !discarded)
                fitStatusColumn();
        });
    });
    // The callbacks capture this index and are registered under it as the key; the destructor
    // removes them with the same key, before view and model are deleted.
    installTitleDownloadViewHooks(this, [this] { refreshDownloadColumn(); }, [this] { refreshRowWidgets(); });

    // The document a queue of updates goes back to when it is done.
    // (With nothing open the updated title stays open.)
    TitleIndexHost *indexHost = titleIndexHost();
    // With no document open, initialDocument stays empty and initialPageId stays -1.
    if (indexHost && !indexHost->noDocumentOpen()) {
        TitleIndexHost *host = indexHost;
        initialDocument = host->openDocumentPath();
        initialPageId = host->openDocumentPageId();
    }

    rebuildDisplayList();
    showdocindexInstance = this;
    requestStatusList();

    setWindowTitle(tr("Moje tituly"));
    ui->label->setText(tr("Moje tituly"));
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

// The order matters. discarded is set first so that slots still called during the teardown return
// early, then the request and the download hooks go, so nothing calls back into a half deleted
// index.
ShowDocIndex::~ShowDocIndex()
{
    discarded = true;
    delete statusCall;
    statusCall = nullptr;
    removeTitleDownloadViewHooks(this);
    // The check leaves the registration alone when another index has taken it over in the
    // meantime.
    if (showdocindexInstance == this)
        showdocindexInstance = nullptr;
    // The slots refer to the records, the view to the model: both go first.
    clearRows();
    delete view;
    view = nullptr;
    delete model;
    model = nullptr;
    delete header;
    header = nullptr;
    // The index owns the records in groups and workbookRows. updateQueue and rowToOpen merely
    // point at such records, so nothing may follow those pointers from here on.
    for (const QList<ShowDocIndexData *> &group : groups)
        qDeleteAll(group);
    groups.clear();
    qDeleteAll(workbookRows);
    workbookRows.clear();
    delete ui;
}

// Only queues the result. Nothing reaches the rows until mergeTitleStatusList runs, which takes
// the results in the order they were supplied.
void ShowDocIndex::supplyStatusResult(bool ok, const QString &text)
{
    statusResults.append(qMakePair(ok, text));
}

// An empty queue is not enough: after "update all" was chosen the queue can be empty simply
// because the version check is still running, which updateAll without checkComplete shows.
bool ShowDocIndex::isIdle()
{
    if (!updateQueue.isEmpty() || (updateAll && !checkComplete))
        return false;
    return CommonDocIndex::isIdle();
}

// With open false the title is not opened; the result tells whether it could be now. Refusals met
// on the way may still show their message. A path without a record gives false.
bool ShowDocIndex::openTitle(const QString &titlePath, bool open)
{
    ShowDocIndexData *row = findRowByPath(titlePath);
    return row ? openTitleRow(row, open) : false;
}

// Finishes what needs a visible dialog: sizes from the real widgets, the first merge, and the
// titles not read yet. It runs at each showing, so its steps have to bear repetition.
void ShowDocIndex::showEvent(QShowEvent *event)
{
    CommonDocIndex::showEvent(event);
    view->setStyleSheet(QStringLiteral("padding: 2px; vertical-align: top;"));

    const int h = ui->butSearch->height();
    // The target is as high as the search button and 15 percent wider on both sides: h = 20 gives
    // 26 by 20. The icon changes by the same difference as the button should, so the frame around
    // it keeps its thickness. A button of 24 by 24 gets an icon 2 wider and 4 lower.
    const QSize target(h + 2 * static_cast<int>(std::lround(0.15 * h)), h);
    const QSize now = ui->keybButton->size();
    ui->keybButton->setIconSize(ui->keybButton->iconSize() + (target - now));

    // Smallest widths by column. Columns 0 and 1 are not set by the loop below; iconStep widens
    // column 0 when an icon needs it.
    int minimum[7] = {0, 0, 40, 100, 70, 140, 0};
    if (auto *trash = qobject_cast<ShowDocIndexSID4 *>(view->itemDelegateForColumn(6)))
        minimum[6] = trash->pictureWidth() + 4;
    for (int c = 2; c <= 6; ++c) {
        if (view->isColumnHidden(c))
            continue;
        QFont font = header->font();
        // Sortable titles are drawn underlined, so they are measured with that font. A title 52
        // wide needs 58: column 2 then becomes 58, while column 3 keeps its minimum of 100.
        font.setUnderline(columns[c].sortable);
        const int needed = QFontMetrics(font).horizontalAdvance(columns[c].title) + 6;
        view->setColumnWidth(c, qMax(needed, minimum[c]));
    }

    // shown is still false here, so this merge starts neither the update check nor the wished
    // download itself; both follow at the end of this method.
    mergeTitleStatusList(true);

    bool changedRows = false;
    // Reads the titles still marked unread (infoStatus 1) at once instead of one per step. The
    // flags from linkWorkbooks can be dropped, because the rows are arranged once after the loop
    // and the update check and the row widgets follow for the whole list.
    for (ShowDocIndexData *row : groups[0]) {
        if (row->infoStatus != 1 || row->nameLabel)
            continue;
        const int status = row->loadInfo();
        // The publication line is not shown in this list.
        row->publishedText.clear();
        if (status == 0) {
            bool rebuild = false, update = false, evaluate = false;
            linkWorkbooks(row, rebuild, update, evaluate);
            changedRows = true;
        }
        row->infoStatus = status;
    }
    if (changedRows)
        arrangeRows();

    // The unique connection keeps a second showing from connecting the slot twice, which would run
    // it twice for one change.
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowDocIndex::slot_vsbRangeChanged,
            Qt::UniqueConnection);
    // From here on resizes, icon steps and merges may touch the layout. Until now they skipped
    // those parts, since the column widths were not set.
    shown = true;
    if (!discarded) {
        model->columnChanged(5);
        checkUpdates(true);
        rebuildRowWidgets();
    }
    // The wished title may be one that only the server's list adds, so the download waits for the
    // merge. If the list has not been merged yet, mergeTitleStatusList posts the same call when it
    // has.
    if (!downloadOnShow.isEmpty() && listMerged)
        QMetaObject::invokeMethod(this, "slot_downloadClicked", Qt::QueuedConnection);
    emit changed();
}

void ShowDocIndex::resizeEvent(QResizeEvent *event)
{
    CommonDocIndex::resizeEvent(event);
    if (shown)
        slot_vsbRangeChanged();
}

// Reports the first paint once. The signal is queued, so listeners hear of it after this paint has
// returned; probeText also counts the index as shown only after it.
void ShowDocIndex::paintEvent(QPaintEvent *event)
{
    CommonDocIndex::paintEvent(event);
    if (!painted) {
        painted = true;
        // Told once this paint is done: the index is now on the screen.
        QMetaObject::invokeMethod(this, "changed", Qt::QueuedConnection);
    }
}

bool ShowDocIndex::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->labelFAQ1 || watched == ui->labelFAQ2) && event->type() == QEvent::MouseButtonPress)
        openFaqPage();
    // The press is not consumed: the base still decides whether the label gets the event.
    return CommonDocIndex::eventFilter(watched, event);
}

// Continues a merge that stopped to show a message. It does not wait for a running request but
// takes whatever results are queued.
void ShowDocIndex::slot_addTitles()
{
    mergeTitleStatusList(false);
}

// Applies the outcome of a merge once, however many records it touched. checkNeeded is set only
// together with changed, so the early return loses no check. Before the first showing the check is
// skipped, because showEvent runs it anyway.
void ShowDocIndex::mergeEnd(bool changed, bool checkNeeded)
{
    if (!changed)
        return;
    if (checkNeeded && shown)
        checkUpdates(true);
    rebuildDisplayList();
}

// Takes the queued results one by one. A result with an error text or malformed records ends the
// pass: what was merged so far is applied, a queued slot_addTitles is posted for the remaining
// results, and then the message is shown. One bad result therefore does not hold back the later
// ones.
void ShowDocIndex::mergeTitleStatusList(bool wait)
{
    // The answer of a running request is merged when it comes.
    if (wait && statusCall && statusResults.isEmpty())
        return;
    // Set even when no result was queued and no request runs, so a wished download is not held
    // back when there is nothing to wait for.
    listMerged = true;
    bool changed = false;
    bool checkNeeded = false;
    while (!statusResults.isEmpty()) {
        // Taken off the queue before it is processed, so another merge that runs while a message
        // is open cannot handle the same result twice.
        const QPair<bool, QString> result = statusResults.takeFirst();
        if (!result.first) {
            // A failure without a text has nothing to tell the user and is passed over in silence.
            if (result.second.isEmpty())
                continue;
            mergeEnd(changed, checkNeeded);
            QMetaObject::invokeMethod(this, "slot_addTitles", Qt::QueuedConnection);
            showNetErrMsg(result.second, this);
            return;
        }
        bool malformed = false;
        QMap<QString, QStringList> collected;
        QList<QString> collectedKeys;
        QSet<ShowDocIndexData *> mentioned;
        // An empty list holds no record (and no malformed one).
        const QStringList records =
            result.second.isEmpty() ? QStringList() : result.second.split(QLatin1Char('#'));
        for (const QString &recordText : records) {
            const QStringList f = recordText.split(QLatin1Char('|'));
            const QString path = f.value(0);
            // A usable record has at least 16 fields and a path with exactly one slash that is not
            // the first character: "abc/abc.db" passes, "abc.db" and "/abc.db" do not. A bad
            // record is left out, but the good ones around it are still merged and the warning
            // comes at the end.
            if (f.size() < 16 || path.count(QLatin1Char('/')) != 1 || path.startsWith(QLatin1Char('/'))) {
                malformed = true;
                continue;
            }
            // The path is only compared here, never opened or joined to a folder.
            const QString folder = path.section(QLatin1Char('/'), 0, 0);
            // The search covers server rows as well as titles on disk, so a record repeated in a
            // later result updates the row added earlier instead of adding another.
            ShowDocIndexData *row = findRowByFolder(folder);
            if (row) {
                mentioned.insert(row);
                row->serverRecord = f;
                const int grade = gradeFromField(f[3]);
                if (row->grade != grade || row->subject != f[4]) {
                    row->grade = grade;
                    row->subject = f[4];
                    changed = true;
                }
                // The server's name and description stand in only while the title's own
                // information is unread; once loadInfo has delivered it, the server no longer
                // overrides it.
                if (row->infoStatus == 1 && !row->nameLabel) {
                    row->name = f[6].isEmpty() ? row->fileName : f[6];
                    row->setDescriptionShown(f[7]);
                    changed = true;
                }
                if (!row->serverFlags) {
                    row->serverFlags = 1;
                    changed = true;
                    // A server-only row has nothing installed that could be updated, so it does
                    // not ask for a check.
                    if (!row->isServerOnly())
                        checkNeeded = true;
                }
                if (row->editionRef != f[5] || row->editionOrder != f[8]) {
                    row->editionRef = f[5];
                    row->editionOrder = f[8];
                    changed = true;
                }
                continue;
            }
            // Tested after the lookup on purpose: a title that already has a row still gets its
            // data from such a record, but no new row is offered for it.
            if (f[15] == QLatin1String("CANCEL") || isWorkbookDatabaseName(path))
                continue;
            const QString key = f[6].isEmpty() ? folder : f[6];
            collected.insert(key, f);
        }
        // Server-only rows in the locale's order of their names.
        QStringList keys = collected.keys();
        // The map's keys come in plain code order, which would put "Č" after "Z".
        std::sort(keys.begin(), keys.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        for (const QString &key : keys) {
            const QStringList &f = collected[key];
            addServerRow(f, f[0].section(QLatin1Char('/'), 0, 0));
            changed = true;
        }
        // Handles the rows this result did not name. After a successful result no row is left with
        // serverFlags 0, so the flag says that a list has been merged, not that the server offers
        // the title. An empty list marks all rows this way too.
        auto markListed = [&](ShowDocIndexData *row, bool local) {
            if (mentioned.contains(row) || row->serverFlags)
                return;
            row->serverFlags = 1;
            changed = true;
            if (local)
                checkNeeded = true;
        };
        for (int g = 0; g < groups.size(); ++g) {
            for (ShowDocIndexData *row : groups[g])
                markListed(row, g == 0);
        }
        for (ShowDocIndexData *row : workbookRows)
            markListed(row, true);
        if (malformed) {
            mergeEnd(changed, checkNeeded);
            QMetaObject::invokeMethod(this, "slot_addTitles", Qt::QueuedConnection);
            modalWarning(this, tr("Nesrozumitelná data"),
                         tr("Informace o titulech vrácená serverem má neznámý formát."), QMessageBox::Ok);
            return;
        }
    }
    mergeEnd(changed, checkNeeded);
    if (statusListCut) {
        // Cleared before the message opens, so the notice is given once. A pass that stopped early
        // leaves the flag for the pass it has posted.
        statusListCut = false;
        modalWarning(this, tr("Seznam titulů"), titleListCutText(), QMessageBox::Ok);
    }
    // Before the first showing nothing is posted here, as showEvent does it itself; otherwise the
    // download would be asked for twice.
    if (!downloadOnShow.isEmpty() && shown)
        QMetaObject::invokeMethod(this, "slot_downloadClicked", Qt::QueuedConnection);
}

// Does one piece of work per call and lets the step methods start the timer again, so the window
// stays responsive. The order is: group 0 in its order (a title's information before its icon),
// then icons of the listed rows, then information of workbooks. A discarded index lets the loop
// end.
void ShowDocIndex::slot_step()
{
    if (discarded)
        return;
    if (opening) {
        // While a title is being opened no row is read; the timer merely keeps the loop alive in
        // case the opening fails.
        QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
        return;
    }
    auto wantsIcon = [this](const ShowDocIndexData *r) {
        // Rows filtered out by the search do not get an icon now. Rows in state 0x1000000 are left
        // out here just as clicks and openTitleRow refuse them.
        return r->icon.isNull() && !r->iconRequested && r->state != 0x1000000 && r->matchesSearch(searchText);
    };
    ShowDocIndexData *work = nullptr;
    bool info = false;
    bool groupZero = false;
    for (ShowDocIndexData *r : groups[0]) {
        if (r->infoStatus == 1) {
            work = r;
            info = true;
            groupZero = true;
            break;
        }
        if (wantsIcon(r)) {
            work = r;
            break;
        }
    }
    if (!work) {
        for (const RowSlot *slot : rows) {
            auto *r = static_cast<ShowDocIndexData *>(slot->row);
            if (wantsIcon(r)) {
                work = r;
                break;
            }
        }
    }
    if (!work) {
        for (ShowDocIndexData *title : groups[0]) {
            for (ShowDocIndexData *w : title->workbooks) {
                if (w->infoStatus == 1) {
                    work = w;
                    info = true;
                    break;
                }
            }
            if (work)
                break;
        }
    }
    if (!work) {
        // With nothing left to do the timer is not started again; the cleared flag records that
        // the loop has stopped and has to be started anew for later work.
        stepScheduled = false;
        return;
    }
    if (info)
        infoStep(work, groupZero);
    else
        iconStep(work);
}

// Tries the files found on disk first and falls back to a download. The loop relies on
// iconRequested being set for a row whose download was started: a row with no icon and without
// that mark would be chosen again by slot_step.
void ShowDocIndex::iconStep(ShowDocIndexData *row)
{
    if (row->iconFiles.isEmpty()) {
        startIconDownload(row);
        // No picture was read, so the next step follows without the usual pause.
        QTimer::singleShot(0, this, &ShowDocIndex::slot_step);
        return;
    }
    QString used;
    QPixmap icon = loadIconFromCandidates(used, row->titleFolder, row->iconFiles);
    // Fitted into 128 by 64 with its proportions kept: 256 by 256 becomes 64 by 64, and 400 by 100
    // becomes 128 by 32. Small pictures are enlarged as well.
    if (!icon.isNull())
        icon = icon.scaled(128, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    row->icon = icon;
    // The candidates are dropped even when none could be loaded, so they are not tried a second
    // time.
    row->iconFiles.clear();
    if (icon.isNull()) {
        startIconDownload(row);
    } else if (shown) {
        // Column 0 only grows here. When it does, the layout is adjusted and the entire column
        // repainted; otherwise the cells of this row are enough.
        const int w = icon.width() ? icon.width() + 6 : 0;
        if (view->columnWidth(0) < w) {
            view->setColumnWidth(0, w);
            slot_vsbRangeChanged();
            model->columnChanged(0);
        } else {
            model->cellsChanged(row->rowPositions, 0);
        }
        emit changed();
    }
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

// Reads one row and then does the least work the result allows: a changed list is rebuilt, a
// changed name or description sorts again, and otherwise the cells of this row are repainted. Only
// titles of group 0 are linked with workbooks.
void ShowDocIndex::infoStep(ShowDocIndexData *row, bool groupZero)
{
    // These may already come from the server's list. If the title's own information says the same,
    // the row keeps its place and no sort is needed.
    const QString oldName = row->name;
    const QString oldDescription = row->description;
    const int status = row->loadInfo();
    row->publishedText.clear();
    if (status != 0) {
        row->infoStatus = status;
        if (shown) {
            model->cellsChanged(row->rowPositions, 1);
            model->cellsChanged(row->rowPositions, 5);
            applySearch();
            checkUpdates(false);
        }
    } else {
        bool changedList = false, needButtons = false, evaluate = false;
        if (groupZero)
            linkWorkbooks(row, changedList, needButtons, evaluate);
        row->infoStatus = 0;
        if (changedList) {
            rebuildDisplayList();
            if (shown)
                checkUpdates(false);
        } else if (row->name == oldName && row->description == oldDescription) {
            if (shown) {
                model->cellsChanged(row->rowPositions, 1);
                model->cellsChanged(row->rowPositions, 5);
                if (needButtons)
                    rebuildRowWidgets();
                else
                    applySearch();
                checkUpdates(false);
            }
        } else {
            sort();
            if (shown)
                checkUpdates(false);
        }
    }
    if (shown)
        emit changed();
    QTimer::singleShot(50, this, &ShowDocIndex::slot_step);
}

void ShowDocIndex::slot_tableView_clicked(const QModelIndex &index)
{
    reactToClick(index);
}

// The first click of a double click may already have begun to open the title; openTitleRow refuses
// the second call while opening is set.
void ShowDocIndex::slot_tableView_doubleClicked(const QModelIndex &index)
{
    reactToClick(index);
}

void ShowDocIndex::reactToClick(const QModelIndex &index)
{
    // Each slot takes two table rows: the even one shows the title, the odd one is a spacer. Table
    // row 6 is slot 3, and row 7 is ignored.
    if (discarded || !index.isValid() || (index.row() & 1))
        return;
    const int k = index.row() / 2;
    if (k >= rows.size())
        return;
    auto *row = static_cast<ShowDocIndexData *>(rows[k]->row);
    // An installed title is removed by a click in column 6 and opened by one in any other column.
    // A server-only row starts its download from columns 0 and 1, shows the error of a failed
    // download in column 5, and ignores the rest.
    if (!row->isServerOnly()) {
        if (row->state == 0x1000000)
            return;
        if (index.column() == 6) {
            uninstallTitleRow(row);
            return;
        }
        openTitleRow(row, true);
        return;
    }
    if (index.column() == 0 || index.column() == 1) {
        downloadTitleRow(row->groupIndex, row->indexInGroup);
    } else if (index.column() == 5) {
        TitleCatalogTitleDownload *download = findRunningTitleDownload(row->folderName.toLower());
        QString error;
        if (download && (download->state(&error) & TitleCatalogTitleDownload::Failed))
            modalServerText(dialogParentWindow(), download->errorTitle(), error);
    }
}

// The button carries the address of its row as properties, i for the group and k for the place in
// it, rather than a pointer to the record.
void ShowDocIndex::slot_rowButDownload_clicked()
{
    if (!sender() || discarded)
        return;
    // "Chyba stahování, zkusit znovu" tries again at once; its tool tip says
    // why the download failed.
    downloadTitleRow(sender()->property("i").toInt(), sender()->property("k").toInt());
}

// Searches from the last group back to group 0, so a server row is found before a folder on disk.
// Letter case is ignored. If no row matches, the wish is dropped and not tried again.
void ShowDocIndex::slot_downloadClicked()
{
    if (discarded)
        return;
    const QString key = downloadOnShow.toLower();
    for (int g = groups.size() - 1; g >= 0; --g) {
        for (int k = groups[g].size() - 1; k >= 0; --k) {
            ShowDocIndexData *row = groups[g][k];
            if (row->state != 0x1000000 && row->folderName.toLower() == key) {
                downloadTitleRow(g, k);
                return;
            }
        }
    }
    downloadOnShow.clear();
}

// True means that opening was accepted, not that it succeeded: with startFlag the work happens
// later in slot_finish. updateGuard may place a hold on the update queue; each way out that does
// not go on to open must release it if this call took it, or the queue would stay held.
bool ShowDocIndex::openTitleRow(ShowDocIndexData *row, bool open)
{
    if (discarded || opening || !row || row->isServerOnly() || row->state == 0x1000000)
        return false;
    bool ownsHold = false;
    if (!updateGuard(ownsHold))
        return false;
    if (firstRowBeingDeleted() >= 0) {
        modalWarning(dialogParentWindow(), tr("Probíhá mazání"),
                     tr("Počkejte, prosím, až doběhne mazání souborů, a potom akci zopakujte."), QMessageBox::Ok);
        if (ownsHold)
            releaseQueueHold();
        return false;
    }
    if (!open) {
        if (ownsHold)
            releaseQueueHold();
        return true;
    }
    // Set before slot_finish is called or queued, so that further clicks are refused and slot_step
    // pauses meanwhile.
    opening = true;
    rowToOpen = row;
    // Changes only the text on display; row->description keeps the real one, which slot_finish
    // puts back after a failure.
    row->setDescriptionShown(tr("Otevírám..."));
    model->cellsChanged(row->rowPositions, 1);
    if (startFlag) {
        // The page previews shown around the open come with the preview dock.
        QMetaObject::invokeMethod(this, "slot_finish", Qt::QueuedConnection);
    } else {
        slot_finish();
    }
    return true;
}

// Ends an opening in one of three ways: the title is already open and is merely shown, it is
// opened and the dialog accepted, or it fails and the index becomes usable again. In the first
// two, opening stays set, so no further click is taken.
void ShowDocIndex::slot_finish()
{
    ShowDocIndexData *row = rowToOpen;
    if (!row)
        return;
    TitleIndexHost *host = titleIndexHost();
    const QString path = row->databasePath();
    const QString open = host ? host->openDocumentPath() : QString();
    // Directory and file name are compared separately, so the same title is recognised without
    // loading its document again.
    if (!open.isEmpty() && QFileInfo(path).dir() == QFileInfo(open).dir()
        && QFileInfo(path).fileName() == QFileInfo(open).fileName()) {
        discarded = true;
        host->showCurrentPage();
        // An update carried into this title since the index came changed its
        // pages: the panels must not keep showing the old ones.
        if (refreshPreviewsAfterOpen)
            host->refreshPanelsAndPreviews();
        if (tab)
            tab->accept();
        return;
    }
    QString opened = path;
    // The host gets the address of discarded and can set it during the call. That is how a failure
    // that already closed the old document is told from one that left everything as it was.
    // Without a host the opening counts as failed.
    const bool ok = host && host->openTitleFile(opened, &discarded);
    if (ok) {
        if (tab)
            tab->accept();
        return;
    }
    opening = false;
    // The hold that openTitleRow kept for the opening is given back, so waiting updates can go on.
    if (queueHold != 0)
        releaseQueueHold();
    if (discarded) {
        // The window let go of its document before the open failed, which marks
        // this index discarded: a fresh one takes its place, so the teacher can
        // choose again.
        requestRecreate();
        return;
    }
    row->setDescriptionShown(row->description);
    model->cellsChanged(row->rowPositions, 1);
    emit changed();
}

// Writes one "key=value" line per fact, with "|" between the fields of a row. Positions are global
// screen coordinates. The text is read from the live widgets, so it reflects what is displayed at
// the moment of the call.
QString ShowDocIndex::probeText() const
{
    QString text = QStringLiteral("titleIndex=1\n");
    text += QStringLiteral("titleIndexHeading=") + ui->label->text() + QLatin1Char('\n');
    text += QStringLiteral("titleIndexShown=") + QString::number(shown && painted && isVisible() ? 1 : 0) + QLatin1Char('\n');
    text += QStringLiteral("titleIndexSearch=") + searchText + QLatin1Char('\n');
    int n = 0;
    for (int k = 0; k < rows.size(); ++k) {
        // k counts slots and n counts visible rows, so the numbers in the keys have no gaps: if
        // slot 0 is hidden, slot 1 is written as row 0 from table row 2.
        if (!view || view->isRowHidden(2 * k))
            continue;
        const CommonDocIndexData *row = rows[k]->row;
        const QRect cell = view->visualRect(model->index(2 * k, 1));
        const QRect global(view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
        QString description = row->descriptionShown;
        // Line breaks and "|" separate lines and fields here, so they are replaced by spaces
        // inside the description.
        description.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char(' '));
        const QStringList place{QString::number(global.x()), QString::number(global.y()),
                                QString::number(global.width()), QString::number(global.height())};
        text += QStringLiteral("titleIndexRow") + QString::number(n) + QLatin1Char('=')
                + QStringList{row->name, row->folderName, QString::number(row->infoStatus), description,
                              place.join(QLatin1Char(','))}
                      .join(QLatin1Char('|'))
                + QLatin1Char('\n');
        QStringList cells;
        for (int c : {0, 6}) {
            const QRect r = view->visualRect(model->index(2 * k, c));
            const QPoint g = view->viewport()->mapToGlobal(r.topLeft());
            cells << QStringList{QString::number(g.x()), QString::number(g.y()), QString::number(r.width()),
                                 QString::number(r.height())}
                         .join(QLatin1Char(','));
        }
        text += QStringLiteral("titleIndexCells") + QString::number(n) + QLatin1Char('=') + cells.join(QLatin1Char('|'))
                + QLatin1Char('\n');
        // Whether the row is the server's only, its icon's size, and the
        // download column with the row button it holds.
        const QRect r5 = view->visualRect(model->index(2 * k, 5));
        const QPoint g5 = view->viewport()->mapToGlobal(r5.topLeft());
        QString buttonText;
        // The button sits inside a CenterWidget. A cell with no widget, or with another kind,
        // leaves the text empty.
        if (auto *holder = qobject_cast<CenterWidget *>(view->indexWidget(model->index(2 * k, 5))))
            if (auto *button = qobject_cast<QPushButton *>(holder->widget()))
                buttonText = button->text().trimmed();
        text += QStringLiteral("titleIndexServer") + QString::number(n) + QLatin1Char('=')
                + QStringList{QString::number(row->isServerOnly() ? 1 : 0),
                              QString::number(row->icon.width()) + QLatin1Char(',') + QString::number(row->icon.height()),
                              QStringList{QString::number(g5.x()), QString::number(g5.y()), QString::number(r5.width()),
                                          QString::number(r5.height())}
                                  .join(QLatin1Char(',')),
                              buttonText}
                      .join(QLatin1Char('|'))
                + QLatin1Char('\n');
        // The update column: the row's state, its button and its text.
        const auto *record = static_cast<const ShowDocIndexData *>(row);
        QString updateButton;
        const QRect r4 = view->visualRect(model->index(2 * k, 4));
        const QPoint g4 = view->viewport()->mapToGlobal(r4.topLeft());
        if (auto *holder = qobject_cast<CenterWidget *>(view->indexWidget(model->index(2 * k, 4))))
            if (auto *button = qobject_cast<QPushButton *>(holder->widget()))
                updateButton = button->text().trimmed();
        QString statusText;
        // The label may hold rich text, so it is reduced to plain text first. A row without a
        // label reports its progress bar's text, and one with neither reports nothing.
        if (record->statusLabel)
            statusText = QTextDocumentFragment::fromHtml(record->statusLabel->text()).toPlainText();
        else if (record->progressBar)
            statusText = record->progressBar->text();
        statusText.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('|'), QLatin1Char(' '));
        text += QStringLiteral("titleIndexUpdate") + QString::number(n) + QLatin1Char('=')
                + QStringList{QString::number(record->state, 16), updateButton, statusText,
                              QStringList{QString::number(g4.x()), QString::number(g4.y()), QString::number(r4.width()),
                                          QString::number(r4.height())}
                                  .join(QLatin1Char(','))}
                      .join(QLatin1Char('|'))
                + QLatin1Char('\n');
        ++n;
    }
    text += QStringLiteral("titleIndexDeleting=") + QString::number(firstRowBeingDeleted() >= 0 ? 1 : 0)
            + QLatin1Char('\n');
    text += QStringLiteral("titleIndexRows=") + QString::number(n) + QLatin1Char('\n');
    // Two digits, visible and then enabled: "10" is a button that is shown but disabled.
    text += QStringLiteral("titleIndexUpdateAll=") + QString::number(ui->butActAll->isVisible() ? 1 : 0)
            + QString::number(ui->butActAll->isEnabled() ? 1 : 0) + QLatin1Char('\n');
    text += QStringLiteral("titleIndexQueue=") + QString::number(updateQueue.size()) + QLatin1Char('\n');
    return text;
}

QPixmap loadIconFromCandidates(QString &iconName, const QDir &folder, const QStringList &names)
{
    // A picture that leads out of the title's folder through a link is missing.
    const auto inFolder = [&folder](const QString &name) {
        return confinedRegularFile(folder.filePath(name), folder.absolutePath());
    };
    QStringList others;
    for (const QString &name : names) {
        // "index.png" wins wherever it stands in the list and in whatever letter case. From
        // index.jpg, index.PNG and index.bmp the order tried is index.PNG, index.bmp, index.jpg.
        // If the PNG does not load, the others still get their turn.
        if (name.compare(QLatin1String("index.png"), Qt::CaseInsensitive) == 0) {
            QPixmap pixmap(inFolder(name));
            if (!pixmap.isNull()) {
                iconName = name;
                return pixmap;
            }
        } else {
            others.append(name);
        }
    }
    std::sort(others.begin(), others.end());
    for (const QString &name : others) {
        QPixmap pixmap(inFolder(name));
        if (!pixmap.isNull()) {
            iconName = name;
            return pixmap;
        }
    }
    // Clears a name the caller may have left in the variable, so an empty name goes with the null
    // pixmap.
    iconName.clear();
    return QPixmap();
}

QPixmap loadTitleIcon(QString &iconName, const QDir &folder)
{
    QStringList names;
    const QFileInfoList entries =
        folder.entryInfoList({QStringLiteral("index.*")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries)
        names.append(entry.fileName());
    return loadIconFromCandidates(iconName, folder, names);
}

} // namespace zt
