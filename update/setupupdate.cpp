#include "update/setupupdate.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/deviceio.h"
#include "common/files/folders.h"
#include "common/files/progressdialogdownload.h"
#include "common/files/writefailure.h"
#include "common/update/helpercall.h"
#include "config/debuglog.h"
#include "config/programpaths.h"
#include "net/transport/netobj.h"
#include "platform/pendingrenames.h"
#include "update/installerrunning.h"
#include "update/latestbuild.h"
#include "update/restartrequest.h"
#include "update/updateaddresses.h"
#include "update/updatehost.h"
#include "update/updatereport.h"
#include "update/updaterservice.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>

namespace zt {

namespace {

int g_setupupdateRetryDelay = 0;

QString setupupdateTr(const char *text)
{
    return QCoreApplication::translate("zt::ZTSetupUpdate", text);
}

// A plain text (a failure, which may quote what a server sent) inside the
// manual-download offer's rich text: shown as typed.
QString setupupdateEscaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

const char kSetupupdateFailed[] = "Automatické stahování aktualizace programu se nepodařilo";
const char kSetupupdateAlarm[] = "ALARM";

// The whole file's MD5 as lower-case hex: 0 read, 1 cannot be opened, 2 read failed.
int setupupdateFileMd5(const QString &path, QByteArray &md5)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return 2;
    md5 = hash.result().toHex();
    return 0;
}

void setupupdateRefresh()
{
    if (UpdateHost *host = updateHost())
        host->refreshDownloadIndicator();
}

void setupupdateExit()
{
    if (UpdateHost *host = updateHost())
        host->exitProgram();
}

// A box of its own buttons, run modally on the window stack; true when the
// accept button was clicked.
bool setupupdateAsk(QMessageBox::Icon icon, const QString &title, const QString &text, const QString &accept,
                    const QString &reject)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, dialogParentWindow(),
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QPushButton *yes = box.addButton(accept, QMessageBox::AcceptRole);
    box.addButton(reject, QMessageBox::RejectRole);
    execDialogOnStack(&box);
    return box.clickedButton() == yes;
}

} // namespace

ZTSetupUpdate::ZTSetupUpdate(const QByteArray &md5, qint64 size) : m_md5(md5), m_size(size) {}

ZTSetupUpdate::~ZTSetupUpdate()
{
    slot_abortUpdZT();
}

void ZTSetupUpdate::setRetryDelayForTest(int ms)
{
    g_setupupdateRetryDelay = ms;
}

void ZTSetupUpdate::slot_abortUpdZT()
{
    // A partial download file left by a retry that ended before its request
    // went out is as unfinished as a running one: its path must not stay
    // behind as a downloaded package.
    const bool cancelled = m_request || m_retryPending || m_file;
    if (m_request) {
        // Possibly inside its own signal: it goes from the event loop.
        m_request->disconnect(this);
        m_request->deleteLater();
        m_request = nullptr;
    }
    if (cancelled) {
        m_installerPath.clear();
        m_retryPending = false;
    }
    dropTransfer(true);
    m_retried = false;
    if (cancelled)
        setupupdateRefresh();
}

void ZTSetupUpdate::dropTransfer(bool removeDownload)
{
    if (m_file) {
        m_file->close();
        if (removeDownload)
            m_file->remove();
        delete m_file;
        m_file = nullptr;
    }
    if (m_progress) {
        // Later, as this may run from the window's own cancel; hidden now, so
        // that it does not stay on the screen behind the message that follows.
        m_progress->disconnect(this);
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    delete m_digest;
    m_digest = nullptr;
}

void ZTSetupUpdate::startDownload()
{
    slot_abortUpdZT();
    const QString folder = programFolder();
    if (hasPendingRenameOf(folder)) {
        askRestartComputer();
        return;
    }
    if (isInstallerRunning(folder)) {
        askQuitForUpdate();
        return;
    }
    if (m_size <= 0 || m_md5.size() != 32)
        return;
    const QString present = QDir(folder).absoluteFilePath(QStringLiteral("update_zt"));
    QByteArray presentMd5;
    if (QFileInfo(present).isFile() && QFileInfo(present).size() == m_size
        && setupupdateFileMd5(present, presentMd5) == 0 && presentMd5 == m_md5) {
        m_installerPath = present;
        askInstallDownloadedUpdate();
        return;
    }
    QString targetFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (targetFolder.isEmpty() || !QFileInfo(targetFolder).isDir())
        targetFolder = QDir::tempPath();
    const QString target = targetFolder + QStringLiteral("/update_zt");
    removeFile(target);
    m_file = new QFile(target);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        delete m_file;
        m_file = nullptr;
        offerManualDownload(
            setupupdateTr("Automatické stahování aktualizace programu se nepodařilo, protože nelze vytvořit soubor %1.")
                .arg(setupupdateEscaped(QDir::toNativeSeparators(target))));
        return;
    }
    QString error;
    m_request = NetObj::createGet(error, QNetworkRequest(QUrl(updateDownloadAddress(true, true))));
    if (!m_request) {
        dropTransfer(true);
        offerManualDownload(setupupdateTr(kSetupupdateFailed) + QStringLiteral(".<br>&nbsp;<br>") + setupupdateEscaped(error));
        return;
    }
    m_installerPath = target;
    connect(m_request, &NetObj::notif, this, &ZTSetupUpdate::slot_netObjUpdZT, Qt::DirectConnection);
    setupupdateRefresh();
    modalInformation(dialogParentWindow(), setupupdateTr("Stahování aktualizace ZT"),
                     setupupdateTr("Stahování aktualizace programu Quorvane bylo úspěšně zahájeno.\n"
                                   "Program prosím nezavírejte před zobrazením informace o úspěšném stažení."));
}

void ZTSetupUpdate::markFailure(const QString &message, QString &error)
{
    if (!m_retried) {
        m_retried = true;
        m_retryPending = true;
        return;
    }
    reportUpdateResult(true, message);
    error = QString::fromLatin1(kSetupupdateAlarm);
}

void ZTSetupUpdate::slot_netObjUpdZT(int n)
{
    if (!m_request || sender() != m_request)
        return;
    const QString endedPrefix = setupupdateTr("Automatické stahování aktualizace programu se nepodařilo, skončilo");
    QString error;
    if (n > 0) {
        const qint64 announced = m_request->contentLength();
        errno = 0;
        if (announced != m_size) {
            markFailure(setupupdateTr("Velikost souboru na serveru je %1, má být %2.").arg(announced).arg(m_size),
                        error);
        } else if (!m_file || !writeAll(*m_file, m_request->buffer(), n)) {
            const QString file = m_file ? m_file->fileName() : m_installerPath;
            error = withWriteFailureCause(setupupdateTr("Automatické stahování aktualizace programu se nepodařilo, "
                                                        "došlo k chybě při zapisování stahovaných dat do souboru %1.")
                                              .arg(QDir::toNativeSeparators(file)),
                                          file, errno);
        } else {
            if (!m_digest)
                m_digest = new QCryptographicHash(QCryptographicHash::Md5);
            m_digest->addData(m_request->buffer(), n);
            if (!m_request->continueRead()) {
                error = m_request->errorText(endedPrefix);
            } else {
                if (!m_progress && announced > 0) {
                    UpdateHost *host = updateHost();
                    m_progress = new ProgressDialogDownload(m_file->size(), announced, host ? host->hostWindow() : nullptr);
                    m_progress->setWindowTitle(setupupdateTr("Stahování aktualizace ZT"));
                    connect(m_progress, &QProgressDialog::canceled, this, &ZTSetupUpdate::slot_abortUpdZT);
                    m_progress->show();
                }
                if (m_progress)
                    m_progress->setBytes(m_file->size());
                return;
            }
        }
    } else if (n < 0) {
        if (m_request->error() == 3)
            error = setupupdateTr("Automatické stahování aktualizace programu se nepodařilo, skončilo HTTP-statusem %1.")
                        .arg(m_request->httpStatus());
        else
            error = m_request->errorText(endedPrefix);
    } else {
        const qint64 got = m_file ? m_file->size() : -1;
        const QByteArray computed = m_digest ? m_digest->result().toHex() : QByteArray();
        if (!m_digest)
            markFailure(setupupdateTr("Soubor je prázdný."), error);
        else if (got != m_size)
            markFailure(setupupdateTr("Velikost staženého souboru je %1, má být %2.").arg(got).arg(m_size), error);
        else if (computed != m_md5)
            markFailure(setupupdateTr("MD5 součet staženého souboru je %1, má být %2.")
                            .arg(QString::fromLatin1(computed), QString::fromLatin1(m_md5)),
                        error);
    }

    if (error.isEmpty()) {
        m_request->disconnect(this);
        m_request->deleteLater();
        m_request = nullptr;
        if (m_retryPending) {
            QTimer::singleShot(g_setupupdateRetryDelay > 0 ? g_setupupdateRetryDelay : 5000, this,
                               &ZTSetupUpdate::slot_tryAgainUpdateZT);
            return;
        }
        downloadReady();
        return;
    }
    slot_abortUpdZT();
    if (error == QLatin1String(kSetupupdateAlarm))
        modalCritical(dialogParentWindow(), setupupdateTr("Aktualizace Quorvane"),
                      setupupdateTr("Aktualizaci Quorvane se nepodařilo stáhnout.\nZkuste to, prosím, později."));
    else
        offerManualDownload(setupupdateEscaped(error));
}

void ZTSetupUpdate::downloadReady()
{
    dropTransfer(false);
    setupupdateRefresh();
    askInstallDownloadedUpdate();
}

void ZTSetupUpdate::slot_tryAgainUpdateZT()
{
    if (!m_retryPending)
        return;
    m_retryPending = false;
    QString errorText;
    UpdateOffer offer;
    const int result = queryLatestBuild(errorText, offer, dialogParentWindow());
    if (result != 0) {
        slot_abortUpdZT();
        modalServerText(dialogParentWindow(), setupupdateTr("Aktualizace Quorvane"),
                        setupupdateTr("Aktualizaci Quorvane se nepodařilo stáhnout.") + QLatin1Char('\n') + errorText
                            + QLatin1Char('\n') + setupupdateTr("Zkuste to, prosím, později."));
        return;
    }
    if (!offer.usable()) {
        slot_abortUpdZT();
        return;
    }
    m_size = offer.size;
    m_md5 = offer.md5;
    if (m_digest) {
        const bool same = m_digest->result().toHex() == m_md5 && m_file && m_file->size() == m_size;
        delete m_digest;
        m_digest = nullptr;
        if (same) {
            downloadReady();
            return;
        }
    }
    if (!m_file || !m_file->resize(0) || m_file->size() != 0) {
        const QString name = m_file ? m_file->fileName() : m_installerPath;
        slot_abortUpdZT();
        modalCritical(dialogParentWindow(), setupupdateTr("Aktualizace Quorvane"),
                      setupupdateTr("Aktualizaci Quorvane se nepodařilo uskutečnit, protože se nepodařilo změnit "
                                    "velikost souboru \"%1\".")
                          .arg(QDir::toNativeSeparators(name)));
        return;
    }
    m_file->seek(0);
    QString error;
    m_request = NetObj::createGet(error, QNetworkRequest(QUrl(updateDownloadAddress(true, true))));
    if (!m_request) {
        slot_abortUpdZT();
        offerManualDownload(setupupdateTr(kSetupupdateFailed) + QStringLiteral(".<br>&nbsp;<br>") + setupupdateEscaped(error));
        return;
    }
    connect(m_request, &NetObj::notif, this, &ZTSetupUpdate::slot_netObjUpdZT, Qt::DirectConnection);
    if (m_progress)
        m_progress->setBytes(0);
}

void ZTSetupUpdate::runInstaller()
{
    // The installer path survives only a finished download.
    slot_abortUpdZT();
    if (m_installerPath.isEmpty() || m_size <= 0 || m_md5.size() != 32)
        return;
    const QString folder = programFolder();
    if (hasPendingRenameOf(folder) || isInstallerRunning(folder))
        return;
    const QString native = QDir::toNativeSeparators(m_installerPath);
    const QFileInfo info(m_installerPath);
    QString detail;
    QByteArray md5;
    if (!info.isFile() || info.size() != m_size) {
        detail = info.exists() ? setupupdateTr("\nVelikost souboru %3 se zmenila z %1 na %2.")
                                     .arg(m_size)
                                     .arg(info.size())
                                     .arg(native)
                               : setupupdateTr("\nSoubor %1 neexistuje.").arg(native);
    } else {
        const int read = setupupdateFileMd5(m_installerPath, md5);
        if (read == 1)
            detail = setupupdateTr("\nSoubor %1 nelze otevřít.").arg(native);
        else if (read == 2)
            detail = setupupdateTr("\nNepodařilo se zkontrolovat obsah souboru %1.").arg(native);
        else if (md5 != m_md5)
            detail = setupupdateTr("\nObsah souboru %1 se změnil.").arg(native);
    }
    if (detail.isEmpty()) {
        if (hasPendingRenameOf(folder) || isInstallerRunning(folder))
            return;
        // The tree's run_update installs the package as root once this
        // program has ended; every value is an argument of its own.
        const QString frontEnd = elevationFrontEnd();
        const QString helper = QDir::cleanPath(QDir(folder).absoluteFilePath(QStringLiteral("../run_update")));
        if (!frontEnd.isEmpty()
            && QProcess::startDetached(frontEnd,
                                       QStringList{helper}
                                           + helperInstallerArguments(info.absoluteFilePath(), m_size, m_md5,
                                                                      QDir(folder).absolutePath()),
                                       folder))
            return;
        debugLog(QStringLiteral("update package not handed over: no elevation front-end could start run_update"));
    }
    modalCritical(dialogParentWindow(), setupupdateTr("Chyba aktualizace ZT"),
                  setupupdateTr("Aktualizaci ZT se nepodařilo spustit.") + detail);
}

void ZTSetupUpdate::showProgress()
{
    if (m_progress) {
        m_progress->show();
        m_progress->raise();
    }
}

void ZTSetupUpdate::offerManualDownload(const QString &message)
{
    const QString text = message + QStringLiteral("<br>") +
                         setupupdateTr("Stažení aktualizace prosím proveďte přes následující odkaz.") +
                         QStringLiteral("<hr/>\n<small>") +
                         setupupdateTr("Před instalací aktualizace nezapomeňte program Quorvane zavřít.") +
                         QStringLiteral("</small>");
    if (setupupdateAsk(QMessageBox::Warning, setupupdateTr("Stahování aktualizace ZT"), text,
                       setupupdateTr("Stáhnout aktualizaci nyní"), setupupdateTr("Později"))) {
        if (UpdateHost *host = updateHost())
            host->openLink(QUrl(updateDownloadAddress(false, true)));
    }
}

bool ZTSetupUpdate::askQuitForUpdate()
{
    const bool quit = setupupdateAsk(
        QMessageBox::Warning, setupupdateTr("Ukončit aplikaci"),
        setupupdateTr("Aktualizace čeká, až aplikaci Quorvane ukončíte, aby mohla proběhnout.\n\n"
                      "Ukončete, prosím, aplikaci, ale počítač hned nerestartujte.\n"
                      "Minutu počkejte, a potom spusťe Quorvane znovu."),
        setupupdateTr("Ukončit aplikaci a minutu počkat"), setupupdateTr("Instalovat později"));
    if (quit)
        setupupdateExit();
    return quit;
}

bool ZTSetupUpdate::askInstallDownloadedUpdate()
{
    const bool quit = setupupdateAsk(
        QMessageBox::Information, setupupdateTr("Aktualizace programu stažena"),
        setupupdateTr("Aktualizace Quorvane byla úspěšně stažena a po ukončení programu bude nainstalována."),
        setupupdateTr("Ukončit program a spustit aktualizaci"), setupupdateTr("Instalovat později"));
    if (quit)
        setupupdateExit();
    return quit;
}

} // namespace zt
