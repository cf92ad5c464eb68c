/*
 * Draws pictures in table rows that alternate with separators, looking each picture up by half the
 * row number.
 */
#include "dialogs/imagemap/picker/imagemapdialog2sidpixmap.h"

#include <QPainter>

namespace zt {

void ImageMapDialog2SIDPixmap::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    if (index.row() % 2 == 1)
        return;
    // Table row 6 shows picture 3; odd rows are separators.
    const int row = index.row() / 2;
    // A row beyond the list is painted the ordinary way.
    const QPixmap pixmap = row >= 0 && row < pixmaps.size() ? pixmaps.at(row) : QPixmap();
    if (pixmap.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect cell = option.rect;
    // Source and target share this width, so a wide picture is cut instead of scaled.
    const int width = qMin(cell.width(), pixmap.width());
    const int top = cell.top() + ((cell.height() - pixmap.height()) >> 1);
    painter->drawPixmap(QRect(cell.left(), top, width, pixmap.height()), pixmap,
                        QRect(0, 0, width, pixmap.height()));
}

} // namespace zt
