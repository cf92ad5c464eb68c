#pragma once
// The fill-in player as the program tests see it on the screen: its colours,
// the gaps and offered choices found as bands of their colour inside the
// exercise area, the area found by its colour, the page mapped from it, and
// the counter read beside it.

#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace zt::xtest {

// The player's colours: the exercise area of the player fixture, the sheet
// of the area's own cut-out picture (bg3.png) as the configurators choose it,
// an open gap, its offered choices, a right and a wrong gap.
const QColor fillinArea(0xe9, 0xf1, 0xfb);
const QColor fillinSheet(0xff, 0xfe, 0xf8);
const QColor fillinGap(0xff, 0xf1, 0xb8);
const QColor fillinChoice(0xd3, 0xe6, 0xf7);
const QColor fillinRight(0xb9, 0xe8, 0xa6);
const QColor fillinWrong(0xf6, 0xb3, 0xa8);

// Where on the page (10, 70, 800 x 640) the area's colour lies: the whole
// area for a plain colour, the inside of the sheet's frame for bg3.png.
const QRectF fillinAreaOnPage(10, 70, 800, 640);
const QRectF fillinSheetOnPage(16, 76, 788, 628);

inline bool fillinNear(QRgb p, const QColor &c)
{
    return std::abs(qRed(p) - c.red()) <= 6 && std::abs(qGreen(p) - c.green()) <= 6
        && std::abs(qBlue(p) - c.blue()) <= 6;
}

// The rectangles of the colour inside the area, one for each band of rows
// that holds it (the gaps stand on lines of their own, the choices one under
// the other); bands lower than minHeight rows are left out.
inline QList<QRect> fillinBands(const QImage &screen, const QColor &colour, const QRect &area, int minHeight = 6)
{
    QList<QRect> bands;
    const QRect inside = area.intersected(screen.rect());
    QRect band;
    for (int y = inside.top(); y <= inside.bottom() + 1; ++y) {
        int left = -1, right = -1;
        if (y <= inside.bottom())
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (fillinNear(screen.pixel(x, y), colour)) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
        if (left >= 0) {
            band = band.isNull() ? QRect(left, y, right - left + 1, 1) : band.united(QRect(left, y, right - left + 1, 1));
        } else if (!band.isNull()) {
            if (band.height() >= minHeight)
                bands << band;
            band = QRect();
        }
    }
    return bands;
}

// The exercise area's colour on the screen: the rows' long runs of it (a
// stray pixel of a like colour elsewhere does not count).
inline QRect fillinFindArea(const QImage &screen, const QColor &colour = fillinArea)
{
    QRect area;
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0, best = 0, bestEnd = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = fillinNear(screen.pixel(x, y), colour) ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestEnd = x;
            }
        }
        if (best >= 300)
            area = area.united(QRect(bestEnd - best + 1, y, best, 1));
    }
    return area;
}

// The page as shown, found from the area's colour on the screen that lies at
// onPage on the page.
struct FillInLayout {
    QPointF origin;
    double scale = 1.0;
    QRect area;
    explicit FillInLayout(const QRect &found, const QRectF &onPage = fillinAreaOnPage)
        : scale(found.width() / onPage.width())
        , area(found)
    {
        origin = QPointF(found.topLeft()) - onPage.topLeft() * scale;
    }
    QPoint onScreen(double px, double py) const
    {
        return QPoint(int(std::lround(origin.x() + px * scale)), int(std::lround(origin.y() + py * scale)));
    }
    // The counter's lines ("Správně:1", "Chyba:0"), spaces left out.
    QString counterText(const QImage &screen) const
    {
        return readScreenText(screen, QRect(onScreen(818, 70), onScreen(1022, 140)));
    }
};

// The screen until the colour shows at least count bands in the area.
inline QList<QRect> fillinWaitForBands(XClient &x, const QColor &colour, const QRect &area, int count)
{
    QElapsedTimer timer;
    timer.start();
    QList<QRect> bands;
    do {
        bands = fillinBands(waitForStillScreen(x).convertToFormat(QImage::Format_RGB32), colour, area);
        if (bands.size() >= count)
            break;
        QTest::qWait(50);
    } while (timer.elapsed() < 15000);
    return bands;
}

inline bool fillinClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

// The digits and ASCII letters typed with the keys into what has the
// keyboard (a gap the pupil clicked), then Enter.
inline bool fillinTypeAnswer(XClient &x, const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 128 || !x.tapKey(c.unicode()))
            return false;
    return x.tapKey(XK_Return);
}

// A program test that plays a fill-in exercise on the page.
class FillInProgramTest : public ProgramTest {
protected:
    // Once the area's colour shows, the whole page fitted into the view; the
    // page mapped from where that colour lies (onPage on the page).
    FillInLayout showFillInArea(XClient &x, const QColor &colour, const QRectF &onPage)
    {
        [&] { QVERIFY2(!waitForColourChange(x, colour, QRect(), 30000).isEmpty(),
                       "the player's area is not on the screen"); }();
        waitForStillScreen(x);
        command("invoke on_actionFitToView_triggered");
        ++commandsSent;
        stateNow();
        return FillInLayout(fillinFindArea(waitForStillScreen(x).convertToFormat(QImage::Format_RGB32), colour), onPage);
    }

    // Once one gap of the area, the one at `at`, shows the mark's colour (a
    // right or wrong gap), the counter reads right and wrong; the screen then.
    QImage expectJudged(XClient &x, const FillInLayout &page, const QColor &mark, const QPoint &at, int right,
                        int wrong)
    {
        const QList<QRect> marked = fillinWaitForBands(x, mark, page.area, 1);
        const QImage screen = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        [&] {
            QCOMPARE(marked.size(), 1);
            QVERIFY(marked[0].contains(at));
            const QString text = page.counterText(screen);
            QVERIFY2(text.contains(QStringLiteral("Správně:%1").arg(right)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("Chyba:%1").arg(wrong)), qPrintable(text));
        }();
        return screen;
    }
};

} // namespace zt::xtest
