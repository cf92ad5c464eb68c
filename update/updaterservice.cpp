#include "update/updaterservice.h"

#include "buildlabel.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "config/inikeys.h"
#include "config/programpaths.h"
#include "config/updaterpaths.h"
#include "platform/elevation.h"
#include "update/serviceunits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

int updaterSystemdOverride = -1;

bool updaterSystemdRuns()
{
    if (updaterSystemdOverride >= 0)
        return updaterSystemdOverride != 0;
    // systemd's own test whether it booted the machine.
    return QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
}

bool updaterWriteUnit(const QString &folder, const QString &name, const QByteArray &text)
{
    QSaveFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        debugLog(QStringLiteral("Updater service: cannot write %1").arg(file.fileName()));
        return false;
    }
    // systemd runs what the unit says as root: nobody else may change it,
    // whatever the umask.
    fchmod(file.handle(), 0644);
    if (file.write(text) != text.size() || !file.commit()) {
        debugLog(QStringLiteral("Updater service: cannot write %1").arg(file.fileName()));
        return false;
    }
    return true;
}

bool updaterSystemctl(const QStringList &arguments)
{
    QProcess systemctl;
    systemctl.setProcessChannelMode(QProcess::MergedChannels);
    systemctl.start(QStringLiteral("systemctl"), arguments);
    const bool ok = systemctl.waitForFinished(60000) && systemctl.exitStatus() == QProcess::NormalExit
                    && systemctl.exitCode() == 0;
    if (!ok)
        debugLog(QStringLiteral("Updater service: systemctl %1 failed: %2")
                     .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(systemctl.readAll()).trimmed()));
    return ok;
}

// Owned by root and changeable by no one else. A folder that others may write
// to counts only with its sticky bit (as /tmp): then they cannot rename or
// remove the root-owned entry below it.
bool updaterRootOnly(const struct stat &st, bool folderOfRootEntry)
{
    if (st.st_uid != 0)
        return false;
    if (S_ISLNK(st.st_mode))
        return true;
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    return S_ISDIR(st.st_mode) && folderOfRootEntry && (st.st_mode & S_ISVTX);
}

// Every component of the path, from itself up to "/", as updaterRootOnly
// says; the first that is not, or empty when all are.
QString updaterUnsafeComponent(const QString &path)
{
    QString current = QDir::cleanPath(QDir(path).absolutePath());
    bool below = false;
    for (;;) {
        struct stat st;
        if (lstat(QFile::encodeName(current).constData(), &st) != 0 || !updaterRootOnly(st, below))
            return current;
        below = true;
        if (current == QLatin1String("/"))
            return QString();
        current = QFileInfo(current).absolutePath();
    }
}

// What root would run through the units is changeable by root alone: the
// service program and the zt3 it starts are regular files, and they and every
// folder above them, along the path as written and along the real one, pass
// updaterRootOnly. The first thing that does not, or empty.
QString updaterUnsafeTreePart(const QString &folder)
{
    for (const QString &name : {QStringLiteral("zt3_updater"), QStringLiteral("zt3")}) {
        const QString file = QDir(folder).filePath(name);
        struct stat st;
        if (lstat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode)
            || !updaterRootOnly(st, false))
            return file;
    }
    QString unsafe = updaterUnsafeComponent(folder);
    if (unsafe.isEmpty()) {
        const QString real = QFileInfo(folder).canonicalFilePath();
        unsafe = real.isEmpty() ? folder : updaterUnsafeComponent(real);
    }
    return unsafe;
}

} // namespace

void setSystemdRunningOverrideForTest(int running)
{
    updaterSystemdOverride = running < 0 ? -1 : (running ? 1 : 0);
}

void createUpdaterService()
{
    if (!isProcessElevated())
        return;
    const QString program = QDir(programFolder()).filePath(QStringLiteral("zt3_updater"));
    // Units that name a tree someone else can change would let them run their
    // code as root at the next update: only an installed tree registers.
    const QString unsafe = updaterUnsafeTreePart(programFolder());
    if (!unsafe.isEmpty()) {
        debugLog(QStringLiteral("Updater service: units left alone, %1 may be changed by others than root").arg(unsafe));
        return;
    }
    UpdaterUnitTexts texts;
    if (!makeUpdaterUnitTexts(program, updaterRequestSocketPath(), &texts)) {
        debugLog(QStringLiteral("Updater service: a unit cannot name %1").arg(program));
        return;
    }
    const QString folder = systemdUnitFolder();
    if (!QDir().mkpath(folder) || !updaterWriteUnit(folder, updaterServiceUnitName(), texts.service)
        || !updaterWriteUnit(folder, updaterSocketUnitName(), texts.socket)
        || !updaterWriteUnit(folder, updaterTimerUnitName(), texts.timer))
        return;
    if (!updaterSystemdRuns()) {
        debugLog(QStringLiteral("Updater service: units written to %1; systemd does not run here").arg(folder));
        return;
    }
    if (updaterSystemctl({QStringLiteral("daemon-reload")}))
        updaterSystemctl({QStringLiteral("enable"), QStringLiteral("--now"), updaterSocketUnitName(),
                          updaterTimerUnitName()});
}

int isUpdaterServiceConfigured()
{
    QFile unit(QDir(systemdUnitFolder()).filePath(updaterServiceUnitName()));
    if (!unit.open(QIODevice::ReadOnly))
        return -1;
    const QString program = serviceUnitProgram(unit.read(1 << 20));
    if (program.isEmpty())
        return -1;
    return QDir(QFileInfo(program).absolutePath()) == QDir(programFolder()) ? 1 : 0;
}

bool startUpdaterService()
{
    if (isUpdaterServiceConfigured() == 0)
        return false;
    QLocalSocket socket;
    socket.connectToServer(updaterRequestSocketPath());
    if (!socket.waitForConnected(5000))
        return false;
    socket.write("fromZT -zt3par ignorePref\n");
    if (!socket.waitForBytesWritten(5000))
        return false;
    // The service answers once it has checked zt3 and started it.
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < 64) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(30000))
            break;
        answer += socket.read(64);
    }
    answer = answer.left(answer.indexOf('\n'));
    return answer == "started" || answer == "running";
}

bool isUpdaterServiceRunning()
{
    if (isUpdaterServiceConfigured() == 0)
        return false;
    const int fd = open(QFile::encodeName(updaterRunLockPath()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

QString elevationFrontEnd()
{
    QString frontEnd = iniValueOrDefault(QStringLiteral("elevationProgram"));
    if (!QFileInfo(frontEnd).isAbsolute())
        frontEnd = QStandardPaths::findExecutable(frontEnd);
    if (frontEnd.isEmpty() || !QFileInfo(frontEnd).isExecutable())
        return QString();
    return frontEnd;
}

QProcess *relaunchElevatedToCreateService()
{
    return relaunchElevatedToCreateService(QCoreApplication::applicationFilePath());
}

QProcess *relaunchElevatedToCreateService(const QString &programFile)
{
    const QFileInfo self(programFile);
    if (self.fileName() != QLatin1String("zt3") || !self.isFile())
        return nullptr;
    const QString frontEnd = elevationFrontEnd();
    if (frontEnd.isEmpty())
        return nullptr;
    auto *process = new QProcess;
    process->setWorkingDirectory(self.absolutePath());
    process->start(frontEnd, {self.absoluteFilePath(), QStringLiteral(ZT_UPDATER_MODE_TOKEN), QStringLiteral("ignorePref"),
                              QStringLiteral("createService")});
    if (!process->waitForStarted(10000)) {
        delete process;
        return nullptr;
    }
    return process;
}

} // namespace zt
