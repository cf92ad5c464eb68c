#pragma once
// One missing document file fetched from the document server: who waits for
// it (items and pages of a document, requesters that are no item, download
// groups), its transfer into a temporary file, and the delivery of the file
// when the download manager takes it off its queue.

#include <QByteArray>
#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

namespace zt {

class DocDownloadGroup;
class NetUtilsHost;
class TmpFileDownload;
struct TitleFilesEntry;
struct KeptTmpFile;

class NetUtilsDownload : public QObject {
    Q_OBJECT
public:
    NetUtilsDownload(const QString &serverPath, const QString &folder, const QString &relativePath,
                     unsigned priority);
    ~NetUtilsDownload() override;

    void addInterests(const QList<int> &ids, DocDownloadGroup *group, int groupIndex, qint64 size,
                      QObject *receiver, const char *slot);
    void addPageInterest(int pageId);
    void setUseHomeCopy();
    void setMoveDirectly();
    void setReplaceExisting();
    // What the files list of the file's own title gives for it: the entry a
    // caller names (a title download passes its list's entry), else the open
    // title's entry when the file belongs to the open title. Taken when the
    // download is queued, so that a title opened meanwhile changes nothing.
    void takeListedEntry(const TitleFilesEntry *entry);
    qint64 listedSize() const { return m_listedSize; }

    // Starts the transfer; null when it cannot start.
    TmpFileDownload *start();
    void takeResult();
    QString destinationPath(bool home) const;
    qint64 remainingBytes() const;
    qint64 totalSize() const;
    bool isWantedFor(const QSet<int> &shownIds, int pageId) const;
    // The transfer's state (see TmpFileDownload), -2 without a transfer.
    int transferState() const;

    TmpFileDownload *transfer() const { return m_transfer; }
    const QString &serverPath() const { return m_serverPath; }
    const QString &folder() const { return m_folder; }
    const QString &relativePath() const { return m_relativePath; }
    bool useHomeCopy() const { return m_useHomeCopy; }
    bool moveDirectly() const { return m_moveDirectly; }
    QList<int> requesterIds() const;
    QList<QPair<int, DocDownloadGroup *>> groupEntries() const { return m_groupEntries; }

    unsigned priority = 0;
    bool delivered = false;

signals:
    void sizeChanged();

private slots:
    void slot_sizeChanged();

private:
    bool canChangeTransfer() const;

    QString m_serverPath;
    QString m_folder;
    QString m_relativePath;
    qint64 m_expectedSize = 0;
    qint64 m_listedSize = -1; // -1: the list gives no size
    QByteArray m_listedMd5;
    bool m_listedByCaller = false;
    bool m_useHomeCopy = false;
    bool m_moveDirectly = false;
    bool m_replaceExisting = false;
    KeptTmpFile *m_kept = nullptr;
    TmpFileDownload *m_transfer = nullptr;
    QSet<int> m_negativeIds;
    QMultiMap<QString, int> m_itemIds;
    QList<QPair<int, DocDownloadGroup *>> m_groupEntries;
    QMultiMap<QString, int> m_pageIds;
};

// A picture at a web address fetched into the system's temporary folder for
// the items that show it.
struct UrlDownload {
    explicit UrlDownload(const QString &address) : url(address) {}
    ~UrlDownload();
    UrlDownload(const UrlDownload &) = delete;
    UrlDownload &operator=(const UrlDownload &) = delete;

    void addItemId(int id) { itemIds.insert(id); }
    TmpFileDownload *start();
    void releaseTransfer();
    // Shows the picture again in every waiting item the window still has.
    void refreshItems(NetUtilsHost *host) const;

    QString url;
    TmpFileDownload *transfer = nullptr;
    QSet<int> itemIds;
};

} // namespace zt
