/*
 * Feeds the level table from a list it only points to, so that list must outlive the model. The
 * row count comes from rowSlots and may exceed the list, so data() checks rows against the real
 * size. Setting a colour sends no signal; refreshIdCell() and relayout() are what tell the views.
 */
#include "templates/blink/tmpl23model.h"

#include <QStringList>

namespace zt {

Tmpl23DialogModel::Tmpl23DialogModel(const QList<Tmpl23Level> *levels) : m_levels(levels) {}

int Tmpl23DialogModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : rowSlots;
}

int Tmpl23DialogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant Tmpl23DialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return row < m_rowColors.size() ? QVariant(m_rowColors.at(row)) : QVariant();
    case Qt::DisplayRole:
        if (index.column() == 1)
            return row;
        if (index.column() == 2) {
            // A slot without a level shows an empty preview; cards "a" and "b" show "a; b".
            if (row < 0 || row >= m_levels->size())
                return QString();
            QStringList cards;
            for (const Tmpl23Item &item : m_levels->at(row).items)
                cards << item.src;
            return cards.join(QStringLiteral("; "));
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant Tmpl23DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
    case 3:
        return QString();
    case 1:
        return tr("ID");
    case 2:
        return tr("Náhled");
    default:
        return QString::number(section);
    }
}

void Tmpl23DialogModel::setRowColor(int row, const QColor &colour)
{
    if (row < 0)
        return;
    // Fills gaps with white: on an empty list, row 2 appends three whites and then recolours the
    // last.
    while (m_rowColors.size() <= row)
        m_rowColors.append(QColor(Qt::white));
    m_rowColors[row] = colour;
}

void Tmpl23DialogModel::refreshIdCell(int row)
{
    const QModelIndex cell = index(row, 1);
    emit dataChanged(cell, cell);
}

void Tmpl23DialogModel::relayout()
{
    // Views expect these two signals as a pair.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace zt
