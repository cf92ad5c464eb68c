#pragma once
// How the update helper run_update is called. Both forms begin with the helper
// token, by which the helper accepts the call:
// - the hand-over: token, time, size and MD5 of "update_zt" in the program
//   folder above the helper's own folder;
// - the installer form: token, package path, size, MD5 and program folder.
// Every value is one argument of its own; no shell reads them.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zt {

// The fixed text of 20 letters, digits and underscores (a build constant).
QString updateHelperToken();

// The hand-over's arguments: token, decimal time, decimal size, MD5.
QStringList helperHandOverArguments(qint64 time, qint64 size, const QByteArray &md5);

// The installer form's arguments: token, package, decimal size, MD5, folder.
QStringList helperInstallerArguments(const QString &package, qint64 size, const QByteArray &md5,
                                     const QString &programFolder);

// 32 lower-case hexadecimal digits.
bool isMd5Text(const QByteArray &text);

} // namespace zt
