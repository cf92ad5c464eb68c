/*
 * Cell texts and colours are looked up at query time through the list's current row for that line,
 * so the model keeps no row data that could go stale. A change of what the lines show is announced
 * to the view by the two refresh methods, one for all columns and one for the page column alone.
 * Chapter lookups take the same route through the list and then need the open document's chapter
 * cache.
 */
#include "dialogs/lists/showexclistmodel.h"

#include "dialogs/lists/listcolours.h"
#include "dialogs/lists/showexclist.h"
#include "dialogs/lists/showexclistdata.h"
#include "document/scrivofile.h"

#include <QBrush>

namespace zt {

ShowExcListModel::ShowExcListModel(ShowExcList *list, const QFont &font) : m_list(list), m_font(font) {}

int ShowExcListModel::rowCount(const QModelIndex &) const
{
    return ShowExcList::LinesPerPage;
}

int ShowExcListModel::columnCount(const QModelIndex &) const
{
    return 12;
}

QVariant ShowExcListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::FontRole)
        return m_font;
    if (role == Qt::TextAlignmentRole)
        return index.column() == 3 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::BackgroundRole)
        return QVariant();
    const ShowExcListData *row = m_list->rowAt(index.row());
    if (!row)
        return QVariant();
    const ScrivoFile *document = currentDocument();
    // A line without a row has already returned, so it gets no colour either. The page cell turns
    // yellow while its page is the document's actual one; without a document it takes the author
    // colour like the other cells.
    if (role == Qt::BackgroundRole) {
        if (index.column() == 6 && document && row->pageId == document->actPageId())
            return QBrush(QColor(255, 255, 119));
        return QBrush(listAuthorColour(row->createdBy, listUserLogin()));
    }
    switch (index.column()) {
    case 2:
        return row->itemId;
    case 6:
        return document ? document->pageNumberLabel(row->pageId) : QString();
    case 7:
        return row->authorText();
    default:
        return QVariant();
    }
}

// Writes depth only when a chapter is returned. On -1 (no row, no document, a negative chapter id
// or an id absent from the cache) the caller's depth stays as it was.
int ShowExcListModel::chapterOfRow(int *depth, int row) const
{
    const ShowExcListData *data = m_list->rowAt(row);
    const ScrivoFile *document = currentDocument();
    if (!data || !document)
        return -1;
    const int chapter = data->chapterId();
    if (chapter < 0)
        return -1;
    const auto found = document->chapterCache().constFind(chapter);
    if (found == document->chapterCache().constEnd())
        return -1;
    *depth = document->chapterDepth(*found);
    return chapter;
}

void ShowExcListModel::refreshAll()
{
    emit dataChanged(index(0, 0), index(ShowExcList::LinesPerPage - 1, 11));
}

void ShowExcListModel::refreshPageColumn()
{
    emit dataChanged(index(0, 6), index(ShowExcList::LinesPerPage - 1, 6));
}

} // namespace zt
