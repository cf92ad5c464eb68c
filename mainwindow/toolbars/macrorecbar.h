#pragma once
// The macro tool bar "MacroRecToolBar": the start/stop button of the macro
// recorder, "Kurzor" (record the pointer too) and "Zavřít". The window keeps
// the bar; these make it on the first use of "Makrorekordér" and only show it
// afterwards, and end a recording.

class QAction;
class QMainWindow;
class QToolBar;

namespace zt {

// Shows the bar (made into the window when bar is null, its button showing
// the start action); returns the bar shown.
QToolBar *showMacroRecToolBar(QMainWindow *window, QToolBar *bar, QAction *startRecording);
// The window's recording ends and its script is stored; the bar's button shows
// the start action again.
void stopMacroRecording(QMainWindow *window, QToolBar *bar, QAction *startRecording, QAction *stopRecording);

} // namespace zt
