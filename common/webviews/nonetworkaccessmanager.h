#pragma once
// A network access manager that refuses every request: for hidden web pages that
// only measure or edit content, which must never reach the network or local files.

#include <QNetworkAccessManager>

namespace zt {

class NoNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    explicit NoNetworkAccessManager(QObject *parent = nullptr);

protected:
    // Every request gets a reply that fails at once (unknown protocol).
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;
};

} // namespace zt
