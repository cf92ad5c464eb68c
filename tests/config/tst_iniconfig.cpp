#include "support/testenv.h"

#include <QDateTime>
#include <QFile>

#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/userdisplayname.h"

#include <QUrl>

using zt::test::TestEnv;

// The readers of zt.ini: the built-in default when the file is missing, the INI
// rules of the file's values, and the readers that keep their value.
class TestIniConfig : public QObject {
    Q_OBJECT

    static void ini(const QByteArray &body) { TestEnv::writeIni("[ztcfg]\r\n" + body); }

private slots:
    void init()
    {
        TestEnv::removeIni();
        zt::resetIniCachesForTest();
        zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
        zt::setUserDisplayNameProvider(nullptr);
    }

    void builtInDefaultWhenFileMissing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("colour") << QStringLiteral("npBtnBgCol") << QStringLiteral("#6CB538");
        QTest::newRow("calc") << QStringLiteral("calc") << QStringLiteral("galculator");
        QTest::newRow("commented proxy") << QStringLiteral("proxyEnabled") << QStringLiteral("");
        QTest::newRow("commented debug") << QStringLiteral("debug") << QStringLiteral("");
        QTest::newRow("commented admin") << QStringLiteral("admin") << QStringLiteral("");
        QTest::newRow("unknown") << QStringLiteral("noSuchKey") << QStringLiteral("");
    }

    void builtInDefaultWhenFileMissing()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(zt::iniValue(key), expected);
    }

    void valuesFollowIniRules_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed") << QByteArray("k=  value  ") << QStringLiteral("value");
        QTest::newRow("commas kept whole") << QByteArray("k=dc=a,dc=b") << QStringLiteral("dc=a,dc=b");
        QTest::newRow("three parts") << QByteArray("k=a,b,c") << QStringLiteral("a,b,c");
        QTest::newRow("quoted") << QByteArray("k=\"(&(objectclass=user)(objectcategory=person))\"")
                                << QStringLiteral("(&(objectclass=user)(objectcategory=person))");
        QTest::newRow("quoted comma") << QByteArray("k=\"x, y\"") << QStringLiteral("x, y");
        QTest::newRow("doubled backslash") << QByteArray("k=C:\\\\data\\\\x") << QStringLiteral("C:\\data\\x");
        QTest::newRow("utf-8") << QByteArray("k=U\xc4\x8d" "ebnice") << QString::fromUtf8("Učebnice");
        QTest::newRow("empty") << QByteArray("k=") << QStringLiteral("");
        QTest::newRow("other group") << QByteArray("x=1\r\n[other]\r\nk=2") << QStringLiteral("");
    }

    void valuesFollowIniRules()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        ini(line + "\r\n");
        QCOMPARE(zt::iniValue(QStringLiteral("k")), expected);
    }

    void fileIsReadOnEveryCall()
    {
        ini("search=http://a.example/\r\n");
        QCOMPARE(zt::searchPageUrl(), QStringLiteral("http://a.example/"));
        ini("search=http://b.example/\r\n");
        QCOMPARE(zt::searchPageUrl(), QStringLiteral("http://b.example/"));
        // An existing file without the key does not fall back to the default.
        ini("x=1\r\n");
        QCOMPARE(zt::calcProgram(), QString());
    }

    void adminFromIni_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::newRow("login and password") << QByteArray("admin=jan@skola.cz:ABCDEF\r\n")
                                            << QStringLiteral("jan@skola.cz") << QStringLiteral("jan@skola.cz") << QStringLiteral("ABCDEF");
        QTest::newRow("last colon splits") << QByteArray("admin=a:b:c\r\n") << QStringLiteral("a:b") << QStringLiteral("a:b") << QStringLiteral("c");
        QTest::newRow("no colon") << QByteArray("admin=jan\r\n") << QStringLiteral("jan") << QStringLiteral("jan") << QStringLiteral("");
        QTest::newRow("admin_login names") << QByteArray("admin=jan:X\r\nadmin_login=Jan Novák\r\n")
                                           << QStringLiteral("jan") << QStringLiteral("Jan Novák") << QStringLiteral("X");
        QTest::newRow("none") << QByteArray("x=1\r\n") << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
    }

    void adminFromIni()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, login);
        QFETCH(QString, name);
        QFETCH(QString, password);
        ini(body);
        zt::CurrentLogin a = zt::adminFromIni();
        QCOMPARE(a.login, login);
        QCOMPARE(a.name, name);
        QCOMPARE(a.password, password);
    }

    void adminNameFromDisplayNameProvider()
    {
        ini("admin=jan:X\r\n");
        zt::CurrentLogin asked;
        zt::setUserDisplayNameProvider([&asked](const zt::CurrentLogin &r) {
            asked = r;
            return r.login == QLatin1String("jan") ? QStringLiteral("Jan Novák") : QString();
        });
        QCOMPARE(zt::adminFromIni().name, QStringLiteral("Jan Novák"));
        // The provider sees the record built so far.
        QCOMPARE(asked.login, QStringLiteral("jan"));
        QCOMPARE(asked.password, QStringLiteral("X"));
        // A provider that does not know the login leaves the login itself.
        ini("admin=eva:Y\r\n");
        QCOMPARE(zt::adminFromIni().name, QStringLiteral("eva"));
    }

    void backupEnabled_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("expected");
        QTest::newRow("0") << QByteArray("backup=0\r\n") << false << false;
        QTest::newRow("1 in tablet mode") << QByteArray("backup=1\r\n") << true << true;
        QTest::newRow("any number") << QByteArray("backup=7\r\n") << false << true;
        QTest::newRow("absent, desktop") << QByteArray() << false << true;
        QTest::newRow("absent, tablet") << QByteArray() << true << false;
        QTest::newRow("not a number, tablet") << QByteArray("backup=yes\r\n") << true << false;
        QTest::newRow("not a number, desktop") << QByteArray("backup=no\r\n") << false << true;
    }

    void backupEnabled()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, tablet);
        QFETCH(bool, expected);
        ini(body);
        zt::prefs().flagValues.set(zt::PrefTabletOpt, tablet);
        QCOMPARE(zt::backupEnabled(), expected);
    }

    void debugLogFileName_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default file") << QByteArray("debug=1\r\n")
                                      << zt::programFolder() + QStringLiteral("/debug.log");
        QTest::newRow("named file") << QByteArray("debug=1\r\ndebugFile=/var/tmp/zt.log\r\n")
                                    << QStringLiteral("/var/tmp/zt.log");
        QTest::newRow("true is not 1") << QByteArray("debug=true\r\n") << QStringLiteral("");
        QTest::newRow("0") << QByteArray("debug=0\r\ndebugFile=x.log\r\n") << QStringLiteral("");
        QTest::newRow("absent") << QByteArray() << QStringLiteral("");
    }

    void debugLogFileName()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        ini(body);
        QCOMPARE(zt::debugLogFileName(), expected);
    }

    // These readers decide on the first call; a changed file counts at the next start.
    void cachedReadersKeepFirstValue()
    {
        ini("debug=1\r\nnpBtnBgCol=#112233\r\ninternalFullDownload=1\r\nQtAVBufferSamples=256\r\n");
        const QString log = zt::debugLogFileName();
        QCOMPARE(zt::navigPanelButtonColor(), QStringLiteral("#112233"));
        QCOMPARE(zt::isInternalFullDownload(), true);
        QCOMPARE(zt::qtavBufferSamples(), 256);

        ini("x=1\r\n");
        QCOMPARE(zt::debugLogFileName(), log);
        QCOMPARE(zt::navigPanelButtonColor(), QStringLiteral("#112233"));
        QCOMPARE(zt::isInternalFullDownload(), true);
        QCOMPARE(zt::qtavBufferSamples(), 256);

        // An absent key is kept as well.
        zt::resetIniCachesForTest();
        QCOMPARE(zt::navigPanelButtonColor(), QString());
        ini("npBtnBgCol=#445566\r\n");
        QCOMPARE(zt::navigPanelButtonColor(), QString());
    }

    void internalFullDownloadAndBufferSamples_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fullDownload");
        QTest::addColumn<int>("samples");
        QTest::newRow("absent") << QByteArray() << false << -1;
        QTest::newRow("set") << QByteArray("internalFullDownload=1\r\nQtAVBufferSamples=-20\r\n") << true << -20;
        QTest::newRow("not exact") << QByteArray("internalFullDownload=01\r\nQtAVBufferSamples=12x\r\n")
                                   << false << -1;
        QTest::newRow("true is not 1") << QByteArray("internalFullDownload=true\r\nQtAVBufferSamples=\r\n")
                                       << false << -1;
    }

    void internalFullDownloadAndBufferSamples()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fullDownload);
        QFETCH(int, samples);
        ini(body);
        QCOMPARE(zt::isInternalFullDownload(), fullDownload);
        QCOMPARE(zt::qtavBufferSamples(), samples);
    }

    void productWebSiteAddress_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("site");
        QTest::newRow("none") << QByteArray("x=1\r\n") << "https://www.harbek.cz/quorvane";
        QTest::newRow("address") << QByteArray("webSite=https://web.example/quorvane/\r\n")
                                 << "https://web.example/quorvane";
        QTest::newRow("plain http stays") << QByteArray("webSite=http://web.example\r\n") << "http://web.example";
        // Written as the neighbouring keys are: a host, or a host and port.
        QTest::newRow("host and port") << QByteArray("webSite=localhost:18444\r\n") << "https://localhost:18444";
        QTest::newRow("host and path") << QByteArray("webSite=web.example/quorvane\r\n")
                                       << "https://web.example/quorvane";
    }

    void productWebSiteAddress()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, site);
        ini(body);
        QCOMPARE(zt::productWebSite(), site);
        QVERIFY(QUrl(zt::productWebSite(), QUrl::StrictMode).isValid());
        // The help page on running as the administrator lies on that site.
        QCOMPARE(zt::adminHelpAddress(), site + QStringLiteral("/help/android/pages/faq.php#runadmin"));
    }

    void faqPageAddress()
    {
        // Missing file: the built-in default names the support page.
        QUrl fromDefault(zt::faqPageUrl(), QUrl::TolerantMode);
        QVERIFY(fromDefault.isValid());
        QCOMPARE(fromDefault.scheme(), QStringLiteral("https"));

        ini("faq=http://podpora.example/faq\r\n");
        QCOMPARE(zt::faqPageUrl(), QStringLiteral("http://podpora.example/faq"));

        // Absent or empty: the built-in address.
        const QString builtIn = zt::builtInSupportPageUrl();
        QVERIFY(QUrl(builtIn, QUrl::StrictMode).isValid());
        QVERIFY(builtIn.startsWith(QLatin1String("https://")));
        ini("faq=\r\n");
        QCOMPARE(zt::faqPageUrl(), builtIn);
        ini("x=1\r\n");
        QCOMPARE(zt::faqPageUrl(), builtIn);
    }
};

ZT_TEST_MAIN(TestIniConfig)
#include "tst_iniconfig.moc"
