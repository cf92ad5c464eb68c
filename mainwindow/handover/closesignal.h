#pragma once
// A separate document process treats SIGTERM from its parent as the close of
// its main window: the window's own quit runs, with its save question, instead
// of the process ending on the spot.

class QWidget;

namespace zt {

// Installs the handler once; later calls only change the window closed.
void installCloseOnTerminate(QWidget *window);

} // namespace zt
