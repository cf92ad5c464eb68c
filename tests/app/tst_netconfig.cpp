// The network-installation wizard: its pages as zt_data.txt and the typed
// folder decide them, the note quoting the old store, and what Finish writes
// (the three zt.ini keys, zt_data.txt with its exact bytes when chosen, the
// flag of the start-up prompt); Cancel writes nothing; a key that cannot be
// located gives its "Chyba zápisu", a failed write the editor's own message,
// and zt_data.txt is still written.

#include "support/testenv.h"

#include "app/netconfig/netconfig.h"
#include "app/netconfig/netconfigpage2.h"
#include "app/netconfig/netconfigpage2a.h"
#include "app/netconfig/netconfigpage3.h"
#include "app/netconfig/netconfigpage4.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/programpaths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

using zt::NetConfig;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Longer than zt_data.txt, so that a size limit between the two stops only the
// zt.ini writes.
const QByteArray netconfigIni = "[ztcfg]\r\n; FAQ page\r\nfaq=https://example.org/faq\r\n"
                                "cacheEnvVar=\r\nvideo2home=0\r\n; " + QByteArray(500, 'x') + "\r\n";

QString netconfigDataFile()
{
    return zt::programFolder() + QStringLiteral("/zt_data.txt");
}

void netconfigWriteData(const QByteArray *bytes)
{
    QFile::remove(netconfigDataFile());
    if (!bytes)
        return;
    QFile file(netconfigDataFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(*bytes);
}

QByteArray netconfigRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString netconfigIniKey(const QString &key)
{
    QSettings ini(TestEnv::iniPath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("ztcfg/") + key, QStringLiteral("<none>")).toString();
}

// The ids the wizard goes through with Next until Finish.
QList<int> netconfigWalk(NetConfig &wizard)
{
    QList<int> ids{wizard.currentId()};
    while (wizard.nextId() >= 0 && ids.size() < 10) {
        wizard.next();
        ids << wizard.currentId();
    }
    return ids;
}

} // namespace

class TestNetConfig : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        TestEnv::clearSettings();
        TestEnv::writeIni(netconfigIni);
        zt::resetIniCachesForTest();
        zt::prefs().load();
        zt::prefs().setFlag(zt::PrefSuppressNetConfig, false);
    }

    void cleanup()
    {
        netconfigWriteData(nullptr);
    }

    void pageFlow_data()
    {
        QTest::addColumn<QByteArray>("data");   // "<missing>": no file
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QString>("store");
        QTest::newRow("documents, no folder") << QByteArray("; comment\r\n# other\r\n\r\n   \r\n=\r\n") << QString()
                                              << QList<int>{0, 1, 2, 3} << QStringLiteral("=");
        QTest::newRow("documents, folder typed") << QByteArray("=") << QStringLiteral("/srv/videa")
                                                 << QList<int>{0, 1, 3} << QStringLiteral("=");
        QTest::newRow("other store") << QByteArray(";x\n  D:/data  \nE:/later\n") << QStringLiteral("/srv/videa")
                                     << QList<int>{0, 1, 3, 4} << QStringLiteral("D:/data");
        QTest::newRow("no file") << QByteArray("<missing>") << QString() << QList<int>{0, 1, 2, 3, 4} << QString();
        QTest::newRow("only comments") << QByteArray(";x\r\n#y\r\n") << QString() << QList<int>{0, 1, 2, 3, 4}
                                       << QString();
    }

    void pageFlow()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, folder);
        QFETCH(QList<int>, pages);
        QFETCH(QString, store);
        netconfigWriteData(data == "<missing>" ? nullptr : &data);
        NetConfig wizard;
        wizard.show();
        wizard.page2()->folderEdit()->setText(folder);
        QCOMPARE(netconfigWalk(wizard), pages);
        QCOMPARE(wizard.page4() != nullptr, pages.contains(4));
        if (wizard.page4()) {
            QCOMPARE(wizard.page4()->oldDataStore, store);
            wizard.page4()->checkBox()->setChecked(true);
            const QString note = wizard.page4()->noteLabel()->text();
            QVERIFY2(note.startsWith(QStringLiteral("Původní úložiště se nachází v ") + store
                                     + QStringLiteral(". Můžete odtud")),
                     qPrintable(note));
            wizard.page4()->checkBox()->setChecked(false);
            QVERIFY(wizard.page4()->noteLabel()->text().isEmpty());
        }
    }

    // A typed folder decodes in the home folders whatever page 2a said; the
    // store switch writes zt_data.txt byte for byte.
    void finishWrites()
    {
        const QByteArray old("D:/data\r\n");
        netconfigWriteData(&old);
        NetConfig wizard;
        wizard.show();
        wizard.page2a()->checkBox()->setChecked(false);
        wizard.page2()->folderEdit()->setText(QStringLiteral("/srv/videa"));
        wizard.page3()->checkBox()->setChecked(true);
        QVERIFY(wizard.page4());
        wizard.page4()->checkBox()->setChecked(true);
        ModalAnswerer unexpected(nullptr);
        wizard.accept();
        QCOMPARE(unexpected.unexpected(), 0);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(netconfigIniKey(QStringLiteral("cacheEnvVar")), QStringLiteral("/srv/videa"));
        QCOMPARE(netconfigIniKey(QStringLiteral("video2home")), QStringLiteral("1"));
        QCOMPARE(netconfigIniKey(QStringLiteral("createItemInHome")), QStringLiteral("1"));
        // The other lines stay.
        QVERIFY(netconfigRead(TestEnv::iniPath()).contains("; FAQ page\r\nfaq=https://example.org/faq\r\n"));
        QCOMPARE(netconfigRead(netconfigDataFile()),
                 QByteArray("; V tomto souboru je nakonfigurovano umisteni datove slozky s Tavik+ tituly.\r\n"
                            "; Viz http://www.harbek.cz/help/android/pages/faq.html#localnet\r\n"
                            "; Neprovadejte modifikaci tohoto souboru, pokud presne nevite, co delate!\r\n="));
        QVERIFY(zt::prefs().flag(zt::PrefSuppressNetConfig));
    }

    // Empty folder and page 2a left clear: cacheEnvVar empty, video2home 0; the
    // store left alone when its box is not ticked.
    void finishWithoutFolder()
    {
        const QByteArray old("D:/data\r\n");
        netconfigWriteData(&old);
        NetConfig wizard;
        wizard.page2()->folderEdit()->clear();
        wizard.page2a()->checkBox()->setChecked(false);
        wizard.accept();
        QCOMPARE(netconfigIniKey(QStringLiteral("cacheEnvVar")), QString());
        QCOMPARE(netconfigIniKey(QStringLiteral("video2home")), QStringLiteral("0"));
        QCOMPARE(netconfigIniKey(QStringLiteral("createItemInHome")), QStringLiteral("0"));
        QCOMPARE(netconfigRead(netconfigDataFile()), old);
    }

    void cancelWritesNothing()
    {
        const QByteArray old("D:/data\r\n");
        netconfigWriteData(&old);
        const QByteArray ini = netconfigRead(TestEnv::iniPath());
        NetConfig wizard;
        wizard.show();
        wizard.page2()->folderEdit()->setText(QStringLiteral("/srv/videa"));
        wizard.page4()->checkBox()->setChecked(true);
        wizard.next();
        wizard.reject();
        QCOMPARE(netconfigRead(TestEnv::iniPath()), ini);
        QCOMPARE(netconfigRead(netconfigDataFile()), old);
        QVERIFY(!zt::prefs().flag(zt::PrefSuppressNetConfig));
    }

    // zt.ini is missing: the editor says so for each key, each key then gets
    // its own "Chyba zápisu", and the rest still goes on.
    void keysThatCannotBeLocated()
    {
        const QByteArray old("D:/data\r\n");
        netconfigWriteData(&old);
        NetConfig wizard;
        wizard.page4()->checkBox()->setChecked(true);
        TestEnv::removeIni();
        ModalAnswerer answers(zt::test::clickButton(QMessageBox::Ok));
        answers.setRepeat(true);
        wizard.accept();
        QCOMPARE(answers.titles().count(QStringLiteral("Otevření souboru zt.ini")), 3);
        QCOMPARE(answers.titles().count(QStringLiteral("Chyba zápisu")), 3);
        for (const char *key : {"cacheEnvVar", "video2home", "createItemInHome"})
            QVERIFY(answers.texts().contains(
                QStringLiteral("Chyba při zápisu \"%1\" do souboru zt.ini.").arg(QLatin1String(key))));
        QVERIFY(!QFileInfo::exists(TestEnv::iniPath()));
        QVERIFY(netconfigRead(netconfigDataFile()).endsWith("\r\n="));
        QVERIFY(zt::prefs().flag(zt::PrefSuppressNetConfig));
    }

    // zt.ini cannot be written: the editor reports each failed write itself
    // (no second box for the key), the file stays whole and the rest goes on.
    void keysThatCannotBeWritten()
    {
        const QByteArray old("D:/data\r\n");
        netconfigWriteData(&old);
        const QByteArray ini = netconfigRead(TestEnv::iniPath());
        NetConfig wizard;
        wizard.page4()->checkBox()->setChecked(true);
        ModalAnswerer answers(zt::test::clickButton(QMessageBox::Ok));
        answers.setRepeat(true);
        {
            // The writes fail on a size limit (root writes read-only files).
            zt::test::FileSizeLimit limit(400);
            wizard.accept();
        }
        QCOMPARE(answers.titles().count(QStringLiteral("Zápis do souboru zt.ini")), 3);
        QCOMPARE(answers.titles().count(QStringLiteral("Chyba zápisu")), 0);
        QCOMPARE(netconfigRead(TestEnv::iniPath()), ini);
        QVERIFY(netconfigRead(netconfigDataFile()).endsWith("\r\n="));
        QVERIFY(zt::prefs().flag(zt::PrefSuppressNetConfig));
    }

    // A short write of zt_data.txt keeps the old file whole, so the next start
    // still finds its data store; the failure is shown.
    void shortDataStoreWriteKeepsTheOldFile()
    {
        const QByteArray old("D:/data\r\n");
        netconfigWriteData(&old);
        NetConfig wizard;
        wizard.page4()->checkBox()->setChecked(true);
        ModalAnswerer answers(zt::test::clickButton(QMessageBox::Ok));
        answers.setRepeat(true);
        {
            zt::test::FileSizeLimit limit(100);
            wizard.accept();
        }
        QVERIFY2(answers.texts().contains(QStringLiteral("Nepodařilo se zapsat do souboru \"%1\".")
                                             .arg(QDir::toNativeSeparators(netconfigDataFile()))), qPrintable(answers.texts().join("|")));
        QCOMPARE(netconfigRead(netconfigDataFile()), old);
        QVERIFY(zt::prefs().flag(zt::PrefSuppressNetConfig));
    }
};

ZT_TEST_MAIN(TestNetConfig)
#include "tst_netconfig.moc"
