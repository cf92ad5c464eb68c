#include "common/webviews/loopbackserver.h"

#include <QUrl>

namespace zt {

namespace {
quint16 loopbackserverPort = 0;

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
    return url.port(80) == loopbackserverPort;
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
