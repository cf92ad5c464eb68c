#include "dialogs/news/newsnetworkaccess.h"

#include "net/transport/tlstrust.h"

#include <QNetworkRequest>
#include <QUrl>

namespace zt {

NewsNetworkAccess::NewsNetworkAccess(QObject *parent) : NoNetworkAccessManager(parent) {}

bool NewsNetworkAccess::isAllowed(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !url.host().isEmpty();
}

QNetworkReply *NewsNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData)
{
    if (!isAllowed(request.url()))
        return NoNetworkAccessManager::createRequest(op, request, outgoingData);
    QNetworkRequest checked(request);
    checked.setSslConfiguration(programSslConfiguration());
    return QNetworkAccessManager::createRequest(op, checked, outgoingData);
}

} // namespace zt
