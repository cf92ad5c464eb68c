#pragma once
// The local HTTP server of the server process ("zt3 -server <key>"): it
// listens on 127.0.0.1 at a port the system chooses, publishes the port in the
// shared segment, and every second checks that the segment is still there.
// Once the main program has dropped it (or has ended), the server ends as soon
// as its open connections are done.

#include <QTcpServer>

namespace zt {

// The empty base through which the server reaches the process's segment.
class TcpServerSharedMemoryInstance {};

class TcpServer : public QTcpServer, private TcpServerSharedMemoryInstance {
    Q_OBJECT
public:
    TcpServer();
    ~TcpServer() override;

    // Attaches to the segment of the key and listens; false when the segment
    // cannot be served (the process then ends with 1).
    bool start(const QString &key);
    // The document folder from the segment; false (and the server drains) when
    // there is no segment or it cannot be read.
    bool currentDocumentDir(QString &folder);
    void stopWhenIdle();

    int connectionCount = 0;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slot_newConnection();
};

} // namespace zt
