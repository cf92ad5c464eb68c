/*
 * Starts a service through socket activation and talks to it over Unix sockets. start launches the
 * activator and waits for the request socket, ask or askAs then connects, which brings up the
 * service, and waitForEnd, exitCode and notifications tell how it went. Environment variables and
 * the wrapper go into the activator's command line, so they must be set before start. The helpers
 * for folders and files prepare a program tree that another user can enter.
 */
#include "support/serviceactivation.h"

#include "buildlabel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zt::test {

namespace {

bool activationFillAddress(const QString &path, sockaddr_un *address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // The path must leave room for the final zero that memset put there: with the 108 bytes of
    // Linux, 107 fit and 108 are refused.
    if (size_t(bytes.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// Connects, sends, reads until the peer closes; runs in the test or in a child.
QByteArray activationAsk(const QString &socketPath, const QByteArray &line, int timeoutMs)
{
    sockaddr_un address;
    if (!activationFillAddress(socketPath, &address))
        return QByteArrayLiteral("<no connection>");
    // The socket's file shows once it is bound; until the activator listens
    // on it a connection is refused. A refused connection reaches no service
    // (nothing is activated by it), so it is tried again for a while.
    QElapsedTimer connecting;
    connecting.start();
    int fd = -1;
    for (;;) {
        fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return QByteArrayLiteral("<no connection>");
        if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            break;
        // Saved first because close may change errno.
        const int error = errno;
        close(fd);
        if ((error != ECONNREFUSED && error != ENOENT) || connecting.elapsed() > 3000)
            return QByteArrayLiteral("<no connection>");
        QThread::msleep(10);
    }
    // A null line sends nothing, while an empty but non-null one still sends a line end.
    // MSG_NOSIGNAL turns a peer that has already closed into an error instead of a SIGPIPE that
    // would end the test.
    if (!line.isNull()) {
        const QByteArray withEnd = line + '\n';
        (void)!send(fd, withEnd.constData(), size_t(withEnd.size()), MSG_NOSIGNAL);
    }
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // The limit covers the whole answer, not each read: with 30000 ms allowed and 29000 gone,
        // poll waits at most 1000. When time runs out, the bytes received so far are returned.
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0)
            break;
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        answer.append(buffer, int(n));
    }
    close(fd);
    return answer;
}

} // namespace

QString builtUpdaterService()
{
    return qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/zt3/zt3_updater");
}

QString zt3StandIn()
{
    return QFileInfo(qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/../tests/updater/zt3standin"))
        .absoluteFilePath();
}

OpenTemporaryDir::OpenTemporaryDir() : m_dir(QDir::tempPath() + QStringLiteral("/zt-service.XXXXXX"))
{
    // QTemporaryDir makes its folder for the owner alone, and a service or client running as
    // another user could not pass through it.
    if (m_dir.isValid())
        chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
}

bool padFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // A file that is already long enough is left as it is, so padding never cuts one short.
    return file.size() >= size || file.resize(size);
}

QString makeServiceTree(const QString &root)
{
    const QString program = root + QStringLiteral("/tree/zt3");
    if (!QDir().mkpath(program))
        return QString();
    // The mode is set explicitly because the umask may have narrowed what mkpath created.
    for (const QString &folder : {root + QStringLiteral("/tree"), program})
        chmod(QFile::encodeName(folder).constData(), 0755);
    const QString service = program + QStringLiteral("/zt3_updater");
    // A hard link fails across file systems, hence the copy. Neither replaces an existing file, so
    // a second call for the same root returns an empty string.
    if (link(QFile::encodeName(builtUpdaterService()).constData(), QFile::encodeName(service).constData()) != 0
        && !QFile::copy(builtUpdaterService(), service))
        return QString();
    const QString zt3 = program + QStringLiteral("/zt3");
    if (!QFile::copy(zt3StandIn(), zt3) || !padFile(zt3, ZT_UPDATER_MIN_SIZE + 1))
        return QString();
    chmod(QFile::encodeName(zt3).constData(), 0755);
    return program;
}

ServiceActivation::ServiceActivation(const QString &root)
    : m_runtimeDir(root + QStringLiteral("/run")), m_notifyPath(root + QStringLiteral("/notify"))
{
    QDir().mkpath(m_runtimeDir);
    chmod(QFile::encodeName(m_runtimeDir).constData(), 0755);
    m_notifyFd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address;
    if (m_notifyFd >= 0 && activationFillAddress(m_notifyPath, &address)) {
        // A socket file left from an earlier run would make bind fail.
        unlink(address.sun_path);
        if (bind(m_notifyFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            chmod(address.sun_path, 0666); // an unprivileged service reports too
    }
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ServiceActivation::~ServiceActivation()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    if (m_notifyFd >= 0)
        close(m_notifyFd);
}

void ServiceActivation::setEnvironment(const QString &name, const QString &value)
{
    m_environment << QStringLiteral("-E") << name + QLatin1Char('=') + value;
}

bool ServiceActivation::start(const QString &program)
{
    // Order matters: the activator's own options come first, then the wrapper with its options,
    // and the program last, as the wrapper's final argument.
    QStringList arguments{QStringLiteral("-l"), socketPath(), QStringLiteral("-E"),
                          QStringLiteral("NOTIFY_SOCKET=") + m_notifyPath, QStringLiteral("-E"),
                          QStringLiteral("ZT_TEST_RUNTIME_DIR=") + m_runtimeDir};
    arguments << m_environment << m_wrapper << program;
    m_process.start(QStringLiteral("systemd-socket-activate"), arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    QElapsedTimer clock;
    clock.start();
    // The file appears when the activator binds it. Connecting needs write permission on it, so
    // the mode is opened up before start reports success.
    while (clock.elapsed() < 10000) {
        struct stat st;
        if (stat(QFile::encodeName(socketPath()).constData(), &st) == 0 && S_ISSOCK(st.st_mode))
            return chmod(QFile::encodeName(socketPath()).constData(), 0666) == 0;
        QThread::msleep(10);
    }
    return false;
}

QByteArray ServiceActivation::ask(const QByteArray &line, int timeoutMs)
{
    return activationAsk(socketPath(), line, timeoutMs);
}

QByteArray ServiceActivation::askAs(uid_t uid, gid_t gid, const QByteArray &line, int timeoutMs)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return QByteArrayLiteral("<no pipe>");
    // Only the child changes its user, since a process that gave up its rights could not take them
    // back for the rest of the test.
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        // Groups go first and the user last: after setuid the process would no longer be allowed
        // to change the others. The caller therefore needs root's rights.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(2);
        const QByteArray answer = activationAsk(socketPath(), line, timeoutMs);
        (void)!write(pipeFds[1], answer.constData(), size_t(answer.size()));
        // Leaves without running the exit handlers and destructors copied from the test process.
        _exit(0);
    }
    // The read below ends only when no write end is open any more, so the parent must close its
    // own copy.
    close(pipeFds[1]);
    QByteArray answer;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0)
            answer.append(buffer, int(n));
    }
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after reading because a child with an answer larger than the pipe holds would
    // block in write and never exit.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArrayLiteral("<could not change user>");
    return answer;
}

bool ServiceActivation::waitForEnd(int timeoutMs)
{
    // The state is checked first because waitForFinished returns false for a process that has
    // already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

int ServiceActivation::exitCode() const
{
    // A process ended by a signal has no exit code of its own and gives -1.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

QList<QByteArray> ServiceActivation::notifications()
{
    char buffer[4096];
    ssize_t n;
    // The socket does not block, so recv turns negative once the queue is empty. Datagrams are
    // added to those of earlier calls, and each call returns the whole list.
    while (m_notifyFd >= 0 && (n = recv(m_notifyFd, buffer, sizeof buffer, 0)) >= 0)
        m_received << QByteArray(buffer, int(n));
    return m_received;
}

} // namespace zt::test
