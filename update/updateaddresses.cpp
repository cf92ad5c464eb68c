#include "update/updateaddresses.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

#include <QUrl>

namespace zt {

static QString updateaddressesHost(const char *key)
{
    return iniValueOrDefault(QString::fromLatin1(key));
}

QString updateDownloadAddress(bool installerFile, bool withQuery)
{
    if (installerFile)
        return QStringLiteral("https://") + updateaddressesHost("updateHost") + QStringLiteral("/updates/latest/update_qt5");
    QString address = QStringLiteral("https://") + updateaddressesHost("downloadHost") + QStringLiteral("/download");
    if (withQuery)
        address += QStringLiteral("?cert=1&user=teacher&update=1");
    return address;
}

QString updateProgramFileAddress()
{
    return QStringLiteral("https://") + updateaddressesHost("updateHost") + QStringLiteral("/updates/latest/zt3_teacher");
}

QString updateChangeListAddress()
{
    const QUrl site(productWebSite());
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(site.host());
    url.setPort(site.port());
    url.setPath(QStringLiteral("/setups/changes.rtf"));
    return url.toString();
}

} // namespace zt
