#pragma once
// Windows the main window places on the screen: a dialog in the program's own
// window frame (tablet mode's detail and utility windows), and the free part of
// the screen beside the visible panels. The window passes its panels and its
// state in; these know nothing else of it.

#include <QList>
#include <QRect>

#include <functional>

class CustomWindow;
class QString;
class QWidget;

namespace zt {

// The free rectangle of the anchor's screen (the primary one when it has
// none) beside the visible panels (null ones skipped) for a window that
// prefers the given place (global coordinates), wide by the aspect ratio;
// null when nothing is free.
QRect freeRectBesidePanels(const QList<QWidget *> &panels, QWidget *anchor, const QRect &preferred, double aspect,
                           int minWidth, int minHeight);

// Shows a dialog (or any content) in the program's own window frame, which
// deletes itself with its content when closed; it stays on top and offers the
// maximise button. Fitted, the content's size hint is scaled into the desktop
// (into freeArea's answer for the desktop, when given and not null) and the
// frame is centred there, 20 px higher for its title bar; otherwise the frame
// takes that whole area.
CustomWindow *showInCustomFrame(QWidget *dialog, bool fit, const QString &title,
                                const std::function<QRect(const QRect &desktop, double aspect)> &freeArea);

} // namespace zt
