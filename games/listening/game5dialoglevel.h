#pragma once
// The records of the listening game's configurator: a level with its cards, as
// one "choice" of game5_config.xml holds them, and an answer box.

#include <QColor>
#include <QList>
#include <QString>

namespace zt {

// One card of a level (an "item").
struct Game5DialogCard {
    // The card's text, or the relative path of its picture or sound.
    QString source;
    // The relative path of the hint picture or hint sound.
    QString hint;
    // The card's own hint text.
    QString hintText;
    bool correct = false;
};

// One level (a "choice").
struct Game5DialogLevel {
    // "text", "images" or "sounds"; empty when a file gave none.
    QString type;
    // "sounds" or "images"; empty for a level not edited yet.
    QString hintType;
    // The text that goes with the level's sound.
    QString text;
    QList<Game5DialogCard> cards;
};

// One answer box (a "box" of the graphics).
struct Game5DialogBox {
    QString icon;
    QString background;
    // Invalid when the file gave no colour.
    QColor colour;
};

} // namespace zt
