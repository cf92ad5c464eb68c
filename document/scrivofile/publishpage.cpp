// Publishing the current page as a document of its own: a checked copy of the
// saved document in which the page's items belong to the title's author, the
// media of those items beside it, and optionally a link to it on the page.

#include "document/scrivofile.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/filenames.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/programpaths.h"
#include "document/documenthost.h"
#include "document/files/datedbackup.h"
#include "document/transfer/documentmediacopy.h"
#include "document/records/documentrecords.h"
#include "document/records/pagecacherecord.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The copy gets a connection name of its own, so opening and removing it leaves the connection of
// the open document alone.
const QString publishpageConnection = QStringLiteral("qt_sql_publishActPg");

// Creates the folder and its five media subfolders. mkpath also succeeds for a folder that exists,
// so publishing into a folder already in use works. The first failure ends it, and the folders
// made until then stay.
bool publishpageMediaFolders(const QString &folder)
{
    QDir dir;
    if (!dir.mkpath(folder))
        return false;
    for (const char *sub : {"images", "swf", "video", "ext", "audio"})
        if (!dir.mkpath(folder + QLatin1Char('/') + QLatin1String(sub)))
            return false;
    return true;
}

// The page's items for the author in the copy; the database's error text, empty
// when both updates went through.
QString publishpageFixItems(QSqlDatabase &copy, const QString &author, int pageId)
{
    QSqlQuery q(copy);
    // The placeholders are positional: the author has to be bound before the page id.
    q.prepare(QStringLiteral("update items\nset created_by = ? where pg_id = ?;\n"));
    q.addBindValue(author);
    q.addBindValue(pageId);
    if (!q.exec())
        return q.lastError().text();
    // Only items that nobody has locked get the flag; a locked item keeps the ignore_move value it
    // had.
    q.prepare(QStringLiteral("update items\nset ignore_move = 1\nwhere (locked_by is null or locked_by = '') "
                             "and pg_id = ?;\n"));
    q.addBindValue(pageId);
    if (!q.exec())
        return q.lastError().text();
    // A null string counts as empty, which the caller reads as success.
    return QString();
}

} // namespace

// Returns false when the user cancels or a step fails, and true once the copy is complete. The
// link does not influence the result.
bool ScrivoFile::publishActPage(bool withLink)
{
    const QString openPath = fileName();
    QString proposed = dataDocumentsDir() + QLatin1Char('/') + QFileInfo(openPath).fileName();
    QString chosen;
    // The loop ends only with a path at which no file exists, so the open document can never be
    // its own target. Cancelling leaves before anything is saved or copied.
    for (;;) {
        QFileDialog dialog(dialogParentWindow(), tr("Zvolte výstupní soubor ZT"), proposed,
                           tr("Výstupní soubor ZT (*.zt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog's own overwrite question would be pointless, since an existing file is
        // refused below.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (execModalDialog(&dialog) != QDialog::Accepted)
            return false;
        chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty())
            return false;
        // The next round starts from the user's last choice, not from the default name.
        proposed = chosen;
        if (QFileInfo::exists(chosen)) {
            modalWarning(dialogParentWindow(), tr("Zvolený soubor existuje"),
                         tr("Zvolený soubor existuje.\nZvolte, prosím, neexistující soubor."), QMessageBox::Ok);
            continue;
        }
        // completeBaseName drops only the last suffix: for "a.b.zt" the neighbour asked about is
        // "a.b.files". If it is not cleared away, the user chooses again.
        const QFileInfo info(chosen);
        if (!askAndDeleteFile(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                  + QStringLiteral(".files"),
                              dialogParentWindow()))
            continue;
        break;
    }

    // Both calls must precede the backup, which reads the document's file: a reference cleared but
    // not yet saved would still be in the copy.
    clearDanglingImageMapRefs(&database);
    save();

    // The saved state, read under a lock of a connection of its own and checked
    // before it is renamed into place; the open transaction is not touched.
    QString copyError;
    if (!backupDatabaseFile(openPath, chosen, &copyError)) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Aktuálně otevřený soubor ") + QDir::toNativeSeparators(openPath)
                          + tr(" se nepodařilo zkopírovat do ") + QDir::toNativeSeparators(chosen)
                          + QLatin1Char('.') + (copyError.isEmpty() ? QString() : QLatin1Char('\n') + copyError),
                      QMessageBox::Ok);
        return false;
    }
    const QString chosenFolder = QFileInfo(chosen).absolutePath();
    if (!publishpageMediaFolders(chosenFolder)) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Ve složce %1 se nepodařilo vytvořit podsložky.").arg(chosenFolder), QMessageBox::Ok);
        return false;
    }

    const int pageId = actPageId();
    // Set only after the media are copied and both item updates went through, so one test below
    // covers every failure inside the block.
    bool published = false;
    {
        QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), publishpageConnection);
        copy.setDatabaseName(chosen);
        if (!copy.open()) {
            modalCritical(dialogParentWindow(), tr("Soubor nelze otevřít"),
                          tr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(QDir::toNativeSeparators(chosen))
                              + copy.lastError().text(),
                          QMessageBox::Ok);
        } else {
            // An empty text means success. The items are changed only after their media have
            // arrived.
            const QString filesError = copyDocumentMediaFiles(copy, QFileInfo(openPath).absolutePath() + QLatin1Char('/'),
                                                              nullptr, chosenFolder + QLatin1Char('/'), pageId);
            if (!filesError.isEmpty()) {
                modalCritical(dialogParentWindow(), tr("Chyba při kopírování souborů"), filesError, QMessageBox::Ok);
            } else {
                // Without a recorded author the signed-in user's (nobody's
                // when no one is signed in).
                QString author = m_document.createdBy;
                if (author.isEmpty())
                    author = ownerOfLogin(signedInLogin());
                const QString fixError = publishpageFixItems(copy, author, pageId);
                if (!fixError.isEmpty())
                    modalCritical(dialogParentWindow(), tr("Chyba"),
                                  tr("Položky stránky se v souboru %1 nepodařilo upravit.\nChyba: ")
                                          .arg(QDir::toNativeSeparators(chosen))
                                      + fixError,
                                  QMessageBox::Ok);
                else
                    published = true;
            }
            copy.close();
        }
    }
    // Qt wants no QSqlDatabase or query left on a connection when it is removed. The block above
    // ends the life of the copy's handle first.
    QSqlDatabase::removeDatabase(publishpageConnection);
    if (!published)
        return false;

    if (withLink) {
        // The link is relative to the parent of the program folder: with the program in
        // "/opt/zt/bin" and the file "/opt/zt/data/a.zt" it becomes "data/a.zt". On Windows a file
        // on another drive keeps its absolute path.
        const QDir above(QDir::cleanPath(programFolder() + QStringLiteral("/..")));
        QString src = above.relativeFilePath(QFileInfo(chosen).absoluteFilePath());
        QString options = QStringLiteral("OpenReplace:1");
        // Page number and sync id are added together; without a cached record the link names just
        // the file.
        if (const PageCacheRecord *page = pageRecord(pageId)) {
            src += QLatin1Char('#') + QString::number(firstPageNumber(page->ord));
            options += QStringLiteral("|OpenPageSyncId:") + QString::fromLatin1(packText6(page->syncId));
        }
        // The link is inserted after the copy was taken, so the published document does not
        // contain it.
        if (DocumentHost *host = documentHost())
            host->insertZTLinkItem(src, options);
    }
    modalInformation(dialogParentWindow(), tr("Hotovo"), tr("Vypublikování aktuální stránky proběhlo úspěšně."),
                     QMessageBox::Ok);
    return true;
}

} // namespace zt
