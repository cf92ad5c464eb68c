#pragma once
// One title fetched in the background while the user goes on working: the
// title database into "<database>.tmp", its ".files" list, the files of the
// chosen level through the window's download manager, and then, one after the
// other, the databases and files of the title's workbooks. Each of these is a
// part: -1 the title itself, n workbook section n of the title's list.
//
// A download registers itself under its key (the title's folder name in lower
// case) in the registry of running downloads, which owns it (registry.h). The
// title lists read its state word and texts, let the user pause it and remove
// it once it is finished or failed. Everything runs on the GUI thread.

#include "document/content/titlefilesinfo.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;
class QProgressBar;
class QTimerEvent;
class QWidget;

namespace zt {

class DocumentFiles;
class NetObjAlter;
class SharedFilesFileDemand;
struct RemoteFileState;

class TitleCatalogTitleDownload : public QObject {
    Q_OBJECT
public:
    // Bits of the state word.
    enum : unsigned {
        Paused = 0x0001,
        DatabaseStep = 0x0004,
        FilesStep = 0x0008,
        WorkbookPart = 0x0100,
        Failed = 0x1000,
    };

    // tempFile: the open "<title database>.tmp" made by openTitleTmpFile when
    // the title database is to be fetched, otherwise null; the object takes it
    // over. An older download of the same key is deleted first.
    TitleCatalogTitleDownload(const QString &key, QFile *tempFile, const TitleFilesInfo &title,
                              bool askAfterDatabase, int downloadType, bool clearTitleFolder, bool silent);
    ~TitleCatalogTitleDownload() override;

    // The state word; errorText gets the error of a failed download and is
    // emptied otherwise.
    unsigned state(QString *errorText = nullptr) const;
    // What the lists show as the row's tool tip and status.
    QString stateText() const;
    // "k/n" of the part in progress; empty for a single part.
    QString partCounterText() const;
    // The title of the message that shows the error of a failed download.
    QString errorTitle() const;
    // The folder of the current part's database path.
    QString currentPartFolderName() const;
    // Fills a row's progress bar (range 0 to 2147483647).
    void updateProgressBar(QProgressBar *bar);
    // Pauses or resumes; false when the state allows neither.
    bool togglePause();

    // The title index upgraded the title or a workbook while this runs.
    bool adoptTitleFiles(const TitleFilesInfo &list);
    bool addWorkbook(const TitleFilesInfo &section);

    TitleFilesInfo &currentPart();
    const TitleFilesInfo &currentPart() const;
    const QString &downloadKey() const { return key; }
    bool isActive() const { return stateWord != 0 && !(stateWord & Failed); }
    const TitleFilesInfo &titleFiles() const { return title; }
    int currentPartNumber() const { return currentPartIndex; }

signals:
    void changed();

public slots:
    void refreshProgress();
    void updateRows();
    void slot_netObj(int bytesCnt);
    void slot_ffDemand_finished();
    void someFileDownloaded();
    void doNextFinish();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend void dropPendingDownloadsOfTitle(const QString &folderKey);

    void startNextStep();
    void startDatabaseDownload();
    void startFilesStep();
    void queueFileDownloads(const DocumentFiles *inventory);
    void databaseDownloaded();
    void failDatabaseStep(DocumentFiles *inventory);
    void endDatabaseTransfer();
    void skipPartWithError();
    void discardTempFile();
    void restartProgressTimer();
    void stopProgressTimer();
    void notifyProgress();
    QString partFolderPath() const;
    bool isWorkbookStep() const { return stateWord & WorkbookPart; }
    QString stepText(const char *title, const char *workbook) const;
    bool tempIsEmptyOrTruncated();

    QString key;
    int downloadType = 0;
    unsigned stateWord = 0;
    std::unique_ptr<SharedFilesFileDemand> listDemand;
    QString errorText;
    QStringList errorList;
    QFile *tempFile = nullptr;
    qint64 databaseBytes = 0;
    qint32 listBytesExpected = 0;
    qint64 filesBytes = 0;
    TitleFilesInfo title;
    int currentPartIndex = -1;
    int filesPending = 0;
    NetObjAlter *databaseRequest = nullptr;
    qint64 resumeOffset = 0;
    // The size the server announced for the whole database (its length plus
    // resumeOffset); -1 while none was announced.
    qint64 announcedBytes = -1;
    std::unique_ptr<RemoteFileState> savedRemoteState;
    bool clearTitleFolder = false;
    // The title folder held nothing but the temporary database when the
    // download began (or did not exist), so it may be cleaned after install.
    bool folderFoundEmpty = false;
    bool silent = false;
    bool workbooksOnly = false;
    bool askAfterDatabase = false;
    TitleFilesInfo pendingList;
    bool announceWhenDone = false;
    QDir titleFolder;
    QString databaseFileName;
    qint64 estimateStartTime = 0;
    qint64 estimateStartDone = 0;
    bool estimateBasePending = false;
    qint64 filesStepStartTime = 0;
    qint64 filesStepStartDone = 0;
    bool showRemainingTime = false;
    double bestEstimate = 0;
    int progressTimerId = 0;
    bool constructing = false;
    bool sameVersionInData = false;
    QString lastHost;
};

// The open temporary file of a title database, truncated; null with the reason
// in errorText (or, with offerHome and an unlocked flag, after asking whether to
// switch on the home folder, with errorText empty).
QFile *openTitleTmpFile(QString &errorText, const QString &path, bool offerHome, QWidget *parent);

} // namespace zt
