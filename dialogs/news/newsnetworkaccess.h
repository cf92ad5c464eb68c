#pragma once
// The network access of the news window's web view: a news page is loaded from
// a secure address only, with the program's certificate checks, and whatever it
// asks for goes out only over HTTPS as well. Every other request (plain HTTP,
// local files, resources, FTP) fails at once.

#include "common/webviews/nonetworkaccessmanager.h"

namespace zt {

class NewsNetworkAccess : public NoNetworkAccessManager {
    Q_OBJECT
public:
    explicit NewsNetworkAccess(QObject *parent = nullptr);

    static bool isAllowed(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;
};

} // namespace zt
