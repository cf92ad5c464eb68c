#include "config/sitesettings.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

#include <QStringList>

namespace zt {

QString textbookSiteHost()
{
    return iniValueOrDefault(QStringLiteral("textbookSiteHost"));
}

QString textbookSiteUrl(const QString &path)
{
    return QStringLiteral("https://") + textbookSiteHost() + path;
}

QString licenceAgreementUrl()
{
    return textbookSiteUrl(QStringLiteral("/tavik/licencni-smlouva.html"));
}

QString privacyInformationUrl()
{
    return textbookSiteUrl(QStringLiteral("/tavik/gdpr.html"));
}

QString documentServerHost()
{
    const QString host = iniValue(QStringLiteral("documentHost")).trimmed();
    return host.isEmpty() ? iniDefault(QStringLiteral("documentHost")) : host;
}

QString webServiceHost()
{
    const QString host = iniValue(QStringLiteral("serviceHost")).trimmed();
    return host.isEmpty() ? iniDefault(QStringLiteral("serviceHost")) : host;
}

QList<QUrl> namedServerOrigins()
{
    QList<QUrl> origins;
    const QStringList addresses{QStringLiteral("https://") + documentServerHost(),
                                QStringLiteral("https://") + webServiceHost(), productWebSite()};
    for (const QString &address : addresses) {
        const QUrl url(address);
        if (!url.isValid() || url.host().isEmpty())
            continue;
        QUrl origin;
        origin.setScheme(url.scheme().toLower());
        origin.setHost(url.host());
        origin.setPort(url.port());
        origins.append(origin);
    }
    return origins;
}

QString selfRegistrationAdmin()
{
    return iniValue(QStringLiteral("selfRegistrationAdmin"));
}

QString publisherCompanyName()
{
    return iniValueOrDefault(QStringLiteral("companyName"));
}

} // namespace zt
