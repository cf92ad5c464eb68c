/*
 * Listens on a loopback port the system picks, either in the caller's thread or, through blocking
 * queued calls, in a thread the object moves itself to and later ends.
 */
#include "standinserver.h"

#include <QThread>

namespace zt::test {

StandInServer::StandInServer(QObject *parent) : QTcpServer(parent) {}

StandInServer::~StandInServer()
{
    stopOwnThread();
}

void StandInServer::stopOwnThread()
{
    // Also the way out for a second call, from the base destructor. Without a thread of its own,
    // the blocking call below would wait for its own caller.
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

bool StandInServer::start(QString *error)
{
    if (listen(QHostAddress::LocalHost, 0))
        return true;
    if (error)
        *error = errorString();
    return false;
}

bool StandInServer::startInOwnThread(QString *error)
{
    m_thread = new QThread;
    moveToThread(m_thread);
    m_thread->start();
    bool ok = false;
    QString failure;
    QMetaObject::invokeMethod(this, [this, &ok, &failure] { ok = start(&failure); }, Qt::BlockingQueuedConnection);
    if (!ok && error)
        *error = failure;
    return ok;
}

} // namespace zt::test
