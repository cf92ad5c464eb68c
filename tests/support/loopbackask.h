#pragma once
// One HTTP request to a listener on 127.0.0.1, written and read from the event
// loop (so a listener of the test's own process answers too): the raw reply,
// its status line and its Location header.

#include <QByteArray>
#include <QUrl>

namespace zt::test {

// The raw answer to one request for the address's path with the method and
// Host (the address's own "127.0.0.1:<port>" when null); empty when the
// connection was refused or nothing came within five seconds.
QByteArray askLoopback(const QUrl &address, const QByteArray &method = "GET", QByteArray host = QByteArray());
QByteArray replyStatus(const QByteArray &reply);
QByteArray replyLocation(const QByteArray &reply);

} // namespace zt::test
