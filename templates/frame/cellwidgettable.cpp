/*
 * Maps a row button to its record's index and brings a table row into view.
 */
#include "templates/frame/cellwidgettable.h"

#include <QObject>
#include <QTableView>
#include <QVariant>

namespace zt {

int cellWidgetRow(const QObject *sender, const char *property, int count)
{
    if (!sender)
        return -1;
    bool ok = false;
    const int row = sender->property(property).toInt(&ok);
    return ok && row >= 0 && row < count ? row : -1;
}

void showCellWidgetRow(QTableView *table, int row)
{
    // Under NoSelection selectRow would select nothing, so a selecting mode is set just for the
    // call.
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->selectRow(row);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->clearSelection();
}

} // namespace zt
