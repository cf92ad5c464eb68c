#include "update/exefileupdate.h"

#include "common/files/deviceio.h"
#include "common/files/folders.h"
#include "common/update/installeridentity.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"
#include "platform/pendingrenames.h"
#include "update/helperhandover.h"
#include "update/updateaddresses.h"
#include "update/updatehost.h"
#include "update/updatequery.h"
#include "update/updatereport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <limits>

namespace zt {

namespace {

bool g_exefileupdateUpdaterMode = false;
int g_exefileupdateRetryDelay = 0;
QString g_exefileupdateRunningName;

QString exefileupdateTr(const char *text)
{
    return QCoreApplication::translate("zt::ZTExeFileUpdate", text);
}

bool exefileupdateRunsAsZt3()
{
    return ZTExeFileUpdate::runsAsProgramFile();
}

// The file's own last-modification time in ms (not through a link); 0 when none.
qint64 exefileupdateTime(const QString &path)
{
    qint64 time = 0;
    qint64 size = 0;
    return readInstallerIdentity(path, time, size) ? time : 0;
}

} // namespace

ZTExeFileUpdate::ZTExeFileUpdate(ZTExeFileUpdate **ownerSlot, bool ignorePref, bool interactive,
                                 const UpdateOffer &offer)
    : m_ownerSlot(ownerSlot), m_ignorePref(ignorePref), m_interactive(interactive), m_offer(offer)
{
}

ZTExeFileUpdate::~ZTExeFileUpdate()
{
    cleanup();
}

void ZTExeFileUpdate::setUpdaterMode(bool on)
{
    g_exefileupdateUpdaterMode = on;
}

bool ZTExeFileUpdate::updaterMode()
{
    return g_exefileupdateUpdaterMode;
}

void ZTExeFileUpdate::setRetryDelayForTest(int ms)
{
    g_exefileupdateRetryDelay = ms;
}

bool ZTExeFileUpdate::runsAsProgramFile()
{
    const QString name = g_exefileupdateRunningName.isEmpty()
                             ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                             : g_exefileupdateRunningName;
    return name == QLatin1String("zt3");
}

void ZTExeFileUpdate::setRunningFileNameForTest(const QString &name)
{
    g_exefileupdateRunningName = name;
}

void ZTExeFileUpdate::start()
{
    for (;;) {
        const int r = runStep(true);
        if (r < 0) {
            finish();
            return;
        }
        if (r == 0)
            return;
    }
}

void ZTExeFileUpdate::startLater()
{
    QTimer::singleShot(1, this, &ZTExeFileUpdate::slot_main);
}

void ZTExeFileUpdate::slot_main()
{
    if (m_finished)
        return;
    const int r = runStep(false);
    if (r < 0)
        finish();
    else if (r > 0)
        QTimer::singleShot(r, this, &ZTExeFileUpdate::slot_main);
}

int ZTExeFileUpdate::runStep(bool synchronous)
{
    switch (m_state) {
    case 253:
    case 254:
    case 255:
        ++m_state; // 255 becomes 0
        return 1;
    case 0: {
        if (!isProcessElevated())
            return -1;
        if (hasPendingRenameOf(QCoreApplication::applicationDirPath()))
            return -1;
        if (!updaterMode()) {
            if (!m_ignorePref && !prefs().flag(PrefUpdate))
                return -1;
            UpdateHost *host = updateHost();
            if (!m_interactive && !synchronous && host) {
                const qint64 due = host->resourceUpdateDueTime();
                const qint64 now = QDateTime::currentMSecsSinceEpoch();
                if (due <= now + 59999) {
                    const qint64 wait = qMax<qint64>(due - now, 0) + 500;
                    return int(qMin<qint64>(wait, std::numeric_limits<int>::max()));
                }
            }
        } else {
            m_profilesQualify = collectProfilesUpdateSetting(m_profileUsers);
            if (!m_profilesQualify && !m_ignorePref)
                return -1;
        }
        m_programFolder = QDir(programFolder());
        m_state = 1;
        return 1;
    }
    case 1:
        if (!m_ownerSlot) {
            cleanupOldUpdateFiles();
            return -1;
        }
        m_state = 2;
        if (!m_offer.usable()) {
            m_call = new Service2;
            m_call->calls.append(updaterMode()
                                     ? buildUpdateQueryParams(whoUpdatesInUpdater(m_ignorePref), m_profilesQualify,
                                                              m_profileUsers)
                                     : buildUpdateQueryParams(whoUpdatesInProgram(), prefs().flag(PrefUpdate),
                                                              appendKnownUsers()));
            if (!m_call->start(QString(), QString()))
                return -1;
            connect(m_call, &Service2::finished, this, &ZTExeFileUpdate::slot_main, Qt::QueuedConnection);
            return 0;
        }
        Q_FALLTHROUGH();
    case 2: {
        bool fromQuery = false;
        const bool routeBefore = m_offer.viaInstaller;
        if (!m_offer.usable()) {
            if (!m_call || m_call->state() != 9)
                return -1;
            const QString reply = m_call->results.isEmpty() ? QString() : QString::fromUtf8(m_call->results.first());
            m_call->disconnect(this);
            m_call->deleteLater();
            m_call = nullptr;
            if (!parseLatestBuildReply(m_offer, reply) || !m_offer.usable())
                return -1;
            fromQuery = true;
        }
        if (m_digest) {
            const bool sameRoute = !fromQuery || m_offer.viaInstaller == routeBefore;
            if (sameRoute && m_digest->result().toHex() == m_offer.md5 && m_file && m_file->size() == m_offer.size) {
                applyDownloadedFile();
                return -1;
            }
            delete m_digest;
            m_digest = nullptr;
        }
        if (m_offer.viaInstaller) {
            if (m_programFolder.dirName().toLower() != QLatin1String("zt3"))
                return -1;
        } else if (!exefileupdateRunsAsZt3()) {
            return -1;
        }
        const QString package = m_programFolder.absoluteFilePath(QStringLiteral("update_zt"));
        if (m_offer.viaInstaller && QFileInfo(package).isFile() && QFileInfo(package).size() == m_offer.size) {
            QFile file(package);
            if (!file.open(QIODevice::ReadOnly))
                return -1;
            QCryptographicHash hash(QCryptographicHash::Md5);
            if (!hash.addData(&file))
                return -1;
            file.close();
            const qint64 time = exefileupdateTime(package);
            if (hash.result().toHex() == m_offer.md5 && time >= 1) {
                const QString helper = m_programFolder.absoluteFilePath(helperFolderName(time, m_offer.size));
                const QFileInfo info(helper);
                if (!info.exists() && !info.isSymLink()) {
                    handOverToUpdateHelper(m_programFolder, time, m_offer.size, m_offer.md5);
                } else if (info.isSymLink() || !info.isDir()) {
                    QFile::remove(helper);
                    handOverToUpdateHelper(m_programFolder, time, m_offer.size, m_offer.md5);
                } else if (!QFileInfo(helper + QStringLiteral("/x")).exists()) {
                    if (removeHelperFolder(helper))
                        handOverToUpdateHelper(m_programFolder, time, m_offer.size, m_offer.md5);
                }
                return -1;
            }
        }
        removeFile(package);
        if (QFileInfo(package).exists() || QFileInfo(package).isSymLink())
            return -1;
        m_state = 3;
        return 1;
    }
    case 3: {
        if (m_file) {
            if (!m_file->resize(0) || !m_file->seek(0))
                return -1;
        } else {
            // Made new in the program folder: never an existing file or a link.
            m_file = new QFile(m_programFolder.absoluteFilePath(QStringLiteral("zt3.new")));
            if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_file->remove();
                if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                    delete m_file;
                    m_file = nullptr;
                    return -1;
                }
            }
        }
        if (m_file->size() != 0)
            return -1;
        m_state = 4;
        return 1;
    }
    case 4: {
        const QString address = m_offer.viaInstaller ? updateDownloadAddress(true, true) : updateProgramFileAddress();
        QString error;
        m_request = NetObj::createGet(error, QNetworkRequest(QUrl(address)));
        cleanupOldUpdateFiles();
        if (!m_request)
            return -1;
        connect(m_request, &NetObj::notif, this, &ZTExeFileUpdate::slot_netObj, Qt::DirectConnection);
        m_state = 5;
        return 0;
    }
    default:
        return m_state >= 5 ? 0 : -1;
    }
}

void ZTExeFileUpdate::failure(const QString &message)
{
    if (!m_retried) {
        m_retried = true;
        m_request->disconnect(this);
        m_request->deleteLater();
        m_request = nullptr;
        m_state = 1;
        m_offer.size = 0;
        QTimer::singleShot(g_exefileupdateRetryDelay > 0 ? g_exefileupdateRetryDelay : 5000, this,
                           &ZTExeFileUpdate::slot_main);
        return;
    }
    reportUpdateResult(false, message, updaterMode());
    finish();
}

void ZTExeFileUpdate::slot_netObj(int n)
{
    if (!m_request || sender() != m_request)
        return;
    if (n > 0) {
        const qint64 announced = m_request->contentLength();
        // A reply that announces another length, or none (-1), is not the
        // file the service named.
        if (announced != m_offer.size) {
            failure(exefileupdateTr("Velikost souboru na serveru je %1, má být %2.").arg(announced).arg(m_offer.size));
            return;
        }
        // Reading stops as soon as the body passes the size the service gave.
        if (m_file && m_file->size() + n > m_offer.size) {
            failure(exefileupdateTr("Velikost souboru na serveru je větší než %1.").arg(m_offer.size));
            return;
        }
        if (!m_file || !writeAll(*m_file, m_request->buffer(), n)) {
            finish();
            return;
        }
        if (!m_digest)
            m_digest = new QCryptographicHash(QCryptographicHash::Md5);
        m_digest->addData(m_request->buffer(), n);
        if (!m_request->continueRead())
            finish();
        return;
    }
    if (n < 0) {
        finish();
        return;
    }
    m_file->flush();
    const QByteArray computed = m_digest ? m_digest->result().toHex() : QByteArray();
    if (!m_digest)
        failure(exefileupdateTr("Soubor je prázdný."));
    else if (m_file->size() != m_offer.size)
        failure(exefileupdateTr("Velikost staženého souboru je %1, má být %2.").arg(m_file->size()).arg(m_offer.size));
    else if (computed != m_offer.md5)
        failure(exefileupdateTr("MD5 součet staženého souboru je %1, má být %2.")
                    .arg(QString::fromLatin1(computed), QString::fromLatin1(m_offer.md5)));
    else {
        applyDownloadedFile();
        finish();
    }
}

void ZTExeFileUpdate::applyDownloadedFile()
{
    if (!m_file)
        return;
    m_file->flush();
    m_file->close();
    const QString download = m_file->fileName();
    if (m_offer.viaInstaller) {
        const qint64 time = exefileupdateTime(download);
        const qint64 size = QFileInfo(download).size();
        if (time <= 0 || size <= 0 || size != m_offer.size)
            return;
        if (QFileInfo::exists(m_programFolder.absoluteFilePath(helperFolderName(time, size))))
            return;
        const QString package = m_programFolder.absoluteFilePath(QStringLiteral("update_zt"));
        removeFile(package);
        if (QFile::rename(download, package)) {
            delete m_file;
            m_file = nullptr;
            handOverToUpdateHelper(m_programFolder, time, size, m_offer.md5);
        }
        return;
    }
    const QString program = m_programFolder.absoluteFilePath(QStringLiteral("zt3"));
    const qint64 time = exefileupdateTime(program);
    if (time <= 0)
        return;
    const QString old = m_programFolder.absoluteFilePath(QStringLiteral("zt3.old.") + QString::number(time));
    if (!QFile::rename(program, old))
        return;
    QFile::setPermissions(download, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (!QFile::rename(download, program)) {
        QFile::rename(old, program);
        return;
    }
    delete m_file;
    m_file = nullptr;
    QProcess::startDetached(program, {QStringLiteral("-updated")}, m_programFolder.absolutePath());
}

void ZTExeFileUpdate::cleanupOldUpdateFiles()
{
    if (!exefileupdateRunsAsZt3())
        return;
    const QDir folder(programFolder());
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("zt3.old.*")},
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QFileInfo &file : files) {
        bool ok = false;
        const qint64 n = file.fileName().mid(8).toLongLong(&ok);
        if (file.fileName().startsWith(QLatin1String("zt3.old.")) && ok && n > 0)
            QFile::remove(file.absoluteFilePath());
    }
    const QString package = folder.absoluteFilePath(QStringLiteral("update_zt"));
    qint64 packageTime = 0;
    qint64 packageSize = 0;
    const bool havePackage = readInstallerIdentity(package, packageTime, packageSize);
    const QFileInfoList helpers =
        folder.entryInfoList({QStringLiteral("tmp_update_*")},
                             QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QFileInfo &helper : helpers) {
        qint64 time = 0;
        qint64 size = 0;
        if (helper.isSymLink() || !parseHelperFolderName(helper.fileName(), time, size))
            continue;
        if (havePackage && packageTime == time && packageSize == size)
            continue;
        removeHelperFolder(helper.absoluteFilePath());
    }
}

void ZTExeFileUpdate::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    cleanup();
    if (updaterMode()) {
        QCoreApplication::exit(0);
        return;
    }
    deleteLater();
}

void ZTExeFileUpdate::cleanup()
{
    m_state = 9;
    if (m_file) {
        m_file->close();
        m_file->remove();
        delete m_file;
        m_file = nullptr;
    }
    if (m_call) {
        m_call->disconnect(this);
        m_call->deleteLater();
        m_call = nullptr;
    }
    if (m_request) {
        m_request->disconnect(this);
        m_request->deleteLater();
        m_request = nullptr;
    }
    delete m_digest;
    m_digest = nullptr;
    if (m_ownerSlot) {
        *m_ownerSlot = nullptr;
        m_ownerSlot = nullptr;
    }
}

} // namespace zt
