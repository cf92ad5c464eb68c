#pragma once
// The configurators' tables whose every cell shows a widget bound to a row
// record (the crossword's words, the hangman's questions): the flat model
// that counts the records of the dialog's list and answers no cell data, and
// the two steps the row buttons share.

#include <QAbstractTableModel>
#include <QList>

class QObject;
class QTableView;

namespace zt {

// One row per record of the list it points to (the dialog owns the list and
// the records), a fixed number of columns, an index for any row and column
// asked without a range check, no parent, no data. A template derives from
// it for its header texts.
template <typename Record>
class CellWidgetTableModel : public QAbstractTableModel {
public:
    CellWidgetTableModel(QList<Record *> *records, int columns) : m_records(records), m_columns(columns) {}

    QModelIndex index(int row, int column, const QModelIndex & = QModelIndex()) const override
    {
        return createIndex(row, column, nullptr);
    }
    QModelIndex parent(const QModelIndex &) const override { return QModelIndex(); }
    int rowCount(const QModelIndex & = QModelIndex()) const override { return m_records->size(); }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return m_columns; }
    QVariant data(const QModelIndex &, int = Qt::DisplayRole) const override { return QVariant(); }

    // The list changed: the views lay out again.
    void layoutChangedNow()
    {
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }
    // Around appending a record at row, or taking the one at row out of the list.
    void beginAddRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endAddRow() { endInsertRows(); }
    void beginTakeRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endTakeRow() { endRemoveRows(); }

private:
    QList<Record *> *m_records;
    int m_columns;
};

// The row number the sending row button carries in the property; -1 without
// one, or for a row outside 0 to count - 1.
int cellWidgetRow(const QObject *sender, const char *property, int count);

// Makes the row the table's current row and scrolls to it without leaving a
// selection.
void showCellWidgetRow(QTableView *table, int row);

} // namespace zt
