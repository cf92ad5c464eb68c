/*
 * Serves a flat table whose row count comes straight from a move list held elsewhere. The list is
 * read through a pointer at each rowCount call, so it must outlive the model, and code that adds
 * or removes moves has to call announceLayoutChange for attached views to notice.
 */
#include "dialogs/exercises/shieldcfgmodel.h"

namespace zt {

ShieldCfgModel::ShieldCfgModel(const QList<ShieldMove *> *moves, QObject *parent)
    : QAbstractTableModel(parent), m_moves(moves)
{
}

QModelIndex ShieldCfgModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShieldCfgModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShieldCfgModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_moves->size();
}

int ShieldCfgModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant ShieldCfgModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant ShieldCfgModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 1)
        return tr("Slovo");
    if (section == 2)
        return tr("Doba trvání pohybu clony v milisekundách");
    return QVariant();
}

void ShieldCfgModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace zt
