#pragma once
// A download group: files of a document that are only usable together (the
// files of an exercise folder) or only after a check against a file beside
// them (an SVG-text page and its glyph file "SVGTEXT"). The group collects the
// finished files of its downloads, puts them into place when all are there,
// renames a page that was moved aside back, and shows the waiting page and
// items again. The registers of running and ended groups keep the same folder
// from being fetched twice for the same resources.

#include "common/resources/resourcestamp.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QMultiMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

namespace zt {

class FilesFileDemand;
struct KeptTmpFile;

struct DocDownloadGroupKey {
    QString documentPath;
    QString titleFolder;
    qint8 homeState = 0;
    QString folderKey;
    int webFilesId = 0;

    bool operator==(const DocDownloadGroupKey &other) const;
};

// The first two segments of a media path ("images/a/b.png" gives "images/a"),
// "/" or "\" separated; empty unless both are non-empty and a separator
// follows the second.
QString mediaFolderKey(const QString &path);

// Takes one reference off a kept file; the last one discards it (unless it was
// moved into place) and deletes the record.
void releaseKeptFile(KeptTmpFile *kept);

class DocDownloadGroup {
public:
    DocDownloadGroup(const QString &documentPath, const QString &titleFolder, int homeState,
                     const QString &folderKey, int webFilesId, const ResourceStamp &stamp);
    ~DocDownloadGroup();
    DocDownloadGroup(const DocDownloadGroup &) = delete;
    DocDownloadGroup &operator=(const DocDownloadGroup &) = delete;

    void expectFiles(int count, const QString &renameFrom, const QString &renameTo);
    void addItemWait(int itemId, const QString &path);
    void addPageWait(int pageId, const QString &path);
    bool isWantedFor(const QSet<int> &shownIds, int pageId) const;
    // True when the group is finished and its holder must destroy it.
    bool fileArrived(int index, KeptTmpFile *kept);
    void decideLocation(const QStringList &files);
    QString targetFolder() const;
    // Releases files (discarding those never put into place), unregisters the
    // group and moves a page put aside back when its name is free.
    void destroy();
    bool isMultiFile() const { return m_lastIndex >= 0; }

    static void abandon(DocDownloadGroup *group);
    static DocDownloadGroup *findGroup(const DocDownloadGroupKey &key);
    static DocDownloadGroup *findGroupForPath(const QString &path, int webFilesId);
    // 1 a group for the path's folder runs, -1 one ended for these resources,
    // 0 neither.
    static int groupStatus(const QString &path, int webFilesId, const ResourceStamp &stamp);
    static QList<DocDownloadGroup *> groupsWaitingOn(FilesFileDemand *demand);
    static QList<DocDownloadGroup *> liveGroups();
    static void clearAllGroups();

    QString fileName;
    bool videoPlayerPage = false;
    unsigned priority = 0;
    int pageId = 0;
    qint64 locationHint = -1;
    qint8 location = -1;
    KeptTmpFile *deferredFile = nullptr;
    FilesFileDemand *filesDemand = nullptr;
    std::shared_ptr<DocDownloadGroupKey> key;
    ResourceStamp stamp;
    QString renameFrom;
    QString renameTo;
    QMultiMap<int, QString> pageWaits;
    QList<QPair<QString, int>> itemWaits;

private:
    void defer(KeptTmpFile *kept);
    void complete();
    void unregister();
    void moveAsideBack();

    int m_lastIndex = -1;
    QByteArray m_arrived;
    QList<KeptTmpFile *> m_keptFiles;
    bool m_registered = true;
    bool m_destroyed = false;
};

} // namespace zt
