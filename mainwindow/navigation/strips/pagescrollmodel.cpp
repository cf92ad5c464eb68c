#include "mainwindow/navigation/strips/pagescrollmodel.h"

namespace zt {

PageScrollModel::PageScrollModel(QObject *parent) : QAbstractItemModel(parent) {}

void PageScrollModel::setColumns(int count, bool force)
{
    if (count == m_columns && !force)
        return;
    // A reset, so that the headers take the new count and the strip sets every
    // width and hidden column afresh.
    beginResetModel();
    m_columns = count;
    endResetModel();
}

QModelIndex PageScrollModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row != 0 || column < 0 || column >= m_columns)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex PageScrollModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int PageScrollModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

int PageScrollModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant PageScrollModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant PageScrollModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

void PageScrollModel::cellChanged(int column)
{
    const QModelIndex cell = index(0, column);
    if (cell.isValid())
        emit dataChanged(cell, cell);
}

} // namespace zt
