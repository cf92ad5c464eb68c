// test-needs: xvfb
// The staged program with a page of a red picture, a line and a script item
// whose script moves the picture along the line with q.animateItem and, once
// the move has ended, carries out the action of a hidden script item that
// shows a green picture. A click on the script item moves the red picture by
// the line's length and brings the green one; a second click on the same
// page moves nothing more (the movement runs once per page show).

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QStyleHints>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Judges the animation by the colours of single screen points. The test first writes the picture
// files and item rows into a new document, then starts the program on it as a separate process.
// The blue rectangle ties page coordinates to screen points, and all later clicks and colour
// checks go through that mapping. The document must be committed before the program starts, and
// the program must have ended before the stored rows are read back.
const QColor animationprogramBlue(40, 60, 220);
const QColor animationprogramRed(230, 20, 20);
const QColor animationprogramGreen(0, 200, 60);
const QRect animationprogramReference(20, 520, 30, 30);
// Moved by 300, this covers x 400 to 499 and y 80 to 179. That is clear of its old place and of
// the green picture, so each probed point can show only one of the two pictures.
const QRect animationprogramMoved(100, 80, 100, 100);
const QRect animationprogramShown(500, 330, 120, 120);
const QRect animationprogramButton(100, 400, 32, 32);

// Saves a picture filled with one colour and adds the item row that refers to it by a path
// relative to the document's folder. Gives the row's id, or -1 when the file can't be saved; the
// caller checks all ids together.
int animationprogramPicture(QSqlDatabase db, int page, const QString &folder, const QString &name, const QRect &place,
                            const QColor &colour, bool hidden)
{
    QImage image(place.size(), QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(folder + QStringLiteral("/images/") + name, "PNG"))
        return -1;
    return zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/") + name, place, 60,
                                 {{QStringLiteral("hidden"), hidden ? 1 : 0}});
}

// Whether the screen point shows the colour, once it does within 15 s.
bool animationprogramWaitAt(XClient &x, const QPoint &at, const QColor &colour, bool isColour)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        const QImage screen = x.grabScreen();
        // A point outside the grabbed screen counts neither as the colour nor as its absence, so
        // it ends in a timeout.
        if (screen.rect().contains(at)) {
            const QRgb p = screen.pixel(at);
            // Each channel may differ by 10, so a red of 230 is accepted from 220 to 240.
            const bool near = std::abs(qRed(p) - colour.red()) <= 10 && std::abs(qGreen(p) - colour.green()) <= 10
                              && std::abs(qBlue(p) - colour.blue()) <= 10;
            // One loop serves both questions: with isColour false it waits until the colour is
            // gone.
            if (near == isColour)
                return true;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace

class TestAnimationProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void pictureMovesAlongTheLineOnce()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/pohyb.zt");
        // QImage::save creates no folders, so the images folder has to exist before the pictures
        // are written.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        {
            // The block ends the life of the document object and the database handle before the
            // program opens the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Pohyb");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.actPageId();
            QSqlDatabase db = QSqlDatabase::database();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(db, pageId, animationprogramReference, animationprogramBlue.name(QColor::HexArgb),
                                           animationprogramBlue.name(QColor::HexArgb), &error)
                         > 0,
                     qPrintable(error));
            const int red = animationprogramPicture(db, pageId, folder, QStringLiteral("red.png"), animationprogramMoved,
                                                    animationprogramRed, false);
            const int green = animationprogramPicture(db, pageId, folder, QStringLiteral("green.png"),
                                                      animationprogramShown, animationprogramGreen, true);
            // A line 300 to the right, drawn far below the picture's way.
            const int line = zt::xtest::addItemRow(db, pageId, QStringLiteral("line"), QString(), QRect(300, 300, 300, 0),
                                                   50, {{QStringLiteral("pen_width"), 1}});
            // The rows are added in this order because the scripts contain ids: this one needs the
            // green picture's, and the next needs those of the red picture, the line and this
            // script.
            const int done = zt::xtest::addItemRow(db, pageId, QStringLiteral("script"),
                                                   QStringLiteral("q.show(%1);").arg(green), QRect(700, 500, 32, 32), 112,
                                                   {{QStringLiteral("hidden"), 1}});
            const int start = zt::xtest::addItemRow(
                db, pageId, QStringLiteral("script"),
                QStringLiteral("q.animateItem(%1, %2, 600, 0, %3);").arg(red).arg(line).arg(done),
                animationprogramButton, 112);
            QVERIFY(red > 0 && green > 0 && line > 0 && done > 0 && start > 0);
            document.commit();
        }
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForShownPage(probePath);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - pohyb.zt"), 20000);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, animationprogramBlue, animationprogramReference);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        // QRect::center rounds down, so the red picture's centre is (149, 129) and the point
        // expected after the move is (449, 129).
        const QPoint before = page.at(animationprogramMoved.center().x(), animationprogramMoved.center().y());
        const QPoint after = page.at(animationprogramMoved.center().x() + 300, animationprogramMoved.center().y());
        const QPoint greenAt = page.at(animationprogramShown.center().x(), animationprogramShown.center().y());
        const QPoint button = page.at(animationprogramButton.center().x(), animationprogramButton.center().y());
        // The starting state is checked first; a green picture visible from the start would
        // otherwise pass for the completion action.
        QVERIFY(animationprogramWaitAt(x, before, animationprogramRed, true));
        QVERIFY(animationprogramWaitAt(x, greenAt, animationprogramGreen, false));

        QVERIFY(zt::xtest::clickOnScreen(x, button));
        QVERIFY2(animationprogramWaitAt(x, after, animationprogramRed, true), "the picture did not arrive");
        // Red at the new place alone would also fit a picture drawn twice or stretched, so the old
        // place must have lost it.
        QVERIFY2(animationprogramWaitAt(x, before, animationprogramRed, false), "the picture stays where it was");
        QVERIFY2(animationprogramWaitAt(x, greenAt, animationprogramGreen, true), "the completion action did not run");
        zt::xtest::saveScreenshot(x, QStringLiteral("animation-moved.png"));

        // Once per page show: a second click leaves the picture where it is.
        QElapsedTimer pause;
        // Waiting twice the double-click interval, 800 ms for an interval of 400, keeps the two
        // clicks from being taken as a double click.
        pause.start();
        while (pause.elapsed() < 2 * QGuiApplication::styleHints()->mouseDoubleClickInterval())
            QThread::msleep(50);
        QVERIFY(zt::xtest::clickOnScreen(x, button));
        // A second run needs time to show. Another shift by 300 would put the picture over x 700
        // to 799 and take the red away from 449.
        zt::xtest::waitForStillScreen(x);
        QVERIFY(animationprogramWaitAt(x, after, animationprogramRed, true));

        QVERIFY(x.requestClose(window));
        // The question about saving may stay away without failing the test; if it comes, the N key
        // answers it.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_n));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        // Nothing of the movement is written.
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("image")
                && row.value(QStringLiteral("src")).toString() == QLatin1String("images/red.png"))
                QCOMPARE(row.value(QStringLiteral("left")).toInt(), animationprogramMoved.left());
    }
};

ZT_TEST_MAIN(TestAnimationProgram)
#include "tst_animationprogram.moc"
