/*
 * The base class handles a selection change first, so receivers of signalSelectionChanged find the
 * view already up to date.
 */
#include "common/widgets/mytableview.h"

namespace zt {

QModelIndexList MyTableView::selectedIndexes() const
{
    return QTableView::selectedIndexes();
}

void MyTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    emit signalSelectionChanged();
}

} // namespace zt
