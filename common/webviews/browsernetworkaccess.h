#pragma once
// The network access of the program's browser window. Pages from remote sites
// load as in any browser. Content shown from local files (and HTML text given
// directly) reads only the files of its folders (the document's media) and the
// program's resources, may ask the program's own loopback server (its requests,
// and those of the pages the server serves, carry the run's secret; those of
// remote sites do not), and reaches
// remote addresses only on a navigation the user started (BrowserPage) and the
// redirections of it; every other request it makes fails at once.

#include <QNetworkAccessManager>
#include <QStringList>

class QWebFrame;

namespace zt {

class BrowserNetworkAccess : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit BrowserNetworkAccess(QObject *parent = nullptr);

    // The folders local pages may read files from; none at first.
    QStringList readableFolders() const { return m_folders; }
    void setReadableFolders(const QStringList &folders) { m_folders = folders; }

    // Whether a request for the URL made by the frame is let through.
    bool isAllowed(const QUrl &url, const QWebFrame *origin) const;

signals:
    // A request that was not let through.
    void refused(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;
    // Makes the reply of a request that was let through (tests answer here).
    virtual QNetworkReply *createAllowedRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData);

private:
    QStringList m_folders;
};

} // namespace zt
