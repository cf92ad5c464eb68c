#pragma once
// Addresses that hand the system browser an address holding a secret (the
// day's sign-in hash) without putting it in the browser's command line, where
// every local user reads it in the process list. The browser gets
// "http://127.0.0.1:<port>/<random token>" on a small listener of this process
// instead; the first GET of it with the listener's own Host, within the
// lifetime, from a connection of the program's own user (the kernel's socket
// table names the connecting socket's owner), is answered with a 302 to the
// full address and the token is forgotten; every other request gets 404, and
// another user's request leaves the token waiting for the browser. The listener closes once no token
// is waiting.

#include <QUrl>

namespace zt {

// The one-time address for the target; an empty address when the listener
// cannot be opened (the target is then not to be handed on).
QUrl oneTimeRedirectAddress(const QUrl &target);

// How long a token waits for its one request, in milliseconds (60 s);
// 0 or less restores the default. Test seam.
void setOneTimeRedirectLifetimeForTest(int milliseconds);

} // namespace zt
