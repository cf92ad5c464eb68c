#include "platform/loopbackpeer.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <arpa/inet.h>
#include <unistd.h>

namespace zt {

namespace {

// An "ADDR:PORT" field of the table: the address as the kernel's 32-bit word in
// network order printed as a native number, the port in host order.
bool loopbackpeerField(const QByteArray &field, quint32 &address, quint16 &port)
{
    const int colon = field.indexOf(':');
    if (colon != 8)
        return false;
    bool okAddress = false;
    bool okPort = false;
    address = field.left(colon).toUInt(&okAddress, 16);
    port = quint16(field.mid(colon + 1).toUInt(&okPort, 16));
    return okAddress && okPort;
}

quint32 loopbackpeerKernelWord(const QHostAddress &address, bool &ok)
{
    const quint32 host = address.toIPv4Address(&ok);
    return htonl(host);
}

} // namespace

long long loopbackPeerUid(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                          quint16 peerPort)
{
    bool okLocal = false;
    bool okPeer = false;
    const quint32 local = loopbackpeerKernelWord(localAddress, okLocal);
    const quint32 peer = loopbackpeerKernelWord(peerAddress, okPeer);
    if (!okLocal || !okPeer)
        return -1;
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    // The first line names the columns.
    table.readLine();
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine(4096).simplified().split(' ');
        if (fields.size() < 8)
            continue;
        quint32 ownAddress = 0;
        quint32 remoteAddress = 0;
        quint16 ownPort = 0;
        quint16 remotePort = 0;
        // The connecting socket: its own end is the peer, its remote end ours.
        if (!loopbackpeerField(fields.at(1), ownAddress, ownPort)
            || !loopbackpeerField(fields.at(2), remoteAddress, remotePort))
            continue;
        if (ownAddress != peer || ownPort != peerPort || remoteAddress != local || remotePort != localPort)
            continue;
        bool ok = false;
        const long long uid = fields.at(7).toLongLong(&ok);
        return ok ? uid : -1;
    }
    return -1;
}

bool loopbackPeerIsOwnUser(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                           quint16 peerPort)
{
    const long long uid = loopbackPeerUid(localAddress, localPort, peerAddress, peerPort);
    return uid >= 0 && uid == static_cast<long long>(::geteuid());
}

} // namespace zt
