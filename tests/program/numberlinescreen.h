#pragma once
// The number-line player as the program tests meet it on the screen: the
// stage found from its workspace colour, the marks of the axis, the "Hotovo"
// button and the verdict line of the 1024 x 320 stage that the player centres
// on the 1024 x 768 page, and a click as a pupil gives it.

#include "playerscreen.h"

#include <QColor>
#include <QImage>
#include <QRect>

namespace zt::xtest {

// The player's colour of a marked point.
inline const QColor numberlinePoint(0x2a, 0x5f, 0xaa);

// The page as shown, found from the 1024 x 320 stage.
struct NumberLineLayout : PlayerPageOnScreen {
    explicit NumberLineLayout(const QRect &stage)
        : PlayerPageOnScreen(stage, QRectF(0, 224, 1024, 320))
    {
    }
    // The mark of the value on the axis from 0 by step over the strip at
    // (20, 110), 1000 wide, its ends 28 pixels in; the line 68 below its top.
    // count is the number of steps from one end to the other.
    QPoint mark(int value, int step = 2, int count = 10) const
    {
        return at(48 + double(value) / step * (944.0 / count), 224 + 178);
    }
    QPoint done() const { return at(910, 224 + 295); }
    QString verdict(const QImage &screen) const
    {
        return readScreenText(screen, QRect(at(200, 224 + 270), at(720, 224 + 320)));
    }
    QRect around(int value) const { return QRect(mark(value) - QPoint(12, 12), mark(value) + QPoint(12, 12)); }
    bool marked(const QImage &screen, int value) const
    {
        return !findColour(screen.copy(around(value)), numberlinePoint, 10).isEmpty();
    }
};

// The stage within the area of the screen: the rows that hold a run of at
// least 400 pixels of the workspace colour (the program's own fields of a
// colour are shorter).
inline QRect numberlineFindStage(const QImage &screen, const QColor &workspace, const QRect &area = QRect())
{
    const QRect inside = area.isEmpty() ? screen.rect() : (area & screen.rect());
    const auto is = [&](QRgb p) {
        return qAbs(qRed(p) - workspace.red()) + qAbs(qGreen(p) - workspace.green())
                   + qAbs(qBlue(p) - workspace.blue())
               <= 6;
    };
    QRect found;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int run = 0;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            run = is(screen.pixel(x, y)) ? run + 1 : 0;
            if (run == 400) {
                int end = x;
                while (end + 1 <= inside.right() && is(screen.pixel(end + 1, y)))
                    ++end;
                found = found.united(QRect(x - 399, y, end - x + 400, 1));
                break;
            }
        }
    }
    return found;
}

// Whether the stage found has the 1024 x 320 proportions.
inline bool numberlineStageShape(const QRect &stage)
{
    return !stage.isEmpty() && std::abs(stage.width() * 320.0 / 1024 - stage.height()) <= 4;
}

inline bool numberlineClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

// ---- the number line with examples -------------------------------------
// The player's axis line and jump arcs.
inline const QColor examplesAxis(0x1f, 0x2d, 0x00);
inline const QColor examplesArc(0x2a, 0x5f, 0xaa);

inline bool examplesIs(QRgb p, const QColor &c)
{
    return qAbs(qRed(p) - c.red()) + qAbs(qGreen(p) - c.green()) + qAbs(qBlue(p) - c.blue()) <= 24;
}

// The axis line on the screen: the rows with a run of its colour of at
// least 600 pixels.
inline QRect examplesFindAxis(const QImage &screen)
{
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0, longest = 0, end = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = examplesIs(screen.pixel(x, y), examplesAxis) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                end = x;
            }
        }
        if (longest >= 600)
            found = found.united(QRect(end - longest + 1, y, longest, 1));
    }
    return found;
}

// The page as shown, from the axis line at (20, 479), 984 x 3 on the page.
struct ExamplesLayout : PlayerPageOnScreen {
    explicit ExamplesLayout(const QRect &axis)
        : PlayerPageOnScreen(axis, QRectF(20, 479, 984, 3))
    {
    }
    // The mark of the value (0 to 10, the ends 28 pixels in).
    QPoint mark(int value) const { return at(48 + value * 92.8, 480); }
    QRect picture() const { return QRect(at(387, 540), at(637, 760)); }
    QRect finalPicture() const { return QRect(at(112, 100), at(912, 740)); }
    QRect aboveAxis() const { return QRect(at(20, 380), at(1004, 470)); }
};

inline bool examplesShows(const QImage &screen, const QRect &rect, const QColor &colour)
{
    return !findColour(screen.copy(rect), colour, 10).isEmpty();
}

} // namespace zt::xtest
