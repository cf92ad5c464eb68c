// test-needs: xvfb
// The staged program draws on a page like a user: a rectangle with the
// rectangle tool and an ellipse with the ellipse tool, dragged with the mouse;
// a rubber band of the select tool takes both, the arrow keys move them, one
// undo takes back the last stored step, and the saved file, opened again, holds
// both rows at their moved places.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor toolsprogramMarker(32, 192, 64);

// "type left,top width x height" of the drawn rows (layer 112), by id.
QStringList toolsprogramRows(const QString &path, const QString &connection)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return rows;
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("select type, left, top, width, height from items where layer = 112 order by id"))) {
            while (q.next())
                rows << QStringLiteral("%1 %2,%3 %4x%5")
                            .arg(q.value(0).toString())
                            .arg(q.value(1).toInt())
                            .arg(q.value(2).toInt())
                            .arg(q.value(3).toInt())
                            .arg(q.value(4).toInt());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The rows once the file shows the expected number of them.
QStringList toolsprogramWaitRows(const QString &path, int count, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QStringList rows;
    int round = 0;
    while (timer.elapsed() < timeoutMs) {
        rows = toolsprogramRows(path, QStringLiteral("look%1").arg(round++));
        if (rows.size() == count)
            return rows;
        QThread::msleep(200);
    }
    return rows;
}

void toolsprogramCommand(const QString &file, const QString &line)
{
    QFile f(file);
    if (f.open(QIODevice::Append))
        f.write(line.toUtf8() + '\n');
    f.close();
    QThread::msleep(400);
}

// The staged program on a new document whose page holds a green square at
// (50, 50), 100 x 100: it shows where the page lies on the screen and at
// which zoom. A failed step fails the running test.
struct ToolsprogramRun {
    QString path;
    QString commands;
    QProcess process;
    unsigned long window = 0;
    double scale = 1;
    QPointF origin;

    void start(XClient &x, const QString &fileName, const QString &title)
    {
        path = TestEnv::freshDir(QStringLiteral("doc")) + QLatin1Char('/') + fileName;
        {
            zt::DocumentRecord record;
            record.name = title;
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(50, 50, 100, 100),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            document.commit();
        }
        const QString folder = TestEnv::freshDir(QStringLiteral("probe"));
        const QString probePath = folder + QStringLiteral("/state.txt");
        commands = folder + QStringLiteral("/commands.txt");
        QFile(commands).open(QIODevice::WriteOnly);
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commands));
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        window = x.waitForWindow(QStringLiteral("Quorvane - ") + fileName, 20000);
        QVERIFY2(window, "no window with the document's title");
        const QRect marker = zt::xtest::waitForColourChange(x, toolsprogramMarker, QRect(), 20000);
        QVERIFY2(!marker.isEmpty(), "the page's green square is not on the screen");
        scale = marker.width() / 100.0;
        origin = QPointF(marker.topLeft()) - QPointF(50, 50) * scale;
    }
    // A point of the page on the screen.
    QPoint screen(double sx, double sy) const { return (origin + QPointF(sx, sy) * scale).toPoint(); }
};

} // namespace

class TestToolsProgram : public QObject {
    Q_OBJECT

private slots:
    void drawSelectMoveAndSave()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        ToolsprogramRun run;
        run.start(x, QStringLiteral("kresba.zt"), QStringLiteral("Kresba"));
        if (QTest::currentTestFailed())
            return;
        const QString &path = run.path;
        const QString &commands = run.commands;
        QProcess &process = run.process;
        const unsigned long window = run.window;
        const double scale = run.scale;
        const auto screen = [&](double sx, double sy) { return run.screen(sx, sy); };

        // A rectangle from (300, 200) to (420, 280) of the page.
        toolsprogramCommand(commands, QStringLiteral("invoke selectToolById 1"));
        QVERIFY(x.drag(screen(300, 200), zt::xtest::handPath(screen(300, 200), screen(420, 280))));
        QThread::msleep(400);
        // An ellipse around (600, 250), dragged 50 right and 30 down.
        toolsprogramCommand(commands, QStringLiteral("invoke selectToolById 4"));
        QVERIFY(x.drag(screen(600, 250), zt::xtest::handPath(screen(600, 250), screen(650, 280))));
        QThread::msleep(400);

        toolsprogramCommand(commands, QStringLiteral("invoke on_actionSave_triggered"));
        const QStringList drawn = toolsprogramWaitRows(path, 2, 10000);
        QCOMPARE(drawn.size(), 2);
        QVERIFY2(drawn.at(0).startsWith(QStringLiteral("rect ")) && drawn.at(1).startsWith(QStringLiteral("ellipse ")),
                 qPrintable(drawn.join(QLatin1Char('|'))));
        // The drawn sizes, give or take the rounding of screen pixels.
        const double slack = 2 / scale + 1;
        const auto size = [](const QString &row) { return row.section(QLatin1Char(' '), 2).split(QLatin1Char('x')); };
        QVERIFY2(std::abs(size(drawn.at(0)).at(0).toInt() - 120) <= slack, qPrintable(drawn.at(0)));
        QVERIFY2(std::abs(size(drawn.at(0)).at(1).toInt() - 80) <= slack, qPrintable(drawn.at(0)));
        QVERIFY2(std::abs(size(drawn.at(1)).at(0).toInt() - 100) <= 2 * slack, qPrintable(drawn.at(1)));
        QVERIFY2(std::abs(size(drawn.at(1)).at(1).toInt() - 60) <= 2 * slack, qPrintable(drawn.at(1)));

        // The select tool (the ellipse tool gave way to it) takes both with a
        // rubber band from an empty place, the square left out.
        QVERIFY(x.drag(screen(250, 170), zt::xtest::handPath(screen(250, 170), screen(700, 320))));
        QThread::msleep(400);
        // Three steps right and two down.
        for (unsigned long key : {XK_Right, XK_Right, XK_Right, XK_Down, XK_Down}) {
            QVERIFY(x.tapKey(key));
            QThread::msleep(150);
        }
        QThread::msleep(400);
        // One undo step takes back the last stored row change: the last key
        // press of one of the two items (each item's move is a step of its own).
        toolsprogramCommand(commands, QStringLiteral("invoke on_actionUndo_triggered"));
        QThread::msleep(500);
        const int movedX = 3;
        const int movedY = 2;
        toolsprogramCommand(commands, QStringLiteral("invoke on_actionSave_triggered"));
        QThread::msleep(1000);

        QVERIFY(x.requestClose(window));
        // Saved already: any question still coming is answered with its default.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000)) {
            QThread::msleep(300);
            QVERIFY(x.tapKey(XK_Return));
        }
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);

        // Opened again: both rows moved by the keys, sizes as drawn, one of them
        // a step less down after the undo.
        const QStringList reopened = toolsprogramRows(path, QStringLiteral("reopened"));
        QList<QStringList> expected{{}, {}};
        for (int undone = 0; undone < 2; ++undone) {
            for (int i = 0; i < drawn.size(); ++i) {
                const QString &row = drawn.at(i);
                const QStringList corner = row.section(QLatin1Char(' '), 1, 1).split(QLatin1Char(','));
                expected[undone] << QStringLiteral("%1 %2,%3 %4")
                                        .arg(row.section(QLatin1Char(' '), 0, 0))
                                        .arg(corner.at(0).toInt() + movedX)
                                        .arg(corner.at(1).toInt() + movedY - (i == undone ? 1 : 0))
                                        .arg(row.section(QLatin1Char(' '), 2));
            }
        }
        QVERIFY2(reopened == expected.at(0) || reopened == expected.at(1), qPrintable(reopened.join(QLatin1Char('|'))));
    }

    // The line tool shows its line while it is dragged and at once after the
    // release; Ctrl+A puts the selection handles around the whole line, and
    // the saved row holds its vector.
    void lineShowsWhileDrawnAndAfter()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        ToolsprogramRun run;
        run.start(x, QStringLiteral("cara.zt"), QStringLiteral("Čára"));
        if (QTest::currentTestFailed())
            return;
        const QString &path = run.path;
        const QString &commands = run.commands;
        QProcess &process = run.process;
        const unsigned long window = run.window;
        const auto screen = [&](double sx, double sy) { return run.screen(sx, sy); };
        QElapsedTimer timer;
        // Dark pixels (the tool bar's black pen) within 3 pixels of a point.
        const auto darkNear = [](const QImage &image, const QPoint &p) {
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (qGray(image.pixel(p + QPoint(dx, dy))) < 100)
                        return true;
            return false;
        };

        // From (250, 300) to (550, 200) of the page, the button held halfway.
        toolsprogramCommand(commands, QStringLiteral("invoke selectToolById 5"));
        const QPoint from = screen(250, 300);
        const QPoint half = screen(400, 250);
        const QPoint to = screen(550, 200);
        QVERIFY(x.movePointer(from.x(), from.y()));
        QThread::msleep(100);
        QVERIFY(x.pressButton(true));
        for (const QPoint &p : zt::xtest::handPath(from, half)) {
            QVERIFY(x.movePointer(p.x(), p.y()));
            QThread::msleep(20);
        }
        bool shownWhileDrawn = false;
        timer.restart();
        while (!shownWhileDrawn && timer.elapsed() < 5000) {
            QThread::msleep(100);
            const QImage image = x.grabScreen();
            shownWhileDrawn = darkNear(image, screen(300, 283)) && darkNear(image, screen(380, 257));
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("line-while-drawn.png"));
        for (const QPoint &p : zt::xtest::handPath(half, to)) {
            QVERIFY(x.movePointer(p.x(), p.y()));
            QThread::msleep(20);
        }
        QVERIFY(x.pressButton(false));
        QVERIFY2(shownWhileDrawn, "no line while the button is held");
        bool shownAfter = false;
        timer.restart();
        while (!shownAfter && timer.elapsed() < 5000) {
            QThread::msleep(100);
            const QImage image = x.grabScreen();
            shownAfter = darkNear(image, screen(300, 283)) && darkNear(image, screen(500, 217));
        }
        QVERIFY2(shownAfter, "no line after the release");

        // Ctrl+A with the select tool: the handles stand at the line's box,
        // not on one point.
        toolsprogramCommand(commands, QStringLiteral("invoke selectToolById 0"));
        QVERIFY(x.movePointer(screen(700, 500).x(), screen(700, 500).y()));
        toolsprogramCommand(commands, QStringLiteral("invoke on_actionSelAll_triggered"));
        QThread::msleep(500);
        const QImage selected = x.grabScreen();
        zt::xtest::saveScreenshot(x, QStringLiteral("line-selected.png"));
        QVERIFY2(darkNear(selected, screen(250, 300) + QPoint(-4, 4)) && darkNear(selected, screen(550, 200) + QPoint(4, -4)),
                 "no handles at the ends of the line's box");

        toolsprogramCommand(commands, QStringLiteral("invoke on_actionSave_triggered"));
        const QStringList drawn = toolsprogramWaitRows(path, 1, 10000);
        QCOMPARE(drawn.size(), 1);
        const QStringList corner = drawn.at(0).section(QLatin1Char(' '), 1, 1).split(QLatin1Char(','));
        const QStringList vector = drawn.at(0).section(QLatin1Char(' '), 2).split(QLatin1Char('x'));
        // Screen pixels and the zoom read from the square's size: a few units.
        const double slack = 10;
        QVERIFY2(drawn.at(0).startsWith(QStringLiteral("line ")) && std::abs(corner.at(0).toInt() - 250) <= slack
                     && std::abs(corner.at(1).toInt() - 300) <= slack && std::abs(vector.at(0).toInt() - 300) <= slack
                     && std::abs(vector.at(1).toInt() + 100) <= slack,
                 qPrintable(drawn.at(0)));
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000)) {
            QThread::msleep(300);
            QVERIFY(x.tapKey(XK_Return));
        }
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestToolsProgram)
#include "tst_toolsprogram.moc"
