#pragma once
// The on-screen keyboard of "Plovoucí klávesnice" and of the page scripts'
// q.vkeyb(): the program named by the zt.ini key "vkeyb", onboard where the
// key is empty or names a Windows program (a .bat, .cmd or .exe file). Every
// use starts it anew as a process of its own, which outlives the program; a
// keyboard that runs already answers a second start itself (onboard shows its
// window).

#include <QString>

namespace zt {

// The command line to start, from the configuration.
QString onScreenKeyboardCommandLine();

// Starts the command line (a program and its arguments, no shell) detached;
// false when it could not be started.
bool launchOnScreenKeyboard(const QString &commandLine);

} // namespace zt
