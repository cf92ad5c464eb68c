// test-needs: xvfb
// The staged program draws on a page by hand: three pen strokes and one
// highlighter stroke, then the eraser takes a piece out of one of them. The
// save stores the drawing as one picture and one "freehand" row; opened again,
// the page shows exactly what it showed before the save. Unsaved strokes stay
// on the page while a pasted shape and a new ruling rebuild it, and the undo
// takes back the paste and then the later stroke, in the saved file too. A
// stroke drawn out of the page into the margin beside it goes on past the
// page's edge.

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

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The rectangle on the page that shows where the page lies on the screen.
const QColor freehandprogramMark(32, 192, 64);

bool freehandprogramIsDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The program started on the document, with its command file and state probe.
class Program {
public:
    QString probePath;
    QString commandsPath;
    QProcess process;

    bool start(const QString &document)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probePath, commandsPath)
               && zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000)
                          .value(QStringLiteral("startDone"))
                      == QLatin1String("1");
    }

    void command(const QByteArray &line)
    {
        QFile f(commandsPath);
        if (f.open(QIODevice::Append))
            f.write(line + '\n');
        f.close();
        // The window reads the file on its timer.
        QThread::msleep(600);
    }
};

// The page's rectangle mark once it is on the screen.
QRect freehandprogramWaitForMark(XClient &x, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QRect found = zt::xtest::findColour(x.grabScreen(), freehandprogramMark);
        if (!found.isEmpty())
            return found;
        QThread::msleep(200);
    }
    return QRect();
}

QList<QPoint> freehandprogramLine(const QPoint &from, const QPoint &to, int steps)
{
    QList<QPoint> points;
    for (int i = 1; i <= steps; ++i)
        points << from + (to - from) * i / steps;
    return points;
}

// A document of one page with the green square at (40, 40) as the page's mark;
// the page's id, or -1 with the reason in *error.
int freehandprogramWriteDocument(const QString &path, const QString &name, QString *error)
{
    zt::DocumentRecord record;
    record.name = name;
    zt::ScrivoFile document(path, record);
    const int pageId = document.actPageId();
    if (zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(40, 40, 60, 60), QStringLiteral("#ff20c040"),
                              QStringLiteral("#ff20c040"), error)
        == -1)
        return -1;
    document.commit();
    return pageId;
}

// The program driven through its command file, each command waited for until
// the window's state file counts it as run.
class InkProgram {
public:
    QString probePath;
    QString commandsPath;
    QProcess process;
    int sent = 0;

    bool start(const QString &document)
    {
        probePath = TestEnv::freshDir(QStringLiteral("inkprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("inkcommands")) + QStringLiteral("/commands.txt");
        sent = 0;
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probePath, commandsPath)
               && zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")) == QLatin1String("1");
    }

    // Waits for the window and for the page's mark on the screen, which tells
    // where the page lies and at which zoom.
    unsigned long window = 0;
    QRect mark;
    double scale = 1;
    QPoint origin;
    bool show(XClient &x, const QString &title)
    {
        window = x.waitForWindow(title, 20000);
        if (!window) {
            qWarning("no window with the document's title");
            return false;
        }
        mark = freehandprogramWaitForMark(x, 20000);
        if (mark.isEmpty()) {
            qWarning("the page is not on the screen");
            return false;
        }
        scale = mark.width() / 60.0;
        origin = mark.topLeft() - QPoint(qRound(40 * scale), qRound(40 * scale));
        return true;
    }
    QPoint screen(double px, double py) const { return origin + QPoint(qRound(px * scale), qRound(py * scale)); }

    // The state once the command has run.
    QMap<QString, QString> run(const QByteArray &line)
    {
        if (!zt::xtest::appendCommand(commandsPath, line))
            return {};
        const QString count = QString::number(++sent);
        const QMap<QString, QString> state =
            zt::xtest::waitForProbe(probePath, QStringLiteral("commandsRun"), count, 30000);
        return state.value(QStringLiteral("commandsRun")) == count ? state : QMap<QString, QString>();
    }
};

// Waits until the screen pixel is dark (or light) as asked.
bool freehandprogramWaitForDark(XClient &x, const QPoint &at, bool dark, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    do {
        if (freehandprogramIsDark(x.grabScreen().pixel(at)) == dark)
            return true;
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

} // namespace

class TestFreeHandProgram : public QObject {
    Q_OBJECT

private slots:
    void drawnEraseSavedAndShownAgain()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/kresba.zt");
        QString error;
        const int pageId = freehandprogramWriteDocument(path, QStringLiteral("Kresba"), &error);
        QVERIFY2(pageId > 0, qPrintable(error));

        QImage before;
        QRect area;
        QList<QPoint> strokeStarts;
        QPoint erased;
        QPoint kept;
        double scale = 1;
        QPoint pageOrigin;
        {
            Program program;
            QVERIFY2(program.start(path), "the program did not start");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
            QVERIFY2(window, "no window with the document's title");
            const QRect mark = freehandprogramWaitForMark(x, 20000);
            QVERIFY2(!mark.isEmpty(), "the page is not on the screen");
            scale = mark.width() / 60.0;
            pageOrigin = mark.topLeft() - QPoint(qRound(40 * scale), qRound(40 * scale));
            const auto screen = [&](double px, double py) {
                return pageOrigin + QPoint(qRound(px * scale), qRound(py * scale));
            };

            // Three pen strokes...
            program.command("invoke selectToolById 3");
            for (int i = 0; i < 3; ++i) {
                const QPoint from = screen(150, 60 + 60 * i);
                const QPoint to = screen(400, 80 + 60 * i);
                strokeStarts << from;
                QVERIFY(x.drag(from, freehandprogramLine(from, to, 25)));
                QThread::msleep(200);
            }
            // ...one highlighter stroke across them...
            program.command("invoke selectToolById 10");
            const QPoint hFrom = screen(200, 40);
            QVERIFY(x.drag(hFrom, freehandprogramLine(hFrom, screen(260, 230), 25)));
            QThread::msleep(200);
            // ...and the eraser through the middle of the first stroke.
            program.command("invoke selectToolById 9");
            erased = screen(330, 72);
            kept = screen(170, 62);
            QVERIFY(x.drag(screen(330, 40), freehandprogramLine(screen(330, 40), screen(330, 100), 20)));
            QThread::msleep(200);
            program.command("invoke selectToolById 0");
            QVERIFY(x.movePointer(0, 0));
            QThread::msleep(800);

            area = QRect(screen(100, 20), screen(450, 260));
            before = x.grabScreen().copy(area);
            QVERIFY2(freehandprogramIsDark(x.grabScreen().pixel(kept)), "the pen stroke is not on the screen");
            QVERIFY2(!freehandprogramIsDark(x.grabScreen().pixel(erased)), "the eraser left the stroke");

            // The save is the fifth command; the window counts it once it has run.
            program.command("invoke on_actionSave_triggered");
            QCOMPARE(zt::xtest::waitForProbe(program.probePath, QStringLiteral("commandsRun"), QStringLiteral("5"))
                         .value(QStringLiteral("commandsRun")),
                     QStringLiteral("5"));
            QVERIFY(x.requestClose(window));
            // Nothing is left unsaved, so the program ends without asking.
            QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(program.process.exitCode(), 0);
        }
        // Both pictures are kept next to the test's files for a look when it fails.
        const QString shots = TestEnv::freshDir(QStringLiteral("shots"));
        before.save(shots + QStringLiteral("/before.png"));

        // One row and one picture for the page.
        QString src;
        QRect stored;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select src, left, top, width, height, layer from items "
                                     "where type = 'freehand' and pg_id = ?"));
            q.addBindValue(pageId);
            QVERIFY(q.exec() && q.next());
            src = q.value(0).toString();
            stored = QRect(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt());
            QCOMPARE(q.value(5).toInt(), 907);
            QVERIFY(!q.next());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
        QCOMPARE(src, QStringLiteral("images/user_images/fh%1.png").arg(pageId));
        const QImage picture(QFileInfo(path).absolutePath() + QLatin1Char('/') + src);
        QCOMPARE(picture.size(), stored.size());
        // The picture's pixels are those of the screen: drawn where the stroke
        // is shown, empty where the eraser went.
        const auto pictureAt = [&](const QPoint &onScreen) {
            const QPointF pagePoint = QPointF(onScreen - pageOrigin) / scale;
            return picture.pixel(qBound(0, int(pagePoint.x()) - stored.left(), picture.width() - 1),
                                 qBound(0, int(pagePoint.y()) - stored.top(), picture.height() - 1));
        };
        QCOMPARE(qAlpha(pictureAt(kept)), 255);
        QCOMPARE(qAlpha(pictureAt(erased)), 0);

        // Opened again, the page looks as it did before the save.
        {
            Program program;
            QVERIFY2(program.start(path), "the program did not start again");
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
            QVERIFY(window);
            QVERIFY(!freehandprogramWaitForMark(x, 20000).isEmpty());
            QVERIFY(x.movePointer(0, 0));
            QThread::msleep(800);
            const QImage after = x.grabScreen().copy(area);
            after.save(shots + QStringLiteral("/after.png"));
            QCOMPARE(after.size(), before.size());
            int differing = 0;
            for (int y = 0; y < after.height(); ++y)
                for (int xx = 0; xx < after.width(); ++xx) {
                    const QRgb a = after.pixel(xx, y);
                    const QRgb b = before.pixel(xx, y);
                    if (qAbs(qRed(a) - qRed(b)) > 8 || qAbs(qGreen(a) - qGreen(b)) > 8
                        || qAbs(qBlue(a) - qBlue(b)) > 8)
                        ++differing;
                }
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
            QVERIFY(x.requestClose(window));
            QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
        }
    }

    // Two strokes, then a copy of the square pasted and the page ruled: both
    // strokes stay shown. Two undos take the pasted square and the second
    // stroke; saved and opened again, the page holds the first stroke, the one
    // square and the ruling.
    void strokesSurvivePasteAndRulingThenUndo()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("inkdoc")) + QStringLiteral("/linky.zt");
        QString error;
        const int pageId = freehandprogramWriteDocument(path, QStringLiteral("Linky"), &error);
        QVERIFY2(pageId > 0, qPrintable(error));

        InkProgram program;
        QVERIFY2(program.start(path), "the program did not start");
        QVERIFY(program.show(x, QStringLiteral("Quorvane - linky.zt")));
        const unsigned long window = program.window;
        const QRect mark = program.mark;
        const double scale = program.scale;
        const QPoint origin = program.origin;
        const auto screen = [&](double px, double py) { return program.screen(px, py); };
        const QPoint first = screen(275, 200);
        const QPoint second = screen(275, 300);

        QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
        QVERIFY(x.drag(screen(150, 200), freehandprogramLine(screen(150, 200), screen(400, 200), 25)));
        QVERIFY2(freehandprogramWaitForDark(x, first, true), "the first stroke is not on the screen");
        QVERIFY(x.drag(screen(150, 300), freehandprogramLine(screen(150, 300), screen(400, 300), 25)));
        QVERIFY2(freehandprogramWaitForDark(x, second, true), "the second stroke is not on the screen");

        // The square selected with a click, copied and pasted.
        QVERIFY(!program.run("invoke selectToolById 0").isEmpty());
        QVERIFY(x.movePointer(mark.center().x(), mark.center().y()));
        QVERIFY(x.pressButton(true));
        QVERIFY(x.pressButton(false));
        QMap<QString, QString> state;
        for (int i = 0; i < 50 && state.value(QStringLiteral("selectedItems")) != QLatin1String("1"); ++i)
            state = program.run("invoke slot_unsavedChangeChanged");
        QCOMPARE(state.value(QStringLiteral("selectedItems")), QStringLiteral("1"));
        QVERIFY(!program.run("invoke on_actionCopy_triggered").isEmpty());
        state = program.run("invoke on_actionPaste_triggered");
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("rect:2"));
        QVERIFY(x.movePointer(0, 0));
        QVERIFY2(freehandprogramWaitForDark(x, first, true), "the first stroke went with the paste");
        QVERIFY2(freehandprogramWaitForDark(x, second, true), "the second stroke went with the paste");

        // Upravit > Stránka > Podklad > Linky.
        QVERIFY(!program.run("invoke on_actionGridLines_triggered").isEmpty());
        QVERIFY2(freehandprogramWaitForDark(x, first, true), "the first stroke went with the ruling");
        QVERIFY2(freehandprogramWaitForDark(x, second, true), "the second stroke went with the ruling");
        zt::xtest::saveScreenshot(x, QStringLiteral("strokes-after-paste-and-ruling.png"));

        QVERIFY(!program.run("invoke on_actionUndo_triggered").isEmpty());
        state = program.run("invoke on_actionUndo_triggered");
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        QVERIFY2(freehandprogramWaitForDark(x, second, false), "the undo left the second stroke");
        QVERIFY2(freehandprogramWaitForDark(x, first, true), "the undo took the first stroke");

        QVERIFY(!program.run("invoke on_actionSave_triggered").isEmpty());
        QVERIFY(x.requestClose(window));
        // Nothing is left unsaved, so the program ends without asking.
        QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
        QCOMPARE(program.process.exitCode(), 0);

        // The saved file: one square, the ruling, one picture with the first
        // stroke only.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        int squares = 0;
        QVariantMap drawing;
        for (const QVariantMap &row : rows) {
            if (row.value(QStringLiteral("type")) == QLatin1String("rect"))
                ++squares;
            if (row.value(QStringLiteral("type")) == QLatin1String("freehand")) {
                QVERIFY2(drawing.isEmpty(), "more than one drawing row");
                drawing = row;
            }
        }
        QCOMPARE(squares, 1);
        QVERIFY2(!drawing.isEmpty(), "no drawing row");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ruling"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select grid_type from pages where id = ?"));
            q.addBindValue(pageId);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toInt() % 256, 1);
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ruling"));
        const QImage picture(QFileInfo(path).absolutePath() + QLatin1Char('/')
                             + drawing.value(QStringLiteral("src")).toString());
        QVERIFY2(!picture.isNull(), "the drawing's picture does not read");
        const QRect stored(drawing.value(QStringLiteral("left")).toInt(), drawing.value(QStringLiteral("top")).toInt(),
                           drawing.value(QStringLiteral("width")).toInt(),
                           drawing.value(QStringLiteral("height")).toInt());
        QCOMPARE(picture.size(), stored.size());
        const QPointF drawn = QPointF(first - origin) / scale;
        const QPointF undone = QPointF(second - origin) / scale;
        // The screen shows the page a few units off its rows' positions; the
        // strokes are looked for around where they were drawn.
        const QRect aroundDrawn(drawn.toPoint() - QPoint(8, 8), QSize(17, 17));
        int alpha = 0;
        for (int py = aroundDrawn.top(); py <= aroundDrawn.bottom(); ++py)
            for (int px = aroundDrawn.left(); px <= aroundDrawn.right(); ++px)
                if (stored.contains(px, py))
                    alpha = qMax(alpha, qAlpha(picture.pixel(px - stored.left(), py - stored.top())));
        QCOMPARE(alpha, 255);
        QVERIFY(!stored.intersects(QRect(undone.toPoint() - QPoint(8, 8), QSize(17, 17))));

        // Opened again, the page shows the first stroke and not the second.
        InkProgram again;
        QVERIFY2(again.start(path), "the program did not start again");
        QCOMPARE(zt::xtest::readProbe(again.probePath).value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        const unsigned long reopened = x.waitForWindow(QStringLiteral("Quorvane - linky.zt"), 20000);
        QVERIFY(reopened);
        QCOMPARE(freehandprogramWaitForMark(x, 20000), mark);
        QVERIFY(x.movePointer(0, 0));
        QVERIFY2(freehandprogramWaitForDark(x, first, true), "the saved stroke is not shown");
        QVERIFY2(freehandprogramWaitForDark(x, second, false), "the undone stroke is shown");
        QVERIFY(x.requestClose(reopened));
        QVERIFY2(again.process.waitForFinished(30000), "the program did not end");
    }

    // Saved again and again, in one run and after the document was opened
    // again, the page's drawing has one row and one picture: each save writes
    // the other name of the pair and the picture it replaced is gone.
    // A stroke drawn from the page out into the margin beside it goes on
    // beyond the page's edge (strokes may run a page size past every edge), is
    // stored whole and is shown so again after reopening.
    void strokeRunsBeyondThePageEdge()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("edgedoc")) + QStringLiteral("/okraj.zt");
        QString error;
        const int pageId = freehandprogramWriteDocument(path, QStringLiteral("Okraj"), &error);
        QVERIFY2(pageId > 0, qPrintable(error));
        for (int run = 0; run < 2; ++run) {
            InkProgram program;
            QVERIFY2(program.start(path), "the program did not start");
            QVERIFY(program.show(x, QStringLiteral("Quorvane - okraj.zt")));
            const auto screen = [&](double px, double py) { return program.screen(px, py); };
            const QRect view = zt::xtest::locateOnScreen(program.commandsPath, QStringLiteral("view"));
            // The 800-wide page fits the view by its height, with margins beside it.
            const QPoint outside = screen(-25, 300);
            QVERIFY2(view.contains(screen(-45, 300)),
                     qPrintable(QStringLiteral("no margin left of the page: view %1,%2, page edge at %3")
                                    .arg(view.left()).arg(view.top()).arg(screen(0, 0).x())));
            if (run == 0) {
                QVERIFY2(!freehandprogramIsDark(x.grabScreen().pixel(outside)), "the margin is dark before drawing");
                QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
                QVERIFY(x.drag(screen(60, 300), freehandprogramLine(screen(60, 300), screen(-40, 300), 25)));
                QVERIFY(!program.run("invoke selectToolById 0").isEmpty());
                QVERIFY(x.movePointer(0, 0));
            }
            QVERIFY2(freehandprogramWaitForDark(x, screen(30, 300), true), "the stroke is not on the page");
            QVERIFY2(freehandprogramWaitForDark(x, outside, true),
                     run == 0 ? "the stroke stops at the page's edge" : "the stroke beyond the edge is not shown again");
            if (run == 0) {
                zt::xtest::saveScreenshot(x, QStringLiteral("freehand-beyond-edge.png"));
                QVERIFY(!program.run("invoke on_actionSave_triggered").isEmpty());
                // The stored picture starts left of the page.
                bool found = false;
                for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
                    if (row.value(QStringLiteral("type")) != QLatin1String("freehand"))
                        continue;
                    found = true;
                    QCOMPARE(row.value(QStringLiteral("pg_id")).toInt(), pageId);
                    QVERIFY2(row.value(QStringLiteral("left")).toInt() <= -40,
                             qPrintable(row.value(QStringLiteral("left")).toString()));
                }
                QVERIFY2(found, "no freehand row after the save");
            }
            QVERIFY(x.requestClose(program.window));
            QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(program.process.exitCode(), 0);
        }
    }

    void drawingSavedAgainKeepsOnePicture()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("againdoc")) + QStringLiteral("/znovu.zt");
        QString error;
        const int pageId = freehandprogramWriteDocument(path, QStringLiteral("Znovu"), &error);
        QVERIFY2(pageId > 0, qPrintable(error));
        const QString pictures = QFileInfo(path).absolutePath() + QStringLiteral("/images/user_images");
        QStringList names;
        for (int run = 0; run < 2; ++run) {
            InkProgram program;
            QVERIFY2(program.start(path), "the program did not start");
            QVERIFY(program.show(x, QStringLiteral("Quorvane - znovu.zt")));
            const unsigned long window = program.window;
            const auto screen = [&](double px, double py) { return program.screen(px, py); };
            for (int save = 0; save < 2; ++save) {
                const double y = 150 + 60 * (2 * run + save);
                QVERIFY(!program.run("invoke selectToolById 3").isEmpty());
                QVERIFY(x.drag(screen(150, y), freehandprogramLine(screen(150, y), screen(400, y), 25)));
                QVERIFY2(freehandprogramWaitForDark(x, screen(275, y), true), "the stroke is not on the screen");
                QVERIFY(!program.run("invoke selectToolById 0").isEmpty());
                QVERIFY(!program.run("invoke on_actionSave_triggered").isEmpty());
                QStringList drawings;
                for (const QVariantMap &row : zt::xtest::readItemRows(path))
                    if (row.value(QStringLiteral("type")) == QLatin1String("freehand"))
                        drawings << QFileInfo(row.value(QStringLiteral("src")).toString()).fileName();
                QCOMPARE(drawings.size(), 1);
                QCOMPARE(QDir(pictures).entryList(QDir::Files), drawings);
                names << drawings;
            }
            QVERIFY(x.requestClose(window));
            QVERIFY2(program.process.waitForFinished(30000), "the program did not end");
            QCOMPARE(program.process.exitCode(), 0);
        }
        // The two names of the pair take turns.
        QCOMPARE(names, (QStringList{QStringLiteral("fh%1.png").arg(pageId), QStringLiteral("fh%1-0000.png").arg(pageId),
                                     QStringLiteral("fh%1.png").arg(pageId), QStringLiteral("fh%1-0000.png").arg(pageId)}));
    }
};

ZT_TEST_MAIN(TestFreeHandProgram)
#include "tst_freehandprogram.moc"
