#pragma once
// The frame a dialog's window will have on the screen. Under X11 a window is
// framed by the window manager only once it is shown, so at a dialog's first
// resize its frame geometry is still its own geometry: the frame of the
// window it opens over stands in for the one to come.

#include <QRect>

class QWidget;

namespace zt {

// The window's frame geometry once it has a frame; before that its geometry
// with the margins of the frame around the window it opens over (none when
// that window is not shown or the widget is no window).
QRect expectedFrameGeometry(const QWidget *window);

} // namespace zt
