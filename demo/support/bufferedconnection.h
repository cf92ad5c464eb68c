#pragma once

#include <QByteArray>

#include <functional>

class QObject;
class QTcpSocket;

namespace zt::test {

// Takes the connection of a test server's socketDescriptor: without a proxy,
// with one buffer of what has arrived that lives as long as the socket.
// onData runs after every arrival, with the socket and that buffer.
void acceptBufferedConnection(QObject *owner, qintptr socketDescriptor,
                              const std::function<void(QTcpSocket *, QByteArray *)> &onData);

} // namespace zt::test
