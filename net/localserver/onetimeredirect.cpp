#include "net/localserver/onetimeredirect.h"

#include "config/debuglog.h"
#include "platform/loopbackpeer.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace zt {

namespace {

constexpr int onetimeredirectDefaultLifetime = 60000;
// A request head larger than this, or one not complete within the idle time,
// is dropped.
constexpr int onetimeredirectHeadLimit = 8192;
constexpr int onetimeredirectIdleMs = 10000;

int onetimeredirectLifetime = onetimeredirectDefaultLifetime;

struct OnetimeredirectEntry {
    QByteArray location;
    qint64 deadline = 0;
};

QPointer<QTcpServer> onetimeredirectServer;
QHash<QByteArray, OnetimeredirectEntry> onetimeredirectTokens;
// The listener stays until the last token's time is over, also when it was
// taken before: a second request for it is answered 404.
qint64 onetimeredirectOpenUntil = 0;

// Forgets the tokens whose time is over; the listener goes once the last
// one's time is over.
void onetimeredirectPurge()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = onetimeredirectTokens.begin(); it != onetimeredirectTokens.end();) {
        if (it->deadline <= now)
            it = onetimeredirectTokens.erase(it);
        else
            ++it;
    }
    if (onetimeredirectTokens.isEmpty() && now >= onetimeredirectOpenUntil && onetimeredirectServer) {
        onetimeredirectServer->close();
        onetimeredirectServer->deleteLater();
        onetimeredirectServer = nullptr;
    }
}

void onetimeredirectAnswer(QTcpSocket *socket, const QByteArray &location)
{
    QByteArray reply;
    if (location.isEmpty()) {
        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    } else {
        reply = "HTTP/1.1 302 Found\r\nLocation: " + location
                + "\r\nContent-Length: 0\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\n"
                  "Connection: close\r\n\r\n";
    }
    socket->write(reply);
    socket->disconnectFromHost();
}

// The location for a complete request head, taking its token; empty for
// anything but a GET of a waiting token with the listener's own Host.
QByteArray onetimeredirectTake(const QByteArray &head, quint16 port)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    if (request.size() != 3 || request.at(0) != "GET" || !request.at(1).startsWith('/'))
        return QByteArray();
    int hosts = 0;
    QByteArray host;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "host") {
            ++hosts;
            host = line.mid(colon + 1).trimmed();
        }
    }
    if (hosts != 1 || host != "127.0.0.1:" + QByteArray::number(port))
        return QByteArray();
    onetimeredirectPurge();
    const QByteArray token = request.at(1).mid(1);
    const auto it = onetimeredirectTokens.find(token);
    if (it == onetimeredirectTokens.end())
        return QByteArray();
    const QByteArray location = it->location;
    onetimeredirectTokens.erase(it);
    return location;
}

void onetimeredirectServe(QTcpSocket *socket, quint16 port)
{
    // Every local user reaches the port: only a connection of the user's own
    // (the browser the program started) may take a token. Anyone else gets
    // the answer of an unknown token, and the token stays for the browser.
    const bool ownUser = loopbackPeerIsOwnUser(socket->localAddress(), socket->localPort(), socket->peerAddress(),
                                               socket->peerPort());
    auto head = std::make_shared<QByteArray>();
    auto answered = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head, answered, port, ownUser] {
        if (*answered) {
            socket->readAll();
            return;
        }
        *head += socket->readAll();
        const int end = head->indexOf("\r\n\r\n");
        if (end < 0 && head->size() <= onetimeredirectHeadLimit)
            return;
        *answered = true;
        onetimeredirectAnswer(socket, end < 0 || !ownUser ? QByteArray() : onetimeredirectTake(head->left(end), port));
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(onetimeredirectIdleMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

bool onetimeredirectListen()
{
    if (onetimeredirectServer && onetimeredirectServer->isListening())
        return true;
    auto *server = new QTcpServer;
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        debugLog(QStringLiteral("One-time address: cannot listen: %1").arg(server->errorString()));
        delete server;
        return false;
    }
    const quint16 port = server->serverPort();
    QObject::connect(server, &QTcpServer::newConnection, server, [server, port] {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            // The socket outlives a listener closed meanwhile.
            socket->setParent(nullptr);
            onetimeredirectServe(socket, port);
        }
    });
    onetimeredirectServer = server;
    return true;
}

} // namespace

QUrl oneTimeRedirectAddress(const QUrl &target)
{
    const QByteArray location = target.toEncoded(QUrl::FullyEncoded);
    // Only a web address can be a header's value here.
    if (!target.isValid() || (target.scheme() != QLatin1String("https") && target.scheme() != QLatin1String("http"))
        || location.contains('\r') || location.contains('\n') || !onetimeredirectListen())
        return QUrl();
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray token = QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
    OnetimeredirectEntry entry;
    entry.location = location;
    entry.deadline = QDateTime::currentMSecsSinceEpoch() + onetimeredirectLifetime;
    onetimeredirectTokens.insert(token, entry);
    onetimeredirectOpenUntil = qMax(onetimeredirectOpenUntil, entry.deadline);
    QTimer::singleShot(onetimeredirectLifetime + 50, onetimeredirectServer.data(), [] { onetimeredirectPurge(); });
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2")
                    .arg(onetimeredirectServer->serverPort())
                    .arg(QString::fromLatin1(token)));
}

void setOneTimeRedirectLifetimeForTest(int milliseconds)
{
    onetimeredirectLifetime = milliseconds > 0 ? milliseconds : onetimeredirectDefaultLifetime;
}

} // namespace zt
