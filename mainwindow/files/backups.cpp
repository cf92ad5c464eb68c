// Dated backups of the open document, their list and putting one back, and
// throwing away the unsaved changes.

#include "mainwindow/files/filecommands.h"

#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/dialogs/modaldialogs.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "document/files/datedbackup.h"
#include "document/files/documentcheck.h"
#include "document/files/preimportcopy.h"
#include "document/scrivofile.h"
#include "mainwindow/files/autobackup.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/files/openoptions.h"
#include "mainwindow/mainwindowinstance.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace zt {

QString FileCommands::backupFolder() const
{
    return mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("bak");
}

void FileCommands::makeDatedBackup()
{
    m_host->resetPageScene();
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || isWorkDocument() || !document->modifiedSinceOpen)
        return;
    if (!backupEnabled())
        return;
    const DatedBackup backup = zt::makeDatedBackup(document->fileName(), backupFolder(), QDate::currentDate());
    // A backup that could not be made is not the user's business at closing
    // time; the earlier days stay untouched then.
    if (!backup.made)
        debugLog(QStringLiteral("No backup of %1: %2").arg(document->fileName(), backup.error));
}

bool FileCommands::restoreBackup(const QString &backupPath, QWidget *messageParent)
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return false;
    const QString target = document->fileName();
    // The backup is looked at before anything is let go: a copy that is no
    // sound document would only put a damaged file in place of a good one.
    DocumentFileCheck check = checkDocumentFile(backupPath, true);
    if (check.result == DocumentFileCheck::Document) {
        const QString integrity = integrityCheckFile(backupPath);
        if (integrity != QLatin1String("ok")) {
            check.result = DocumentFileCheck::Damaged;
            check.reason = integrity;
        }
    }
    if (check.result != DocumentFileCheck::Document) {
        QMessageBox::critical(messageParent, tr("Chyba při obnovování zálohy"),
                              tr("Zálohu nelze obnovit, dokument zůstává, jak je.") + QLatin1Char('\n')
                                  + refusedFileMessage(backupPath, check),
                              QMessageBox::Ok);
        return false;
    }
    // The document's connection goes first, so that nothing of it is written
    // into the restored file; its unsaved changes are gone with it.
    dropCurrentDocument();
    // The replaced file stays beside as a dated copy until the restored one
    // has opened; should it not open, the replaced file goes back. The copy
    // takes the document's name in one step, so that an interruption leaves
    // the one file or the other under it, never none or a part.
    const QFileInfo info(target);
    const QString kept = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral(".pred-obnovou-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))
        + QLatin1Char('.') + info.suffix();
    const bool keptAside = !QFileInfo::exists(kept)
        && (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0
            || QFile::copy(target, kept));
    bool copied = keptAside && copyFileWithProgress(backupPath, target);
    if (!copied) {
        if (keptAside)
            QFile::remove(kept);
        QMessageBox::critical(messageParent, tr("Chyba při obnovování zálohy"),
                              tr("Nepodařilo se zkopírovat soubor %1 na soubor %2").arg(backupPath, target),
                              QMessageBox::Ok);
    }
    LoadDocumentOptions load;
    load.readOnly = !canWriteFile(target);
    bool opened = loadDocument(target, load);
    if (copied && !opened) {
        dropCurrentDocument();
        std::rename(QFile::encodeName(kept).constData(), QFile::encodeName(target).constData());
        copied = false;
        QMessageBox::critical(messageParent, tr("Chyba při obnovování zálohy"),
                              tr("Obnovený soubor %1 se nepodařilo otevřít, dokument je vrácen, jak byl.").arg(target),
                              QMessageBox::Ok);
        load.readOnly = !canWriteFile(target);
        opened = loadDocument(target, load);
    }
    if (copied)
        QFile::remove(kept);
    if (!opened)
        replaceDocument();
    unsavedChangeChanged();
    return copied;
}

void FileCommands::offerStateBeforeImport(const QString &path)
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || document->readOnly || !canWriteFile(path))
        return;
    const QString copy = preImportCopyToOffer(path);
    if (copy.isEmpty())
        return;
    const QString text =
        tr("Dokument %1 má méně stránek (%2) než jeho kopie %3, uložená před importem stránek z XML (%4). "
           "Import se zřejmě nedokončil.\n\nOtevřít stav před importem?")
            .arg(QDir::toNativeSeparators(path))
            .arg(documentFilePageCount(path))
            .arg(QDir::toNativeSeparators(copy))
            .arg(documentFilePageCount(copy));
    if (modalWarning(dialogParentWindow(), tr("Nedokončený import"), text, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    if (restoreBackup(copy, dialogParentWindow()))
        QFile::remove(copy);
}

void FileCommands::autoBackups()
{
    AutoBackup dialog(dialogParentWindow());
    execModalDialog(&dialog);
}

void FileCommands::discardUnsavedChanges()
{
    if (modalWarning(dialogParentWindow(), tr("Obnova ze souboru"), tr("Opravdu zahodit neuložené změny?"),
                     QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_host->resetActPage(true);
}

} // namespace zt
