/*
 * Settles which requests of a page item's content go out, and lets views that read the same
 * folders share one object for it. allows() hands just the address of a request to isAllowed(),
 * and outgoing() adds the secret where the request is for the loopback server. The table in
 * shared() holds weak pointers, so it keeps no access alive by itself.
 */
#include "common/webviews/itemnetworkaccess.h"

#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"

#include <QHash>
#include <QNetworkRequest>
#include <QUrl>

namespace zt {

ItemNetworkAccess::ItemNetworkAccess(const QStringList &folders, QObject *parent)
    : PageNetworkAccess(parent), m_folders(folders)
{
}

QSharedPointer<ItemNetworkAccess> ItemNetworkAccess::shared(const QStringList &folders)
{
    // Page items are made on the program thread only; the key holds the folders
    // in their order, separated by a character no path holds.
    static QHash<QString, QWeakPointer<ItemNetworkAccess>> accesses;
    const QString key = folders.join(QChar(0));
    QSharedPointer<ItemNetworkAccess> access = accesses.value(key).toStrongRef();
    // setReadableFolders() may have changed the access since it was stored, and its key does not
    // follow; the insert below then replaces the entry.
    if (access && access->readableFolders() == folders)
        return access;
    // Entries whose access is gone are cleared when a new one is made, so the table does not grow
    // with every folder once opened.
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

bool ItemNetworkAccess::allows(const QNetworkRequest &request) const
{
    return isAllowed(request.url());
}

QNetworkRequest ItemNetworkAccess::outgoing(const QNetworkRequest &request) const
{
    return withLoopbackServerSecret(request);
}

QString ItemNetworkAccess::logName() const
{
    return QStringLiteral("Page item");
}

} // namespace zt
