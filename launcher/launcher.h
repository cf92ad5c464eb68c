#pragma once

namespace zt {

// Changes into the subfolder "zt3" of the current folder and replaces the process
// by the program "zt3" there, passing every argument after argv[0] unchanged.
// Returns only when that did not happen: -1 when the folder change fails,
// otherwise what execv returned.
int runLauncher(int argc, char **argv);

} // namespace zt
