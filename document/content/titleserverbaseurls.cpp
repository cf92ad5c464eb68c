/*
 * Builds a one-entry list with the document server's address in a function static, so a later host
 * change does not reach it.
 */
#include "document/content/titleserverbaseurls.h"

#include "config/sitesettings.h"

namespace zt {

namespace {

QStringList titleserverbaseurlsMake()
{
    return {QStringLiteral("https://") + documentServerHost() + QStringLiteral("/documents/")};
}

} // namespace

const QStringList &TitleServerBaseUrls()
{
    static const QStringList urls = titleserverbaseurlsMake();
    return urls;
}

} // namespace zt
