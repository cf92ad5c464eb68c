#pragma once
// The quiet background update of the resource files: asks the document server
// whether its resources list changed ("resources/resources.files" over
// verified HTTPS), and when it offers a list of a newer build, fetches the
// listed files the program does not hold yet, checks each by size and MD5,
// places them under the data root (else the home root) with the list, and
// later removes files the list no longer names. It shows nothing.

#include "common/resources/resourceslist.h"
#include "net/downloads/tmpfilestate.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>

class QFile;
class QTimer;

namespace zt {

class NetObjAlter;

class ResourcesFilesUpdate : public QObject {
    Q_OBJECT
public:
    ResourcesFilesUpdate();
    ~ResourcesFilesUpdate() override;

    // Milliseconds until the next pass: 0 while a pass works or a request
    // runs, the largest value when none is queued.
    qint64 nextStepInMs() const;
    int state() const { return m_state; }

    // "https://" + documentHost + "/resources/".
    static QStringList resourceBaseUrls();
    // The pause before pruning (10,000 ms); tests shorten it.
    static void setPrunePauseMs(int ms);
    // Test seam: called with the target path just before each fetched file is
    // moved into place (the list written, the busy flag set); none by default.
    static void setPlacingObserver(std::function<void(const QString &target)> observer);

public slots:
    void slot_main();
    void slot_netObjAlter(int n);

private:
    struct DownloadedResource {
        ResourceFileEntry entry;
        TmpFileState file;
    };

    void scheduleNext(int ms);
    void rest(int ms);
    void reset();
    void abortDownloads();
    void releaseRequest();
    void askServerList();
    void listReply(int n);
    void compareLocal(bool home);
    void checkFiles(bool home);
    void fetchOrInstall(bool home);
    void fileReply(int n);
    bool localListUntouched(bool home);
    bool writeListFile(bool home, const ResourcesList &list, bool markBusy);
    void mergeHostsAndRewrite(ResourcesList &local, bool home);
    QString rootOf(bool home) const;
    QFile *createResourceTempFile(bool home);

    qint8 m_state = -3;
    bool m_dataRootUnusable = false;
    ResourceHostTable m_hosts;
    qint64 m_fetchStart = 0;
    NetObjAlter *m_request = nullptr;
    bool m_headRequest = false;
    QByteArray m_received;
    ResourcesList m_serverList;
    QString m_answeringHost;
    QMap<QString, ResourceFileEntry> m_toCheck;
    QMap<QString, ResourceFileEntry> m_present;
    QMap<QString, ResourceFileEntry> m_toFetch;
    QFile *m_tempFile = nullptr;
    QList<DownloadedResource> m_downloaded;
    ResourcesList m_localData;
    ResourcesList m_localHome;
    QDateTime m_dataListWritten;
    QDateTime m_homeListWritten;
    QTimer *m_timer = nullptr;
};

// Removes the files below the folder that the present set does not name (at
// the top, "resources.*" stays) and the folders left empty; true when the
// folder is left empty.
bool pruneResourceFolder(const QString &folder, const QString &prefix, const QMap<QString, ResourceFileEntry> &present);

} // namespace zt
