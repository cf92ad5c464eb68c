#include "update/helperhandover.h"

#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/update/helpercall.h"
#include "common/update/installeridentity.h"
#include "common/update/newfilecopy.h"
#include "common/update/runstatus.h"
#include "config/debuglog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace zt {

namespace {

const char kHelperhandoverRunning[] = "run_update";
const char kHelperhandoverFinished[] = "x";

// Starts the program in folder as the leader of a new session, with the
// arguments as given; its standard input is /dev/null and no other descriptor
// of this process reaches it. The child's id, or -1.
pid_t helperhandoverStart(const QString &program, const QString &folder, const QStringList &arguments)
{
    // Everything the child needs is made before the fork: after it, only calls
    // that are safe in a child of a threaded process run.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray dir = QFile::encodeName(folder);
    std::vector<QByteArray> words;
    words.push_back(path);
    for (const QString &a : arguments)
        words.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::setsid();
    if (::chdir(dir.constData()) != 0)
        ::_exit(127);
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0 && null != 0) {
        ::dup2(null, 0);
        ::close(null);
    }
    ::close_range(3, ~0U, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(path.constData(), argv.data());
    ::_exit(127);
}

// Whether the child ended within ms milliseconds (it is then reaped).
bool helperhandoverEnded(pid_t pid, int ms)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const pid_t r = ::waitpid(pid, nullptr, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (clock.elapsed() >= ms)
            return false;
        QThread::msleep(5);
    }
}

// The watch of the helper's start. True when the helper took over ('B').
bool helperhandoverWatch(pid_t pid, qint64 time, qint64 size)
{
    const std::unique_ptr<QSharedMemory> segment = openUpdateRunMemory(time, size);
    QElapsedTimer clock;
    clock.start();
    qint64 deadline = 3000;
    bool extended = false;
    for (;;) {
        if (helperhandoverEnded(pid, 100))
            break;
        const char status = readUpdateRunStatus(*segment);
        if (status == 'B')
            return true;
        if (status == 'A' && !extended) {
            deadline = clock.elapsed() + 3000;
            extended = true;
        } else if (clock.elapsed() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            break;
        }
    }
    // A segment that the ended helper could not remove goes with the last
    // detach, so that a later helper of this package starts afresh.
    readUpdateRunStatus(*segment);
    return false;
}

} // namespace

void handOverToUpdateHelper(const QDir &programFolder, qint64 time, qint64 size, const QByteArray &md5)
{
    const QString folder = programFolder.absoluteFilePath(helperFolderName(time, size));
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0) {
        debugLog(QStringLiteral("Update hand-over: the helper folder %1 cannot be made (%2).")
                     .arg(folder, QString::fromLocal8Bit(strerror(errno))));
        return;
    }
    const QString source = QDir::cleanPath(programFolder.absoluteFilePath(QStringLiteral("../run_update")));
    const QString helper = folder + QLatin1Char('/') + QLatin1String(kHelperhandoverRunning);
    if (!copyToNewFile(source, helper, 0755)) {
        debugLog(QStringLiteral("Update hand-over: %1 cannot be copied into %2.").arg(source, folder));
        return;
    }
    const pid_t pid = helperhandoverStart(helper, folder, helperHandOverArguments(time, size, md5));
    if (pid > 0) {
        if (helperhandoverWatch(pid, time, size)) {
            debugLog(QStringLiteral("Update hand-over: the helper took over."));
            return;
        }
        debugLog(QStringLiteral("Update hand-over: the helper did not take over."));
    } else {
        debugLog(QStringLiteral("Update hand-over: the helper cannot be started."));
    }
    const QString finished = folder + QLatin1Char('/') + QLatin1String(kHelperhandoverFinished);
    ::rename(QFile::encodeName(helper).constData(), QFile::encodeName(finished).constData());
}

bool removeHelperFolder(const QString &folder)
{
    const QDir dir(folder);
    const QStringList programs{QLatin1String(kHelperhandoverRunning), QLatin1String(kHelperhandoverFinished)};
    const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System;
    QStringList found = dir.entryList(programs, filter);
    for (const QString &name : found) {
        QFile file(dir.filePath(name));
        removeFileForced(file);
        if (file.exists())
            return false;
    }
    if (!found.isEmpty() && !dir.entryList(programs, filter).isEmpty())
        return false;
    removeDirRecursive(folder);
    return true;
}

} // namespace zt
