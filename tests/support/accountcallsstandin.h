#pragma once
// The account operations of the web-service stand-in over the fixture
// accounts: changePasswd (checks the old digest, or none for an account
// without a password of its own, and makes the new one the account's, so the
// next sign-in takes it), getAccount (the account text a test sets) and
// updateAccount. Each answers a result code a test asks for instead.

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace zt::test {

class WebServiceStandIn;

class AccountCallsStandIn {
public:
    // Installs the answers; call after installFixtureAccounts (which puts
    // the fixture digests back).
    explicit AccountCallsStandIn(WebServiceStandIn &standIn);

    // 0: the real behaviour; another code is answered as it is.
    void setChangePasswdResult(qint32 code);
    void setUpdateAccountResult(qint32 code);
    // What getAccount answers for every login ("F#S#P#U#H#M#Z#").
    void setAccountText(const QString &text);
    // The digest the stand-in holds for the fixture login now.
    QString digestOf(const QString &login) const;

    struct State {
        mutable QMutex mutex;
        qint32 changeResult = 0;
        qint32 updateResult = 0;
        QString accountText;
        QHash<QString, QString> digests; // by fixture login
    };

private:
    std::shared_ptr<State> state;
};

} // namespace zt::test
