#pragma once
// The document server of a program test: nginx serving the test's folder
// (and, with a stand-in's location added, the web service), reached by the
// program through a fault relay in front of it. The relay serves from a
// thread of its own, so that a test may wait without an event loop. Also the
// waits and file reads such tests make on what arrives.

#include "programprobe.h"

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <functional>

namespace zt::xtest {

class RelayedDocumentServer {
public:
    explicit RelayedDocumentServer(const QString &www) : m_nginx(www) {}
    ~RelayedDocumentServer()
    {
        if (m_relay)
            QMetaObject::invokeMethod(m_relay, [this] { delete m_relay; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    RelayedDocumentServer(const RelayedDocumentServer &) = delete;
    RelayedDocumentServer &operator=(const RelayedDocumentServer &) = delete;

    // Before start: server lines such as a stand-in's location go here.
    zt::test::NginxServer &nginx() { return m_nginx; }

    // nginx, then the relay in front of it; false with the error when one
    // did not start or the test CA is not there.
    bool start(QString *error)
    {
        if (!zt::test::TestCa::instance().isValid()) {
            *error = zt::test::TestCa::instance().error();
            return false;
        }
        if (!m_nginx.start(error))
            return false;
        m_thread.start();
        m_relay = new zt::test::FaultRelay(m_nginx.plainPort());
        m_relay->moveToThread(&m_thread);
        bool started = false;
        QMetaObject::invokeMethod(
            m_relay, [&] { started = m_relay->start(error); }, Qt::BlockingQueuedConnection);
        return started;
    }

    quint16 relayPort() const { return m_relay ? (m_relay->isListening() ? m_relay->port() : m_awayPort) : 0; }

    // The relay's faults for a path it serves, set in the relay's thread.
    void setFaults(const QString &path, const zt::test::FaultRelay::Faults &faults)
    {
        QMetaObject::invokeMethod(
            m_relay, [this, path, faults] { m_relay->setFaults(path, faults); }, Qt::BlockingQueuedConnection);
    }
    // Lets go of the transfers the relay holds.
    void releaseHeld()
    {
        QMetaObject::invokeMethod(m_relay, [this] { m_relay->releaseHeld(); }, Qt::BlockingQueuedConnection);
    }
    // Lets the transfers stalled until released go on to their end.
    void releaseStalled()
    {
        QMetaObject::invokeMethod(m_relay, [this] { m_relay->releaseStalled(); }, Qt::BlockingQueuedConnection);
    }
    // The server away (its port refuses connections) or back on the same
    // port; whether it is as asked.
    bool setAway(bool away)
    {
        bool done = false;
        QMetaObject::invokeMethod(
            m_relay,
            [this, away, &done] {
                if (away) {
                    m_awayPort = m_relay->port();
                    m_relay->close();
                    done = !m_relay->isListening();
                } else {
                    done = m_relay->isListening() || m_relay->listen(QHostAddress::LocalHost, m_awayPort);
                }
            },
            Qt::BlockingQueuedConnection);
        return done;
    }

    // A program tree on the data store whose zt.ini names the relay as the
    // document host, followed by the lines given ("key=value"); the program
    // trusts the test CA. Empty when the tree was not made.
    QString programTree(const QString &tree, const QString &store, const QByteArrayList &iniLines = {})
    {
        const QString program = programTreeWithDataRoot(tree, store);
        if (program.isEmpty())
            return QString();
        QFile ini(tree + QStringLiteral("/zt.ini"));
        if (!ini.open(QIODevice::Append))
            return QString();
        QByteArray lines = "\r\ndocumentHost=127.0.0.1:" + QByteArray::number(relayPort()) + "\r\n";
        for (const QByteArray &line : iniLines)
            lines += line + "\r\n";
        if (ini.write(lines) != lines.size() || !ini.flush())
            return QString();
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        return program;
    }

private:
    zt::test::NginxServer m_nginx;
    QThread m_thread;
    zt::test::FaultRelay *m_relay = nullptr;
    quint16 m_awayPort = 0;
};

// Asks done every 50 ms until it holds or ms passed; its last answer.
inline bool waitUntil(const std::function<bool()> &done, int ms = 30000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done())
            return true;
        QThread::msleep(50);
    }
    return done();
}

// The bytes of the file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file written with the bytes, its folder made first; whether all were written.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace zt::xtest
