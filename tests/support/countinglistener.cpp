/*
 * Accepts connections on a port the system picks, gathers the bytes of a connection until a whole
 * request is there, notes it and sends back the set answer. Both constructors listen at once and
 * lead new connections to answer(), so the address is known as soon as the object exists. The work
 * runs in slots, so nothing is recorded unless the event loop runs.
 */
#include "countinglistener.h"

#include <QTcpSocket>

namespace zt::test {

CountingListener::CountingListener(QObject *parent) : QTcpServer(parent)
{
    if (!listen(QHostAddress::LocalHost))
        qFatal("CountingListener: cannot listen on 127.0.0.1");
    connect(this, &QTcpServer::newConnection, this, &CountingListener::answer);
}

CountingListener::CountingListener(OnEveryAddress, QObject *parent) : QTcpServer(parent)
{
    if (!listen(QHostAddress::Any) && !listen(QHostAddress::AnyIPv4))
        qFatal("CountingListener: cannot listen on the machine's addresses");
    connect(this, &QTcpServer::newConnection, this, &CountingListener::answer);
}

QString CountingListener::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()) + path;
}

void CountingListener::answer()
{
    while (QTcpSocket *socket = nextPendingConnection()) {
        ++m_connections;
        // A request may come in several pieces, so its bytes gather here across readyRead calls;
        // the buffer is freed with its socket.
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const int headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            // The body, when the request says it has one, is waited for whole.
            qint64 length = 0;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            for (const QByteArray &line : lines) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            // The body starts at headerEnd + 4: with a head of 100 bytes and a Content-Length of
            // 20, nothing is noted before 124 bytes are there.
            if (buffer->size() < headerEnd + 4 + length)
                return;
            const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
            m_paths.append(QString::fromLatin1(request.value(1)));
            m_heads.append(buffer->left(headerEnd));
            if (length > 0)
                m_bodies.append(buffer->mid(headerEnd + 4, int(length)));
            buffer->clear();
            socket->write(m_answer);
            // Closes only after the answer has been written out.
            socket->disconnectFromHost();
        });
    }
}

} // namespace zt::test
