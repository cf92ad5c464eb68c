#include "common/webviews/itemnetworkaccess.h"

#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"
#include "config/debuglog.h"

#include <QHash>
#include <QNetworkRequest>
#include <QUrl>

namespace zt {

ItemNetworkAccess::ItemNetworkAccess(const QStringList &folders, QObject *parent)
    : QNetworkAccessManager(parent), m_folders(folders)
{
}

QSharedPointer<ItemNetworkAccess> ItemNetworkAccess::shared(const QStringList &folders)
{
    // Page items are made on the program thread only; the key holds the folders
    // in their order, separated by a character no path holds.
    static QHash<QString, QWeakPointer<ItemNetworkAccess>> accesses;
    const QString key = folders.join(QChar(0));
    QSharedPointer<ItemNetworkAccess> access = accesses.value(key).toStrongRef();
    if (access && access->readableFolders() == folders)
        return access;
    for (auto it = accesses.begin(); it != accesses.end();) {
        if (it.value().isNull())
            it = accesses.erase(it);
        else
            ++it;
    }
    access = QSharedPointer<ItemNetworkAccess>(new ItemNetworkAccess(folders), &QObject::deleteLater);
    accesses.insert(key, access);
    return access;
}

bool ItemNetworkAccess::isAllowed(const QUrl &url) const
{
    return isLoopbackServerUrl(url) || isReadableByPage(url, m_folders);
}

QNetworkReply *ItemNetworkAccess::createRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData)
{
    if (isAllowed(request.url()))
        return QNetworkAccessManager::createRequest(op, withLoopbackServerSecret(request), outgoingData);
    debugLog(QStringLiteral("Page item: request refused: %1")
                 .arg(request.url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
    emit refused(request.url());
    // A request without a URL is answered by Qt with a reply that fails at once.
    return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
}

} // namespace zt
