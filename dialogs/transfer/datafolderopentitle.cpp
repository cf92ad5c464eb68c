/*
 * Looks for a data file of the opened title in the documents folder beside the program and offers
 * to rescue the users' changes in it. checkDataFolderOpenTitle opens that file as a second
 * database, compares it with the title and collects whose data and which pages are concerned; the
 * dialog then imports, postpones or asks for deletion. The dialog only sets a flag for deletion.
 * The folder is removed after the dialog is gone and the source closed, since Windows does not
 * normally delete a database file that is still open.
 */
#include "dialogs/transfer/datafolderopentitle.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "dialogs/transfer/exportzt.h"
#include "dialogs/transfer/progressdialogmerge.h"
#include "document/records/pagerow.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "document/transfer/exportprune.h"
#include "document/transfer/itemmediacopy.h"
#include "document/transfer/mergedocuments.h"
#include "document/transfer/sourcedocument.h"
#include "platform/elevation.h"
#include "platform/username.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExp>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace zt {

namespace {

// The free functions translate in the dialog's context, so all texts here are found under one
// name.
QString rescueTr(const char *text)
{
    return QCoreApplication::translate("DataFolderOpenTitle", text);
}

// The same name is used to add and to remove the connection. Adding it again would replace the
// connection in use, so two checks must not overlap.
const char *const kRescueConnection = "DataFolderSrc";

QString earlierDocumentsFolder()
{
    // Built from the program's own folder, not the current directory. The path still contains
    // "..", so it must be made canonical before it is compared with another.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../documents");
}

void offerDataFolderDeletion(const QString &message, const QString &file)
{
    // The message must hold %1 for the user name and %2 for the file; the question about the
    // folder is appended to it.
    const QString text = message.arg(windowsUserName(), QDir::toNativeSeparators(file))
        + rescueTr(" Chcete složku \"%1\" smazat?").arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    // Two questions, both with No as default, come before the removal; a No to the first skips the
    // second.
    if (modalWarning(dialogParentWindow(), rescueTr("Varování"), text, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No)
            == QMessageBox::Yes
        && confirmDataFolderDeletion(file, dialogParentWindow()))
        removeDataFolder(file, true);
}

} // namespace

QString earlierDataFile(const QString &titlePath, const QString &dataDocumentsFolder)
{
    // Just a folder and a file name are accepted: "Title/title.db" below the data documents folder
    // leads to "../documents/Title/title.db" beside the program. A file directly in the folder,
    // one level deeper, or a path starting with ".." gives an empty string, which the caller takes
    // as no earlier file.
    const QString relative = relativePathInDir(QFileInfo(titlePath).absoluteFilePath(), QDir(dataDocumentsFolder));
    const QStringList parts = relative.split(QRegExp(QStringLiteral("[/\\\\]")));
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty() || parts.at(0) == QLatin1String(".."))
        return QString();
    return earlierDocumentsFolder() + QLatin1Char('/') + relative;
}

bool confirmDataFolderDeletion(const QString &file, QWidget *parent)
{
    // Names the folder and not the file, because everything in it goes; both the offer above and
    // the dialog's delete button ask this.
    return modalWarning(parent, rescueTr("Smazat úpravy"),
                        rescueTr("Opravdu si přejete složku \"%1\" smazat?")
                            .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath())),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void removeDataFolder(const QString &file, bool report)
{
    // Only a title folder directly inside the earlier documents folder, reached
    // without links.
    const QFileInfo folder(QFileInfo(file).absolutePath());
    // Empty when the earlier documents folder does not exist, and then nothing is removed.
    const QString documents = QFileInfo(earlierDocumentsFolder()).canonicalFilePath();
    // Both sides are compared in canonical form. "documents/Title" passes because its parent is
    // the documents folder; "documents/Title/media" fails, and so does the documents folder
    // itself. Loosening this test would let the recursive removal reach other folders.
    const bool inside = !documents.isEmpty() && !folder.isSymLink() && folder.isDir()
        && QFileInfo(folder.canonicalFilePath()).absolutePath() == documents
        && folder.canonicalFilePath() != documents;
    if (inside) {
        // The data file goes first, then the rest of the folder.
        removeFile(file);
        removeDirRecursive(folder.canonicalFilePath());
    }
    // Success is judged by whether the file is still there, so a folder refused by the test above
    // is reported too. With report off a failure stays silent.
    if (report && QFileInfo::exists(file))
        modalWarning(dialogParentWindow(), rescueTr("Nelze smazat"),
                     rescueTr("Soubor \"%1\" se nepodařilo smazat.").arg(QDir::toNativeSeparators(file)),
                     QMessageBox::Ok);
}

// Returns false in one case only: an earlier file exists but noQuestions forbids asking about it.
// All other ends return true, errors included, so a true result does not mean that anything was
// imported.
bool checkDataFolderOpenTitle(const QString &titlePath, const QString &dataDocumentsFolder, bool noQuestions)
{
    ScrivoFile *title = currentDocument();
    // An elevated process or a missing title ends the check before any path is looked at.
    if (isProcessElevated() || !title)
        return true;
    const QString file = earlierDataFile(titlePath, dataDocumentsFolder);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return true;
    // The title itself at that place, also through a link.
    if (QFileInfo(file).canonicalFilePath() == QFileInfo(titlePath).canonicalFilePath())
        return true;
    // Decided before the file is opened, so false says nothing about whether it holds changes
    // worth importing.
    if (noQuestions)
        return false;

    // Kept on the heap so that the failure branch can destroy the handle before it removes the
    // connection.
    auto *db = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kRescueConnection)));
    db->setDatabaseName(file);
    bool opened = db->open();
    // SQLite opens a file without reading it, so open() succeeds even on one that is no database.
    // Reading sqlite_master forces the first real access.
    if (opened) {
        QSqlQuery probe(*db);
        opened = probe.exec(QStringLiteral("select count(*) from sqlite_master")) && probe.next();
    }
    if (!opened) {
        // The order matters: Qt expects a connection to be closed and its handle gone before
        // removeDatabase.
        db->close();
        delete db;
        QSqlDatabase::removeDatabase(QLatin1String(kRescueConnection));
        QFile readable(file);
        if (readable.open(QIODevice::ReadOnly))
            offerDataFolderDeletion(rescueTr("Pod Vaším uživatelským účtem Windows \"%1\" existuje soubor \"%2\", "
                                             "který se nepodařilo otevřít jako databázi."),
                                    file);
        else
            modalWarning(dialogParentWindow(), rescueTr("Varování"),
                         rescueTr("Pod Vaším uživatelským účtem Windows \"%1\" existuje soubor \"%2\", který nelze "
                                  "číst.")
                             .arg(windowsUserName(), QDir::toNativeSeparators(file)),
                         QMessageBox::Ok);
        return true;
    }

    SourceDocument source(db);
    // The creator in this record stands for the publisher below; rows of that login are not
    // counted as user changes.
    const DocumentRecord record = readDocumentRecord(*db, 1);
    const QString noData = rescueTr("Pod Vaším uživatelským účtem Windows \"%1\" existuje databáze \"%2\", ze které "
                                    "se nepodařilo načíst data.");
    // Maps a login in the source to the login it is imported under. Both are equal at first; the
    // import may later change the entry of the anonymous user, whose key is empty.
    QMap<QString, QString> users;
    {
        QSqlQuery q(*db);
        if (!q.exec(QStringLiteral("select distinct created_by from pages union select distinct created_by from items "
                                   "union select distinct created_by from image_maps union select distinct created_by "
                                   "from item_groups union select distinct created_by from photo_albums"))) {
            source.close();
            offerDataFolderDeletion(noData, file);
            return true;
        }
        while (q.next()) {
            const QString key = anonymousToEmpty(q.value(0).toString());
            // Without a known publisher every creator counts as a user, the anonymous one
            // included.
            if (record.createdBy.isEmpty() || key != record.createdBy)
                users.insert(key, key);
        }
    }
    // Nobody but the publisher created anything, so there is nothing to rescue and the folder goes
    // without a question.
    if (users.isEmpty()) {
        source.close();
        removeDataFolder(file, false);
        return true;
    }

    QList<ImportZTBalancedSortTreePage *> keys;
    QMultiHash<int, PageRow> subPages;
    for (const PageRow &row : ScrivoFile::allPages(db)) {
        // A row with a positive masterId is a subpage and is filed under its master; the others
        // are top-level pages. The query on the title below draws the same line.
        if (row.masterId > 0)
            subPages.insert(row.masterId, row);
        else
            keys.append(new ImportZTBalancedSortTreePage(row));
    }
    // Every return from here on has to call this first. It also deletes the page objects, so
    // pages, which holds the same pointers, must not be used afterwards.
    auto finish = [&]() {
        source.close();
        qDeleteAll(keys);
    };
    if (keys.isEmpty()) {
        finish();
        offerDataFolderDeletion(noData, file);
        return true;
    }
    QList<AuditItems> titlePages;
    {
        // Only the title's top-level pages are read, with just the fields isSameRow gets to
        // compare.
        QSqlQuery q(title->connection());
        if (!q.exec(QStringLiteral("select id, created_by, created_on, sync_id from pages where master_id is null or "
                                   "master_id < 1"))) {
            finish();
            modalCritical(dialogParentWindow(), rescueTr("Chyba"),
                          rescueTr("Z databáze \"%1\" se nepodařilo načíst stránky.")
                              .arg(QDir::toNativeSeparators(titlePath)),
                          QMessageBox::Ok);
            return true;
        }
        while (q.next()) {
            AuditItems page;
            page.id = q.value(0).toInt();
            page.createdBy = q.value(1).toString();
            page.createdOn = q.value(2).toString();
            page.syncId = q.value(3).toString().toLatin1();
            titlePages.append(page);
        }
    }
    // From here pages are addressed by their index in this sorted vector: matched, importPages and
    // pageIndexes all hold such indexes, while otherVersionPageIds holds database ids.
    const QVector<ImportZTBalancedSortTreePage *> pages = sortPagesByOrd(keys);
    QList<int> matched;
    // Stops at the first hit, so an index enters matched at most once even when several title
    // pages fit.
    for (int i = 0; i < pages.size(); ++i)
        for (int t = titlePages.size() - 1; t >= 0; --t)
            if (pages.at(i)->isSameRow(titlePages.at(t))) {
                matched.append(i);
                break;
            }

    MergeArguments arguments;
    arguments.userMap = users;
    arguments.source = &source;
    arguments.targetMediaDir = QFileInfo(titlePath).absolutePath() + QLatin1Char('/');
    arguments.pageDescs = pages;
    // The two dates span practically all time, so nothing is left out because of its age.
    arguments.changedFrom = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    arguments.changedTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
    // Here the merge only searches, to find the logins whose data differ from the title.
    arguments.mode = MergeSearch;
    QSet<QString> changed;
    QSet<QString> otherVersion;
    // With no common page the search is skipped and changed starts empty.
    if (!matched.isEmpty()) {
        arguments.pageIndexes = matched;
        int count = -1;
        QString message;
        QString caption;
        MergeDocuments search(&count, &message, &caption, arguments);
        // A positive count means work is left, 0 means finished, and a negative one means failure,
        // explained by message and caption.
        while (count > 0)
            count = search.merge(&message, &caption);
        if (count < 0) {
            finish();
            modalCritical(dialogParentWindow(), caption, message, QMessageBox::Ok);
            return true;
        }
        for (auto it = search.differingLogins().cbegin(); it != search.differingLogins().cend(); ++it)
            changed.insert(it.key());
    }
    QList<int> importPages;
    QList<int> otherVersionPageIds;
    // Sorts the source pages into three cases. A page the title also has is imported, its users
    // being known from the search. An unmatched page of the publisher belongs to another version:
    // its users go to otherVersion and its id is kept for a backup. An unmatched page of a user is
    // imported as that user's own. With publisher "pub", an unmatched page of "pub" carrying an
    // item by "reader" puts "reader" into otherVersion; an unmatched page created by "reader" puts
    // the login into changed.
    for (int i = 0; i < pages.size(); ++i) {
        if (matched.contains(i)) {
            importPages.append(i);
            continue;
        }
        const QString owner = anonymousToEmpty(pages.at(i)->createdBy);
        const bool publishers = !record.createdBy.isEmpty() && owner == record.createdBy;
        // A reference, so the calls below fill whichever set fits this page, for its subpages as
        // well.
        QSet<QString> &set = publishers ? otherVersion : changed;
        if (publishers) {
            otherVersionPageIds.append(pages.at(i)->id);
        } else {
            set.insert(owner);
            importPages.append(i);
        }
        collectChangingUsers(set, users, nullptr, arguments.changedFrom, arguments.changedTo, pages.at(i)->id, db);
        for (const PageRow &sub : subPages.values(pages.at(i)->id)) {
            collectChangingUsers(set, users, nullptr, arguments.changedFrom, arguments.changedTo, sub.id, db);
            const QString subOwner = anonymousToEmpty(sub.createdBy);
            // A subpage counts through its creator even when nothing else was changed on it,
            // unless the creator is the publisher.
            if (record.createdBy.isEmpty() || subOwner != record.createdBy)
                set.insert(subOwner);
        }
    }
    QMap<QString, QString> offered;
    // A login found in both sets is offered once, and the map keeps the names sorted.
    for (const QString &login : changed + otherVersion)
        offered.insert(login, login);
    // The search and the page checks found no user changes, so the folder is removed silently.
    if (offered.isEmpty()) {
        finish();
        removeDataFolder(file, false);
        return true;
    }
    bool remove = false;
    {
        // The dialog works with source and pages through pointers, so it has to be destroyed
        // before finish() releases them; the inner block ensures this.
        DataFolderOpenTitle dialog(&source, file, record.updatedOn, offered, otherVersion, otherVersionPageIds, pages,
                                   importPages);
        execModalDialog(&dialog);
        remove = dialog.deleteAfterwards();
    }
    // Closing comes before removal, as the open connection would keep the file in use. The flag is
    // set by a confirmed deletion or a completed import; after "Odložit" it is false, so the
    // folder stays and the offer can come again.
    finish();
    if (remove)
        removeDataFolder(file, true);
    return true;
}

// Borrows source and the page objects; the caller keeps them alive while the dialog exists and
// frees them afterwards.
DataFolderOpenTitle::DataFolderOpenTitle(SourceDocument *source, const QString &file, const QString &sourceUpdatedOn,
                                         const QMap<QString, QString> &users, const QSet<QString> &otherVersionUsers,
                                         const QList<int> &otherVersionPageIds,
                                         const QVector<ImportZTBalancedSortTreePage *> &pages,
                                         const QList<int> &importPages)
    : QDialog(nullptr)
    , m_source(source)
    , m_file(file)
    , m_sourceUpdatedOn(sourceUpdatedOn)
    , m_users(users)
    , m_otherVersionUsers(otherVersionUsers)
    , m_otherVersionPageIds(otherVersionPageIds)
    , m_pages(pages)
    , m_importPages(importPages)
{
    setWindowTitle(rescueTr("Záchrana dat"));
    resize(600, 150);
    auto *layout = new QVBoxLayout(this);
    auto *label1 = new QLabel(rescueTr("Tuto Tavik+ spouštíte v aktualizované verzi aplikace ZT."), this);
    label1->setObjectName(QStringLiteral("label_1"));
    QStringList names;
    // The anonymous user has an empty login, which would leave a gap in the list, so a readable
    // name is shown in its place.
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        names << (it.key().isEmpty() ? QStringLiteral("Anonymous") : it.key());
    auto *label2 = new QLabel(rescueTr("Pod Vaším uživatelský účtem Windows v něm byly v předchozí verzi\naplikace "
                                       "provedeny úpravy (uživatelské vrstvy: %1).")
                                  .arg(names.join(QStringLiteral(", "))),
                              this);
    label2->setObjectName(QStringLiteral("label_2"));
    auto *label3 = new QLabel(rescueTr("Přejete si tyto uživatelské vrstvy importovat?"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    layout->addWidget(label1);
    layout->addWidget(label2);
    layout->addWidget(label3);
    layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *del = new QPushButton(rescueTr(" Smazat úpravy "), this);
    del->setObjectName(QStringLiteral("butDel"));
    auto *cancel = new QPushButton(rescueTr("Odložit"), this);
    cancel->setObjectName(QStringLiteral("butCancel"));
    auto *import = new QPushButton(rescueTr(" Importovat úpravy "), this);
    import->setObjectName(QStringLiteral("butImport"));
    import->setDefault(true);
    buttons->addWidget(del);
    buttons->addWidget(cancel);
    buttons->addWidget(import);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // Connects on_butDel_clicked and on_butImport_clicked by object name, so it must follow the
    // naming of the buttons. Renaming a button or a slot would cut the link without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
}

void DataFolderOpenTitle::on_butDel_clicked()
{
    if (!confirmDataFolderDeletion(m_file, this))
        return;
    // Only the wish is recorded, because the source database is still open here; the caller
    // removes the folder.
    m_deleteAfterwards = true;
    accept();
}

void DataFolderOpenTitle::on_butImport_clicked()
{
    ScrivoFile *title = currentDocument();
    if (!title)
        return;
    // Works on copies, so an attempt that is cancelled or fails leaves the members as they were
    // and the user can press the button again.
    QMap<QString, QString> users = m_users;
    QSet<QString> otherVersionUsers = m_otherVersionUsers;
    if (users.contains(QString())) {
        const QString name = QStringLiteral("Anonymous-") + windowsUserName();
        // When the anonymous user is the only one, deleting that data is not offered in the box.
        const bool only = users.size() == 1;
        QMessageBox box(QMessageBox::Warning, rescueTr("Anonymní data"),
                        only ? rescueTr("Data vytvořil uživatel Anonymous. Lze založit uživatele \"%1\" a "
                                        "naimportovat je pod něj.")
                                   .arg(name)
                             : rescueTr("Jak se má naložit s daty, která vytvořil uživatel Anonymous?\nPozději mohla "
                                        "být zásadním způsobem změněna jinými uživateli,\nnicméně jsou evidována jako "
                                        "patřící anonymnímu uživateli.\nLze založit uživatele \"%1\" a data,\nkterá "
                                        "vytvořil anonymní uživatel, naimportovat pod něj.")
                                   .arg(name),
                        QMessageBox::NoButton, this);
        QPushButton *under = box.addButton(rescueTr("Naimportovat pod %1").arg(name), QMessageBox::ActionRole);
        QPushButton *asAnonymous = box.addButton(rescueTr("Naimportovat jako anonymní"), QMessageBox::ActionRole);
        QPushButton *remove = only ? nullptr : box.addButton(rescueTr("Smazat"), QMessageBox::ActionRole);
        box.addButton(rescueTr("Storno"), QMessageBox::ActionRole);
        box.setDefaultButton(under);
        execModalDialog(&box);
        // Null when the box ended without a click. The delete button may be null too, hence the
        // test of remove below: without it, two nulls would compare equal and count as a request
        // to delete.
        QAbstractButton *chosen = box.clickedButton();
        if (chosen == under) {
            // The empty login now maps to the new name, for example "Anonymous-user1". Importing
            // as anonymous leaves the entry mapped to itself.
            users.insert(QString(), name);
        } else if (chosen == asAnonymous) {
        } else if (remove && chosen == remove) {
            if (QMessageBox::warning(this, rescueTr("Smazat anonymní data"),
                                     rescueTr("Opravdu si přejete anonymní data smazat?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
                return;
            // Taken out of both collections: the import no longer gets the anonymous login, and if
            // it was the only one with pages of another version, the backup question below is
            // skipped.
            users.remove(QString());
            otherVersionUsers.remove(QString());
        } else {
            return;
        }
    }
    if (!otherVersionUsers.isEmpty()) {
        // Only chooses the wording of the questions; the steps are the same either way.
        const bool older = readDocumentRecord(title->connection(), 1).updatedOn < m_sourceUpdatedOn;
        const QMessageBox::StandardButton backup = QMessageBox::warning(
            this, rescueTr("Stránky z jiné verze"),
            older ? rescueTr("Nalezeny položky na stranách, které ve starší verzi titulu neexistují.\nPřejete si je "
                             "zazálohovat?\nPo provedení aktualizace titulu je můžete pomocí menu\nUživatel - "
                             "Synchronizace do titulu dodatečně doimportovat.")
                  : rescueTr("Nalezeny položky na stranách, které ve společné verzi titulu neexistují.\nPřejete si je "
                             "zazálohovat?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (backup == QMessageBox::Yes) {
            // Exports just the pages missing from the title. A result of 0 or less stops here,
            // before the title was touched, and the dialog stays open.
            if (exportUserItems(users, m_otherVersionPageIds, nullptr, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                QDateTime(QDate(7999, 9, 9), QTime(0, 0)), false, false, this, m_file)
                <= 0)
                return;
        } else if (backup == QMessageBox::No) {
            // Those pages are not imported; they go with the folder.
            if (QMessageBox::warning(this, rescueTr("Smazat úpravy"),
                                     older ? rescueTr("Opravdu si přejete smazat data na stranách,\nkteré ve starší "
                                                      "verzi titulu neexistují?")
                                           : rescueTr("Opravdu si přejete smazat data na stranách,\nkteré ve "
                                                      "společné verzi titulu neexistují?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
                return;
        } else {
            return;
        }
    }

    // One transaction of the title: saved before, committed by a save after,
    // rolled back with the files the merge copied on failure. Without the save
    // before, that roll-back would take the title's unsaved work with it.
    if (!title->save()) {
        QMessageBox::critical(this, rescueTr("Chyba"),
                              rescueTr("Titul se před importem nepodařilo uložit. Import se neprovedl, neuložené "
                                       "změny zůstávají v titulu."),
                              QMessageBox::Ok);
        return;
    }
    // Starts negative, so a progress dialog that ends without setting it counts as a failure.
    int result = -9;
    QString message;
    QString caption;
    QString notice;
    MediaCopyRun files;
    {
        // The merge gets the login map as changed above and the page indexes chosen by the check;
        // media go to the title's own folder.
        ProgressDialogMerge progress(&result, &message, &caption, users, m_source, nullptr,
                                     QFileInfo(title->fileName()).absolutePath() + QLatin1Char('/'), m_pages,
                                     m_importPages, this);
        progress.setWindowTitle(rescueTr("Import"));
        execModalDialog(&progress);
        // Both must be fetched before the progress dialog is destroyed at the end of the block;
        // the file list is needed for a roll-back.
        files.created = progress.createdFiles();
        notice = progress.leftOutNotice();
    }
    // The save is tried only after a complete merge, and if it fails the code falls through to the
    // roll-back.
    if (result == 0 && title->save()) {
        if (!notice.isEmpty())
            modalWarning(this, rescueTr("Import"), notice);
        // Set only once the save has succeeded, so the source folder is never given up before the
        // imported data are stored.
        m_deleteAfterwards = true;
        accept();
        return;
    }
    // First the rows are taken back, then the media files copied for them.
    title->revertChanges();
    files.removeCreated();
    // A positive result means the merge stopped with work left, and its own message is replaced. A
    // negative one keeps the merge's message if there is any. A failed save arrives with result 0,
    // so without a message it is reported as an unknown error.
    if (result > 0) {
        caption = rescueTr("Chyba");
        message = rescueTr("Import skončil předčasně.");
    } else if (message.isEmpty()) {
        caption = rescueTr("Chyba");
        message = rescueTr("Import skončil neznámou chybou.");
    }
    QMessageBox::critical(this, caption, message, QMessageBox::Ok);
}

} // namespace zt
