#include "runupdate/runupdate.h"

#include "common/files/folders.h"
#include "common/update/helpercall.h"
#include "common/update/installeridentity.h"
#include "common/update/runlock.h"
#include "common/update/runstatus.h"
#include "config/debuglog.h"
#include "config/programpaths.h"
#include "platform/elevation.h"
#include "runupdate/packageinstall.h"
#include "runupdate/treeprocesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// The run's own folder beside the program folder: the package's copy, the
// unpacked tree and, after the swap, the previous program folder.
const char kRunupdateWorkPrefix[] = ".zt3-update-";

// Test seam: the helper kills itself at the named moment ("unpacked", "waiting",
// "exchanged"), as a power cut or a kill there would end it.
void runupdateMoment(const char *moment)
{
    if (qgetenv("ZT_RUN_UPDATE_KILL_AT") == moment)
        ::raise(SIGKILL);
}

bool runupdatePositive(const QString &text, qint64 &value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value > 0;
}

int runupdateFail(const QString &reason)
{
    debugLog(QStringLiteral("run_update: not installed: %1").arg(reason));
    return 1;
}

// Removes the folders that earlier runs left beside the program folder.
void runupdateRemoveEarlierRuns(const QString &treeRoot)
{
    const QStringList earlier = QDir(treeRoot).entryList(
        {QLatin1String(kRunupdateWorkPrefix) + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : earlier)
        removeDirRecursive(treeRoot + QLatin1Char('/') + name);
}

struct RunupdateCall {
    bool handOver = false;
    QString package;
    QString programFolder;
    qint64 time = 0;
    qint64 size = 0;
    QByteArray md5;
};

// The run proper, once the call was read; holds the segment and the locks.
int runupdateInstall(const RunupdateCall &call)
{
    const QString treeRoot = QFileInfo(call.programFolder + QStringLiteral("/..")).canonicalFilePath();
    if (treeRoot.isEmpty())
        return runupdateFail(QStringLiteral("the tree of %1 cannot be found").arg(call.programFolder));

    qint64 time = 0;
    qint64 size = 0;
    if (!readInstallerIdentity(call.package, time, size))
        return runupdateFail(QStringLiteral("%1 is no file").arg(call.package));
    if (call.handOver && (time != call.time || size != call.size))
        return runupdateFail(QStringLiteral("%1 has the time %2 and the size %3 instead of %4 and %5")
                                 .arg(call.package)
                                 .arg(time)
                                 .arg(size)
                                 .arg(call.time)
                                 .arg(call.size));

    const QByteArray key = updateRunSharedMemoryKey(time, size);
    const std::unique_ptr<QSharedMemory> status = openUpdateRunMemory(time, size);
    const int created = createUpdateRunStatus(*status);
    const int lock = acquireUpdateRunLock(key, 2000);
    if (lock < 0)
        return runupdateFail(QStringLiteral("another installation of this package runs"));
    // A segment that a killed run left: its lock was free, so it is this run's
    // (and goes when this run detaches at its end).
    if (created == 0)
        status->attach();

    // One installation at a time in a tree, whatever its package.
    const int tree = ::open(QFile::encodeName(treeRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tree < 0 || ::flock(tree, LOCK_EX | LOCK_NB) != 0) {
        releaseUpdateRunLock(lock);
        return runupdateFail(QStringLiteral("another installation into %1 runs").arg(treeRoot));
    }
    markUpdateRunTakenOver(*status);

    runupdateRemoveEarlierRuns(treeRoot);
    QByteArray work = QFile::encodeName(treeRoot + QLatin1Char('/') + QLatin1String(kRunupdateWorkPrefix))
        + "XXXXXX";
    if (!::mkdtemp(work.data())) {
        releaseUpdateRunLock(lock);
        return runupdateFail(QStringLiteral("no folder can be made in %1").arg(treeRoot));
    }
    const QString workFolder = QFile::decodeName(work);
    const QString copy = workFolder + QStringLiteral("/package");
    const QString unpacked = workFolder + QStringLiteral("/tree");
    QString error = copyPackageChecked(call.package, call.size, call.md5, copy);
    if (error.isEmpty() && ::mkdir(QFile::encodeName(unpacked).constData(), 0755) != 0)
        error = QStringLiteral("the folder %1 cannot be made").arg(unpacked);
    if (error.isEmpty())
        error = unpackPackage(copy, unpacked);
    if (error.isEmpty()) {
        runupdateMoment("unpacked");
        bool told = false;
        while (const int pid = processRunningFrom(treeRoot)) {
            if (!told)
                debugLog(QStringLiteral("run_update: waiting for process %1 to end").arg(pid));
            told = true;
            runupdateMoment("waiting");
            QThread::msleep(200);
        }
        error = exchangeProgramFolder(treeRoot, unpacked);
    }
    if (!error.isEmpty()) {
        // What this run made goes; nothing of the installed tree was changed.
        removeDirRecursive(workFolder);
        releaseUpdateRunLock(lock);
        return runupdateFail(error);
    }
    runupdateMoment("exchanged");
    ::chdir(QFile::encodeName(call.programFolder).constData());
    error = replaceTopLevelEntries(treeRoot, unpacked);
    if (!error.isEmpty()) {
        releaseUpdateRunLock(lock);
        return runupdateFail(QStringLiteral("the program folder was exchanged, but %1").arg(error));
    }
    QFile::remove(copy);
    debugLog(QStringLiteral("run_update: installed into %1; the previous program folder is in %2")
                 .arg(treeRoot, unpacked));
    releaseUpdateRunLock(lock);
    ::close(tree);
    return 0;
}

} // namespace

int runUpdateHelper(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);

    RunupdateCall call;
    call.handOver = args.size() == 4;
    if (call.handOver) {
        // The helper folder lies in the program folder.
        call.programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    } else if (args.size() == 5) {
        call.programFolder = QFileInfo(args.at(4)).canonicalFilePath();
    } else {
        return 1;
    }
    // Its zt.ini ("../zt.ini") and debug log are the tree's.
    if (call.programFolder.isEmpty() || ::chdir(QFile::encodeName(call.programFolder).constData()) != 0)
        return 1;
    setProgramFolder(call.programFolder);
    // Decided now: after the swap "../zt.ini" of this working folder is the
    // previous tree's.
    isDebugLogOn();

    if (args.at(0) != updateHelperToken())
        return runupdateFail(QStringLiteral("the call lacks the helper's token"));
    if (!isProcessElevated())
        return runupdateFail(QStringLiteral("the helper does not run as root"));
    call.md5 = args.at(3).toLatin1();
    if (!runupdatePositive(args.at(2), call.size) || !isMd5Text(call.md5))
        return runupdateFail(QStringLiteral("the size or the MD5 of the call is not valid"));
    if (call.handOver) {
        if (!runupdatePositive(args.at(1), call.time))
            return runupdateFail(QStringLiteral("the time of the call is not valid"));
        // Started by the program from the helper folder of this very package.
        qint64 folderTime = 0;
        qint64 folderSize = 0;
        if (!parseHelperFolderName(QFileInfo(QCoreApplication::applicationDirPath()).fileName(), folderTime,
                                   folderSize)
            || folderTime != call.time || folderSize != call.size)
            return runupdateFail(QStringLiteral("the helper does not run from the helper folder of its package"));
        call.package = call.programFolder + QStringLiteral("/update_zt");
    } else {
        call.package = args.at(1);
    }
    return runupdateInstall(call);
}

} // namespace zt
