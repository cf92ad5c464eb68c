/*
 * Tops up the levels with cards of other levels, and fits, zooms and greys a single card on the
 * screen. The filling works on the whole list of levels at once, since its pool is gathered from
 * all of them. A card needs its rectangle before its picture: imageRect is derived from it and
 * worked out again at each step of the zoom. The steps go on from call to call until both corners
 * have arrived and animating is cleared.
 */
#include "games/listening/game5model.h"

#include "games/items/gameitem.h"

#include <QImage>
#include <QLineF>
#include <cmath>

namespace zt {

namespace {

// The text and the correct mark do not count, so a card that is right in one level and wrong in
// another is the same card.
bool game5SameCard(const Game5ChoiceItem &a, const Game5ChoiceItem &b)
{
    return a.hint == b.hint && a.src == b.src;
}

bool game5Holds(const QList<Game5ChoiceItem> &items, const Game5ChoiceItem &card)
{
    for (const Game5ChoiceItem &item : items) {
        if (game5SameCard(item, card))
            return true;
    }
    return false;
}

// One corner of the zoom: the new value of (x, y) towards (tx, ty); whether it
// arrived.
bool game5StepCorner(int &x, int &y, int tx, int ty)
{
    // Without this jump the rounding would stall the zoom, as 0.4 of a distance of 1 rounds to 0.
    // From 0 to 100 the values are 40, 64, 78, 87, 100.
    if (QLineF(x, y, tx, ty).length() < 20) {
        x = tx;
        y = ty;
        return true;
    }
    x = game5Round(x + (tx - x) * 0.4);
    y = game5Round(y + (ty - y) * 0.4);
    return false;
}

} // namespace

int game5Round(double value)
{
    return int(std::floor(value + 0.5));
}

void Game5Box::loadImage(const QString &path)
{
    image = path.isEmpty() ? QPixmap() : QPixmap(path);
    updateImageRect();
}

void Game5Box::updateImageRect()
{
    if (image.isNull())
        return;
    const QSize fitted = GameItem::fitSize(image.width(), image.height(), rect.width(), rect.height(), true);
    const double ox = (rect.width() - fitted.width()) * 0.5;
    const double oy = (rect.height() - fitted.height()) * 0.5;
    imageRect = QRect(QPoint(game5Round(ox), game5Round(oy)),
                      QPoint(game5Round(ox + fitted.width()) - 1, game5Round(oy + fitted.height()) - 1));
}

QRect Game5Box::imageRectOnWidget() const
{
    return imageRect.translated(rect.topLeft());
}

void Game5Box::animateStep()
{
    const int oldHeight = rect.height();
    int left = rect.left();
    int top = rect.top();
    int right = rect.right();
    int bottom = rect.bottom();
    const bool topLeft = game5StepCorner(left, top, target.left(), target.top());
    // Both corners are stepped before the results are combined; calls inside the && would hold
    // this one back until the first had arrived.
    const bool bottomRight = game5StepCorner(right, bottom, target.right(), target.bottom());
    rect = QRect(QPoint(left, top), QPoint(right, bottom));
    if (topLeft && bottomRight)
        animating = false;
    updateImageRect();
    if (oldHeight != 0)
        fontSize = fontSize * rect.height() / oldHeight;
}

void Game5Box::greyOut()
{
    color = QColor(225, 225, 225, color.alpha());
    if (image.isNull())
        return;
    // In this format a scan line is an array of QRgb with colours not multiplied by alpha, so they
    // can be weighed directly.
    QImage grey = image.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = line[x];
            const int g = int(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p));
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    image = QPixmap::fromImage(grey);
}

void game5FillChoices(QList<Game5Choice> &choices, int minAnswers, bool keepCards)
{
    if (keepCards || minAnswers <= 1)
        return;
    // Done before the filling, so the card marked correct is one of the level's own.
    for (Game5Choice &choice : choices) {
        if (choice.noCorrect && !choice.items.isEmpty()) {
            choice.items[qrand() % choice.items.size()].correct = true;
            choice.noCorrect = false;
        }
    }
    QList<Game5ChoiceItem> pool;
    for (const Game5Choice &choice : choices) {
        for (const Game5ChoiceItem &item : choice.items) {
            if (game5Holds(pool, item))
                continue;
            Game5ChoiceItem copy = item;
            copy.correct = false;
            pool << copy;
        }
    }
    if (pool.isEmpty())
        return;
    for (Game5Choice &choice : choices) {
        // Each level draws from its own copy of the pool and puts nothing back, so the loop ends
        // even when cards run out: with minAnswers 4 and 3 different cards in all, a level stays
        // at 3.
        QList<Game5ChoiceItem> candidates = pool;
        while (choice.items.size() < minAnswers && !candidates.isEmpty()) {
            const int index = qrand() % candidates.size();
            const Game5ChoiceItem candidate = candidates.takeAt(index);
            if (!game5Holds(choice.items, candidate))
                choice.items << candidate;
        }
    }
}

} // namespace zt
