#include "mainwindow/navigation/strips/pagescrollsidpage.h"

#include <QPainter>

namespace zt {

PageScrollSIDPage::PageScrollSIDPage(const QFont &font) : QStyledItemDelegate(nullptr), m_font(font) {}

void PageScrollSIDPage::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QRect cell = option.rect;
    if (cell.width() <= 0 || cell.height() <= 0)
        return;
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(m_color);
    painter->drawRect(cell.adjusted(0, 0, -1, -1));
    painter->setFont(m_font);
    painter->drawText(cell, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    painter->restore();
}

} // namespace zt
