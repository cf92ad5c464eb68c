/*
 * Applies one URL test to the requests of the news view and puts the program's TLS configuration
 * on those sent out.
 */
#include "dialogs/news/newsnetworkaccess.h"

#include "common/webviews/localaddresses.h"
#include "net/transport/tlstrust.h"

#include <QNetworkRequest>
#include <QUrl>

namespace zt {

NewsNetworkAccess::NewsNetworkAccess(QObject *parent) : PageNetworkAccess(parent) {}

bool NewsNetworkAccess::isAllowed(const QUrl &url)
{
    // An address without a host is refused even when QUrl calls it valid.
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty() && !isClosedLocalAddress(url);
}

bool NewsNetworkAccess::allows(const QNetworkRequest &request) const
{
    return isAllowed(request.url());
}

QNetworkRequest NewsNetworkAccess::outgoing(const QNetworkRequest &request) const
{
    QNetworkRequest checked(request);
    // The request comes in const, so the configuration goes on a copy.
    checked.setSslConfiguration(programSslConfiguration());
    return checked;
}

QString NewsNetworkAccess::logName() const
{
    return QStringLiteral("News");
}

} // namespace zt
