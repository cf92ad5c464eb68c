#include "document/content/titleserverbaseurls.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

namespace zt {

namespace {

QStringList titleserverbaseurlsMake()
{
    const QString host = iniValueOrDefault(QStringLiteral("documentHost"));
    return {QStringLiteral("https://") + host + QStringLiteral("/documents/")};
}

} // namespace

const QStringList &TitleServerBaseUrls()
{
    static const QStringList urls = titleserverbaseurlsMake();
    return urls;
}

} // namespace zt
