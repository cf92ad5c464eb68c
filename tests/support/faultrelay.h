#pragma once
// The fault relay of the network tests: a small TLS server (the test CA's
// certificate) between the program and nginx's plain listener. It passes every
// request on unchanged, one request per connection, unless the test switches a
// fault on, for every path or for one:
//   - wait before passing the reply head, for a time or until released;
//   - stall after the first body chunk (for good, or until released);
//   - never answer;
//   - reset the connection after N body bytes;
//   - trickle the body, one byte every so many milliseconds;
//   - a Content-Length that lies, no Content-Length, no Last-Modified;
//   - a Content-Range moved off the requested start;
//   - strip the request's Range header, so that nginx answers 200 whole;
//   - present the untrusted CA's certificate.
// It logs every connection: the handshake's outcome, the request head and the
// bytes passed on to the client. Its own sockets never use a proxy.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

namespace zt::test {

class FaultRelay : public QTcpServer {
    Q_OBJECT
public:
    struct Faults {
        int headDelayMs = 0;
        bool holdHeadUntilReleased = false; // until releaseHeld()
        bool stallAfterFirstChunk = false;
        bool stallUntilReleased = false; // with stallAfterFirstChunk: until releaseStalled(), after at most 64 KiB
        bool neverAnswer = false;
        qint64 resetAfterBodyBytes = -1;
        qint64 contentLengthExtra = 0; // added to the Content-Length nginx sent
        bool dropContentLength = false;
        bool dropLastModified = false;
        qint64 contentRangeShift = 0; // added to both ends of a Content-Range
        bool stripRange = false;
        int trickleIntervalMs = 0; // the body one byte at a time, this far apart (0: at once)
    };

    struct Connection {
        bool encrypted = false;
        QString handshakeError;
        QByteArray requestHead; // as the client sent it
        QString path;           // of the request line, without the query
        qint64 bytesPassed = 0; // reply bytes (head and body) passed to the client
    };

    // targetPort: nginx's plain listener on 127.0.0.1.
    explicit FaultRelay(quint16 targetPort, QObject *parent = nullptr);
    ~FaultRelay() override;

    bool start(QString *error = nullptr);
    quint16 port() const { return serverPort(); }
    // "https://127.0.0.1:<port>" followed by the path.
    QString url(const QString &path = QString()) const;

    // Faults for every path, or for requests of one path (without the query);
    // the faults of a path win over those of every path.
    void setFaults(const Faults &faults) { m_faults = faults; }
    void setFaults(const QString &path, const Faults &faults) { m_pathFaults.insert(path, faults); }
    void clearFaults();
    void setUntrustedCertificate(bool on) { m_untrusted = on; }
    // Passes on the replies held by holdHeadUntilReleased so far; callable
    // from any thread.
    void releaseHeld() { emit heldReleased(); }
    // Lets the replies stalled with stallUntilReleased go on to their end;
    // callable from any thread.
    void releaseStalled() { emit stalledReleased(); }

    const QList<Connection> &connections() const { return m_connections; }
    Connection &connection(int index) { return m_connections[index]; }
    Faults faultsFor(const QString &path) const;

signals:
    void heldReleased();
    void stalledReleased();

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    quint16 m_target;
    Faults m_faults;
    QHash<QString, Faults> m_pathFaults;
    bool m_untrusted = false;
    QList<Connection> m_connections;
};

} // namespace zt::test
