#pragma once
// The uncover-picture player as the program tests see it on the screen: the
// cards of a 2 x 2 picture at (10, 100), 800 x 600 on the page, where to click
// them, and the counter beside them read with the text recognition.

#include "playerscreen.h"
#include "xwindows.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTest>
#include <cmath>

namespace zt::xtest {

// The plain cards of the player (their colour in the configuration).
inline const QColor uncoverCardColour(0xa3, 0xd2, 0x28);

inline bool uncoverNear(QRgb p, const QColor &c, int tolerance = 12)
{
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance
        && std::abs(qBlue(p) - c.blue()) <= tolerance;
}

// The screen until the pixel at the point has the colour (or the time is up).
inline QImage uncoverWaitForPixel(XClient &x, const QPoint &at, const QColor &colour, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    QImage screen;
    do {
        screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
        if (screen.rect().contains(at) && uncoverNear(screen.pixel(at), colour))
            break;
        QTest::qWait(50);
    } while (timer.elapsed() < timeoutMs);
    return screen;
}

// The page as shown, found from the rectangle the cards cover on the screen.
struct UncoverLayout {
    QPointF origin;
    double scale = 1.0;

    explicit UncoverLayout(const QRect &cards)
        : scale(cards.width() / 800.0)
    {
        origin = QPointF(cards.topLeft()) - QPointF(10, 100) * scale;
    }
    QPoint onScreen(double px, double py) const
    {
        return QPoint(int(std::lround(origin.x() + px * scale)), int(std::lround(origin.y() + py * scale)));
    }
    // Card k (1 to 4, row by row): its centre, and a point near its corner
    // that the final banner never covers.
    QPoint centre(int k) const { return onScreen(210 + 400 * ((k - 1) % 2), 250 + 300 * ((k - 1) / 2)); }
    QPoint corner(int k) const { return onScreen(60 + 400 * ((k - 1) % 2), 140 + 300 * ((k - 1) / 2)); }
    // The counter's text on the screen, spaces left out; empty when unread.
    QString counterText(const QImage &screen) const
    {
        return readScreenText(screen, QRect(onScreen(818, 104), onScreen(1022, 200)));
    }
};

} // namespace zt::xtest
