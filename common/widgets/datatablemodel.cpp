/*
 * Cuts a list of records into pages for a table view and keeps filter, order and check marks.
 * find() and resetFilter() fill m_filtered, which sort() may reorder, and repaginate() then
 * returns to page 1; the page moves change m_currentPage. A change of filter, order or page ends
 * in refreshPage(), which signals the new contents. Row counts change only through insertRows()
 * and removeRows(), and m_shown must be kept in step with them.
 */
#include "common/widgets/datatablemodel.h"

#include <algorithm>

namespace zt {

namespace {

// A cell of a record, empty when the record is shorter.
QString datatablemodelCell(const QStringList &record, int cell)
{
    return cell >= 0 && cell < record.size() ? record.at(cell) : QString();
}

} // namespace

DataTableModel::DataTableModel(const QStringList *headers, const QList<QStringList> *records, int pageSize,
                               int dataColumns, int detailColumns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataColumns(qMax(0, dataColumns))
    , m_detailColumns(qMax(0, detailColumns))
{
    if (!headers || !records || pageSize <= 0)
        return;
    m_headers = headers;
    m_records = records;
    m_pageSize = pageSize;
    resetFilter();
}

QModelIndex DataTableModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!isValidModel() || !hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column);
}

int DataTableModel::rowCount(const QModelIndex &parent) const
{
    if (!isValidModel() || parent.isValid())
        return 0;
    // Not m_shown: repaginate() and lastPage() set that before removeRows() runs, and the view
    // must not see the smaller count early.
    return m_viewRows;
}

int DataTableModel::columnCount(const QModelIndex &parent) const
{
    if (!isValidModel() || parent.isValid())
        return 0;
    return m_dataColumns + m_detailColumns + 1;
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    if (!isValidModel() || !index.isValid() || role != Qt::DisplayRole || index.column() < 1)
        return QVariant();
    // With 10 rows a page, row 4 of page 3 is position 20 + 4 = 24. While repaginate() pads the
    // page, rows without a record can exist for a moment, hence the bounds test.
    const int position = firstPosition() + index.row();
    if (position >= m_filtered.size())
        return QVariant();
    const QStringList &record = m_filtered.at(position);
    const int cell = index.column() - 1;
    if (cell >= record.size())
        return QVariant();
    QString text = record.at(cell);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!isValidModel() || orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Headings are looked up by view column, without the shift by one used for cells, so entry 0
    // belongs to the check-box column.
    return section >= 0 && section < m_headers->size() ? m_headers->at(section) : QString();
}

bool DataTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // Rows are only announced where the view can hold them: behind the rows it has.
    if (!isValidModel() || count <= 0 || parent.isValid() || row < 0 || row > m_viewRows)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    m_viewRows += count;
    endInsertRows();
    // Sent after endInsertRows() because the table puts widgets into the new rows and needs valid
    // indexes for them.
    emit objectsRefresh(row, count);
    return true;
}

bool DataTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!isValidModel() || count <= 0 || parent.isValid() || row < 0 || row + count > m_viewRows)
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_viewRows -= count;
    endRemoveRows();
    return true;
}

void DataTableModel::sort(int column, Qt::SortOrder order)
{
    if (!isValidModel() || m_filtered.isEmpty())
        return;
    const int key = column - 1;
    if (key < 0 || key >= m_filtered.first().size())
        return;

    emit layoutAboutToBeChanged();

    bool numeric = true;
    // Tests the whole record list, not just the filtered part, so a find does not switch a column
    // between number and text order. One record too short for the column is enough for text order,
    // where "10" comes before "9".
    for (const QStringList &record : *m_records) {
        if (key >= record.size() || !isDecimalInteger(record.at(key))) {
            numeric = false;
            break;
        }
    }

    const bool ascending = order == Qt::AscendingOrder;
    if (numeric) {
        std::sort(m_filtered.begin(), m_filtered.end(), [key, ascending](const QStringList &a, const QStringList &b) {
            const int left = a.at(key).toInt();
            const int right = b.at(key).toInt();
            // Descending order swaps the operands and does not negate the result, because
            // std::sort needs equal keys to compare false both ways.
            return ascending ? left < right : right < left;
        });
    } else {
        // Plain order of the code units: case-sensitive, not locale-aware.
        std::sort(m_filtered.begin(), m_filtered.end(), [key, ascending](const QStringList &a, const QStringList &b) {
            const QString left = datatablemodelCell(a, key);
            const QString right = datatablemodelCell(b, key);
            return ascending ? left < right : right < left;
        });
    }

    // The page keeps its rows (a sort changes which records they show, not how
    // many), so the view's persistent indexes stay where they are.
    emit layoutChanged();
    refreshPage();
}

// For the display role start, hits and flags have no effect: every passing record is returned, and
// the current filter and marks stay as they are.
QModelIndexList DataTableModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                      Qt::MatchFlags flags) const
{
    if (!isValidModel())
        return QModelIndexList();
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::match(start, role, value, hits, flags);

    QString freeText;
    const QList<SearchCondition> conditions = parseSearchText(value.toString(), m_dataColumns, &freeText);
    QModelIndexList found;
    for (int i = 0; i < m_records->size(); ++i) {
        if (recordPasses(m_records->at(i), freeText, conditions))
            found.append(createIndex(i, 0));
    }
    return found;
}

// Free text must occur in at least one data cell, and every condition must hold. With two data
// columns, the record "7", "Lamp" passes the free text "lam" through cell 1, as letter case is
// ignored.
bool DataTableModel::recordPasses(const QStringList &record, const QString &freeText,
                                  const QList<SearchCondition> &conditions) const
{
    if (!freeText.isEmpty()) {
        bool contained = false;
        for (int cell = 0; cell < m_dataColumns && cell < record.size(); ++cell) {
            if (record.at(cell).contains(freeText, Qt::CaseInsensitive)) {
                contained = true;
                break;
            }
        }
        if (!contained)
            return false;
    }
    for (int i = conditions.size() - 1; i >= 0; --i) {
        const SearchCondition &condition = conditions.at(i);
        if (!condition.holds(datatablemodelCell(record, condition.cell)))
            return false;
    }
    return true;
}

int DataTableModel::find(const QString &text)
{
    if (!isValidModel())
        return -1;
    QString freeText;
    const QList<SearchCondition> conditions = parseSearchText(text, m_dataColumns, &freeText);
    QList<QStringList> passing;
    // Records are gathered in record-list order, so an earlier sort is not carried over.
    for (const QStringList &record : *m_records) {
        if (recordPasses(record, freeText, conditions))
            passing.append(record);
    }
    m_filtered = passing;
    m_checked.clear();
    repaginate();
    return 0;
}

void DataTableModel::resetFilter()
{
    if (!isValidModel())
        return;
    // Works on its own list, so sorting never reorders the owner's records.
    m_filtered = *m_records;
    m_checked.clear();
    repaginate();
}

void DataTableModel::repaginate()
{
    // A full page of rows first, then the surplus taken away again, so the view
    // ends up with exactly the rows of page 1.
    insertRows(m_shown, m_pageSize - m_shown);
    // Must follow the insert, which starts at the old m_shown. With page size 10, 3 rows shown and
    // 4 records found, insertRows(3, 7) makes 10 rows, m_shown becomes 4 and removeRows(4, 6)
    // leaves 4.
    m_shown = qMin(m_pageSize, m_filtered.size());
    if (m_filtered.size() < m_pageSize)
        removeRows(m_shown, m_pageSize - m_filtered.size());
    // Rounded up: 14 records at 10 a page give 23 / 10 = 2. No records would give 0, so that case
    // is held at one empty page.
    m_pageCount = m_shown == 0 ? 1 : (m_filtered.size() + m_pageSize - 1) / m_pageSize;
    m_currentPage = 1;
    refreshPage();
    emit actualized();
}

void DataTableModel::refreshPage()
{
    if (m_shown > 0 && m_dataColumns > 0)
        emit dataChanged(index(0, 1), index(m_shown - 1, m_dataColumns));
    const int first = firstPosition();
    // Page 2 of size 10 with 4 rows reports 11 and 14; an empty result reports 1 and 0.
    emit pageChanged(first + 1, first + m_shown);
    if (m_shown > 0)
        emit freshCheckBoxes(0, m_shown);
}

int DataTableModel::nextPage()
{
    if (!isValidModel())
        return -1;
    if (m_currentPage >= m_pageCount)
        return 0;
    // Pages before the last are full, so a plain move keeps the row count; the last may be short
    // and is left to lastPage().
    if (m_currentPage + 1 == m_pageCount)
        return lastPage();
    ++m_currentPage;
    refreshPage();
    return 0;
}

int DataTableModel::lastPage()
{
    if (!isValidModel())
        return -1;
    if (m_currentPage == m_pageCount)
        return 0;
    m_currentPage = m_pageCount;
    // 25 records in 3 pages of 10 leave 25 - 20 = 5 rows, so 5 are removed. With 30 records the
    // surplus is 0 and removeRows() declines.
    m_shown = m_filtered.size() - m_pageSize * (m_pageCount - 1);
    removeRows(m_shown, m_pageSize - m_shown);
    refreshPage();
    return 0;
}

int DataTableModel::previousPage()
{
    if (!isValidModel())
        return -1;
    if (m_currentPage <= 1)
        return 0;
    // Noted before the page number changes: only the last page can lack rows that have to be put
    // back.
    const bool leavingLast = m_currentPage == m_pageCount;
    --m_currentPage;
    if (leavingLast) {
        insertRows(m_shown, m_pageSize - m_shown);
        m_shown = m_pageSize;
    }
    refreshPage();
    return 0;
}

int DataTableModel::firstPage()
{
    if (!isValidModel())
        return -1;
    if (m_currentPage <= 1)
        return 0;
    const bool leavingLast = m_currentPage == m_pageCount;
    m_currentPage = 1;
    if (leavingLast) {
        // Uses the old m_shown as the start row, so m_shown is raised only afterwards.
        insertRows(m_shown, m_pageSize - m_shown);
        m_shown = m_pageSize;
    }
    refreshPage();
    return 0;
}

int DataTableModel::rowId(int pageRow) const
{
    if (!isValidModel() || pageRow < 0)
        return -1;
    const int position = firstPosition() + pageRow;
    if (position >= m_filtered.size())
        return -1;
    int id = 0;
    if (!isDecimalInteger(datatablemodelCell(m_filtered.at(position), 0), &id))
        return 0;
    return id;
}

int DataTableModel::filteredRowCount() const
{
    return m_filtered.size();
}

bool DataTableModel::isRowChecked(int pageRow) const
{
    if (!isValidModel())
        return false;
    return m_checked.value(rowId(pageRow), false);
}

void DataTableModel::toggleRowChecked(int pageRow)
{
    if (!isValidModel())
        return;
    // A row past the records has no record whose mark could change.
    const int position = firstPosition() + pageRow;
    if (pageRow < 0 || position >= m_filtered.size())
        return;
    // Marks are kept by id, so they survive page moves and sorts, and records with the same id
    // share one.
    const int id = rowId(pageRow);
    auto it = m_checked.find(id);
    if (it == m_checked.end())
        m_checked.insert(id, true);
    else
        it.value() = !it.value();
}

QList<int> DataTableModel::checkedIds() const
{
    QList<int> ids;
    for (auto it = m_checked.cbegin(); it != m_checked.cend(); ++it) {
        // An id unchecked again stays in the map as false.
        if (it.value())
            ids.append(it.key());
    }
    return ids;
}

bool DataTableModel::hasRows() const
{
    // Tells validity, not content: also true when the record list is empty.
    return isValidModel();
}

int DataTableModel::pageSize() const
{
    return m_pageSize;
}

int DataTableModel::checkColumn() const
{
    return isValidModel() ? 0 : -1;
}

int DataTableModel::firstDataColumn() const
{
    return isValidModel() ? 1 : -1;
}

int DataTableModel::firstDetailColumn() const
{
    return isValidModel() ? m_dataColumns + 1 : -1;
}

int DataTableModel::dataColumnCount() const
{
    return m_dataColumns;
}

int DataTableModel::detailColumnCount() const
{
    return m_detailColumns;
}

int DataTableModel::shownRowCount() const
{
    // On a short last page this is less than pageSize().
    return m_shown;
}

} // namespace zt
