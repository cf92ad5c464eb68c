#pragma once
// The records of the listening game: the cards of a level as the configuration
// gives them, a level, the look of a card, and a card on the screen with its
// picture, its zoom towards the middle and its greying after a wrong click.
// Also the completion of the levels with cards of other levels, and the
// shuffle the rounds use, on the program's random source.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace zt {

// One card of a level.
struct Game5ChoiceItem {
    // The card text, or the picture path (relative to the game folder) in a
    // level of type "images".
    QString src;
    // The hint sound or hint picture, relative to the game folder.
    QString hint;
    // The text shown with the hint.
    QString text;
    bool correct = false;
    // The text lines of src; set when the cards are laid out.
    int lines = 0;
};

// One round.
struct Game5Choice {
    QString type;
    // "sounds": the hint is played; anything else: the hint is a picture.
    QString hintType;
    // The hint text when the correct card has none.
    QString text;
    QList<Game5ChoiceItem> items;
    // No card of the level is marked correct (yet).
    bool noCorrect = true;
};

// One card look; the looks are used in turn.
struct Game5BoxStyle {
    QString icon;
    QString background;
    QColor color;
};

// One card on the screen.
struct Game5Box {
    Game5Box() = default;
    explicit Game5Box(const Game5ChoiceItem &choiceItem) : item(choiceItem) {}

    // Loads the card picture (null when the path is empty or does not load)
    // and places it.
    void loadImage(const QString &path);
    // The picture fitted into the card, centred, relative to its top-left.
    void updateImageRect();
    QRect imageRectOnWidget() const;
    // One step of the zoom towards target: 40 % of the way per corner, the
    // last 20 pixels at once; the text grows with the card.
    void animateStep();
    // The card in grey (225, 225, 225) with its alpha, its picture in grey.
    void greyOut();

    QString text;
    double fontSize = 0;
    QPixmap image;
    QPixmap icon;
    QRect imageRect;
    QRect rect;
    QRect target;
    bool animating = false;
    QColor color = Qt::white;
    QPixmap background;
    Game5ChoiceItem item;
    bool used = false;
    int lines = 0;
};

// Fills every level up to minAnswers cards with copies (never correct) of the
// cards of all levels, each card once and none that the level holds already;
// a level without a correct card gets one at random first. Nothing when
// keepCards is set or minAnswers is below 2.
void game5FillChoices(QList<Game5Choice> &choices, int minAnswers, bool keepCards);

// Shuffles in place from the back, each element swapped with one of those
// before it or itself.
template <typename T>
void game5Shuffle(QList<T> &list)
{
    for (int i = list.size() - 1; i >= 1; --i)
        list.swapItemsAt(i, qrand() % (i + 1));
}

// A value rounded to the nearest integer, halves upwards.
int game5Round(double value);

} // namespace zt
