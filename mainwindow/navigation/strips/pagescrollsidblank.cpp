#include "mainwindow/navigation/strips/pagescrollsidblank.h"

namespace zt {

PageScrollSIDBlank::PageScrollSIDBlank() : QStyledItemDelegate(nullptr) {}

void PageScrollSIDBlank::paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const {}

} // namespace zt
