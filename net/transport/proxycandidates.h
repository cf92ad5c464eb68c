#pragma once
// The proxy set-ups one request tries in turn: the named proxy with and without
// the configured credentials, the system's proxy for the request's address
// ("default"), and a direct connection. The candidate that carried a request
// last is remembered for the whole process and tried first by the next one.

#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkProxyQuery;

namespace zt {

struct ProxyCandidate {
    // 0 the system's proxy for the request's address, 1 direct, 3 the named proxy.
    int accessType = 0;
    QString name; // "host:port" for the named proxy
    int authScheme = 0; // 0 none, 1 Basic, 2 NTLM, 4 Passport, 8 Digest, 16 Negotiate
    QString user;
    QString password;

    // The scheme is not compared.
    bool operator==(const ProxyCandidate &other) const
    {
        return accessType == other.accessType && name == other.name && user == other.user
               && password == other.password;
    }

    // The proxy a request's access manager is given for this candidate, never
    // Qt's DefaultProxy: named gives the HTTP proxy, default the system's answer
    // for the request's own address, direct no proxy.
    QNetworkProxy networkProxy(const QUrl &requestUrl) const;
};

namespace WPAD {
// The named proxies to try and, through the outputs, the configured credentials:
// the configured proxy when it has a host, otherwise what the system gives for
// the web service's address in its plain http form (no-proxy entries left
// out). Nothing when no proxy is enabled, and then no system look-up.
QList<QNetworkProxy> getProxy(QString &user, QString &password);
} // namespace WPAD

// The candidates for one request in the order they are tried; exclude removes
// the last equal candidate (one that was tried already).
QList<ProxyCandidate> proxyListFor(const ProxyCandidate *exclude = nullptr);

// The scheme to use with a proxy from the set it supports (bits as above).
int chooseAuthScheme(int supported);

bool rememberedGoodCandidate(ProxyCandidate &candidate);
void rememberGoodCandidate(const ProxyCandidate &candidate);

// Test seams: forget the remembered candidate; answer the system's proxy
// question with the given function (an empty function restores Qt's).
void forgetGoodCandidateForTest();
void setSystemProxyQueryForTest(std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &)> query);

} // namespace zt
