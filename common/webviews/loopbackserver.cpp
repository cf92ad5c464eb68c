/*
 * Holds what the process knows of its local server (port, secret, provider of addresses) and
 * applies it to single addresses and requests. No address counts as the server's until a port
 * other than 0 is set. isLoopbackServerUrl() also decides whether withLoopbackServerSecret() may
 * give a request the secret.
 */
#include "common/webviews/loopbackserver.h"

#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

namespace zt {

namespace {
quint16 loopbackserverPort = 0;

// Made at first use, so a setter called while other statics are still being built finds it ready.
QByteArray &loopbackserverSecret()
{
    static QByteArray secret;
    return secret;
}

LocalServerUrlProvider &loopbackserverProvider()
{
    static LocalServerUrlProvider provider;
    return provider;
}
}

quint16 loopbackServerPort()
{
    return loopbackserverPort;
}

void setLoopbackServerPort(quint16 port)
{
    loopbackserverPort = port;
}

bool isLoopbackServerUrl(const QUrl &url)
{
    if (loopbackserverPort == 0 || url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host != QLatin1String("127.0.0.1") && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return false;
    // An address without a port means 80 and matches only a server on that port.
    return url.port(80) == loopbackserverPort;
}

QByteArray loopbackServerSecret()
{
    return loopbackserverSecret();
}

void setLoopbackServerSecret(const QByteArray &secret)
{
    loopbackserverSecret() = secret;
}

QByteArray newLoopbackServerSecret()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    // Eight words of 4 bytes are 32 bytes, which make 64 characters in hex.
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

QByteArray loopbackServerSecretHeader()
{
    return QByteArrayLiteral("X-Quorvane-Key");
}

QNetworkRequest withLoopbackServerSecret(const QNetworkRequest &request)
{
    QNetworkRequest out(request);
    const QByteArray header = loopbackServerSecretHeader();
    // A null value makes Qt drop the header; otherwise a secret set on the request earlier would
    // travel on to another address.
    if (isLoopbackServerUrl(request.url()) && !loopbackserverSecret().isEmpty())
        out.setRawHeader(header, loopbackserverSecret());
    else if (out.hasRawHeader(header))
        out.setRawHeader(header, QByteArray());
    return out;
}

void setLocalServerUrlProvider(const LocalServerUrlProvider &provider)
{
    loopbackserverProvider() = provider;
}

QString localServerUrl(int mode, const QString &kind, const QString &path)
{
    const LocalServerUrlProvider &provider = loopbackserverProvider();
    return provider ? provider(mode, kind, path) : QString();
}

} // namespace zt
