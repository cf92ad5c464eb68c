#pragma once
// The local HTTP server of the server process ("zt3 -server <key>"): it
// listens on 127.0.0.1 at a port the system chooses, publishes the port in the
// shared segment, and every second checks that the segment is still there.
// Once the main program has dropped it (or has ended), the server ends as soon
// as its open connections are done. It answers only the program: requests that
// carry the secret the main program handed it in its environment and name the
// server's own address in their Host header.

#include <QTcpServer>

namespace zt {

struct PublishedDocument;

// The empty base through which the server reaches the process's segment.
class TcpServerSharedMemoryInstance {};

class TcpServer : public QTcpServer, private TcpServerSharedMemoryInstance {
    Q_OBJECT
public:
    TcpServer();
    ~TcpServer() override;

    // Takes the secret out of the environment (so nothing the process might
    // start inherits it), attaches to the segment of the key and listens; false
    // without a secret or when the segment cannot be served (the process then
    // ends with 1).
    bool start(const QString &key);
    // Whether the request head (header names and values in lower case) names
    // the server's own address as its Host (127.0.0.1 or localhost with the
    // server's port), and whether it carries the run's secret.
    bool isOwnHost(const QByteArray &headers) const;
    bool hasRunSecret(const QByteArray &headers) const;
    // The open document from the segment; false (and the server drains) when
    // there is no segment or it cannot be read.
    bool currentDocument(PublishedDocument &document);
    void stopWhenIdle();

    int connectionCount = 0;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slot_newConnection();

private:
    QByteArray m_secret;
};

} // namespace zt
