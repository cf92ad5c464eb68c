#pragma once
// Aids the item factory and the item classes use while they build or run items.

#include <QString>

namespace zt {

// The folder holds, as a file, a player configuration of an animated exercise:
// "anime.min.js", "telesa_config.xml" or "osa_config.xml" (tested in this order).
bool hasExercisePlayerConfig(const QString &folder);

} // namespace zt
