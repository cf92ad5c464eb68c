#include "config/sitesettings.h"

#include "config/iniconfig.h"

namespace zt {

QString textbookSiteHost()
{
    const QString host = iniValue(QStringLiteral("textbookSiteHost"));
    return host.isEmpty() ? QStringLiteral("www.harbek.cz") : host;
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

QString selfRegistrationAdmin()
{
    return iniValue(QStringLiteral("selfRegistrationAdmin"));
}

QString publisherCompanyName()
{
    const QString name = iniValue(QStringLiteral("companyName"));
    return name.isEmpty() ? QStringLiteral("Harbek") : name;
}

} // namespace zt
