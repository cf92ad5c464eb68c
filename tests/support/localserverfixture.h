#pragma once
// Tests against the real local server process: the staged program runs it
// for the documents the test opens, and requests go to it over real
// connections.

#include <QByteArray>
#include <QString>

class QTcpSocket;

namespace zt::test {

// Makes the staged program the local server's program, with a fresh data root
// and home folders; false when there is no staged program.
bool useStagedLocalServer();

// Everything the server sends on a connection until it closes.
QByteArray readUntilClosed(QTcpSocket &socket, int timeoutMs = 10000);

// One request and everything the server sends until it closes.
QByteArray askLocalServer(quint16 port, const QByteArray &request, int timeoutMs = 10000);

} // namespace zt::test
