/*
 * Two row counts are kept apart here: the rows that levels use and the rows the view has been
 * given. useRow raises the first and inserts a row only when it overtakes the second; releaseRow
 * lowers only the first, so the surplus row is there for the next useRow. Cell texts are read from
 * the configurator's level list at each request, while the background colours are held here, in a
 * list that may be shorter than the table.
 */
#include "games/listening/game5dialogmodel.h"

#include <QStringList>

namespace zt {

Game5DialogModel::Game5DialogModel(const QList<Game5DialogLevel> *levels) : m_levels(levels) {}

int Game5DialogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_createdRows;
}

int Game5DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant Game5DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 1)
            return index.row();
        if (index.column() == 2) {
            // A created row can outlast its level, so the row number may lie past the end of the
            // list.
            if (index.row() >= m_levels->size())
                return QString();
            QStringList sources;
            for (const Game5DialogCard &card : m_levels->at(index.row()).cards)
                sources << card.source;
            return sources.join(QStringLiteral("; "));
        }
        return QVariant();
    case Qt::BackgroundRole:
        return rowColor(index.row());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant Game5DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
    case 3: return QString();
    case 1: return tr("ID");
    case 2: return tr("Náhled");
    default: return QString::number(section);
    }
}

bool Game5DialogModel::useRow()
{
    ++m_rowsInUse;
    if (m_rowsInUse <= m_createdRows)
        return false;
    // With 3 rows created and 2 in use, a call inserts nothing; the next one inserts row 3 alone.
    beginInsertRows(QModelIndex(), m_createdRows, m_rowsInUse - 1);
    m_createdRows = m_rowsInUse;
    endInsertRows();
    return true;
}

void Game5DialogModel::releaseRow()
{
    if (m_rowsInUse > 0)
        --m_rowsInUse;
}

void Game5DialogModel::setRowColor(int row, const QColor &colour)
{
    if (row < 0)
        return;
    // The gap is filled with white: row 4 set in an empty list makes five entries. No signal is
    // sent here; colorsChanged does that.
    while (m_colours.size() <= row)
        m_colours << QColor(Qt::white);
    m_colours[row] = colour;
}

QColor Game5DialogModel::rowColor(int row) const
{
    return row >= 0 && row < m_colours.size() ? m_colours.at(row) : QColor(Qt::white);
}

void Game5DialogModel::removeRowColor(int row)
{
    if (row >= 0 && row < m_colours.size())
        m_colours.removeAt(row);
    colorsChanged();
}

void Game5DialogModel::colorsChanged()
{
    if (m_createdRows > 0)
        emit dataChanged(index(0, 0), index(m_createdRows - 1, 3), {Qt::BackgroundRole});
}

} // namespace zt
