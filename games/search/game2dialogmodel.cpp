/*
 * Feeds a table view with the entries of one page. The caller fills the entry list and sets two
 * counts: rowCount follows the reported one, while data gives entry values only below the shown
 * one. The model announces nothing by itself, so the caller follows a change with rowChanged or
 * layoutGrew.
 */
#include "games/search/game2dialogmodel.h"

#include "games/search/game2entry.h"

namespace zt {

Game2DialogModel::Game2DialogModel(QObject *parent) : QAbstractTableModel(parent) {}

int Game2DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_reportedRows;
}

int Game2DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant Game2DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() == 0)
        return QStringLiteral("\u00d7");
    // With 10 rows reported and 3 entries shown, the view still asks for row 3, which has no
    // entry; at() would fail there. Column 0 is answered earlier and needs none.
    if (index.row() >= m_entries.size() || index.row() >= m_shownRows)
        return QVariant();
    const Game2Entry *entry = m_entries.at(index.row());
    switch (index.column()) {
    case 1: return entry->item.id;
    case 2: return entry->item.snapMark;
    case 4: return entry->item.src;
    case 5: return entry->value;
    default: return QVariant();
    }
}

QVariant Game2DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0: return QString();
    case 1: return tr("ID");
    case 2: return tr("Značka");
    case 3: return tr("Náhled");
    case 4: return tr("Zdroj");
    case 5: return tr("Hodnota");
    case 6: return QString();
    default: return QString::number(section);
    }
}

void Game2DialogModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, 6));
}

void Game2DialogModel::layoutGrew()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace zt
