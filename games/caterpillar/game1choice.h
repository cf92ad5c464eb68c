#pragma once
// One level of the caterpillar game as its configurator holds it: a word cut
// into letter or syllable parts, or a row of pictures, each part with its
// sound, and the level's own sound and header.

#include <QString>
#include <QStringList>

namespace zt {

struct Game1Choice {
    // "text" or "image".
    QString type;
    // The word as typed, or as rebuilt from the parts.
    QString text;
    QString sound;
    // Letters or syllables of a text level, picture paths of an image level.
    QStringList parts;
    // One sound per part, at the same place; empty for none.
    QStringList partSounds;
    int badCount = 3;
    QString header;
    bool headerIsImage = false;
};

// The most levels, parts of one level and grid sides that are kept, before
// anything is made of them.
constexpr int game1MaxCount = 999;

// The parts of a word: every character when it holds no "-", otherwise the
// pieces between the "-" without their leading blanks and ";", empty pieces
// dropped. At most game1MaxCount.
QStringList game1SplitWord(const QString &word);

// Fills the parts of a text level from its text, each with an empty sound;
// other levels are left alone.
void game1SplitText(Game1Choice &choice);

// The text of a text level rebuilt from its parts: one-letter parts joined as
// they are; when any part is longer, a "-" after every part but the last, and
// after a single part too, so that splitting it again keeps the parts whole.
void game1JoinParts(Game1Choice &choice);

} // namespace zt
