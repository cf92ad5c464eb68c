#include "mainwindow/web/webpanels.h"

#include "common/accounts/authhash.h"
#include "common/parsing/packedtext.h"
#include "config/iniconfig.h"
#include "config/sitesettings.h"

#include <QUrl>

namespace zt {

namespace {

QString webpanelsEncoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString textbookWebBase()
{
    return QStringLiteral("https://") + textbookSiteHost() + QStringLiteral("/tavik/");
}

QString webPanelParameters(const WebPanelContext &context)
{
    QString parameters;
    if (context.documentOpen) {
        const QString &main = context.mainTitlePath;
        const int last = main.lastIndexOf(QLatin1Char('/'));
        if (last >= 1) {
            // Its last two components.
            const int before = main.lastIndexOf(QLatin1Char('/'), last - 1);
            parameters += QStringLiteral("&maintitle=") + webpanelsEncoded(main.mid(before + 1));
        }
        parameters += QStringLiteral("&opentitle=") + webpanelsEncoded(context.openTitle);
        if (context.pageId > 0) {
            if (!context.pageSyncId.isEmpty())
                parameters += QStringLiteral("&pagesyncid=") + QString::fromLatin1(packText6(context.pageSyncId));
            else
                parameters += QStringLiteral("&pageid=") + QString::number(context.pageId);
        }
    }
    if (context.signedIn) {
        parameters += QStringLiteral("&login=")
                      + webpanelsEncoded(context.login2.isEmpty() ? context.login : context.login2);
        // The hash is always the login's own.
        parameters += QStringLiteral("&hash=") + webpanelsEncoded(dailyAuthHash(context.login, context.passwordDigest));
    }
    return parameters;
}

QString webPanelUrl(const QString &page, const WebPanelContext &context)
{
    return textbookWebBase() + page + webPanelParameters(context);
}

QString administrationPageUrl(bool signedIn, const QString &login, const QString &login2)
{
    QString address = textbookWebBase();
    if (signedIn)
        address += QStringLiteral("?login=") + webpanelsEncoded(login2.isEmpty() ? login : login2);
    return address;
}

QString webSearchUrl()
{
    const QString configured = searchPageUrl();
    return configured.isEmpty() ? QStringLiteral("https://www.harbek.cz/quorvane/hledani") : configured;
}

} // namespace zt
