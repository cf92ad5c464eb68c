// The window's file slots: each forwards to the window's FileCommands
// (mainwindow/files/), made on first use with a MainWindowFileHost. The slots
// keep their names, as the form's actions, the start's queued calls, the
// scene's context menu and the program tests call them by name; the members
// other code and the tests call forward as well. Also the window's switch to
// off-screen loading, which printing and the page thumbnails use.

#include "mainwindow/mainwindow.h"

#include "mainwindow/files/filecommands.h"
#include "mainwindow/hosts/filehost.h"
#include "scene/items/itempostprocessing.h"

#include <QPixmap>

namespace zt {

// The getter is const because const members such as backupFolder and openingWorkPending reach
// their answers through it. The host needs a window it can change, hence the const_cast, so a
// MainWindow must not itself be declared const.
FileCommands &MainWindow::fileCommands() const
{
    if (!m_fileCommands)
        m_fileCommands =
            std::make_unique<FileCommands>(std::make_unique<MainWindowFileHost>(const_cast<MainWindow *>(this)));
    return *m_fileCommands;
}

void MainWindow::slot_start() { fileCommands().completeStart(); }
void MainWindow::showStartPreviewDock() { fileCommands().showStartPreviewDock(); }

void MainWindow::showDocumentIndex(bool startFlag, int waitValue)
{
    fileCommands().showDocumentIndex(startFlag, waitValue);
}

// The menu asks with startFlag false and waitValue 0; other callers choose both through
// showDocumentIndex.
void MainWindow::on_actionShowDocIndex_triggered() { fileCommands().showDocumentIndex(false, 0); }
void MainWindow::quitFromTitleIndex() { fileCommands().quitFromTitleIndex(); }
void MainWindow::followDialogState(bool restored) { fileCommands().followDialogState(restored); }
void MainWindow::dropCurrentDocument() { fileCommands().dropCurrentDocument(); }
int MainWindow::askSaveChanges(bool noCancel, bool showPage) { return fileCommands().askSaveChanges(noCancel, showPage); }
bool MainWindow::quitApplication(int mode) { return fileCommands().quitApplication(mode); }
void MainWindow::releaseResources() { fileCommands().releaseResources(); }

void MainWindow::on_actionOpenFile_triggered() { fileCommands().openFileFromDialog(); }

// path is a non-const reference: the caller must pass a variable of its own and reckon with a
// changed value afterwards.
bool MainWindow::openFile(QString &path, const OpenFileOptions &options, bool *closedPrevious)
{
    return fileCommands().openFile(path, options, closedPrevious);
}

void MainWindow::replaceDocument(const ReplaceDocumentOptions &options) { fileCommands().replaceDocument(options); }

void MainWindow::afterDocumentOpened(bool noAdminWarning, bool withNotes)
{
    fileCommands().afterDocumentOpened(noAdminWarning, withNotes);
}

bool MainWindow::openingWorkPending() const { return fileCommands().openingWorkPending(); }
bool MainWindow::openRememberedTitle() { return fileCommands().openRememberedTitle(); }

void MainWindow::slot_openTitle(const QString &opentitle, const QString &pagesyncid, int pgOrdId, int pgMode)
{
    fileCommands().openTitle(opentitle, pagesyncid, pgOrdId, pgMode);
}

void MainWindow::slot_openLinkItemTitle(int itemId, const QString &opentitle, const QString &pagesyncid, int pageid)
{
    fileCommands().openLinkItemTitle(itemId, opentitle, pagesyncid, pageid);
}

QString MainWindow::backupFolder() const { return fileCommands().backupFolder(); }
// Has to run before the current document folder is switched, because the backup folder belongs to
// the document open so far. saveDocumentAs and createDocument both keep this order.
void MainWindow::makeDatedBackup() { fileCommands().makeDatedBackup(); }

bool MainWindow::restoreBackup(const QString &backupPath, QWidget *messageParent)
{
    return fileCommands().restoreBackup(backupPath, messageParent);
}

void MainWindow::offerStateBeforeImport(const QString &path) { fileCommands().offerStateBeforeImport(path); }
void MainWindow::on_actionAutoBackups_triggered() { fileCommands().autoBackups(); }
void MainWindow::on_actionRestore_triggered() { fileCommands().discardUnsavedChanges(); }
void MainWindow::on_actionZTData_triggered() { fileCommands().moveDataStore(); }
void MainWindow::slot_posWordsActPg() { fileCommands().computeWordPositions(); }

void MainWindow::on_actionImportHTML_triggered() { fileCommands().importHtml(); }
void MainWindow::on_actionImportXML_triggered() { fileCommands().importXml(); }
void MainWindow::on_actionImportZT_triggered() { fileCommands().importZt(); }
void MainWindow::on_actionSync_triggered() { fileCommands().synchronise(); }

// Derives the Save action, the write commands and the window title afresh from the current
// document, so repeated calls give the same result. Without an open document, Save goes off and
// the title is the bare program name.
void MainWindow::slot_unsavedChangeChanged() { fileCommands().unsavedChangeChanged(); }
// For the work document the command first offers to save as a new file. Yes hands over to
// saveDocumentAs, and nothing is saved in place even if that dialog is then cancelled; No saves in
// place.
void MainWindow::on_actionSave_triggered() { fileCommands().save(); }
void MainWindow::on_actionSaveAs_triggered() { fileCommands().saveDocumentAs(); }
// True only once the copy has become the current document. With no document open, a cancelled
// dialog, a failed save of pending changes or a failed copy the result is false, and a document
// that was open stays open.
bool MainWindow::saveDocumentAs() { return fileCommands().saveDocumentAs(); }

// record comes by value because the command resets its id and dates and may take over the previous
// document's styles; the caller's record stays as it was. False comes back only when the media
// folders cannot be made, which is before the open document is dropped.
bool MainWindow::createDocument(const QString &path, DocumentRecord record, const NewDocumentChoices &choices)
{
    return fileCommands().createDocument(path, record, choices);
}

void MainWindow::renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit)
{
    fileCommands().renderPage(painter, target, source, pageId, fit);
}

QPixmap MainWindow::pagePixmapForScreen(int pageId, bool fit) { return fileCommands().pagePixmapForScreen(pageId, fit); }

void MainWindow::renderPagePart(QPainter *painter, const QRect &target, int pageId, const PagePartOptions &options)
{
    fileCommands().renderPagePart(painter, target, pageId, options);
}

void MainWindow::printCurrentPage(QPrinter *printer, QPainter *painter)
{
    fileCommands().printCurrentPage(printer, painter);
}

void MainWindow::on_actionPrintActPg_triggered() { fileCommands().printActPage(); }
void MainWindow::on_actionPrint_triggered() { fileCommands().print(); }
void MainWindow::on_actionHelpContent_triggered() { fileCommands().helpContent(); }
void MainWindow::on_actionAboutQt_triggered() { fileCommands().aboutQt(); }

void MainWindow::on_actionFileProp_triggered() { fileCommands().fileProperties(); }
void MainWindow::on_actionNewFile_triggered() { fileCommands().newFile(); }
bool MainWindow::newDocument() { return fileCommands().newDocument(); }

// Each call needs a matching endOffscreenLoad with the returned state, or the window goes on
// pointing at the off-screen view. Nested loads must end in reverse order, since each state holds
// what the load around it had set.
MainWindow::OffscreenLoadState MainWindow::beginOffscreenLoad(QWidget *view)
{
    OffscreenLoadState previous;
    previous.view = m_view;
    // The field names cross: secondary keeps the member immediateMode, while immediate keeps what
    // isImmediateMode() reports. Both must be read before the assignments below overwrite them.
    previous.secondary = immediateMode;
    previous.immediate = isImmediateMode();
    m_view = view;
    immediateMode = true;
    setImmediateMode(true);
    return previous;
}

void MainWindow::endOffscreenLoad(const OffscreenLoadState &state)
{
    m_view = state.view;
    immediateMode = state.secondary;
    // Puts back the earlier value instead of plain false, so ending an inner load leaves immediate
    // mode on for the outer one.
    setImmediateMode(state.immediate);
}

} // namespace zt
