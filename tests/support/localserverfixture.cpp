/*
 * Points the program at the staged server executable and talks to the running server over blocking
 * sockets, without needing an event loop.
 */
#include "support/localserverfixture.h"

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "net/localserver/localserver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>

namespace zt::test {

bool useStagedLocalServer()
{
    const QString staged = qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/zt3/zt3");
    // Checked before any setting is touched, so a false result leaves the program's paths as they
    // were.
    if (!QFileInfo(staged).isExecutable())
        return false;
    setLocalServerProgram(staged);
    installLocalServer();
    setDataRoot(TestEnv::freshDir(QStringLiteral("data")));
    initHomeAndCacheFolders();
    return true;
}

QByteArray askLocalServer(quint16 port, const QByteArray &request, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A failed connection comes back as this text, which a test can tell from an empty answer.
    if (!socket.waitForConnected(3000))
        return QByteArray("no connection");
    socket.write(request);
    return readUntilClosed(socket, timeoutMs);
}

QByteArray readUntilClosed(QTcpSocket &socket, int timeoutMs)
{
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    // Waits in slices of 100 ms so that the time limit is noticed; when it passes, the bytes
    // received so far are returned.
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < timeoutMs) {
        if (socket.waitForReadyRead(100))
            answer += socket.readAll();
    }
    // The loop ends as soon as the connection closes, so bytes that arrived with the close are
    // collected here.
    answer += socket.readAll();
    return answer;
}

} // namespace zt::test
