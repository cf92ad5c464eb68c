#pragma once
// The model behind the paged data table: the owner's records (lists of texts,
// cell 0 the record's id) seen one page at a time, filtered by a find text,
// sortable by a column, with a check mark per record id.
//
// View columns: 0 the check-box column, 1..D the data columns (view column c
// shows cell c - 1), then K detail columns for the detail buttons.
//
// The model does not own the header and record lists: the owner keeps both
// alive as long as the model lives and calls resetFilter after changing them.
// The view is told every change of its row count through insertRows and
// removeRows, and rowCount always answers the rows the view was told about, so
// a short last page holds only the records it shows.

#include "common/parsing/searchcondition.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QStringList>

namespace zt {

class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Valid when both lists are given and pageSize is above 0; a valid model is
    // paginated at once (resetFilter). An invalid model keeps no lists and all
    // its operations do nothing.
    DataTableModel(const QStringList *headers, const QList<QStringList> *records, int pageSize,
                   int dataColumns, int detailColumns, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Change no records: they only tell the view that page rows came or went.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Sorts the filtered records by the cell of the view column; numeric when
    // that cell of every record is a decimal integer. Keeps the page and the
    // check marks.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // For the display role: the records of the record list that the find text
    // `value` lets pass, as indexes (record-list position, column 0).
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    // Filters the records by a find text, clears the check marks and shows page 1.
    // -1 on an invalid model, else 0.
    int find(const QString &text);
    // Every record visible again, no check marks, page 1.
    void resetFilter();
    // Page moves; -1 on an invalid model, else 0.
    int nextPage();
    int previousPage();
    int firstPage();
    int lastPage();

    // Id (cell 0 as an integer, 0 when no number) of the record on that row of the
    // current page; -1 on an invalid model or past the filtered records.
    int rowId(int pageRow) const;
    int filteredRowCount() const;
    bool isRowChecked(int pageRow) const;
    // Checks the row's record when it has no mark yet, else flips its mark.
    void toggleRowChecked(int pageRow);
    // The checked record ids, in no defined order.
    QList<int> checkedIds() const;

    bool hasRows() const;
    int pageSize() const;
    int checkColumn() const;
    int firstDataColumn() const;
    int firstDetailColumn() const;
    int dataColumnCount() const;
    int detailColumnCount() const;
    int shownRowCount() const;

signals:
    // The records first..last (1-based positions in the filtered records) are shown.
    void pageChanged(int firstDataNum, int lastDataNum);
    // Page rows from..from + count - 1 were reported inserted to the view.
    void objectsRefresh(int from, int count);
    // Page rows from..from + count - 1 show other records now.
    void freshCheckBoxes(int from, int count);
    // A find or reset has paginated the records anew.
    void actualized();
    void testSignal();

private:
    bool isValidModel() const { return m_records != nullptr; }
    int firstPosition() const { return (m_currentPage - 1) * m_pageSize; }
    bool recordPasses(const QStringList &record, const QString &freeText,
                      const QList<SearchCondition> &conditions) const;
    void repaginate();
    void refreshPage();

    const QStringList *m_headers = nullptr;
    const QList<QStringList> *m_records = nullptr;
    QList<QStringList> m_filtered;
    QMap<int, bool> m_checked;
    int m_pageCount = 1;
    int m_currentPage = 1;
    int m_shown = 0;
    int m_pageSize = 0;
    int m_dataColumns = 0;
    int m_detailColumns = 0;
    // Rows the view was told about; equals m_shown between operations.
    int m_viewRows = 0;
};

} // namespace zt
