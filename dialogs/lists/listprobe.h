#pragma once
// The lines the content lists add to the window's state file for program
// tests: where their cells and buttons lie on the screen.

#include <QRect>
#include <QString>

class QWidget;

namespace zt {

// "x,y,w,h" of a rectangle of the widget in screen coordinates; "-" for an
// empty one.
QString listProbeRect(const QWidget *widget, const QRect &local);
// The same for the whole widget; "-" when it is null or not shown.
QString listProbeWidget(const QWidget *widget);

} // namespace zt
