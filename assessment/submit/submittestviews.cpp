/*
 * Provides a flat three-column model whose middle column shows the item ids, and a line edit that
 * turns its text red while it contains "#". The other two columns return no data, since the dialog
 * puts widgets into them.
 */
#include "assessment/submit/submittestviews.h"

namespace zt {

// The list is not copied: it must outlive the model, and a change to it sends no model signals.
SubmitTestModel::SubmitTestModel(const QList<int> *rowIds, QObject *parent)
    : QAbstractItemModel(parent), m_rowIds(rowIds)
{
}

QModelIndex SubmitTestModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex SubmitTestModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int SubmitTestModel::rowCount(const QModelIndex &) const
{
    return m_rowIds->size();
}

int SubmitTestModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant SubmitTestModel::data(const QModelIndex &index, int role) const
{
    if (index.column() != 1 || index.row() < 0 || index.row() >= m_rowIds->size())
        return QVariant();
    // The entry is shown with its sign, so a single-choice item with id 7 appears as -7.
    if (role == Qt::DisplayRole)
        return m_rowIds->at(index.row());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant SubmitTestModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0: return tr("Použít");
    case 1: return tr("Id");
    case 2: return tr("Správná hodnota");
    default: return QVariant();
    }
}

SubmitTestLE::SubmitTestLE()
{
    // The normal text colour is kept before the first change, so it can be restored once the "#"
    // is gone.
    m_colour = palette().color(QPalette::Active, QPalette::Text);
    connect(this, &QLineEdit::textChanged, this, &SubmitTestLE::slot_textChanged);
}

bool SubmitTestLE::containsHash() const
{
    return text().contains(QLatin1Char('#'));
}

void SubmitTestLE::slot_textChanged()
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Text, containsHash() ? QColor(Qt::red) : m_colour);
    setPalette(p);
}

} // namespace zt
