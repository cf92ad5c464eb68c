#pragma once
// The crossword's player as the program tests meet it on the screen: its
// colours, its cells found by colour, the page found from the clue panel, and
// the pupil's play of the three words PES (secret letter E), CHATA (secret
// letter T, CH one cell) and LES (a picture clue).

#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QTest>
#include <cstdlib>
#include <utility>
#include <vector>

#include <X11/keysym.h>

namespace zt::xtest {

// The player's colours: the clue panel, a cell of the secret column, a right
// and a wrong row; the colour the tests give their clue pictures.
const QColor crosswordHint(0xe8, 0xf0, 0xf8);
const QColor crosswordSecret(0xff, 0xd8, 0x66);
const QColor crosswordRight(0xb9, 0xe8, 0xa6);
const QColor crosswordWrong(0xf6, 0xb3, 0xa8);
const QColor crosswordPicture(0x2e, 0x8b, 0x57);

inline bool crosswordIs(QRgb p, const QColor &c)
{
    return qAbs(qRed(p) - c.red()) + qAbs(qGreen(p) - c.green()) + qAbs(qBlue(p) - c.blue()) <= 15;
}

// The cells of the colour inside the rectangle, top to bottom: runs of
// screen rows that hold at least minWidth pixels of it, each with the
// horizontal extent of those pixels.
inline QList<QRect> crosswordCells(const QImage &screen, const QColor &colour, const QRect &within, int minWidth = 6)
{
    const QRect r = within.intersected(screen.rect());
    std::vector<std::pair<int, int>> spans(size_t(r.height()), {-1, -1});
    for (int y = 0; y < r.height(); ++y) {
        int count = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            if (crosswordIs(screen.pixel(x, r.top() + y), colour)) {
                if (!count++)
                    spans[size_t(y)].first = x;
                spans[size_t(y)].second = x;
            }
        if (count < minWidth)
            spans[size_t(y)] = {-1, -1};
    }
    QList<QRect> cells;
    int y = 0;
    while (y < r.height()) {
        if (spans[size_t(y)].first < 0) {
            ++y;
            continue;
        }
        int left = spans[size_t(y)].first, right = spans[size_t(y)].second, top = y;
        for (; y < r.height() && spans[size_t(y)].first >= 0; ++y) {
            left = qMin(left, spans[size_t(y)].first);
            right = qMax(right, spans[size_t(y)].second);
        }
        if (y - top >= minWidth)
            cells << QRect(left, r.top() + top, right - left + 1, y - top);
    }
    return cells;
}

// The clue panel on the screen: the screen rows with a long run of its
// colour.
inline QRect crosswordFindHint(const QImage &screen)
{
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        int run = 0;
        for (int x = 0; x < screen.width(); ++x) {
            run = crosswordIs(screen.pixel(x, y), crosswordHint) ? run + 1 : 0;
            if (run == 300) {
                int end = x;
                while (end + 1 < screen.width() && crosswordIs(screen.pixel(end + 1, y), crosswordHint))
                    ++end;
                found = found.united(QRect(x - 299, y, end - x + 300, 1));
                break;
            }
        }
    }
    return found;
}

// The page as shown, from the clue panel at (10, 100), 740 x 90 on the page.
struct CrosswordLayout : PlayerPageOnScreen {
    QRect hint;
    explicit CrosswordLayout(const QRect &found)
        : PlayerPageOnScreen(found, QRectF(10, 100, 740, 90))
        , hint(found)
    {
    }
    QRect grid() const { return QRect(at(10, 200), at(750, 760)); }
    QString counterText(const QImage &screen) const
    {
        return readScreenText(screen, QRect(at(818, 104), at(1022, 176)));
    }
};

// The cells of the colour in the rectangle once at least count show.
inline QList<QRect> crosswordWaitForCells(XClient &x, const QColor &colour, const QRect &within, int count)
{
    QList<QRect> cells;
    stillScreenWhen(x, [&](const QImage &screen) {
        cells = crosswordCells(screen, colour, within);
        return cells.size() >= count;
    });
    return cells;
}

inline bool crosswordClick(XClient &x, const QPoint &at)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true) && x.pressButton(false);
}

inline bool crosswordType(XClient &x, const QList<unsigned long> &keys)
{
    for (unsigned long key : keys)
        if (!x.tapKey(key))
            return false;
    return true;
}

// The letters of a grid row as read from the screen: count cells, step
// pixels apart, from first cells left of the row's secret cell, their insides
// (without the cell borders) set side by side on white.
inline QString crosswordRowText(const QImage &screen, const QRect &secret, int step, int first, int count)
{
    const int side = 4, inset = qMax(3, step / 8);
    const QSize inner(step - 2 * side, secret.height() - 2 * inset);
    const int gap = step / 4;
    QImage letters(QSize((inner.width() + gap) * count + 2 * step, inner.height() + step), QImage::Format_RGB32);
    letters.fill(Qt::white);
    for (int i = 0; i < count; ++i) {
        const QPoint corner(secret.center().x() - step / 2 + (i - first) * step + side, secret.top() + inset);
        const QImage one = screen.copy(QRect(corner, inner));
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                // Only the dark strokes of the letters, on white.
                if (qGray(one.pixel(x, y)) < 128)
                    letters.setPixel(step + i * (inner.width() + gap) + x, step / 2 + y, qRgb(0, 0, 0));
    }
    return readScreenText(letters, letters.rect()).remove(QLatin1Char('\n'));
}

// The crossword's page in the view fitted to the window: found from its clue
// panel once the player shows it.
inline CrosswordLayout crosswordOnScreen(XClient &x)
{
    return CrosswordLayout(crosswordFindHint(waitForStillScreen(x).convertToFormat(QImage::Format_RGB32)));
}

// The pupil's play of PES, CHATA and LES on the page: the three secret
// letters stand in one column; a click into row 1 and Left, then "pes"; a
// click into row 2 and Left twice, then the rest of "CHXTA": all of it from
// the CH cell, or "xta" from the first free cell when CH stands filled in
// (chPrefilled, as the configurator leaves it); row 2 then reads CHXTA. The
// evaluation marks row 1 right and row 2 wrong and the counter reads
// "Správně: 1" and "Chyba: 1"; a click into row 3 shows its picture,
// pictureHeight high on the page, in the clue panel. Screenshots named after
// shots.
inline void playPesChataLes(XClient &x, const CrosswordLayout &page, bool chPrefilled, int pictureHeight,
                            const QString &shots)
{
    QVERIFY2(std::abs(page.hint.height() - 90 * page.scale) <= 4 && page.hint.width() > 300,
             qPrintable(QStringLiteral("%1x%2").arg(page.hint.width()).arg(page.hint.height())));

    const QList<QRect> secret = crosswordWaitForCells(x, crosswordSecret, page.grid(), 3);
    QCOMPARE(secret.size(), 3);
    QVERIFY(std::abs(secret[0].center().x() - secret[1].center().x()) <= 1);
    QVERIFY(std::abs(secret[0].center().x() - secret[2].center().x()) <= 1);
    QVERIFY(secret[0].bottom() < secret[1].top() && secret[1].bottom() < secret[2].top());
    saveScreenshot(x, shots + QStringLiteral("-start.png"));

    // Row 1: into E, one to the left, then the word.
    QVERIFY(crosswordClick(x, secret[0].center()));
    waitForStillScreen(x);
    QVERIFY(crosswordType(x, {XK_Left, XK_p, XK_e, XK_s}));
    // Row 2: into T, two to the left (onto CH, or onto the A after a CH
    // that stands filled in, where Left stops), then the rest of CHXTA.
    QVERIFY(crosswordClick(x, secret[1].center()));
    waitForStillScreen(x);
    if (chPrefilled)
        QVERIFY(crosswordType(x, {XK_Left, XK_Left, XK_x, XK_t, XK_a}));
    else
        QVERIFY(crosswordType(x, {XK_Left, XK_Left, XK_c, XK_h, XK_x, XK_t, XK_a}));
    const QImage typed = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
    const QString row2Text = crosswordRowText(typed, secret[1], secret[2].top() - secret[1].top(), 2, 4);
    QVERIFY2(row2Text == QStringLiteral("CHXTA"), qPrintable(row2Text));
    QVERIFY(crosswordClick(x, page.at(925, 495)));

    const QList<QRect> right = crosswordWaitForCells(x, crosswordRight, page.grid(), 1);
    QCOMPARE(right.size(), 1);
    QVERIFY(right[0].top() <= secret[0].center().y() && right[0].bottom() >= secret[0].center().y());
    const QList<QRect> wrong = crosswordWaitForCells(x, crosswordWrong, page.grid(), 1);
    QCOMPARE(wrong.size(), 1);
    QVERIFY(wrong[0].top() <= secret[1].center().y() && wrong[0].bottom() >= secret[1].center().y());
    // Row 2 spans from CH to the last A: four cells.
    QVERIFY2(wrong[0].width() >= 3 * secret[1].width(), qPrintable(QString::number(wrong[0].width())));
    const QImage judged = waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
    const QString text = page.counterText(judged);
    QVERIFY2(text.contains(QStringLiteral("Správně:1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Chyba:1")), qPrintable(text));

    // Row 3: its picture in the clue panel.
    QVERIFY(crosswordCells(judged, crosswordPicture, page.hint).isEmpty());
    QVERIFY(crosswordClick(x, secret[2].center()));
    const QList<QRect> shown = crosswordWaitForCells(x, crosswordPicture, page.hint, 1);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(std::abs(shown[0].height() - pictureHeight * page.scale) <= 3,
             qPrintable(QString::number(shown[0].height())));
    saveScreenshot(x, shots + QStringLiteral("-judged.png"));

    // Row 2 put right (its X typed over with A) and evaluated again: no row
    // wrong any more, both right, and the earlier error still counted.
    const int pitch = wrong[0].width() / 4;
    QVERIFY(crosswordClick(x, QPoint(wrong[0].left() + pitch * 3 / 2, wrong[0].center().y())));
    waitForStillScreen(x);
    QVERIFY(crosswordType(x, {XK_a}));
    QVERIFY(crosswordClick(x, page.at(925, 495)));
    const QImage corrected = stillScreenWhen(x, [&](const QImage &s) {
        return crosswordCells(s, crosswordWrong, page.grid()).isEmpty();
    });
    QVERIFY2(crosswordCells(corrected, crosswordWrong, page.grid()).isEmpty(), "row 2 is still marked wrong");
    bool row2Right = false;
    for (const QRect &cells : crosswordCells(corrected, crosswordRight, page.grid()))
        row2Right = row2Right || (cells.top() <= secret[1].center().y() && cells.bottom() >= secret[1].center().y());
    QVERIFY2(row2Right, "row 2 is not marked right");
    const QString counted = page.counterText(corrected);
    QVERIFY2(counted.contains(QStringLiteral("Správně:2")) && counted.contains(QStringLiteral("Chyba:1")),
             qPrintable(counted));
    saveScreenshot(x, shots + QStringLiteral("-corrected.png"));
}

} // namespace zt::xtest
