// test-needs: xvfb
// The staged program driven through its navigation panel like a user: a
// rectangle dragged away comes back with the undo button, the new sub-page
// button inserts a sub-page and shows it, a rubber band with the zoom panel's
// "Přizpůsobit vybranému výřezu" zooms the view, the panel switch and then
// Ctrl+Shift+Tab hide every panel and show them again, and the quit button ends the program through
// its normal exit after its question. The saved file, opened again, holds the
// rectangle where it was and the new sub-page.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor navigationprogramMark(32, 192, 64);
const QRect navigationprogramPlace(100, 100, 120, 90);

// Looks at the screen until the colour's rectangle has its top left corner
// at the point (within a pixel), at most 10 s; the rectangle found last.
QRect navigationprogramWaitForCorner(XClient &x, const QPoint &corner)
{
    QElapsedTimer timer;
    timer.start();
    QRect found;
    do {
        found = zt::xtest::findColour(x.grabScreen(), navigationprogramMark);
        if (!found.isEmpty() && qAbs(found.left() - corner.x()) <= 3 && qAbs(found.top() - corner.y()) <= 3)
            break;
        QThread::msleep(100);
    } while (timer.elapsed() < 10000);
    return found;
}

// The colour's rectangle once the screen shows it in the same place twice in
// a row (the window settles after it was given the screen), at most 20 s.
QRect navigationprogramSettled(XClient &x)
{
    QElapsedTimer timer;
    timer.start();
    QRect last;
    do {
        const QRect found = zt::xtest::findColour(x.grabScreen(), navigationprogramMark);
        if (!found.isEmpty() && found == last)
            return found;
        last = found;
        QThread::msleep(250);
    } while (timer.elapsed() < 20000);
    return QRect();
}

bool navigationprogramClick(XClient &x, const QRect &button)
{
    return !button.isEmpty() && x.movePointer(button.center().x(), button.center().y()) && x.pressButton(true)
           && x.pressButton(false);
}

} // namespace

class TestNavigationProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    int sent = 0;

    // The state once every command sent so far has run: each command here
    // only makes the window write its state again.
    QMap<QString, QString> state()
    {
        command("invoke slot_unsavedChangeChanged");
        const QString count = QString::number(++sent);
        return waitForProbe(QStringLiteral("commandsRun"), count);
    }

    // Reads the state until the condition holds, at most 15 s; the last state.
    QMap<QString, QString> stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds)
    {
        QElapsedTimer timer;
        timer.start();
        QMap<QString, QString> last;
        do {
            last = state();
            if (holds(last))
                break;
        } while (timer.elapsed() < 15000);
        return last;
    }

    bool clickWhenShown(XClient &x, const QString &name)
    {
        const QMap<QString, QString> probe = stateWhen([&name](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(name);
        });
        return navigationprogramClick(x, zt::xtest::navigationButtons(probe).value(name));
    }

private slots:
    void undoSubPageZoomPanelFreeAndQuit()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        // The quit button shows with the close-button option.
        {
            QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                           QSettings::IniFormat);
            user.setValue(QStringLiteral("closeWinBut"), 1);
            user.sync();
        }

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/navigace.zt");
        int pageId = -1;
        int rectId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Navigace");
            zt::ScrivoFile document(path, record);
            pageId = document.actPageId();
            QString error;
            rectId = zt::xtest::addRectRow(document.connection(), pageId, navigationprogramPlace,
                                           navigationprogramMark.name(QColor::HexArgb),
                                           navigationprogramMark.name(QColor::HexArgb), &error);
            QVERIFY2(rectId > 0, qPrintable(error));
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        // The pictures go where ZT_SCREENSHOT_DIR says, for a look at the run.
        const QString shots = qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")
                                  ? TestEnv::freshDir(QStringLiteral("shots"))
                                  : qEnvironmentVariable("ZT_SCREENSHOT_DIR");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - navigace.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        // The window takes the screen (no window manager does it here) and
        // fits the page into its larger view.
        const QSize screen = x.grabScreen().size();
        const QMap<QString, QString> fitted = stateWhen([&screen](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("pageView")).section(QLatin1Char(','), 2, 2).toInt() > screen.width() / 2;
        });
        QVERIFY2(fitted.value(QStringLiteral("pageView")).section(QLatin1Char(','), 2, 2).toInt() > screen.width() / 2,
                 qPrintable(fitted.value(QStringLiteral("pageView"))));
        const QRect shown = navigationprogramSettled(x);
        QVERIFY2(!shown.isEmpty(), "the page does not settle on the screen");
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, navigationprogramMark, navigationprogramPlace);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        x.grabScreen().save(shots + QStringLiteral("/start.png"));

        // The rectangle dragged away, and back with the undo button.
        const QPoint grip = shown.center();
        QVERIFY(x.drag(grip, zt::xtest::handPath(grip, grip + QPoint(150, 60))));
        const QRect moved = navigationprogramWaitForCorner(x, shown.topLeft() + QPoint(150, 60));
        x.grabScreen().save(shots + QStringLiteral("/moved.png"));
        // Within the rounding of page units at this zoom.
        QVERIFY2(qAbs(moved.left() - shown.left() - 150) <= 3 && qAbs(moved.top() - shown.top() - 60) <= 3,
                 qPrintable(QStringLiteral("the rectangle did not follow the mouse: %1,%2 %3x%4 -> %5,%6")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(moved.x()).arg(moved.y())));
        QVERIFY(clickWhenShown(x, QStringLiteral("undoBtn")));
        const QRect back = navigationprogramWaitForCorner(x, shown.topLeft());
        QVERIFY2((back.topLeft() - shown.topLeft()).manhattanLength() <= 2,
                 "the undo button did not move the rectangle back");

        // A new sub-page, inserted and shown.
        QCOMPARE(state().value(QStringLiteral("pageCount")), QStringLiteral("1"));
        QVERIFY(clickWhenShown(x, QStringLiteral("addSubPageBtn")));
        QMap<QString, QString> probe =
            stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageCount")) == "2"; });
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("2"));
        QVERIFY2(zt::xtest::waitForColourChange(x, navigationprogramMark, back, 10000).isEmpty(),
                 "the sub-page is not shown");

        // The zoom panel opens at the pointer; its area button then zooms the
        // view to a rubber band dragged on the page.
        QVERIFY(clickWhenShown(x, QStringLiteral("showZoomPanel")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("zoomPanel")) == "1"; });
        const QString scaleBefore = probe.value(QStringLiteral("viewScale"));
        QVERIFY(!scaleBefore.isEmpty());
        x.grabScreen().save(shots + QStringLiteral("/zoompanel.png"));
        QVERIFY(clickWhenShown(x, QStringLiteral("zoomByRect")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("zoomByRect")) == "1"; });
        QCOMPARE(probe.value(QStringLiteral("zoomByRect")), QStringLiteral("1"));
        const QPoint from = page.at(300, 200);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(450, 320))));
        probe = stateWhen([&scaleBefore](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("zoomByRect")) == "0" && s.value(QStringLiteral("viewScale")) != scaleBefore;
        });
        QVERIFY2(probe.value(QStringLiteral("viewScale")).toDouble() > scaleBefore.toDouble() * 1.2,
                 qPrintable(scaleBefore + QStringLiteral(" -> ") + probe.value(QStringLiteral("viewScale"))));
        QCOMPARE(probe.value(QStringLiteral("zoomByRect")), QStringLiteral("0"));

        // Panel-free mode: every panel but the zoom panel goes, and comes back.
        QVERIFY(clickWhenShown(x, QStringLiteral("switchPanVis")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("menuBar")) == "0"; });
        QCOMPARE(probe.value(QStringLiteral("menuBar")), QStringLiteral("0"));
        QVERIFY(!zt::xtest::navigationButtons(probe).contains(QStringLiteral("undoBtn")));
        QVERIFY(zt::xtest::navigationButtons(probe).contains(QStringLiteral("switchPanVis")));
        QCOMPARE(probe.value(QStringLiteral("switchPanVis")), QStringLiteral("1"));
        x.grabScreen().save(shots + QStringLiteral("/panelfree.png"));
        QVERIFY(clickWhenShown(x, QStringLiteral("switchPanVis")));
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("menuBar")) == "1" && zt::xtest::navigationButtons(s).contains("undoBtn");
        });
        QCOMPARE(probe.value(QStringLiteral("menuBar")), QStringLiteral("1"));
        QCOMPARE(probe.value(QStringLiteral("switchPanVis")), QStringLiteral("0"));
        // Ctrl+Shift+Tab does the same and keeps the switch in step.
        zt::xtest::Keyboard keys;
        keys.press(window, XK_Tab, ControlMask | ShiftMask);
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("menuBar")) == "0"; });
        QCOMPARE(probe.value(QStringLiteral("menuBar")), QStringLiteral("0"));
        QCOMPARE(probe.value(QStringLiteral("switchPanVis")), QStringLiteral("1"));
        keys.press(window, XK_Tab, ControlMask | ShiftMask);
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("menuBar")) == "1"; });
        QCOMPARE(probe.value(QStringLiteral("menuBar")), QStringLiteral("1"));
        QCOMPARE(probe.value(QStringLiteral("switchPanVis")), QStringLiteral("0"));
        QVERIFY(zt::xtest::navigationButtons(probe).contains(QStringLiteral("undoBtn")));

        // "Zavřít" hides the zoom panel (it lies over the quit button).
        QVERIFY(clickWhenShown(x, QStringLiteral("hideZoomPanel")));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("zoomPanel")) == "0"; });
        QCOMPARE(probe.value(QStringLiteral("zoomPanel")), QStringLiteral("0"));

        // Saved, then the quit button: its question, and the normal end.
        command("invoke on_actionSave_triggered");
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++sent));
        QVERIFY(!probe.value(QStringLiteral("title")).contains(QLatin1Char('*')));
        QVERIFY(clickWhenShown(x, QStringLiteral("quitApp")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Ukončení aplikace"), QString()),
                 "no question before quitting");
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);

        // Opened again: the rectangle where it was, one item row, the sub-page.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("id")).toInt(), rectId);
        QCOMPARE(rows[0].value(QStringLiteral("left")).toInt(), navigationprogramPlace.left());
        QCOMPARE(rows[0].value(QStringLiteral("top")).toInt(), navigationprogramPlace.top());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("navigation"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select master_id, sub from pages where id <> %1").arg(pageId)));
            QVERIFY2(q.next(), "no sub-page saved");
            QCOMPARE(q.value(0).toInt(), pageId);
            QCOMPARE(q.value(1).toString(), QStringLiteral("a"));
            QVERIFY(!q.next());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("navigation"));
    }
};

QTEST_MAIN(TestNavigationProgram)
#include "tst_navigationprogram.moc"
