#include "mainwindow/navigation/strips/pagescrollsidicon.h"

#include <QPainter>

namespace zt {

PageScrollSIDIcon::PageScrollSIDIcon(const QPixmap &pixmap) : QStyledItemDelegate(nullptr), m_pixmap(pixmap) {}

void PageScrollSIDIcon::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QRect cell = option.rect;
    painter->drawPixmap(cell.left(), cell.top() + (cell.height() - m_pixmap.height() + 1) / 2, m_pixmap);
}

} // namespace zt
