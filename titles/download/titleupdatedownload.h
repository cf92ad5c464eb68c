#pragma once
// The background download of a newer version of an installed title: the
// title's fresh ".files" list, then its database into a new private file of
// "<documents>/temp" (resumed with a ranged request after a pause when the
// server still has the same file), held to the size the list gives: reading
// stops as soon as the body passes it, and a database of another size is
// refused, its file removed. The download ends finished (the owner takes the file and
// the list and applies the update), failed (errorText says why) or cancelled.
// TitleUpdateDownloadPD is the small modeless window that shows its progress
// and offers cancelling. Everything runs on the GUI thread.

#include "document/content/titlefilesinfo.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QString>

#include <memory>

class QCloseEvent;
class QFile;
class QProgressBar;
class QPushButton;

namespace zt {

class FilesFileDemand;
class NetObjAlter;
struct RemoteFileState;

class TitleUpdateDownload : public QObject {
    Q_OBJECT
public:
    enum : unsigned {
        Paused = 1,
        DownloadingDatabase = 2,
        FetchingFilesList = 4,
        Finished = 8,
        Failed = 16,
        Cancelled = 32,
    };

    // databasePath: the installed title's database; the download starts at
    // once. Read state right after: Failed means nothing was started.
    explicit TitleUpdateDownload(const QString &databasePath);
    ~TitleUpdateDownload() override;

    // Still downloading (paused included).
    bool isDownloading() const { return state & (DownloadingDatabase | FetchingFilesList); }

    // Pauses a running stage or resumes a paused one.
    void togglePause();
    // Writes the progress into a bar whose maximum is 2147483647.
    void showProgress(QProgressBar *bar) const;
    // Ends the request and the list demand and removes the temporary file
    // unless the owner has taken it over.
    void stop();

    QString relativePath;
    QString filesListPath;
    qint32 filesListSizeEstimate = 0;
    unsigned state = 0;
    QString errorText;
    // What kept the download from being written (a full disk, a disk or
    // folder that cannot be written), also at the end of errorText; empty when
    // the failure was another one.
    QString errorCause;
    QByteArray errorLink;
    // Owned until the owner takes it over (and sets the member to null).
    QFile *tempFile = nullptr;
    NetObjAlter *request = nullptr;
    qint64 resumeOffset = 0;
    std::unique_ptr<RemoteFileState> expectedRemote;
    qint64 expectedSize = -1;
    qint64 downloadedSize = 0;
    // The database's size in the fresh list (-1 until the list is read), and
    // the bytes the list took.
    qint64 listedSize = -1;
    qint64 listBytes = 0;
    FilesFileDemand *filesDemand = nullptr;
    TitleFilesInfo filesInfo;

signals:
    void chng();

public slots:
    void cancel();
    void slot_netObj(int bytesCnt);
    void slot_ffdProgress();
    void slot_ffdFinished();

private:
    void startRequest();
    void endDatabaseStage();
    // mode as FilesFileDemand::start takes it.
    void startFilesList(int mode = 1);
    // errorText and errorCause for a write into the temporary file that
    // failed with the errno.
    void writeFailed(int systemError);
    void emptyTempFile();
};

// Whether a process of this program other than this one (the same executable
// name) holds the database file open, as an open document does. Only the
// processes whose descriptors this process may look at are seen.
bool titleHeldByAnotherProcess(const QString &databasePath);

class TitleUpdateDownloadPD : public QDialog {
    Q_OBJECT
public:
    TitleUpdateDownloadPD(TitleUpdateDownload *download, QWidget *parent);

    QProgressBar *progressBar = nullptr;
    QPushButton *butCancel = nullptr;

public slots:
    void slot_refresh();

protected:
    // Closing the window only hides it: the download goes on.
    void closeEvent(QCloseEvent *event) override;

private:
    TitleUpdateDownload *m_download;
};

} // namespace zt
