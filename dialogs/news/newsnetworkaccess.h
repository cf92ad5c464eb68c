#pragma once
// The network access of the news window's web view: a news page is loaded from
// a secure address only, with the program's certificate checks, and whatever it
// asks for goes out only over HTTPS as well. Every other request (plain HTTP,
// local files, resources, FTP) fails at once. The rules of every web view
// (PageNetworkAccess) hold on top: no server of this machine but those zt.ini
// names.

#include "common/webviews/pagenetworkaccess.h"

namespace zt {

class NewsNetworkAccess : public PageNetworkAccess {
    Q_OBJECT
public:
    explicit NewsNetworkAccess(QObject *parent = nullptr);

    // Whether a request for the URL goes out (also a news page's own
    // address).
    static bool isAllowed(const QUrl &url);

protected:
    bool allows(const QNetworkRequest &request) const override;
    // With the program's certificate checks.
    QNetworkRequest outgoing(const QNetworkRequest &request) const override;
    QString logName() const override;
};

} // namespace zt
