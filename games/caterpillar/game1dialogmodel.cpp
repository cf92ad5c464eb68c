/*
 * Answers the view's questions about the levels from a list held by pointer, which must outlive
 * the model. Two counters steer it: madeRows is the row count the view sees, liveRows the number
 * of rows that may show a level. A new row stays blank until liveRows is raised past it and the
 * list holds a level there; refreshRow and relayout then tell the view to read again.
 */
#include "games/caterpillar/game1dialogmodel.h"

namespace zt {

Game1DialogModel::Game1DialogModel(const QList<Game1Choice> *choices) : m_choices(choices) {}

int Game1DialogModel::rowCount(const QModelIndex &) const
{
    return madeRows;
}

int Game1DialogModel::columnCount(const QModelIndex &) const
{
    return 9;
}

QVariant Game1DialogModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Rows from liveRows up to madeRows are spare and come out blank; the last test keeps at()
    // inside the list if liveRows runs ahead of it.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= liveRows || index.row() >= m_choices->size())
        return QVariant();
    const Game1Choice &choice = m_choices->at(index.row());
    const bool text = choice.type == QLatin1String("text");
    const bool image = choice.type == QLatin1String("image");
    switch (index.column()) {
    case 1: return QString::number(index.row() + 1);
    case 2:
        if (text)
            return tr("Text");
        return image ? tr("Obrázek") : choice.sound;
    case 3:
        if (text)
            return choice.text;
        return image ? QString::number(choice.parts.size()) + QLatin1Char(' ') + tr("obrázků") : choice.sound;
    case 4: return choice.sound;
    default: return QVariant();
    }
}

QVariant Game1DialogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1: return tr("ID");
    case 2: return tr("Typ");
    case 3: return tr("Zdroj");
    case 4: return tr("Zvuk");
    default: return section > 8 ? QString::number(section) : QString();
    }
}

void Game1DialogModel::refreshRow(int row)
{
    emit dataChanged(index(row, 1), index(row, 7));
}

void Game1DialogModel::relayout()
{
    emit layoutChanged();
}

void Game1DialogModel::addMadeRow()
{
    // The range names the index of the new row, so it is given before madeRows grows.
    beginInsertRows(QModelIndex(), madeRows, madeRows);
    ++madeRows;
    endInsertRows();
}

} // namespace zt
