#pragma once
// The network access of the program's browser window. Pages from remote sites
// load as in any browser. Content shown from local files (and HTML text given
// directly) may reach remote addresses only on a navigation the user started
// (BrowserPage) and otherwise only the program's own loopback server; every
// other request it makes fails at once.

#include <QNetworkAccessManager>

class QWebFrame;

namespace zt {

class BrowserNetworkAccess : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit BrowserNetworkAccess(QObject *parent = nullptr);

    // Whether a request for the URL made by the frame is let through.
    static bool isAllowed(const QUrl &url, const QWebFrame *origin);

signals:
    // A request that was not let through.
    void refused(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;
    // Makes the reply of a request that was let through (tests answer here).
    virtual QNetworkReply *createAllowedRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData);
};

} // namespace zt
