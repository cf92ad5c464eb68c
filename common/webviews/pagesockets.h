#pragma once
// No web page of the program opens a socket of its own. The engine's WebSocket
// opens its TCP connection itself and never asks the page's network access
// manager, and a worker's global scope has a WebSocket of its own; so every page
// the program makes is handed to closePageSockets(), in two layers:
// - in every frame of the page (child frames, frames made by a script and
//   reached at once, documents written into a frame), WebSocket, Worker and
//   SharedWorker are made undefined as soon as the frame's window is cleared,
//   before any script of the frame runs, as properties a page script can
//   neither delete nor set again;
// - the process's proxy rule gives a socket that was not handed a proxy of its
//   own one it cannot tunnel through, so it fails at once. The network access
//   managers hand their sockets the proxy explicitly, and servers keep
//   listening. Qt does not ask the rule for loopback hosts, so there the first
//   layer is what holds.
// The media library's sources, which connect on their own too, are closed by
// closeMediaSources() (common/webviews/mediasources.h), called here as well.

class QNetworkProxy;
class QWebPage;

namespace zt {

// Closes the page's sockets from now on, for every document it shows. Call it
// once the page exists (a second call does nothing); it also closes the
// documents the page shows already.
void closePageSockets(QWebPage *page);

// Installs the process's proxy rule (done by closePageSockets and
// setProgramProxy; a second call does nothing).
void installSocketRule();

// The proxy the program's own requests go through (the network settings).
// QNetworkProxy::setApplicationProxy would drop the proxy rule: set it here.
void setProgramProxy(const QNetworkProxy &proxy);

} // namespace zt
