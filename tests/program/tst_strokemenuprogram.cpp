// test-needs: xvfb
// A right click on a pen stroke in the staged program: over a rectangle the
// rectangle's own menu opens (the drawing has no menu of its own), over the
// empty page the page's menu.
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include "document/scrivofile.h"

#include <QProcess>
#include <QSqlDatabase>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;

namespace {

// Builds a document with one orange rectangle, starts the program on it and draws a stroke that
// begins inside the rectangle and ends outside it, so that one stroke can be right-clicked with
// different things beneath. The rectangle's colour also serves to find the page on the screen, and
// the points clicked later are page coordinates mapped through that find. menuAt() sends the right
// clicks and reads the opened menu back from describedPath, which has to be set before its first
// call.
const QColor strokemenuprogramOrange(0xf0, 0x80, 0x10);

} // namespace

class TestStrokeMenuProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

    QString describedPath;

    // Right click at the screen point; the entries of the menu that opened
    // (closed again with Escape), or the description read last.
    QStringList menuAt(unsigned long window, const QPoint &at)
    {
        x.movePointer(at.x(), at.y());
        x.pressButton(true, 3);
        x.pressButton(false, 3);
        const QStringList lines = waitForDescribedFront(describedPath, QStringLiteral("popup"));
        Q_UNUSED(window);
        x.tapKey(XK_Escape);
        // Both calls read the same file: if this menu's description were still there, the next
        // wait for "popup" could end at once with the old entries.
        waitForDescribedFront(describedPath, QStringLiteral("-"));
        return lines;
    }

private slots:
    // A failed check here keeps Qt Test from running the test function at all.
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void strokeLeavesTheMenuToWhatLiesBelow()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("tahy")) + QStringLiteral("/tahy.zt");
        const QRect square(300, 200, 200, 120);
        {
            // The block ends the life of this document object before the program opens the same
            // path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Tahy");
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), square,
                                           strokemenuprogramOrange.name(QColor::HexArgb),
                                           strokemenuprogramOrange.name(QColor::HexArgb), &error)
                         > 0,
                     qPrintable(error));
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - tahy.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, strokemenuprogramOrange, square);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // One pen stroke across the rectangle and out onto the empty page.
        command("invoke selectToolById 3");
        stateNow();
        // The square covers x 300 to 499 and y 200 to 319, so the stroke starts inside it at x
        // 320, leaves it at x 500 and runs on over the empty page to x 700.
        const QPoint from = page.at(320, 260);
        const QPoint to = page.at(700, 260);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to, 20)));
        // Tool 3 drew the stroke; the right clicks below are made with tool 0 chosen again.
        command("invoke selectToolById 0");
        stateNow();

        // At x 400 the point lies on the stroke and on the rectangle. The check for "popup" comes
        // first because menuAt() also returns lines when no menu opened.
        const QStringList overRectangle = menuAt(window, page.at(400, 260));
        QVERIFY2(overRectangle.contains(QStringLiteral("popup")), qPrintable(overRectangle.join(QLatin1Char('|'))));
        QVERIFY2(overRectangle.join(QLatin1Char('|')).contains(QStringLiteral("Posunout nahoru")),
                 qPrintable(overRectangle.join(QLatin1Char('|'))));
        QVERIFY2(!overRectangle.join(QLatin1Char('|')).contains(QStringLiteral("Vytisknout")),
                 qPrintable(overRectangle.join(QLatin1Char('|'))));

        // At x 650 the stroke is still under the pointer, but the rectangle ended 150 units to the
        // left, so the two expected entries change places.
        const QStringList overPage = menuAt(window, page.at(650, 260));
        QVERIFY2(overPage.join(QLatin1Char('|')).contains(QStringLiteral("Vytisknout")),
                 qPrintable(overPage.join(QLatin1Char('|'))));
        QVERIFY2(!overPage.join(QLatin1Char('|')).contains(QStringLiteral("Posunout nahoru")),
                 qPrintable(overPage.join(QLatin1Char('|'))));

        QVERIFY(closeSavingChanges(x, program, window));
    }
};

ZT_TEST_MAIN(TestStrokeMenuProgram)
#include "tst_strokemenuprogram.moc"
