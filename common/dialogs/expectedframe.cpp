/*
 * Predicts a window's outer rectangle by borrowing border widths from the top-level window of its
 * parent.
 */
#include "common/dialogs/expectedframe.h"

#include <QMargins>
#include <QWidget>

namespace zt {

QRect expectedFrameGeometry(const QWidget *window)
{
    if (!window)
        return QRect();
    const QRect frame = window->frameGeometry();
    // Differing rectangles mean the window already has a real frame.
    if (frame != window->geometry() || !window->isWindow())
        return frame;
    const QWidget *over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!over || !over->isVisible())
        return frame;
    const QRect outer = over->frameGeometry();
    const QRect inner = over->geometry();
    // An inner corner at (104, 130) in an outer one at (100, 100) adds 4 left and 30 above; qMax
    // keeps margins from shrinking the result.
    return frame.marginsAdded(QMargins(qMax(0, inner.left() - outer.left()), qMax(0, inner.top() - outer.top()),
                                       qMax(0, outer.right() - inner.right()),
                                       qMax(0, outer.bottom() - inner.bottom())));
}

} // namespace zt
