/*
 * Turns widget rectangles into text for the state file. Just the corner is mapped to the screen;
 * width and height stay as given, so 80x20 at screen point 10,5 gives "10,5,80,20".
 */
#include "dialogs/lists/listprobe.h"

#include <QWidget>

namespace zt {

QString listProbeRect(const QWidget *widget, const QRect &local)
{
    if (!widget || local.isEmpty())
        return QStringLiteral("-");
    const QPoint corner = widget->mapToGlobal(local.topLeft());
    return QStringLiteral("%1,%2,%3,%4").arg(corner.x()).arg(corner.y()).arg(local.width()).arg(local.height());
}

QString listProbeWidget(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return QStringLiteral("-");
    return listProbeRect(widget, widget->rect());
}

} // namespace zt
