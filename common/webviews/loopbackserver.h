#pragma once
// Where the program's own HTTP server listens: 127.0.0.1 and a port the server
// process publishes when it has started. The web views of the program may reach
// this server from local pages; every other remote address stays closed to them.

#include <QString>
#include <QtGlobal>
#include <functional>

class QUrl;

namespace zt {

// 0 while the server does not run (then no address counts as the server's).
quint16 loopbackServerPort();
void setLoopbackServerPort(quint16 port);

// An http address on 127.0.0.1 or "localhost" with the server's port.
bool isLoopbackServerUrl(const QUrl &url);

// The address of a file of the open document on the local server: mode 0 the
// document folder, 1 its home copy, -1 the home copy and then the document
// folder; kind names what is asked for ("r" resources, a template name). The
// local server installs the provider; without it (or without an open document)
// the address is empty.
using LocalServerUrlProvider = std::function<QString(int mode, const QString &kind, const QString &path)>;
void setLocalServerUrlProvider(const LocalServerUrlProvider &provider);
QString localServerUrl(int mode, const QString &kind, const QString &path);

} // namespace zt
