#pragma once
// The delegate of an arrow cell of a page strip: its picture at the cell's
// left edge, centred vertically.

#include <QPixmap>
#include <QStyledItemDelegate>

namespace zt {

class PageScrollSIDIcon : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PageScrollSIDIcon(const QPixmap &pixmap);

    const QPixmap &pixmap() const { return m_pixmap; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap m_pixmap;
};

} // namespace zt
