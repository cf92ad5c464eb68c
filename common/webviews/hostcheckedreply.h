#pragma once
// The reply of a page's request for an address named by a host name: the
// name is looked up first, and the request goes out only when no address of
// it leads to this machine (isThisMachinesAddress); else the reply fails as a
// refused request does. The request's own connection then finds the same
// answer in Qt's cache of looked-up names. A name that does not resolve here
// goes out as it is (a proxy may know it; without one it fails by itself).
//
// Until then it stands for the reply of the request that goes out, and
// afterwards hands on what that one tells: headers, attributes, data, errors
// and its end. Certificate errors are not ignored here: the request's own
// checks hold.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <functional>

class QHostAddress;
class QHostInfo;

namespace zt {

class HostCheckedReply : public QNetworkReply {
    Q_OBJECT
public:
    // send makes the reply of the request once the name has passed;
    // leadsHere tells the addresses of this machine (isThisMachinesAddress
    // when not given).
    using Sender = std::function<QNetworkReply *()>;
    using AddressCheck = std::function<bool(const QHostAddress &)>;
    HostCheckedReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, Sender send,
                     QObject *parent = nullptr, AddressCheck leadsHere = AddressCheck());
    ~HostCheckedReply() override;

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }
    void setReadBufferSize(qint64 size) override;

signals:
    // The name led to this machine: the request did not go out.
    void hostRefused(const QUrl &url);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;
    void sslConfigurationImplementation(QSslConfiguration &configuration) const override;

private:
    void lookedUp(const QHostInfo &info);
    void takeMetaData();
    void fail(QNetworkReply::NetworkError code, const QString &text);

    Sender m_send;
    AddressCheck m_leadsHere;
    QPointer<QNetworkReply> m_sent;
    int m_lookup = -1;
    qint64 m_readBufferSize = 0;
};

} // namespace zt
