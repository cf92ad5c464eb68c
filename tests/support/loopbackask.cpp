/*
 * Sends a hand-written HTTP/1.1 request and picks lines out of the raw reply. Waiting goes through
 * qWaitFor, which keeps processing events.
 */
#include "loopbackask.h"

#include <QTcpSocket>
#include <QtTest/QtTest>

namespace zt::test {

QByteArray askLoopback(const QUrl &address, const QByteArray &method, QByteArray host)
{
    if (host.isNull())
        host = "127.0.0.1:" + QByteArray::number(address.port());
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(address.port()));
    // Unconnected also ends the wait, so a refused connection does not cost the full five seconds.
    QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState
                                 || socket.state() == QAbstractSocket::UnconnectedState; },
                    5000);
    if (socket.state() != QAbstractSocket::ConnectedState)
        return QByteArray();
    // Only the encoded path is sent; a query in the address is left out.
    socket.write(method + ' ' + address.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\nHost: " + host
                 + "\r\nUser-Agent: test\r\n\r\n");
    QByteArray reply;
    QTest::qWaitFor(
        [&] {
            reply += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000);
    return reply + socket.readAll();
}

QByteArray replyStatus(const QByteArray &reply)
{
    // Without a line end indexOf gives -1, and the result is empty.
    return reply.left(reply.indexOf("\r\n"));
}

QByteArray replyLocation(const QByteArray &reply)
{
    for (const QByteArray &line : reply.split('\n'))
        if (line.startsWith("Location: "))
            return line.mid(10).trimmed();
    return QByteArray();
}

} // namespace zt::test
