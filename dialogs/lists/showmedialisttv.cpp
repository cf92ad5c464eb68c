/*
 * Sets up a table view that scrolls by pixels and by dragging, and lowers the section sizes of
 * both headers to zero, so that rows and columns may become as thin as their owner asks.
 */
#include "dialogs/lists/showmedialisttv.h"

#include "common/widgets/qskineticscroller.h"

#include <QHeaderView>

namespace zt {

ShowMediaListTV::ShowMediaListTV()
    : QTableView(nullptr), m_scroller(new QsKineticScroller(Qt::Vertical))
{
    m_scroller->attachTo(this);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

ShowMediaListTV::~ShowMediaListTV()
{
    delete m_scroller;
}

} // namespace zt
