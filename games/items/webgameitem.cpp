/*
 * Hands the view, row and homeMode to WebItem and adds no behaviour beyond that.
 */
#include "games/items/webgameitem.h"

namespace zt {

WebGameItem::WebGameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : WebItem(nullptr, view, row, false, false, homeMode, true)
{
    Q_UNUSED(inWindow)
}

WebGameItem::~WebGameItem() = default;

} // namespace zt
