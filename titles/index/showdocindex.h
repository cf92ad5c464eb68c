#pragma once
// The title index "Moje tituly": the titles and workbooks of the documents
// folder (and, once the web service answers, the titles the server offers),
// sorted, searched and opened with one click. It lives in its dialog
// ShowTabIndex and reaches the main window only through TitleIndexHost.
//
// Group 0 holds the titles found on disk in folder order; every later group one
// title of the server's list. Row information and icons are read one row per
// step, 50 ms apart, after the index has been built.

#include "titles/index/commondocindex.h"
#include "titles/index/commondocindexheader.h"
#include "titles/index/showdocindexdata.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QDir;

namespace zt {

class ChkTitleUpdateCall;
class Service2;
class ShowDocIndexModel;
class ShowTabIndex;
class Ui_ShowDocIndex;

class ShowDocIndex : public CommonDocIndex {
    Q_OBJECT
public:
    ShowDocIndex(bool startFlag, ShowTabIndex *tab, const QString &downloadFolder);
    ~ShowDocIndex() override;

    // The index that exists, null when none.
    static ShowDocIndex *instance();

    bool openTitle(const QString &titlePath, bool open) override;
    // No update is queued, none downloads, and "Aktualizovat vše..." is not
    // still waiting for the check.
    bool isIdle() override;
    // Asked when the dialog is closed or Escape is pressed: a running update of
    // all titles asks whether to end it with the program, a single running one
    // refuses, otherwise the base decides (confirmClose).
    bool canClose(QWidget *parent);

    // Title updates. The states of the rows of the list after the server's
    // versions (flags: 1 something not ready, 2 something waits for its version).
    void evaluateUpdateStates(int &flags, bool &changed, bool &rebuild, bool &buttons, bool setTexts,
                              const QList<ShowDocIndexData *> &list);
    // Evaluates group 0, asks the server for the versions still missing and
    // runs the queue.
    void checkUpdates(bool quiet);
    void applyUpdateCheckReply(ChkTitleUpdateCall *call);
    // Queues row i of group 0 (and its workbooks with an update); true when
    // workbook rows were queued.
    bool queueTitleUpdate(int index);
    void runUpdateQueue();
    bool startUpdateDownload(ShowDocIndexData *row);
    // A press at the position of the view on the pause button of the update
    // being downloaded toggles its pause and repaints the row's status cells;
    // true when the press was used so.
    bool togglePauseAt(ShowDocIndexData *record, const QPoint &position);
    // The update texts gathered by final state, as the end of all updates shows them.
    QString updateReportText() const;
    const QList<ShowDocIndexData *> &queuedUpdates() const { return updateQueue; }
    bool updateCheckComplete() const { return checkComplete; }

    // One result of the server's title status list: whether the request
    // succeeded, and its text. The index's own request delivers its answer
    // here; tests may hand results in too.
    void supplyStatusResult(bool ok, const QString &text);
    // Merges every result delivered so far into the rows. With wait, while the
    // index's request has not answered yet, nothing is merged: the answer is
    // merged when it comes, so the index stays usable meanwhile.
    void mergeTitleStatusList(bool wait);
    // The index's request of the status list has not answered yet.
    bool statusListPending() const;

    bool openTitleRow(ShowDocIndexData *row, bool open);
    // Whether the title may be deleted now; each refusal is shown.
    bool canDeleteTitle(ShowDocIndexData *row);
    // Column 6 of an installed row: "Odstranit titul", and for the whole title
    // the question, the database first, then the folder step by step.
    void uninstallTitleRow(ShowDocIndexData *row);
    void downloadTitleRow(int group, int indexInGroup);

    ShowDocIndexData *scanTitleFolder(const QString &folderName, bool addAsNew);
    void addServerRow(const QStringList &record, const QString &folderName);
    // The record of the folder (not removed): server groups from the last, then
    // group 0, then the workbooks. *groupOut gets the group of a server-only match.
    ShowDocIndexData *findRowByFolder(const QString &folderName, int *groupOut = nullptr);
    ShowDocIndexData *findRowByPath(const QString &path);
    void linkWorkbooks(ShowDocIndexData *title, bool &needsRebuild, bool &updateAvailable, bool &needsEvaluation);
    void rebuildDisplayList();
    void rebuildRowWidgets();
    void applySearch();
    void refreshRowWidgets();
    // Repaints column 5, where running downloads show their progress.
    void refreshDownloadColumn();
    void scheduleStep();
    void scheduleStepIfIdle();
    int addTitleDownloaded(const QString &folderName);

    const QList<QList<ShowDocIndexData *>> &rowGroups() const { return groups; }
    const QList<ShowDocIndexData *> &workbookRecords() const { return workbookRows; }
    Ui_ShowDocIndex *form() const { return ui; }
    // The slot's record for a table row of the view (its workbook for a
    // workbook slot), null for spacer rows and rows without a slot.
    // Lines for the program tests' state file: the index, its heading and its
    // shown rows with their screen places.
    QString probeText() const;
    QString downloadOnShowFolder() const { return downloadOnShow; }

public slots:
    void sort();
    void on_butSearch_clicked();
    void slot_addTitles();
    void slot_step();
    void slot_finish();
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_rowButDownload_clicked();
    void slot_downloadClicked();
    void slot_vsbRangeChanged();
    // One file or folder of a running deletion.
    void slot_delStep();
    // An icon download of a row delivered (id: the row's group, 0 for a row of
    // the documents folder).
    void iconDownloaded(int id);
    void slot_call2_finished();
    void slot_setUpdateDone();
    void on_butActAll_clicked();
    void slot_rowButAct_clicked();
    void slot_titleUpdateDownload_chng();
    void slot_upgrading();

signals:
    // What the index shows changed: it was shown, rows were rebuilt or read.
    void changed();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Widens the status column until every status text fits its cell
    // wrapped, up to a limit (a longer text is the cell's tool tip).
    void fitStatusColumn();
    void reactToClick(const QModelIndex &index);
    void iconStep(ShowDocIndexData *row);
    void infoStep(ShowDocIndexData *row, bool groupZero);
    void requestStatusList();
    void statusListArrived();
    void mergeArrivedStatusList();
    void startIconDownload(ShowDocIndexData *row);
    void mergeEnd(bool changed, bool checkNeeded);
    // The guard of opening a title while updates are queued; false refuses.
    bool updateGuard(bool &ownsHold);
    void releaseQueueHold();
    void finishUpgrade(ShowDocIndexData *row, int result, bool recheck = false);
    void showUpdateReport();

    ShowDocIndexData *rowToOpen = nullptr;
    Ui_ShowDocIndex *ui;
    QString downloadOnShow;
    HeaderColumn columns[7];
    QList<QList<ShowDocIndexData *>> groups;
    QList<ShowDocIndexData *> workbookRows;
    QList<ShowDocIndexData *> updateQueue;
    bool statusFitScheduled = false;
    bool checkComplete = false;
    bool updateAll = false;
    QString initialDocument;
    int initialPageId = -1;
    ShowDocIndexData *updatingRow = nullptr;
    ShowDocIndexData *upgradingRow = nullptr;
    QString upgradeWorkbookKey;
    int queueHold = 0;
    qint8 downloadLevelChoice = -1;
    // The report after all titles is shown once per index.
    bool reportShown = false;
    QString buttonStyle;
    QString searchText;
    bool listMerged = false;
    bool refreshPreviewsAfterOpen = false;
    QList<QPair<bool, QString>> statusResults;
    // The running request of the status list, null when none runs.
    Service2 *statusCall = nullptr;
    // The arrived list was longer than the program reads; said at its merge.
    bool statusListCut = false;
    // The index has been painted on the screen once.
    bool painted = false;
};

// The web service's title list (getAllTitles) as the index's status list:
// every record whose path the catalogue accepts becomes a status record (its
// database path, school year, subject, name, description and "DB"
// availability); one it does not accept is passed on too short, so that the
// merge reports the list's format. Empty records are skipped. Each accepted
// record's sizes are registered for "Stáhnout titul".
// At most kTitleListMaxRecords records are read; cut tells whether more followed.
QString titleStatusListFromTitleList(const QString &reply, bool *cut = nullptr);

// The open title index has taken the freshly downloaded title of the folder:
// 0 no index (or it is discarded), 1 already listed or no title there, -1 added.
int titleDownloaded(const QString &folderName);
// A title index is open and not being discarded.
bool titleIndexIsOpen();

// The title icon of a folder: "index.png" first, then the other "index.*"
// files in name order; the first that loads wins, its name in iconName. A null
// pixmap when none loads.
QPixmap loadTitleIcon(QString &iconName, const QDir &folder);
QPixmap loadIconFromCandidates(QString &iconName, const QDir &folder, const QStringList &names);

} // namespace zt
