#include "config/sitesettings.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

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

QString selfRegistrationAdmin()
{
    return iniValue(QStringLiteral("selfRegistrationAdmin"));
}

QString publisherCompanyName()
{
    return iniValueOrDefault(QStringLiteral("companyName"));
}

} // namespace zt
