#pragma once
// What the user sees of a web-service exchange that ended without success:
// nothing when the user cancelled it in the wait dialog (state 3), the
// "Chyba spojení" dialog with its hints when the server could not be reached
// or the transfer broke (5, 6), and the exchange's error text as plain text
// under the caller's title for every other end (skipped, rejected, bad reply).

#include <QString>

class QWidget;

namespace zt {

class Service2;

void reportFailedCall(const Service2 &service, const QString &title, QWidget *parent);

} // namespace zt
