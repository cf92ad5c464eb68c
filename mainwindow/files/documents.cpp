// The main window's handling of its one open document: completing the start,
// the title index "Moje tituly", letting go of the open document, the save
// question before one is closed, and the end of the program. Opening is in
// open.cpp.

#include "mainwindow/files/filecommands.h"
#include "mainwindow/handover/closesignal.h"

#include "titles/download/lefttemporaries.h"
#include "titles/download/registry.h"

#include "net/media/netutils.h"
#include "net/localserver/localserversegment.h"
#include "mainwindow/navigation/dockedchaplabel.h"

#include "dialogs/lists/showmedialist.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/navigation/navigpanel.h"

#include "common/paths/documentpaths.h"
#include "common/dialogs/customwindow.h"
#include "common/files/folders.h"
#include "common/dialogs/helpassistant.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/packedtext.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "document/records/scrivofilecache.h"
#include "mainwindow/editing/itemcache.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/files/openoptions.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/setup/startvalues.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showtabindex.h"
#include "scene/items/ocr/textrecognition.h"
#include "scene/items/timeline/drawlayers.h"
#include "scene/loading/pageloader.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QSqlDatabase>
#include "update/exefileupdate.h"
#include "mainwindow/view/pagestill.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace zt {

void FileCommands::completeStart()
{
    // Let the event loop turn a hundred times first, so that the window is up.
    if (--m_startCounter >= 0) {
        QMetaObject::invokeMethod(m_host->window(), "slot_start", Qt::QueuedConnection);
        return;
    }

    // Who works with the program: unless a user was taken over from another
    // process, or the document was handed over with its administrator, the
    // account chooser. Not signing in ends the program. (Program tests of
    // other features start without it.)
    const CurrentLogin handedOver = currentUser();
    const bool withAdministrator = !startDocumentPath.isEmpty() && !handedOver.login.isEmpty()
                                   && !handedOver.name.isEmpty() && !handedOver.password.isEmpty();
    if (m_host->sessionLogin().isEmpty() && !withAdministrator
        && !qEnvironmentVariableIsSet("ZT_TEST_NO_ACCOUNT_CHOOSER")) {
        if (!m_host->runAccountChooser(true)) {
            releaseResources();
            exitApplication(0);
            return;
        }
    }
    // What a killed run left in the data stores goes before anything is
    // downloaded; a separate document process leaves it to the main one.
    if (!m_host->separateDocumentProcess()) {
        removeLeftTemporaries(dataDocumentsPath());
        if (QDir(homeDocumentsPath()) != QDir(dataDocumentsPath()))
            removeLeftTemporaries(homeDocumentsPath());
        removeLeftProgramTemporaries(programTessdataFolder(), QDir::tempPath());
    }
    startDone = true;
    // What asks a server waits until the first page is on screen and still,
    // so that neither its set-up nor its answers hold the page up.
    QMainWindow *window = m_host->window();
    runWhenPageStill(window, window, [this] {
        // The quiet resource-file update runs in the main process only, and a
        // separate document process shows no general news.
        if (!m_host->separateDocumentProcess()) {
            m_host->startResourcesUpdate();
            m_host->queueShowNews();
        }
        // The newest builds, asked quietly; the update prompt follows their answer.
        m_host->startReportedBuildsQuery();
    });

    if (startDocumentPath.isEmpty()) {
        // Without a start document the title opened last comes back and the
        // title index shows over it; with still nothing open the program ends.
        // The page previews that would follow come with the preview dock.
        showDocumentIndex(prefs().flag(PrefShowPreviewDock), 600000);
        if (prefs().flag(PrefShowPreviewDock) && !PreviewDock::exists())
            showStartPreviewDock();
        m_host->writeStateProbe();
        closeOnTerminateReady();
        return;
    }

    bool pageGiven = false;
    const int page = startPageText.toInt(&pageGiven, 10);
    const QByteArray pageKey = unpackText6(startHandOverText.toUtf8());
    QString path = startDocumentPath;
    // A document named at start comes with its page thumbnails. The dock comes
    // first, so that the first page is fitted and painted once, into the view
    // as it stays; the opening fills the dock's list (and hides the dock for a
    // document that asks for no panels).
    showStartPreviewDock();
    startOpening = true;
    OpenFileOptions options;
    options.page = page;
    options.pageMode = pageGiven ? OpenAtPrintedNumber : OpenAtStartPage;
    options.pageKey = QString::fromLatin1(pageKey);
    const bool opened = openFile(path, options);
    startOpening = false;
    if (!startNotice.isEmpty()) {
        const QString notice = startNotice;
        startNotice.clear();
        modalInformation(window, tr("Skripty dokumentu vypnuty"), notice, QMessageBox::Ok);
    }
    if (!opened) {
        // A start document that cannot be opened has been reported; the
        // program ends without asking (exit code 0), as it was started for
        // that document alone.
        quitApplication(1);
        exitApplication(0);
        return;
    }
    // A separate document process polls its hand-over mailbox from now on;
    // commands posted before it started are carried out at the first tick.
    if (m_host->hasHandOverMemory())
        m_host->startHandOverTimer();
    m_host->writeStateProbe();
    // A close asked from outside while the start ran is carried out now.
    closeOnTerminateReady();
}

void FileCommands::showStartPreviewDock()
{
    // Test seam: program tests of other features start without the dock, so
    // that no thumbnail run and no later hiding of the dock moves their page.
    if (qEnvironmentVariableIsSet("ZT_TEST_NO_START_DOCK"))
        return;
    PreviewDock::showPages(m_host->window());
    ScrivoFile *document = currentDocument();
    if (document && document->isOpen() && document->preference(QStringLiteral("showPanels")) == QLatin1String("0"))
        PreviewDock::setShown(false);
}

void FileCommands::showDocumentIndex(bool startFlag, int waitValue)
{
    // The index waits for the server's title list once the web service delivers
    // one; nothing is requested yet, so there is nothing to wait for.
    Q_UNUSED(waitValue);
    if (currentDocumentDir().isEmpty()) {
        // Quietly: the state file tells of the start once the index is up.
        const bool wasOpening = startOpening;
        startOpening = true;
        openRememberedTitle();
        startOpening = wasOpening;
    }
    {
        ShowTabIndex tab(startFlag);
        QObject::connect(&tab, &ShowTabIndex::indexChanged, m_host->window(), [this] { m_host->writeStateProbe(); });
        execModalDialog(&tab);
    }
    if (m_quitFromTitleIndex) {
        exitApplication(0);
        return;
    }
    if (currentDocumentDir().isEmpty()) {
        quitApplication(1);
        exitApplication(0);
        return;
    }
    afterDocumentOpened(false, false);
    m_host->writeStateProbe();
}

void FileCommands::quitFromTitleIndex()
{
    m_quitFromTitleIndex = true;
    quitApplication(1);
}

void FileCommands::followDialogState(bool restored)
{
    QMainWindow *window = m_host->window();
    if (!restored) {
        if (window->isMinimized())
            return;
        m_fullScreenBeforeMinimise = window->isFullScreen();
        window->showMinimized();
        return;
    }
    if (!window->isMinimized())
        return;
    if (m_fullScreenBeforeMinimise) {
        window->showFullScreen();
        m_host->syncFullScreenAction();
    } else {
        window->showMaximized();
    }
}

void FileCommands::dropCurrentDocument()
{
    // A newer version of the title is fetched for the document that goes.
    m_host->abortTitleUpdate();
    // The detail windows show the document's items and store their places in
    // it: they close while it is still open.
    m_host->closeDetailWindows();
    ScrivoFile *document = currentDocument();
    if (document) {
        // The page's items go before the document they show.
        m_host->resetPageScene();
        setCurrentDocument(nullptr);
        delete document;
    }
    m_host->forgetShownPages();
    // The blocks were delivered for the document that went; the next one's
    // come with its own note-list call.
    m_host->forgetContentBlocks();
    // The strips let go of the pages of the document that went.
    if (NavigPanel *panel = m_host->navigPanel()) {
        panel->refreshLists();
        for (ShowMediaList *list : m_host->searchWindows())
            list->markDeletedItems();
        panel->updatePageScrollVisibility();
    }
    // So do the strokes over picture strips: a document opened next, even
    // from the same folder, starts without them.
    releaseDrawLayers();
    // Edited pictures belong to the ids of the document that went.
    ItemCache &itemCache = m_host->itemCache();
    itemCache.clear();
    itemCache.setFillSequence(0);
}

int FileCommands::askSaveChanges(bool noCancel, bool showPage)
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen() || !document->hasUnsavedChanges() || isWorkDocument())
        return -1;
    QString text;
    QString title;
    const bool previewsOnly = document->unsavedChangeState() < 0;
    if (previewsOnly) {
        text = tr("Uložit vytvořené náhledy stran do souboru %1?").arg(document->fileName());
        title = tr("Uložení náhledů");
    } else {
        text = tr("Uložit změny v souboru %1?").arg(document->fileName());
        title = tr("Uložení změn");
    }
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (!noCancel)
        buttons |= QMessageBox::Cancel;
    // The thumbnails of a new document nobody touched are kept without a
    // question: asked, a "No" would bring the same question at every close.
    const QMessageBox::StandardButton answer = document->onlyThumbnailsSinceCreated()
                                                   ? QMessageBox::Yes
                                                   : modalWarning(dialogParentWindow(), title, text, buttons);
    if (answer == QMessageBox::Yes) {
        // A save that fails keeps the changes; the document store has said why.
        // Where the user may still cancel, that counts as cancelled, so nothing
        // is closed over changes that are not in the file.
        const bool saved = document->save();
        unsavedChangeChanged();
        // Page previews are made again from the pages: once the store has
        // said why they could not be kept (a full disk), the document closes
        // without them. Work of the teacher keeps it open.
        if (!saved)
            return noCancel || previewsOnly ? -1 : 0;
        if (showPage)
            m_host->showCurrentPage();
        return 1;
    }
    if (answer == QMessageBox::No || noCancel)
        return -1;
    return 0;
}

bool FileCommands::quitApplication(int mode)
{
    quittingApplication = true;
    // Title downloads in their database step stop while the user is asked;
    // they go on when the quit is cancelled and are aborted once it is not.
    suspendRunningTitleDownloads();
    if (mode != 1) {
        // Frame windows would stand in front of the questions.
        CustomWindow::setAllVisible(false);
        bool cancelled = false;
        const int downloads = runningTitleDownloadsSummary();
        QString filesText;
        if (downloads & 0x2000)
            filesText = (downloads & 0x1000) ? tr("Stahování souborů titulů bude ukončeno.\nChybějící soubory "
                                                  "budou dotahovány\nběhem práce s tituly.")
                                             : tr("Stahování souborů titulu bude ukončeno.\nChybějící soubory "
                                                  "budou dotahovány\nběhem práce s titulem.");
        const QString titlesText = (downloads & 0x100) ? tr("Pokud zavřete aplikaci,\nstahování titulů bude zrušeno.")
                                                       : tr("Pokud zavřete aplikaci,\nstahování titulu bude zrušeno.");
        // A running program-update download is kept when the teacher wants it.
        ZTExeFileUpdate *exeUpdate = m_host->exeUpdateObject();
        if ((exeUpdate && exeUpdate->downloadRunning()) || m_host->isDownloadRunning())
            cancelled = m_host->askContinueUpdateDownload(dialogParentWindow());
        if (cancelled) {
            // The teacher keeps the program running for its update download.
        } else if (mode == -1) {
            QString text = tr("Opravdu ukončit aplikaci\nQuorvane?");
            if (downloads & 0x200)
                text += QLatin1Char('\n') + titlesText;
            if (!filesText.isEmpty())
                text += QLatin1Char('\n') + filesText;
            const QMessageBox::StandardButton answer =
                modalWarning(dialogParentWindow(), tr("Ukončení aplikace"), text, QMessageBox::Yes | QMessageBox::No);
            cancelled = answer != QMessageBox::Yes;
        } else if (downloads & 0x200) {
            const QString text = filesText.isEmpty() ? titlesText : titlesText + QLatin1Char('\n') + filesText;
            cancelled = modalWarning(dialogParentWindow(), tr("Ukončení aplikace"), text,
                                     QMessageBox::Ok | QMessageBox::Cancel)
                        != QMessageBox::Ok;
        } else if (!filesText.isEmpty()) {
            cancelled = modalInformation(dialogParentWindow(), tr("Ukončení aplikace"), filesText,
                                         QMessageBox::Ok | QMessageBox::Cancel)
                        != QMessageBox::Ok;
        }
        if (!cancelled && askSaveChanges(false, false) == 0)
            cancelled = true;
        if (cancelled) {
            resumeSuspendedTitleDownloads();
            CustomWindow::setAllVisible(true);
            quittingApplication = false;
            m_host->quitCancelledByUser();
            return false;
        }
    }
    // Confirmed. A signed-in session's logout goes out first; its answer is
    // waited for once the rest is done.
    m_host->startLogoutAtQuit();
    // The program-file update ends here; a downloaded package is handed to
    // the update helper below, which installs it once the program has ended.
    m_host->dropResourcesUpdate();
    m_host->dropProgramFileUpdate();
    // Every title download ends, leaving no temporary database.
    m_host->abortTitleUpdate();
    abortAllTitleDownloads();
    // The detail windows, the data download of text recognition and the
    // local server go first; the server process ends once its segment is gone.
    m_host->closeDetailWindows();
    m_host->dropOcrDataDownload();
    dropLocalServerSegment();
    m_host->runDownloadedInstaller();
    // The poll timer goes, and a separate document process hands the front
    // back to its parent.
    m_host->leaveOwnHandOver();
    if (mode == 1)
        askSaveChanges(true, false);
    makeDatedBackup();
    // This window's own children are asked to close.
    m_host->killChildProcesses();
    m_host->storeDockLayout();
    if (settings())
        settings()->sync();
    m_host->waitForLogoutAtQuit();

    m_host->deleteDockedChapLabel();
    // The two search windows stand beside the window, not in it: left open
    // they would keep the program running after its window has closed.
    delete m_host->objectSearchWindow();
    delete m_host->textSearchWindow();
    dropCurrentDocument();
    m_host->stopZoomPostprocessing();
    m_host->releaseHelpViewer();
    releaseResources();
    return true;
}

void FileCommands::releaseResources()
{
    m_host->dropResourcesUpdate();
    m_host->dropOcrDataDownload();
    // A slide show gives the view back to the page before the view goes.
    closeSlideShow();
    // The colour tool bar stores its widths and colours as it goes.
    m_host->releaseToolBars();
    m_host->releaseNavigPanel();
    if (settings())
        settings()->sync();
    // Downloads end with the download manager: its temporary files go, and a
    // page put aside for a folder's download gets its name back.
    m_host->releaseNetUtils();
    m_host->releaseView();
}

} // namespace zt
