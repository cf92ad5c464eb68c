// test-needs: keyring
#include "support/testenv.h"

#include <QDateTime>
#include <QFile>

#include "config/proxysettings.h"
#include "config/scrivosettings.h"
#include "platform/secretstore.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>

using zt::test::TestEnv;

// The proxy in force: the user's settings first, else zt.ini; the user's
// password in the secret store of a private keyring.
class TestProxySettings : public QObject {
    Q_OBJECT

    static QString childMode() { return qEnvironmentVariable("ZT_PROXY_CHILD"); }

    // The body follows the section heading directly, so callers pass whole lines. They end in CR
    // LF, which must not end up in the values read.
    static void ini(const QByteArray &body) { TestEnv::writeIni("[ztcfg]\r\n" + body); }

    struct Proxy {
        bool enabled = false;
        QString host;
        quint16 port = 0;
        QString user;
        QString password;
    };

    // Asks for the proxy in force as a caller would. The texts start as "stale", so an output that
    // proxySettings() leaves untouched shows up in the comparisons instead of passing for an empty
    // one.
    static Proxy inForce()
    {
        Proxy p;
        p.host = p.user = p.password = QStringLiteral("stale");
        p.enabled = zt::proxySettings(p.host, p.port, p.user, p.password);
        return p;
    }

    // Files outside the keyring that hold the text: zt.ini, the program folder
    // (where a debug log would go) and the per-user settings.
    static QStringList filesContaining(const QByteArray &needle)
    {
        QStringList hits;
        QStringList files;
        QDirIterator it(TestEnv::root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // Pending values are written out first; otherwise a password still held in memory would be
        // missed by the search of the files.
        zt::settings()->sync();
        // The settings file is added by name because it need not lie below the root folder. Should
        // it be listed twice, that does no harm, since the callers expect no hits.
        files << zt::settings()->fileName();
        for (const QString &path : files) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                hits << path;
        }
        return hits;
    }

    // Starts this same program again with one test function as its argument and returns the lines
    // that the child wrote to its report file. A separate process is used so that the child has
    // its own environment, with a bus address that leads nowhere, while the parent keeps its
    // connection to the keyring.
    static QStringList runChild(const QString &function)
    {
        QString out = TestEnv::freshDir(QStringLiteral("child")) + QStringLiteral("/out.txt");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZT_PROXY_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZT_PROXY_CHILD_OUT"), out);
        // The socket does not exist, so the child cannot reach a secret service through the
        // session bus.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + TestEnv::root() + QStringLiteral("/no-such-bus"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {function});
        if (!p.waitForFinished(60000)) {
            // A child that hangs for 60000 ms is ended and waited for, so that no running process
            // is left behind when the QProcess is destroyed.
            p.kill();
            p.waitForFinished();
            return {QStringLiteral("child did not finish")};
        }
        QStringList lines;
        QFile f(out);
        if (f.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A crash or a failed check in the child becomes an extra line, so the caller's comparison
        // fails even if the reported lines are right. QTest's exit code is the number of failed
        // tests.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            lines << QStringLiteral("child failed: %1").arg(p.exitCode());
        // The child may have changed the settings file; sync() makes this process take in those
        // changes.
        zt::settings()->sync();
        return lines;
    }

    // Opens the file for appending at each call, so the lines keep their order and survive a later
    // crash. A failing QVERIFY returns only from this helper, but it still marks the child's test
    // as failed.
    static void childReport(const QString &line)
    {
        QFile f(qEnvironmentVariable("ZT_PROXY_CHILD_OUT"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(line.toUtf8() + '\n');
    }

private slots:
    void init()
    {
        // The child skips the cleaning: the parent's init() has already run, and the delete at the
        // end would need the secret service that the child lacks.
        if (!childMode().isEmpty())
            return;
        TestEnv::removeIni();
        TestEnv::clearSettings();
        zt::settings()->sync();
        // proxySettings() keeps its zt.ini result for the life of the process. Without this reset
        // a test would still get the proxy of the zt.ini written by an earlier one.
        zt::resetProxySettingsCacheForTest();
        // Deleting must also succeed when no password is stored, which is the case before the
        // first save.
        QVERIFY(zt::deleteSecret(zt::proxyPasswordKey()));
    }

    // "found" is the function's return value; the other columns are its outputs. Where no valid
    // port is given, 8080 is expected.
    void readIniProxy_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The host is trimmed, and the comma in the password has to come through as part of the
        // text instead of splitting it into a list.
        QTest::newRow("all keys")
            << QByteArray("proxyEnabled=1\r\nproxyHost= 10.0.0.1 \r\nproxyPort=3128\r\n"
                          "proxyUserID=skola\r\nproxyPasswd=tajne,heslo\r\n")
            << true << true << QStringLiteral("10.0.0.1") << 3128 << QStringLiteral("skola")
            << QStringLiteral("tajne,heslo");
        // A proxy that is switched off still counts as found, and its host is passed out.
        QTest::newRow("switched off") << QByteArray("proxyEnabled=0\r\nproxyHost=h\r\n")
                                      << true << false << QStringLiteral("h") << 8080 << QString() << QString();
        // 65536 is one more than a quint16 holds. It must give 8080 and not wrap round to 0.
        QTest::newRow("port too large") << QByteArray("proxyEnabled=1\r\nproxyHost=h\r\nproxyPort=65536\r\n")
                                        << true << true << QStringLiteral("h") << 8080 << QString() << QString();
        QTest::newRow("largest port") << QByteArray("proxyEnabled=1\r\nproxyHost=h\r\nproxyPort=65535\r\n")
                                      << true << true << QStringLiteral("h") << 65535 << QString() << QString();
        QTest::newRow("port not a number") << QByteArray("proxyEnabled=1\r\nproxyHost=h\r\nproxyPort=xx\r\n")
                                           << true << true << QStringLiteral("h") << 8080 << QString() << QString();
        // Cut down to 16 bits, -1 would become the valid port 65535, so the range has to be
        // checked before the conversion.
        QTest::newRow("negative port") << QByteArray("proxyEnabled=1\r\nproxyHost=h\r\nproxyPort=-1\r\n")
                                       << true << true << QStringLiteral("h") << 8080 << QString() << QString();
        // Without a numeric proxyEnabled nothing counts as found, and the host in the file is not
        // passed out either.
        QTest::newRow("enabled not a number") << QByteArray("proxyEnabled=yes\r\nproxyHost=h\r\n")
                                              << false << false << QString() << 8080 << QString() << QString();
        QTest::newRow("only commented") << QByteArray(";proxyEnabled=1\r\n;proxyHost=h\r\n")
                                        << false << false << QString() << 8080 << QString() << QString();
    }

    void readIniProxy()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        QFETCH(bool, enabled);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, user);
        QFETCH(QString, password);
        ini(body);
        bool e = false;
        // The outputs start with values that no row expects, so the comparisons below also prove
        // that they are cleared when nothing is found.
        QString h = QStringLiteral("stale"), u = QStringLiteral("stale"), pw = QStringLiteral("stale");
        quint16 p = 1;
        QCOMPARE(zt::readIniProxy(e, h, p, u, pw), found);
        // The enabled output is compared only when a proxy was found.
        if (found)
            QCOMPARE(e, enabled);
        QCOMPARE(h, host);
        QCOMPARE(int(p), port);
        QCOMPARE(u, user);
        QCOMPARE(pw, password);
    }

    void readIniProxyIgnoresBuiltInDefault()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        // init() has removed zt.ini, so there is no file to read: the result is false, with an
        // empty host and port 8080.
        bool e = false;
        QString h = QStringLiteral("x"), u, pw;
        quint16 p = 1;
        QVERIFY(!zt::readIniProxy(e, h, p, u, pw));
        QCOMPARE(int(p), 8080);
        QVERIFY(h.isEmpty());
        QVERIFY(!inForce().enabled);
    }

    void iniProxyInForce_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled with host")
            << QByteArray("proxyEnabled=1\r\nproxyHost=proxy.skola.cz\r\nproxyPort=3128\r\n"
                          "proxyUserID=u\r\nproxyPasswd=p\r\n")
            << true;
        // Enabled but without a host, the proxy is not in force, and the port and user from the
        // file are held back as well.
        QTest::newRow("enabled without host") << QByteArray("proxyEnabled=1\r\nproxyPort=3128\r\nproxyUserID=u\r\n")
                                              << false;
        QTest::newRow("switched off") << QByteArray("proxyEnabled=0\r\nproxyHost=h\r\nproxyUserID=u\r\n") << false;
    }

    void iniProxyInForce()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        QFETCH(QByteArray, body);
        QFETCH(bool, enabled);
        ini(body);
        // The same zt.ini seen through proxySettings(): init() has emptied the user's settings, so
        // the decision falls to the file.
        Proxy p = inForce();
        QCOMPARE(p.enabled, enabled);
        if (enabled) {
            QCOMPARE(p.host, QStringLiteral("proxy.skola.cz"));
            QCOMPARE(int(p.port), 3128);
            QCOMPARE(p.user, QStringLiteral("u"));
            QCOMPARE(p.password, QStringLiteral("p"));
        } else {
            // The outputs stay cleared.
            QVERIFY(p.host.isEmpty() && p.user.isEmpty() && p.password.isEmpty());
            QCOMPARE(int(p.port), 8080);
        }
    }

    // The zt.ini half is decided once per process.
    void iniProxyReadOnce()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        ini("proxyEnabled=1\r\nproxyHost=first\r\n");
        QCOMPARE(inForce().host, QStringLiteral("first"));
        ini("proxyEnabled=1\r\nproxyHost=second\r\n");
        QCOMPARE(inForce().host, QStringLiteral("first"));
        // Even with the file gone the first answer stays. A changed zt.ini takes effect only in a
        // new process, or after the reset in init().
        TestEnv::removeIni();
        QVERIFY(inForce().enabled);
    }

    void userSettingsComeFirst()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        ini("proxyEnabled=1\r\nproxyHost=ini.host\r\nproxyPort=3128\r\n");
        QSettings &s = *zt::settings();
        s.setValue(QStringLiteral("proxyEnabled"), 0);
        // The user's 0 is a decision and not a gap, so the enabled proxy in zt.ini is not used.
        QVERIFY(!inForce().enabled);

        // The user's values are taken as they are, not trimmed.
        s.setValue(QStringLiteral("proxyEnabled"), 1);
        s.setValue(QStringLiteral("proxyHost"), QStringLiteral(" user.host "));
        s.setValue(QStringLiteral("proxyPort"), 70000);
        s.setValue(QStringLiteral("proxyUserID"), QStringLiteral("jan "));
        Proxy p = inForce();
        QVERIFY(p.enabled);
        QCOMPARE(p.host, QStringLiteral(" user.host "));
        // 70000 does not fit a port and gives 8080. It is neither cut down to 4464 nor replaced by
        // the 3128 from zt.ini.
        QCOMPARE(int(p.port), 8080);
        QCOMPARE(p.user, QStringLiteral("jan "));
        QCOMPARE(p.password, QString());

        // A "proxyEnabled" that is not a number leaves the decision to zt.ini.
        s.setValue(QStringLiteral("proxyEnabled"), QStringLiteral("on"));
        p = inForce();
        QVERIFY(p.enabled);
        // The whole proxy now comes from zt.ini, although the user's own host is still stored; the
        // two sources are not mixed.
        QCOMPARE(p.host, QStringLiteral("ini.host"));
    }

    void savedPasswordGoesToSecretStore()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        const QString secret = QStringLiteral("Heslo-ke-proxy:42");
        // With proxyEnabled=0 in zt.ini, the enabled proxy below can come only from the saved
        // settings. debug=1 is there so that a debug log quoting the password would be caught by
        // the search for it.
        ini("debug=1\r\nproxyEnabled=0\r\n");
        QVERIFY(zt::saveProxySettings(true, QStringLiteral("proxy.skola.cz"), 3128, QStringLiteral("jan"), secret));

        Proxy p = inForce();
        QVERIFY(p.enabled);
        QCOMPARE(p.host, QStringLiteral("proxy.skola.cz"));
        QCOMPARE(int(p.port), 3128);
        QCOMPARE(p.user, QStringLiteral("jan"));
        QCOMPARE(p.password, secret);

        QString stored;
        // The key is spelled out instead of taken from proxyPasswordKey(), so a changed name,
        // which would cut users off from saved passwords, fails here.
        QCOMPARE(zt::readSecret(QStringLiteral("proxyPasswd"), stored), zt::SecretReadResult::Found);
        QCOMPARE(stored, secret);
        QVERIFY(!zt::settings()->contains(QStringLiteral("proxyPasswd")));
        QCOMPARE(filesContaining(secret.toUtf8()), QStringList());

        // The per-user store holds the other four values as written.
        QCOMPARE(zt::settings()->value(QStringLiteral("proxyEnabled")).toInt(), 1);
        QCOMPARE(zt::settings()->value(QStringLiteral("proxyPort")).toInt(), 3128);

        // An empty password removes the stored one.
        QVERIFY(zt::saveProxySettings(false, QStringLiteral("proxy.skola.cz"), 3128, QStringLiteral("jan"),
                                      QString()));
        // NotFound is asked for by name, so a read that failed for some other reason does not pass
        // as a removed password.
        QCOMPARE(zt::readSecret(QStringLiteral("proxyPasswd"), stored), zt::SecretReadResult::NotFound);
        p = inForce();
        QVERIFY(!p.enabled);
        QCOMPARE(p.password, QString());
    }

    // A clear-text password of an older installation is used as it stands and
    // moved into the secret store.
    void legacyPasswordMovedIntoSecretStore()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        QSettings &s = *zt::settings();
        s.setValue(QStringLiteral("proxyEnabled"), 1);
        s.setValue(QStringLiteral("proxyHost"), QStringLiteral("h"));
        s.setValue(QStringLiteral("proxyPasswd"), QStringLiteral("stare-heslo"));
        // Puts the clear text into the file itself, so the search below shows that it was really
        // taken out of there.
        s.sync();
        // This read does the move as well: it returns the old password, stores it as a secret and
        // removes the clear-text key.
        QCOMPARE(inForce().password, QStringLiteral("stare-heslo"));
        QVERIFY(!s.contains(QStringLiteral("proxyPasswd")));
        QCOMPARE(filesContaining("stare-heslo"), QStringList());
        QString stored;
        QCOMPARE(zt::readSecret(QStringLiteral("proxyPasswd"), stored), zt::SecretReadResult::Found);
        QCOMPARE(stored, QStringLiteral("stare-heslo"));
        // The clear-text key is gone by now, so the second read has to get the password from the
        // secret store.
        QCOMPARE(inForce().password, QStringLiteral("stare-heslo"));
    }

    // Without a secret service nothing is stored in the clear: the password is
    // asked again (it comes out empty). A value an older installation left in the
    // clear is still used and stays where it is until it can be moved.
    void withoutSecretService()
    {
        // The function runs twice: the parent starts the child and checks its report, and the
        // child does the work further down.
        if (childMode().isEmpty()) {
            QStringList lines = runChild(QStringLiteral("withoutSecretService"));
            // In the child the save returns false, yet the enabled state and the host are stored
            // and only the password is empty. The old password is then used and its key is still
            // there.
            QCOMPARE(lines, (QStringList{QStringLiteral("saved 0"), QStringLiteral("read 1 h []"),
                                         QStringLiteral("legacy [alt] kept 1")}));
            QCOMPARE(filesContaining("nove-heslo"), QStringList());
            return;
        }
        bool saved = zt::saveProxySettings(true, QStringLiteral("h"), 80, QStringLiteral("u"),
                                           QStringLiteral("nove-heslo"));
        childReport(QStringLiteral("saved %1").arg(saved));
        Proxy p = inForce();
        childReport(QStringLiteral("read %1 %2 [%3]").arg(p.enabled).arg(p.host, p.password));
        // Planted directly in the settings, as an older installation would have left it, because
        // saveProxySettings() does not store a password in the clear.
        zt::settings()->setValue(QStringLiteral("proxyPasswd"), QStringLiteral("alt"));
        p = inForce();
        childReport(QStringLiteral("legacy [%1] kept %2")
                        .arg(p.password)
                        .arg(zt::settings()->contains(QStringLiteral("proxyPasswd"))));
        // Nothing could move this value, so it is removed by hand and written out before the child
        // ends.
        zt::settings()->remove(QStringLiteral("proxyPasswd"));
        zt::settings()->sync();
    }
};

ZT_TEST_MAIN(TestProxySettings)
#include "tst_proxysettings.moc"
