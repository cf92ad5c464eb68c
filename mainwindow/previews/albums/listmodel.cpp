/*
 * Turns album records into table cells, sort results and drag data. Row / 2 is the position of an
 * album in m_rows, and odd rows are separators without text. Page numbers are worked out from the
 * current document on each request, so nothing here needs updating when pages move, but views must
 * be told to ask again. The model holds bare pointers: the records must outlive their stay in
 * m_rows.
 */
#include "mainwindow/previews/albums/listmodel.h"

#include "common/dialogs/fonthelpers.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QMimeData>
#include <QSet>
#include <algorithm>
#include <set>

namespace zt {

QList<int> AlbumListData::pageOrds() const
{
    // The set both sorts and drops repeats: icons on pages with ords 5, 2 and 2 give 2, 5.
    std::set<int> ords;
    const ScrivoFile *document = currentDocument();
    if (!document)
        return {};
    for (int pageId : iconItems) {
        const PageCacheRecord *page = document->pageRecord(pageId);
        if (!page)
            continue;
        // A sub-page whose master is not in the cache keeps its own ord.
        if (page->masterId > 0)
            if (const PageCacheRecord *master = document->pageRecord(page->masterId))
                page = master;
        ords.insert(page->ord);
    }
    return QList<int>(ords.begin(), ords.end());
}

int AlbumListData::smallestPageOrd() const
{
    const QList<int> ords = pageOrds();
    return ords.isEmpty() ? -1 : ords.first();
}

int AlbumListData::compare(const BalancedSortTreeData *otherRow, qint32 sortSpec) const
{
    const auto &other = *static_cast<const AlbumListData *>(otherRow);
    for (int group = 0; group < 2; ++group) {
        // With sortSpec 0x01 group 0 yields key 1, the pages, and group 1 key 0, the name, which
        // decides only between equal pages. An album without icons has -1 and so comes before
        // those on pages.
        const int key = (sortSpec >> (4 * group)) & 0xF;
        const int difference = key == 0 ? QString::compare(name, other.name, Qt::CaseInsensitive)
                                        : smallestPageOrd() - other.smallestPageOrd();
        if (difference < 0)
            return -1;
        if (difference > 0)
            return 1;
    }
    return 0;
}

AlbumListModel::AlbumListModel()
{
    applySansSerifFallback(m_font);
}

void AlbumListModel::setRows(const QList<AlbumListData *> &rows)
{
    m_rows = rows;
}

void AlbumListModel::emitDataChanged()
{
    // Three albums fill rows 0 to 5, and the range ends at row 4, the last album row. An empty
    // list must emit nothing, as its last row would be -2.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 1), index(2 * m_rows.size() - 2, 2));
}

QModelIndex AlbumListModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex AlbumListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int AlbumListModel::rowCount(const QModelIndex &) const
{
    return 2 * m_rows.size();
}

int AlbumListModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant AlbumListModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        if (index.column() != 2 || index.row() % 2 != 0 || index.row() / 2 >= m_rows.size())
            return QVariant();
        const ScrivoFile *document = currentDocument();
        QStringList numbers;
        for (int ord : m_rows.at(index.row() / 2)->pageOrds())
            numbers << (document ? document->pageNumberText(ord) : QString::number(ord));
        return numbers.join(QStringLiteral(", "));
    }
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return 132;
    default:
        return QVariant();
    }
}

Qt::ItemFlags AlbumListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.row() % 2 == 0)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList AlbumListModel::mimeTypes() const
{
    return {QLatin1String(MimeType)};
}

QMimeData *AlbumListModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList entries;
    QSet<int> seen;
    for (const QModelIndex &index : indexes) {
        if (index.row() < 0 || index.column() < 0)
            continue;
        // Several cells of one album, and its separator, lead to the same position; seen lets it
        // through once. Cells in rows 0, 1 and 4 give the albums at 0 and 2.
        const int album = index.row() / 2;
        if (album >= m_rows.size() || seen.contains(album))
            continue;
        seen.insert(album);
        entries << QStringLiteral("a") + QString::number(m_rows.at(album)->id);
    }
    auto *data = new QMimeData;
    data->setData(QLatin1String(MimeType), entries.join(QLatin1Char(';')).toLatin1());
    return data;
}

} // namespace zt
