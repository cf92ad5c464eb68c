/*
 * Replaces the publisher's content in the open title with that of a downloaded database and works
 * out which media must then be fetched or deleted. The constructor runs the checks in openChecked,
 * saves the title, deletes dropped rows, prepares the merge and rebuilds the chapters. Repeated
 * calls of transfer then finish the merge, apply the publisher's settings, verify local files one
 * by one and reconcile the file list, in that order. The source database lives until the settings
 * are applied; the later steps work from lists copied out of it. The files collected for deletion
 * are left on disk until the caller has saved the title and calls deleteObsoleteFiles.
 */
#include "document/transfer/titleupgrade.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "config/iniconfig.h"
#include "document/files/documentfiles.h"
#include "document/scrivofile.h"
#include "document/transfer/mergedocuments.h"
#include "document/transfer/pagekeys.h"
#include "document/transfer/publisherrows.h"
#include "document/transfer/publishersettings.h"
#include "document/transfer/sourcedocument.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace zt {

namespace {

// The context is spelled out because the helpers here are free functions without a tr() of their
// own. Text without a translation comes back as passed in.
QString upgradeTr(const char *text)
{
    return QCoreApplication::translate("zt::TitleUpgrade", text);
}

// A function-local static is built on first use, so setTitleUpgradeHost works whatever the order
// in which the program's other static objects are initialised.
TitleUpgradeHost &upgradeHost()
{
    static TitleUpgradeHost host;
    return host;
}

// Calling an empty std::function throws, so the login itself stands in when no host was set.
QString displayNameOf(const QString &login)
{
    const TitleUpgradeHost &host = upgradeHost();
    return host.displayName ? host.displayName(login) : login;
}

void upgradeCritical(const QString &text, const QString &title = QString())
{
    modalCritical(dialogParentWindow(), title.isEmpty() ? upgradeTr("Chyba") : title, text);
}

void upgradeWarning(const QString &text)
{
    modalWarning(dialogParentWindow(), upgradeTr("Chyba"), text);
}

// Paths compared as the file system sees them: canonical when both exist.
bool sameFilePath(const QString &a, const QString &b)
{
    // The existence test comes first because canonicalFilePath() is empty for a missing file, and
    // two different missing files would compare equal. Canonical paths also resolve symbolic
    // links, which the cleaned absolute paths used otherwise do not.
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// A media-relative path that names a file inside the media folder: relative,
// without "..", drive letter or empty segment ("\\" read as "/").
bool isInsideMediaPath(QString path)
{
    // The parameter is taken by value, so the caller's string keeps its backslashes.
    // "swf\abc\x.swf" passes as three segments; "a//b" and "swf/" fail on an empty segment, "../x"
    // on its first.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    return true;
}

// Qt replaces an existing connection when the same name is added again, so two upgrades must not
// have their source databases open at the same time.
const char *const upgradeConnection = "qt_sql_upgrade_src";

} // namespace

// Replaces both callbacks at once. The constructor of TitleUpgrade already uses them during its
// checks, so they have to be set before one is created.
void setTitleUpgradeHost(const TitleUpgradeHost &host)
{
    upgradeHost() = host;
}

// *steps is set to -1 before anything else, so each early way out reports failure. Whatever
// openChecked had opened by then is freed by the destructor through release().
TitleUpgrade::TitleUpgrade(int *steps, QFile *downloadedFile, const TitleFilesInfo &filesInfo)
    : m_downloadedFile(downloadedFile), m_document(currentDocument()), m_filesInfo(filesInfo)
{
    *steps = -1;
    if (!m_document)
        return;
    if (openChecked())
        *steps = remainingSteps();
}

TitleUpgrade::~TitleUpgrade()
{
    // The merge was handed pointers to these pages, so it is destroyed before they are.
    release();
    qDeleteAll(m_pages);
    m_pages.clear();
}

// Adds up the phases of transfer(). With 3 merge steps, 10 files to verify and 2 final steps the
// count is 1 + 3 + 10 + 2 = 16. It means something only after openChecked succeeded, as
// m_mergeSteps is negative until then.
int TitleUpgrade::remainingSteps() const
{
    // The obsolete media are deleted by the caller after its save, not by steps.
    return m_settingsPending + m_mergeSteps + m_filesToVerify + m_finalFileSteps;
}

// Sums what release() saved and what a live merge still holds. Since release() clears m_merge,
// nothing is counted twice and the result stays valid after the merge is gone.
LeftOutItems TitleUpgrade::leftOut() const
{
    LeftOutItems all = m_leftOut;
    if (m_merge)
        all += m_merge->leftOut();
    return all;
}

// The order matters: the merge reads from the source, the source holds the connection, and the
// connection holds the file. Each is let go before the thing it depends on. Every pointer is
// nulled, which makes a repeated call harmless.
void TitleUpgrade::release()
{
    // Saved before the delete, otherwise leftOut() would lose these rows once the settings step
    // has run.
    if (m_merge)
        m_leftOut += m_merge->leftOut();
    delete m_merge;
    m_merge = nullptr;
    m_pageOrder.clear();
    if (m_source) {
        m_source->close();
        delete m_source;
        m_source = nullptr;
    }
    // Qt wants no QSqlDatabase object of a connection left when it is removed, hence after the
    // source is deleted. The test covers runs that failed before the connection was added.
    if (QSqlDatabase::contains(QLatin1String(upgradeConnection)))
        QSqlDatabase::removeDatabase(QLatin1String(upgradeConnection));
    if (m_downloadedFile) {
        m_downloadedFile->close();
        removeFileForced(*m_downloadedFile);
        delete m_downloadedFile;
        m_downloadedFile = nullptr;
    }
}

// Runs the checks from cheap to costly and changes no rows before the save in step 15. Failures up
// to step 17 therefore just return; from step 18 on the document has been edited, so a failure
// also reverts it to that save.
bool TitleUpgrade::openChecked()
{
    // 1. Home-folder mode and media folder.
    const int mode = homeFolderMode();
    m_filesInfo.inHome = mode != 0;
    // A positive mode adds a comparison with the documents folder before the one with the title's
    // media folder; zero or a negative mode leaves just the latter. See the end of transfer().
    m_finalFileSteps = mode > 0 ? 2 : 1;
    m_titleMediaDir = mediaBaseDir(mode != 0);
    if (!m_titleMediaDir.endsWith(QLatin1Char('/')))
        m_titleMediaDir += QLatin1Char('/');

    // 2. The open file must be the title the list names.
    QString folder = titleFolderPathOf(m_filesInfo);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString expected = folder + QString::fromUtf8(m_filesInfo.databasePath);
    const QString current = m_document->fileName();
    if (!sameFilePath(current, expected)) {
        upgradeCritical(upgradeTr("Nesouhlasí cesty %1 a %2.")
                            .arg(QDir::toNativeSeparators(current), QDir::toNativeSeparators(expected)));
        return false;
    }
    // 3. Its folder must be the media folder.
    const QString expectedFolder = QFileInfo(expected).absolutePath();
    // Step 2 has shown that the expected path is the open file, so this compares the media folder
    // with the folder the open file is in. The trailing slash added above makes no difference to
    // sameFilePath.
    if (!sameFilePath(m_titleMediaDir, expectedFolder)) {
        upgradeCritical(upgradeTr("Nesouhlasí složky %1 a %2.")
                            .arg(QDir::toNativeSeparators(m_titleMediaDir), QDir::toNativeSeparators(expectedFolder)));
        return false;
    }
    // 4.
    m_filesInfo.workbooks.clear();
    m_filesInfo.databaseSize = 0;

    // 5. The downloaded database on a connection of its own, refused unless it
    // is an intact document.
    if (!m_downloadedFile) {
        upgradeCritical(upgradeTr("Nepodařilo se otevřít databázi s aktualizací titulu."), upgradeTr("Chybná databáze"));
        return false;
    }
    // Closing writes out what QFile still buffers, so SQLite, which opens the file by name, sees
    // all of it.
    m_downloadedFile->close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(upgradeConnection));
        const QString error = openSourceDatabase(db, m_downloadedFile->fileName(), nullptr, true);
        if (!error.isEmpty()) {
            // The local handle is emptied first, since removeDatabase must not find the connection
            // still in use. On success the inner block ends the handle's life, and the copy given
            // to the SourceDocument keeps the connection.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QLatin1String(upgradeConnection));
            upgradeCritical(upgradeTr("Nepodařilo se otevřít databázi s aktualizací titulu."),
                            upgradeTr("Chybná databáze"));
            return false;
        }
        m_source = new SourceDocument(new QSqlDatabase(db));
    }
    // 6.
    m_newDocument = readDocumentRecord(*m_source->database(), 1);
    // The document record is expected under id 1; any other id in the result means it could not be
    // read.
    if (m_newDocument.id != 1) {
        upgradeCritical(upgradeTr("Nepodařilo se otevřít databázi s aktualizací titulu."), upgradeTr("Chybná databáze"));
        return false;
    }
    const DocumentRecord currentRecord = m_document->document();
    const QString publisher = currentRecord.createdBy;
    // 7. Publisher.
    if (m_newDocument.createdBy != publisher) {
        // Logins are what is compared; display names appear just in the message.
        upgradeWarning(upgradeTr("Aktualizaci vypublikoval uživatel \"") + displayNameOf(m_newDocument.createdBy)
                       + upgradeTr("\", zatímco stávající dokument vypublikoval uživatel \"")
                       + displayNameOf(publisher) + QStringLiteral("\"."));
        return false;
    }
    // 8. Publication time.
    if (m_newDocument.createdOn != currentRecord.createdOn) {
        upgradeWarning(upgradeTr("Aktualizace byla vypublikována v čase \"") + m_newDocument.createdOn
                       + upgradeTr("\", zatímco stávající dokument byl vypublikován v čase \"")
                       + currentRecord.createdOn + QStringLiteral("\"."));
        return false;
    }
    // 9. Newness: the stored form sorts as time does; equal times are refused.
    m_newUpdatedOn = m_newDocument.updatedOn;
    if (!(currentRecord.updatedOn < m_newDocument.updatedOn)) {
        upgradeWarning(upgradeTr("Aktualizace neproběhne, protože stažená databáze není novější než stávající.")
                       + upgradeTr("\nČas změny stávající databáze: ") + currentRecord.updatedOn
                       + upgradeTr("\nČas změny stažené databáze: ") + m_newDocument.updatedOn);
        return false;
    }
    // 10. The top-level pages of the new version.
    const QList<PageRow> rows = ScrivoFile::allPages(m_source->database());
    QList<AuditItems> newPages;
    // newPages takes every row, since the deletion of dropped rows needs subpages too, while
    // m_pages takes the rows with an empty sub. Rows A, a subpage of A, and B give three newPages,
    // two m_pages and the indexes 0 and 1.
    for (const PageRow &row : rows) {
        newPages.append(row);
        if (!row.sub.isEmpty())
            continue;
        m_pageIndexes.append(m_pages.size());
        m_pages.append(new ImportZTBalancedSortTreePage(row));
    }
    if (m_pages.isEmpty()) {
        upgradeCritical(upgradeTr("Z databáze s aktualizací titulu se nepodařilo načíst žádnou stránku."));
        return false;
    }
    // 11. The publisher's rows of the new version.
    PublisherRows incoming;
    {
        QString message;
        if (!loadPublisherRows(incoming, publisher, m_source->database(), true, &message)) {
            upgradeCritical(message);
            return false;
        }
        if (!loadUserPreferences(m_publisherPreferences, publisher, m_source->database())) {
            upgradeCritical(upgradeTr("Z databáze s aktualizací titulu se nepodařilo načíst preference."));
            return false;
        }
    }
    // 12, 13. What the new version uses.
    const bool reduced = !isInternalFullDownload();
    {
        bool ok = false;
        DocumentFiles inventory(ok, m_source->database(), 0, QString(), reduced);
        if (!ok) {
            upgradeCritical(upgradeTr("V databázi s aktualizací titulu se nepodařilo identifikovat používané soubory."));
            return false;
        }
        // Entries the new version does not use go before the count is taken, so no step is spent
        // on verifying them.
        m_filesInfo.dropUnreferenced(inventory);
        m_filesToVerify = m_filesInfo.entries.size();
        if (m_finalFileSteps == 2) {
            // Copied before the verification steps start removing entries, because the comparison
            // with the documents folder needs the list as it was.
            m_entriesCopy = m_filesInfo.entries;
            m_newFileGroups = inventory.fileGroups;
        }
        m_newPlayerFolders = inventory.exerciseFolderModes;
        // 14. The title's queued downloads go; the document's own list is reset.
        if (upgradeHost().dropFolderDownloads)
            upgradeHost().dropFolderDownloads(m_filesInfo);
        m_document->setTitleFilesInfo(TitleFilesInfo());
        // 15. From here on a revert goes back to this save; without it a
        // revert would take the title's unsaved work with it.
        if (!m_document->save()) {
            upgradeCritical(upgradeTr("Titul se před aktualizací nepodařilo uložit. Aktualizace se neprovedla, "
                                      "neuložené změny zůstávají v titulu."));
            return false;
        }
        // 16. The publisher's media of the installed title ...
        bool okOwn = false;
        DocumentFiles own(okOwn, nullptr, DocumentFiles::ExcludeHomeItems | DocumentFiles::OnlyLoginItems, publisher,
                          reduced);
        if (!okOwn) {
            upgradeCritical(upgradeTr("Nepodařilo se identifikovat soubory používané publikujícím uživatelem."));
            return false;
        }
        // The three lists start with all the publisher's installed media and are then narrowed
        // twice: by what the new version uses and by what the other users' rows use. What is left
        // is what deleteObsoleteFiles removes, so both subtractions must happen before it may run.
        own.collectForCopy(m_obsoleteFiles, m_obsoletePlayerFiles, m_obsoletePlayerFolders);
        keepFilesUsedBy(inventory);
        // 17. ... less what any other user's rows use.
        bool okOthers = false;
        DocumentFiles others(okOthers, nullptr, DocumentFiles::OtherLoginItems, publisher, reduced);
        if (!okOthers) {
            upgradeCritical(upgradeTr("Nepodařilo se identifikovat soubory používané nepublikujícími uživateli."));
            return false;
        }
        keepFilesUsedBy(others);
    }
    // 18. The publisher's rows the new version dropped go before the merge.
    {
        PublisherRows installed;
        QString message;
        if (!loadPublisherRows(installed, publisher, nullptr, false, &message)) {
            upgradeCritical(message);
            return false;
        }
        // The previous value is remembered and put back rather than set to false, as the caller
        // may already have switched the checks to silent. It is restored before the result is
        // tested, so the failure path leaves it right as well.
        const bool quietBefore = m_document->silentOwnerChecks;
        m_document->silentOwnerChecks = true;
        bool deleted = false;
        {
            // The inner block limits the override to the deletion; it has ended before any revert
            // or message.
            ScrivoFile::CreatedByOverrideScope scope(m_document, publisher);
            deleted = deleteDroppedPublisherRows(m_document, publisher, installed, incoming, newPages);
        }
        m_document->silentOwnerChecks = quietBefore;
        if (!deleted) {
            m_document->revertChanges();
            upgradeCritical(upgradeTr("Chyba při mazání zaniklých dat z databáze."));
            return false;
        }
    }

    // 19. The merge writes only the publisher's rows: the map names no one else.
    const bool quietBefore = m_document->silentOwnerChecks;
    m_document->silentOwnerChecks = true;
    // Orders the pages for the merge. m_pages remains the list through which the destructor frees
    // them; release() merely clears this one.
    m_pageOrder = sortPagesByOrd(m_pages);
    MergeArguments arguments;
    arguments.userMap.insert(publisher, publisher);
    arguments.checkUsers = false;
    arguments.source = m_source;
    arguments.targetMediaDir = m_titleMediaDir;
    arguments.pageDescs = m_pageOrder;
    arguments.pageIndexes = m_pageIndexes;
    arguments.questions = true;
    // The bounds are so wide that the change time excludes no realistic row.
    arguments.changedFrom = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    arguments.changedTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
    arguments.deleteMissing = true;
    // Deletions are counted from the publication time, which step 8 has shown to be equal in both
    // versions.
    arguments.deleteFrom = parseDbDateTime(m_newDocument.createdOn);
    arguments.deleteTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
    arguments.mode = MergeUpgrade;
    QString message, caption;
    // Works like the constructor of this class: a negative step count means failure, with the text
    // in message and caption. Zero is a success, and transfer() then begins with the settings.
    m_merge = new MergeDocuments(&m_mergeSteps, &message, &caption, arguments);
    // 20. The chapters of the new version.
    if (m_mergeSteps >= 0) {
        // Has to follow the construction of the merge, because rebuildChapters asks it for the new
        // page ids. A failure is turned into a negative step count, so that both kinds share the
        // revert below.
        ScrivoFile::CreatedByOverrideScope scope(m_document, publisher);
        QString chapterMessage;
        if (!rebuildChapters(&chapterMessage)) {
            m_mergeSteps = -1;
            caption = upgradeTr("Chyba");
            message = chapterMessage;
        }
    }
    // 21.
    m_document->silentOwnerChecks = quietBefore;
    if (m_mergeSteps < 0) {
        m_document->revertChanges();
        upgradeCritical(message, caption);
        return false;
    }
    m_settingsPending = 1;
    return true;
}

// Narrows the deletion lists to what the given inventory does not need. It runs once for the new
// version and once for the other users, so a path must pass both times to be deleted. The loops go
// backwards because removeAt shifts the entries behind the index.
void TitleUpgrade::keepFilesUsedBy(const DocumentFiles &inventory)
{
    for (int i = m_obsoleteFiles.size() - 1; i >= 0; --i) {
        if (inventory.contains(m_obsoleteFiles.at(i)))
            m_obsoleteFiles.removeAt(i);
    }
    for (int i = m_obsoletePlayerFiles.size() - 1; i >= 0; --i) {
        const QString path = m_obsoletePlayerFiles.at(i).toLower();
        // "Stays" means stays on the list, that is, will be deleted. A path of any other shape
        // than swf/folder/file leaves the list and its file is kept.
        bool stays = false;
        if (path.startsWith(QLatin1String("swf/"))) {
            // For "swf/abc/x.swf" the slash is found at 7 and mid(4, 3) gives "abc". The lookup
            // uses lower case, so the keys of exerciseFolderModes have to be lower case as well.
            const int slash = path.indexOf(QLatin1Char('/'), 4);
            if (slash > 4) {
                const QString folder = path.mid(4, slash - 4);
                const auto it = inventory.exerciseFolderModes.constFind(folder);
                if (it == inventory.exerciseFolderModes.constEnd())
                    stays = true; // the folder is not used at all
                else if (it.value() == 1 && !inventory.contains(m_obsoletePlayerFiles.at(i)))
                    stays = true;
            }
        }
        if (!stays)
            m_obsoletePlayerFiles.removeAt(i);
    }
    for (int i = m_obsoletePlayerFolders.size() - 1; i >= 0; --i) {
        const QString path = m_obsoletePlayerFolders.at(i).toLower();
        // A whole folder is deleted just when it lies under swf/ and the inventory does not know
        // it: "swf/abc" is looked up as "abc".
        if (!(path.startsWith(QLatin1String("swf/")) && !inventory.exerciseFolderModes.contains(path.mid(4))))
            m_obsoletePlayerFolders.removeAt(i);
    }
}

// Reads the new tree completely before touching the installed one, so a failed read changes
// nothing. Later failures leave a partly built tree, which openChecked reverts.
bool TitleUpgrade::rebuildChapters(QString *message)
{
    struct Chapter {
        int id;
        ChapterRecord record;
    };
    QHash<int, QList<Chapter>> childrenOf;
    int total = 0;
    {
        QSqlQuery q(*m_source->database());
        if (!q.exec(QStringLiteral(
                "select id, parent_id, desc, show_in_panel, right_part, page_id from chapters where parent_id > 0 "
                "order by parent_id, id;"))) {
            *message = upgradeTr("Z databáze s aktualizací titulu se nepodařilo načíst kapitoly.");
            return false;
        }
        while (q.next()) {
            Chapter c{q.value(0).toInt(),
                      ChapterRecord(q.value(1).toInt(), q.value(5).toInt(), q.value(2).toString(),
                                    q.value(3).toInt() == 1, q.value(4).toInt() == 1)};
            // Grouped by parent for the walk below; the query's order keeps siblings in the order
            // of their ids.
            childrenOf[c.record.parentId].append(c);
            ++total;
        }
    }
    // The chapters table records no author, so the installed tree cannot be told
    // apart by user: it is replaced whole by the new version's tree.
    if (!m_document->deleteAllChapters()) {
        *message = upgradeTr("Došlo k chybě při mazání kapitol.");
        return false;
    }
    // The root must get id 1, because the walk maps the source's root 1 to the installed root 1.
    if (m_document->insertChapter(ChapterRecord(0, 0, QStringLiteral("root"), false, false)) != 1) {
        *message = upgradeTr("Nepodařilo se vytvořit kořen kapitol.");
        return false;
    }
    // Breadth first from the root, so that every parent exists before its
    // children; what is left unreached is an orphan or part of a cycle.
    QHash<int, int> mapped;
    mapped.insert(1, 1);
    QList<int> queue{1};
    int inserted = 0;
    while (!queue.isEmpty()) {
        // Source chapters 5 (parent 1) and 7 (parent 5) go in as follows: 5 is inserted under 1
        // and gets, say, id 2; then 7 is taken from the children of 5 and inserted with parent 2.
        const int oldParent = queue.takeFirst();
        for (const Chapter &c : childrenOf.value(oldParent)) {
            // An id already mapped is not inserted again, which also keeps the walk finite.
            if (mapped.contains(c.id))
                continue;
            ChapterRecord record = c.record;
            record.parentId = mapped.value(oldParent);
            record.pageId = m_merge->mappedPageId(c.record.pageId, 0);
            const int newId = m_document->insertChapter(record);
            // 1 belongs to the root, so a valid new chapter has a higher id.
            if (newId <= 1) {
                *message = upgradeTr("Nepodařilo se vytvořit kapitolu.");
                return false;
            }
            mapped.insert(c.id, newId);
            queue.append(c.id);
            ++inserted;
        }
    }
    // If 12 chapters were read and two of them point at each other, 10 are inserted and the
    // upgrade fails rather than dropping two silently.
    if (inserted != total) {
        *message = upgradeTr("Nepodařilo se získat id kapitoly.");
        return false;
    }
    return true;
}

// Expects the message to have been shown already, as applyPublisherSettings does before it returns
// false.
int TitleUpgrade::fail()
{
    m_document->revertChanges();
    return -1;
}

int TitleUpgrade::transfer()
{
    // The phases are tried in a fixed order and each call returns after one unit of work. The
    // count comes from merge() itself, so a call need not lower it by exactly one.
    if (m_mergeSteps != 0) {
        const bool quietBefore = m_document->silentOwnerChecks;
        m_document->silentOwnerChecks = true;
        QString message, caption;
        m_mergeSteps = m_merge->merge(&message, &caption);
        m_document->silentOwnerChecks = quietBefore;
        if (m_mergeSteps < 0) {
            m_document->revertChanges();
            upgradeCritical(message, caption);
            return -1;
        }
        return remainingSteps();
    }
    if (m_settingsPending != 0) {
        if (!applyPublisherSettings())
            return fail();
        // From here on nothing reads the source database. The settings step comes first because
        // its data belongs to the same unsaved changes as the merge.
        release();
        m_settingsPending = 0;
        return remainingSteps();
    }
    if (m_filesToVerify > 0) {
        // Lowered first, then used as the index: three entries are verified as 2, 1, 0. Going from
        // the end, verifyEntry can remove an entry without shifting those still to be checked.
        --m_filesToVerify;
        verifyEntry(m_filesToVerify);
        return remainingSteps();
    }
    if (m_finalFileSteps > 0) {
        --m_finalFileSteps;
        LocalFileHash hash;
        // Reached just when two final steps were planned. The next call, or the first if one was
        // planned, takes the other branch and compares with the title's own media folder.
        if (m_finalFileSteps == 1) {
            const QString folder = QFileInfo(QString::fromUtf8(m_filesInfo.databasePath)).path();
            buildLocalFileHash(hash, dataDocumentsPath() + folder);
            m_filesInfo.collectMissing(hash, m_newFileGroups, m_newPlayerFolders, m_entriesCopy);
        } else {
            buildLocalFileHash(hash, m_titleMediaDir);
            m_filesInfo.dropLocalFiles(hash);
            fixFlashPlayerPages(m_filesInfo, hash, m_newPlayerFolders);
        }
        // A local copy that did not match its entry is still there until the
        // caller's save, so the entry must stay although a file is there.
        for (const TitleFilesEntry &stale : m_staleEntries) {
            // This runs after each of the final steps, so an entry that is still listed or was put
            // back earlier must not be added a second time.
            bool listed = false;
            for (const TitleFilesEntry &entry : m_filesInfo.entries)
                listed = listed || entry.path == stale.path;
            if (!listed)
                m_filesInfo.entries.append(stale);
        }
    }
    return remainingSteps();
}

void TitleUpgrade::verifyEntry(int index)
{
    const QString path = m_filesInfo.localFilePath(index);
    // Without a local path there is nothing to compare, and the entry stays listed.
    if (path.isEmpty())
        return;
    if (m_filesInfo.localFileMatches(index)) {
        m_filesInfo.entries.removeAt(index);
        return;
    }
    // Fetched again, at once or when a page needs it: the copy goes once the
    // upgraded title is saved (deleteObsoleteFiles), and its entry stays listed.
    const QFileInfo about(path);
    // exists() follows links and is false for a dangling one, so links are asked for separately.
    if (about.exists() || about.isSymLink())
        m_staleEntries.append(m_filesInfo.entries.at(index));
}

// Goes through the collected paths and returns those really removed, in the form in which they
// were collected. A path that is refused or cannot be deleted is passed over without a message.
QStringList TitleUpgrade::deleteObsoleteFiles()
{
    QStringList removed;
    const QDir media(m_titleMediaDir);
    const QString root = QFileInfo(m_titleMediaDir).canonicalFilePath();
    const auto inside = [&](const QString &relative) {
        if (!isInsideMediaPath(relative))
            return QString();
        QString path = relative;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString full = media.filePath(path);
        // The folder holding the entry must lie inside the media folder; the entry
        // itself may be a link, which is removed and never followed.
        const QString parent = QFileInfo(QFileInfo(full).absolutePath()).canonicalFilePath();
        // An empty root would reduce the prefix to "/" and let any absolute path match. The slash
        // after the root keeps "/media/title2" from passing as part of "/media/title". A parent
        // that does not exist has an empty canonical path and is refused too.
        if (root.isEmpty() || parent.isEmpty() || !(parent == root || parent.startsWith(root + QLatin1Char('/'))))
            return QString();
        return full;
    };
    QStringList files = m_obsoleteFiles + m_obsoletePlayerFiles;
    for (const TitleFilesEntry &stale : qAsConst(m_staleEntries))
        files << QString::fromUtf8(stale.path);
    for (const QString &relative : qAsConst(files)) {
        const QString full = inside(relative);
        if (full.isEmpty())
            continue;
        const QFileInfo info(full);
        if ((info.isFile() || info.isSymLink()) && QFile::remove(full))
            removed << relative;
    }
    for (const QString &relative : m_obsoletePlayerFolders) {
        const QString full = inside(relative);
        // Exactly two segments, as in "swf/abc", are required, so a bare "swf" can never take all
        // player folders with it.
        if (full.isEmpty() || relative.split(QLatin1Char('/')).size() != 2)
            continue;
        const QFileInfo info(full);
        // Links are handled first because isDir() follows them, and removeRecursively would then
        // delete the contents of the folder the link points to.
        if (info.isSymLink()) {
            if (QFile::remove(full))
                removed << relative;
        } else if (info.isDir() && QDir(full).removeRecursively()) {
            removed << relative;
        }
    }
    // Cleared even if some deletions failed, so a second call finds nothing to do and the
    // obsolete-path getters return empty lists.
    m_obsoleteFiles.clear();
    m_obsoletePlayerFiles.clear();
    m_staleEntries.clear();
    m_obsoletePlayerFolders.clear();
    return removed;
}

} // namespace zt

namespace zt {

// Works from the copies openChecked made of the new record and preferences. With a=1, b=2
// installed and a=1, c=3 incoming, b is deleted, a is left alone and c is not added.
bool TitleUpgrade::applyPublisherSettings()
{
    const QString publisher = m_newDocument.createdBy;
    ScrivoFile::CreatedByOverrideScope scope(m_document, publisher);
    // Preferences the publisher dropped go, changed ones follow; new ones are
    // not added.
    const QMap<QString, QString> installed = m_document->preferencesCreatedBy(publisher);
    for (auto it = installed.constBegin(); it != installed.constEnd(); ++it) {
        const auto incoming = m_publisherPreferences.constFind(it.key());
        if (incoming == m_publisherPreferences.constEnd()) {
            if (!m_document->deletePreference(it.key())) {
                upgradeCritical(upgradeTr("Nepodařilo se smazat preferenci \"%1\".").arg(it.key()));
                return false;
            }
        } else if (incoming.value() != it.value()) {
            if (!m_document->setPreference(it.key(), incoming.value())) {
                upgradeCritical(upgradeTr("Nepodařilo se nastavit hodnotu preference \"%1\".").arg(it.key()));
                return false;
            }
        }
    }
    DocumentRecord record = m_document->document();
    const DocumentRecord &n = m_newDocument;
    // Just these nine fields are taken over, and the record is written only if one differs. A
    // field added here has to go into both the comparison and the assignments.
    if (record.name != n.name || record.desc != n.desc || record.dblPg != n.dblPg || record.width != n.width
        || record.height != n.height || record.txt2img != n.txt2img || record.startPage != n.startPage
        || record.assocZtFile != n.assocZtFile || record.bgcol1 != n.bgcol1) {
        record.name = n.name;
        record.desc = n.desc;
        record.dblPg = n.dblPg;
        record.width = n.width;
        record.height = n.height;
        record.txt2img = n.txt2img;
        record.startPage = n.startPage;
        record.assocZtFile = n.assocZtFile;
        record.bgcol1 = n.bgcol1;
        m_document->updateDocument(record);
    }
    const QString styles = m_document->document().styles;
    // Style sheets are kept out of the field copy because the installed sheet is combined with the
    // new one instead of being overwritten.
    if (styles != n.styles)
        m_document->updateDocumentStyles(mergedStyleSheet(styles, n.styles));
    // Step 9 of openChecked compares this stamp; once it holds the new version's time, offering
    // the same download again is refused as not newer.
    m_document->setDocumentUpdatedOn(m_newUpdatedOn);
    m_document->invalidateUserLayers();
    return true;
}

} // namespace zt
