// The directory client's rules that hold without a server: which hosts may see
// a connection without TLS, and which login attribute names may go into a
// search filter.

#include "support/testenv.h"

#include "platform/ldapconnection.h"

using namespace zt;

class TestLdapConnection : public QObject {
    Q_OBJECT
private slots:
    void loopbackHosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("loopback");
        QTest::newRow("127.0.0.1") << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("::1") << QStringLiteral("::1") << true;
        QTest::newRow("127.0.0.2") << QStringLiteral("127.0.0.2") << true;
        QTest::newRow("10.0.0.1") << QStringLiteral("10.0.0.1") << false;
        QTest::newRow("a name, even localhost") << QStringLiteral("localhost") << false;
        QTest::newRow("a school's name") << QStringLiteral("dc.skola.cz") << false;
        QTest::newRow("empty: the domain's server") << QString() << false;
        QTest::newRow("128.0.0.1") << QStringLiteral("128.0.0.1") << false;
    }
    void loopbackHosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, loopback);
        QCOMPARE(LdapConnection::isLoopbackHost(host), loopback);
    }

    void attributeDescriptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("mail") << QStringLiteral("mail") << true;
        QTest::newRow("zt_login: no underscore") << QStringLiteral("zt_login") << false;
        QTest::newRow("with option") << QStringLiteral("mail;lang-cs") << true;
        QTest::newRow("filter text") << QStringLiteral("mail=*)(uid") << false;
        QTest::newRow("leading digit") << QStringLiteral("1mail") << false;
        QTest::newRow("space") << QStringLiteral("ma il") << false;
    }
    void attributeDescriptions()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(LdapConnection::isAttributeDescription(name), accepted);
    }
};

ZT_TEST_MAIN(TestLdapConnection)
#include "tst_ldapconnection.moc"
