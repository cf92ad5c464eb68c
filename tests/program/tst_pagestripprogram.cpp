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
// them in the strips.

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

private slots:
    void stripsShowAndTurnPages()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        // The documents lie in the data store of a program tree of this test's
        // own: the staged tree is never written.
        QString dataRoot;
        m_executable = zt::xtest::programTreeWithOwnDataStore(&dataRoot);
        QVERIFY(!m_executable.isEmpty());
        const QString folderName = QStringLiteral("strips");
        const QString folder = dataRoot + QStringLiteral("/documents/") + folderName;
        QVERIFY(QDir().mkpath(folder));
        const QString book = folder + QStringLiteral("/kniha.zt");
        const QString workbook = folder + QStringLiteral("/sesit.zt");
        QVERIFY(pagestripprogramDocument(workbook, 3, {}, QString()));
        QVERIFY(pagestripprogramDocument(book, 5, {2}, QStringLiteral("documents/%1/sesit.zt").arg(folderName)));
        const QString shots = qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")
                                  ? TestEnv::freshDir(QStringLiteral("shots"))
                                  : qEnvironmentVariable("ZT_SCREENSHOT_DIR");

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
};

ZT_TEST_MAIN(TestPageStripProgram)
#include "tst_pagestripprogram.moc"
