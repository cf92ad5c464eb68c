#pragma once
// A row record of the title index: a title found in the documents folder, a
// workbook found there, or a title only the server's title list names.

#include "titles/catalogue/downloadcell.h"
#include "titles/index/commondocindexdata.h"

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;

namespace zt {

class TitleCatalogIconDownload;

// A title's description for a rich-text label: escaped, so that markup in it
// shows as the characters it is made of; only its line breaks (the "<br/>" that
// readTitleInfo puts for a new line, or a new line itself) stay breaks.
QString titleDescriptionHtml(const QString &text);

class ShowDocIndexData : public CommonDocIndexData {
public:
    ShowDocIndexData(const QDir &titleFolder, const QString &folderName, const QString &fileName, bool writable,
                     const QStringList &iconFiles, const QString &availability);
    ~ShowDocIndexData() override;

    bool isServerOnly() const override { return serverOnly != 0; }

    // The database: the folder joined with the file name; and folder/file.
    QString databasePath() const;
    QString relativePath() const;
    // The version date as "yyyyMMddhhmmss" ("000000" for the time when only a
    // date is given), empty when the text has neither form.
    QString versionKey() const;
    // Reads the database's documents row into the record; the result is the
    // code of readTitleInfo, which the caller keeps as infoStatus.
    int loadInfo();
    void clearInfo();
    // The text under the name; the name label follows.
    void setDescriptionShown(const QString &text);
    void setStatusText(const QString &text);
    // Ends the record's life in the list: removed, no longer linked to its
    // workbooks or named by them.
    void markRemoved();

    // Queued for its update download: state 0x4000 and a progress bar at 0 bytes.
    void setDownloading();
    // The record, else the first of its workbooks, then of its title-workbooks,
    // in the state and not except; null when none.
    ShowDocIndexData *findInState(int wanted, const ShowDocIndexData *except);
    // Its update or one of its workbooks' downloads or installs now.
    bool updateRunning() const;
    // Nothing of the record's update is left to do.
    bool updateSettled() const;
    // Some of its update (or a workbook's) has still to be done.
    bool updatePending() const;
    // The server's title list has named the record (or, for a workbook, one
    // of the titles naming it): its version may be asked.
    bool readyForVersionCheck() const;

    QList<ShowDocIndexData *> workbooks;
    QList<ShowDocIndexData *> titleWorkbooks;
    QList<ShowDocIndexData *> namedBy;
    quint8 serverOnly = 0;
    int groupIndex = -1;
    int indexInGroup = -1;
    quint8 writable = 0;
    QStringList iconFiles;
    QStringList serverRecord;
    // The icon was asked of the server (once); its download, owned.
    bool iconRequested = false;
    TitleCatalogIconDownload *iconDownload = nullptr;
    // Where the pause button of the row's download was painted.
    CellButton downloadButton;
    // Where the pause button of the row's update download was painted.
    CellButton updatePauseButton;
    // What kept the row's failed update download from being written (a full
    // disk, ...), for the report of an update of all titles; empty when none.
    QString updateFailureCause;
};

// A title only the server offers, made from its record r (at least 13 fields)
// of the title status list.
class ShowDocIndexDataV : public ShowDocIndexData {
public:
    ShowDocIndexDataV(const QStringList &r, const QString &folderName, int groupIndex);
};

// A label for painting into a cell: word-wrapped rich text, left and vertically
// centred, with a transparent background. The name label escapes the title's
// name and description, which come from the document or the server's list.
QLabel *makeRowLabel(const QString &text);
// The width from `from` up to `limit` at which the label's wrapped text fits
// the height (limit when it fits at none).
int rowLabelWidthFor(const QLabel *label, int height, int from, int limit);
// True when the label's wrapped text fits the cell.
bool rowLabelFits(const QLabel *label, const QSize &cell);

// A workbook database: its name ends in "_PS.ZT" or "_PL.ZT", in any case.
bool isWorkbookDatabaseName(const QString &name);

// The school year of a server record field: a decimal number of at least -1,
// else 0.
int gradeFromField(const QString &field);

} // namespace zt
