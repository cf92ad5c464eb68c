#pragma once
// The network access of the web views of page items and editors. Their content
// comes from the document: it may read its own media folders and the program's
// resources (isReadableByPage) and may ask the program's own loopback server,
// with the secret of the run added; every other request (remote addresses, other
// local files, other ports on the machine) fails at once. The rules of every
// web view (PageNetworkAccess) hold on top.

#include "common/webviews/pagenetworkaccess.h"

#include <QSharedPointer>
#include <QStringList>

namespace zt {

class ItemNetworkAccess : public PageNetworkAccess {
    Q_OBJECT
public:
    // The folders the content may read files from (the media folders of the
    // item's document, pageReadableFolders).
    explicit ItemNetworkAccess(const QStringList &folders, QObject *parent = nullptr);

    // The one access of all web views that read the same folders (the page items
    // of one media folder): made at the first request, kept while a holder keeps
    // it, and let go after the last one (deleted from the event loop, so a page
    // being torn down never asks a deleted access). A shared access whose folders
    // were changed is no longer handed out for its old ones.
    static QSharedPointer<ItemNetworkAccess> shared(const QStringList &folders);

    QStringList readableFolders() const { return m_folders; }
    void setReadableFolders(const QStringList &folders) { m_folders = folders; }

    bool isAllowed(const QUrl &url) const;

protected:
    bool allows(const QNetworkRequest &request) const override;
    // With the run's secret for the local server.
    QNetworkRequest outgoing(const QNetworkRequest &request) const override;
    QString logName() const override;

private:
    QStringList m_folders;
};

} // namespace zt
