#pragma once
// The program's one download manager, owned by the main window: where an
// item's media lie (the title folder or the user's home copy of it), and the
// fetching of what is missing, from the local mirror folder or from the
// document server. Missing files queue per title folder; a few run at a time,
// what the shown page needs first. Whole exercise folders are fetched as
// download groups, files are checked against the title's ".files" list, and
// pictures at web addresses are fetched into the system's temporary folder.
// GUI thread only.

#include <QDir>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace zt {

class DocDownloadGroup;
class FilesFileDemand;
class NetUtilsDownload;
class NetUtilsHost;
class TitleFilesInfo;
struct TitleFilesEntry;
struct TmpFileState;
struct UrlDownload;

// Priorities of requests: page items and players, and a page being built.
constexpr unsigned itemRequestPriority = 67108864;
constexpr unsigned pageBuildPriority = 16777216;

struct FolderDownloads {
    QString folder;
    QList<NetUtilsDownload *> downloads;
};

class NetUtils : public QObject {
    Q_OBJECT
public:
    explicit NetUtils(NetUtilsHost *host);
    ~NetUtils() override;

    // The one instance while it lives.
    static NetUtils *instance();
    NetUtilsHost *host() const { return m_host; }

    // Where a file lies, fetching it when missing: 0 the document's folder, 1
    // the home copy, -1 its download runs, -2 it cannot be had now, -3 not
    // queued because noQueue was set (which only raises a download already
    // running, queued or held). "\" of the path becomes "/".
    int ensureDocFile(QString &path, const QString &author, unsigned priority, int pageId,
                      const QList<int> *requesterIds, bool noQueue = false);
    // 1 queued or joined, 0 refused (failed before), -1 not queued (noQueue).
    int startDocFileDownload(const QString &serverPath, const QString &folder, bool useHomeCopy,
                             const QString &relativePath, bool moveDirectly, bool replaceExisting, unsigned priority,
                             int pageId, const QList<int> *requesterIds, DocDownloadGroup *group, int groupIndex,
                             qint64 expectedSize, QObject *receiver, const char *slot, bool noQueue,
                             const TitleFilesEntry *listed = nullptr);
    // Everything an item needs (a web item's files, a media folder, or one
    // file checked by its group): 0 title folder, 1 home copy, -1 being fetched.
    int resolveItemMedia(QString &path, bool singleFile, const QString &author, int webItemId, unsigned priority,
                         int pageId, int waitPageId, int waitItemId, bool videoPlayerPage, bool allowFetch);

    int countDownloads(const QString &folder, bool includeHeld) const;
    qint64 remainingBytesForFolder(const QString &folder) const;
    int totalDownloadCount() const;

    void processFinishedDownloads();
    qint64 startBudget(const QString *folder) const;
    void holdFolderDownloads(const QString &folder);
    void releaseFolderDownloads(const QString &folder);
    void cancelFolderDownloads(const QString &folder);
    static void scheduleReplyDeletion(QObject *reply);

    // While set, queued downloads do not start (a page's items are being made).
    void setStartsHeld(bool held) { m_startsHeld = held; }
    bool startsHeld() const { return m_startsHeld; }

    // The local copy of a picture at a web address, empty while there is none.
    QString fetchUrlFile(const QString &url, int requesterId);

    bool demandFilesList(DocDownloadGroup *group);
    bool filesOfMediaFolder(DocDownloadGroup *group, const TitleFilesInfo &list);
    bool applyFolderFiles(DocDownloadGroup *group, QStringList files);
    static void dropPlayerVideos(QStringList &files, const QString &folderKey);

    // The failures recorded so far (server path to destination).
    const QMultiMap<QString, QString> &failedFiles() const { return m_failedFiles; }
    const QList<FolderDownloads *> &queuedFolders() const { return m_queuedFolders; }
    const QList<FolderDownloads *> &runningFolders() const { return m_runningFolders; }
    const QList<FolderDownloads *> &heldFolders() const { return m_heldFolders; }
    int runningUrlCount() const { return m_runningUrlDownloads.size(); }
    int queuedUrlCount() const { return m_queuedUrlDownloads.size(); }

signals:
    void downloadOfSomeFileMayBeFinished();
    void downloadsOfSomeDocMayBeFinished();

private slots:
    void onDownloadFileFinished();
    void onDownloadFileFinishedAny();
    void deleteLaterNetworkReplySlot();
    void ffdFinishedSlot();

private:
    bool startQueuedDownload(NetUtilsDownload *download);
    bool startUrlDownload(UrlDownload *record);
    bool isFailed(const QString &serverPath, const QString &destination) const;
    unsigned copyMirrorFolder(const QString &folder, const QString &relativeFolder);
    bool copyFlaggedFromMirror(unsigned &copied, QByteArray &flags, int mask, const QStringList &files,
                               const QString &sourcePrefix, const QString &targetPrefix);
    void registerWaits(DocDownloadGroup *group, const QString &path, int waitPageId, int waitItemId);
    int resolveWebItem(QStringList files, const QString &path, const QString &exerciseFolder,
                       const QString &templateName, int state, int status, int webItemId, unsigned priority,
                       int pageId, int waitPageId, int waitItemId, const struct ResourceStamp &stamp);
    int resolveSinglePath(const QString &path, bool singleFile, bool isAuthor, int state, int status,
                          unsigned priority, int pageId, int waitPageId, int waitItemId, bool videoPlayerPage);

    NetUtilsHost *m_host;
    bool m_startsHeld = false;
    QList<FolderDownloads *> m_queuedFolders;
    int m_nextFolder = 0;
    QList<FolderDownloads *> m_runningFolders;
    QList<FolderDownloads *> m_heldFolders;
    QMultiMap<QString, QString> m_failedFiles;
    QList<UrlDownload *> m_queuedUrlDownloads;
    QList<UrlDownload *> m_runningUrlDownloads;
    QSet<QString> m_failedUrls;
    QMap<QString, TmpFileState *> m_finishedUrlFiles;
    QList<FilesFileDemand *> m_filesDemands;
};

} // namespace zt
