#include "net/localserver/tcpserver.h"

#include "common/paths/documentpaths.h"
#include "common/paths/homerootoverride.h"
#include "net/localserver/localserversegment.h"
#include "net/localserver/tcpserversocket.h"

#include <QTcpSocket>
#include <cstdlib>

namespace zt {

TcpServer::TcpServer() : QTcpServer(nullptr) {}

TcpServer::~TcpServer() = default;

bool TcpServer::start(const QString &key)
{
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
    segment->setPort(serverPort());
    startTimer(1000, Qt::CoarseTimer);
    return true;
}

void TcpServer::slot_newConnection()
{
    QTcpSocket *socket = nextPendingConnection();
    if (socket)
        new TcpServerSocket(&connectionCount, socket, this);
}

bool TcpServer::currentDocumentDir(QString &folder)
{
    LocalServerSegment *segment = localServerSegment();
    if (!segment || !segment->readDocumentDir(folder)) {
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
    if (connectionCount == 0)
        std::_Exit(0);
    if (localServerSegment()) {
        delete localServerSegment();
        setLocalServerSegment(nullptr);
        startTimer(50, Qt::CoarseTimer);
    }
}

} // namespace zt
