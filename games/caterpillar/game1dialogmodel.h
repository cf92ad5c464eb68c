#pragma once
// The table of the caterpillar levels in the configurator: one row per level
// with its number, kind, word or picture count and sound, and the cells that
// hold the row buttons. Rows of deleted levels stay in the view, hidden, and
// are used again for the next levels added.

#include "games/caterpillar/game1choice.h"

#include <QAbstractTableModel>
#include <QList>

namespace zt {

class Game1DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Game1DialogModel(const QList<Game1Choice> *choices);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void refreshRow(int row);
    void relayout();
    // One more row in the view (made rows only grow).
    void addMadeRow();

    int liveRows = 0;
    int madeRows = 0;

private:
    const QList<Game1Choice> *m_choices;
};

} // namespace zt
