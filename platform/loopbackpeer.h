#pragma once
// The local user at the other end of a loopback TCP connection. Another user
// of the machine reaches every port on 127.0.0.1, so a listener that hands out
// something of the user's asks who connected: the kernel's socket table
// (/proc/net/tcp) names the owner of the connecting socket.

#include <QHostAddress>

namespace zt {

// The uid owning the socket at peerAddress:peerPort that is connected to
// localAddress:localPort, or -1 when no such connection is found (also for an
// address that is not IPv4: the program's listeners are on 127.0.0.1).
long long loopbackPeerUid(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                          quint16 peerPort);

// Whether the peer of such a connection runs as this process's own user.
bool loopbackPeerIsOwnUser(const QHostAddress &localAddress, quint16 localPort, const QHostAddress &peerAddress,
                           quint16 peerPort);

} // namespace zt
