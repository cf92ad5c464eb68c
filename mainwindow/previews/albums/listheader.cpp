/*
 * Shows the captions above the album list and turns mouse input on them into sorting or resizing.
 * The model supplies one fixed row; the view asks hitTest() what lies under the pointer and lets
 * the answer drive both the cursor and a press. A press on a link rewrites m_sortSpec, in the form
 * AlbumListData::compare() reads, before calling the owner's resort(); one on the separator starts
 * a drag.
 */
#include "mainwindow/previews/albums/listheader.h"

#include "mainwindow/previews/albums/list.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace zt {

AlbumListModelH::AlbumListModelH()
    : m_font(headerFont()), m_name(tr("Název")), m_pages(tr("Strany"))
{
}

QFont AlbumListModelH::headerFont()
{
    QFont font;
    font.setUnderline(true);
    return font;
}

QModelIndex AlbumListModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex AlbumListModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AlbumListModelH::rowCount(const QModelIndex &) const
{
    return 1;
}

int AlbumListModelH::columnCount(const QModelIndex &) const
{
    return 6;
}

QVariant AlbumListModelH::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 1)
            return m_name;
        if (index.column() == 3)
            return m_pages;
        return QVariant();
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return 132;
    case Qt::BackgroundRole:
        return index.column() == 2 ? QBrush(Qt::black) : m_brush;
    default:
        return QVariant();
    }
}

AlbumListTVH::AlbumListTVH(AlbumList *owner, int rowHeight, int nameTextWidth, int pagesTextWidth)
    : QTableView(nullptr), m_owner(owner), m_rowHeight(rowHeight), m_textWidth{nameTextWidth, pagesTextWidth}
{
    setObjectName(QStringLiteral("albumListHeader"));
    // Without a zero minimum the style's own minimum section size could keep the separator from
    // being one pixel wide.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
}

QSize AlbumListTVH::sizeHint() const
{
    return QSize(1, m_rowHeight);
}

QSize AlbumListTVH::minimumSizeHint() const
{
    return QSize(1, m_rowHeight);
}

int AlbumListTVH::hitTest(int x, int y) const
{
    // The column under a point of the row; -1 off the row.
    const auto columnUnder = [this, y](int px) { return indexAt(QPoint(px, y)).column(); };
    // The neighbouring pixels count too, so a one-pixel separator can be grabbed over three.
    if (columnUnder(x) == 2 || columnUnder(x - 1) == 2 || columnUnder(x + 1) == 2)
        return -1;
    const int column = columnUnder(x);
    if (column != 1 && column != 3)
        return -2;
    const int key = column == 1 ? 0 : 1;
    // The column already sorted first is no link, so a press there leaves the order alone.
    if (key == (m_sortSpec & 0xF))
        return -2;
    // Only the width of the centred text is the link: with a column 100 wide and a text of 40,
    // half is 30 and offsets 30 to 69 hit. A text filling the column makes all of it a link.
    const int half = (columnWidth(column) - m_textWidth[key]) >> 1;
    if (half <= 0)
        return key;
    return columnUnder(x - half) == column && columnUnder(x + half) == column ? key : -2;
}

void AlbumListTVH::updateCursor(int x, int y)
{
    const int hit = hitTest(x, y);
    if (hit < -1)
        viewport()->unsetCursor();
    else if (hit == -1)
        viewport()->setCursor(Qt::SizeHorCursor);
    else
        viewport()->setCursor(Qt::PointingHandCursor);
}

void AlbumListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_owner->focusList();
    const int hit = hitTest(event->pos().x(), event->pos().y());
    if (hit < -1)
        return;
    if (hit == -1) {
        m_dragging = true;
        m_pressX = event->pos().x();
        m_owner->startSeparatorDrag();
        return;
    }
    // The key goes first; the other key moves up a group (the list sorts by
    // two keys, name 0 and pages 1).
    int spec = hit;
    // From spec 1 (pages, then name) a press on the name gives hit 0: group 0 holds 1 and moves up
    // four bits, group 1 equals the hit and is skipped, so the spec becomes 0x10.
    int shift = 4;
    for (int group = 0; group < 2; ++group) {
        const int key = (m_sortSpec >> (4 * group)) & 0xF;
        if (key == hit)
            continue;
        spec |= key << shift;
        shift += 4;
    }
    m_sortSpec = spec;
    m_owner->resort();
}

void AlbumListTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // m_pressX stays put during a drag, so the distance runs from the press, not from the last
    // move.
    if (m_dragging)
        m_owner->dragSeparator(event->pos().x() - m_pressX);
    else
        updateCursor(event->pos().x(), event->pos().y());
}

void AlbumListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    updateCursor(event->pos().x(), event->pos().y());
    event->accept();
}

} // namespace zt
