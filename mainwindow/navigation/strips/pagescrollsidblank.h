#pragma once
// The delegate of the spacer columns between the cells of a page strip: it
// paints nothing.

#include <QStyledItemDelegate>

namespace zt {

class PageScrollSIDBlank : public QStyledItemDelegate {
    Q_OBJECT
public:
    PageScrollSIDBlank();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zt
