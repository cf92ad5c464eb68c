/*
 * Runs the life of the local server process: it takes over the secret and the shared segment,
 * listens, hands each connection to a TcpServerSocket and ends the process when the segment is
 * gone. The timer and currentDocument both lead to stopWhenIdle, which waits for connectionCount
 * to reach 0.
 */
#include "net/localserver/tcpserver.h"

#include "common/paths/documentpaths.h"
#include "common/paths/homerootoverride.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/httptext.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "net/localserver/tcpserversocket.h"

#include <QTcpSocket>
#include <cstdlib>

namespace zt {

TcpServer::TcpServer() : QTcpServer(nullptr) {}

TcpServer::~TcpServer() = default;

bool TcpServer::start(const QString &key)
{
    const QByteArray variable = localServerSecretVariable().toLatin1();
    // Lower case, because the connection lowers the whole request head before hasRunSecret
    // compares the two.
    m_secret = qgetenv(variable.constData()).toLower();
    qunsetenv(variable.constData());
    if (m_secret.size() < 32)
        return false;
    auto *segment = new LocalServerSegment(key);
    setLocalServerSegment(segment);
    QString root, home;
    if (!segment->attachAsServer(root, home))
        return false;
    setDataRoot(root);
    setHomeRoot(home);
    setMaxPendingConnections(30);
    connect(this, &QTcpServer::newConnection, this, &TcpServer::slot_newConnection);
    if (!listen(QHostAddress(QHostAddress::LocalHost), 0) || serverPort() == 0)
        return false;
    // The port is known only after listen() has succeeded, so it is published here.
    segment->setPort(serverPort());
    startTimer(1000, Qt::CoarseTimer);
    return true;
}

bool TcpServer::isOwnHost(const QByteArray &headers) const
{
    const QByteArray port = QByteArray::number(serverPort());
    const QByteArray host = headerValue(headers, "host").trimmed();
    return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

bool TcpServer::hasRunSecret(const QByteArray &headers) const
{
    const QByteArray given = headerValue(headers, loopbackServerSecretHeader().toLower()).trimmed();
    return sameTextInConstantTime(given, m_secret);
}

void TcpServer::slot_newConnection()
{
    QTcpSocket *socket = nextPendingConnection();
    // The object counts itself in and out through connectionCount and deletes itself when its
    // connection closes.
    if (socket)
        new TcpServerSocket(&connectionCount, socket, this);
}

bool TcpServer::currentDocument(PublishedDocument &document)
{
    LocalServerSegment *segment = localServerSegment();
    if (!segment || !segment->readDocument(document)) {
        // This may delete the segment, so the local pointer must not be used afterwards.
        stopWhenIdle();
        return false;
    }
    return true;
}

void TcpServer::timerEvent(QTimerEvent *event)
{
    Q_UNUSED(event)
    LocalServerSegment *segment = localServerSegment();
    if (segment && segment->reattach())
        return;
    stopWhenIdle();
}

void TcpServer::stopWhenIdle()
{
    // Ends the process at once, without running destructors or exit handlers.
    if (connectionCount == 0)
        std::_Exit(0);
    // Runs once: later calls find no segment and just check the count, now every 50 ms.
    if (localServerSegment()) {
        delete localServerSegment();
        setLocalServerSegment(nullptr);
        startTimer(50, Qt::CoarseTimer);
    }
}

} // namespace zt
