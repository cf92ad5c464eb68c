// The debug log: switched on only by debug=1 in zt.ini, decided once per run, one
// flushed entry per call in the fixed layout.

#include "support/testenv.h"

#include "config/debuglog.h"
#include "config/buildinfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using zt::test::TestEnv;

class TestDebugLog : public QObject {
    Q_OBJECT

private:
    static QString defaultLog() { return TestEnv::programDir() + QStringLiteral("/debug.log"); }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }

    // The header line of an entry: time, two blanks, "Build ", the 25-character
    // build label, " player".
    static QString headerPattern()
    {
        return QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  Build ")
            + QRegularExpression::escape(zt::buildLabel()) + QStringLiteral(" player");
    }

private slots:
    void init()
    {
        QFile::remove(defaultLog());
        zt::resetDebugLogForTest();
    }

    void cleanup() { zt::resetDebugLogForTest(); }

    void offUnlessExactlyOne_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("no key") << QByteArray("[ztcfg]\ncalc=calc\n");
        QTest::newRow("0") << QByteArray("[ztcfg]\ndebug=0\n");
        QTest::newRow("yes") << QByteArray("[ztcfg]\ndebug=yes\n");
        QTest::newRow("true") << QByteArray("[ztcfg]\ndebug=true\n");
        QTest::newRow("11") << QByteArray("[ztcfg]\ndebug=11\n");
        QTest::newRow("no zt.ini") << QByteArray();
    }

    void offUnlessExactlyOne()
    {
        QFETCH(QByteArray, ini);
        const QString dir = TestEnv::freshDir(QStringLiteral("off"));
        const QString named = dir + QStringLiteral("/named.log");
        if (ini.isEmpty())
            TestEnv::removeIni();
        else
            TestEnv::writeIni(ini + "debugFile=" + named.toUtf8() + "\n");

        QVERIFY(!zt::isDebugLogOn());
        QVERIFY(!zt::debugLog(QStringLiteral("nothing")));
        zt::debugLogRaw(QStringLiteral("nothing either"));
        QVERIFY(!QFile::exists(defaultLog()));
        QVERIFY(QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

        // Decided for the whole run: switching it on in zt.ini now changes nothing.
        TestEnv::writeIni("[ztcfg]\ndebug=1\n");
        QVERIFY(!zt::debugLog(QStringLiteral("still nothing")));
        QVERIFY(!zt::isDebugLogOn());
        QVERIFY(!QFile::exists(defaultLog()));
    }

    void entriesInProgramFolder()
    {
        TestEnv::writeIni("[ztcfg]\ndebug= 1 \n");
        QVERIFY(zt::isDebugLogOn());
        QVERIFY(!QFile::exists(defaultLog())); // opened only by the first entry

        // Continuation lines before any entry are dropped.
        zt::debugLogRaw(QStringLiteral("early"));
        QVERIFY(!QFile::exists(defaultLog()));

        QVERIFY(zt::debugLog(QStringLiteral("first")));
        // Flushed at once: the file holds the entry while the log keeps it open.
        const QByteArray one = readAll(defaultLog());
        QRegularExpression entry(QStringLiteral("\\A\\n(") + headerPattern() + QStringLiteral(")\\nfirst\\n\\z"));
        QRegularExpressionMatch m = entry.match(QString::fromUtf8(one));
        QVERIFY2(m.hasMatch(), one.constData());
        QCOMPARE(zt::buildLabel().length(), 25);
        const QDateTime stamp =
            QDateTime::fromString(m.captured(1).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(stamp.isValid());
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) <= 2);

        zt::debugLogRaw(QStringLiteral("proxy a"));
        QVERIFY(zt::debugLog(QStringLiteral("two\nlines")));
        zt::debugLogRaw(QStringLiteral("proxy b"));
        const QString all = QString::fromUtf8(readAll(defaultLog()));
        QRegularExpression whole(QStringLiteral("\\A\\n") + headerPattern() + QStringLiteral("\\nfirst\\nproxy a\\n")
                                 + QStringLiteral("\\n") + headerPattern() + QStringLiteral("\\ntwo\\nlines\\nproxy b\\n\\z"));
        QVERIFY2(whole.match(all).hasMatch(), qPrintable(all));
        QVERIFY(!all.contains(QLatin1Char('\r')));
        QVERIFY(!all.contains(QStringLiteral("early")));
    }

    void namedFileIsAppendedAcrossRuns()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("named"));
        const QString named = dir + QStringLiteral("/zt-debug.log");
        {
            QFile f(named);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier run\n");
        }
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugFile=" + named.toUtf8() + "\n");
        QVERIFY(zt::debugLog(QStringLiteral("Soubor nelze otevřít")));
        const QString text = QString::fromUtf8(readAll(named));
        QVERIFY2(text.startsWith(QStringLiteral("earlier run\n\n")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(" player\nSoubor nelze otevřít\n")));
        QVERIFY(!QFile::exists(defaultLog()));
    }

    void unwritableFileIsRetried()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("retry")) + QStringLiteral("/later");
        const QString named = dir + QStringLiteral("/debug.log");
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugFile=" + named.toUtf8() + "\n");
        QVERIFY(!zt::debugLog(QStringLiteral("lost")));
        QVERIFY(zt::isDebugLogOn());
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(zt::debugLog(QStringLiteral("kept")));
        const QString text = QString::fromUtf8(readAll(named));
        QVERIFY(text.endsWith(QStringLiteral("\nkept\n")));
        QVERIFY(!text.contains(QStringLiteral("lost")));
    }
};

ZT_TEST_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
