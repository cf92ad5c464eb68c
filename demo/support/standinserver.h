#pragma once
// The common part of the test support's stand-ins of outside servers: plain
// HTTP on a free loopback port, in the test's thread or in a thread of its
// own for tests that wait without running their event loop (program tests).

#include <QTcpServer>

class QThread;

namespace zt::test {

class StandInServer : public QTcpServer {
    Q_OBJECT
public:
    explicit StandInServer(QObject *parent = nullptr);
    ~StandInServer() override;
    bool start(QString *error = nullptr);
    bool startInOwnThread(QString *error = nullptr);

protected:
    // Closes the server in its thread and ends the thread. A stand-in calls it
    // first in its own destructor, before its members go.
    void stopOwnThread();

private:
    QThread *m_thread = nullptr;
};

} // namespace zt::test
