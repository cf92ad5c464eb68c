// test-needs: xvfb
// The staged program with a page of a green rectangle, a red picture and two
// script items: the first moves the rectangle, hides the picture for good and
// keeps a value; the second reads the value and turns the page. Saved and
// opened again, the rectangle is back at its stored place and the picture
// stays hidden. q.vkeyb() of a pressed script item and "Plovoucí klávesnice"
// start the on-screen keyboard once; a missing keyboard program does nothing,
// silently. Runs of one item get fresh pages behind the include script of the
// lowest id, and draw, mark and press picture buttons on the page without
// writing anything.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QStyleHints>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor scriptprogramGreen(32, 192, 64);
const QColor scriptprogramBlue(40, 60, 220);
const QColor scriptprogramRed(230, 20, 20);
const QColor scriptprogramMagenta(230, 0, 230);
const QColor scriptprogramCyan(0, 200, 220);
// The reference square that tells where the page lies on the screen.
const QRect scriptprogramReference(600, 400, 40, 40);

// Looks at the screen until the colour is gone (true) or timeoutMs passed.
bool scriptprogramWaitForNoColour(XClient &x, const QColor &colour, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (zt::xtest::findColour(x.grabScreen(), colour, 10).isEmpty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QVariantMap scriptprogramRow(const QString &path, int id)
{
    for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
        if (row.value(QStringLiteral("id")).toInt() == id)
            return row;
    }
    return QVariantMap();
}

// Waits until the screen point shows the colour (true) or timeoutMs passed.
bool scriptprogramShowsAt(XClient &x, const QPoint &at, const QColor &colour, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    do {
        const QImage screen = x.grabScreen();
        if (screen.valid(at)) {
            const QRgb p = screen.pixel(at);
            if (std::abs(qRed(p) - colour.red()) <= 10 && std::abs(qGreen(p) - colour.green()) <= 10
                && std::abs(qBlue(p) - colour.blue()) <= 10)
                return true;
        }
        QThread::msleep(50);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

// Whether the screen point shows the colour now.
bool scriptprogramShowsNow(XClient &x, const QPoint &at, const QColor &colour)
{
    return scriptprogramShowsAt(x, at, colour, 0);
}

} // namespace

class TestScriptProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // Starts the program on the document; the page's place on the screen.
    zt::xtest::PageOnScreen start(QProcess &process, XClient &x, const QString &path, unsigned long *window)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForShownPage(probePath);
        *window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 20000);
        if (!*window)
            return zt::xtest::PageOnScreen();
        zt::xtest::waitForStillScreen(x);
        return zt::xtest::findPageOnScreen(x, scriptprogramBlue, scriptprogramReference);
    }

    // The green rectangle on the screen, in page units (its top-left corner).
    static QPointF greenAt(XClient &x, const zt::xtest::PageOnScreen &page)
    {
        const QRect green = zt::xtest::findColour(x.grabScreen(), scriptprogramGreen, 10);
        return green.isEmpty() ? QPointF(-1, -1) : (QPointF(green.topLeft()) - page.origin) / page.scale;
    }

private slots:
    void scriptsActOnThePage()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/skripty.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        const QString media = folder + QStringLiteral("/images/");
        for (const auto &picture : {qMakePair(QStringLiteral("obraz.png"), scriptprogramRed),
                                    qMakePair(QStringLiteral("posun.png"), scriptprogramMagenta),
                                    qMakePair(QStringLiteral("dalsi.png"), scriptprogramCyan)}) {
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(picture.second);
            QVERIFY(image.save(media + picture.first));
        }
        int rect = -1;
        int picture = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Skripty");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            const int pageId = document.pageIdByOrd(1);
            QSqlDatabase db = QSqlDatabase::database();
            QString error;
            rect = zt::xtest::addRectRow(db, pageId, QRect(100, 100, 100, 100), QStringLiteral("#ff20c040"),
                                         QStringLiteral("#ff20c040"), &error);
            QVERIFY2(rect > 0, qPrintable(error));
            QVERIFY2(zt::xtest::addRectRow(db, pageId, scriptprogramReference, QStringLiteral("#ff283cdc"),
                                           QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            picture = zt::xtest::addItemRow(db, pageId, QStringLiteral("image"), QStringLiteral("images/obraz.png"),
                                            QRect(400, 100, 80, 80), 60, {{QStringLiteral("prev_img"), QString()}});
            QVERIFY(picture > 0);
            const QString first = QStringLiteral("q.move(%1, 200, 0); q.setItemHidden(%2); q.set('krok', 'prvni');")
                                      .arg(rect)
                                      .arg(picture);
            const QString second = QStringLiteral("if (q.get('krok') == 'prvni') q.gotoPage(2);");
            QVERIFY(zt::xtest::addItemRow(db, pageId, QStringLiteral("script"), first, QRect(120, 400, 80, 80), 60,
                                          {{QStringLiteral("prev_img"), QStringLiteral("images/posun.png")}})
                    > 0);
            QVERIFY(zt::xtest::addItemRow(db, pageId, QStringLiteral("script"), second, QRect(320, 400, 80, 80), 60,
                                          {{QStringLiteral("prev_img"), QStringLiteral("images/dalsi.png")}})
                    > 0);
            document.commit();
        }
        const QVariantMap rectBefore = scriptprogramRow(path, rect);
        QVERIFY(!rectBefore.isEmpty());

        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(process, x, path, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            QVERIFY(!zt::xtest::findColour(x.grabScreen(), scriptprogramRed, 10).isEmpty());
            const QPointF before = greenAt(x, page);
            QVERIFY2(QLineF(before, QPointF(100, 100)).length() < 3, qPrintable(QStringLiteral("%1 %2").arg(before.x()).arg(before.y())));

            // The first script item moves the rectangle and hides the picture.
            const QRect green = zt::xtest::findColour(x.grabScreen(), scriptprogramGreen, 10);
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(160, 440)));
            zt::xtest::waitForColourChange(x, scriptprogramGreen, green, 15000);
            QVERIFY(scriptprogramWaitForNoColour(x, scriptprogramRed, 15000));
            zt::xtest::waitForStillScreen(x);
            const QPointF moved = greenAt(x, page);
            QVERIFY2(QLineF(moved, QPointF(300, 100)).length() < 3, qPrintable(QStringLiteral("%1 %2").arg(moved.x()).arg(moved.y())));

            // The second reads the value and turns to page 2.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(360, 440)));
            QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd")),
                     QStringLiteral("2"));

            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1"));
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_Return));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
            QCOMPARE(process.exitCode(), 0);
        }

        // The move was the page's only: the row is as it was; the hiding stays.
        QCOMPARE(scriptprogramRow(path, rect), rectBefore);
        QCOMPARE(scriptprogramRow(path, picture).value(QStringLiteral("hidden")).toInt(), 1);
        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(process, x, path, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            const QPointF shown = greenAt(x, page);
            QVERIFY2(QLineF(shown, QPointF(100, 100)).length() < 3, qPrintable(QStringLiteral("%1 %2").arg(shown.x()).arg(shown.y())));
            QVERIFY(zt::xtest::findColour(x.grabScreen(), scriptprogramRed, 10).isEmpty());
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_Escape));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
    }

    // The on-screen keyboard: a recording stand-in named onboard, first on
    // the PATH, is started by q.vkeyb() of a pressed script item, and again
    // by "Plovoucí klávesnice" while the first still runs; each is a process
    // of its own that stays when the program ends.
    void onScreenKeyboardStartsAtEachUse()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("keyboard"));
        const QString path = folder + QStringLiteral("/klavesnice.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QImage icon(60, 60, QImage::Format_RGB32);
        icon.fill(scriptprogramMagenta);
        QVERIFY(icon.save(folder + QStringLiteral("/images/klavesnice.png")));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Klávesnice");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.pageIdByOrd(1);
            QSqlDatabase db = QSqlDatabase::database();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, pageId, scriptprogramReference, QStringLiteral("#ff283cdc"),
                                           QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            QVERIFY(zt::xtest::addItemRow(db, pageId, QStringLiteral("script"), QStringLiteral("q.vkeyb();"),
                                          QRect(120, 400, 80, 80), 60,
                                          {{QStringLiteral("prev_img"), QStringLiteral("images/klavesnice.png")}})
                    > 0);
            document.commit();
        }
        // The stand-in writes its process id and waits, as a keyboard does.
        const QString bin = TestEnv::freshDir(QStringLiteral("keyboard-bin"));
        const QString record = TestEnv::freshDir(QStringLiteral("keyboard-record")) + QStringLiteral("/starts.txt");
        {
            QFile standIn(bin + QStringLiteral("/onboard"));
            QVERIFY(standIn.open(QIODevice::WriteOnly));
            standIn.write("#!/bin/sh\necho $$ >> \"$ZT_TEST_KEYBOARD_RECORD\"\nexec sleep 120\n");
            standIn.close();
            QVERIFY(standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const auto starts = [&record]() {
            QFile file(record);
            if (!file.open(QIODevice::ReadOnly))
                return QStringList();
            return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        const QByteArray pathBefore = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + pathBefore);
        qputenv("ZT_TEST_KEYBOARD_RECORD", QFile::encodeName(record));
        QProcess process;
        unsigned long window = 0;
        const zt::xtest::PageOnScreen page = start(process, x, path, &window);
        qputenv("PATH", pathBefore);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The script item pressed: the keyboard starts.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(160, 440)));
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 1, 10000);
        // "Plovoucí klávesnice" while it runs: started once more.
        command("trigger actionLaunchFloatKeyb");
        ++commandsSent;
        stateNow();
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), 2, 10000);
        // The keyboards stay when the program ends.
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
        for (const QString &pid : starts()) {
            QVERIFY2(QFileInfo::exists(QStringLiteral("/proc/") + pid), qPrintable(pid));
            QProcess::execute(QStringLiteral("kill"), {pid});
        }
        qunsetenv("ZT_TEST_KEYBOARD_RECORD");
    }

    void missingKeyboardDoesNothing()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("nokeyboard"));
        const QString path = folder + QStringLiteral("/bez.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Bez klávesnice");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.pageIdByOrd(1), scriptprogramReference,
                                           QStringLiteral("#ff283cdc"), QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            document.commit();
        }
        // A program tree of the test's own whose zt.ini names a keyboard
        // program that is not there.
        const QString tree = TestEnv::freshDir(QStringLiteral("nokeyboard-tree"));
        const QString program =
            zt::xtest::programTreeWithDataRoot(tree, TestEnv::freshDir(QStringLiteral("nokeyboard-store")));
        QVERIFY(!program.isEmpty());
        {
            QFile ini(tree + QStringLiteral("/zt.ini"));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(ini.readAll());
            ini.close();
            text.replace(QRegularExpression(QStringLiteral("(^|\n)vkeyb=[^\r\n]*")),
                         QStringLiteral("\\1vkeyb=") + folder + QStringLiteral("/klavesnice-neni"));
            QVERIFY(text.contains(QStringLiteral("klavesnice-neni")));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(text.toUtf8());
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath, program));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - bez.zt"), 20000);
        QVERIFY(window);
        command("trigger actionLaunchFloatKeyb");
        ++commandsSent;
        // The command has run to its end with nothing in front: no message
        // waits for an answer.
        stateNow();
        const QString described = TestEnv::freshDir(QStringLiteral("nokeyboard-front")) + QStringLiteral("/front.txt");
        const QStringList front = waitForDescribedFront(described, QStringLiteral("-"));
        QVERIFY2(front.value(0) == QStringLiteral("-"), qPrintable(front.join('|')));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
    }

    // Every run gets a fresh page with the include script of the lowest id in
    // front: a variable of one run is not there in the next, and a timer of
    // the run before never fires once the item ran again. Lines, rectangles
    // and texts go onto the page only with detWin false; a picture button
    // reads as pressed twice. None of it is in the saved document.
    void runsDrawingAndButtons()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("drawing"));
        const QString path = folder + QStringLiteral("/kresba.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        const QStringList buttons = {QStringLiteral("beh"), QStringLiteral("cary"), QStringLiteral("tlacitko"),
                                     QStringLiteral("stisk")};
        const QList<QColor> shades = {QColor(250, 220, 0), QColor(250, 140, 0), QColor(120, 120, 120),
                                      QColor(120, 70, 20)};
        for (int i = 0; i < buttons.size(); ++i) {
            QImage icon(60, 60, QImage::Format_RGB32);
            icon.fill(shades.at(i));
            QVERIFY(icon.save(folder + QStringLiteral("/images/%1.png").arg(buttons.at(i))));
        }
        const QString mark = QStringLiteral("function f_mark(c) { q.drawRect(700, 40, 40, 40, c, c, 0, 1, false); }");
        const QString runs = QStringLiteral(
            "var n = q.get('drawing-runs'); n = n ? parseInt(n) + 1 : 1; q.set('drawing-runs', '' + n);\n"
            "f_mark('#ff20c040');\n"
            "var c = typeof x == 'undefined' ? '#ff20c040' : '#ffe600e6';\n"
            "q.drawRect(100 + 60 * n, 200, 40, 40, c, c, 0, 1, false);\n"
            "var x = 1;\n"
            "setTimeout(function () { q.drawRect(100 + 60 * n, 300, 40, 40, '#ff00c8dc', '#ff00c8dc', 0, 1, false); }, 8000);");
        const QString lines = QStringLiteral(
            "q.drawLine(100, 450, 200, 0, '#ffe600e6', 10);\n"
            "q.drawLine(100, 500, 200, 0, '#ffe600e6', 10, false);\n"
            "q.drawEllipse(400, 440, 80, 80, '#ff00c8dc', '#ff00c8dc', 1, false);");
        const QString button = QStringLiteral("q.set('drawing-button', '' + q.showCustomButton(400, 200, 120, 60, 'Ahoj'));");
        const QString pressed = QStringLiteral(
            "var b = parseInt(q.get('drawing-button'));\n"
            "if (q.custButPressed(b) && q.custButPressed(b)) q.drawRect(560, 200, 40, 40, '#ffe600e6', '#ffe600e6', 0, 1, false);");
        int rowsBefore = 0;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kresba");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.pageIdByOrd(1);
            QSqlDatabase db = QSqlDatabase::database();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, pageId, scriptprogramReference, QStringLiteral("#ff283cdc"),
                                           QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            // Two include scripts: the one of the higher id, written first,
            // would mark in red.
            QVERIFY(zt::xtest::insertItemRow(db, {{QStringLiteral("id"), 70}, {QStringLiteral("pg_id"), pageId},
                                                  {QStringLiteral("type"), QStringLiteral("script")},
                                                  {QStringLiteral("name"), QStringLiteral("include")},
                                                  {QStringLiteral("src"), QString(mark).replace(QStringLiteral("c, c"),
                                                                                               QStringLiteral("'#ffe61414', '#ffe61414'"))},
                                                  {QStringLiteral("left"), 740}, {QStringLiteral("top"), 540},
                                                  {QStringLiteral("width"), 32}, {QStringLiteral("height"), 32},
                                                  {QStringLiteral("layer"), 112}, {QStringLiteral("hidden"), 1}})
                    == 70);
            QVERIFY(zt::xtest::insertItemRow(db, {{QStringLiteral("id"), 30}, {QStringLiteral("pg_id"), pageId},
                                                  {QStringLiteral("type"), QStringLiteral("script")},
                                                  {QStringLiteral("name"), QStringLiteral("include")},
                                                  {QStringLiteral("src"), mark}, {QStringLiteral("left"), 700},
                                                  {QStringLiteral("top"), 540}, {QStringLiteral("width"), 32},
                                                  {QStringLiteral("height"), 32}, {QStringLiteral("layer"), 112},
                                                  {QStringLiteral("hidden"), 1}})
                    == 30);
            const QStringList scripts = {runs, lines, button, pressed};
            for (int i = 0; i < scripts.size(); ++i)
                QVERIFY(zt::xtest::addItemRow(db, pageId, QStringLiteral("script"), scripts.at(i),
                                              QRect(40 + 100 * i, 40, 60, 60), 112,
                                              {{QStringLiteral("prev_img"),
                                                QStringLiteral("images/%1.png").arg(buttons.at(i))}})
                        > 0);
            document.commit();
            rowsBefore = zt::xtest::readItemRows(path).size();
        }
        const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();

        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(process, x, path, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");

            // Two runs of the first item: each is fresh and marks green through
            // the include of the lower id; only the second run's timer fires.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(70, 70)));
            QVERIFY2(scriptprogramShowsAt(x, page.at(180, 220), scriptprogramGreen), "the first run drew nothing");
            QVERIFY2(scriptprogramShowsNow(x, page.at(720, 60), scriptprogramGreen), "not the include of the lower id");
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < 2 * doubleClick)
                QThread::msleep(50);
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(70, 70)));
            QVERIFY2(scriptprogramShowsAt(x, page.at(240, 220), scriptprogramGreen),
                     "the second run kept the first run's variable");
            // The timers wait 8 s, so that the second press comes before the
            // first run's timer would fire also on a busy machine.
            QVERIFY2(scriptprogramShowsAt(x, page.at(240, 320), scriptprogramCyan, 30000),
                     "the second run's timer did not fire");
            QVERIFY2(!scriptprogramShowsNow(x, page.at(180, 320), scriptprogramCyan),
                     "the first run's timer fired after its item ran again");
            QVERIFY(!scriptprogramShowsNow(x, page.at(720, 60), scriptprogramRed));

            // Lines: the one for the detail window (none open) is not drawn.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(170, 70)));
            QVERIFY2(scriptprogramShowsAt(x, page.at(200, 500), scriptprogramMagenta), "the page's line is not drawn");
            QVERIFY2(scriptprogramShowsAt(x, page.at(440, 480), scriptprogramCyan), "the ellipse is not drawn");
            QVERIFY2(!scriptprogramShowsNow(x, page.at(200, 450), scriptprogramMagenta),
                     "a line went onto the page without a detail window");

            // The picture button, pressed, reads as pressed twice.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(270, 70)));
            // The bulb picture of the button covers the white page there.
            pause.restart();
            while (scriptprogramShowsNow(x, page.at(420, 230), Qt::white) && pause.elapsed() < 15000)
                QThread::msleep(50);
            QVERIFY2(!scriptprogramShowsNow(x, page.at(420, 230), Qt::white), "no picture button");
            zt::xtest::waitForStillScreen(x);
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(460, 230)));
            pause.restart();
            while (pause.elapsed() < 2 * doubleClick)
                QThread::msleep(50);
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(370, 70)));
            QVERIFY2(scriptprogramShowsAt(x, page.at(580, 220), scriptprogramMagenta), "the button did not read as pressed");
            zt::xtest::saveScreenshot(x, QStringLiteral("script-drawing.png"));

            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1"));
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_Return));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }

        // Nothing was written: the same rows, and the page opened again shows
        // none of the drawings.
        QCOMPARE(zt::xtest::readItemRows(path).size(), rowsBefore);
        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(process, x, path, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            QVERIFY(!scriptprogramShowsNow(x, page.at(180, 220), scriptprogramGreen));
            QVERIFY(!scriptprogramShowsNow(x, page.at(200, 500), scriptprogramMagenta));
            QVERIFY(!scriptprogramShowsNow(x, page.at(580, 220), scriptprogramMagenta));
            QVERIFY(x.requestClose(window));
            if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
                QVERIFY(x.tapKey(XK_Escape));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
    }
};

ZT_TEST_MAIN(TestScriptProgram)
#include "tst_scriptprogram.moc"
