/*
 * Counts an empty folder name as not animated, without running the player file test.
 */
#include "document/content/animatedexercisefolder.h"

#include "document/records/itemcreationaids.h"

namespace zt {

bool isAnimatedExerciseFolder(const QString &folder)
{
    return !folder.isEmpty() && hasExercisePlayerConfig(folder);
}

} // namespace zt
