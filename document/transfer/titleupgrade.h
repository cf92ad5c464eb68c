#pragma once
// Bringing the open title up to a newer version of its database in place. The
// publisher's rows are replaced by those of the downloaded database, the rows of
// every other user stay, media only the old version used are collected for
// deletion, and the local media are compared with the new ".files" list so that
// the caller can fetch what is missing. The constructor checks and prepares and
// reports the step count; each transfer() does one step.
//
// Obsolete media, and local copies that are not the file the new list names,
// are only collected during the run; the caller deletes them with
// deleteObsoleteFiles() after it has saved the upgraded title, so that a failed
// save or a revert never leaves a title that names missing files.

#include "document/content/titlefilesinfo.h"
#include "document/records/documentrecords.h"
#include "document/transfer/leftoutitems.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QFile;

namespace zt {

class ScrivoFile;
class SourceDocument;
class MergeDocuments;
class ImportZTBalancedSortTreePage;
class DocumentFiles;

// What the upgrade needs from above the store: the display name of a login in
// its messages, and dropping the queued downloads of the title's folder before
// the title's media change. The defaults show the login and drop nothing.
struct TitleUpgradeHost {
    std::function<QString(const QString &login)> displayName;
    std::function<void(const TitleFilesInfo &info)> dropFolderDownloads;
};
void setTitleUpgradeHost(const TitleUpgradeHost &host);

class TitleUpgrade {
public:
    // Takes over the downloaded database file and copies the list. *steps gets
    // -1 after a failure (the user has seen its message), else the step count
    // (at least 1). Requires an open current document.
    TitleUpgrade(int *steps, QFile *downloadedFile, const TitleFilesInfo &filesInfo);
    ~TitleUpgrade();
    TitleUpgrade(const TitleUpgrade &) = delete;
    TitleUpgrade &operator=(const TitleUpgrade &) = delete;

    // One step: the steps still to do, 0 when done, -1 on failure (message
    // shown, the document's unsaved changes rolled back).
    int transfer();
    // The rows of the user's data the merge left out, by the reason.
    LeftOutItems leftOut() const;
    int remainingSteps() const;
    // Closes and frees the engine and the downloaded database and deletes the
    // downloaded file; a second call does nothing.
    void release();

    // After transfer() returned 0: the entries still to fetch.
    const TitleFilesInfo &filesInfo() const { return m_filesInfo; }
    // Media-relative paths collected for deletion (plain files, single player
    // files, whole player folders).
    QStringList obsoleteFiles() const { return m_obsoleteFiles; }
    QStringList obsoletePlayerFiles() const { return m_obsoletePlayerFiles; }
    QStringList obsoletePlayerFolders() const { return m_obsoletePlayerFolders; }
    // Deletes the collected obsolete media and the copies that did not match
    // their entries (which stay in filesInfo, to be fetched again) inside the
    // title's media folder; call it only after the upgraded title was saved.
    // Returns the paths removed.
    QStringList deleteObsoleteFiles();

private:
    bool openChecked();
    bool applyPublisherSettings();
    bool rebuildChapters(QString *message);
    int fail();
    void keepFilesUsedBy(const DocumentFiles &inventory);
    // Drops the entry when its local copy has the listed size and MD5; another
    // copy is kept for deleteObsoleteFiles.
    void verifyEntry(int index);

    QFile *m_downloadedFile = nullptr;
    ScrivoFile *m_document = nullptr;
    SourceDocument *m_source = nullptr;
    DocumentRecord m_newDocument;
    QString m_newUpdatedOn;
    TitleFilesInfo m_filesInfo;
    QString m_titleMediaDir;
    QList<TitleFilesEntry> m_entriesCopy;
    QList<TitleFilesEntry> m_staleEntries; // present locally but not the listed file
    QList<ImportZTBalancedSortTreePage *> m_pages;
    QVector<ImportZTBalancedSortTreePage *> m_pageOrder;
    QList<int> m_pageIndexes;
    MergeDocuments *m_merge = nullptr;
    LeftOutItems m_leftOut; // of a merge already released
    QHash<QString, QString> m_publisherPreferences;
    QStringList m_obsoleteFiles;
    QStringList m_obsoletePlayerFiles;
    QStringList m_obsoletePlayerFolders;
    int m_mergeSteps = -1;
    int m_settingsPending = 0;
    int m_filesToVerify = 0;
    int m_finalFileSteps = 0;
    QList<QStringList> m_newFileGroups;
    QHash<QString, quint8> m_newPlayerFolders;
    bool m_released = false;
};

} // namespace zt
