#pragma once
// A separate document process treats SIGTERM from its parent as the close of
// its main window: the window's own quit runs, with its save question, instead
// of the process ending on the spot.

class QWidget;

namespace zt {

// Installs the handler once; later calls only change the window closed.
// A signal that comes before the window has finished its start is held: the
// start runs nested event loops (the splash screen's wait for the window, the
// opening of the start document) in which a close would either be lost or
// pull the document away from under its opening.
void installCloseOnTerminate(QWidget *window);

// The window has finished its start: a held signal closes it now, a later one
// at once.
void closeOnTerminateReady();

} // namespace zt
