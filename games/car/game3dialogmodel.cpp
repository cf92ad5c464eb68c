/*
 * Serves a four-column table from a question list that it points to and does not own, so the list
 * must outlive the model. Numbers and texts are read from the list at the moment the view asks.
 * The row count comes from totalRows instead, so addTotalRow() has to be called when the list
 * outgrows it.
 */
#include "games/car/game3dialogmodel.h"

namespace zt {

Game3DialogModel::Game3DialogModel(const QList<Game3Question> *questions) : m_questions(questions) {}

int Game3DialogModel::rowCount(const QModelIndex &) const
{
    return totalRows;
}

int Game3DialogModel::columnCount(const QModelIndex &) const
{
    return 4;
}

QVariant Game3DialogModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    // Hidden rows beyond the list show nothing.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_questions->size())
        return QVariant();
    // The ID is the zero-based row, so the first question shows 0.
    if (index.column() == 1)
        return index.row();
    if (index.column() == 2)
        return m_questions->at(index.row()).text;
    return QVariant();
}

QVariant Game3DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
    case 3: return QString();
    case 1: return tr("ID");
    case 2: return tr("Otázka");
    default: return QString::number(section);
    }
}

void Game3DialogModel::addTotalRow()
{
    // The view must be told before the count changes. With 3 rows reported, the new one gets index
    // 3, as first and last alike.
    beginInsertRows(QModelIndex(), totalRows, totalRows);
    ++totalRows;
    endInsertRows();
}

} // namespace zt
