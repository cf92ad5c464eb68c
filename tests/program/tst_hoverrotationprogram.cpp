// test-needs: xvfb
// The staged program shows a picture that the teacher allowed to be turned in
// presentation with its rotation zones at the corners while the mouse rests
// on it, and takes them away once the mouse has left; a picture without the
// permission shows none.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Matches "#ff20c040", the colour string of the corner rectangles.
const QColor hoverrotationprogramMark(32, 192, 64);
const QColor hoverrotationprogramTurnable(20, 120, 220);
const QColor hoverrotationprogramFixed(200, 60, 30);

// Grey pixels (translucent black over the white page) within the rectangle.
int hoverrotationprogramGrey(const QImage &screen, const QRect &within)
{
    int n = 0;
    // Clipped to the grabbed image, so that pixelColor is not asked for points outside it; a
    // rectangle wholly off the screen counts 0.
    const QRect r = within & screen.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            // Half-transparent black over white gives about (128, 128, 128) and counts. White
            // fails the upper limit of 235, the turnable picture's blue fails on its red of 20,
            // and the other picture fails because its red and green are 140 apart.
            n += c.red() > 100 && c.red() < 235 && qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8;
        }
    return n;
}

// Moves the pointer to the point in small steps, as a hand does.
bool hoverrotationprogramMoveTo(XClient &x, const QPoint &from, const QPoint &to)
{
    for (const QPoint &p : zt::xtest::handPath(from, to, 8)) {
        if (!x.movePointer(p.x(), p.y()))
            return false;
        // The pause spreads the steps over time, so that the program can handle the moves one
        // after another.
        QThread::msleep(30);
    }
    return true;
}

// Waits until the count of grey pixels in the rectangle is above (shown) or
// zero (not shown).
bool hoverrotationprogramWaitGrey(XClient &x, const QRect &within, bool shown, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // The screen is judged before the clock, so at least one grab is made whatever the
        // timeout.
        const int grey = hoverrotationprogramGrey(x.grabScreen(), within);
        // The two answers are not opposites: 1 to 20 grey pixels satisfy neither, and the wait
        // goes on until the count settles or time runs out.
        if (shown ? grey > 20 : grey == 0)
            return true;
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
}

} // namespace

class TestHoverRotationProgram : public QObject {
    Q_OBJECT

private slots:
    void turnablePictureShowsItsZonesUnderTheMouse()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/otaceni.zt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        {
            // The document is written and closed within this block, before the program opens it.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Otáčení");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place,
                                               QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            // Serves as the stored value and as the switch for the place: the first picture gets 4
            // and stands at x = 300, then it is set to 0 and the second goes to x = 700. The order
            // of the pairs below therefore matters.
            int ortog = 4;
            for (const auto &picture : {qMakePair(QStringLiteral("otocny.png"), hoverrotationprogramTurnable),
                                        qMakePair(QStringLiteral("pevny.png"), hoverrotationprogramFixed)}) {
                // One flat colour in the size of the item's place, 200 by 150; PNG keeps it
                // exactly, so it can be looked for on the screen.
                QImage image(200, 150, QImage::Format_RGB32);
                image.fill(picture.second);
                QVERIFY(image.save(folder + QStringLiteral("/images/") + picture.first, "PNG"));
                const QRect place = ortog ? QRect(300, 300, 200, 150) : QRect(700, 300, 200, 150);
                QVERIFY(zt::xtest::addItemRow(QSqlDatabase::database(), first, QStringLiteral("image"),
                                              QStringLiteral("images/") + picture.first, place, 65,
                                              {{QStringLiteral("ortog_move"), ortog}})
                        != -1);
                ortog = 0;
            }
            QVERIFY(file.commit());
        }

        QProcess program;
        const QString probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - otaceni.zt"), 20000);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, hoverrotationprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // Both pictures must be drawn before the corners are measured, or the count of 0 below
        // would prove nothing.
        QVERIFY(zt::xtest::waitForColourPresence(x, hoverrotationprogramTurnable, true));
        QVERIFY(zt::xtest::waitForColourPresence(x, hoverrotationprogramFixed, true));

        // Just outside the top left corner of each picture.
        const QRect turnableCorner(page.at(300 - 14, 300 - 14), page.at(299, 299));
        // In page coordinates the square runs from 686 to 699 across and 286 to 299 down, ending
        // just before the picture's first pixel at (700, 300).
        const QRect fixedCorner(page.at(700 - 14, 300 - 14), page.at(699, 299));
        // The starting state: with no grey here yet, grey found later comes from the mouse resting
        // on the picture.
        QCOMPARE(hoverrotationprogramGrey(zt::xtest::waitForStillScreen(x), turnableCorner), 0);

        // A free spot of the page: the pictures end at y = 449 and the marks lie in the corners.
        // The click also gives the movement a known start.
        const QPoint empty = page.at(300, 700);
        QVERIFY(zt::xtest::clickOnScreen(x, empty));
        // The target is the middle of the turnable picture: 300 + 200 / 2 and 300 + 150 / 2.
        QVERIFY(hoverrotationprogramMoveTo(x, empty, page.at(400, 375)));
        QVERIFY2(hoverrotationprogramWaitGrey(x, turnableCorner, true), "no rotation zones on the turnable picture");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/hover-rotation.png"));

        // Onto the other picture: the zones go, and that one shows none.
        QVERIFY(hoverrotationprogramMoveTo(x, page.at(400, 375), page.at(800, 375)));
        QVERIFY2(hoverrotationprogramWaitGrey(x, turnableCorner, false), "the zones stayed after the mouse left");
        // Waiting for a count of zero would succeed at once, even if zones appeared a moment
        // later, so the screen is left to settle and then counted once.
        const QImage still = zt::xtest::waitForStillScreen(x);
        QCOMPARE(hoverrotationprogramGrey(still, fixedCorner), 0);

        QVERIFY(x.requestClose(window));
        // The question about saving may or may not come; when no such window shows within three
        // seconds, the test goes straight on to the program's end.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
    }
};

ZT_TEST_MAIN(TestHoverRotationProgram)
#include "tst_hoverrotationprogram.moc"
