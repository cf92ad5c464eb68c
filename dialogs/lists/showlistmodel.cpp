/*
 * Backs a flat table whose cells are known by row and column alone, writes a row's chapter title
 * into a label and tells the views when the rows were replaced.
 */
#include "dialogs/lists/showlistmodel.h"

#include "document/scrivofile.h"
#include "common/richtext/documentrichtext.h"

#include <QLabel>

namespace zt {

QModelIndex ShowListModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

void ShowListModel::showRowChapter(QLabel *label, int row) const
{
    // Just the left margin is replaced, the other three stay as the label has them. Depth 2 gives
    // 4 * 2 + 3 = 11 pixels.
    QMargins margins = label->contentsMargins();
    int depth = 0;
    const int chapter = chapterOfRow(&depth, row);
    const ScrivoFile *document = currentDocument();
    if (chapter < 0 || !document) {
        margins.setLeft(0);
        label->setContentsMargins(margins);
        label->setText(QString());
        return;
    }
    margins.setLeft(4 * depth + 3);
    label->setContentsMargins(margins);
    label->setText(DocumentRichText::labelMarkupOf(document->chapterDesc(chapter)));
}

void ShowListModel::refreshLayout()
{
    emit layoutChanged(QList<QPersistentModelIndex>(), QAbstractItemModel::NoLayoutChangeHint);
}

} // namespace zt
