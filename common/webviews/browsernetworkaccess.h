#pragma once
// The network access of the program's browser window. Pages from remote sites
// load as in any browser. Content shown from local files (and HTML text given
// directly) reads only the files of its folders (the document's media) and the
// program's resources, may ask the program's own loopback server (its requests,
// and those of the pages the server serves, carry the run's secret; those of
// remote sites do not), and reaches
// remote addresses only on a navigation the user started (BrowserPage) and the
// redirections of it; every other request it makes fails at once. The rules
// of every web view (PageNetworkAccess) hold on top: a server of this machine
// is reached only on the user's own step.

#include "common/webviews/pagenetworkaccess.h"

#include <QStringList>

class QWebFrame;

namespace zt {

class BrowserNetworkAccess : public PageNetworkAccess {
    Q_OBJECT
public:
    explicit BrowserNetworkAccess(QObject *parent = nullptr);

    // The folders local pages may read files from; none at first.
    QStringList readableFolders() const { return m_folders; }
    void setReadableFolders(const QStringList &folders) { m_folders = folders; }

    // Whether the window's rule for local pages lets a request for the URL
    // made by the frame through.
    bool isAllowed(const QUrl &url, const QWebFrame *origin) const;

protected:
    bool allows(const QNetworkRequest &request) const override;
    // The frame's navigation that the user started (BrowserPage).
    bool isUsersStep(const QNetworkRequest &request) const override;
    // With the run's secret for the local server where the frame may ask it.
    QNetworkRequest outgoing(const QNetworkRequest &request) const override;
    // The site the user goes to may send the frame on by a redirection.
    void requestSent(QNetworkReply *reply, const QNetworkRequest &request) override;
    QString logName() const override;

private:
    QStringList m_folders;
};

} // namespace zt
