// test-needs: xvfb
// The page strips of the staged program, driven like a user: a textbook of
// five pages (page 2 with a sub-page) whose workbook is associated with it.
// At start the main strip shows the five pages with the first highlighted and
// the other strip the workbook's three; a click on cell 2 shows page 2 and
// the sub-page strip its sub-page; "Nová doplňková stránka" on the page
// highlighted by a click on cell 4 puts a new sub-page under page 4 and shows
// it; a click in the workbook's strip marks its cell and leaves the textbook
// where it was. After saving, the file holds the five master pages in order
// and the sub-pages under pages 2 and 4, and the program started again shows
// them in the strips. At a window 900 and 1366 pixels wide both strips show
// both their arrows whole inside the window.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

QRect pagestripprogramButton(const QMap<QString, QString> &probe, const QString &name)
{
    for (const QString &entry : probe.value(QStringLiteral("navigButtons")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList numbers = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        if (entry.section(QLatin1Char(':'), 0, 0) == name && numbers.size() == 4)
            return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    }
    return QRect();
}

bool pagestripprogramClick(XClient &x, const QRect &target)
{
    return !target.isEmpty() && x.movePointer(target.center().x(), target.center().y()) && x.pressButton(true)
           && x.pressButton(false);
}

// A document of `pages` master pages, with sub-pages under the master pages
// of the ords given, naming `assoc` as its associated document.
bool pagestripprogramDocument(const QString &path, int pages, const QList<int> &subsOf, const QString &assoc)
{
    zt::DocumentRecord record;
    record.name = QFileInfo(path).baseName();
    record.assocZtFile = assoc;
    zt::ScrivoFile document(path, record);
    for (int ord = 1; ord < pages; ++ord)
        if (document.insertPageAfter(ord) < 0)
            return false;
    for (int ord : subsOf)
        if (document.insertSubPage(document.pageIdByOrd(ord)) < 0)
            return false;
    return document.commit();
}

// "ord sub master-ord" of every page row of a saved file, in reading order.
QStringList pagestripprogramPages(const QString &path)
{
    QStringList pages;
    const QString name = QStringLiteral("pagestripRows");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select p.ord, coalesce(p.sub, ''), coalesce(m.ord, 0) from pages p "
                                  "left join pages m on m.id = p.master_id and p.master_id > 0 "
                                  "order by coalesce(m.ord, p.ord), coalesce(p.sub, '')"));
            while (q.next()) {
                if (q.value(1).toString().isEmpty())
                    pages << QStringLiteral("page %1").arg(q.value(0).toInt());
                else
                    pages << QStringLiteral("sub %1 of %2").arg(q.value(1).toString()).arg(q.value(2).toInt());
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return pages;
}

} // namespace

class TestPageStripProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    int sent = 0;
    // The program tree of this test, with its own data store.
    QString m_executable;

    // The state once every command sent so far has run.
    QMap<QString, QString> state()
    {
        command("invoke slot_unsavedChangeChanged");
        return waitForProbe(QStringLiteral("commandsRun"), QString::number(++sent));
    }

    // Reads the state until the condition holds, at most 20 s; the last state.
    QMap<QString, QString> stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds)
    {
        QElapsedTimer timer;
        timer.start();
        QMap<QString, QString> last;
        do {
            last = state();
            if (holds(last))
                break;
        } while (timer.elapsed() < 20000);
        return last;
    }

    QMap<QString, QString> stripsShow(const QString &strip, const QString &labels)
    {
        return stateWhen([&](const QMap<QString, QString> &s) { return zt::xtest::stripLabels(s, strip) == labels; });
    }

    bool clickCell(XClient &x, const QMap<QString, QString> &probe, const QString &strip, const QString &label)
    {
        return pagestripprogramClick(x, zt::xtest::stripCell(probe, strip, label));
    }

    // Starts the program with the document and waits until it shows it on
    // the whole screen.
    unsigned long start(XClient &x, QProcess &process, const QString &path)
    {
        sent = 0;
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        if (!zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath, m_executable))
            return 0;
        if (zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")) != QLatin1String("1"))
            return 0;
        const unsigned long window =
            x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 20000);
        if (!window || !x.fitToScreenAsAsked(window))
            return 0;
        return window;
    }

    // The documents lie in the data store of a program tree of this test's
    // own: the staged tree is never written. The folder of that name in its
    // documents folder, empty when it could not be made.
    QString documentFolder(const QString &name)
    {
        QString dataRoot;
        m_executable = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        const QString folder = dataRoot + QStringLiteral("/documents/") + name;
        return !m_executable.isEmpty() && QDir().mkpath(folder) ? folder : QString();
    }

    static QString shotsFolder()
    {
        return qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR") ? TestEnv::freshDir(QStringLiteral("shots"))
                                                                : qEnvironmentVariable("ZT_SCREENSHOT_DIR");
    }

private slots:
    void stripsShowAndTurnPages()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folderName = QStringLiteral("strips");
        const QString folder = documentFolder(folderName);
        QVERIFY(!folder.isEmpty());
        const QString book = folder + QStringLiteral("/kniha.zt");
        const QString workbook = folder + QStringLiteral("/sesit.zt");
        QVERIFY(pagestripprogramDocument(workbook, 3, {}, QString()));
        QVERIFY(pagestripprogramDocument(book, 5, {2}, QStringLiteral("documents/%1/sesit.zt").arg(folderName)));
        const QString shots = shotsFolder();

        {
            QProcess process;
            const unsigned long window = start(x, process, book);
            QVERIFY2(window, "the program did not show the textbook");
            QMap<QString, QString> probe = stripsShow(QStringLiteral("pageScroll"), QStringLiteral("*1 2 3 4 5"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("pageScroll")), QStringLiteral("*1 2 3 4 5"));
            probe = stripsShow(QStringLiteral("assocPageScroll"), QStringLiteral("1 2 3"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("assocPageScroll")), QStringLiteral("1 2 3"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("subPageScroll")), QString());
            zt::xtest::waitForStillScreen(x).save(shots + QStringLiteral("/strips-start.png"));

            // Cell 2: page 2, and its sub-page in the sub-page strip.
            QVERIFY(clickCell(x, probe, QStringLiteral("pageScroll"), QStringLiteral("2")));
            probe = stateWhen([](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("pageOrd")) == QLatin1String("2")
                       && zt::xtest::stripLabels(s, QStringLiteral("subPageScroll")) == QLatin1String("a");
            });
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("pageScroll")), QStringLiteral("1 *2 3 4 5"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("subPageScroll")), QStringLiteral("a"));

            // Cell 4, then a new sub-page under it.
            QVERIFY(clickCell(x, probe, QStringLiteral("pageScroll"), QStringLiteral("4")));
            probe = stripsShow(QStringLiteral("pageScroll"), QStringLiteral("1 2 3 *4 5"));
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("4"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("subPageScroll")), QString());
            QVERIFY(pagestripprogramClick(x, pagestripprogramButton(probe, QStringLiteral("addSubPageBtn"))));
            probe = stripsShow(QStringLiteral("subPageScroll"), QStringLiteral("*a"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("subPageScroll")), QStringLiteral("*a"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("pageScroll")), QStringLiteral("1 2 3 *4 5"));
            QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("7"));
            zt::xtest::waitForStillScreen(x).save(shots + QStringLiteral("/strips-subpage.png"));

            // The workbook's strip marks its cell; the textbook stays on its page.
            const QString ordBefore = probe.value(QStringLiteral("pageOrd"));
            QVERIFY(clickCell(x, probe, QStringLiteral("assocPageScroll"), QStringLiteral("2")));
            probe = stripsShow(QStringLiteral("assocPageScroll"), QStringLiteral("1 *2 3"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("assocPageScroll")), QStringLiteral("1 *2 3"));
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), ordBefore);

            command("invoke on_actionSave_triggered");
            ++sent;
            probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(sent));
            QCOMPARE(probe.value(QStringLiteral("commandsRun")), QString::number(sent));
            QVERIFY(x.requestClose(window));
            QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
            QCOMPARE(process.exitCode(), 0);
        }

        QCOMPARE(pagestripprogramPages(book), (QStringList{"page 1", "page 2", "sub a of 2", "page 3", "page 4",
                                                           "sub a of 4", "page 5"}));

        // Opened again, the strips show what was saved.
        {
            QProcess process;
            const unsigned long window = start(x, process, book);
            QVERIFY2(window, "the program did not show the saved textbook");
            QMap<QString, QString> probe = stripsShow(QStringLiteral("pageScroll"), QStringLiteral("*1 2 3 4 5"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("pageScroll")), QStringLiteral("*1 2 3 4 5"));
            QVERIFY(clickCell(x, probe, QStringLiteral("pageScroll"), QStringLiteral("4")));
            probe = stripsShow(QStringLiteral("subPageScroll"), QStringLiteral("a"));
            QCOMPARE(zt::xtest::stripLabels(probe, QStringLiteral("subPageScroll")), QStringLiteral("a"));
            QVERIFY(x.requestClose(window));
            QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        }
    }

    // At a window 900 pixels wide (the narrowest that still shows the list
    // buttons) and at 1366, the main strip and the sub-page strip show both
    // their arrows whole inside the window, and a click on the main strip's
    // right arrow turns to the next page.
    void stripsKeepBothArrowsAtWindowWidths()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = documentFolder(QStringLiteral("arrows"));
        QVERIFY(!folder.isEmpty());
        const QString book = folder + QStringLiteral("/kniha.zt");
        QVERIFY(pagestripprogramDocument(book, 12, {1, 2}, QString()));
        const QString shots = shotsFolder();

        QProcess process;
        const unsigned long window = start(x, process, book);
        QVERIFY2(window, "the program did not show the textbook");
        int ord = 1;
        for (const int width : {900, 1366}) {
            QVERIFY(x.resizeWindow(window, QSize(width, 700)));
            // Both arrows of both strips whole (30 pixels wide) inside the window.
            const auto arrowsWhole = [&](const QMap<QString, QString> &s, const QString &strip) {
                const QRect inside = zt::xtest::probeRect(s.value(QStringLiteral("windowRect")));
                const QStringList arrows = s.value(strip + QStringLiteral("Arrows")).split(QLatin1Char(';'));
                if (arrows.size() != 2)
                    return false;
                for (const QString &text : arrows) {
                    const QRect arrow = zt::xtest::probeRect(text);
                    if (arrow.width() != 30 || arrow.height() < 15 || !inside.contains(arrow))
                        return false;
                }
                return true;
            };
            QMap<QString, QString> probe = stateWhen([&](const QMap<QString, QString> &s) {
                return zt::xtest::probeRect(s.value(QStringLiteral("windowRect"))).width() == width
                       && zt::xtest::stripLabels(s, QStringLiteral("subPageScroll")).contains(QLatin1Char('a'))
                       && arrowsWhole(s, QStringLiteral("pageScroll")) && arrowsWhole(s, QStringLiteral("subPageScroll"));
            });
            QCOMPARE(zt::xtest::probeRect(probe.value(QStringLiteral("windowRect"))).width(), width);
            QVERIFY2(arrowsWhole(probe, QStringLiteral("pageScroll")),
                     qPrintable(QStringLiteral("%1: main strip arrows %2")
                                    .arg(width)
                                    .arg(probe.value(QStringLiteral("pageScrollArrows")))));
            QVERIFY2(arrowsWhole(probe, QStringLiteral("subPageScroll")),
                     qPrintable(QStringLiteral("%1: sub-page strip arrows %2")
                                    .arg(width)
                                    .arg(probe.value(QStringLiteral("subPageScrollArrows")))));
            // The list buttons the width rule shows at 900 and more are there too.
            QVERIFY(!pagestripprogramButton(probe, QStringLiteral("excListBtn")).isEmpty());
            zt::xtest::waitForStillScreen(x).save(shots + QStringLiteral("/strips-arrows-%1.png").arg(width));

            // The main strip's right arrow turns to the next page, whose
            // sub-page the sub-page strip then lists.
            const QRect right = zt::xtest::probeRect(
                probe.value(QStringLiteral("pageScrollArrows")).section(QLatin1Char(';'), 1, 1));
            QVERIFY(pagestripprogramClick(x, right));
            ++ord;
            probe = stateWhen([&](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("pageOrd")) == QString::number(ord);
            });
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QString::number(ord));
        }
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
    }
};

ZT_TEST_MAIN(TestPageStripProgram)
#include "tst_pagestripprogram.moc"
