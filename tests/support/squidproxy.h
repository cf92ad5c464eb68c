#pragma once
// squid started by a test as the school's proxy: no cache, Basic authentication
// through the package's basic_ncsa_auth helper against a password file made for
// the test, CONNECT allowed to unprivileged loopback ports only, in the
// foreground on a free loopback port. The test reads its access log: result,
// method, target and user of every request.
//
// Started by root, squid works as its "proxy" user, so its folder (outside the
// test's private tree) is given to that user.

#include "support/serverprocess.h"

#include <QList>
#include <QString>

namespace zt::test {

class SquidProxy {
public:
    SquidProxy(const QString &user, const QString &password);
    ~SquidProxy();
    SquidProxy(const SquidProxy &) = delete;
    SquidProxy &operator=(const SquidProxy &) = delete;

    bool start(QString *error = nullptr);
    void stop();

    quint16 port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }

    struct Request {
        QString result; // "TCP_TUNNEL/200", "TCP_DENIED/407", ...
        QString method; // "CONNECT", "GET", ...
        QString target; // "127.0.0.1:4433" for CONNECT
        QString user;   // empty when none was accepted
    };
    QList<Request> requests() const;
    QString cacheLog() const;

private:
    bool prepare(QString *error);

    QString m_user;
    QString m_password;
    QString m_dir;
    ServerProcess m_process;
    quint16 m_port = 0;
};

} // namespace zt::test
