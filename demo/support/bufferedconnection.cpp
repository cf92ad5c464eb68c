/*
 * Wraps an accepted descriptor in a socket and hands onData the same heap buffer at each
 * readyRead, so a message arriving in pieces can be gathered there.
 */
#include "bufferedconnection.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace zt::test {

void acceptBufferedConnection(QObject *owner, qintptr socketDescriptor,
                              const std::function<void(QTcpSocket *, QByteArray *)> &onData)
{
    auto *socket = new QTcpSocket(owner);
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    auto *buffer = new QByteArray;
    // Frees the buffer at once, so onData must not use it after a call that may emit disconnected;
    // the socket itself outlives the running handlers through deleteLater.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, owner, [socket, buffer, onData] { onData(socket, buffer); });
}

} // namespace zt::test
