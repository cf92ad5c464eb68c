#pragma once
// The exercise folders of a document's media: "swf/exc..." and
// "swf/user_swf/exc..." below the media base. A folder named by a row or a
// command is used only when it lies there.

#include <QString>

namespace zt {

// The absolute, normalised exercise folder (relative: "\" read as "/"), or
// empty when it does not lie inside mediaBase below its "swf" folder.
QString confinedExerciseFolder(const QString &mediaBase, const QString &relative);

// Removes a new exercise folder a cancelled insertion leaves, and then its
// parent folders up to and including "swf" while they are empty; never a
// folder outside "swf" of the media base.
void removeNewExerciseFolder(const QString &mediaBase, const QString &relative);

} // namespace zt
