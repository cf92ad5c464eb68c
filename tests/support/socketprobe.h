#pragma once
// A script that tries WebSocket connections from a page to a listener on this
// machine: from the page's main frame, from child frames (a blank one made and
// used at once by the script, a srcdoc one, a data: one) and from a worker
// started from a blob: address. Every attempt reports once to window.ztProbe of
// the main frame: "<where> <host>:closed" (no constructor), ":failed" (a socket
// that failed) or ":open". Tests of web views run it in each kind of page.

#include <QString>
#include <QStringList>

namespace zt::test {

// The attempts per host.
constexpr int socketProbeAttemptsPerHost = 5;

// An IPv4 address of this machine that is not a loopback one, empty when it has
// none: a connection to it stays on the machine.
QString socketProbeOwnAddress();
// 127.0.0.1, and the machine's own address when it has one.
QStringList socketProbeHosts();

// The script (without <script> tags) for the listener's port and the hosts.
// Once every attempt has reported, finish runs with the variable ok true when
// none opened.
QString socketProbe(int port, const QStringList &hosts, const QString &finish = QString());

} // namespace zt::test
