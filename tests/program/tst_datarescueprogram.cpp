// test-needs: xvfb
// The rescue of a title's earlier copy in the running program, followed by the
// work of the same day: a program tree of the test's own, whose data store
// holds the title "Titul" and whose "documents" beside the program folder
// holds the copy an earlier version left, with a pupil's item on a page both
// share and a page the pupil made. Started with -d on the title (as an
// ordinary account), "Záchrana dat" offers the pupil's layer; " Importovat
// úpravy " brings it in. Then "Synchronizace..." -> "Importovat" takes an
// archive that the export wrote from another copy, the word positions of the
// current page are computed, the title is saved and closed. The saved title
// holds all of it, the earlier folder is gone, and the next start asks nothing.
#include "dialogs/transfer/exportzt.h"
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSqlQuery>
#include <X11/keysym.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestDataRescueProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString program;

    // Starts the program on the title as an ordinary account (the tests run as
    // root, and the rescue is never offered to an administrator).
    bool start(QProcess &process, const QString &title)
    {
        probePath = TestEnv::freshDir(QStringLiteral("rescue-probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("rescue-commands")) + QStringLiteral("/commands.txt");
        qputenv("ZT_TEST_ELEVATED", "0");
        const bool started = zt::xtest::startStaged(process, {QStringLiteral("-d"), title}, probePath, commandsPath, program);
        qunsetenv("ZT_TEST_ELEVATED");
        return started;
    }

    // A slot of the window, counted so that stateNow waits until it has run.
    void invoke(const QByteArray &slot)
    {
        command("invoke " + slot);
        ++commandsSent;
    }

    // The archive of the export of another copy of the title, where the
    // account's own layer got a picture on the second page.
    QString exportedArchive(const QString &title)
    {
        const QString copyFolder = TestEnv::freshDir(QStringLiteral("rescue-other-copy"));
        const QString copy = copyFolder + QStringLiteral("/titul.zt");
        if (!QFile::copy(title, copy) || !zt::test::writeTreeFile(copyFolder + QStringLiteral("/images/mine.png"), "my picture"))
            return QString();
        if (!zt::xtest::execStatements(copy, {QStringLiteral(
                "insert into items(pg_id, type, left, top, width, height, layer, src, name, created_on) "
                "values((select id from pages where ord = 2), 'image', 10, 10, 50, 50, 112, 'images/mine.png', "
                "'mine', '2020-01-01 10:00:00')")}))
            return QString();
        const QString archive = TestEnv::freshDir(QStringLiteral("rescue-archive")) + QStringLiteral("/titul.zip");
        zt::ScrivoFile document(copy, false);
        zt::setCurrentDocument(&document);
        zt::setExportTargetChooser([&](QWidget *, const QString &, const QString &, const QString &) { return archive; });
        ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
        });
        const int done = zt::exportUserItems({{QString(), QString()}}, {document.pageIdByOrd(1), document.pageIdByOrd(2)},
                                             nullptr, false, QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
                                             QDateTime(QDate(7999, 9, 9), QTime(0, 0)), false, false, nullptr);
        zt::setExportTargetChooser(nullptr);
        zt::setCurrentDocument(nullptr);
        return done == 1 ? archive : QString();
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void rescueThenTheDaysWork()
    {
        const QString tree = TestEnv::freshDir(QStringLiteral("rescue-tree"));
        const QString store = tree + QStringLiteral("/data");
        const QString folder = store + QStringLiteral("/documents/Titul");
        QVERIFY(QDir().mkpath(folder));
        program = zt::xtest::programTreeWithDataRoot(tree, store);
        QVERIFY(!program.isEmpty());
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        QVERIFY(zt::xtest::execStatements(title, {QStringLiteral("update documents set created_by = 'teacher'"),
                                                  QStringLiteral("update pages set created_by = 'teacher'")}));

        // The earlier version's copy: the pupil's item on the first page and a page of the pupil's own.
        const QString earlierFolder = tree + QStringLiteral("/documents/Titul");
        QVERIFY(zt::test::writeTreeFile(earlierFolder + QStringLiteral("/images/own.png"), "the pupil's picture"));
        const QString earlier = earlierFolder + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(title, earlier));
        QVERIFY(zt::xtest::execStatements(earlier, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, created_on) "
                           "values((select id from pages where ord = 1), 'rect', 1, 2, 30, 40, 112, 'rescued', 'pupil', "
                           "'2020-01-01 10:00:00')"),
            QStringLiteral("insert into pages(ord, doc_id, created_by, created_on, sync_id) "
                           "values(3, 1, 'pupil', '2020-01-02 10:00:00', 'pupils-page')"),
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, created_by, "
                           "created_on) values((select id from pages where ord = 3), 'image', 5, 5, 60, 60, 112, "
                           "'images/own.png', 'own', 'pupil', '2020-01-02 10:00:00')")}));
        const QList<QVariantMap> earlierItems =
            zt::xtest::readRows(earlier, QStringLiteral("select id, name from items"));
        // A text of the title, written after the copy was left.
        QVERIFY(zt::xtest::execStatements(title, {QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, layer, src) "
            "values((select id from pages where ord = 1), 'text', 10, 100, 300, 80, 65, '<p>Řeka Vltava pramení na Šumavě.</p>')")}));
        const QString archive = exportedArchive(title);
        QVERIFY2(!archive.isEmpty(), "the export wrote no archive");

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        {
            QProcess running;
            QVERIFY(start(running, title));
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Záchrana dat")), "no rescue at the start");
            const QString described = TestEnv::freshDir(QStringLiteral("rescue-front")) + QStringLiteral("/front.txt");
            const QStringList front = waitForDescribedFront(described, QStringLiteral(" Importovat úpravy "));
            QVERIFY2(front.contains(QStringLiteral("Pod Vaším uživatelský účtem Windows v něm byly v předchozí verzi "
                                                   "aplikace provedeny úpravy (uživatelské vrstvy: pupil).")),
                     qPrintable(front.join(QLatin1Char('|'))));
            zt::xtest::saveScreenshot(x, QStringLiteral("datarescue.png"));
            QVERIFY(clickNamed(x, QStringLiteral("butImport")));
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Záchrana dat")));
            waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
            QVERIFY2(window, "no window with the title after the rescue");
            // The rescue saved the title and removed the earlier folder.
            const auto titleIs = [this](const QString &title) {
                return stateWhen([&](const QMap<QString, QString> &state) {
                    return state.value(QStringLiteral("title")) == title;
                });
            };
            QCOMPARE(titleIs(QStringLiteral("Quorvane - titul.zt")).value(QStringLiteral("title")),
                     QStringLiteral("Quorvane - titul.zt"));
            QVERIFY(!QFileInfo::exists(earlierFolder));

            invoke("on_actionSync_triggered");
            const unsigned long choice = zt::xtest::waitForDialog(x, QStringLiteral("Synchronizace"));
            QVERIFY2(choice, "no choice of the direction");
            keys.press(choice, XK_Down);
            keys.press(choice, XK_Return);
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Synchronizace")));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte vstupní soubor ZT"), archive), "no file dialog");
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Import ZT")), "no import dialog");
            QVERIFY(clickNamed(x, QStringLiteral("butOK")));
            const QStringList done = waitForDescribedFront(described, QStringLiteral("Import proběhl úspěšně."));
            QVERIFY2(done.contains(QStringLiteral("Import proběhl úspěšně.")), qPrintable(done.join(QLatin1Char('|'))));
            QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString()), "no success message");
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Import ZT")));

            invoke("on_actionSave_triggered");
            QMap<QString, QString> state = titleIs(QStringLiteral("Quorvane - titul.zt"));
            QCOMPARE(state.value(QStringLiteral("title")), QStringLiteral("Quorvane - titul.zt"));
            QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));

            // The word positions of the current page: written (the title shows
            // the change), then the dialog has gone.
            invoke("slot_posWordsActPg");
            QCOMPARE(titleIs(QStringLiteral("Quorvane - titul.zt*")).value(QStringLiteral("title")),
                     QStringLiteral("Quorvane - titul.zt*"));
            QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
            invoke("on_actionSave_triggered");
            QCOMPARE(titleIs(QStringLiteral("Quorvane - titul.zt")).value(QStringLiteral("title")),
                     QStringLiteral("Quorvane - titul.zt"));
            QVERIFY(x.requestClose(window));
            QVERIFY2(running.waitForFinished(30000), "the program did not end");
            QCOMPARE(running.exitCode(), 0);
        }

        const QList<QVariantMap> items = zt::xtest::readRows(
            title, QStringLiteral("select i.id, i.name, i.src, i.src2, ifnull(i.created_by, '') as owner, p.ord, "
                                  "ifnull(p.created_by, '') as page_owner from items i join pages p on p.id = i.pg_id "
                                  "order by p.ord, i.type"));
        QCOMPARE(items.size(), 4);
        QMap<QString, QVariantMap> byName;
        for (const QVariantMap &row : items)
            byName.insert(row.value(QStringLiteral("name")).toString(), row);
        // The pupil's item on the shared page, and the pupil's page with its picture.
        QCOMPARE(byName.value(QStringLiteral("rescued")).value(QStringLiteral("ord")).toInt(), 1);
        QCOMPARE(byName.value(QStringLiteral("rescued")).value(QStringLiteral("owner")).toString(), QStringLiteral("pupil"));
        const QVariantMap own = byName.value(QStringLiteral("own"));
        QCOMPARE(own.value(QStringLiteral("owner")).toString(), QStringLiteral("pupil"));
        QCOMPARE(own.value(QStringLiteral("page_owner")).toString(), QStringLiteral("pupil"));
        QCOMPARE(own.value(QStringLiteral("src")).toString(), QStringLiteral("images/own.png"));
        {
            QFile picture(folder + QStringLiteral("/images/own.png"));
            QVERIFY(picture.open(QIODevice::ReadOnly));
            QCOMPARE(picture.readAll(), QByteArray("the pupil's picture"));
        }
        // New ids in the title (the title's text took the first one).
        for (const QVariantMap &row : earlierItems) {
            const QString name = row.value(QStringLiteral("name")).toString();
            QVERIFY2(byName.value(name).value(QStringLiteral("id")).toInt() != row.value(QStringLiteral("id")).toInt(),
                     qPrintable(name));
        }
        // The imported picture of the account's own layer.
        QCOMPARE(byName.value(QStringLiteral("mine")).value(QStringLiteral("ord")).toInt(), 2);
        {
            QFile picture(folder + QStringLiteral("/images/mine.png"));
            QVERIFY(picture.open(QIODevice::ReadOnly));
            QCOMPARE(picture.readAll(), QByteArray("my picture"));
        }
        // The current page's text has its word positions.
        const QString positions = byName.value(QString()).value(QStringLiteral("src2")).toString();
        QVERIFY2(positions.contains(QLatin1String("Vltava")) && positions.contains(QLatin1String("<span")),
                 qPrintable(positions));
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages where master_id is null or master_id < 1"))
                     .size(),
                 3);
        QVERIFY(!QFileInfo::exists(earlierFolder));

        // The next start: no rescue.
        QProcess again;
        QVERIFY(start(again, title));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
        QVERIFY2(window, "no window with the title at the next start");
        QVERIFY(x.findWindows(QStringLiteral("Záchrana dat")).isEmpty());
        QVERIFY(x.requestClose(window));
        QVERIFY2(again.waitForFinished(30000), "the program did not end");
    }
};

ZT_TEST_MAIN(TestDataRescueProgram)
#include "tst_datarescueprogram.moc"
