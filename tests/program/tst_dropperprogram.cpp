// test-needs: xvfb
// The staged program's dropper, driven by the mouse: a left click on a blue
// rectangle gives the pen its blue, a right click on an orange one gives the
// brush its orange (the pen stays blue), and the chooser on the colour tool
// bar shows both. After each pick the tool used before comes back. A
// rectangle drawn then is blue-framed and orange-filled on the page, in its
// row, and again after the document is opened anew.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The same colour as the #ff20c040 corner marks the test puts on the page: 0x20 is 32, 0xc0 is 192
// and 0x40 is 64. The blue and the orange below pair with #ff1e3cc8 and #ffe67814 in the same way,
// so a change here has to be made in those strings too.
const QColor dropperprogramMark(32, 192, 64);
const QColor dropperprogramBlue(30, 60, 200);
const QColor dropperprogramOrange(230, 120, 20);

// Compares channel by channel with the limit included and leaves alpha out: with 6, (36, 66, 194)
// still counts as the blue (30, 60, 200), while a red of 37 does not.
bool dropperprogramNear(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestDropperProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    zt::xtest::PageOnScreen m_page;
    QString m_described;

    // Turns page coordinates into a point on the screen through m_page, so it can be used only
    // once the page has been found in the running window.
    QPoint screen(double x, double y) const { return m_page.at(x, y); }

    // The screen until the pixel shows the colour; whether it did in 15 s.
    bool waitForPixel(XClient &x, const QPoint &at, const QColor &colour)
    {
        QElapsedTimer timer;
        timer.start();
        // The screen is looked at before the clock, so there is at least one grab, and a colour
        // already there costs no pause.
        do {
            if (dropperprogramNear(x.grabScreen().pixelColor(at), colour))
                return true;
            QThread::msleep(100);
        } while (timer.elapsed() < 15000);
        return false;
    }
    // Whether the colour shows inside the rectangle of the screen within 15 s.
    bool waitForColourIn(XClient &x, const QRect &place, const QColor &colour)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            // The grab is cut to the rectangle first, so the same colour elsewhere, such as on the
            // page's own rectangles, cannot satisfy the wait.
            if (!zt::xtest::findColour(x.grabScreen().copy(place), colour).isEmpty())
                return true;
            QThread::msleep(100);
        } while (timer.elapsed() < 15000);
        return false;
    }
    // Keeps the last six digits, so a leading alpha drops out: "#ff1e3cc8" becomes "1e3cc8". A key
    // the state lacks gives an empty string, which equals no colour. Static, so that the lambdas
    // below can call it without capturing anything.
    static QString rgbOf(const QMap<QString, QString> &state, const QString &key)
    {
        return state.value(key).right(6).toLower();
    }
    static QString rgbOf(const QColor &colour) { return colour.name().mid(1); }

private slots:
    void buttonChoosesPenOrBrush()
    {
        XClient x;
        // Leaving a helper does not leave the test, hence the return here.
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/kapatko.zt");
        {
            // The block ends the document's life before the program opens the same path.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kapatko");
            record.width = 1200;
            record.height = 900;
            zt::ScrivoFile file(path, record);
            const int first = file.actPageId();
            QString error;
            // The two marks together span x 40 to 1160 and y 40 to 880, which is the rectangle 40,
            // 40, 1120, 840 given to findPageOnScreen. Moving a mark means changing both calls of
            // it.
            for (const QRect &place : {QRect(40, 40, 40, 40), QRect(1120, 840, 40, 40)})
                QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, place, QStringLiteral("#ff20c040"),
                                               QStringLiteral("#ff20c040"), &error)
                             != -1,
                         qPrintable(error));
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(150, 600, 150, 150),
                                           QStringLiteral("#ff1e3cc8"), QStringLiteral("#ff1e3cc8"), &error)
                         != -1,
                     qPrintable(error));
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), first, QRect(900, 600, 150, 150),
                                           QStringLiteral("#ffe67814"), QStringLiteral("#ffe67814"), &error)
                         != -1,
                     qPrintable(error));
            file.commit();
        }

        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - kapatko.zt"),
                                                     m_described, QStringLiteral("1"), true);
        QVERIFY(window);
        // The page is measured only after the screen has come to rest, as later clicks are all
        // computed from this one measurement.
        zt::xtest::waitForStillScreen(x);
        m_page = zt::xtest::findPageOnScreen(x, dropperprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY2(m_page.isValid(), "the page is not on the screen");

        // The rectangle tool first, so that the dropper has a tool to give back.
        QMap<QString, QString> state = stateNow();
        // The numbers in the button keys are the ones the state reports under "tool": 1 for the
        // rectangle, 8 for the dropper.
        const QRect rectButton = zt::xtest::probeRect(state.value(QStringLiteral("toolButton1")));
        const QRect dropperButton = zt::xtest::probeRect(state.value(QStringLiteral("toolButton8")));
        const QRect chooser = zt::xtest::probeRect(state.value(QStringLiteral("colourChooser")));
        QVERIFY2(rectButton.isValid() && dropperButton.isValid() && chooser.isValid(),
                 "the tool buttons or the colour chooser are not on the screen");
        QVERIFY(zt::xtest::clickCentre(x, rectButton));
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("tool")) == "1"; });
        QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("1"));
        // Noted before the first pick, to show afterwards that the left click left the brush
        // alone.
        const QString brushBefore = rgbOf(state, QStringLiteral("brushColor"));

        // A left click with the dropper: the pen.
        QVERIFY(zt::xtest::clickCentre(x, dropperButton));
        // The click on the page must wait for the dropper to be active, or it would go to the
        // rectangle tool.
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("tool")) == "8"; });
        QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("8"));
        // The centre of the blue rectangle: 150 + 75 and 600 + 75.
        QVERIFY(zt::xtest::clickOnScreen(x, screen(225, 675)));
        // Waits for colour and tool together, so that the comparisons below read one state in
        // which both have changed.
        state = stateWhen([](const QMap<QString, QString> &s) {
            return rgbOf(s, QStringLiteral("penColor")) == rgbOf(dropperprogramBlue)
                   && s.value(QStringLiteral("tool")) == "1";
        });
        QCOMPARE(rgbOf(state, QStringLiteral("penColor")), rgbOf(dropperprogramBlue));
        QCOMPARE(rgbOf(state, QStringLiteral("brushColor")), brushBefore);
        QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("1"));

        // A right click: the brush; the pen keeps its blue.
        QVERIFY(zt::xtest::clickCentre(x, dropperButton));
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("tool")) == "8"; });
        QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("8"));
        // Button 3 is the right one in X; the point is the centre of the orange rectangle, 900 +
        // 75 and 600 + 75.
        QVERIFY(zt::xtest::clickOnScreen(x, screen(975, 675), 3));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return rgbOf(s, QStringLiteral("brushColor")) == rgbOf(dropperprogramOrange)
                   && s.value(QStringLiteral("tool")) == "1";
        });
        QCOMPARE(rgbOf(state, QStringLiteral("brushColor")), rgbOf(dropperprogramOrange));
        QCOMPARE(rgbOf(state, QStringLiteral("penColor")), rgbOf(dropperprogramBlue));
        QCOMPARE(state.value(QStringLiteral("tool")), QStringLiteral("1"));

        // The chooser on the colour tool bar shows the two colours.
        QVERIFY2(waitForColourIn(x, chooser, dropperprogramOrange), "the chooser shows no orange brush");
        QVERIFY2(waitForColourIn(x, chooser, dropperprogramBlue), "the chooser shows no blue pen");
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            zt::xtest::waitForStillScreen(x).save(qEnvironmentVariable("ZT_SCREENSHOT_DIR")
                                                   + QStringLiteral("/dropper-program.png"));

        // A rectangle drawn now is filled orange.
        const QPoint from = screen(450, 250);
        const QPoint to = screen(750, 450);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, to, 10)));
        QVERIFY2(waitForPixel(x, screen(600, 350), dropperprogramOrange),
                 qPrintable(x.grabScreen().pixelColor(screen(600, 350)).name()));

        // The rows are read from the file afterwards, so the drawing has to be saved before the
        // program closes.
        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select brush_color, pen_color from items where type = 'rect' order by id"));
        // Two marks, the blue, the orange and the one just drawn; ordered by id, the new one comes
        // last.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.last().value(QStringLiteral("brush_color")).toString().toLower(), QStringLiteral("#ffe67814"));
        QCOMPARE(rows.last().value(QStringLiteral("pen_color")).toString().toLower(), QStringLiteral("#ff1e3cc8"));

        QProcess reopened;
        const unsigned long second = startOnDocument(x, reopened, path, QStringLiteral("Quorvane - kapatko.zt"),
                                                     m_described, QStringLiteral("2"), true);
        QVERIFY(second);
        zt::xtest::waitForStillScreen(x);
        // Found anew, since the first measurement belongs to a window that is gone.
        m_page = zt::xtest::findPageOnScreen(x, dropperprogramMark, QRect(40, 40, 1120, 840));
        QVERIFY(m_page.isValid());
        QVERIFY(waitForPixel(x, screen(600, 350), dropperprogramOrange));
        QVERIFY(closeUnchanged(x, reopened, second));
    }
};

ZT_TEST_MAIN(TestDropperProgram)
#include "tst_dropperprogram.moc"
