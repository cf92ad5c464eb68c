#pragma once
// The main program's side of its local HTTP server: the server process is the
// running program started with "-server" and the key of a new shared segment
// (LocalServerSegment), and the secret of the run in its environment; the
// first address asked for while a document is open starts it, and the server
// ends by itself once the segment is dropped (at quit, when the data root
// changes, when a new document folder does not fit).

#include <QString>

namespace zt {

class LocalServerSegment;

// Drops any segment, makes a new one and starts the server with a new secret
// (loopbackServerSecret); waits (blocking, at most about 10 s) until it has
// published its port, else drops the segment.
void startLocalServer();

// Starts the server without waiting for it, when a document is open and no
// server runs or is starting: for a page that will soon ask for an address.
// Its port is read from the event loop; the first address asked for before
// then waits for it as startLocalServer does.
void startLocalServerAhead();

// The running server's segment: a server being started is waited for, and
// none running is started (startLocalServer). Null when it cannot be started.
LocalServerSegment *runningLocalServer();

// The environment variable that hands the server process its secret.
QString localServerSecretVariable();

// The server's side of localServerUrl (installLocalServer makes it the
// program's): "http://127.0.0.1:<port>/<identity>/<mode digit><kind>/<folder
// name>/<path>", encoded: the identity is the open document's (made anew for
// each document, so that a page of an earlier one, in a browser window left
// open, is served nothing of the next); the mode digit is 0 for mode 0, 1 for a
// positive mode (the home copy), 2 for a negative one (the home copy, then the
// document folder). Empty while no document is open or the server cannot be
// started.
QString startedLocalServerUrl(int mode, const QString &kind, const QString &path);

// The document folder opened now: gives it a new identity, takes whether its
// home copy is its own from the home-folder mode, and writes it into the
// segment; false when it does not fit.
bool publishDocumentDir(const QString &folder);

// The program file the server runs as; the running program by default.
void setLocalServerProgram(const QString &path);

// Gives the web views and the folder helpers this server.
void installLocalServer();

} // namespace zt
