#pragma once
// The network access every web view of the program that lets requests out is
// built on: the browser window and web items (BrowserNetworkAccess), the other
// page items and editors (ItemNetworkAccess) and the news window. The view's
// own rule (allows) says what its pages may ask for; on top of it hold the
// rules of every view, here in one place:
// - no request reaches a server of this machine (isClosedLocalAddress) but
//   the program's local server and the servers zt.ini names, unless it is the
//   user's own step (a link the user clicked, an address typed): not a
//   page's script, not a server's redirection; a host name is looked up
//   first and refused when it leads here (HostCheckedReply), unless the
//   request goes through a proxy, which looks the name up itself;
// - Qt follows no redirection by itself: the web engine asks for the new
//   address as a new request, which meets every rule again.
// A refused request gets a reply that fails at once, is written to the debug
// log and announced by refused().

#include <QNetworkAccessManager>

namespace zt {

class PageNetworkAccess : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit PageNetworkAccess(QObject *parent = nullptr);

signals:
    // A request that was not let through.
    void refused(const QUrl &url);

protected:
    // The view's own rule for the request (its originating object is the
    // frame that asks, when a page asks).
    virtual bool allows(const QNetworkRequest &request) const = 0;
    // Whether the request is the user's own step to its address, which may
    // then lead to this machine; no request is by default.
    virtual bool isUsersStep(const QNetworkRequest &request) const;
    // The request as it goes out (headers, certificate checks); as it came
    // by default.
    virtual QNetworkRequest outgoing(const QNetworkRequest &request) const;
    // Makes the reply of a request that was let through (tests answer here).
    virtual QNetworkReply *createAllowedRequest(Operation op, const QNetworkRequest &request,
                                                QIODevice *outgoingData);
    // The reply of a request that was let through, for the view to follow.
    virtual void requestSent(QNetworkReply *reply, const QNetworkRequest &request);
    // The view's name in the debug log's lines.
    virtual QString logName() const = 0;

    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) final;

private:
    QNetworkReply *refuse(Operation op, const QUrl &url);
};

} // namespace zt
