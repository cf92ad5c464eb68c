#pragma once
// The texts of the web service's "getLastUpdates" call, which asks for the
// current builds and tells the service about this installation and its users:
// the call record, the users of this account, and the users of every home
// folder of the computer that keeps updates on.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace zt {

// One "getLastUpdates" record: "linux", "teacher", the client version, who
// updates, "Y" or "N" for the flag, the installation identifier, and the
// administrator's login of zt.ini followed by the users text (a null or empty
// array: none).
QByteArray buildUpdateQueryParams(const QString &whoUpdates, bool updatesEnabled, const QByteArray &users);

// '#' and a login for every remembered login of this user, newest first.
QByteArray appendKnownUsers();

// The users of all home folders below profilesFolder() whose settings keep
// updates on (the per-user "update" is not 0) and whose owner may run this
// program: '#' and a login each, newest sign-in first, a login once with its
// latest sign-in. Whether at least one home folder qualified.
bool collectProfilesUpdateSetting(QByteArray &out);

// Whether the user may run the file by its mode bits (owner, then group, then
// others), as the system decides it for an ordinary user; root needs one
// execute bit.
bool hasExecuteRight(const QString &file, uid_t uid);

// The same text for the same installation on this computer, naming neither:
// a keyed hash of the machine's identity and the program folder.
QString installationIdentifier();

} // namespace zt
