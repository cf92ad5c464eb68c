/*
 * Runs a server engine as a child process and tells by probing its port when it is ready.
 * startListening notes its own process id, starts the program and polls. In the child,
 * setupChildProcess runs before the program does and uses that id and the settings made before the
 * start. A server that does not come to listen is ended by stop(), which the destructor calls too
 * and which relies on the session the child opened for itself.
 */
#include "serverprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt::test {

ServerProcess::ServerProcess(QObject *parent) : QProcess(parent)
{
    setProcessChannelMode(QProcess::MergedChannels);
}

ServerProcess::~ServerProcess()
{
    stop();
}

void ServerProcess::setupChildProcess()
{
    // The server ends with the test executable, whatever way that ends (also
    // when it ended before the signal was asked for).
    ::prctl(PR_SET_PDEATHSIG, m_deathSignal);
    if (m_parent != 0 && ::getppid() != pid_t(m_parent))
        ::_exit(1);
    ::setsid();
    if (m_privateFiles)
        ::umask(077);
}

quint16 ServerProcess::freePort()
{
    // Port 0 lets the system choose. The probe stops listening when it goes out of scope, so the
    // number is free for the server but not reserved for it.
    QTcpServer probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool ServerProcess::accepts(quint16 port)
{
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(QHostAddress::LocalHost, port);
    const bool ok = socket.waitForConnected(500);
    socket.abort();
    return ok;
}

QString ServerProcess::readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

bool ServerProcess::startListening(const QString &program, const QStringList &arguments,
                                   quint16 port, const QString &logFile, QString *error,
                                   int timeoutMs)
{
    // Taken before the fork: the child compares it with getppid().
    m_parent = ::getpid();
    start(program, arguments);
    if (!waitForStarted(5000)) {
        if (error)
            *error = program + QStringLiteral(": ") + errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // Asked before the port, so that a server that has ended is not taken as listening because
        // something else answers there.
        if (state() != QProcess::Running)
            break;
        if (accepts(port))
            return true;
        waitForFinished(100);
    }
    const QString output = QString::fromLocal8Bit(readAll());
    stop();
    if (error) {
        *error = program + QStringLiteral(" did not start listening on port ")
                 + QString::number(port) + QStringLiteral(":\n") + output;
        const QString log = readText(logFile);
        if (!log.isEmpty())
            *error += QStringLiteral("\n") + log.right(4000);
    }
    return false;
}

void ServerProcess::stop()
{
    if (state() == QProcess::NotRunning)
        return;
    // Read while the process runs, since processId() is 0 once it has ended. Through setsid() it
    // is the group's id too. The checks for a positive id matter because kill() with 0 would
    // signal the caller's own group.
    const qint64 id = processId();
    if (id > 0)
        ::kill(pid_t(id), SIGTERM);
    if (!waitForFinished(5000)) {
        if (id > 0)
            ::kill(pid_t(id), SIGKILL);
        waitForFinished(5000);
    }
    // The engine's own children (nginx's workers) share its process group.
    if (id > 0)
        ::kill(-pid_t(id), SIGKILL);
}

} // namespace zt::test
