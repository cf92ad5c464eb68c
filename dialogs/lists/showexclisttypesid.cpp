/*
 * Paints the type cell in layers: the base delegate first, so that its background lies underneath,
 * then icon and text for the row the list has on that line. The text starts where the icon ended,
 * or at the cell's left edge when there is no page, document or icon.
 */
#include "dialogs/lists/showexclisttypesid.h"

#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showexclistdata.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QPainter>

namespace zt {

ShowExcListTypeSID::ShowExcListTypeSID(ShowExcList *list, const QFont &font) : m_list(list), m_font(font) {}

void ShowExcListTypeSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const ShowExcListData *row = m_list->rowAt(index.row());
    if (!row)
        return;
    const QRect cell = option.rect;
    int textLeft = cell.left();
    ScrivoFile *document = currentDocument();
    PageCacheRecord *page = row->exercisePageId != -1 && document ? document->pageRecord(row->exercisePageId) : nullptr;
    if (page && page->iconWidth() > 0) {
        // For an icon width of 40 in a cell 20 wide and 28 high, side is 28 and drawWidth 20: the
        // icon is requested at 28 and its left 20 pixels are drawn.
        const int side = qMin(page->iconWidth(), cell.height());
        const int drawWidth = qMin(side, cell.width());
        const QPixmap icon = page->scaledIcon(side);
        painter->drawPixmap(QRect(cell.left(), cell.top() + (cell.height() - side) / 2, drawWidth, side), icon,
                            QRect(0, 0, drawWidth, side));
        // right() is left + width - 1, so an icon that fills the cell gives -1 here and leaves no
        // room for text.
        if (cell.right() - (cell.left() + drawWidth) < 0)
            return;
        textLeft = cell.left() + drawWidth;
    }
    if (cell.right() - textLeft <= 3)
        return;
    const QRect textRect(QPoint(textLeft + 3, cell.top()), QPoint(cell.right(), cell.bottom()));
    painter->save();
    painter->setFont(m_font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, row->typeText());
    painter->restore();
}

} // namespace zt
