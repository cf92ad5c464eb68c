// The directory client's rules that hold without a server: which hosts may see
// a connection without TLS, how values are escaped for a filter, and which
// login attribute names may go into one.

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

    void filterValuesAreEscaped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("injection") << QStringLiteral("*)(uid=*") << QStringLiteral("\\2a\\29\\28uid=\\2a");
        QTest::newRow("backslash first") << QStringLiteral("a\\2a") << QStringLiteral("a\\5c2a");
        QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("x") << QStringLiteral("\\00x");
        QTest::newRow("plain and Czech") << QStringLiteral("Nováková@škola") << QStringLiteral("Nováková@škola");
    }
    void filterValuesAreEscaped()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(LdapConnection::escapeFilterValue(value), escaped);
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
