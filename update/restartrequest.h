#pragma once

namespace zt {

// Asks the user to quit and restart the computer before the program can be
// updated (pending renames of program files). The answer is not read.
void askRestartComputer();

} // namespace zt
