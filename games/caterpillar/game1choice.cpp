/*
 * Turns a typed word into the parts of a level and parts back into a word. The two directions must
 * agree: text written by the join has to split into the same parts again.
 */
#include "games/caterpillar/game1choice.h"

namespace zt {

QStringList game1SplitWord(const QString &word)
{
    QStringList parts;
    if (!word.contains(QLatin1Char('-'))) {
        for (int i = 0; i < word.size() && parts.size() < game1MaxCount; ++i) {
            // A letter outside the basic plane stays one part.
            if (word.at(i).isHighSurrogate() && i + 1 < word.size() && word.at(i + 1).isLowSurrogate()) {
                parts << word.mid(i, 2);
                ++i;
            } else {
                parts << QString(word.at(i));
            }
        }
        return parts;
    }
    int at = 0;
    while (at < word.size() && parts.size() < game1MaxCount) {
        // Only the front of a piece is trimmed: "ma- ;ma" gives "ma" and "ma", while a blank
        // before the "-" stays in its piece.
        while (at < word.size() && (word.at(at) == QLatin1Char(' ') || word.at(at) == QLatin1Char(';')))
            ++at;
        int end = word.indexOf(QLatin1Char('-'), at);
        if (end < 0)
            end = word.size();
        if (end > at)
            parts << word.mid(at, end - at);
        // Steps over the "-". After the last piece this is one past the end of the word, which
        // ends the loop.
        at = end + 1;
    }
    return parts;
}

void game1SplitText(Game1Choice &choice)
{
    if (choice.type != QLatin1String("text"))
        return;
    choice.parts = game1SplitWord(choice.text);
    choice.partSounds.clear();
    for (int i = 0; i < choice.parts.size(); ++i)
        choice.partSounds << QString();
}

void game1JoinParts(Game1Choice &choice)
{
    bool longPart = false;
    for (const QString &part : choice.parts)
        longPart = longPart || part.size() > 1;
    QString text;
    for (int i = 0; i < choice.parts.size(); ++i) {
        text += choice.parts.at(i);
        // "ma" and "ma" give "ma-ma"; a lone "mama" gives "mama-", since without the "-" it would
        // split into four letters.
        if (longPart && (i + 1 < choice.parts.size() || choice.parts.size() == 1))
            text += QLatin1Char('-');
    }
    choice.text = text;
}

} // namespace zt
