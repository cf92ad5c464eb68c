#pragma once
// One word or row of pictures of the caterpillar game: its parts in the order
// the worm has to eat them, with a sound per part. A text part of one blank is
// the gap between two words.

#include <QString>
#include <QStringList>

namespace zt {

class Game1ItemChoice {
public:
    // The parts joined: the word itself, or the pictures with "//" between.
    QString src;
    // "text" or "image"; any other kind has no playable parts.
    QString type;
    QString sound;
    int badCount = 0;
    QString header;
    bool headerIsImage = false;
    QStringList partValues;
    QStringList partSounds;

    int partCount() const { return partValues.size(); }
    void addPart(const QString &value, const QString &partSound);
    // The entry, or an empty text past the end.
    QString partValue(int index) const;
    QString partSound(int index) const;
    static bool isGap(const QString &part) { return part == QLatin1String(" "); }
};

} // namespace zt
