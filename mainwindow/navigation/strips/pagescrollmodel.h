#pragma once
// The model of a page strip: one row and as many columns as the strip lays
// out. It holds no data; the cells' delegates paint everything.

#include <QAbstractItemModel>

namespace zt {

class PageScrollModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PageScrollModel(QObject *parent = nullptr);

    // Announces a change of the count, or always when forced.
    void setColumns(int count, bool force = false);
    int columns() const { return m_columns; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Repaint of one cell of the row.
    void cellChanged(int column);

private:
    int m_columns = 0;
};

} // namespace zt
