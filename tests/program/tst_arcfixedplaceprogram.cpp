// test-needs: xvfb
// An arc marked "Neukládat změnu pozice" edited in its property dialog in the
// staged program: the new radius shows on the page at once (the arc drawn
// twice as large around the same centre) while the centre typed into the
// dialog is not taken; the saved file holds the new radius and the old centre.
// The right click that opens the arc's menu lands on the middle of its stroke
// (the inner half of the stroke once let it through to the page). An arc given
// a new radius and a turn in one dialog stands where the reopened page shows it.

#include "scene/shapes/arcitem.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// These two must equal the colours written into the rows, #ffe61ec8 for the rectangle and
// #ff14a03c for the arc, because the tests find both shapes on the screen by colour alone.
const QColor arcfixedplaceprogramMagenta(230, 30, 200);
const QColor arcfixedplaceprogramGreen(20, 160, 60);

} // namespace

// The tests share no document: each writes its own file, starts its own program and points the
// inherited probe and commands paths at fresh folders, so neither depends on what the other left.
class TestArcFixedPlaceProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    // Types a new centre and a new radius into the dialog of an arc with ignore_move set, then
    // checks the outcome twice: by the green pixels on the page and by the row in the saved file.
    void fixedArcTakesItsNewRadiusOnThePage()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("oblouk"));
        const QString path = folder + QStringLiteral("/oblouk.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Oblouk"), QSize(800, 600));
        int arcId = -1;
        {
            // A named connection in a block of its own: the query and the database handle must be
            // gone before removeDatabase is called, otherwise Qt warns that the connection is
            // still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            // The rectangle is a landmark. Its place on the page is known, so finding its colour
            // on the screen yields the page's position and scale, which later turn page units into
            // screen points.
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                          QStringLiteral("#ff000000"))
                    > 0);
            // left and top hold the centre of the circle, not a corner, and width and height stay
            // 0. The region starts with the radius; 60;0;90 is the quarter from 3 to 12 o'clock,
            // so the arc covers x 400 to 460 and y 340 to 400.
            arcId = zt::xtest::insertItemRow(db, {{"pg_id", page}, {"type", "arc"}, {"left", 400}, {"top", 400},
                                                  {"width", 0}, {"height", 0}, {"region", "60;0;90"},
                                                  {"layer", 65}, {"pen_width", 8}, {"pen_color", "#ff14a03c"},
                                                  {"ignore_move", 1}});
            QVERIFY(arcId > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        // Fresh folders keep the waits below from being met by a file of an earlier run.
        const QString described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        // On the stack, so a check that fails and returns early still ends the program: the
        // destructor of QProcess kills it.
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        Keyboard keys;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        // Needs the page to be shown already, which the wait for startDone above makes sure of.
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, arcfixedplaceprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(page.isValid(), "the rectangle is not on the screen");

        // The quarter circle of radius 60 as drawn: 60 units wide and high.
        const QRect before = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, QRect(), 10000);
        QVERIFY2(!before.isEmpty(), "the arc is not on the screen");
        // The pen is 8 units wide and adds to the measured box, so one pen width plus 3 pixels is
        // allowed. At scale 1 a width of 50 to 70 pixels passes.
        QVERIFY2(std::abs(before.width() - 60 * page.scale) < 8 * page.scale + 3,
                 qPrintable(QStringLiteral("arc %1 px wide").arg(before.width())));

        const QString title = QStringLiteral("Vlastnosti oblouku");
        // A right click on the middle of the stroke, half way along.
        const QPoint onArc = page.at(400 + 42.43, 400 - 42.43);
        // The point lies at 45 degrees: 60 / √2 = 42.43, so (442.43, 357.57) is 60 units from the
        // centre, on the middle line of the 8 unit stroke.
        QVERIFY(chooseFromContextMenu(x, described, onArc, QStringLiteral("Vlastnosti...")));
        zt::xtest::saveScreenshot(x, QStringLiteral("arcfixedplace-menu.png"));
        const QStringList front = waitForDescribedFront(described, title);
        QVERIFY2(front.contains(title), qPrintable(front.join(QLatin1Char('|'))));
        const QList<unsigned long> windows = x.findWindows(title);
        QVERIFY(!windows.isEmpty());
        const unsigned long dialog = windows.last();
        // This value is expected to be dropped. It is far enough from 400 that an arc which did
        // move would be seen at once.
        QVERIFY(retypeIntoTabbed(keys, dialog, described, title, QStringLiteral("centerX"), QStringLiteral("500")));
        QVERIFY(retypeIntoTabbed(keys, dialog, described, title, QStringLiteral("radius"), QStringLiteral("120")));
        keys.press(dialog, XK_Return);
        // With the dialog closed, the description of the front window is a single "-". Waiting for
        // it keeps the next click from reaching the dialog.
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // On the page: twice as large, its left edge (the centre) in place; seen
        // with the selection gone, whose handles cover the arc's two ends.
        const QRect selected = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, before, 10000);
        // An empty spot of the page: the rectangle ends at (260, 200) and the larger arc reaches
        // from (400, 280) to (520, 400).
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(700, 560)));
        // Compared with the box seen while selected, because dropping the selection uncovers the
        // ends and changes the green area once more.
        const QRect after = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, selected, 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("arcfixedplace-after.png"));
        // At scale 1 this accepts 110 to 130 pixels, so the old width of about 60 fails.
        QVERIFY2(std::abs(after.width() - 120 * page.scale) < 8 * page.scale + 3,
                 qPrintable(QStringLiteral("arc %1 px wide after the dialog").arg(after.width())));
        QVERIFY2(std::abs(after.height() - 120 * page.scale) < 8 * page.scale + 3,
                 qPrintable(QStringLiteral("arc %1 px high after the dialog").arg(after.height())));
        // The quarter starts at the centre's x, so its left edge tells where the centre is. Had
        // the typed 500 been taken, the edge would have moved by 100 units; 2 pixels are left for
        // rounding.
        QVERIFY2(std::abs(after.left() - before.left()) <= 2,
                 qPrintable(QStringLiteral("arc moved from x %1 to %2").arg(before.left()).arg(after.left())));

        command("invoke on_actionSave_triggered");
        // The save has to be carried out before the window is asked to close.
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        // The file is read only after the program has ended, so what is checked is what it left on
        // disk.
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // Without this flag the loop would pass in silence if the arc's row were missing.
        bool found = false;
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            // The rectangle is a row of the same file and is passed over.
            if (row.value(QStringLiteral("id")).toInt() != arcId)
                continue;
            found = true;
            QCOMPARE(row.value(QStringLiteral("left")).toInt(), 400);
            QCOMPARE(row.value(QStringLiteral("top")).toInt(), 400);
            // The expected text comes from the program's own formatter, so the test checks the
            // radius and angles without fixing the notation a second time.
            QCOMPARE(row.value(QStringLiteral("region")).toString(), zt::ArcItem::arcText(120, 0, 90));
        }
        QVERIFY(found);
    }

    // A new radius and a turn of 90 degrees in one dialog: the arc turns about
    // the centre of its circle (a quarter from 12 to 9 o'clock, its box ending
    // at the centre) and stands where the page shows it when opened again.
    void turnedArcStandsWhereItIsShownAfterReopening()
    {
        // Same fixture as in the test above, but under another folder and file name.
        const QString folder = TestEnv::freshDir(QStringLiteral("otoceny"));
        const QString path = folder + QStringLiteral("/otoceny.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Oblouk"), QSize(800, 600));
        {
            // The connection name can be used again because the first test removed it.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                          QStringLiteral("#ff000000"))
                    > 0);
            // ignore_move is left out here, so the dialog is free to store a changed position
            // along with the radius and the turn.
            QVERIFY(zt::xtest::insertItemRow(db, {{"pg_id", page}, {"type", "arc"}, {"left", 400}, {"top", 400},
                                                  {"width", 0}, {"height", 0}, {"region", "60;0;90"},
                                                  {"layer", 65}, {"pen_width", 8}, {"pen_color", "#ff14a03c"}})
                    > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        const QString described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        // Measured in the first run and compared in the second, so both outlive the block that
        // holds the first program.
        QRect turned;
        double scale = 0;
        {
            // The block ends this process and its X connection before the file is opened again.
            QProcess program;
            QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
            QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
            XClient x;
            Keyboard keys;
            QVERIFY(zt::xtest::requireStageAndPointer(x));
            const zt::xtest::PageOnScreen page =
                zt::xtest::findPageOnScreen(x, arcfixedplaceprogramMagenta, QRect(100, 100, 160, 100));
            QVERIFY2(page.isValid(), "the rectangle is not on the screen");
            scale = page.scale;
            // The arc as first drawn, kept so that the waits after the dialog can tell a changed
            // picture from the old one.
            const QRect before = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, QRect(), 10000);
            QVERIFY2(!before.isEmpty(), "the arc is not on the screen");

            const QString title = QStringLiteral("Vlastnosti oblouku");
            QVERIFY(chooseFromContextMenu(x, described, page.at(400 + 42.43, 400 - 42.43),
                                          QStringLiteral("Vlastnosti...")));
            const QStringList front = waitForDescribedFront(described, title);
            QVERIFY2(front.contains(title), qPrintable(front.join(QLatin1Char('|'))));
            const QList<unsigned long> windows = x.findWindows(title);
            QVERIFY(!windows.isEmpty());
            const unsigned long dialog = windows.last();
            // Both values go in before Return, so they are applied together. This is the case
            // under test: the turn must use the centre of the circle with the new radius.
            QVERIFY(retypeIntoTabbed(keys, dialog, described, title, QStringLiteral("radius"), QStringLiteral("120")));
            QVERIFY(retypeIntoTabbed(keys, dialog, described, title, QStringLiteral("angle"), QStringLiteral("90")));
            keys.press(dialog, XK_Return);
            QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

            // Seen with the selection gone, whose handles cover the arc's ends.
            const QRect selected = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, before, 10000);
            // This spot is clear of the arc in its turned place too, x 280 to 400 and y 280 to
            // 400.
            QVERIFY(zt::xtest::clickOnScreen(x, page.at(700, 560)));
            // The reference for the second run. It has to be taken without the selection, since
            // the reopened page shows none.
            turned = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, selected, 10000);
            zt::xtest::saveScreenshot(x, QStringLiteral("arcfixedplace-turned.png"));
            const QPoint centre = page.at(400, 400);
            // One pen width in screen pixels plus 3, as in the other test.
            const double slack = 8 * page.scale + 3;
            // Turned about its centre, the quarter ends at (400, 400) with its right and bottom
            // edges. Turned about the middle of its own box it would still reach x 520, 120 units
            // too far right, against a slack of 11 pixels at scale 1.
            QVERIFY2(std::abs(turned.right() - centre.x()) < slack && std::abs(turned.bottom() - centre.y()) < slack,
                     qPrintable(QStringLiteral("arc box %1,%2 %3x%4, the centre at %5,%6")
                                    .arg(turned.left()).arg(turned.top()).arg(turned.width())
                                    .arg(turned.height()).arg(centre.x()).arg(centre.y())));
            // The edges alone would also fit an arc of the old radius, so the width is checked as
            // well.
            QVERIFY2(std::abs(turned.width() - 120 * page.scale) < slack, qPrintable(QString::number(turned.width())));

            command("invoke on_actionSave_triggered");
            QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                     QStringLiteral("1"));
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
            QVERIFY(window);
            QVERIFY(x.requestClose(window));
            // The first program must have ended with its changes saved before the second one reads
            // the file.
            QVERIFY2(program.waitForFinished(30000), "the program did not end");
        }

        // Opened again: the arc where it stood after the dialog.
        probePath = TestEnv::freshDir(QStringLiteral("probe2")) + QStringLiteral("/state.txt");
        // Other folder names than in the first run, so its startDone cannot be taken for that of
        // the second.
        commandsPath = TestEnv::freshDir(QStringLiteral("commands2")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, arcfixedplaceprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(page.isValid(), "the rectangle is not on the screen after reopening");
        // The boxes are compared in screen pixels, which makes sense only when both runs show the
        // page at the same scale.
        QCOMPARE(page.scale, scale);
        // An empty rectangle stands for no earlier box, as at the start of the first run.
        const QRect reopened = zt::xtest::waitForColourChange(x, arcfixedplaceprogramGreen, QRect(), 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("arcfixedplace-reopened.png"));
        // Comparing two opposite corners covers place and size together. The distance adds both
        // directions: a corner off by 2 and 1 pixels passes, one off by 2 and 2 fails.
        QVERIFY2((reopened.topLeft() - turned.topLeft()).manhattanLength() <= 3
                     && (reopened.bottomRight() - turned.bottomRight()).manhattanLength() <= 3,
                 qPrintable(QStringLiteral("after the dialog %1,%2 %3x%4, reopened %5,%6 %7x%8")
                                .arg(turned.left()).arg(turned.top()).arg(turned.width()).arg(turned.height())
                                .arg(reopened.left()).arg(reopened.top()).arg(reopened.width())
                                .arg(reopened.height())));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        // Nothing was changed in this run, so the window is closed without saving.
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
    }
};

ZT_TEST_MAIN(TestArcFixedPlaceProgram)
#include "tst_arcfixedplaceprogram.moc"
