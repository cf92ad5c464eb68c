#pragma once
// One web-service exchange of the account dialogs behind the wait dialog, and
// the reading of its one number result, with the messages every failure of
// those dialogs shows.

#include <QString>
#include <QtGlobal>

class QWidget;

namespace zt {

class Service2;

struct AccountExchange {
    QString digest;      // credentials; both empty for an anonymous call
    QString login;
    int waitDelay = 5000;
    QString waitMessage;
    QString cancelText;  // empty: no cancel button
    QString otherTitle;  // title of the box for a failure that is not the network's
    QString errorSuffix; // appended to the error text
};

// Runs the exchange (no skip button). On failure: a cancel shows nothing,
// an unreachable server or a failed request the network message, anything
// else a critical box under otherTitle. True on success.
bool runAccountExchange(Service2 &service, const AccountExchange &exchange, QWidget *parent);

// The first result as a 32-bit number; otherwise "Server vrátil neplatná
// data." under "Chyba" and false.
bool readAccountResultCode(const Service2 &service, qint32 &code, QWidget *parent);

// The wait delay of a call: short while the server is marked as down.
int accountWaitDelay();

} // namespace zt
