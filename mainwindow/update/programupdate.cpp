// The main window's side of the program's self-update: when the teacher is
// asked to update, the prompt, the route the process's rights allow (the
// program-file update in an elevated process, else the updater service, else
// an elevated copy that creates the service, else the package download), the
// polling of a started update, the builds the web service reports at start,
// and the package download's quick-launch indicator. GUI thread only.

#include "mainwindow/update/updatecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "common/update/buildorder.h"
#include "config/buildinfo.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/scrivosettings.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "mainwindow/update/updatecommandshost.h"
#include "net/resources/resourcesfilesupdate.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"
#include "platform/elevation.h"
#include "platform/pendingrenames.h"
#include "update/exefileupdate.h"
#include "update/latestbuild.h"
#include "update/restartrequest.h"
#include "update/setupupdate.h"
#include "update/updateaddresses.h"
#include "update/updatequery.h"
#include "update/updaterservice.h"
#include "update/updateunderway.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace zt {

namespace {

// Wall-clock milliseconds since the epoch, the scale of a file's toMSecsSinceEpoch, so that
// wasFileNew can compare a package's time with updateRequestedAt.
qint64 programupdateNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The program folder is named "zt3" (any case): a standard installation.
bool programupdateStandardFolder()
{
    return QDir(programFolder()).dirName().toLower() == QLatin1String("zt3");
}

// Lets go of the elevated copy's handle without ending the copy: it may still
// wait for the administrator's password.
void programupdateReleaseProcess(QProcess *&process)
{
    // The pointer comes by reference and is cleared before anything else, so the caller's member
    // never names an object that is on its way out. Null is a no-op.
    if (!process)
        return;
    QProcess *held = process;
    process = nullptr;
    if (held->state() == QProcess::NotRunning) {
        delete held;
        return;
    }
    // Destroying a QProcess whose process still runs would kill that process, so the object stays
    // alive without an owner and deletes itself once the process finishes.
    QObject::connect(held, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), held,
                     &QObject::deleteLater);
}

} // namespace

UpdateCommandsHost::~UpdateCommandsHost() = default;

UpdateCommands::UpdateCommands(std::unique_ptr<UpdateCommandsHost> host) : m_host(std::move(host)) {}

// Defined here, where UpdateCommandsHost is a complete type for the unique_ptr to delete. The
// update objects are raw pointers and do not go with it: releaseProgramUpdates or the drop
// functions must have run.
UpdateCommands::~UpdateCommands() = default;

int UpdateCommands::checkUpdateUnderWay(bool *answer, QWidget *parent)
{
    // The qualified name reaches the free function, which this member of the same name hides.
    // setupUpdate is handed over as it stands and may be null.
    return zt::checkUpdateUnderWay(setupUpdate, answer, parent);
}

// Runs in stages: refuse or redirect when an update is already pending, ask the teacher, ask the
// server for an offer, then try the routes in order. The dialogs and the server query take time in
// which another update may begin, so checkUpdateUnderWay is repeated before each stage that would
// start something. Where a route starts, the rest happens in the polling slots, which read
// setupUpdate, exeUpdate, elevatedUpdater and the two time stamps set here.
bool UpdateCommands::offerProgramUpdate(QWidget *parent, int latestBuild, bool honourSkip)
{
    const QString folder = programFolder();
    // Comes before everything else: while a rename of the program folder is pending, the restart
    // request is all that is shown, whatever latestBuild and honourSkip say.
    if (hasPendingRenameOf(folder)) {
        askRestartComputer();
        return true;
    }
    if (exeUpdate && exeUpdate->downloadRunning()) {
        modalInformation(parent, tr("Neaktuální Quorvane"), tr("Právě se stahuje automatická aktualizace Quorvane."));
        return false;
    }
    // Stays false unless checkUpdateUnderWay sets it. A code other than 0 ends the offer here, and
    // the answer tells the caller what the teacher chose.
    bool answer = false;
    if (checkUpdateUnderWay(&answer, parent) != 0)
        return answer;

    QString text;
    if (latestBuild == 0) {
        text = tr("<div>Je k dispozici <b>důležitá aktualizace</b> programu Quorvane, která Vám umožní využívat "
                  "všechny nové funkce Tavik+.<br/>\nBez provedení této aktualizace nebude možné aktivovat, stahovat "
                  "ani aktualizovat tituly.</div>\n");
    } else {
        // A build refused earlier silences itself and older ones: with 120 stored, 120 returns
        // quietly and 121 asks again. A missing setting reads as 0, which no positive build falls
        // under. Important updates (latestBuild 0) never reach this test.
        const int skipped = settings() ? settings()->value(QStringLiteral("msgActualZTBuildNo"), 0).toInt() : 0;
        if (honourSkip && skipped >= latestBuild)
            return false;
        text = tr("<div>Je k dispozici aktualizace programu Quorvane.<br/>\n<b>Doporučujeme aktualizaci provést co "
                  "nejdříve, abyste mohli využívat všechny nové funkce Tavik+.</b></div>\n");
    }
    text += tr("<br/><a href=\"%1\">Zde</a> si můžete přečíst, co vše Vám nová aktualizace přináší.\n")
                .arg(updateChangeListAddress());
    text += tr("<hr/>\n<small>Aktualizace bude stažena na pozadí a nainstalována\naž po ukončení programu.</small>");

    auto *box = new QMessageBox(QMessageBox::Warning,
                                latestBuild == 0 ? tr("Důležitá aktualizace ZT") : tr("Aktualizace ZT"), text,
                                QMessageBox::NoButton, parent);
    // The link opens the About box on its update section, not the address.
    for (QLabel *label : box->findChildren<QLabel *>()) {
        // A QLabel emits linkActivated only while it does not open external links itself, so
        // without this line the slot would not be called.
        label->setOpenExternalLinks(false);
        QObject::connect(label, SIGNAL(linkActivated(QString)), m_host->window(), SLOT(slot_aboutActualisation()));
    }
    QPushButton *update = box->addButton(tr("Aktualizovat nyní"), QMessageBox::AcceptRole);
    box->setDefaultButton(update);
    box->addButton(tr("Později"), QMessageBox::RejectRole);
    QPushButton *skip = nullptr;
    // The refusal for good is offered just for an ordinary build in a prompt that honours it; an
    // important update and a check the teacher asked for leave the pointer null.
    if (latestBuild != 0 && honourSkip)
        skip = box->addButton(tr("Neprovádět"), QMessageBox::RejectRole);
    execDialogOnStack(box);
    QAbstractButton *clicked = box->clickedButton();
    // The buttons go with the box. From here on the button pointers may be compared, as below, but
    // not followed.
    delete box;
    if (clicked != update) {
        // Only this button stores the build that the test above reads next time. Putting the
        // update off stores nothing, so a later check asks again.
        if (skip && clicked == skip && settings())
            settings()->setValue(QStringLiteral("msgActualZTBuildNo"), latestBuild);
        return false;
    }

    if (checkUpdateUnderWay(&answer, parent) != 0)
        return answer;
    // The question waits in its wait dialog, over the window outside tablet mode.
    QWidget *waitParent = dialogParentWindow() ? dialogParentWindow() : m_host->window();
    QString errorText;
    UpdateOffer offer;
    // A positive status brings a text from the server, a negative one a network error, and 0 an
    // offer, which may still be unusable and then means that nothing newer exists.
    const int status = queryLatestBuild(errorText, offer, waitParent);
    if (status > 0) {
        modalServerText(dialogParentWindow(), tr("Chyba"), errorText);
        return false;
    }
    if (status < 0) {
        showNetErrMsg(errorText, dialogParentWindow());
        return false;
    }
    if (!offer.usable()) {
        modalInformation(dialogParentWindow(), tr("ZT je aktuální"), tr("Server vrátil, že jsme aktuální."));
        return false;
    }
    // From here until the installer branch below, setupUpdate is null. The polling slots take a
    // non-null setupUpdate as the sign that the package download is open as a last resort.
    delete setupUpdate;
    setupUpdate = nullptr;

    // The last resort when no other route starts. It captures by reference and so sees the
    // setupUpdate made below, and it looks for an update under way once more before it downloads.
    const auto fallback = [&]() {
        if (checkUpdateUnderWay(&answer, parent) != 0)
            return answer;
        if (setupUpdate)
            setupUpdate->startDownload();
        return true;
    };

    if (offer.viaInstaller) {
        // Made but not started: it is held in reserve while the elevated or service route is
        // tried. Outside a folder named "zt3" those routes are skipped and the package is
        // downloaded at once.
        setupUpdate = new ZTSetupUpdate(offer.md5, offer.size);
        if (!programupdateStandardFolder())
            return fallback();
    } else if (!ZTExeFileUpdate::runsAsProgramFile()) {
        modalCritical(dialogParentWindow(), tr("Špatné jméno souboru"),
                      tr("Aktualizaci nelze provést, protože spuštěný soubor se nejmenuje zt3.exe."));
        return false;
    }
    // Taken before any route starts, so that a package written by this request carries a later
    // time than the stamp and wasFileNew can tell it from an older one.
    updateRequestedAt = programupdateNow();

    if (isProcessElevated()) {
        if (exeUpdate && exeUpdate->downloadRunning()) {
            modalInformation(parent, tr("Aktualizace Quorvane"), tr("Aktualizace Quorvane se stahuje."));
            QTimer::singleShot(0, m_host->window(), SLOT(slot_byUserUpdateZT_ztExeDownloadStarted()));
            return true;
        }
        delete exeUpdate;
        // The object receives the member's address, and the code relies on the member being null
        // once the object has ended. That is why exeUpdate is tested right after start(), and why
        // exeDownloadStarted polls the pointer.
        exeUpdate = new ZTExeFileUpdate(&exeUpdate, true, true, offer);
        exeUpdate->start();
        if (exeUpdate) {
            modalInformation(parent, tr("Aktualizace Quorvane"), tr("Bylo zahájeno stahování aktualizace Quorvane."));
            QTimer::singleShot(0, m_host->window(), SLOT(slot_byUserUpdateZT_ztExeDownloadStarted()));
            return true;
        }
        return fallback();
    }

    if (startUpdaterService()) {
        // Opens the window of about ten seconds in which serviceCalled waits for the service to
        // show progress.
        updaterStartedAt = programupdateNow();
        QTimer::singleShot(100, m_host->window(), SLOT(slot_byUserUpdateZT_serviceCalled()));
        return true;
    }
    if (checkUpdateUnderWay(&answer, parent) != 0)
        return answer;
    // A copy left from an earlier request is let go, not ended, before the member takes the new
    // one.
    programupdateReleaseProcess(elevatedUpdater);
    elevatedUpdater = relaunchElevatedToCreateService();
    // Null means that no elevated copy could be launched, which leaves the fallback. Otherwise
    // processCalled watches the copy from here on.
    if (elevatedUpdater) {
        updaterStartedAt = programupdateNow();
        QTimer::singleShot(100, m_host->window(), SLOT(slot_byUserUpdateZT_processCalled()));
        return true;
    }
    return fallback();
}

int UpdateCommands::compareBuildWithLatest(bool honourSkip)
{
    // A pending important build wins over the ordinary comparison and is passed as 0, which also
    // makes the offer ignore any stored refusal.
    if (!pendingBuildText().isEmpty())
        return offerProgramUpdate(dialogParentWindow(), 0, honourSkip) ? 1 : 0;
    const QString latest = cutBuildText(latestBuildInfo());
    if (latest.isEmpty() || !isNewerBuild(latest, cutBuildText(buildLabel())))
        return -1;
    bool ok = false;
    const int build = latest.toInt(&ok);
    // Only a positive whole number may go on, because 0 would be taken by offerProgramUpdate for
    // an important update.
    if (!ok || build <= 0)
        return -1;
    return offerProgramUpdate(dialogParentWindow(), build, honourSkip) ? 1 : 0;
}

void UpdateCommands::applyReportedBuilds(const QString &importantBuildText, const QString &installerBuildText)
{
    const QString own = cutBuildText(buildLabel());
    const QString important = cutBuildText(importantBuildText);
    // The important build is recorded before the icon and the panel are refreshed, as the icon is
    // chosen from the stored build texts. Both refreshes happen even where the automatic update
    // below is not allowed.
    if (isNewerBuild(important, own))
        setPendingBuildText(important);
    m_host->refreshAboutIcon();
    if (QuickLaunchPanel *panel = m_host->quickLaunch())
        panel->updateDocumentActions();

    // The automatic part stops when it is switched off, in a separate document process, while a
    // program-file update exists, when a package is already downloaded, or when a rename awaits
    // the restart.
    if (m_host->separateDocumentProcess() || !prefs().flag(PrefUpdate) || exeUpdate
        || (setupUpdate && !setupUpdate->installerPath().isEmpty()) || hasPendingRenameOf(programFolder()))
        return;
    const bool elevated = isProcessElevated();
    if (isNewerBuild(cutBuildText(latestBuildInfo()), own)) {
        const bool standard = programupdateStandardFolder();
        // With a newer installer build a standard folder is required. Otherwise running under the
        // program's file name is enough, so a correctly named program in "D:/Tools" goes on in the
        // second case but not in the first.
        const bool goOn = isNewerBuild(cutBuildText(installerBuildText), own)
                              ? standard
                              : (ZTExeFileUpdate::runsAsProgramFile() || standard);
        if (!goOn || checkUpdateUnderWay(nullptr, nullptr) != 0)
            return;
        if (elevated) {
            // The update asks the web service itself.
            exeUpdate = new ZTExeFileUpdate(&exeUpdate, true, false, UpdateOffer());
            exeUpdate->startLater();
        } else if (startUpdaterService()) {
            // Makes ztActual hold its prompt back while the service may still be starting the
            // update.
            updaterStartedAt = programupdateNow();
        }
    } else if (elevated) {
        // Nothing newer: the run only clears what earlier updates left; it
        // deletes itself when it ends.
        (new ZTExeFileUpdate(nullptr, true, false, UpdateOffer()))->startLater();
    }
}

void UpdateCommands::startReportedBuildsQuery()
{
    if (m_host->separateDocumentProcess() || !prefs().flag(PrefUpdate) || m_reportedBuildsQuery)
        return;
    auto *call = new Service2;
    call->calls.append(buildUpdateQueryParams(whoUpdatesInProgram(), true, appendKnownUsers()));
    // The window is the connection's context, so the handler is not called after the window is
    // gone. The captured call lets takeReportedBuilds tell whose answer arrived.
    QObject::connect(call, &Service2::finished, m_host->window(), [this, call] { takeReportedBuilds(call); });
    // On failure the member stays null, so a later call can ask again.
    if (!call->start(QString(), QString())) {
        delete call;
        return;
    }
    m_reportedBuildsQuery = call;
}

void UpdateCommands::takeReportedBuilds(Service2 *finished)
{
    Service2 *call = m_reportedBuildsQuery;
    // Only the query still held counts; an answer from any other call is ignored.
    if (!call || finished != call)
        return;
    m_reportedBuildsQuery = nullptr;
    // This runs inside the call's own finished signal, so it must not be deleted directly. The
    // deletion waits for the event loop, which keeps state and results readable below.
    call->deleteLater();
    if (call->state() != 9 || call->results.isEmpty())
        return;
    QString installerBuild;
    QString programBuild;
    if (!readReportedBuilds(QString::fromUtf8(call->results.first()), installerBuild, programBuild))
        return;
    // Must precede applyReportedBuilds, which reads latestBuildInfo for the icon and for the
    // comparison.
    setLatestBuildInfo(programBuild);
    // No exchange reports an important build.
    applyReportedBuilds(QString(), installerBuild);
    QTimer::singleShot(500, m_host->window(), SLOT(slot_zt_actual()));
}

// Puts the prompt to the teacher once per run. While something stands in the way the slot re-arms
// its own timer instead of giving up.
void UpdateCommands::ztActual()
{
    if (quittingApplication) {
        QTimer::singleShot(1000, m_host->window(), SLOT(slot_zt_actual()));
        return;
    }
    if (!updatePromptPending || !prefs().flag(PrefUpdate))
        return;
    if (exeUpdate) {
        QTimer::singleShot(100, m_host->window(), SLOT(slot_zt_actual()));
        return;
    }
    if (updaterStartedAt != 0) {
        const int code = checkUpdateUnderWay(nullptr, nullptr);
        // A running download (code 1) is waited for without limit; a service that shows nothing
        // yet gets 9999 ms. Started at 50000, it is still waited for at 59999 and no longer at
        // 60000.
        if (code == 1
            || (code == 0 && isUpdaterServiceRunning() && programupdateNow() <= updaterStartedAt + 9999)) {
            QTimer::singleShot(500, m_host->window(), SLOT(slot_zt_actual()));
            return;
        }
    }
    // With -1 no newer build was known, so the prompt stays pending for a later call. An answer of
    // 0 or 1 uses it up.
    if (compareBuildWithLatest(true) >= 0)
        updatePromptPending = false;
}

void UpdateCommands::actualize()
{
    ScrivoFile *document = currentDocument();
    // Without an open document the state is 0 and the command checks the program itself, ignoring
    // a stored refusal.
    const int state = document && document->isOpen() ? document->titleUpdateState : 0;
    if (state == 1) {
        // A newer version of the open title is announced: fetched once the
        // teacher agrees.
        if (modalInformation(dialogParentWindow(), tr("Nová verze titulu"), tr("Bude stažena nová verze titulu."),
                             QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok)
            m_host->startTitleUpdateDownload();
        return;
    }
    if (state == 2) {
        modalWarning(dialogParentWindow(), tr("Titul není aktuální"),
                     tr("Titul nelze aktualizovat, protože se jej nepodařilo otevřít pro zápis.\nKontaktujte, prosím, "
                        "svého správce."));
        return;
    }
    compareBuildWithLatest(false);
}

void UpdateCommands::download()
{
    if (setupUpdate)
        setupUpdate->showProgress();
    m_host->showTitleUpdateProgress();
}

// The outcomes of an update under way that every polling slot shows alike
// (code 1, the download going on, is each slot's own case): 2 tells that the
// new program runs next time, 3 and 4 ask to quit. False for any other code.
static bool programupdateShowOutcome(QWidget *parent, int code)
{
    switch (code) {
    case 2:
        modalInformation(parent, UpdateCommands::tr("Aktualizace Quorvane"),
                         UpdateCommands::tr("Aktualizace Quorvane byla stažena.\n"
                                        "Při příštím spuštění už bude Quorvane nový."));
        return true;
    case 3:
        ZTSetupUpdate::askQuitForUpdate();
        return true;
    case 4:
        ZTSetupUpdate::askInstallDownloadedUpdate();
        return true;
    default:
        return false;
    }
}

// One polling step after the service was started: a download that began passes to wasFileNew, an
// outcome is shown, and silence within the time window polls again. After that the package
// download steps in if the offer came with one.
void UpdateCommands::serviceCalled()
{
    const int code = checkUpdateUnderWay(nullptr, nullptr);
    if (code == 1) {
        modalInformation(dialogParentWindow(), tr("Aktualizace Quorvane"),
                         tr("Bylo zahájeno stahování aktualizace Quorvane."));
        QTimer::singleShot(0, m_host->window(), SLOT(slot_byUserUpdateZT_wasFileNew()));
        return;
    }
    if (programupdateShowOutcome(dialogParentWindow(), code))
        return;
    if (isUpdaterServiceRunning() && programupdateNow() <= updaterStartedAt + 9999) {
        QTimer::singleShot(100, m_host->window(), SLOT(slot_byUserUpdateZT_serviceCalled()));
        return;
    }
    if (setupUpdate)
        setupUpdate->startDownload();
}

void UpdateCommands::processCalled()
{
    const int code = checkUpdateUnderWay(nullptr, nullptr);
    // waitForFinished(0) lets QProcess notice an ended copy without blocking the window. Polling
    // goes on only while the copy runs, nothing is under way and the 9999 ms have not passed.
    if (code == 0 && elevatedUpdater && !elevatedUpdater->waitForFinished(0)
        && elevatedUpdater->state() != QProcess::NotRunning && programupdateNow() <= updaterStartedAt + 9999) {
        QTimer::singleShot(100, m_host->window(), SLOT(slot_byUserUpdateZT_processCalled()));
        return;
    }
    // Also reached when the time is up with the copy still running; it is then let go and may
    // finish by itself.
    programupdateReleaseProcess(elevatedUpdater);
    if (code == 1) {
        modalInformation(dialogParentWindow(), tr("Aktualizace Quorvane"),
                         tr("Bylo zahájeno stahování aktualizace Quorvane."));
        QTimer::singleShot(0, m_host->window(), SLOT(slot_byUserUpdateZT_wasFileNew()));
        return;
    }
    if (programupdateShowOutcome(dialogParentWindow(), code))
        return;
    if (setupUpdate)
        setupUpdate->startDownload();
}

void UpdateCommands::wasFileNew()
{
    const int code = checkUpdateUnderWay(nullptr, nullptr);
    if (code == 1) {
        QTimer::singleShot(100, m_host->window(), SLOT(slot_byUserUpdateZT_wasFileNew()));
        return;
    }
    if (programupdateShowOutcome(dialogParentWindow(), code))
        return;
    const QFileInfo package(QDir(programFolder()).absoluteFilePath(QStringLiteral("update_zt")));
    // Only a package file at least as new as the request counts. With a request at 1000000, a file
    // from 999000 is a leftover and leads to the error message instead.
    if (setupUpdate && package.exists() && package.lastModified().toMSecsSinceEpoch() >= updateRequestedAt) {
        setupUpdate->startDownload();
        return;
    }
    modalCritical(dialogParentWindow(), tr("Aktualizace Quorvane"),
                  tr("Aktualizaci Quorvane se nepodařilo stáhnout.\nZkuste to, prosím, později."));
}

void UpdateCommands::exeDownloadStarted()
{
    // A non-null pointer means that the program-file update still works. Once it is null,
    // wasFileNew judges the result.
    if (exeUpdate) {
        QTimer::singleShot(100, m_host->window(), SLOT(slot_byUserUpdateZT_ztExeDownloadStarted()));
        return;
    }
    wasFileNew();
}

bool UpdateCommands::askContinueUpdateDownload(QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, tr("Probíhá stahování aktualizace ZT"),
                    tr("Probíhá automatické stahování aktualizace programu.\nZavřením programu by došlo ke zrušení "
                       "stahování aktualizace."),
                    QMessageBox::NoButton, parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QPushButton *keep = box.addButton(tr("Pokračovat ve stahování aktualizace"), QMessageBox::AcceptRole);
    box.addButton(tr("Ukončit a zrušit stahování aktualizace"), QMessageBox::RejectRole);
    execDialogOnStack(&box);
    // Closing the box in any way other than the first button gives false, so the quit goes on.
    return box.clickedButton() == keep;
}

bool UpdateCommands::isDownloadRunning() const
{
    return setupUpdate && setupUpdate->isBusy();
}

void UpdateCommands::refreshDownloadIndicator()
{
    if (QuickLaunchPanel *panel = m_host->quickLaunch())
        panel->updateDownloadAction();
}


void UpdateCommands::dropProgramFileUpdate()
{
    delete exeUpdate;
    exeUpdate = nullptr;
}

void UpdateCommands::runDownloadedInstaller()
{
    if (!setupUpdate)
        return;
    if (!setupUpdate->installerPath().isEmpty())
        setupUpdate->runInstaller();
    // The object goes whether or not a package was ready, so a second call does nothing.
    delete setupUpdate;
    setupUpdate = nullptr;
}

// Clears each pointer after its deletion, so it can be called again. The elevated copy alone is
// released without being ended.
void UpdateCommands::releaseProgramUpdates()
{
    dropProgramFileUpdate();
    dropResourcesUpdate();
    delete setupUpdate;
    setupUpdate = nullptr;
    programupdateReleaseProcess(elevatedUpdater);
    delete m_reportedBuildsQuery;
    m_reportedBuildsQuery = nullptr;
}

} // namespace zt
