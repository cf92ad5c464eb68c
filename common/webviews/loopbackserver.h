#pragma once
// Where the program's own HTTP server listens: 127.0.0.1 and a port the server
// process publishes when it has started. The web views of the program may reach
// this server from local pages; every other remote address stays closed to them.

#include <QtGlobal>

class QUrl;

namespace zt {

// 0 while the server does not run (then no address counts as the server's).
quint16 loopbackServerPort();
void setLoopbackServerPort(quint16 port);

// An http address on 127.0.0.1 or "localhost" with the server's port.
bool isLoopbackServerUrl(const QUrl &url);

} // namespace zt
