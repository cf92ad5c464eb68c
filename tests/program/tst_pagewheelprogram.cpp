// test-needs: xvfb
// The mouse wheel over the page in the running program. Over a page that fits
// the view the wheel turns to the next page and back. Ctrl with the wheel
// zooms the page in until the view shows its scroll bars; from then on the
// plain wheel scrolls the view: the vertical scroll bar's value goes down and
// up again, the page's picture on the screen moves with it by as many pixels,
// and no page is turned.

#include "document/scrivofile.h"
#include "programprobe.h"
#include "support/testenv.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor pagewheelprogramMark(32, 192, 64);
// A band over the lower half of the page: its top edge, just below the page's
// middle, stays in the view when the page is zoomed about the middle and
// scrolled by a notch.
const QRect pagewheelprogramPlace(0, 400, 1024, 368);

// The page view's scroll bars from the state: value, maximum and shown, of the
// horizontal bar, then of the vertical one.
struct PagewheelprogramBars {
    int h = -1, hMax = -1, v = -1, vMax = -1;
    bool hShown = false, vShown = false;
    bool valid = false;
};

PagewheelprogramBars pagewheelprogramBars(const QMap<QString, QString> &state)
{
    PagewheelprogramBars bars;
    const QStringList n = state.value(QStringLiteral("viewScroll")).split(QLatin1Char(','));
    if (n.size() != 6)
        return bars;
    bars.h = n[0].toInt();
    bars.hMax = n[1].toInt();
    bars.hShown = n[2] == QLatin1String("1");
    bars.v = n[3].toInt();
    bars.vMax = n[4].toInt();
    bars.vShown = n[5] == QLatin1String("1");
    bars.valid = true;
    return bars;
}

} // namespace

class TestPageWheelProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;

    // Notches of the wheel at the screen point: down (button 5) or up (4).
    bool turnWheel(const QPoint &at, bool down, int notches)
    {
        if (!x.movePointer(at.x(), at.y()))
            return false;
        for (int i = 0; i < notches; ++i) {
            if (!x.pressButton(true, down ? 5 : 4) || !x.pressButton(false, down ? 5 : 4))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void wheelScrollsTheZoomedPage()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/kolecko.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kolečko");
            record.width = 1024;
            record.height = 768;
            zt::ScrivoFile document(path, record);
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), pagewheelprogramPlace,
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error)
                         != -1,
                     qPrintable(error));
            document.insertPageAfter(1);
            QVERIFY(document.commit());
        }
        QString described;
        QProcess program;
        const unsigned long window =
            startOnDocument(x, program, path, QStringLiteral("Quorvane - kolecko.zt"), described, QStringLiteral("wheel"),
                            true);
        QVERIFY(window);
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY2(!view.isEmpty(), "no page view on the screen");
        const QPoint middle = view.center();

        // The page fits: no scroll bar, and the wheel turns the page.
        QMap<QString, QString> state = stateNow();
        PagewheelprogramBars bars = pagewheelprogramBars(state);
        QVERIFY2(bars.valid && !bars.hShown && !bars.vShown, qPrintable(state.value(QStringLiteral("viewScroll"))));
        QVERIFY(turnWheel(middle, true, 1));
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "2"; });
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        QVERIFY(turnWheel(middle, false, 1));
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "1"; });
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        const zt::xtest::PageOnScreen fitted = zt::xtest::findPageOnScreen(x, pagewheelprogramMark, pagewheelprogramPlace);
        QVERIFY2(fitted.isValid(), "the page's band is not on the screen");

        // Ctrl with the wheel zooms in, notch by notch, until the view scrolls.
        QVERIFY(x.holdKey(XK_Control_L, true));
        for (int notch = 0; notch < 8 && !(bars.vShown && bars.vMax > 200); ++notch) {
            const QString before = state.value(QStringLiteral("viewScale"));
            QVERIFY(turnWheel(middle, false, 1));
            state = stateWhen([&before](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("viewScale")) != before;
            });
            bars = pagewheelprogramBars(state);
        }
        QVERIFY(x.holdKey(XK_Control_L, false));
        QVERIFY2(bars.vShown && bars.vMax > 200, qPrintable(state.value(QStringLiteral("viewScroll"))));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        // The page at rest before it is looked at.
        zt::xtest::waitForStillScreen(x);
        bars = pagewheelprogramBars(stateNow());
        const int top = bars.v;
        const QRect before = zt::xtest::waitForColourChange(x, pagewheelprogramMark, QRect(), 10000);
        QVERIFY2(!before.isEmpty() && before.top() > view.top() + 150 && before.top() < view.bottom() - 150,
                 qPrintable(QStringLiteral("the band's top at %1 in the view %2..%3")
                                .arg(before.top()).arg(view.top()).arg(view.bottom())));
        zt::xtest::saveScreenshot(x, QStringLiteral("pagewheel-zoomed.png"));

        // A notch down: the bar's value grows, the page moves up on the
        // screen by as many pixels, and the page stays the first.
        QVERIFY(turnWheel(middle, true, 1));
        state = stateWhen([top](const QMap<QString, QString> &s) { return pagewheelprogramBars(s).v > top; });
        bars = pagewheelprogramBars(state);
        QVERIFY2(bars.v > top, qPrintable(state.value(QStringLiteral("viewScroll"))));
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        const int scrolled = bars.v - top;
        const QRect after = zt::xtest::waitForColourChange(x, pagewheelprogramMark, before, 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("pagewheel-scrolled.png"));
        QVERIFY2(!after.isEmpty(), "the band left the screen");
        QVERIFY2(std::abs((before.top() - after.top()) - scrolled) <= 1 && after.left() == before.left(),
                 qPrintable(QStringLiteral("bar %1 -> %2, band top %3 -> %4")
                                .arg(top).arg(bars.v).arg(before.top()).arg(after.top())));

        // Back up: the bar and the page return.
        QVERIFY(turnWheel(middle, false, 1));
        state = stateWhen([top](const QMap<QString, QString> &s) { return pagewheelprogramBars(s).v == top; });
        QCOMPARE(pagewheelprogramBars(state).v, top);
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        const QRect back = zt::xtest::waitForColourChange(x, pagewheelprogramMark, after, 10000);
        QCOMPARE(back.top(), before.top());

        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestPageWheelProgram)
#include "tst_pagewheelprogram.moc"
