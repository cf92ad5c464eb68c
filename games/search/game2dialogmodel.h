#pragma once
// The item table of the search game's configurator: the entries of the table
// page shown. Rows once reported stay reported; the dialog hides the ones a
// shorter page does not use.

#include <QAbstractTableModel>
#include <QList>

namespace zt {

struct Game2Entry;

class Game2DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Game2DialogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QList<Game2Entry *> &entries() { return m_entries; }
    int shownRows() const { return m_shownRows; }
    void setShownRows(int rows) { m_shownRows = rows; }
    int reportedRows() const { return m_reportedRows; }
    void setReportedRows(int rows) { m_reportedRows = rows; }
    // The table repaints that row.
    void rowChanged(int row);
    // The view learns of rows that grew.
    void layoutGrew();

private:
    int m_shownRows = 0;
    int m_reportedRows = 0;
    QList<Game2Entry *> m_entries;
};

} // namespace zt
