/*
 * Loads the title list while the dialog is being constructed and shows it as a table in which
 * record k takes the rows from 4k on, with its content in row 4k + 1. The array rows is handed to
 * the model and the delegates, sorted in place and indexed by the buttons, so a row number means
 * something only until the next sort. Sorting, searching and starting a download all end in
 * updateRowWidgets, which decides what each action cell holds; a button's click comes back through
 * slot_rowBut_clicked. If loading fails, the constructor returns early and tableView, header and
 * model stay null, which is why many methods test them first.
 */
#include "titles/catalogue/titlecatalog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/openfiles.h"
#include "common/widgets/centerwidget.h"
#include "config/prefs.h"
#include "config/sitesettings.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"
#include "titles/catalogue/titlecatalogdata.h"
#include "titles/catalogue/titlecatalogview.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/dialogs/titlecatalogform.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/index/showdocindex.h"
#include "titles/info/titledownloadparams.h"
#include "titles/titleindexhost.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zt {

// Set by the first showEvent, not by the constructor, so a catalogue that failed to load is never
// found here. The destructor clears it only while it still points to that dialog.
TitleCatalog *currentTitleCatalog = nullptr;

namespace {

// The spaces count in the button's size hint, which resizeColumns measures for the action column.
QString titlecatalogPadded(const QString &text)
{
    return QStringLiteral("   ") + text + QStringLiteral("   ");
}

} // namespace

// Works in two passes: the first splits and checks the records and drops the workbooks, the second
// checks date and flag of those kept. The result is assigned only after both, so false leaves
// records empty. For "abc/dvd_abc.zip" the path becomes "abc/abc" and the folder "abc".
bool TitleCatalog::parseTitleList(const QString &reply, QList<QStringList> &records, bool *cut)
{
    records.clear();
    const QStringList parts = titleListRecords(reply, cut);
    QList<QStringList> kept;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        QStringList fields = part.split(QLatin1Char('|'));
        // Fewer than 13 fields reject the whole reply; fields beyond the 13th are cut off and
        // ignored.
        if (fields.size() < 13)
            return false;
        fields = fields.mid(0, 13);
        const QString &field0 = fields[0];
        if (field0.size() < 7 || field0.at(field0.size() - 4) != QLatin1Char('.'))
            return false;
        QString path = field0.left(field0.size() - 4);
        path.replace(QStringLiteral("/dvd_"), QStringLiteral("/"));
        // The rest of the dialog splits the path at its last slash, so there must be a slash after
        // the first character and a name behind the last one.
        if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))
            || path.indexOf(QLatin1Char('/'), 1) < 0)
            return false;
        const QString folder = path.left(path.indexOf(QLatin1Char('/')));
        // Workbooks are not listed, but their sizes serve the download dialog.
        registerTitleDownloadParams(folder, fields[6], fields[11], fields[12]);
        // A skipped record also escapes the date and flag checks below, which see only the kept
        // ones.
        if (path.endsWith(QStringLiteral("_PS")) || path.endsWith(QStringLiteral("_PL")))
            continue;
        fields[0] = path;
        kept << fields;
    }
    // Eight digits starting with 2: 20240131 passes and 19991231 does not. The calendar is not
    // checked, so 20249999 passes too.
    static const QRegularExpression date(QStringLiteral("^2[0123456789]{7,7}$"));
    for (const QStringList &fields : kept) {
        if (!date.match(fields[3]).hasMatch())
            return false;
        if (fields[4] != QLatin1String("0") && fields[4] != QLatin1String("1"))
            return false;
    }
    records = kept;
    return true;
}

// The dialog gets no parent; messageParent only carries the message boxes. The caller must look at
// loaded before running the dialog, because each early return leaves it without a table.
TitleCatalog::TitleCatalog(bool &loaded, QWidget *messageParent_, ShowDocIndex **titleIndexRef_)
    : QDialog(nullptr), form(new TitleCatalogForm), titleIndexRef(titleIndexRef_), messageParent(messageParent_)
{
    form->setupUi(this);
    if (TitleIndexHost *host = titleIndexHost())
        host->setupKeyboardButton(form->keybButton, true);
    connect(form->keybButton, &QToolButton::clicked, form->searchPattern, [this](bool) {
        form->searchPattern->setFocus();
    });
    loaded = false;
    TitleIndexHost *host = titleIndexHost();
    pupilSignedIn = host && host->isStudentUser();
    login = currentUser();

    Service2 service;
    service.calls.append(Service2::op_getAllTitles());
    const QString wait = tr("Čekáme na načtení seznamu titulů.");
    const QString cancel = tr("Zrušit");
    if (!service.startAndWait(login.password, login.login, 2000, &wait, &cancel, nullptr, messageParent)) {
        // Whatever the state, a failed call ends the load here; state 3 alone does so without a
        // message.
        const int state = service.state();
        if (state == 5 || state == 6)
            showNetErrMsg(service.errorText(), messageParent);
        else if (state != 3)
            modalServerText(messageParent, tr("Chyba"), service.errorText());
        return;
    }
    QList<QStringList> records;
    bool cut = false;
    if (!parseTitleList(QString::fromUtf8(service.results.value(0)), records, &cut)) {
        modalCritical(messageParent, tr("Chyba"), tr("Data vrácená serverem mají neznámý formát."), QMessageBox::Ok);
        return;
    }
    // A cut list is no failure: the user is warned and the records that were read are still shown.
    if (cut)
        modalWarning(messageParent, tr("Seznam titulů"), titleListCutText());
    rowCount = records.size();
    // An empty list still gets one slot. It is never filled or read, since the loops go by
    // rowCount.
    rows = new TitleCatalogData *[qMax(1, rowCount)];
    const QFont font;
    for (int k = 0; k < rowCount; ++k) {
        const QStringList &f = records[k];
        int grade = 0;
        QString subject, rest;
        parseTitleDescription(f[2], grade, subject, rest);
        // Only the part before the first comma becomes the code key: "A12,B7" gives "A12", and a
        // text without a comma is taken whole.
        const int comma = f[7].indexOf(QLatin1Char(','));
        rows[k] = new TitleCatalogData(this, f[0], f[1], rest, f[6], comma < 0 ? f[7] : f[7].left(comma), grade,
                                       subject, f[10], font);
    }
    // From here on the constructor has no early return, so loaded also means that view, header and
    // model exist.
    loaded = true;

    tableView = new TitleCatalogTV(this);
    tableView->setObjectName(QStringLiteral("catalogView"));
    columns[0].setColumn(QString(), false, false);
    columns[1].setColumn(QString(), false, true);
    columns[2].setColumn(tr("Titul"), true, true);
    columns[3].setColumn(tr("Akce"), true, true);
    columns[4].setColumn(tr("Roč."), true, true);
    columns[5].setColumn(tr("Předmět"), true, true);
    columns[6].setColumn(QString(), true, true);
    columns[7].setColumn(QString(), false, true);
    columns[8].setColumn(QString(), false, false);
    header = new CommonDocIndexHeader(tableView, columns, 9, 0x763254);
    // The header has to exist by now: sortRows takes the order from it and does nothing while it
    // is null. Sorting before the model is made spares a refresh.
    sortRows();
    form->centralLayout->addWidget(header);
    form->centralLayout->addWidget(tableView);
    connect(header, &CommonDocIndexHeader::compareOrdChanged, this, &TitleCatalog::sort);
    connect(tableView->horizontalScrollBar(), &QScrollBar::valueChanged, header, qOverload<>(&QWidget::update));
    model = new TitleCatalogModel(rows, rowCount);
    tableView->setModel(model);
    tableView->setColumnHidden(0, true);
    tableView->setColumnHidden(8, true);
    tableView->setColumnHidden(6, true);

    retryText = titlecatalogPadded(tr("Chyba stahování, zkusit znovu"));
    openText = titlecatalogPadded(tr("Otevřít"));
    // Each record has a content row 4k + 1 between two thin hidden rows, and a gap row 4k + 3 only
    // when another record follows. Record 2 therefore shows in row 9, with its gap in row 11.
    for (int k = 0; k < rowCount; ++k) {
        tableView->setRowHeight(4 * k, 4);
        tableView->setRowHeight(4 * k + 1, 65);
        tableView->setRowHeight(4 * k + 2, 4);
        if (k + 1 < rowCount)
            tableView->setRowHeight(4 * k + 3, 5);
        tableView->setRowHidden(4 * k, true);
        tableView->setRowHidden(4 * k + 2, true);
    }
    delegate0 = new TitleCatalogSID0(rows, rowCount);
    tableView->setItemDelegateForColumn(1, delegate0);
    // Label k of a record belongs to column 2 + k; resizeColumns relies on the same offset when it
    // measures the labels.
    for (int k = 0; k < 4; ++k) {
        delegates1[k] = new TitleCatalogSID1(rows, rowCount, k);
        tableView->setItemDelegateForColumn(2 + k, delegates1[k]);
    }
    delegate2 = new TitleCatalogSID2(rows, rowCount);
    tableView->setItemDelegateForColumn(7, delegate2);

    if (prefs().flag(PrefTabletOpt)) {
        const int s = prefs().tabletToolsSize;
        form->butSearch->setStyleSheet(QStringLiteral("font-size: ") + QString::number(s / 2) + QStringLiteral("px"));
        // The field is half the tool size below 128 and larger from there on: 100 gives 50, 200
        // gives 129.
        form->searchPattern->setFixedHeight(s < 128 ? s / 2 : int(s / 1.55));
    }
    // Both lambdas capture this, and downloads can outlive the dialog, so the destructor has to
    // remove the hooks.
    installTitleDownloadViewHooks(this, [this] { refreshActionColumn(); }, [this] { updateRowWidgets(); });
}

// The order matters: first the hooks go, so that no download calls into a half-destroyed dialog,
// then the view, then the delegates and the model it used, and last the records they were given.
// After a failed load the pointers are null and the deletes do nothing.
TitleCatalog::~TitleCatalog()
{
    removeTitleDownloadViewHooks(this);
    if (currentTitleCatalog == this)
        currentTitleCatalog = nullptr;
    if (tableView) {
        tableView->setModel(nullptr);
        delete tableView;
        tableView = nullptr;
    }
    delete delegate0;
    for (TitleCatalogSID1 *d : delegates1)
        delete d;
    delete delegate2;
    delete model;
    deleteRecords();
}

void TitleCatalog::deleteRecords()
{
    for (int k = 0; k < rowCount; ++k)
        delete rows[k];
    delete[] rows;
    rows = nullptr;
    rowCount = 0;
}

// The icon size is fitted at each show, while the part after the shown test runs once.
void TitleCatalog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!tableView)
        return;
    tableView->setStyleSheet(QStringLiteral("padding: 2px; vertical-align: top;"));
    const int h = form->butSearch->height();
    QSize icon = form->keybButton->iconSize();
    // Changes the icon by the difference between the wanted and the present button size: as high
    // as the search button and 1.3 times as wide. With h = 40, a 30 by 30 button and a 24 by 24
    // icon, the icon becomes 46 by 34.
    icon.setHeight(icon.height() + h - form->keybButton->height());
    icon.setWidth(icon.width() + h + 2 * int(std::lround(0.15 * h)) - form->keybButton->width());
    if (icon.isValid())
        form->keybButton->setIconSize(icon);
    if (shown)
        return;
    shown = true;
    currentTitleCatalog = this;
    updateRowWidgets();
    // The title column gives up room when the vertical scroll bar is needed, so a changed range
    // calls for new widths. Connected after the first updateRowWidgets, which has already set
    // them.
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &TitleCatalog::slot_resizeColumnsIfNotResizing);
}

void TitleCatalog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Before the first show there is nothing to fit; showEvent sets the widths through
    // updateRowWidgets.
    if (shown)
        resizeColumns();
}

void TitleCatalog::keyPressEvent(QKeyEvent *event)
{
    // Escape makes QDialog reject without closeEvent being reached, so the notice has to be given
    // here as well.
    if (event->key() == Qt::Key_Escape)
        noticeBackgroundDownloads();
    QDialog::keyPressEvent(event);
}

void TitleCatalog::closeEvent(QCloseEvent *event)
{
    noticeBackgroundDownloads();
    QDialog::closeEvent(event);
}

// Only tells the user; no download is stopped or changed. Ended, paused and failed ones do not
// count, while rows hidden by the search do: two running and one paused give the plural text.
void TitleCatalog::noticeBackgroundDownloads()
{
    int active = 0;
    for (int k = 0; k < rowCount; ++k) {
        TitleCatalogTitleDownload *download = findRunningTitleDownload(rows[k]->folderKey());
        if (!download)
            continue;
        const unsigned state = download->state();
        if (state != 0 && !(state & (TitleCatalogTitleDownload::Paused | TitleCatalogTitleDownload::Failed)))
            ++active;
    }
    if (active == 1)
        modalInformation(messageParent, tr("Probíhá stahování"), tr("Stahování titulu bude pokračovat na pozadí."),
                         QMessageBox::Ok);
    else if (active > 1)
        modalInformation(messageParent, tr("Probíhá stahování"), tr("Stahování titulů bude pokračovat na pozadí."),
                         QMessageBox::Ok);
}

void TitleCatalog::sortRows()
{
    // Reorders the record pointers themselves, using TitleCatalogData::compare. The cast treats an
    // array of derived pointers as one of base pointers, which holds only while the
    // BalancedSortTreeData part lies at the very start of TitleCatalogData.
    if (rowCount > 0 && header)
        BalancedSortTree::sort(reinterpret_cast<BalancedSortTreeData **>(rows), rowCount, qint32(header->keyWord()));
}

void TitleCatalog::sort()
{
    sortRows();
    // Must follow each sort: the buttons carry row numbers and the hidden rows are set by
    // position, so both belong to the old order until they are rebuilt.
    updateRowWidgets();
}

// Without a title index the map is empty, and updateRowWidgets falls back to its cache and the
// disk.
QHash<QString, bool> TitleCatalog::presenceMap() const
{
    ShowDocIndex *index = titleIndex();
    return index ? index->titlePresenceByFolder() : QHash<QString, bool>();
}

// hitArea is set even when no download runs, but left untouched for a record out of range. It
// points into the record and lives no longer than that.
TitleCatalogTitleDownload *TitleCatalog::runningDownloadOfRow(int record, CellButton **hitArea)
{
    if (record < 0 || record >= rowCount)
        return nullptr;
    if (hitArea)
        *hitArea = &rows[record]->hitArea;
    return findRunningTitleDownload(rows[record]->folderKey());
}

QPushButton *TitleCatalog::rowButton(int record) const
{
    if (!tableView || record < 0 || record >= rowCount)
        return nullptr;
    auto *holder = qobject_cast<CenterWidget *>(tableView->indexWidget(model->index(4 * record + 1, 7)));
    return holder ? qobject_cast<QPushButton *>(holder->widget()) : nullptr;
}

// Rebuilds every visible action cell. An installed title gets the open button, unless a pupil is
// signed in; a download under way leaves the cell without a button; a "DB" title gets the open
// button; the rest get options, retry or download, depending on whether the file exists and
// whether a download failed.
void TitleCatalog::updateRowWidgets()
{
    if (!tableView)
        return;
    const int hValue = tableView->horizontalScrollBar()->value();
    const int vValue = tableView->verticalScrollBar()->value();
    const QHash<QString, bool> presence = presenceMap();
    const QString root = prefs().flag(PrefCreateItemInHome) ? homeDocumentsPath() : dataDocumentsPath();
    // The root folder is listed at most once per call, and only when some record can be answered
    // by neither the cache nor the index.
    bool listed = false;
    QSet<QString> subFolders;
    for (int i = rowCount - 1; i >= 0; --i) {
        TitleCatalogData *record = rows[i];
        const bool last = i == rowCount - 1;
        if (record->hidden) {
            tableView->setRowHidden(4 * i + 1, true);
            // The last record has no gap row below it.
            if (!last)
                tableView->setRowHidden(4 * i + 3, true);
            continue;
        }
        tableView->setRowHidden(4 * i + 1, false);
        if (!last)
            tableView->setRowHidden(4 * i + 3, false);
        const QModelIndex cell = model->index(4 * i + 1, 7);
        // Takes the old button away first, because the branches that continue below must leave the
        // cell empty for the painted progress or the model's text.
        tableView->setIndexWidget(cell, nullptr);
        if (record->state == 3)
            continue;
        const QString folder = record->folderKey();
        QString label;
        QString toolTip;
        if (!pupilSignedIn && presence.value(folder, false)) {
            label = openText;
        } else {
            bool retry = false;
            if (TitleCatalogTitleDownload *download = findRunningTitleDownload(folder)) {
                QString error;
                const unsigned state = download->state(&error);
                // Only a failed download gives the row a button again, with the error as its tool
                // tip. Any other nonzero state, such as paused, keeps the cell free.
                if (state == 0x1004) {
                    retry = true;
                    toolTip = error;
                } else if (state == 0) {
                    // The ended download leaves the registry, and state 3 keeps this cell without
                    // a button in later rebuilds too.
                    record->state = 3;
                    removeRunningTitleDownload(folder);
                    continue;
                } else {
                    continue;
                }
            }
            if (record->kind == QLatin1String("DB")) {
                label = openText;
            } else {
                bool exists;
                // The cache is asked first, then the index, then the disk. Only disk answers are
                // cached, and they hold until a click on the row makes slot_rowBut_clicked look
                // again.
                if (titleExistsCache.contains(folder)) {
                    exists = titleExistsCache.value(folder) != 0;
                } else if (presence.contains(folder)) {
                    exists = presence.value(folder);
                } else {
                    if (!listed) {
                        listed = true;
                        for (const QString &name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                            subFolders.insert(name.toLower());
                    }
                    // The names were lowered to match folderKey. A title whose folder is not in
                    // the list needs no file test of its own.
                    exists = subFolders.contains(folder) && QFileInfo::exists(root + record->path + QStringLiteral(".zt"));
                    titleExistsCache.insert(folder, exists ? 1 : 0);
                }
                if (exists)
                    label = titlecatalogPadded(tr("Volby"));
                else if (retry)
                    label = retryText;
                else
                    label = titlecatalogPadded(tr("Stáhnout"));
            }
        }
        auto *button = new QPushButton(label);
        // The slot finds its record through this row number.
        button->setProperty("i", i);
        if (!toolTip.isEmpty())
            button->setToolTip(plainTextToolTip(toolTip));
        auto *holder = new CenterWidget(button, 0);
        tableView->setIndexWidget(cell, holder);
        button->resize(button->sizeHint());
        // Queued, so that the slot starts after the button has finished handling its click: the
        // slot can call updateRowWidgets, which replaces that very button.
        connect(button, &QPushButton::clicked, this, &TitleCatalog::slot_rowBut_clicked, Qt::QueuedConnection);
    }
    // The order counts: the widths are measured from the new buttons, and the scroll positions can
    // be restored only once the sizes, and with them the ranges, are settled.
    model->refreshColumns(0, 8);
    resizeColumns();
    tableView->horizontalScrollBar()->setValue(hValue);
    tableView->verticalScrollBar()->setValue(vValue);
}

// The light refresh for a running download: it repaints the cells but leaves buttons, widths and
// visibility alone.
void TitleCatalog::refreshActionColumn()
{
    if (model)
        model->refreshColumns(7, 7);
    if (tableView)
        tableView->viewport()->update();
}

// Opens the title or leads through the download dialog to a new download. The loop starts over
// when a dialog has switched PrefCreateItemInHome, because root, full path and existence were all
// worked out for the old place.
void TitleCatalog::slot_rowBut_clicked()
{
    if (!sender())
        return;
    const int i = sender()->property("i").toInt();
    if (i < 0 || i >= rowCount)
        return;
    TitleCatalogData *record = rows[i];
    // parseTitleList has made sure of the slash: "abc/abc" becomes "abc/abc.zt".
    const int slash = record->path.lastIndexOf(QLatin1Char('/'));
    const QString relPath = record->path.left(slash) + QLatin1Char('/') + record->path.mid(slash + 1)
                            + QStringLiteral(".zt");
    if (record->kind == QLatin1String("DB")) {
        openUrl(QStringLiteral("https://") + textbookSiteHost() + QStringLiteral("/tavik/?opentitle=") + relPath);
        return;
    }
    for (;;) {
        const bool useHome = prefs().flag(PrefCreateItemInHome);
        const QString root = useHome ? homeDocumentsPath() : dataDocumentsPath();
        const QString dir = relPath.left(relPath.lastIndexOf(QLatin1Char('/')));
        const QDir rootDir(root);
        const QString dirPath = QDir::cleanPath(root + dir);
        // The path comes from the server, so a folder that is the root itself or lies outside it
        // is refused before any file is looked up. With dir "abc/.." the cleaned path equals the
        // root and the click ends here.
        if (dir.isEmpty() || dir == QLatin1String(".") || dirPath == QDir::cleanPath(root)
            || !isInsideDir(QFileInfo(dirPath).absoluteFilePath(), rootDir)) {
            modalServerText(this, tr("Chyba"), tr("Relativní cesta %1 není platná.").arg(relPath));
            return;
        }
        const QString fullPath = root + relPath;
        const QString key = dir.toLower();
        ShowDocIndex *index = titleIndex();
        // The key is the same lowered folder as folderKey gives. When the index cannot open the
        // title, the catalogue stays open and resultTitlePath stays as it was.
        if (!pupilSignedIn && presenceMap().value(key, false)) {
            if (index && index->openTitle(relPath, false)) {
                resultTitlePath = relPath;
                accept();
            }
            return;
        }
        const bool exists = QFileInfo::exists(fullPath);
        // Renews the cached answer from the disk, so the next rebuild shows the right label.
        titleExistsCache.insert(key, exists ? 1 : 0);
        std::unique_ptr<DownloadTitle2> dialog(new DownloadTitle2(useHome, true, index, relPath, exists));
        execDialogOnStack(dialog.get());
        // Tested before the dialog's result, so the switch to the home folder takes effect even if
        // the dialog was cancelled.
        if (!useHome && prefs().flag(PrefCreateItemInHome)) {
            if (index)
                index->requestRecreate();
            continue;
        }
        if (dialog->QDialog::result() != QDialog::Accepted)
            return;
        // A download that has ended (0) or failed (0x1004) is no running one:
        // its retry starts a new download in its place.
        const TitleCatalogTitleDownload *running = findRunningTitleDownload(key);
        if (running && running->state() != 0 && running->state() != 0x1004) {
            modalWarning(this, tr("Stahování už probíhá"), tr("Stahování tohoto titulu už probíhá."),
                         QMessageBox::Ok);
            return;
        }
        QFile *temp = nullptr;
        if (!exists) {
            // Moving to the home folder is offered only if the titles are not there yet and the
            // index, if there is one, is idle.
            const bool offerHome = useHome ? false : (index ? index->isIdle() : true);
            QString errorText;
            temp = openTitleTmpFile(errorText, fullPath + QStringLiteral(".tmp"), offerHome, this);
            if (!temp) {
                if (offerHome && prefs().flag(PrefCreateItemInHome)) {
                    if (index)
                        index->requestRecreate();
                    continue;
                }
                // An empty error text ends the attempt without a message.
                if (!errorText.isEmpty())
                    modalCritical(this, tr("Chyba"), errorText, QMessageBox::Ok);
                return;
            }
        }
        // The pointer is not kept: from now on the download is found by its key. temp is null when
        // the title already exists.
        new TitleCatalogTitleDownload(key, temp, dialog->result(), false, dialog->baseChosen() ? 2 : 1, false,
                                      false);
        if (index)
            index->refreshRowWidgets();
        updateRowWidgets();
        return;
    }
}

// Compares without diacritics and case, so "ceska" finds "Česká" in title, description or
// promotion text. The pattern is one literal piece, and an empty one shows all records again.
void TitleCatalog::on_butSearch_clicked()
{
    const QString pattern = removeDiacritics(form->searchPattern->text());
    for (int k = rowCount - 1; k >= 0; --k) {
        TitleCatalogData *record = rows[k];
        record->hidden = !pattern.isEmpty()
                         && !removeDiacritics(record->title).contains(pattern, Qt::CaseInsensitive)
                         && !removeDiacritics(record->description).contains(pattern, Qt::CaseInsensitive)
                         && !removeDiacritics(record->promoText).contains(pattern, Qt::CaseInsensitive);
    }
    updateRowWidgets();
}

// Fits the other columns to their content and gives the title column what remains.
void TitleCatalog::resizeColumns()
{
    if (!tableView || !header)
        return;
    // While the header is being dragged, the work is put off and tried again every 100 ms;
    // resizeScheduled keeps it to one timer at a time.
    if (header->currentDragMode() == 1) {
        if (!resizeScheduled) {
            resizeScheduled = true;
            QTimer::singleShot(100, this, [this] {
                resizeScheduled = false;
                resizeColumns();
            });
        }
        return;
    }
    int widths[3] = {40, 40, 120};
    int iconWidth = 0;
    for (int k = 0; k < rowCount; ++k) {
        // Columns 3 to 5 show labels 1 to 3. Hidden records are measured too, so a search does not
        // change these widths; the icon column follows the visible ones only.
        for (int c = 0; c < 3; ++c)
            widths[c] = qMax(widths[c], rows[k]->label(c + 1)->sizeHint().width());
        if (!rows[k]->hidden)
            iconWidth = qMax(iconWidth, rows[k]->icon.width());
    }
    tableView->setColumnWidth(1, iconWidth ? iconWidth + 6 : 0);
    const QFontMetrics metrics(header->font());
    auto titleNeeds = [&](int column) { return metrics.horizontalAdvance(columns[column].title) + 12; };
    for (int c = 0; c < 3; ++c)
        tableView->setColumnWidth(3 + c, qMax(widths[c], titleNeeds(3 + c)));
    int action = qMax(100, titleNeeds(7));
    for (int k = 0; k < rowCount; ++k) {
        auto *holder = qobject_cast<CenterWidget *>(tableView->indexWidget(model->index(4 * k + 1, 7)));
        if (holder && holder->widget()) {
            const int w = holder->widget()->sizeHint().width();
            // Leaves an eighth of the button's width as a margin: 160 asks for 180.
            action = qMax(action, w + (w >> 3));
        }
    }
    tableView->setColumnWidth(7, action);
    // With 900 inside the frame, 540 in the other visible columns and a scroll bar of 17, the
    // title gets 343; it never falls below 10.
    int title = tableView->contentsRect().width();
    for (int c = 0; c < 9; ++c)
        if (c != 2 && !tableView->isColumnHidden(c))
            title -= tableView->columnWidth(c);
    if (tableView->verticalScrollBar()->maximum() != 0)
        title -= tableView->verticalScrollBar()->sizeHint().width();
    tableView->setColumnWidth(2, qMax(10, title));
    header->update();
}

// A range change during a drag is dropped here, without the timer that resizeColumns would start.
void TitleCatalog::slot_resizeColumnsIfNotResizing()
{
    if (header && header->currentDragMode() != 1)
        resizeColumns();
}

// A new icon can widen column 1, which takes room from the title, so all widths are worked out
// again before the icons are repainted.
void TitleCatalog::iconDownloaded(int)
{
    resizeColumns();
    if (model)
        model->refreshColumns(1, 1);
}

// When loading fails, the constructor has already given any message. After a run, resultPath is
// overwritten even if no title was opened, and is then empty.
void execTitleCatalog(QString &resultPath, QWidget *messageParent, ShowDocIndex **titleIndexRef)
{
    bool loaded = false;
    auto *catalogue = new TitleCatalog(loaded, messageParent, titleIndexRef);
    if (loaded) {
        execModalDialog(catalogue);
        resultPath = catalogue->resultPath();
    }
    delete catalogue;
}

} // namespace zt
