/*
 * Strips a table view down to a bare caption strip. Both headers go through one loop, which hides
 * them and sets minimum and default section size to zero, so that no section is held open by a
 * header limit.
 */
#include "dialogs/lists/listheaderview.h"

#include <QHeaderView>
#include <QTableView>

namespace zt {

void setupListHeaderView(QTableView *view)
{
    for (QHeaderView *header : {view->horizontalHeader(), view->verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setShowGrid(false);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view->setFrameShape(QFrame::NoFrame);
    view->setMouseTracking(true);
}

} // namespace zt
