#include "document/content/titleserverbaseurls.h"

#include "config/iniconfig.h"

namespace zt {

namespace {

QStringList titleserverbaseurlsMake()
{
    QString host = iniValue(QStringLiteral("documentHost"));
    if (host.isEmpty())
        host = QStringLiteral("www.harbek.cz");
    return {QStringLiteral("https://") + host + QStringLiteral("/documents/")};
}

} // namespace

const QStringList &TitleServerBaseUrls()
{
    static const QStringList urls = titleserverbaseurlsMake();
    return urls;
}

} // namespace zt
