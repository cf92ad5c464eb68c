#include "mainwindow/previews/pages/tableview.h"

#include "common/widgets/qskineticscroller.h"
#include "mainwindow/previews/pages/celldelegate.h"
#include "mainwindow/previews/pages/preview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace zt {

namespace {

// The scroll bar's width, remembered once a scroll bar was seen (16 before).
int tableviewScrollBarWidth = 0;

int tableviewRound(double value)
{
    return int(std::lround(value));
}

} // namespace

PagePreviewTV::PagePreviewTV(PagePreview *owner) : QTableView(nullptr), m_owner(owner), m_scroller(new QsKineticScroller(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("pagePreviewTable"));
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &PagePreviewTV::slot_verticalScrollBar_rangeChanged);
    m_scroller->attachTo(this);
}

int PagePreviewTV::overflow() const
{
    // The header's length is the sum of the rows shown (a hidden row has no
    // height there), without a pass over five rows per page.
    return verticalHeader()->length() - contentsRect().height();
}

void PagePreviewTV::layoutColumns(int reserve)
{
    const int w = contentsRect().width() - reserve - 22;
    int thumbnail = 8;
    int margin = 8;
    if (w > 214) {
        thumbnail = 214;
        margin = 8 + (w - 214) / 2;
    } else if (w > 7) {
        thumbnail = w;
    }
    setColumnWidth(0, margin);
    setColumnWidth(2, thumbnail);
    const QList<PagePreviewSID *> &entries = m_owner->entries();
    setRowHeightsQuietly([&] {
        for (int k = 0; k < entries.size(); ++k)
            setRowHeight(5 * k + 2, PagePreview::thumbnailHeight(thumbnail - 2, entries.at(k)->pageId) + 2);
    });
}

void PagePreviewTV::setRowHeightsQuietly(const std::function<void()> &setHeights)
{
    // A row height set while the header updates itself works out where the
    // row lies on screen, which adds up the rows above it: with thousands of
    // pages, laying out the list took a good part of the start. The table
    // still repaints the rows that changed.
    QHeaderView *rows = verticalHeader();
    const bool updates = rows->updatesEnabled();
    rows->setUpdatesEnabled(false);
    setHeights();
    rows->setUpdatesEnabled(updates);
}

int PagePreviewTV::updateLayout()
{
    if (verticalScrollBar()->maximum() != 0) {
        tableviewScrollBarWidth = verticalScrollBar()->sizeHint().width();
        layoutColumns(tableviewScrollBarWidth);
        return overflow();
    }
    layoutColumns(0);
    int over = overflow();
    const int limit = tableviewScrollBarWidth > 0 ? tableviewScrollBarWidth : 16;
    for (int reserve = 1; over > 0 && reserve <= limit; ++reserve) {
        layoutColumns(reserve);
        over = overflow();
    }
    return over;
}

void PagePreviewTV::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void PagePreviewTV::mousePressEvent(QMouseEvent *event)
{
    m_owner->mousePressed(event);
    QTableView::mousePressEvent(event);
}

void PagePreviewTV::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const int before = overflow();
    const int after = updateLayout();
    QScrollBar *bar = verticalScrollBar();
    if (before > 0 && after > 0 && before != after && bar->maximum() > 0) {
        const int value = tableviewRound(double(bar->value()) * after / before);
        if (value > bar->maximum())
            m_pendingOverflow = before;
        else
            bar->setValue(value);
    }
}

void PagePreviewTV::slot_verticalScrollBar_rangeChanged(int, int max)
{
    const int pending = m_pendingOverflow;
    if (pending <= 0)
        return;
    m_pendingOverflow = 0;
    if (max != pending)
        verticalScrollBar()->setValue(tableviewRound(double(verticalScrollBar()->value()) * max / pending));
}

} // namespace zt
