#pragma once
// The card pairs player as the program tests meet it on the screen: the
// stage found from the first player's box, where a card of the 2 x 2 grid
// shows its face, what a player's box reads, and a card turned by a click.

#include "playerscreen.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <cstdlib>

namespace zt::xtest {

// The first player's box of the pairs player.
const QColor pairsscreenPlayer1(0xf1, 0xd5, 0x09);
const QColor pairsscreenPlayer2(0x00, 0xff, 0x00);

inline bool pairsscreenNear(QRgb p, const QColor &c)
{
    return std::abs(qRed(p) - c.red()) <= 10 && std::abs(qGreen(p) - c.green()) <= 10
        && std::abs(qBlue(p) - c.blue()) <= 10;
}

// The stage as shown, found from the first player's box at (800, 160),
// 200 pixels wide.
struct PairsOnScreen : PlayerPageOnScreen {
    explicit PairsOnScreen(const QRect &box = QRect())
        : PlayerPageOnScreen(box, QRectF(800, 160, 200, 50))
    {
    }
    // Where a card's face colour shows: the left of its middle (the 2 x 2
    // cells are 348 x 298 at 10 and 363, 100 and 403).
    QPoint cell(int index) const
    {
        return at((index % 2 ? 363 : 10) + 14, (index / 2 ? 403 : 100) + 149);
    }
    // The text a player's box reads, spaces and dots left out (the
    // recognition may lose the name's dot).
    QString boxText(const QImage &screen, int player) const
    {
        const double top = player == 1 ? 160 : 280;
        return readScreenText(screen, QRect(at(800, top), at(1000, top + 50))).remove(QLatin1Char('.'));
    }
    // The text a card shows, its edge left out, spaces left out.
    QString cardText(const QImage &screen, int index) const
    {
        const double left = index % 2 ? 363 : 10, top = index / 2 ? 403 : 100;
        return readScreenText(screen, QRect(at(left + 8, top + 8), at(left + 340, top + 290)));
    }
    // The height on the screen of the dark strokes (the letters) inside a
    // card, its edge left out; 0 when there are none.
    int glyphHeight(const QImage &screen, int index) const
    {
        const double left = index % 2 ? 363 : 10, top = index / 2 ? 403 : 100;
        const QRect inside = QRect(at(left + 8, top + 8), at(left + 340, top + 290)).intersected(screen.rect());
        int first = -1, last = -1;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(screen.pixel(x, y)) < 90) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    }
    // A card's height on the screen.
    int cardHeight() const { return int(std::lround(298 * scale)); }
};

inline bool pairsscreenClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

// On the still screen the stage is found from the first player's box, then
// "Hra pro 2" and "Ukázat" are clicked; fails the test when the box is not
// there.
inline void pairsscreenTwoPlayersShown(XClient &x, PairsOnScreen &stage)
{
    const QImage screen = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
    const QRect box = findColour(screen, pairsscreenPlayer1, 6);
    QVERIFY2(box.width() > 50, "the first player's box is not on the screen");
    stage = PairsOnScreen(box);
    QVERIFY(pairsscreenClick(x, stage.at(925, 495)));
    QVERIFY(pairsscreenClick(x, stage.at(925, 565)));
}

} // namespace zt::xtest
