/*
 * Keeps the values and sounds of a word's parts in two parallel lists; addPart() extends both
 * together, so one index serves both.
 */
#include "games/caterpillar/game1itemchoice.h"

namespace zt {

void Game1ItemChoice::addPart(const QString &value, const QString &partSound)
{
    partValues << value;
    partSounds << partSound;
}

QString Game1ItemChoice::partValue(int index) const
{
    return index >= 0 && index < partValues.size() ? partValues.at(index) : QString();
}

QString Game1ItemChoice::partSound(int index) const
{
    return index >= 0 && index < partSounds.size() ? partSounds.at(index) : QString();
}

} // namespace zt
