/*
 * Each paint event opens a painter on the widget and passes the exposed rectangle to the item.
 */
#include "scene/items/text/svgtextitemw.h"

#include "scene/items/text/svgtextitem.h"

#include <QPaintEvent>
#include <QPainter>

namespace zt {

SvgTextItemW::SvgTextItemW(SvgTextItem *item) : m_item(item)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void SvgTextItemW::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_item->paintText(painter, event->rect());
}

} // namespace zt
