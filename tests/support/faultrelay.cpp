/*
 * Takes TLS connections and gives each a RelaySession, which reads one request head, looks up the
 * faults for its path, sends the edited request to the plain target port and hands the reply back
 * through pass(). The relay owns the log and the fault settings; a session reaches its log entry
 * by index and copies its faults once, when the request head is complete, so later changes touch
 * only requests still to come. Waiting is done with timers and signals, never by blocking, so all
 * sessions share the relay's thread and need its event loop.
 */
#include "faultrelay.h"

#include "testca.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace zt::test {

namespace {

const QByteArray kRelayHeadEnd("\r\n\r\n");

// Lower-cased, so that header names compare in any spelling; empty for a line without a colon,
// which both head editors then leave out.
QByteArray relayHeaderName(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    return colon < 0 ? QByteArray() : line.left(colon).trimmed().toLower();
}

// One client connection and its way on to nginx.
class RelaySession : public QObject {
public:
    RelaySession(FaultRelay *relay, int index, QSslSocket *client, quint16 target)
        : QObject(relay), m_relay(relay), m_index(index), m_client(client), m_target(target)
    {
        // The relay owns the session and the session owns its sockets, so deleting the session
        // takes them along.
        client->setParent(this);
        connect(client, &QSslSocket::encrypted, this, [this] {
            m_relay->connection(m_index).encrypted = true;
        });
        connect(client, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
                [this](const QList<QSslError> &errors) {
                    if (!errors.isEmpty())
                        m_relay->connection(m_index).handshakeError = errors.first().errorString();
                });
        // Only a failure before encryption is a handshake outcome, and the message that sslErrors
        // already left is more exact, so it is not overwritten.
        connect(client, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            if (!m_relay->connection(m_index).encrypted
                && m_relay->connection(m_index).handshakeError.isEmpty())
                m_relay->connection(m_index).handshakeError = m_client->errorString();
        });
        connect(client, &QSslSocket::readyRead, this, &RelaySession::clientData);
        connect(client, &QSslSocket::disconnected, this, &RelaySession::finish);
        // Each time bytes leave, a pending reset checks again whether it may strike; without one
        // the call does nothing.
        connect(client, &QSslSocket::encryptedBytesWritten, this, &RelaySession::maybeReset);
    }

private:
    FaultRelay::Connection &log() { return m_relay->connection(m_index); }

    // Collects bytes until the request head is whole. Once the upstream socket exists, later
    // bytes, such as the rest of a body, go straight on. With neverAnswer there is no upstream
    // socket, and m_headSent makes the session drop whatever follows.
    void clientData()
    {
        const QByteArray bytes = m_client->readAll();
        if (m_upstream) {
            m_upstream->write(bytes);
            return;
        }
        if (m_headSent)
            return;
        m_request += bytes;
        const int end = m_request.indexOf(kRelayHeadEnd);
        if (end < 0)
            return;
        const QByteArray head = m_request.left(end);
        const QByteArray rest = m_request.mid(end + kRelayHeadEnd.size());
        log().requestHead = head + kRelayHeadEnd;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        QString path = QString::fromLatin1(requestLine.value(1));
        // Faults are looked up without the query: "/a/b.zip?x=1" counts as "/a/b.zip".
        const int query = path.indexOf(QLatin1Char('?'));
        if (query >= 0)
            path.truncate(query);
        log().path = path;
        m_faults = m_relay->faultsFor(path);
        m_headSent = true;
        if (m_faults.neverAnswer)
            return;

        QByteArray outHead = lines.value(0).trimmed() + "\r\n";
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const QByteArray name = relayHeaderName(line);
            if (name.isEmpty() || name == "connection" || name == "keep-alive"
                || (name == "range" && m_faults.stripRange))
                continue;
            outHead += line + "\r\n";
        }
        // Asking for a close makes the server end the connection after its reply, so
        // upstreamClosed() can mark the end of the body without the session counting its length.
        outHead += "Connection: close\r\n\r\n";

        m_upstream = new QTcpSocket(this);
        m_upstream->setProxy(QNetworkProxy::NoProxy);
        connect(m_upstream, &QTcpSocket::readyRead, this, &RelaySession::upstreamData);
        connect(m_upstream, &QTcpSocket::disconnected, this, &RelaySession::upstreamClosed);
        m_upstream->connectToHost(QHostAddress::LocalHost, m_target);
        // The connection is not up yet; the socket keeps the bytes and sends them once it is. rest
        // holds whatever part of the body came along with the head.
        m_upstream->write(outHead + rest);
    }

    // Rebuilds the reply head line by line with the faults applied. It announces a close, which
    // also tells the client where the body ends when dropContentLength has taken the length away.
    QByteArray editedReplyHead(const QByteArray &head) const
    {
        const QList<QByteArray> lines = head.split('\n');
        QByteArray out = lines.value(0).trimmed() + "\r\n";
        for (int i = 1; i < lines.size(); ++i) {
            QByteArray line = lines.at(i).trimmed();
            const QByteArray name = relayHeaderName(line);
            if (name.isEmpty() || name == "connection" || name == "keep-alive")
                continue;
            if (name == "content-length") {
                if (m_faults.dropContentLength)
                    continue;
                if (m_faults.contentLengthExtra != 0) {
                    // With contentLengthExtra 100, a reply of 500 bytes is announced as 600; the
                    // body itself stays as it is.
                    const qint64 length = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
                    line = "Content-Length: " + QByteArray::number(length + m_faults.contentLengthExtra);
                }
            } else if (name == "last-modified" && m_faults.dropLastModified) {
                continue;
            } else if (name == "content-range" && m_faults.contentRangeShift != 0) {
                // "Content-Range: bytes a-b/total"
                const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
                const int space = value.indexOf(' ');
                const int dash = value.indexOf('-');
                const int slash = value.indexOf('/');
                if (space > 0 && dash > space && slash > dash) {
                    const qint64 first = value.mid(space + 1, dash - space - 1).toLongLong();
                    const qint64 last = value.mid(dash + 1, slash - dash - 1).toLongLong();
                    line = "Content-Range: " + value.left(space + 1)
                           + QByteArray::number(first + m_faults.contentRangeShift) + '-'
                           + QByteArray::number(last + m_faults.contentRangeShift) + value.mid(slash);
                }
            }
            out += line + "\r\n";
        }
        out += "Connection: close\r\n\r\n";
        return out;
    }

    // Splits the reply in two: the edited head waits in m_pending and the body gathers in m_reply,
    // so a head can be held back while the body keeps coming in.
    void upstreamData()
    {
        m_reply += m_upstream->readAll();
        if (!m_replyHeadDone) {
            const int end = m_reply.indexOf(kRelayHeadEnd);
            if (end < 0)
                return;
            m_replyHeadDone = true;
            m_pending = editedReplyHead(m_reply.left(end));
            m_pendingIsHead = true;
            m_reply = m_reply.mid(end + kRelayHeadEnd.size());
            // Holding goes before a delay when both are set. The signal reaches only sessions
            // already connected to it: a reply head that arrives after a release waits for the
            // next one.
            if (m_faults.holdHeadUntilReleased) {
                connect(m_relay, &FaultRelay::heldReleased, this, [this] {
                    m_headReleased = true;
                    pass();
                });
                return;
            }
            if (m_faults.headDelayMs > 0) {
                QTimer::singleShot(m_faults.headDelayMs, this, [this] {
                    m_headReleased = true;
                    pass();
                });
                return;
            }
            m_headReleased = true;
        }
        pass();
    }

    // The one way reply bytes reach the client. It is called on new data, on a release, on a
    // trickle tick and at the upstream's end, so it must cope with having nothing to do; what may
    // not go yet stays in m_reply. The client is closed only when the upstream is done and nothing
    // is left over, stalled or waiting for a reset.
    void pass()
    {
        if (!m_headReleased || !m_client)
            return;
        if (m_pendingIsHead) {
            write(m_pending);
            m_pending.clear();
            m_pendingIsHead = false;
        }
        // New data between two ticks must not speed up the trickle, so it only gathers until the
        // timer allows the next byte.
        if (m_trickling && !m_trickleDue)
            return;
        if (m_stalled || m_resetPending || m_reply.isEmpty()) {
            if (!m_stalled && !m_resetPending && m_upstreamDone)
                m_client->disconnectFromHost();
            return;
        }
        QByteArray chunk = m_reply;
        m_reply.clear();
        // This branch returns before the stall and reset steps, so a trickle interval overrules
        // those faults.
        if (m_faults.trickleIntervalMs > 0) {
            // One byte now, the next one later.
            m_reply = chunk.mid(1);
            chunk.truncate(1);
            m_bodyPassed += 1;
            write(chunk);
            if (!m_trickling) {
                m_trickling = true;
                auto *timer = new QTimer(this);
                connect(timer, &QTimer::timeout, this, [this] {
                    m_trickleDue = true;
                    pass();
                });
                timer->start(m_faults.trickleIntervalMs);
            }
            m_trickleDue = false;
            if (m_reply.isEmpty() && m_upstreamDone)
                m_client->disconnectFromHost();
            return;
        }
        // A reply stalled until released stalls after a small first chunk,
        // also when its head was held while nginx sent the whole body.
        if (m_faults.stallAfterFirstChunk && m_faults.stallUntilReleased && chunk.size() > 65536) {
            // Of a chunk of 100000 bytes, 34464 stay behind for releaseStalled().
            m_reply = chunk.mid(65536);
            chunk.truncate(65536);
        }
        // A negative value means no reset. With N = 1000 and 900 bytes passed, room is 100: a
        // chunk of 300 is cut to 100 and the reset becomes pending. A chunk that ends exactly on N
        // arms it too; a body shorter than N ends normally.
        if (m_faults.resetAfterBodyBytes >= 0) {
            const qint64 room = m_faults.resetAfterBodyBytes - m_bodyPassed;
            if (chunk.size() >= room) {
                chunk.truncate(int(qMax<qint64>(0, room)));
                m_resetPending = true;
            }
        }
        m_bodyPassed += chunk.size();
        write(chunk);
        if (m_faults.stallAfterFirstChunk && !m_stalled) {
            m_stalled = true;
            if (m_faults.stallUntilReleased) {
                // The release clears the fault in this session's own copy, otherwise the next
                // pass() would stall again after one more chunk.
                connect(m_relay, &FaultRelay::stalledReleased, this, [this] {
                    m_faults.stallAfterFirstChunk = false;
                    m_stalled = false;
                    pass();
                });
            }
        }
        // The check is queued here as well, because a chunk cut to nothing writes no bytes and may
        // bring no encryptedBytesWritten.
        if (m_resetPending)
            QTimer::singleShot(0, this, &RelaySession::maybeReset);
        else if (m_upstreamDone && !m_stalled)
            m_client->disconnectFromHost();
    }

    // bytesPassed counts head and body for the log, whereas m_bodyPassed counts the body alone,
    // for the reset.
    void write(const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            return;
        m_client->write(bytes);
        log().bytesPassed += bytes.size();
    }

    void maybeReset()
    {
        if (!m_resetPending || !m_client)
            return;
        m_client->flush();
        // Only once the client's side has taken every byte passed (nothing
        // left unacknowledged), so that the reset cuts after exactly N bytes.
        // A client that a loaded machine keeps from reading for 20 s gets the
        // reset all the same: the connection is never left to end cleanly,
        // which the client would take for a short but complete reply.
        int unacknowledged = 0;
        // Three places can still hold bytes: the socket's plain buffer, its encrypted buffer and
        // the kernel's send queue, which SIOCOUTQ reports until the peer has acknowledged them. An
        // ioctl that fails counts as not drained.
        if ((m_client->bytesToWrite() > 0 || m_client->encryptedBytesToWrite() > 0
             || ::ioctl(int(m_client->socketDescriptor()), SIOCOUTQ, &unacknowledged) != 0 || unacknowledged > 0)
            && m_resetWaits++ < 4000) {
            QTimer::singleShot(5, this, &RelaySession::maybeReset);
            return;
        }
        // A hard reset, as a dropped connection looks to the client.
        const linger hard{1, 0};
        ::setsockopt(int(m_client->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        // With lingering on and a time of 0, closing the descriptor makes the kernel send an RST
        // instead of the usual FIN.
        m_client->abort();
        m_resetPending = false;
        finish();
    }

    void upstreamClosed()
    {
        m_upstreamDone = true;
        pass();
    }

    // Can run twice, from the disconnected signal and from maybeReset(); the second call changes
    // nothing. Deletion is put off because this runs inside signals of sockets that the session
    // owns.
    void finish()
    {
        if (m_upstream)
            m_upstream->abort();
        deleteLater();
    }

    QPointer<FaultRelay> m_relay;
    int m_index;
    QPointer<QSslSocket> m_client;
    quint16 m_target;
    QTcpSocket *m_upstream = nullptr;
    FaultRelay::Faults m_faults;
    QByteArray m_request;
    QByteArray m_reply;
    QByteArray m_pending;
    bool m_headSent = false;
    bool m_replyHeadDone = false;
    bool m_headReleased = false;
    bool m_pendingIsHead = false;
    bool m_stalled = false;
    bool m_resetPending = false;
    bool m_upstreamDone = false;
    qint64 m_bodyPassed = 0;
    int m_resetWaits = 0;
    // Set with the first trickled byte and kept; m_trickleDue is raised by a tick and used up by
    // one byte.
    bool m_trickling = false;
    bool m_trickleDue = false;
};

} // namespace

FaultRelay::FaultRelay(quint16 targetPort, QObject *parent) : QTcpServer(parent), m_target(targetPort)
{
    setProxy(QNetworkProxy::NoProxy);
}

FaultRelay::~FaultRelay()
{
    close();
}

// The CA is checked before listening, so that a missing certificate is reported here and not as
// failed handshakes later. Port 0 lets the system choose, so port() and url() are of use only
// after this has succeeded.
bool FaultRelay::start(QString *error)
{
    const TestCa &ca = TestCa::instance();
    if (!ca.isValid()) {
        if (error)
            *error = ca.error();
        return false;
    }
    if (!listen(QHostAddress::LocalHost, 0)) {
        if (error)
            *error = errorString();
        return false;
    }
    return true;
}

QString FaultRelay::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:") + QString::number(serverPort()) + path;
}

void FaultRelay::clearFaults()
{
    m_faults = Faults();
    m_pathFaults.clear();
    m_untrusted = false;
}

// A path's entry replaces the general faults whole, not field by field: with a general headDelayMs
// of 500 and an entry that sets only stripRange, requests for that path are not delayed.
FaultRelay::Faults FaultRelay::faultsFor(const QString &path) const
{
    return m_pathFaults.value(path, m_faults);
}

// Takes the raw descriptor so that it can be wrapped in a QSslSocket rather than the plain socket
// the base class would make.
void FaultRelay::incomingConnection(qintptr socketDescriptor)
{
    auto *client = new QSslSocket;
    client->setProxy(QNetworkProxy::NoProxy);
    if (!client->setSocketDescriptor(socketDescriptor)) {
        delete client;
        return;
    }
    const TestCa &ca = TestCa::instance();
    // Certificate and key must be chosen by the same flag, since they have to match.
    client->setLocalCertificate(ca.serverCertificate(!m_untrusted));
    client->setPrivateKey(ca.serverKey(!m_untrusted));
    client->setProtocol(QSsl::TlsV1_2OrLater);
    client->setPeerVerifyMode(QSslSocket::VerifyNone); // the client shows no certificate
    // The order matters: the log entry comes first so that the session's index is valid, and the
    // session connects its slots before the handshake starts, so no outcome is missed. The session
    // belongs to the relay and deletes itself in finish().
    m_connections.append(Connection());
    new RelaySession(this, m_connections.size() - 1, client, m_target);
    client->startServerEncryption();
}

} // namespace zt::test
