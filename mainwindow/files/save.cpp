// Saving: the save question before a document is closed, the save command, save
// as with the media folders copied, and the save state the window shows.

#include "mainwindow/files/filecommands.h"

#include "common/paths/documentpaths.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/dialogs/modaldialogs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/files/documentcopies.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/mainwindowform.h"
#include "scripting/scriptfunc.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>

namespace zt {

void FileCommands::unsavedChangeChanged()
{
    ScrivoFile *document = currentDocument();
    const bool unsaved = document && document->isOpen() && document->hasUnsavedChanges();
    m_host->form()->actionSave->setEnabled(unsaved);
    updateWriteCommands();
    updateWindowTitle();
}

void FileCommands::updateWindowTitle()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen()) {
        m_host->window()->setWindowTitle(QStringLiteral("Quorvane"));
        return;
    }
    // The mark of unsaved work stays until a save has really reached the file;
    // page previews rewritten since (after an update, for instance) are no work
    // of the user's and bring no mark.
    const QString mark = document->hasUnsavedWork() ? QStringLiteral("*") : QString();
    m_host->window()->setWindowTitle(QStringLiteral("Quorvane - ") + QFileInfo(document->fileName()).fileName() + mark);
    m_host->writeStateProbe();
}

void FileCommands::save()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    if (isWorkDocument()) {
        const QMessageBox::StandardButton answer = modalWarning(
            dialogParentWindow(), tr("Uložení defaulního souboru"),
            tr("Ukládáte výchozí soubor Quorvanu.\nZměny provedené v tomto souboru budou\npo opětovném spuštění "
               "aplikace ztraceny.\n\nUložit jako nový soubor?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            saveDocumentAs();
            return;
        }
    }
    document->save();
    unsavedChangeChanged();
}

bool FileCommands::saveDocumentAs()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return false;
    const QString documentFolder = currentDocumentDir();
    QString chosen;
    for (;;) {
        QFileDialog dialog(dialogParentWindow(), tr("Uložení souboru Quorvanu"), dataDocumentsDir(),
                           tr("Soubor Quorvanu (*.zt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("zt"));
        // An existing file gets the program's own answer below.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (execModalDialog(&dialog) != QDialog::Accepted)
            return false;
        chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty())
            return false;
        const SaveAsTarget target = checkSaveAsTarget(chosen, documentFolder);
        if (target == SaveAsTarget::InsideDocumentFolder) {
            modalWarning(dialogParentWindow(), tr("Uložení souboru Quorvanu"),
                         tr("Nové umístění nesmí být pod stávajícím umístěním.\nVyberte jiné nové umístění."));
            continue;
        }
        if (target == SaveAsTarget::Exists) {
            modalWarning(dialogParentWindow(), tr("Uložení souboru Quorvanu"), tr("Vyberte soubor, který neexistuje."));
            continue;
        }
        if (target == SaveAsTarget::FilesListBeside && !askAndDeleteFile(filesListBeside(chosen), dialogParentWindow()))
            continue;
        break;
    }

    if (document->hasUnsavedChanges() && !document->save()) {
        // The copy would lack what the file does not hold yet.
        unsavedChangeChanged();
        return false;
    }
    unsavedChangeChanged();
    if (!QFile::copy(document->fileName(), chosen)) {
        modalCritical(dialogParentWindow(), tr("Uložení souboru Quorvanu"),
                      tr("Nepodařilo se vytvořit kopii %1.").arg(chosen));
        return false;
    }
    const QString newFolder = QFileInfo(chosen).absolutePath();
    for (const QString &error : copyDocumentMediaFolders(documentFolder, newFolder))
        modalInformation(dialogParentWindow(), tr("Chyba"), error);

    makeDatedBackup();
    dropCurrentDocument();
    setCurrentDocumentDir(newFolder, 0);
    // The copy opens at its start page. It is read-only only when it cannot be
    // written itself: a copy of a document that could only be read is made to
    // be worked on.
    auto *copy = new ScrivoFile(chosen, !canWriteFile(chosen), m_host->window());
    setCurrentDocument(copy);
    unsavedChangeChanged();
    refreshPanelsAfterOpen(copy);
    return true;
}

bool FileCommands::createDocument(const QString &path, DocumentRecord record, const NewDocumentChoices &choices)
{
    const QString folder = QFileInfo(path).absolutePath();
    // An existing folder becomes writable for its owner; a shared one stays shared.
    if (QFileInfo::exists(folder))
        addOwnerAccess(folder);
    if (!createMediaFolders(folder, false)) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Složku %1 se nepodařilo zpřístupnit pro zápis.").arg(folder));
        return false;
    }
    // The backup folder is the one of the document open so far.
    makeDatedBackup();
    setCurrentDocumentDir(folder, 0);
    // The new document takes the style sheet of the one open before.
    record.id = -1;
    record.txt2img = false;
    record.createdBy.clear();
    record.createdOn.clear();
    record.updatedOn.clear();
    if (ScrivoFile *previous = currentDocument())
        record.styles = previous->document().styles;
    // The children shown beside the old document close with it.
    m_host->killChildProcesses();
    dropCurrentDocument();
    auto *document = new ScrivoFile(path, record, m_host->window());
    setCurrentDocument(document);
    ScriptFunc::resetState();
    if (choices.basicTools)
        document->setPreference(QStringLiteral("basicTools"), QStringLiteral("1"));
    if (choices.hidePanels)
        document->setPreference(QStringLiteral("showPanels"), QStringLiteral("0"));
    if (choices.fullScreen)
        document->setPreference(QStringLiteral("fullscreen"), QStringLiteral("1"));
    if (!(choices.imageMapFontPixelSize == 30 && choices.previousImageMapFontPixelSize == 30))
        document->setPreference(QStringLiteral("ImageMapFontPixelSize"),
                                QString::number(choices.imageMapFontPixelSize));
    unsavedChangeChanged();
    refreshPanelsAfterOpen(document);
    return true;
}

} // namespace zt
