#pragma once
// A table view that announces every change of its selection, whether the user or
// the program made it, and lets others read its selected indexes.

#include <QTableView>

namespace zt {

class MyTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    QModelIndexList selectedIndexes() const override;

signals:
    void signalSelectionChanged();

protected slots:
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
};

} // namespace zt
