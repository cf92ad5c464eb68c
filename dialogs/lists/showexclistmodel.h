#pragma once
// The model of the exercise list's data table: 50 lines of 12 columns,
// whatever the number of rows; each line shows the row the list puts there
// (ShowExcList::rowAt). The id, page number and author are texts of the
// model; the other cells are row widgets, the chapter label and the type
// delegate.

#include "dialogs/lists/showlistmodel.h"

#include <QFont>

namespace zt {

class ShowExcList;

class ShowExcListModel : public ShowListModel {
    Q_OBJECT
public:
    ShowExcListModel(ShowExcList *list, const QFont &font);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    int chapterOfRow(int *depth, int row) const override;

    void refreshAll();
    void refreshPageColumn();

private:
    ShowExcList *m_list;
    QFont m_font;
};

} // namespace zt
