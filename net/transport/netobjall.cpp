/*
 * Collects the body of one NetObj into a single array: slot_netObj() copies a chunk, then asks for
 * the next with continueRead(), until the end of the body, a failure or the size cap stops it.
 * Each of these leads to finished(), and m_done keeps a later notification from causing a second
 * one.
 */
#include "netobjall.h"

namespace zt {

NetObjAll::NetObjAll(NetObj *netObj, qint64 maxSize) : m_netObj(netObj), m_maxSize(maxSize)
{
    connect(netObj, &NetObj::notif, this, &NetObjAll::slot_netObj, Qt::DirectConnection);
}

NetObjAll::~NetObjAll()
{
    delete m_netObj;
}

NetObjAll *NetObjAll::create(QString &errorText, int method, const QNetworkRequest &request,
                             const QByteArray &body, qint64 maxSize)
{
    NetObj *netObj = NetObj::create(errorText, method, request, body);
    return netObj ? new NetObjAll(netObj, maxSize) : nullptr;
}

NetObjAll *NetObjAll::createGet(QString &errorText, const QNetworkRequest &request, qint64 maxSize)
{
    return create(errorText, NetObj::Get, request, QByteArray(), maxSize);
}

bool NetObjAll::hasError() const
{
    return m_tooLarge || !m_netObj || m_netObj->hasError();
}

QString NetObjAll::errorText(const QString &prefix) const
{
    if (!m_netObj)
        return QString();
    if (m_tooLarge) {
        const QString start =
            prefix.isEmpty() ? tr("Požadavek %1 skončil").arg(m_netObj->url().toDisplayString()) : prefix;
        return start + tr(" odpovědí delší než %1 bytů.").arg(m_maxSize);
    }
    return m_netObj->errorText(prefix);
}

void NetObjAll::slot_netObj(int bytesCnt)
{
    if (!m_netObj || m_done)
        return;
    if (bytesCnt > 0) {
        // With a cap of 100 and 80 bytes held, a chunk of 30 adds its first 20 and ends the
        // collection; a reply of exactly 100 bytes passes.
        if (m_maxSize >= 0 && m_data.size() + qint64(bytesCnt) > m_maxSize) {
            m_data.append(m_netObj->buffer(), int(m_maxSize - m_data.size()));
            m_tooLarge = true;
            m_done = true;
            emit finished();
            return;
        }
        m_data.append(m_netObj->buffer(), bytesCnt);
        // A refused continueRead() brings no further notification, so finished() has to come from
        // here.
        if (m_netObj->continueRead())
            return;
    }
    m_done = true;
    emit finished();
}

} // namespace zt
