// The configuration file from the built-in default and the Flash Player trust file.

#include "config/iniconfig.h"
#include "mainwindow/setup/startuphelpers.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>

using zt::test::TestEnv;

namespace {

QByteArray startuphelpersRead(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

} // namespace

class TestStartupHelpers : public QObject {
    Q_OBJECT

private slots:
    void configFileFromTheDefault_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("missing") << QByteArray("<none>") << true;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("kept") << QByteArray("[ztcfg]\r\nsearch=https://example.org/\r\n") << false;
    }

    void configFileFromTheDefault()
    {
        QFETCH(QByteArray, existing);
        QFETCH(bool, replaced);
        if (existing == "<none>")
            TestEnv::removeIni();
        else
            TestEnv::writeIni(existing);
        zt::ensureConfigFile();
        const QByteArray now = startuphelpersRead(TestEnv::iniPath());
        if (!replaced) {
            QCOMPARE(now, existing);
            return;
        }
        QVERIFY(now.startsWith("[ztcfg]\r\n"));
        // Every line ends in CR LF, none in a doubled CR.
        QCOMPARE(now.count("\r\n"), now.count('\n'));
        // The count above also accepts CR CR LF, which holds one CR LF and one LF, so a doubled CR
        // needs its own check.
        QVERIFY(!now.contains("\r\r"));
        // Read back through the config code, so the new file has to parse as well as look right.
        QCOMPARE(zt::iniValue(QStringLiteral("search")), QStringLiteral("https://www.harbek.cz/quorvane/hledani"));
    }

    void trustFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The entry is expected with native separators in the file name encoding, though the
        // helper is given the path with slashes.
        const QByteArray entry = QFile::encodeName(QDir::toNativeSeparators(TestEnv::home() + "/docs"));
        QTest::newRow("new file") << QByteArray("<none>") << entry + "\n";
        // The missing line break has to be added first, or "/other" and the entry would run
        // together into one path.
        QTest::newRow("no line break at the end") << QByteArray("/other") << "/other\n" + entry + "\n";
        // Spaces around an existing entry do not hide it: the bytes stay the same and no second
        // entry is added.
        QTest::newRow("already there") << QByteArray("/other\n  ") + entry + "  \n" << QByteArray("/other\n  ") + entry + "  \n";
        QTest::newRow("CR LF lines") << QByteArray("/other\r\n") << "/other\r\n" + entry + "\n";
    }

    void trustFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // One folder per row, so a row cannot meet the file of the row before it.
        const QString appData = TestEnv::freshDir(QStringLiteral("appdata-") + QTest::currentDataTag());
        const QString folder = appData + QStringLiteral("/Macromedia/Flash Player/#Security/FlashPlayerTrust");
        const QString file = folder + QStringLiteral("/myTrustFile.cfg");
        if (before != "<none>") {
            QDir().mkpath(folder);
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        qputenv("APPDATA", QFile::encodeName(appData));
        zt::trustFolderForFlashPlayer(TestEnv::home() + QStringLiteral("/docs"));
        qunsetenv("APPDATA");
        QCOMPARE(startuphelpersRead(file), after);
    }

    void noTrustFileWithoutAppData()
    {
        qunsetenv("APPDATA");
        const QStringList before = QDir(TestEnv::home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        zt::trustFolderForFlashPlayer(TestEnv::home());
        // The folder listing is unchanged, so nothing was created at the top of the home folder in
        // place of the application data.
        QCOMPARE(QDir(TestEnv::home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    void shareFolderPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("share");
        QTest::newRow("local") << "/opt/quorvane/zt3" << false;
        QTest::newRow("slashes") << "//server/share/zt3" << true;
        QTest::newRow("backslashes") << "\\\\server\\share\\zt3" << true;
        QTest::newRow("drive letter") << "C:/Quorvane/zt3" << false;
    }

    void shareFolderPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, share);
        QCOMPARE(zt::isShareFolderPath(path), share);
    }
};

ZT_TEST_MAIN(TestStartupHelpers)
#include "tst_startuphelpers.moc"
