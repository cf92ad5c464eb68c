// test-needs: keyring
// What the network road decides without a server: the proxy candidates of a
// request from the proxy settings and the system's answer, the scheme chosen
// for a proxy, the dates of Last-Modified headers, the names of Qt's network
// errors and the order of mirror requests.

#include "support/testenv.h"

#include "config/debuglog.h"
#include "config/proxysettings.h"
#include "net/transport/httpdate.h"
#include "net/transport/netobj.h"
#include "net/transport/netobjalter.h"
#include "net/transport/proxycandidates.h"

#include <QFile>
#include <QNetworkProxyQuery>

using namespace zt;
using namespace zt::test;

namespace {

// Flattens a list to type|name|user|password entries joined with semicolons, so one string
// comparison checks both contents and order. A candidate with only type 1 set reads "1|||". The
// authScheme field is left out, so tests that care about it must compare it directly.
QString proxycandidatesDescribe(const QList<ProxyCandidate> &list)
{
    QStringList parts;
    for (const ProxyCandidate &c : list)
        parts << QStringLiteral("%1|%2|%3|%4").arg(c.accessType).arg(c.name, c.user, c.password);
    return parts.join(QLatin1Char(';'));
}

// A file that cannot be opened reads as empty, so a missing log fails the first check that expects
// text in it.
QByteArray proxycandidatesRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The proxy settings, the remembered candidate and the system query hook outlive a single test, so
// init() and cleanup() reset them around every test function and every data row.
class TestProxyCandidates : public QObject {
    Q_OBJECT

    int m_systemQueries = 0;

private slots:
    void init()
    {
        forgetGoodCandidateForTest();
        m_systemQueries = 0;
        setSystemProxyQueryForTest([this](const QNetworkProxyQuery &) {
            ++m_systemQueries;
            return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::NoProxy)};
        });
    }

    void cleanup()
    {
        // The hook goes first because a test may have installed a lambda that refers to its own
        // local variables, and those are gone by now.
        setSystemProxyQueryForTest({});
        TestEnv::clearSettings();
        resetProxySettingsCacheForTest();
        TestEnv::removeIni();
        resetDebugLogForTest();
    }

    void candidateLists_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        // Each named proxy is tried with the credentials and then without them, followed by type 0
        // in the same two forms and type 1 last. Without credentials the paired entries collapse
        // into one, as the next row shows, so no duplicates are listed.
        QTest::newRow("named with credentials")
            << true << "proxy.skola.cz" << "ucitel" << "heslo"
            << "3|proxy.skola.cz:3128|ucitel|heslo;3|proxy.skola.cz:3128||;0||ucitel|heslo;0|||;1|||";
        QTest::newRow("named without credentials")
            << true << "proxy.skola.cz" << "" << "" << "3|proxy.skola.cz:3128||;0|||;1|||";
        QTest::newRow("off, no credentials") << false << "" << "" << "" << "0|||;1|||";
        // Switching the proxy off drops the stored host from the list, but the stored credentials
        // still yield a type 0 candidate.
        QTest::newRow("off, stored credentials")
            << false << "proxy.skola.cz" << "ucitel" << "heslo" << "0||ucitel|heslo;0|||;1|||";
    }
    void candidateLists()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, host);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        QVERIFY(saveProxySettings(enabled, host, 3128, user, password));
        const QList<ProxyCandidate> list = proxyListFor();
        QCOMPARE(proxycandidatesDescribe(list), expected);
        // Neither an enabled proxy with a host nor a disabled one asks the system.
        QCOMPARE(m_systemQueries, 0);
    }

    void systemAnswerOfNoProxyOnly()
    {
        const QString log = TestEnv::freshDir(QStringLiteral("log")) + QStringLiteral("/debug.log");
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugFile=" + log.toUtf8() + "\n");
        // Enabled with an empty host is the combination that makes proxyListFor() ask the system.
        // The answer holds no usable proxy, so no type 3 entry appears and port 8080 is not used
        // either.
        QVERIFY(saveProxySettings(true, QString(), 8080, QStringLiteral("ucitel"), QStringLiteral("tajne")));
        const QList<ProxyCandidate> list = proxyListFor();
        QCOMPARE(proxycandidatesDescribe(list), QStringLiteral("0||ucitel|tajne;0|||;1|||"));
        QCOMPARE(m_systemQueries, 1);
        const QByteArray text = proxycandidatesRead(log);
        QVERIFY2(text.contains("WPAD::getProxy() QNetworkProxyFactory::systemProxyForQuery().count()=1:"),
                 text.constData());
        // Type 2 here is the value of QNetworkProxy::NoProxy, not the accessType of a candidate.
        QVERIFY(text.contains("type=2 hostName= port=0 user="));
        // An empty log would pass this check too; it means something only because the checks above
        // have found the expected lines.
        QVERIFY(!text.contains("tajne"));
    }

    void systemProxiesAreNamedCandidates()
    {
        // Whatever the request, the system is asked for the web service's
        // address in its plain http form.
        TestEnv::writeIni("[ztcfg]\nserviceHost=sluzba.skola.cz:8443\n");
        // Any other address gets an empty answer, so a wrong query shows up below as missing type
        // 3 entries.
        setSystemProxyQueryForTest([](const QNetworkProxyQuery &query) {
            if (query.url() != QUrl(QStringLiteral("http://sluzba.skola.cz:8443/ztws-0.1")))
                return QList<QNetworkProxy>{};
            return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("s1"), 81),
                                        QNetworkProxy(QNetworkProxy::NoProxy),
                                        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("s2"), 82)};
        });
        QVERIFY(saveProxySettings(true, QString(), 8080, QStringLiteral("u"), QStringLiteral("p")));
        // The NoProxy between the two proxies is skipped without ending the list: s1 and s2 give
        // two entries each, then come the usual three, seven in all.
        QCOMPARE(proxycandidatesDescribe(proxyListFor()),
                 QStringLiteral("3|s1:81|u|p;3|s1:81||;3|s2:82|u|p;3|s2:82||;0||u|p;0|||;1|||"));
    }

    void listBuiltWhileAnotherIsBeingBuilt()
    {
        // Reading the proxy settings can run a nested event loop (the secret
        // store), in which another request gives up its candidate and builds
        // its own list; both lists come out whole, and the candidate that
        // carried a request is remembered meanwhile.
        QVERIFY(saveProxySettings(true, QString(), 8080, QStringLiteral("u"), QStringLiteral("p")));
        QString inner;
        bool innerRan = false;
        setSystemProxyQueryForTest([&](const QNetworkProxyQuery &) {
            if (!innerRan) {
                // The flag must be set before the nested call, because that call enters this same
                // hook again and would otherwise recurse without end.
                innerRan = true;
                inner = proxycandidatesDescribe(proxyListFor());
                ProxyCandidate direct;
                direct.accessType = 1;
                rememberGoodCandidate(direct);
            }
            return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("s"), 3)};
        });
        QCOMPARE(proxycandidatesDescribe(proxyListFor()),
                 QStringLiteral("3|s:3|u|p;3|s:3||;0||u|p;0|||;1|||"));
        QCOMPARE(inner, QStringLiteral("3|s:3|u|p;3|s:3||;0||u|p;0|||;1|||"));
        ProxyCandidate remembered;
        // The outer list was finished after the nested call stored this candidate, so finishing it
        // must not clear or replace what is remembered.
        QVERIFY(rememberedGoodCandidate(remembered));
        QCOMPARE(remembered.accessType, 1);
    }

    void excludeRemovesOneCandidate()
    {
        QVERIFY(saveProxySettings(false, QString(), 8080, QStringLiteral("u"), QStringLiteral("p")));
        ProxyCandidate tried;
        tried.accessType = 0;
        tried.user = QStringLiteral("u");
        tried.password = QStringLiteral("p");
        tried.authScheme = 1; // not compared
        // The full list would be "0||u|p;0|||;1|||". Only the first entry goes; the second has the
        // same type but no credentials, so user and password must take part in the match.
        QCOMPARE(proxycandidatesDescribe(proxyListFor(&tried)),
                 QStringLiteral("0|||;1|||"));
    }

    void rememberedCandidateKeepsItsScheme()
    {
        ProxyCandidate candidate;
        // Holds only because init() has forgotten any candidate left by an earlier test.
        QVERIFY(!rememberedGoodCandidate(candidate));
        candidate.accessType = 3;
        candidate.name = QStringLiteral("p:1");
        candidate.authScheme = 8;
        rememberGoodCandidate(candidate);
        ProxyCandidate out;
        QVERIFY(rememberedGoodCandidate(out));
        QCOMPARE(out.name, QStringLiteral("p:1"));
        QCOMPARE(out.authScheme, 8);
    }

    void authSchemes_data()
    {
        QTest::addColumn<int>("supported");
        QTest::addColumn<int>("chosen");
        // The supported schemes arrive as a bit mask and one bit comes back. The preference does
        // not follow the numeric value: 8 wins over 1, yet 4 wins over 8.
        QTest::newRow("NTLM and Basic") << (2 | 1) << 2;
        QTest::newRow("Digest and Basic") << (8 | 1) << 8;
        QTest::newRow("Negotiate first") << (16 | 2 | 1) << 16;
        QTest::newRow("Passport before Digest") << (4 | 8) << 4;
        // A mask with no known bit gives 0.
        QTest::newRow("none of the five") << 32 << 0;
    }
    void authSchemes()
    {
        QFETCH(int, supported);
        QFETCH(int, chosen);
        QCOMPARE(chooseAuthScheme(supported), chosen);
    }

    void httpDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // All valid rows name the same instant, since httpDates() compares them with one fixed UTC
        // time. The row without GMT must therefore be read as UTC as well.
        QTest::newRow("RFC 1123") << "Tue, 07 May 2019 08:30:00 GMT" << true;
        QTest::newRow("no weekday") << "07 May 2019 08:30:00 GMT" << true;
        QTest::newRow("no GMT") << "Tue, 07 May 2019 08:30:00" << true;
        QTest::newRow("full weekday") << "Tuesday, 07 May 2019 08:30:00 GMT" << true;
        QTest::newRow("RFC 850") << "Tuesday, 07-May-19 08:30:00 GMT" << false;
        QTest::newRow("asctime") << "Tue May  7 08:30:00 2019" << false;
        // An impossible day must give an invalid date, not roll over into June.
        QTest::newRow("no such day") << "32 May 2019 08:30:00 GMT" << false;
        QTest::newRow("unknown month") << "07 Mai 2019 08:30:00 GMT" << false;
    }
    void httpDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const QDateTime parsed = parseHttpDate(text);
        QCOMPARE(parsed.isValid(), valid);
        if (valid)
            QCOMPARE(parsed, QDateTime(QDate(2019, 5, 7), QTime(8, 30, 0), Qt::UTC));
    }

    void networkErrorNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // The codes are QNetworkReply::NetworkError values, not HTTP statuses: 401 is
        // InternalServerError there. Codes without a name, such as 203, and 0 for no error give an
        // empty string.
        QTest::newRow("3") << 3 << "Host Not Found";
        QTest::newRow("99") << 99 << "Unknown Network";
        QTest::newRow("401") << 401 << "Internal Server Error";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("203") << 203 << "";
    }
    void networkErrorNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(networkErrorName(code), name);
    }

    void preferHost()
    {
        QList<QNetworkRequest> list;
        // The query holds the original position, 1 to 5, so the two requests to host m can be told
        // apart after the reordering.
        for (const char *host : {"a", "m", "b", "m", "c"})
            list << QNetworkRequest(QUrl(QStringLiteral("https://%1/x?%2").arg(QLatin1String(host)).arg(list.size() + 1)));
        QVERIFY(NetObjAlter::preferHost(list, QStringLiteral("m")));
        QStringList order;
        for (const QNetworkRequest &request : list)
            order << request.url().query();
        // Both matches move to the front and each group keeps its own order: 2 and 4, then 1, 3
        // and 5.
        QCOMPARE(order, QStringList({"2", "4", "1", "3", "5"}));
        const QList<QNetworkRequest> before = list;
        // With no request for the host the result is false and the list stays as it was.
        QVERIFY(!NetObjAlter::preferHost(list, QStringLiteral("z")));
        QVERIFY(list == before);
    }
};

ZT_TEST_MAIN(TestProxyCandidates)
#include "tst_proxycandidates.moc"
