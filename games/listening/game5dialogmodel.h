#pragma once
// The level table of the listening game's configurator: the level number and
// the card sources of each row, and each row's background (red marks a level
// whose cards lack hints). The delete and edit buttons of a row are widgets the
// configurator sets into the cells. Rows of deleted levels stay in the view,
// hidden, and serve the next levels added.

#include "games/listening/game5dialoglevel.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace zt {

class Game5DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Game5DialogModel(const QList<Game5DialogLevel> *levels);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows in use (one per level) and the rows the view has (only grows).
    int rowsInUse() const { return m_rowsInUse; }
    int createdRows() const { return m_createdRows; }

    // One more row in use; the view gets one more row when none is hidden to
    // take it. Answers whether a row was created.
    bool useRow();
    // The last row in use is given up (the view hides it).
    void releaseRow();

    void setRowColor(int row, const QColor &colour);
    QColor rowColor(int row) const;
    // The mark of a deleted level goes with it: the marks after it move up.
    void removeRowColor(int row);
    // Every row repaints its background.
    void colorsChanged();

private:
    const QList<Game5DialogLevel> *m_levels;
    int m_rowsInUse = 0;
    int m_createdRows = 0;
    QList<QColor> m_colours;
};

} // namespace zt
