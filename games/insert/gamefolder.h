#pragma once
// The exercise folder of a newly inserted game: made and filled before its
// configurator runs, and taken away again when the insertion does not happen.

#include <QDir>
#include <QString>

namespace zt {

// "game<N>" for 1 to 11.
QString gameName(int game);

// Makes the folder (with the folder error message when it cannot) and, for
// game 8, copies its three sounds into it without overwriting. False when the
// folder could not be made.
bool prepareGameFolder(const QDir &folder, const QString &gameName);

// Deletes the game's configuration (and the sounds of game 8) from the folder
// and removes the folder and each parent that becomes empty, never reaching
// above the media base.
void removeGameFolder(const QDir &folder, const QString &gameName, const QString &mediaBase);

// The sounds that game 8 finds beside its configuration.
QStringList game8SoundNames();

} // namespace zt
