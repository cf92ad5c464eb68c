/*
 * Decides the proxy host, port, user and password from two sources and stores the user's own
 * choice. proxySettings lets the per-user store win as soon as its proxyEnabled is a number, 0
 * included; otherwise it uses the zt.ini proxy, which readIniProxy reads once and a mutex-guarded
 * cache then keeps for the process. The user's password is kept in the secret store, apart from
 * the other values. saveProxySettings writes proxyEnabled, so after it the zt.ini proxy no longer
 * counts.
 */
#include "config/proxysettings.h"

#include "config/iniconfig.h"
#include "config/programpaths.h"
#include "config/scrivosettings.h"
#include "platform/secretstore.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

#include <optional>

namespace zt {

namespace {

struct ProxysettingsIniProxy {
    QString host;
    quint16 port = 8080;
    QString user;
    QString password;
};

QMutex &proxysettingsMutex()
{
    static QMutex mutex;
    return mutex;
}

// The zt.ini proxy, decided once per process; empty optional until then, and a
// null host inside when zt.ini enables no usable proxy.
std::optional<ProxysettingsIniProxy> &proxysettingsIniCache()
{
    static std::optional<ProxysettingsIniProxy> cache;
    return cache;
}

quint16 proxysettingsPort(const QVariant &v)
{
    bool ok = false;
    uint port = v.toUInt(&ok);
    // "3128" is taken, while "70000", "" and "abc" give 8080.
    return ok && port < 65536 ? quint16(port) : quint16(8080);
}

// The user's password: the secret store's value, or a value left in the
// per-user store by an older installation, which is taken as it stands and,
// when the secret store answers, moved into it.
QString proxysettingsUserPassword(QSettings &s)
{
    const QString key = proxyPasswordKey();
    if (s.contains(key)) {
        QString legacy = s.value(key).toString();
        // An empty old value deletes the secret, so that no earlier password comes back once the
        // entry is gone. If the secret store fails, the entry stays and the next call tries again.
        bool moved = legacy.isEmpty() ? deleteSecret(key) : writeSecret(key, legacy);
        if (moved) {
            s.remove(key);
            s.sync();
        }
        return legacy;
    }
    QString password;
    readSecret(key, password);
    return password;
}

} // namespace

QString proxyPasswordKey()
{
    return QStringLiteral("proxyPasswd");
}

bool readIniProxy(bool &enabled, QString &host, quint16 &port, QString &user, QString &password)
{
    host.clear();
    user.clear();
    password.clear();
    port = 8080;
    if (!QFileInfo(iniFilePath()).isFile())
        return false;
    QSettings ini(iniFilePath(), QSettings::IniFormat);
    prepareIniStore(ini);
    bool ok = false;
    int on = iniStoreValue(ini, QStringLiteral("proxyEnabled")).toInt(&ok, 10);
    // enabled is not written on this path, so the caller sets it beforehand. The result says
    // whether zt.ini decides about the proxy, not whether the proxy is on: proxyEnabled=0 returns
    // true with enabled false.
    if (!ok)
        return false;
    enabled = on != 0;
    host = iniStoreValue(ini, QStringLiteral("proxyHost"));
    port = proxysettingsPort(iniStoreValue(ini, QStringLiteral("proxyPort")));
    user = iniStoreValue(ini, QStringLiteral("proxyUserID"));
    password = iniStoreValue(ini, proxyPasswordKey());
    return true;
}

bool proxySettings(QString &host, quint16 &port, QString &user, QString &password)
{
    host.clear();
    user.clear();
    password.clear();
    port = 8080;

    QSettings &s = *settings();
    bool ok = false;
    int on = s.value(QStringLiteral("proxyEnabled")).toInt(&ok);
    if (ok) {
        host = s.value(QStringLiteral("proxyHost")).toString();
        port = proxysettingsPort(s.value(QStringLiteral("proxyPort")));
        user = s.value(QStringLiteral("proxyUserID")).toString();
        password = proxysettingsUserPassword(s);
        return on != 0;
    }

    QMutexLocker lock(&proxysettingsMutex());
    std::optional<ProxysettingsIniProxy> &cache = proxysettingsIniCache();
    if (!cache) {
        ProxysettingsIniProxy p;
        bool enabled = false;
        bool found = readIniProxy(enabled, p.host, p.port, p.user, p.password);
        // Blanked so that an empty host alone means no proxy; the host of a switched-off proxy
        // would pass the test below. The blank entry is cached too, so the file is not read again.
        if (!found || !enabled || p.host.isEmpty())
            p = ProxysettingsIniProxy();
        cache = p;
    }
    if (cache->host.isEmpty())
        return false;
    host = cache->host;
    port = cache->port;
    user = cache->user;
    password = cache->password;
    return true;
}

bool saveProxySettings(bool enabled, const QString &host, quint16 port, const QString &user,
                       const QString &password)
{
    QSettings &s = *settings();
    s.setValue(QStringLiteral("proxyEnabled"), enabled ? 1 : 0);
    s.setValue(QStringLiteral("proxyHost"), host);
    s.setValue(QStringLiteral("proxyPort"), int(port));
    s.setValue(QStringLiteral("proxyUserID"), user);
    // A clear-text value of an older installation is replaced by this one.
    s.remove(proxyPasswordKey());
    s.sync();
    // The result covers the password only; the other values have already been handed to the
    // per-user store when the secret store fails.
    return password.isEmpty() ? deleteSecret(proxyPasswordKey())
                              : writeSecret(proxyPasswordKey(), password);
}

void resetProxySettingsCacheForTest()
{
    QMutexLocker lock(&proxysettingsMutex());
    proxysettingsIniCache().reset();
}

} // namespace zt
