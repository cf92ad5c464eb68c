// test-needs: xvfb
// The staged program on an empty page: a click on the rectangle tool of the
// graphics tool bar and on the red cell of the colour tool bar's palette make
// them the current tool and pen; a drag on the page draws a rectangle, which
// the saved file holds with the red pen; started again, the program begins
// with the black pen once more. A brush chosen for a selection that holds
// another user's rectangle fills both on the page; only the own row keeps it.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"

#include "document/scrivofile.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

QRect toolbarsprogramRect(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QRect();
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

// Waits until the probe holds the value under the key.
bool toolbarsprogramWaitFor(const QString &probe, const QString &key, const QString &value, int timeoutMs)
{
    return zt::xtest::waitForProbe(probe, key, value, timeoutMs).value(key) == value;
}

class ToolbarsprogramRun {
public:
    bool start(const QString &document, const QString &probe)
    {
        return zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probe)
               && toolbarsprogramWaitFor(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
    }
    QProcess process;
};

// The rows of type "rect" in the file: their pen colours.
QStringList toolbarsprogramRectPens(const QString &path)
{
    QStringList pens;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select pen_color from items where type = 'rect'"));
            while (q.next())
                pens << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
    return pens;
}

// Closes the window; a question about unsaved changes is answered yes.
bool toolbarsprogramClose(XClient &x, unsigned long window, QProcess &process)
{
    if (!x.requestClose(window))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (process.waitForFinished(200))
            return process.exitCode() == 0;
        if (!x.findWindows(QStringLiteral("Uložení změn")).isEmpty()) {
            QThread::msleep(300);
            x.tapKey(XK_Return);
            return process.waitForFinished(30000) && process.exitCode() == 0;
        }
    }
    return false;
}

} // namespace

class TestToolBarsProgram : public QObject {
    Q_OBJECT

private slots:
    void rectangleWithRedPenAndBlackAtTheNextStart()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/kresba.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kresba"));
        const QString probe = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");

        ToolbarsprogramRun first;
        QVERIFY2(first.start(path, probe), "the program did not complete its start");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        // No window manager runs here: the maximised window gets the screen as
        // one would give it, so that both tool bars show all they hold.
        x.fitToScreenAsAsked(window);
        QThread::msleep(800);
        QMap<QString, QString> state = zt::xtest::readProbe(probe);
        QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("0"));
        QCOMPARE(state.value(QStringLiteral("penColor")), QStringLiteral("#ff000000"));

        // The rectangle tool of the graphics tool bar.
        const QRect rectTool = toolbarsprogramRect(state.value(QStringLiteral("toolButton1")));
        QVERIFY2(!rectTool.isEmpty(), "the rectangle tool has no button on the screen");
        QVERIFY(x.drag(rectTool.center(), {rectTool.center()}));
        QVERIFY2(toolbarsprogramWaitFor(probe, QStringLiteral("tool"), QStringLiteral("1"), 10000),
                 "the rectangle tool did not become the current tool");

        // The palette's fourth cell holds the custom colour red.
        const QRect red = toolbarsprogramRect(zt::xtest::readProbe(probe).value(QStringLiteral("paletteCell3")));
        QVERIFY2(!red.isEmpty(), "the palette is not on the screen");
        const QColor shown = x.grabScreen().pixelColor(red.center());
        QCOMPARE(shown, QColor(255, 0, 0));
        QVERIFY(x.drag(red.center(), {red.center()}));
        QVERIFY2(toolbarsprogramWaitFor(probe, QStringLiteral("penColor"), QStringLiteral("#ffff0000"), 10000),
                 "the red cell did not become the pen colour");
        QCOMPARE(zt::xtest::readProbe(probe).value(QStringLiteral("tool")), QStringLiteral("1"));

        // A drag across the page with the rectangle tool.
        const QRect view = toolbarsprogramRect(zt::xtest::readProbe(probe).value(QStringLiteral("pageView")));
        QVERIFY(!view.isEmpty());
        const QPoint from = view.center() - QPoint(80, 60);
        QList<QPoint> path1;
        for (int i = 1; i <= 16; ++i)
            path1 << from + QPoint(10 * i, 8 * i);
        QVERIFY(x.drag(from, path1));
        QThread::msleep(500);
        QVERIFY2(toolbarsprogramClose(x, window, first.process), "the program did not end");
        const QStringList pens = toolbarsprogramRectPens(path);

        // Started again: the pen is black, as at every start.
        ToolbarsprogramRun second;
        QVERIFY2(second.start(path, probe), "the program did not complete its second start");
        const unsigned long again = x.waitForWindow(QStringLiteral("Quorvane - kresba.zt"), 20000);
        QVERIFY(again);
        QCOMPARE(zt::xtest::readProbe(probe).value(QStringLiteral("penColor")), QStringLiteral("#ff000000"));
        QVERIFY2(toolbarsprogramClose(x, again, second.process), "the program did not end the second time");

        // The drawn rectangle's row, with the red pen.
        QCOMPARE(pens, QStringList{QStringLiteral("#ffff0000")});
    }

    // Two green rectangles, one of another user, both selected; a right click on the palette's blue cell fills both blue on the
    // page, and the saved file has the blue brush in the own row only.
    void brushOnASelectionWithAnotherUsersItem()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("cizi")) + QStringLiteral("/cizi.zt");
        const QColor green(0, 255, 0);
        const QRect own(100, 100, 200, 150);
        const QRect foreign(400, 100, 200, 150);
        int ownId = -1;
        int foreignId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Cizí");
            zt::ScrivoFile document(path, record);
            for (const auto &entry : {qMakePair(own, QString()), qMakePair(foreign, QStringLiteral("petr"))}) {
                const int id = zt::xtest::insertItemRow(
                    QSqlDatabase::database(),
                    {{QStringLiteral("pg_id"), document.actPageId()}, {QStringLiteral("type"), QStringLiteral("rect")},
                     {QStringLiteral("left"), entry.first.left()}, {QStringLiteral("top"), entry.first.top()},
                     {QStringLiteral("width"), entry.first.width()}, {QStringLiteral("height"), entry.first.height()},
                     {QStringLiteral("layer"), 65}, {QStringLiteral("brush_color"), QStringLiteral("#ff00ff00")},
                     {QStringLiteral("pen_color"), QStringLiteral("#ff000000")}, {QStringLiteral("pen_width"), 2},
                     {QStringLiteral("pen_style"), 1}, {QStringLiteral("created_by"), entry.second}});
                QVERIFY(id > 0);
                (entry.second.isEmpty() ? ownId : foreignId) = id;
            }
            document.commit();
        }
        // The store's refusal message is not what this test looks at.
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        struct QuietAgain {
            QString path;
            ~QuietAgain() { QSettings(path, QSettings::IniFormat).remove(QStringLiteral("suppressAuthErrMsg")); }
        } quietAgain{settingsPath};
        QSettings(settingsPath, QSettings::IniFormat).setValue(QStringLiteral("suppressAuthErrMsg"), 1);

        const QString probe = TestEnv::freshDir(QStringLiteral("ciziprobe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("cizicommands")) + QStringLiteral("/commands.txt");
        ToolbarsprogramRun run;
        QVERIFY(zt::xtest::startStaged(run.process, {QStringLiteral("-d"), path}, probe, commands));
        QVERIFY2(toolbarsprogramWaitFor(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000),
                 "the program did not complete its start");
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - cizi.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        x.fitToScreenAsAsked(window);
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, green, own);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // "Vybrat vše" of the edit menu (the window then tells where the
        // palette's cells lie).
        QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionSelAll_triggered"));
        QRect blue;
        QElapsedTimer shown;
        shown.start();
        while (blue.isEmpty() && shown.elapsed() < 20000) {
            blue = toolbarsprogramRect(zt::xtest::readProbe(probe).value(QStringLiteral("paletteCell5")));
            if (blue.isEmpty())
                QThread::msleep(100);
        }
        QVERIFY2(!blue.isEmpty(), "the palette is not on the screen");
        QCOMPARE(x.grabScreen().pixelColor(blue.center()), QColor(0, 0, 255));
        // The palette is on the screen as soon as the window tells where it
        // lies; the click waits until the window has drawn the selection, and
        // a click that a busy machine lost is given once more (choosing the
        // same brush twice changes nothing).
        zt::xtest::waitForStillScreen(x);
        const QPoint ownCentre = page.at(own.center().x(), own.center().y());
        for (int attempt = 0; attempt < 2 && x.grabScreen().pixelColor(ownCentre) != QColor(0, 0, 255); ++attempt) {
            QVERIFY(x.movePointer(blue.center().x(), blue.center().y()));
            QVERIFY(x.pressButton(true, 3) && x.pressButton(false, 3));
            QElapsedTimer filled;
            filled.start();
            while (x.grabScreen().pixelColor(ownCentre) != QColor(0, 0, 255) && filled.elapsed() < 10000)
                QThread::msleep(100);
        }
        const QImage screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("toolbars-foreign-brush.png"));
        QCOMPARE(screen.pixelColor(ownCentre), QColor(0, 0, 255));
        QCOMPARE(screen.pixelColor(page.at(foreign.center().x(), foreign.center().y())), QColor(0, 0, 255));
        QVERIFY2(toolbarsprogramClose(x, window, run.process), "the program did not end");

        QString ownBrush, foreignBrush;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            if (row.value(QStringLiteral("id")).toInt() == ownId)
                ownBrush = row.value(QStringLiteral("brush_color")).toString();
            if (row.value(QStringLiteral("id")).toInt() == foreignId)
                foreignBrush = row.value(QStringLiteral("brush_color")).toString();
        }
        QCOMPARE(ownBrush, QStringLiteral("#ff0000ff"));
        QCOMPARE(foreignBrush, QStringLiteral("#ff00ff00"));
    }
};

ZT_TEST_MAIN(TestToolBarsProgram)
#include "tst_toolbarsprogram.moc"
