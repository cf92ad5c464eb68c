#include "common/webviews/nonetworkaccessmanager.h"

#include <QNetworkRequest>
#include <QUrl>

namespace zt {

NoNetworkAccessManager::NoNetworkAccessManager(QObject *parent) : QNetworkAccessManager(parent) {}

QNetworkReply *NoNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                     QIODevice *outgoingData)
{
    Q_UNUSED(request)
    Q_UNUSED(outgoingData)
    // A request without a URL is answered by Qt with a ProtocolUnknownError reply.
    return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
}

} // namespace zt
