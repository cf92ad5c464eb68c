#include "updater/service.h"

#include "buildlabel.h"
#include "config/updaterpaths.h"
#include "platform/elevation.h"
#include "updater/candidate.h"
#include "updater/childenvironment.h"
#include "updater/notify.h"
#include "updater/oldexecutables.h"
#include "updater/request.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace zt {

namespace {

// systemd passes its sockets from this descriptor on.
constexpr int serviceFirstPassedFd = 3;
// How long the service waits for its request after it reported ready.
constexpr int serviceRequestWaitMs = 10000;
// How long the answer to a request while a job runs waits for its line.
constexpr int serviceRunningLineWaitMs = 5000;
// How long a stopped child gets to end before it is killed.
constexpr int serviceChildStopWaitMs = 5000;

qint64 serviceNowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 serviceSupervisionPeriodMs()
{
    bool ok = false;
    const qint64 forTest = qEnvironmentVariable("ZT_TEST_UPDATER_PERIOD_MS").toLongLong(&ok);
    return ok && forTest > 0 ? forTest : 600000;
}

int serviceEnvironmentNumber(const char *name)
{
    bool ok = false;
    const int value = qEnvironmentVariable(name).toInt(&ok);
    return ok ? value : -1;
}

void serviceAnswer(int &client, const char *answer)
{
    if (client < 0)
        return;
    const size_t length = strlen(answer);
    (void)!send(client, answer, length, MSG_NOSIGNAL);
    close(client);
    client = -1;
}

// One run of the service; everything it holds is closed when it ends.
class UpdaterRun {
public:
    UpdaterRun(int listenFd, int signalFd, ServiceNotifier &notifier)
        : m_listenFd(listenFd), m_signalFd(signalFd), m_notifier(notifier)
    {
    }
    ~UpdaterRun()
    {
        if (m_client >= 0)
            close(m_client);
    }

    void run();

private:
    // Waits for one connection and its line until the deadline; false when the
    // service was told to stop meanwhile. *line stays empty without a request.
    bool readRequest(QByteArray *line, bool *tooLong);
    // Answers a connection that comes while a job runs.
    void answerRunning();
    // Reads the signals that arrived; true when one of them was SIGTERM.
    bool takeSignals();
    bool startCandidate(const QString &programFolder, const QList<QByteArray> &passOn);
    void supervise(const QString &programFolder, const CandidateIdentity &identity);
    // Ends the child: SIGTERM, then SIGKILL when it has not ended in a moment.
    void stopChild();
    bool childEnded();

    int m_listenFd;
    int m_signalFd;
    ServiceNotifier &m_notifier;
    int m_client = -1;
    pid_t m_child = -1;
};

bool UpdaterRun::takeSignals()
{
    bool term = false;
    signalfd_siginfo info;
    while (read(m_signalFd, &info, sizeof info) == sizeof info) {
        if (info.ssi_signo == SIGTERM)
            term = true;
    }
    return term;
}

bool UpdaterRun::readRequest(QByteArray *line, bool *tooLong)
{
    const qint64 deadline = serviceNowMs() + serviceRequestWaitMs;
    QByteArray received;
    for (;;) {
        const qint64 left = deadline - serviceNowMs();
        if (left <= 0)
            break;
        pollfd fds[2] = {{m_signalFd, POLLIN, 0}, {m_client >= 0 ? m_client : m_listenFd, POLLIN, 0}};
        const int n = poll(fds, 2, int(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        if ((fds[0].revents & POLLIN) && takeSignals())
            return false;
        if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        if (m_client < 0) {
            m_client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            continue;
        }
        char buffer[updaterRequestMaxLength + 2];
        const ssize_t got = recv(m_client, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got > 0)
            received.append(buffer, int(got));
        const int end = received.indexOf('\n');
        if (end >= 0) {
            received.truncate(end);
            break;
        }
        if (received.size() > updaterRequestMaxLength || got <= 0)
            break; // overlong, or the client has finished sending
    }
    if (received.endsWith('\r'))
        received.chop(1);
    *tooLong = received.size() > updaterRequestMaxLength;
    *line = received;
    return true;
}

void UpdaterRun::answerRunning()
{
    int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0)
        return;
    // The client's line is read first, for a moment at most: an answer that
    // closed the connection before the line came would meet the client's
    // write, which then fails, and the answer would be lost with it.
    const qint64 deadline = serviceNowMs() + serviceRunningLineWaitMs;
    char buffer[updaterRequestMaxLength + 2];
    qint64 received = 0;
    for (;;) {
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got > 0) {
            received += got;
            if (memchr(buffer, '\n', size_t(got)) || received > updaterRequestMaxLength)
                break;
            continue;
        }
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            break;
        const qint64 left = deadline - serviceNowMs();
        if (left <= 0)
            break;
        pollfd fd = {client, POLLIN, 0};
        poll(&fd, 1, int(left));
    }
    serviceAnswer(client, "running\n");
}

bool UpdaterRun::startCandidate(const QString &programFolder, const QList<QByteArray> &passOn)
{
    const QByteArray folder = QFile::encodeName(programFolder);
    const QByteArray path = QFile::encodeName(QDir(programFolder).filePath(QStringLiteral("zt3")));
    QList<QByteArray> arguments{path, QByteArrayLiteral(ZT_UPDATER_MODE_TOKEN)};
    arguments << passOn;
    // Of the service's own start only a CA file that nobody else can change
    // reaches the program that runs as root; never anything of the client.
    const QList<QByteArray> environment = candidateEnvironment();
    std::vector<char *> argv;
    for (const QByteArray &a : arguments)
        argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const QByteArray &e : environment)
        envp.push_back(const_cast<char *>(e.constData()));
    envp.push_back(nullptr);

    // The child reports a failed exec through this pipe; a successful one closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            dup2(devNull, 0);
            if (devNull != 0)
                close(devNull);
        }
        int error = 0;
        if (chdir(folder.constData()) == 0)
            execve(argv[0], argv.data(), envp.data());
        error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got != 0) {
        waitpid(pid, nullptr, 0);
        return false;
    }
    m_child = pid;
    return true;
}

bool UpdaterRun::childEnded()
{
    if (m_child < 0)
        return true;
    int status = 0;
    const pid_t done = waitpid(m_child, &status, WNOHANG);
    if (done == m_child || (done < 0 && errno == ECHILD)) {
        m_child = -1;
        return true;
    }
    return false;
}

void UpdaterRun::stopChild()
{
    if (m_child < 0)
        return;
    kill(m_child, SIGTERM);
    const qint64 deadline = serviceNowMs() + serviceChildStopWaitMs;
    while (!childEnded() && serviceNowMs() < deadline) {
        pollfd fd = {m_signalFd, POLLIN, 0};
        if (poll(&fd, 1, 50) > 0)
            takeSignals();
    }
    if (m_child >= 0) {
        kill(m_child, SIGKILL);
        waitpid(m_child, nullptr, 0);
        m_child = -1;
    }
}

void UpdaterRun::supervise(const QString &programFolder, const CandidateIdentity &identity)
{
    const QDir folder(programFolder);
    const QString candidate = folder.filePath(QStringLiteral("zt3"));
    const QString download = folder.filePath(QStringLiteral("zt3.new"));
    const qint64 period = serviceSupervisionPeriodMs();
    qint64 reference = serviceNowMs();
    qint64 deadline = reference + period;
    for (;;) {
        if (childEnded()) {
            removeOldExecutables(programFolder);
            return;
        }
        const qint64 left = deadline - serviceNowMs();
        if (left > 0) {
            pollfd fds[2] = {{m_signalFd, POLLIN, 0}, {m_listenFd, POLLIN, 0}};
            const int n = poll(fds, 2, int(qMin<qint64>(left, 60000)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return; // the wait itself failed: the child is left alone
            if ((fds[0].revents & POLLIN) && takeSignals()) {
                m_notifier.stopping();
                stopChild();
                return;
            }
            if (fds[1].revents & POLLIN)
                answerRunning();
            continue;
        }
        // A period has passed: the child may go on only while its download
        // grows and the program file is the one that was checked.
        const qint64 downloaded = fileLastModifiedMs(download);
        struct stat st;
        const bool unchanged = stat(QFile::encodeName(candidate).constData(), &st) == 0
                               && fileLastModifiedMs(candidate) == identity.modifiedMs
                               && st.st_dev == identity.device && st.st_ino == identity.inode;
        if (downloaded > reference && unchanged) {
            reference = downloaded;
            deadline = serviceNowMs() + period;
            continue;
        }
        if (!childEnded()) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
            m_child = -1;
        }
        return;
    }
}

void UpdaterRun::run()
{
    QByteArray line;
    bool tooLong = false;
    if (!readRequest(&line, &tooLong))
        return;
    const UpdaterRequest request = parseUpdaterRequest(line);
    if (tooLong || request.refused || !isProcessElevated()) {
        serviceAnswer(m_client, "refused\n");
        return;
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    CandidateIdentity identity;
    if (!checkUpdaterCandidate(programFolder, &identity) || !startCandidate(programFolder, request.passOn)) {
        serviceAnswer(m_client, "refused\n");
        return;
    }
    serviceAnswer(m_client, "started\n");
    supervise(programFolder, identity);
}

} // namespace

int runUpdaterService(int argc, char **argv)
{
    // Only systemd starts the service: it names its notify socket and passes
    // exactly one socket, the request socket, to this very process.
    const QByteArray notifySocket = qgetenv("NOTIFY_SOCKET");
    struct stat passed;
    if (notifySocket.isEmpty() || serviceEnvironmentNumber("LISTEN_PID") != int(getpid())
        || serviceEnvironmentNumber("LISTEN_FDS") != 1 || fstat(serviceFirstPassedFd, &passed) != 0
        || !S_ISSOCK(passed.st_mode))
        return 1;
    const int listenFd = serviceFirstPassedFd;
    fcntl(listenFd, F_SETFD, FD_CLOEXEC);
    fcntl(listenFd, F_SETFL, fcntl(listenFd, F_GETFL) | O_NONBLOCK);
    for (const char *name : {"LISTEN_PID", "LISTEN_FDS", "LISTEN_FDNAMES", "NOTIFY_SOCKET"})
        unsetenv(name);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane Updater"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    QCoreApplication::setOrganizationName(QStringLiteral("Harbek"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("harbek.cz"));

    ServiceNotifier notifier(notifySocket);
    notifier.send(QByteArrayLiteral("STATUS=Starting the update run"));

    // SIGTERM, systemd's stop, and the child's end arrive through one descriptor.
    sigset_t serviceSignals;
    sigemptyset(&serviceSignals);
    sigaddset(&serviceSignals, SIGTERM);
    sigaddset(&serviceSignals, SIGCHLD);
    sigprocmask(SIG_BLOCK, &serviceSignals, nullptr);
    const int signalFd = signalfd(-1, &serviceSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd < 0)
        return 1;

    notifier.send(QByteArrayLiteral("READY=1"));
    // Held until the end, so that the program can tell that the service runs.
    const int lockFd = open(QFile::encodeName(updaterRunLockPath()).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lockFd >= 0)
        flock(lockFd, LOCK_EX | LOCK_NB);

    {
        UpdaterRun run(listenFd, signalFd, notifier);
        run.run();
    }
    notifier.stopping();
    if (lockFd >= 0)
        close(lockFd);
    close(signalFd);
    return 0;
}

} // namespace zt
