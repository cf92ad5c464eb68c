// test-needs: xvfb
// Links from the Insert menu of the running program, driven like a user: an
// external file picked in its file dialog and copied into the document after
// the confirmation, and a linked document typed into its link dialog after the
// choice of link kind. After a save the reopened file holds both icon rows with
// the values every new item gets, and the media folder holds the copy under a
// safe name.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::answerDialog;
using zt::xtest::XClient;

class TestInsertLinksProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void externalFileAndDocumentLink()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("odkazy"));
        const QString path = folder + QStringLiteral("/odkazy.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Odkazy"));
        // The linked document lies in the data store of a program tree of this
        // test's own: the staged tree is never written.
        QString dataRoot;
        const QString executable = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        QVERIFY(!executable.isEmpty());
        const QString linkedFolder = QStringLiteral("odkazy");
        const QString linkedDir = dataRoot + QStringLiteral("/documents/") + linkedFolder;
        QVERIFY(QDir().mkpath(linkedDir));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Cíl");
            zt::ScrivoFile linked(linkedDir + QStringLiteral("/cil.zt"), record);
            linked.commit();
        }
        const QString file = TestEnv::freshDir(QStringLiteral("soubory")) + QStringLiteral("/rozvrh hodin.ods");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("rozvrh");
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, executable));
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), path);
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - odkazy.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        Keyboard keys;

        // The external file: picked, then copied ("Kopírovat soubor" stays checked).
        command("invoke on_actionInsExtApp_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol soubor"), file), "no file dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Soubor spouštěný externí aplikací"), QString(),
                              QStringLiteral("confirm.png")),
                 "no copy confirmation");
        probe = waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - odkazy.zt*"));
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - odkazy.zt*"));

        // The linked document: the first kind of link, then its source typed.
        command("invoke on_actionInsZTLink_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Vložit odkaz na ZT soubor"), QString()),
                 "no choice of link kind");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Odkaz na soubor ZT"),
                              QStringLiteral("documents/") + linkedFolder + QStringLiteral("/cil.zt"),
                              QStringLiteral("link.png")),
                 "no link dialog");

        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")) {
            QThread::msleep(500);
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/links.png"));
        }
        probe = saveNow();
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - odkazy.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        QSize page;
        {
            zt::ScrivoFile reopened(path, true);
            QVERIFY(reopened.isOpen());
            page = reopened.pageSize(reopened.pageIdByOrd(1));
        }
        const QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        QCOMPARE(items.keys(), (QStringList{QStringLiteral("extapp"), QStringLiteral("zt")}));
        for (const QVariantMap &row : items) {
            const QString type = row.value(QStringLiteral("type")).toString();
            QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
            QCOMPARE(row.value(QStringLiteral("width")).toInt(), 32);
            QCOMPARE(row.value(QStringLiteral("height")).toInt(), 32);
            QCOMPARE(row.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
            QCOMPARE(row.value(QStringLiteral("snap_revoke")).toString(), QStringLiteral("1"));
            QVERIFY2(row.value(QStringLiteral("left_limit")).isNull(), qPrintable(type));
            QCOMPARE(row.value(QStringLiteral("hidden")).toInt(), 0);
            QCOMPARE(row.value(QStringLiteral("home")).toInt(), 0);
            // Nobody is signed in: the rows have no author.
            QVERIFY2(row.value(QStringLiteral("created_by")).toString().isEmpty()
                         || row.value(QStringLiteral("created_by")).toString() == QLatin1String("Anonymous"),
                     qPrintable(row.value(QStringLiteral("created_by")).toString()));
            // The icon's centre is the centre of the view, which lies on the page.
            const int centreX = row.value(QStringLiteral("left")).toInt() + 16;
            const int centreY = row.value(QStringLiteral("top")).toInt() + 16;
            QVERIFY2(centreX > 0 && centreX < page.width() && centreY > 0 && centreY < page.height(),
                     qPrintable(QStringLiteral("%1 %2,%3 on %4x%5").arg(type).arg(centreX).arg(centreY)
                                    .arg(page.width()).arg(page.height())));
        }
        const QVariantMap ext = items.value(QStringLiteral("extapp"));
        const QVariantMap link = items.value(QStringLiteral("zt"));
        // Both went to the same view centre.
        QCOMPARE(link.value(QStringLiteral("left")), ext.value(QStringLiteral("left")));
        QCOMPARE(link.value(QStringLiteral("top")), ext.value(QStringLiteral("top")));

        QCOMPARE(ext.value(QStringLiteral("src")).toString(), QStringLiteral("ext/user_ext/rozvrh_hodin.ods"));
        QFile copy(folder + QStringLiteral("/ext/user_ext/rozvrh_hodin.ods"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("rozvrh"));

        QCOMPARE(link.value(QStringLiteral("src")).toString(),
                 QStringLiteral("documents/") + linkedFolder + QStringLiteral("/cil.zt"));
        QCOMPARE(link.value(QStringLiteral("region")).toString(), QStringLiteral("OpenReplace:1"));
    }
};

ZT_TEST_MAIN(TestInsertLinksProgram)
#include "tst_insertlinksprogram.moc"
