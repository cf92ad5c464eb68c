#pragma once
// The table of the item picker: each row of the picker's list is one table row
// of six columns (selection button, id, type, preview, path, sound), with a thin
// empty separator row between two rows.

#include <QAbstractItemModel>
#include <QList>

namespace zt {

struct ImageMapDialog2Row;

class ImageMapDialog2Model : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ImageMapDialog2Model(const QList<ImageMapDialog2Row *> *rows, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void notifyCellChanged(int tableRow, int column);
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    const QList<ImageMapDialog2Row *> *m_rows;
};

} // namespace zt
