// test-needs: xvfb
// The staged program's fill tool on a picture of the page, driven by the
// mouse: the tool's warning is confirmed, a click on the white half of the
// picture paints that half in the pen's colour on the screen while the blue
// half stays, Ctrl+Z shows the white half again. Filled again and saved, the
// document opened anew shows the filled half.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>
#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Same colour as the "#ff20c040" of the two corner squares written below; the page is located on
// the screen by it, so the two values must change together.
const QColor fillprogramMark(32, 192, 64);
const QColor fillprogramBlue(30, 60, 200);

// Allows each channel to be off by up to 6, so (250, 255, 255) still counts as white while (248,
// 255, 255) does not.
bool fillprogramNear(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
}

} // namespace

class TestFillProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    zt::xtest::PageOnScreen m_page;
    QString m_described;

    // Turns page units into a screen point through m_page, so it gives useful points only after
    // findPageOnScreen has filled m_page for the program now running.
    QPoint screen(double x, double y) const { return m_page.at(x, y); }

    // Whether the two points of the screen show the two colours within 15 s.
    bool waitForPixels(XClient &x, const QColor &left, const QColor &right)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            const QImage shown = x.grabScreen();
            // The picture covers x 400 to 800 and y 300 to 600 on the page and changes colour at x
            // = 600, so these two points are the centres of its halves, far from any blended edge.
            // Both must match in the same grab.
            if (fillprogramNear(shown.pixelColor(screen(500, 450)), left)
                && fillprogramNear(shown.pixelColor(screen(700, 450)), right))
                return true;
            QThread::msleep(100);
        } while (timer.elapsed() < 15000);
        return false;
    }

private slots:
    void fillOnAPictureIsShownUndoneAndSaved()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/vybarveni.zt");
        {
            // The block destroys the ScrivoFile before the program is started on the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vybarveni");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            // The squares sit in opposite corners and together span x 40 to 1160 and y 40 to 880,
            // which is the 1120 x 840 rectangle given to findPageOnScreen.
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            // A picture of two halves, shown at twice its size.
            QImage halves(200, 150, QImage::Format_ARGB32);
            halves.fill(Qt::white);
            // Columns 0 to 99 stay white and 100 to 199 turn blue; at double size the border falls
            // at 400 + 2 * 100 = 600 on the page.
            for (int y = 0; y < halves.height(); ++y)
                for (int x = 100; x < halves.width(); ++x)
                    halves.setPixelColor(x, y, fillprogramBlue);
            const QString folder = QFileInfo(path).absolutePath();
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
            QVERIFY(halves.save(folder + QStringLiteral("/images/pulky.png")));
            QVERIFY(zt::xtest::addItemRow(QSqlDatabase::database(), first, QStringLiteral("image"),
                                          QStringLiteral("images/pulky.png"), QRect(400, 300, 400, 300), 112)
                    != -1);
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - vybarveni.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, fillprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");
        // Checked before any fill, so that a later colour change can only come from the tool.
        QVERIFY2(waitForPixels(x, Qt::white, fillprogramBlue), "the picture is not on the page");

        QMap<QString, QString> state = stateNow();
        // Only the last six digits are kept, which drops an alpha pair in front of them.
        const QColor pen(QLatin1Char('#') + state.value(QStringLiteral("penColor")).right(6));
        // With a white or blue pen the later waits could not tell a filled half from an untouched
        // one.
        QVERIFY2(!fillprogramNear(pen, Qt::white) && !fillprogramNear(pen, fillprogramBlue),
                 qPrintable(pen.name()));
        const QRect fillButton = zt::xtest::probeRect(state.value(QStringLiteral("toolButton7")));
        QVERIFY2(fillButton.isValid(), "the fill tool's button is not on the screen");

        zt::xtest::Keyboard keys;
        // Each use picks the tool again and expects its warning again. A failed check inside
        // returns from the lambda only; the pixel check after the call still runs.
        const auto fillLeftHalf = [&] {
            QVERIFY(zt::xtest::clickCentre(x, fillButton));
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Upozornění"), QString()),
                     "the fill tool's warning did not come");
            // The click on the picture must wait until the program reports tool 7, or it could
            // land while another tool is active.
            state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("tool")) == "7"; });
            QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("7"));
            QVERIFY(zt::xtest::clickOnScreen(x, screen(500, 450)));
        };

        fillLeftHalf();
        QVERIFY2(waitForPixels(x, pen, fillprogramBlue), qPrintable(x.grabScreen().pixelColor(screen(500, 450)).name()));
        zt::xtest::saveScreenshot(x, QStringLiteral("fill-program.png"));

        keys.press(window, XK_z, ControlMask);
        QVERIFY2(waitForPixels(x, Qt::white, fillprogramBlue), "Ctrl+Z left the filled half");

        // The undo left nothing filled, so the half is painted once more to give the save
        // something to store.
        fillLeftHalf();
        QVERIFY(waitForPixels(x, pen, fillprogramBlue));
        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        QProcess reopened;
        const unsigned long second = startOnDocument(x, reopened, path, QStringLiteral("Quorvane - vybarveni.zt"),
                                                     m_described, QStringLiteral("2"), true);
        QVERIFY(second);
        zt::xtest::waitForStillScreen(x);
        // The page is located afresh because the new window need not show it at the same place or
        // zoom.
        m_page = zt::xtest::findPageOnScreen(x, fillprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY(m_page.isValid());
        // Compares with the pen colour read in the first run, not with the reopened program's own
        // pen.
        QVERIFY2(waitForPixels(x, pen, fillprogramBlue), "the saved document does not show the filled half");
        QVERIFY(closeUnchanged(x, reopened, second));
    }
};

ZT_TEST_MAIN(TestFillProgram)
#include "tst_fillprogram.moc"
