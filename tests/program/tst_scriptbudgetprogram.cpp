// test-needs: xvfb
// The staged program with documents whose page scripts would never end or act
// beyond the page on their own: a load script that sleeps on and on is stopped
// and the user is asked, naming the item, whether the page's scripts stay off
// (they do until another page is shown); a load script's thousand messages
// show only the run's bound of them; a video whose file is a FIFO does not
// keep the program from starting; and a load or timer script that ends the
// program, replaces the document or moves the pointer does nothing, while the
// same calls from a button the user clicks act. A load script's timer asking
// for dice again and again opens none, and a button asking many times opens
// one. A button whose script loops without end, clicked after unsaved edits,
// ends the program; the next start has the edits in the document, opens it
// with its page scripts off and says why. The program's debug log (switched
// on in the test's zt.ini) tells what was refused.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <sys/stat.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor scriptbudgetprogramBlue(40, 60, 220);
const QColor scriptbudgetprogramMagenta(230, 0, 230);
const QColor scriptbudgetprogramCyan(0, 200, 220);
// The reference square that tells where the page lies on the screen.
const QRect scriptbudgetprogramReference(600, 400, 40, 40);
const QRect scriptbudgetprogramFirstButton(120, 120, 80, 80);
const QRect scriptbudgetprogramSecondButton(320, 120, 80, 80);

// One item row of a fixture page; its id, -1 with a warning when it failed.
int scriptbudgetprogramInsert(const QSqlDatabase &db, int pageId, const QString &type, const QString &src,
                              const QRect &place, const QString &picture = QString(),
                              const QString &name = QString())
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, name, src, prev_img, left, top, width, height, layer) "
                             "values(?, ?, ?, ?, ?, ?, ?, ?, ?, 60)"));
    for (const QVariant &v : {QVariant(pageId), QVariant(type), QVariant(name), QVariant(src), QVariant(picture),
                              QVariant(place.left()), QVariant(place.top()), QVariant(place.width()),
                              QVariant(place.height())})
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

// Where the pointer is on the screen.
QPoint scriptbudgetprogramPointer()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return QPoint(-1, -1);
    Window root = 0, child = 0;
    int x = -1, y = -1, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &wx, &wy, &mask);
    XCloseDisplay(display);
    return QPoint(x, y);
}

QPoint scriptbudgetprogramCentre(const zt::xtest::PageOnScreen &page, const QRect &place)
{
    return page.at(place.center().x(), place.center().y());
}

} // namespace

class TestScriptBudgetProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_store;
    QString m_program;
    QString m_log;
    QString m_described;

    // A program tree of the test's own whose zt.ini gives page scripts a
    // short run and few messages and writes the debug log; the documents go
    // into its data store. The folder of the documents.
    QString prepare(const QString &name)
    {
        m_store = TestEnv::freshDir(name + QStringLiteral("-store"));
        const QString folder = m_store + QStringLiteral("/documents/budget");
        for (const char *kind : {"images", "video"})
            QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(kind));
        const QString tree = TestEnv::freshDir(name + QStringLiteral("-tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, m_store);
        m_log = tree + QStringLiteral("/debug.log");
        QFile ini(tree + QStringLiteral("/zt.ini"));
        if (m_program.isEmpty() || !ini.open(QIODevice::Append))
            return QString();
        ini.write("\r\nscriptRunTime=1000\r\nscriptRunMessages=3\r\ndebug=1\r\ndebugFile=" + QFile::encodeName(m_log)
                  + "\r\n");
        ini.close();
        for (const auto &picture : {qMakePair(QStringLiteral("tlacitko.png"), scriptbudgetprogramMagenta),
                                    qMakePair(QStringLiteral("skok.png"), scriptbudgetprogramCyan)}) {
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(picture.second);
            if (!image.save(folder + QStringLiteral("/images/") + picture.first))
                return QString();
        }
        return folder;
    }

    // A new document of that many pages, each with the blue reference
    // square, its page ids in order; rows are added with the default database
    // while the returned document is open.
    static QList<int> newDocument(std::unique_ptr<zt::ScrivoFile> &document, const QString &path, int pages)
    {
        zt::DocumentRecord record;
        record.name = QFileInfo(path).baseName();
        record.bgcol1 = QStringLiteral("#ffffffff");
        document = std::make_unique<zt::ScrivoFile>(path, record);
        for (int i = 1; i < pages; ++i)
            document->insertPageAfter(i);
        QList<int> ids;
        for (int i = 1; i <= pages; ++i) {
            ids << document->pageIdByOrd(i);
            zt::xtest::addRectRow(QSqlDatabase::database(), ids.last(), scriptbudgetprogramReference,
                                  QStringLiteral("#ff283cdc"), QStringLiteral("#ff283cdc"));
        }
        return ids;
    }

    // Starts the program tree on the document with a state, a command and a
    // description file of the test's own; whether it started.
    bool launch(QProcess &process, const QString &path)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        // A new program counts its commands from nought.
        commandsSent = 0;
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath, m_program);
    }
    // Starts it; the page once it is shown.
    zt::xtest::PageOnScreen start(QProcess &process, XClient &x, const QString &path)
    {
        if (!launch(process, path))
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForShownPage(probePath);
        if (!x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 30000))
            return zt::xtest::PageOnScreen();
        return zt::xtest::findPageOnScreen(x, scriptbudgetprogramBlue, scriptbudgetprogramReference, 30000);
    }

    // The entries of the debug log that hold the text.
    int logged(const QString &text) const
    {
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return QString::fromUtf8(f.readAll()).count(text);
    }
    // Reads the log until the text is there count times, at most timeoutMs.
    bool waitForLogged(const QString &text, int count = 1, int timeoutMs = 30000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (logged(text) < count) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    // Answers the message in front that shows the line with Return; whether
    // it came and went.
    bool answerFront(Keyboard &keys, XClient &x, const QString &title, const QString &line)
    {
        if (!waitForDescribedFront(m_described, line, 30000).contains(line))
            return false;
        const QList<unsigned long> windows = x.findWindows(title);
        if (windows.isEmpty())
            return false;
        keys.press(windows.last(), XK_Return);
        return !waitForDescribedFront(m_described, QStringLiteral("-"), 20000).contains(line);
    }

    void finish(QProcess &process, XClient &x, const QString &path)
    {
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        Keyboard keys;
        for (const QString &title : {QStringLiteral("Uložení změn"), QStringLiteral("Ukončit?")}) {
            if (const unsigned long dialog = x.waitForWindow(title, 2000))
                keys.press(dialog, title == QLatin1String("Uložení změn") ? XK_Escape : XK_Return);
        }
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
    }

private slots:
    // A load script that sleeps on and on: the window answers again, the
    // question names the item; answered to stop, a button's script on the
    // page does nothing, and on the next page scripts run again.
    void endlessRunIsStopped()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = prepare(QStringLiteral("endless"));
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QStringLiteral("/spanek.zt");
        int load = -1;
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, path, 3);
            QSqlDatabase db = QSqlDatabase::database();
            load = scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("script"),
                                             QStringLiteral("for (;;) q.sleep(10000);"), QRect(500, 300, 40, 40),
                                             QString(), QStringLiteral("onPageLoad"));
            QVERIFY(load > 0);
            for (int page : {pages.at(0), pages.at(1)})
                QVERIFY(scriptbudgetprogramInsert(db, page, QStringLiteral("script"), QStringLiteral("q.gotoPage(3);"),
                                                  scriptbudgetprogramFirstButton, QStringLiteral("images/tlacitko.png"))
                        > 0);
            QVERIFY(scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("jump"), QStringLiteral("2"),
                                              scriptbudgetprogramSecondButton, QStringLiteral("images/skok.png"))
                    > 0);
            document->commit();
        }

        QProcess process;
        QVERIFY(launch(process, path));
        // The run is stopped and the window asks, naming the item.
        const QStringList asked = waitForDescribedFront(m_described, QStringLiteral("Skript zastaven"), 30000);
        QVERIFY2(asked.contains(QStringLiteral("Skript zastaven")), qPrintable(asked.join(QLatin1Char('|'))));
        QVERIFY2(asked.join(QLatin1Char('\n')).contains(QStringLiteral("„onPageLoad“ (%1)").arg(load)),
                 qPrintable(asked.join(QLatin1Char('|'))));
        QVERIFY(logged(QStringLiteral("Skript položky %1 zastaven u q.sleep").arg(load)) == 1);
        zt::xtest::saveScreenshot(x, QStringLiteral("script-stopped.png"));
        Keyboard keys;
        QVERIFY2(answerFront(keys, x, QStringLiteral("Skript zastaven"), QStringLiteral("Skript zastaven")),
                 "the question did not go");
        QVERIFY(waitForLogged(QStringLiteral("Skripty stránky vypnuty")));

        zt::xtest::waitForShownPage(probePath);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, scriptbudgetprogramBlue, scriptbudgetprogramReference, 30000);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // The page's scripts stay off: the button runs nothing.
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramFirstButton)));
        QVERIFY(waitForLogged(QStringLiteral("nespuštěn: skripty stránky jsou vypnuté")));
        // Another page: its button's script runs.
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramSecondButton)));
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramFirstButton)));
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("3")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("3"));
        QCOMPARE(logged(QStringLiteral("nespuštěn: skripty stránky jsou vypnuté")), 1);
        finish(process, x, path);
    }

    // A thousand messages from a load script, by q.alert or the page's own
    // alert: the run shows its bound of them, then the program is usable.
    void messagesAreBounded_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("q.alert") << QStringLiteral("q.alert");
        QTest::newRow("alert") << QStringLiteral("alert");
    }
    void messagesAreBounded()
    {
        QFETCH(QString, call);
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = prepare(QStringLiteral("messages"));
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QStringLiteral("/hlaseni.zt");
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, path, 2);
            QSqlDatabase db = QSqlDatabase::database();
            QVERIFY(scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("script"),
                                              QStringLiteral("for (var i = 0; i < 1000; ++i) %1('zprava ' + i);").arg(call),
                                              QRect(500, 300, 40, 40), QString(), QStringLiteral("onPageLoad"))
                    > 0);
            QVERIFY(scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("jump"), QStringLiteral("2"),
                                              scriptbudgetprogramSecondButton, QStringLiteral("images/skok.png"))
                    > 0);
            document->commit();
        }
        QProcess process;
        QVERIFY(launch(process, path));
        Keyboard keys;
        for (int i = 0; i < 3; ++i)
            QVERIFY2(answerFront(keys, x, QStringLiteral("Hlášení"), QStringLiteral("zprava %1").arg(i)),
                     qPrintable(QStringLiteral("message %1").arg(i)));
        // The window answers with nothing in front: the rest were refused.
        QCOMPARE(waitForDescribedFront(m_described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        QCOMPARE(logged(QStringLiteral("hlášení nezobrazeno")), 997);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, scriptbudgetprogramBlue, scriptbudgetprogramReference, 30000);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramSecondButton)));
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));
        finish(process, x, path);
    }

    // A video item whose file is a FIFO: the player is not handed it, the
    // program finishes starting and shows the page.
    void fifoVideoLetsTheProgramStart()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = prepare(QStringLiteral("fifo"));
        QVERIFY(!folder.isEmpty());
        QVERIFY(::mkfifo(QFile::encodeName(folder + QStringLiteral("/video/klip.webm")).constData(), 0600) == 0);
        const QString path = folder + QStringLiteral("/fronta.zt");
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, path, 1);
            QVERIFY(scriptbudgetprogramInsert(QSqlDatabase::database(), pages.at(0), QStringLiteral("video2"),
                                              QStringLiteral("video/klip.webm"), QRect(40, 80, 320, 180))
                    > 0);
            document->commit();
        }
        QProcess process;
        const zt::xtest::PageOnScreen page = start(process, x, path);
        QCOMPARE(zt::xtest::readProbe(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        finish(process, x, path);
    }

    // A load script and its timer that end the program, move the pointer and
    // open another document through a link do nothing; a button the user
    // clicks opens it, and there one ends the program after moving the pointer.
    void programWideActionsNeedAPress()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = prepare(QStringLiteral("actions"));
        QVERIFY(!folder.isEmpty());
        const QString first = folder + QStringLiteral("/prvni.zt");
        const QString second = folder + QStringLiteral("/druhy.zt");
        int secondPage = -1;
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, second, 1);
            secondPage = pages.at(0);
            QVERIFY(scriptbudgetprogramInsert(QSqlDatabase::database(), pages.at(0), QStringLiteral("script"),
                                              QStringLiteral("q.setCursorPos(50, 50); q.exit(false);"),
                                              scriptbudgetprogramSecondButton, QStringLiteral("images/tlacitko.png"))
                    > 0);
            document->commit();
        }
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, first, 1);
            QSqlDatabase db = QSqlDatabase::database();
            const QString link = QStringLiteral("https://www.harbek.cz/tavik/index.php?opentitle=budget/druhy.zt&pageid=%1")
                                     .arg(secondPage);
            const int linkId = scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("link"), link,
                                                         scriptbudgetprogramSecondButton, QStringLiteral("images/skok.png"));
            QVERIFY(linkId > 0);
            QVERIFY(scriptbudgetprogramInsert(
                        db, pages.at(0), QStringLiteral("script"),
                        QStringLiteral("q.exit(false); q.setCursorPos(0, 0);"
                                       "setInterval(function() { q.setCursorPos(0, 0); }, 100); q.action(%1);")
                            .arg(linkId),
                        QRect(500, 300, 40, 40), QString(), QStringLiteral("onPageLoad"))
                    > 0);
            QVERIFY(scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("script"),
                                              QStringLiteral("q.action(%1);").arg(linkId),
                                              scriptbudgetprogramFirstButton, QStringLiteral("images/tlacitko.png"))
                    > 0);
            document->commit();
        }

        const QPoint rest(3, 3);
        QVERIFY(x.movePointer(rest.x(), rest.y()));
        QProcess process;
        const zt::xtest::PageOnScreen page = start(process, x, first);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // The load script's calls and four of its timer's were refused.
        const QString refused = QStringLiteral(" jen ve skriptu spuštěném stiskem");
        QVERIFY(waitForLogged(QStringLiteral("q.exit") + refused));
        QVERIFY(waitForLogged(QStringLiteral("q.action(")));
        QVERIFY(waitForLogged(QStringLiteral("q.setCursorPos") + refused, 5));
        QCOMPARE(scriptbudgetprogramPointer(), rest);
        QCOMPARE(process.state(), QProcess::Running);
        QCOMPARE(QFileInfo(zt::xtest::readProbe(probePath).value(QStringLiteral("document"))).canonicalFilePath(),
                 QFileInfo(first).canonicalFilePath());

        // Clicked, the button's q.action opens the linked document.
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramFirstButton)));
        QElapsedTimer timer;
        timer.start();
        while (QFileInfo(zt::xtest::readProbe(probePath).value(QStringLiteral("document"))).canonicalFilePath()
                   != QFileInfo(second).canonicalFilePath()
               && timer.elapsed() < 30000)
            QThread::msleep(100);
        QCOMPARE(QFileInfo(zt::xtest::readProbe(probePath).value(QStringLiteral("document"))).canonicalFilePath(),
                 QFileInfo(second).canonicalFilePath());
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - druhy.zt"), 30000));
        QCOMPARE(waitForProbe(QStringLiteral("shownPage"), QString::number(secondPage)).value(QStringLiteral("shownPage")),
                 QString::number(secondPage));
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen other =
            zt::xtest::findPageOnScreen(x, scriptbudgetprogramBlue, scriptbudgetprogramReference, 30000);
        QVERIFY2(other.isValid(), "the other document's page is not on the screen");
        // There the clicked button moves the pointer and ends the program.
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(other, scriptbudgetprogramSecondButton)));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
        const QPoint moved = scriptbudgetprogramPointer() - other.at(50, 50);
        QVERIFY2(moved.manhattanLength() <= 2, qPrintable(QStringLiteral("%1 %2").arg(moved.x()).arg(moved.y())));
    }

    // A load script's timer that asks for dice again and again opens no
    // window; a button asking ten times opens one.
    void diceOpenOnlyForAPress()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = prepare(QStringLiteral("dice"));
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QStringLiteral("/kostky.zt");
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, path, 1);
            QSqlDatabase db = QSqlDatabase::database();
            QVERIFY(scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("script"),
                                              QStringLiteral("setInterval(function() { q.dice(6);"
                                                             " q.diceAtScreenPos(10, 10, 6); }, 20);"),
                                              QRect(500, 300, 40, 40), QString(), QStringLiteral("onPageLoad"))
                    > 0);
            QVERIFY(scriptbudgetprogramInsert(db, pages.at(0), QStringLiteral("script"),
                                              QStringLiteral("for (var i = 0; i < 10; ++i) q.dice(6);"),
                                              scriptbudgetprogramFirstButton, QStringLiteral("images/tlacitko.png"))
                    > 0);
            document->commit();
        }
        QProcess process;
        const zt::xtest::PageOnScreen page = start(process, x, path);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(waitForLogged(QStringLiteral("q.diceAtScreenPos jen ve skriptu spuštěném stiskem"), 20));
        QCOMPARE(stateNow().value(QStringLiteral("roulettes")), QString());
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramFirstButton)));
        const QMap<QString, QString> shown = stateWhen(
            [](const QMap<QString, QString> &s) { return !s.value(QStringLiteral("roulettes")).isEmpty(); });
        QCOMPARE(shown.value(QStringLiteral("roulettes")).split(QLatin1Char(';')).size(), 1);
        QVERIFY(waitForLogged(QStringLiteral("q.dice: kostka skriptu je už otevřená"), 9));
        QCOMPARE(stateNow().value(QStringLiteral("roulettes")).split(QLatin1Char(';')).size(), 1);
        finish(process, x, path);
    }

    // Unsaved edits, then a button whose script never returns: the program
    // ends within the watchdog's time; started again it has the edits in the
    // document, says why, and the button runs nothing.
    void endlessLoopEndsTheProgramKeepingTheWork()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = prepare(QStringLiteral("stuck"));
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QStringLiteral("/smycka.zt");
        int button = -1;
        {
            std::unique_ptr<zt::ScrivoFile> document;
            const QList<int> pages = newDocument(document, path, 1);
            button = scriptbudgetprogramInsert(QSqlDatabase::database(), pages.at(0), QStringLiteral("script"),
                                               QStringLiteral("while (true) {}"), scriptbudgetprogramFirstButton,
                                               QStringLiteral("images/tlacitko.png"));
            QVERIFY(button > 0);
            document->commit();
        }
        QProcess process;
        zt::xtest::PageOnScreen page = start(process, x, path);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // The unsaved edit: a second page.
        command("invoke on_actionInsPage_triggered");
        ++commandsSent;
        QCOMPARE(stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageCount")) == "2"; })
                     .value(QStringLiteral("pageCount")),
                 QStringLiteral("2"));
        command("invoke on_actionPrevPage_triggered");
        ++commandsSent;
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("1")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("1"));
        page = zt::xtest::findPageOnScreen(x, scriptbudgetprogramBlue, scriptbudgetprogramReference, 30000);
        QVERIFY2(page.isValid(), "the first page is not on the screen again");
        QCOMPARE(zt::xtest::readRows(path, QStringLiteral("select count(*) as n from pages")).value(0).value("n").toInt(),
                 1);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramFirstButton)));
        QVERIFY2(process.waitForFinished(60000), "the program did not end");
        qInfo("the stuck program ended after %lld ms", clock.elapsed());
        QCOMPARE(process.exitCode(), 75);

        // Started again: the message, the edit in the file, the scripts off.
        QVERIFY(launch(process, path));
        const QString title = QStringLiteral("Skripty dokumentu vypnuty");
        const QStringList told = waitForDescribedFront(m_described, title, 60000);
        QVERIFY2(told.contains(title), qPrintable(told.join(QLatin1Char('|'))));
        const QString text = told.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("běžel bez konce")) && text.contains(QStringLiteral("jsou v něm zpět"))
                     && text.contains(QStringLiteral("smycka.zt")),
                 qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("script-watchdog-notice.png"));
        Keyboard keys;
        QVERIFY2(answerFront(keys, x, title, title), "the message did not go");
        QCOMPARE(zt::xtest::readRows(path, QStringLiteral("select count(*) as n from pages")).value(0).value("n").toInt(),
                 2);
        zt::xtest::waitForShownPage(probePath);
        page = zt::xtest::findPageOnScreen(x, scriptbudgetprogramBlue, scriptbudgetprogramReference, 30000);
        QVERIFY2(page.isValid(), "the page is not on the screen after the restart");
        QVERIFY(zt::xtest::clickOnScreen(x, scriptbudgetprogramCentre(page, scriptbudgetprogramFirstButton)));
        QVERIFY(waitForLogged(QStringLiteral("Skript položky %1 nespuštěn: skripty dokumentu jsou vypnuté").arg(button)));
        // The window answers.
        QCOMPARE(stateNow().value(QStringLiteral("pageCount")), QStringLiteral("2"));
        QCOMPARE(process.state(), QProcess::Running);
        finish(process, x, path);
    }
};

ZT_TEST_MAIN(TestScriptBudgetProgram)
#include "tst_scriptbudgetprogram.moc"
