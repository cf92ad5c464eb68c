#pragma once
// The proxy the program uses: the user's own settings in the per-user store
// first, else the proxy keys of zt.ini. The user's password lives in the secret
// store, never in the clear.

#include <QString>

namespace zt {

// The proxy keys of "../zt.ini" (not of the built-in default). Outputs are
// cleared and the port is 8080 unless read; false when the file is missing or
// "proxyEnabled" is not a number.
bool readIniProxy(bool &enabled, QString &host, quint16 &port, QString &user, QString &password);

// The proxy in force: true when a proxy is to be used. The user's own settings
// decide when the per-user "proxyEnabled" is a number; otherwise zt.ini does
// (read once per process), and only when it enables a proxy with a host.
// Where the secret store does not answer, the user's password comes out empty.
bool proxySettings(QString &host, quint16 &port, QString &user, QString &password);

// Writes the user's proxy settings: the first four into the per-user store, the
// password into the secret store (an empty password removes the stored one).
// Returns false when the password could not be stored or removed there.
bool saveProxySettings(bool enabled, const QString &host, quint16 port, const QString &user,
                       const QString &password);

// The key of the proxy password, in the secret store and in the per-user store
// of older installations.
QString proxyPasswordKey();

// Test seam: forgets the zt.ini proxy kept for the process.
void resetProxySettingsCacheForTest();

} // namespace zt
