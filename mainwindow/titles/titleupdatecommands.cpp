// The download of a newer version of the open title: started by the question
// after opening or by "Aktualizace" of the quick-launch panel, shown by its
// progress window and the panel's green arrow, stopped whenever the open
// document goes, and handed over to the upgrade once it has arrived.

#include "mainwindow/titles/titlecommands.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/writefailure.h"
#include "document/content/titlefilesinfo.h"
#include "document/scrivofile.h"
#include "mainwindow/titles/titlecommandshost.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "titles/download/titleupdatedownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

namespace zt {

TitleCommandsHost::~TitleCommandsHost() = default;

TitleCommands::TitleCommands(std::unique_ptr<TitleCommandsHost> host) : m_host(std::move(host)) {}

TitleCommands::~TitleCommands() = default;

void TitleCommands::abortUpdTitle()
{
    if (!titleUpdateDownload)
        return;
    delete titleUpdateProgress;
    titleUpdateProgress = nullptr;
    TitleUpdateDownload *download = titleUpdateDownload;
    titleUpdateDownload = nullptr;
    download->disconnect(m_host->window());
    delete download;
    m_host->refreshDownloadIndicator();
}

void TitleCommands::startTitleUpdateDownload()
{
    abortUpdTitle();
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    // The upgrade writes into the title: another process of the program that
    // has it open (a document window of this one, or a second instance) would
    // go on with the old rows and write over the new ones.
    const QString path = QFileInfo(document->fileName()).absoluteFilePath();
    if (m_host->childProcessHolds(path) || titleHeldByAnotherProcess(path)) {
        // The update stays offered by "Aktualizace" for when the other
        // process has let the title go.
        document->titleUpdateState = 1;
        if (QuickLaunchPanel *panel = m_host->quickLaunch())
            panel->updateDocumentActions();
        modalCritical(dialogParentWindow(), tr("Chyba"), heldByAnotherProgramText(path));
        return;
    }
    modalInformation(dialogParentWindow(), tr("Nová verze titulu"),
                     tr("Stahování bude v panelu indikováno zelenou šipkou.<br/>\nPo jeho dokočení bude aktualizace "
                        "titulu spuštěna.<br/>\n"));
    // The message ran the event loop: the document may have gone meanwhile.
    if (currentDocument() != document || !document->isOpen())
        return;
    document->titleUpdateState = 0;
    if (QuickLaunchPanel *panel = m_host->quickLaunch())
        panel->updateDocumentActions();
    auto *download = new TitleUpdateDownload(document->fileName());
    if (download->state == TitleUpdateDownload::Failed) {
        const LinkedMessage error{download->errorText, download->errorLink};
        delete download;
        // The update stays offered for another try.
        document->titleUpdateState = 1;
        if (QuickLaunchPanel *panel = m_host->quickLaunch())
            panel->updateDocumentActions();
        error.showMessageWithLink(dialogParentWindow(), tr("Chyba"));
        return;
    }
    titleUpdateDownload = download;
    QObject::connect(download, SIGNAL(chng()), m_host->window(), SLOT(slot_titleUpdateDownload_chng()));
    titleUpdateProgress = new TitleUpdateDownloadPD(download, m_host->window());
    titleUpdateProgress->show();
    m_host->refreshDownloadIndicator();
}

void TitleCommands::showTitleUpdateProgress()
{
    if (!titleUpdateDownload)
        return;
    if (!titleUpdateProgress)
        titleUpdateProgress = new TitleUpdateDownloadPD(titleUpdateDownload, m_host->window());
    titleUpdateDownload->showProgress(titleUpdateProgress->progressBar);
    titleUpdateProgress->show();
    titleUpdateProgress->raise();
    titleUpdateProgress->activateWindow();
}

void TitleCommands::titleUpdateDownloadChanged()
{
    TitleUpdateDownload *download = titleUpdateDownload;
    if (!download || download->isDownloading())
        return;
    delete titleUpdateProgress;
    titleUpdateProgress = nullptr;
    const unsigned state = download->state;
    std::unique_ptr<QFile> database;
    TitleFilesInfo filesInfo;
    LinkedMessage error;
    if (state == TitleUpdateDownload::Finished) {
        database.reset(download->tempFile);
        download->tempFile = nullptr;
        filesInfo = download->filesInfo;
    } else if (state == TitleUpdateDownload::Failed) {
        error = LinkedMessage{download->errorText, download->errorLink};
    }
    // The download emitted this signal: it goes once the signal has returned.
    titleUpdateDownload = nullptr;
    download->disconnect(m_host->window());
    download->deleteLater();
    if (state != TitleUpdateDownload::Finished) {
        // A failed or cancelled download leaves the update offered, so that
        // "Aktualizace" tries again.
        ScrivoFile *document = currentDocument();
        if (document && document->isOpen()) {
            document->titleUpdateState = 1;
            if (QuickLaunchPanel *panel = m_host->quickLaunch())
                panel->updateDocumentActions();
        }
    }
    m_host->refreshDownloadIndicator();
    if (state == TitleUpdateDownload::Finished) {
        modalInformation(dialogParentWindow(), tr("Aktualizace stažena"),
                         tr("\nAktualizace titulu byla stažena\na nyní bude spuštěna.\nJejí aplikace může trvat delší "
                            "dobu...\n"));
        // The upgrade of the open title takes the downloaded database over
        // (a test may put an observer in its place).
        if (const auto applier = m_host->titleUpdateApplier())
            applier(database.release(), filesInfo);
        else
            applyDownloadedTitleUpdate(database.release(), filesInfo);
    } else if (state == TitleUpdateDownload::Failed) {
        error.showMessageWithLink(dialogParentWindow(), tr("Chyba aktualizace"));
    }
}

} // namespace zt
