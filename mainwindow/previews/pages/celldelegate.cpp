/*
 * Paints the thumbnail column of the page table. The column delegate maps a table row to its
 * entry, has the owner bring the entry's picture into memory, and then lets the entry paint
 * itself. An entry keeps the source picture and a copy fitted to the cell; the fitted copy is
 * remade in paint when its size no longer matches the cell.
 */
#include "mainwindow/previews/pages/celldelegate.h"

#include "common/pictures/imagehelpers.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/pages/preview.h"

#include <QPainter>

namespace zt {

// Setting scaled to the unscaled picture discards the copy fitted from the old one; paint then
// compares its size with the cell.
void PagePreviewSID::takePicture(const QPixmap &newPicture, const QString &icon)
{
    picture = newPicture;
    scaled = newPicture;
    iconPath = icon;
    stale = false;
}

void PagePreviewSID::dropPicture()
{
    picture = QPixmap();
    scaled = QPixmap();
}

void PagePreviewSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != 2) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's last column and row: the frame is drawn on the cell's edge
    // pixels and the picture fills what lies between them (a 214 cell holds
    // a 212 thumbnail unscaled).
    const QRect cell = option.rect;
    const int x1 = cell.left();
    const int y1 = cell.top();
    const int x2 = cell.right();
    const int y2 = cell.bottom();
    painter->save();
    painter->setBrush(Qt::white);
    painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    if (!picture.isNull()) {
        // For a cell 214 wide starting at 0, x2 is 213 and the target 213 - 0 - 1 = 212, which
        // leaves one pixel on each side to the frame.
        const QSize target(x2 - x1 - 1, y2 - y1 - 1);
        if (scaled.size() != target) {
            scaled = picture.size() == target
                         ? picture
                         : scaledPixmap(picture, target.width(), target.height(), Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
        }
        painter->drawPixmap(x1 + 1, y1 + 1, scaled);
    } else if (ScrivoFile *document = currentDocument()) {
        const QString title = document->chapterDesc(document->chapterOfPage(pageId));
        drawnTitle.draw(painter, QRect(QPoint(x1 + 1, y1 + 1), QPoint(x2 - 2, y2 - 2)), title, Qt::AlignCenter, 0.95,
                        24);
    }
    painter->restore();
}

PagePreviewColumnDelegate::PagePreviewColumnDelegate(const PagePreview *owner, QObject *parent)
    : QStyledItemDelegate(parent), m_owner(owner)
{
}

void PagePreviewColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // Five rows per entry below the top margin row; the second is the thumbnail.
    const int row = index.row();
    const QList<PagePreviewSID *> &entries = m_owner->entries();
    // Rows 2, 7 and 12 belong to entries 0, 1 and 2. holdPicture has to come before paint, because
    // a stored picture may have been dropped from memory.
    if (row >= 2 && (row - 2) % 5 == 0 && (row - 2) / 5 < entries.size()) {
        PagePreviewSID *entry = entries.at((row - 2) / 5);
        m_owner->holdPicture(entry);
        entry->paint(painter, option, index);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

} // namespace zt
