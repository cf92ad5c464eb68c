/*
 * Turns the selection, or else the clicked cell, into entry numbers by dividing rows by 3.
 */
#include "mainwindow/previews/menuentries.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <set>

namespace zt {

QList<int> previewMenuEntries(const QAbstractItemView *view, const QPoint &pos)
{
    const QModelIndex clicked = view->indexAt(pos);
    bool onSelection = false;
    std::set<int> chosen;
    const QModelIndexList selected =
        view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex &index : selected) {
        if (index == clicked)
            onSelection = true;
        if (index.row() % 3 != 0)
            chosen.insert(index.row() / 3);
    }
    // Selected spacer cells add no entry, so a selection of spacers alone counts as none and the
    // clicked cell decides.
    if (!chosen.empty() && !onSelection)
        return {};
    if (chosen.empty()) {
        if (!clicked.isValid() || clicked.column() != 1 || clicked.row() % 3 == 0)
            return {};
        chosen.insert(clicked.row() / 3);
    }
    // The set is sorted and free of duplicates: selected rows 7, 4 and 5 give entries 1 and 2.
    return QList<int>(chosen.begin(), chosen.end());
}

} // namespace zt
