#pragma once
// The one download of a title's ".files" list from the document server, shared
// by every demand for that list. It writes the list under its three header
// lines into a temporary file in "<documents folder>temp" and moves it over the
// stored copy "<documents folder><folder>/<file>.files" once it is whole and
// checked. A paused download keeps its partial file and goes on with a ranged
// request when the server still has the same list. Download objects live for
// the whole run of the program, so that each remembers when it last completed
// and which error it met last (and until when a demand is told that error
// instead of asking again).
//
// Everything runs on the GUI thread.

#include "net/media/filesfiledemand.h"
#include "net/downloads/tmpfilestate.h"
#include "net/transport/netobjalter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QFile;

namespace zt {

class FilesFileDownload;
struct LinkedMessage;

// One request for one list. The owner fills the fields and owns the demand.
class SharedFilesFileDemand : public FilesFileDemand {
    Q_OBJECT
public:
    explicit SharedFilesFileDemand(const QString &path, qint64 notOlderThan = 0,
                                   const QString &preferredHost = QString(), qint32 expectedSize = 0,
                                   QObject *parent = nullptr);
    ~SharedFilesFileDemand() override;

    int start(LinkedMessage &error, bool &localFailure, TitleFilesInfo &target, int mode) override;
    void pause() override;
    void abort() override;
    qint64 bytesReceived() const override;
    qint64 bytesTotal() const override;
    QString listPath() const override { return path; }

    QString path;
    // Milliseconds since the epoch; 0: any valid stored copy will do, otherwise
    // the list must come from a run that started at or after this time.
    qint64 notOlderThan = 0;
    QString preferredHost;
    qint32 expectedSize = 0;
    bool paused = false;
    FilesFileDownload *download = nullptr; // not owned
};

class FilesFileDownload : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kStoredMax = 200000000;

    FilesFileDownload(const QString &path, qint32 expectedSize);
    ~FilesFileDownload() override;

    // 0 the stored copy was current and is now in target; 1 the list is being
    // fetched (or, in mode 0, would have to be); -1 failure, error filled.
    // Mode 0 only looks; 1 joins or starts the download and tells a remembered
    // error until its retry time; 2 always forgets a remembered error.
    static int start(LinkedMessage &error, bool &localFailure, TitleFilesInfo &target,
                     SharedFilesFileDemand *demand, int mode);
    static FilesFileDownload *findDownload(const QString &path, qint32 expectedSize);
    static qint32 acquire(SharedFilesFileDemand *demand);
    // 0 a valid copy read into target; 1 it must be downloaded (missing, or
    // invalid and deleted); -1 error.
    static int readStoredCopy(LinkedMessage &error, TitleFilesInfo &target, const QString &path);
    // At program exit: every download stops and leaves no temporary file.
    static void abortAll();
    // Stops the download of the list, telling its demands "Stahování zrušeno.".
    static void cancel(const QString &path);

    void removeDemand(SharedFilesFileDemand *demand);
    void pause(SharedFilesFileDemand *demand);
    void reset();
    void finish();
    void notifyProgress(SharedFilesFileDemand *except);
    void setError(const QString &text, qint64 delayMs, const QByteArray &data);
    void clearError();

    QString path;
    QString titleRelative; // "<folder>/<file>"; empty when path is no list path
    int folderStart = 0;
    qint64 lastDoneStart = 0;
    qint64 runStart = 0;
    qint64 errorTime = 0;
    qint64 retryAt = 0;
    QString errorText;
    QByteArray errorData;
    std::unique_ptr<QFile> file;
    qint64 headerBytes = 0;
    qint64 bodyReceived = 0;
    // A paused download's partial file: its recorded state and the handle it
    // was written through, which stays open so that it is never reopened by
    // name.
    std::unique_ptr<TmpFileState> partial;
    std::unique_ptr<QFile> partialFile;
    std::unique_ptr<NetObjAlter> request;
    qint64 resumeOffset = 0;
    qint64 expectedTotal = -1;
    qint32 expectedSize = 0;
    std::unique_ptr<RemoteFileState> remoteState;
    QList<SharedFilesFileDemand *> demands;

private slots:
    void slot_netObj(int n);

private:
    void startRequest();
    void endRun();
    void dropRequest();
    void deleteFile(std::unique_ptr<QFile> &which);
};

} // namespace zt
