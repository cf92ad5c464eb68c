#pragma once
// Exercise folders whose player animates in the browser only: the program
// shows them as a link that opens the exercise on the document server.

#include <QString>

namespace zt {

// True when the folder holds a file "anime.min.js", else "telesa_config.xml",
// else "osa_config.xml". Each must be a regular file of the folder itself: a
// folder or a symbolic link of that name does not count.
bool isAnimatedExerciseFolder(const QString &folder);

} // namespace zt
