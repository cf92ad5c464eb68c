#include "common/webviews/itemnetworkaccess.h"

#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"
#include "config/debuglog.h"

#include <QNetworkRequest>
#include <QUrl>

namespace zt {

ItemNetworkAccess::ItemNetworkAccess(const QStringList &folders, QObject *parent)
    : QNetworkAccessManager(parent), m_folders(folders)
{
}

bool ItemNetworkAccess::isAllowed(const QUrl &url) const
{
    return isLoopbackServerUrl(url) || isReadableByPage(url, m_folders);
}

QNetworkReply *ItemNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData)
{
    if (isAllowed(request.url()))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    debugLog(QStringLiteral("Page item: request refused: %1")
                 .arg(request.url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    emit refused(request.url());
    // A request without a URL is answered by Qt with a reply that fails at once.
    return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
}

} // namespace zt
