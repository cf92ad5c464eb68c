#pragma once
// Addresses that lead to this machine, and the few of them a page of the
// program's web views may reach. Another user of the machine may listen on
// any port of it, and the program's own listeners answer the program's user:
// a page sent there by its script or by a server's redirection could ask
// them in the user's name. So the pages reach no server of this machine but
// the program's local server (isLoopbackServerUrl) and the servers zt.ini
// names (namedServerOrigins: a school or a test may run them here), compared
// by scheme, host and port.

#include <QString>

class QHostAddress;
class QUrl;

namespace zt {

// Whether the host of an address (as QUrl::host() gives it) names this
// machine without a lookup: any address of 127.0.0.0/8 and 0.0.0.0/8 in every
// spelling the system's resolver reads (one to four parts, each decimal,
// octal with a leading 0 or hexadecimal with 0x), ::1 and ::, both IPv4 ranges
// also as IPv4-mapped or IPv4-compatible IPv6 addresses, an address of one of
// the machine's network interfaces, "localhost" and the names under it; a
// trailing dot changes nothing.
bool namesThisMachine(const QString &host);

// Whether a looked-up address is one of this machine's, by the same rule.
bool isThisMachinesAddress(const QHostAddress &address);

// Whether the host needs a lookup before the rule can be told: a name, not an
// address, and none namesThisMachine knows.
bool needsHostLookup(const QString &host);

// Whether the address is one of this machine's that pages may reach: the
// program's local server, or a server zt.ini names.
bool isOpenLocalAddress(const QUrl &url);

// Whether pages are kept from the address: its host names this machine and it
// is no open local address. Addresses without a host (files, resources,
// inline data) are never kept by this rule.
bool isClosedLocalAddress(const QUrl &url);

} // namespace zt
