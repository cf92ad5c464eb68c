#pragma once
// Paints one small picture per picker row into a table column: left-aligned,
// centred vertically and cut at the right edge; rows without a picture are
// painted the ordinary way, separator rows not at all.

#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace zt {

class ImageMapDialog2SIDPixmap : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // One per picker row; a null pixmap where the row has none.
    QList<QPixmap> pixmaps;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zt
