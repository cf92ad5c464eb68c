#pragma once
// One resumable GET over mirror URLs into a temporary file, renamed into the
// target folder when complete (or kept as a temporary file for its owner), so
// that a half-written file never shows under its real name. It can be
// suspended, keeping the partial file, and resumed with a Range request that
// must continue the same remote file at the same byte; anything else starts
// again from byte 0.
//
// State: -3 the destination existed and could not be replaced; -2 idle, or no
// temporary file could be made; -1 failed; 0 running; 1 suspended; 2 finished.

#include "net/downloads/tmpfilestate.h"
#include "net/transport/netobjalter.h"

#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;

namespace zt {

class TmpFileDownload : public QObject {
    Q_OBJECT
public:
    explicit TmpFileDownload(QObject *parent = nullptr);
    ~TmpFileDownload() override;

    bool download(const QStringList &urls, const QString &targetFolder);
    bool start();
    void suspend();
    bool resume();
    void abort();
    void reset();

    qint64 downloadedSize() const;
    qint64 totalSize() const;
    bool moveTo(const QString &destination);

    int state() const { return m_state; }
    const TmpFileState *keptFile() const { return m_keptFile.get(); }
    // Hands the kept file's record over to the caller.
    std::unique_ptr<TmpFileState> takeKeptFile() { return std::move(m_keptFile); }

    // Set by the owner after download(); read when data arrive.
    QString targetFolder;
    QString alternativeFolder;
    QString finalName; // below the target folder; empty keeps the temporary file
    bool replaceExisting = false;
    // What the title's files list gives for the file (-1 and empty: nothing).
    // A body beyond the listed size stops the transfer, and a finished file of
    // another size or MD5 fails instead of being renamed or kept.
    qint64 listedSize = -1;
    QByteArray listedMd5;
    // A body beyond this many bytes stops the transfer (-1: no limit).
    qint64 sizeLimit = -1;

    // The folders whose "temp" folder failed in this process (tests clear it).
    static void clearFailedTempFoldersForTest();

signals:
    void finished();
    void sizeChanged();

private slots:
    void slot_netObj(int bytesCnt);

private:
    void failureCleanUp();
    void releaseRequest();
    void removeTmpFile();
    bool openTmpFile();
    void finishData();

    int m_state = -2;
    std::unique_ptr<TmpFileState> m_keptFile;
    QFile *m_tmpFile = nullptr;
    QString m_suspendedName;
    qint64 m_suspendedSize = 0;
    QDateTime m_suspendedModified;
    QPointer<NetObjAlter> m_request;
    qint64 m_resumeOffset = 0;
    std::unique_ptr<RemoteFileState> m_remoteState;
    QStringList m_urls;
    qint64 m_expectedSize = -1;
    qint64 m_written = 0; // bytes in the temporary file
    QCryptographicHash m_md5{QCryptographicHash::Md5}; // of the bytes written so far
};

// A finished download still in its temporary file, with where it is to go;
// shared by the document-file download and the download groups.
struct KeptTmpFile {
    KeptTmpFile(const TmpFileState &tmp, bool replaceExisting, const QString &targetFolder,
                const QString &alternativeFolder, const QString &relativePath);

    // Removes the temporary file when it is still the one written.
    void discard();
    bool moveTo(const QString &destination);
    void moveIntoPlace();
    bool readContents(QByteArray &out) const;

    int refCount = 1;
    TmpFileState tmp;
    bool replaceExisting;
    QString targetFolder;
    QString alternativeFolder;
    QString relativePath;
};

} // namespace zt
