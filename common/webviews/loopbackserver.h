#pragma once
// Where the program's own HTTP server listens: 127.0.0.1 and a port the server
// process publishes when it has started. The web views of the program may reach
// this server from local pages; every other remote address stays closed to them.
// The server answers only requests that carry the secret of this run in the
// header loopbackServerSecretHeader names; the program's network managers add it
// to the requests of their pages (a page cannot read it), so no other user of the
// machine and no remote page can ask the server anything.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

class QNetworkRequest;
class QUrl;

namespace zt {

// 0 while the server does not run (then no address counts as the server's).
quint16 loopbackServerPort();
void setLoopbackServerPort(quint16 port);

// An http address on 127.0.0.1 or "localhost" with the server's port.
bool isLoopbackServerUrl(const QUrl &url);

// The secret of the running server (made anew for every server started); empty
// while none runs.
QByteArray loopbackServerSecret();
void setLoopbackServerSecret(const QByteArray &secret);
// A new secret: 32 bytes of the system's random source, in lower-case hex.
QByteArray newLoopbackServerSecret();
// The name of the header that carries the secret.
QByteArray loopbackServerSecretHeader();
// The request as it goes out: with the secret for an address of the server,
// without any header of that name for every other address.
QNetworkRequest withLoopbackServerSecret(const QNetworkRequest &request);

// The address of a file of the open document on the local server: mode 0 the
// document folder, 1 its home copy, -1 the home copy and then the document
// folder; kind names what is asked for ("r" resources, a template name). The
// local server installs the provider; without it (or without an open document)
// the address is empty.
using LocalServerUrlProvider = std::function<QString(int mode, const QString &kind, const QString &path)>;
void setLocalServerUrlProvider(const LocalServerUrlProvider &provider);
QString localServerUrl(int mode, const QString &kind, const QString &path);

} // namespace zt
