// test-needs: keyring
#include "support/testenv.h"

#include "platform/secretstore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>

using zt::SecretReadResult;
using zt::test::TestEnv;

// Runs against the real Secret Service of a private, unlocked keyring. The
// cases without a service run this executable again as a child whose session
// bus is unusable, because QtKeychain and libsecret keep their connection for
// the life of the process.
class TestSecretStore : public QObject {
    Q_OBJECT

    static QString childMode() { return qEnvironmentVariable("ZT_SECRETSTORE_CHILD"); }

    // Child side: one line per result into the file the parent named.
    static void childReport(const QString &line)
    {
        QFile f(qEnvironmentVariable("ZT_SECRETSTORE_CHILD_OUT"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write(line.toUtf8() + '\n');
    }

    static QString resultName(SecretReadResult r)
    {
        switch (r) {
        case SecretReadResult::Found: return QStringLiteral("found");
        case SecretReadResult::NotFound: return QStringLiteral("notfound");
        case SecretReadResult::NoService: return QStringLiteral("noservice");
        }
        return QString();
    }

    // Parent side: runs one test function of this executable in a child with the
    // given session bus address and returns the lines it reported.
    static QStringList runChild(const QString &function, const QString &mode, const QString &busAddress)
    {
        QString out = TestEnv::freshDir(QStringLiteral("child-") + mode) + QStringLiteral("/out.txt");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZT_SECRETSTORE_CHILD"), mode);
        env.insert(QStringLiteral("ZT_SECRETSTORE_CHILD_OUT"), out);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {function});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return {QStringLiteral("child did not finish")};
        }
        QStringList lines;
        QFile f(out);
        if (f.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            lines << QStringLiteral("child failed: %1").arg(p.exitCode());
        return lines;
    }

private slots:
    void cleanup()
    {
        if (childMode().isEmpty())
            zt::deleteSecret(QStringLiteral("tst-secret"));
    }

    void storesReadsAndDeletes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("s3cret");
        QTest::newRow("czech and symbols") << QStringLiteral("Žluťoučký kůň: \"a\\b\" ; #=,");
        QTest::newRow("blanks kept") << QStringLiteral("  two  ");
    }

    void storesReadsAndDeletes()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        QFETCH(QString, value);
        const QString key = QStringLiteral("tst-secret");
        QString read = QStringLiteral("stale");
        QCOMPARE(zt::readSecret(key, read), SecretReadResult::NotFound);
        QVERIFY(read.isEmpty());

        QVERIFY(zt::writeSecret(key, value));
        QCOMPARE(zt::readSecret(key, read), SecretReadResult::Found);
        QCOMPARE(read, value);

        // A second write replaces the value.
        QVERIFY(zt::writeSecret(key, value + QStringLiteral("2")));
        QCOMPARE(zt::readSecret(key, read), SecretReadResult::Found);
        QCOMPARE(read, value + QStringLiteral("2"));

        QVERIFY(zt::deleteSecret(key));
        QCOMPARE(zt::readSecret(key, read), SecretReadResult::NotFound);
        QVERIFY(read.isEmpty());
        // Removing what is not there is no failure.
        QVERIFY(zt::deleteSecret(key));
    }

    void keysAreSeparate()
    {
        if (!childMode().isEmpty())
            QSKIP("parent only");
        QVERIFY(zt::writeSecret(QStringLiteral("tst-secret"), QStringLiteral("one")));
        QString read;
        QCOMPARE(zt::readSecret(QStringLiteral("tst-other"), read), SecretReadResult::NotFound);
        QCOMPARE(zt::readSecret(QStringLiteral("tst-secret"), read), SecretReadResult::Found);
        QCOMPARE(read, QStringLiteral("one"));
    }

    // Without a session bus every call says so, none pretends to have stored.
    void noServiceChild()
    {
        if (childMode().isEmpty()) {
            QStringList lines = runChild(QStringLiteral("noServiceChild"), QStringLiteral("nobus"),
                                         QStringLiteral("unix:path=") + TestEnv::root()
                                             + QStringLiteral("/no-such-bus"));
            QCOMPARE(lines, (QStringList{QStringLiteral("write 0"), QStringLiteral("read noservice "),
                                         QStringLiteral("delete 0")}));
            return;
        }
        childReport(QStringLiteral("write %1").arg(zt::writeSecret(QStringLiteral("k"), QStringLiteral("v"))));
        QString v = QStringLiteral("stale");
        SecretReadResult r = zt::readSecret(QStringLiteral("k"), v);
        childReport(QStringLiteral("read %1 %2").arg(resultName(r), v));
        childReport(QStringLiteral("delete %1").arg(zt::deleteSecret(QStringLiteral("k"))));
    }

    // A session bus that accepts the connection and never answers: the call gives
    // up after the waiting time, and while that job hangs later calls give up at once.
    void hangingServiceChild()
    {
        if (childMode().isEmpty()) {
            QLocalServer silent;
            QString path = TestEnv::freshDir(QStringLiteral("silentbus")) + QStringLiteral("/bus");
            QVERIFY(silent.listen(path));
            QStringList lines = runChild(QStringLiteral("hangingServiceChild"), QStringLiteral("hang"),
                                         QStringLiteral("unix:path=") + path);
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines.at(0), QStringLiteral("first noservice waited"));
            QCOMPARE(lines.at(1), QStringLiteral("second noservice at once"));
            QCOMPARE(lines.at(2), QStringLiteral("write 0"));
            return;
        }
        zt::setSecretStoreTimeoutForTest(1500);
        QString v;
        QElapsedTimer t;
        t.start();
        SecretReadResult r = zt::readSecret(QStringLiteral("k"), v);
        qint64 first = t.elapsed();
        childReport(QStringLiteral("first %1 %2").arg(resultName(r),
                                                      first >= 1400 && first < 10000 ? QStringLiteral("waited")
                                                                                     : QString::number(first)));
        t.restart();
        r = zt::readSecret(QStringLiteral("k"), v);
        qint64 second = t.elapsed();
        childReport(QStringLiteral("second %1 %2").arg(resultName(r),
                                                       second < 500 ? QStringLiteral("at once")
                                                                    : QString::number(second)));
        childReport(QStringLiteral("write %1").arg(zt::writeSecret(QStringLiteral("k"), QStringLiteral("v"))));
    }
};

ZT_TEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
