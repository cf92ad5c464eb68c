#include "common/webviews/loopbackserver.h"

#include <QUrl>

namespace zt {

namespace {
quint16 loopbackserverPort = 0;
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

} // namespace zt
