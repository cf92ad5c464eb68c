#pragma once
// The type column of the exercise list: the exercise page's icon, as high as
// the cell and cut on the right when the cell is narrower, then the type
// text 3 pixels further right.

#include <QFont>
#include <QStyledItemDelegate>

namespace zt {

class ShowExcList;

class ShowExcListTypeSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    ShowExcListTypeSID(ShowExcList *list, const QFont &font);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ShowExcList *m_list;
    QFont m_font;
};

} // namespace zt
