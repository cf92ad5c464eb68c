/*
 * Builds the ordered list of proxy set-ups for a request and keeps the one last reported as good.
 * proxyListFor() takes the named proxies from WPAD::getProxy(), adds each with and without
 * credentials, and ends with the system's proxy and a direct connection; networkProxy() later
 * turns one entry into a Qt proxy. The remembered candidate is shared by the process and guarded
 * by one mutex, which is not held while a list is built.
 */
#include "proxycandidates.h"

#include "config/debuglog.h"
#include "config/proxysettings.h"
#include "config/sitesettings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

namespace zt {

namespace {

QMutex &candidateMutex()
{
    static QMutex mutex;
    return mutex;
}

struct GoodCandidate {
    ProxyCandidate candidate;
    bool remembered = false;
};

GoodCandidate &goodCandidate()
{
    static GoodCandidate good;
    return good;
}

std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> &systemQuerySeam()
{
    static std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> seam;
    return seam;
}

QList<QNetworkProxy> systemProxiesFor(const QUrl &url)
{
    const QNetworkProxyQuery query(url);
    if (systemQuerySeam())
        return systemQuerySeam()(query);
    return QNetworkProxyFactory::systemProxyForQuery(query);
}

ProxyCandidate makeCandidate(int accessType, const QString &name, const QString &user,
                             const QString &password)
{
    ProxyCandidate candidate;
    candidate.accessType = accessType;
    candidate.name = name;
    candidate.user = user;
    candidate.password = password;
    return candidate;
}

} // namespace

QNetworkProxy ProxyCandidate::networkProxy(const QUrl &requestUrl) const
{
    if (accessType == 3) {
        // The last colon separates the port, so an unbracketed IPv6 host survives: "::1:3128"
        // gives host "::1" and port 3128. A name without a colon gets port 8080.
        const int colon = name.lastIndexOf(QLatin1Char(':'));
        const QString host = colon < 0 ? name : name.left(colon);
        const quint16 port = colon < 0 ? 8080 : quint16(name.mid(colon + 1).toUInt());
        return QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password);
    }
    if (accessType == 0) {
        // Only the first answer counts: it is either returned or ends the loop. If the system puts
        // "no proxy" first, the connection is direct even when later entries name a proxy.
        for (QNetworkProxy proxy : systemProxiesFor(requestUrl)) {
            if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy
                || proxy.hostName().isEmpty())
                break;
            // Configured credentials replace those of the system's proxy; when both are empty,
            // whatever the system supplied stays in place.
            if (!user.isEmpty() || !password.isEmpty()) {
                proxy.setUser(user);
                proxy.setPassword(password);
            }
            return proxy;
        }
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

namespace WPAD {

QList<QNetworkProxy> getProxy(QString &user, QString &password)
{
    QString host;
    quint16 port = 8080;
    const bool enabled = proxySettings(host, port, user, password);
    QList<QNetworkProxy> result;
    if (!enabled)
        return result;
    if (!host.isEmpty()) {
        result.append(QNetworkProxy(QNetworkProxy::HttpProxy, host, port));
        return result;
    }
    // One proxy for every request: the one the system names for the web service.
    const QList<QNetworkProxy> system =
        systemProxiesFor(QUrl(QStringLiteral("http://") + webServiceHost() + QStringLiteral("/ztws-0.1")));
    for (const QNetworkProxy &proxy : system) {
        if (proxy.type() != QNetworkProxy::NoProxy && !proxy.hostName().isEmpty())
            result.append(proxy);
    }
    // The log is written only when no usable proxy was found, and the details follow only if
    // debugLog() returned true.
    if (result.isEmpty()
        && debugLog(QStringLiteral("WPAD::getProxy() QNetworkProxyFactory::systemProxyForQuery().count()=%1:")
                        .arg(system.size()))) {
        // Never a password, neither the configured one nor the system's.
        for (const QNetworkProxy &proxy : system)
            debugLogRaw(QStringLiteral("type=%1 hostName=%2 port=%3 user=%4")
                            .arg(int(proxy.type()))
                            .arg(proxy.hostName())
                            .arg(proxy.port())
                            .arg(proxy.user()));
    }
    return result;
}

} // namespace WPAD

QList<ProxyCandidate> proxyListFor(const ProxyCandidate *exclude)
{
    // Built without the candidate lock: the proxy password is read from the
    // secret store in a nested event loop, in which another request may give
    // up its candidate and build its own list on this same thread; held here,
    // the lock would never be released. The list touches nothing shared.
    QString user;
    QString password;
    const QList<QNetworkProxy> proxies = WPAD::getProxy(user, password);
    // A user without a password, or the reverse, already counts as credentials.
    const bool credentials = !user.isEmpty() || !password.isEmpty();
    QList<ProxyCandidate> list;
    // With credentials and one proxy "p:3128" the list has five entries: p with and without them,
    // the system's proxy with and without them, then direct. Without credentials it has three.
    for (const QNetworkProxy &proxy : proxies) {
        const QString name = proxy.hostName() + QLatin1Char(':') + QString::number(proxy.port());
        list.append(makeCandidate(3, name, user, password));
        if (credentials)
            list.append(makeCandidate(3, name, QString(), QString()));
    }
    list.append(makeCandidate(0, QString(), user, password));
    if (credentials)
        list.append(makeCandidate(0, QString(), QString(), QString()));
    list.append(makeCandidate(1, QString(), QString(), QString()));
    if (exclude) {
        for (int i = list.size() - 1; i >= 0; --i) {
            // The comparison ignores authScheme, so a candidate that was given a scheme after its
            // creation still matches the new entry, whose scheme is 0. The loop stops after one
            // removal, so an earlier duplicate stays.
            if (list.at(i) == *exclude) {
                list.removeAt(i);
                break;
            }
        }
    }
    return list;
}

int chooseAuthScheme(int supported)
{
    // The order is a preference, not numeric: Negotiate, NTLM, Passport, Digest, Basic. A set of 9
    // (8 and 1) gives 8, a set of 6 gives 2, and a set with none of these bits gives 0.
    for (const int scheme : {16, 2, 4, 8, 1}) {
        if (supported & scheme)
            return scheme;
    }
    return 0;
}

bool rememberedGoodCandidate(ProxyCandidate &candidate)
{
    QMutexLocker lock(&candidateMutex());
    // The output is overwritten even when nothing is remembered, then with a default candidate of
    // access type 0, so callers must look at the result first.
    candidate = goodCandidate().candidate;
    return goodCandidate().remembered;
}

void rememberGoodCandidate(const ProxyCandidate &candidate)
{
    QMutexLocker lock(&candidateMutex());
    goodCandidate().candidate = candidate;
    goodCandidate().remembered = true;
}

void forgetGoodCandidateForTest()
{
    QMutexLocker lock(&candidateMutex());
    goodCandidate() = GoodCandidate();
}

void setSystemProxyQueryForTest(std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> query)
{
    systemQuerySeam() = std::move(query);
}

} // namespace zt
