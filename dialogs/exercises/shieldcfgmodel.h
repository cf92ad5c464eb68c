#pragma once
// The table model behind the shutter configurator's list of moves: one row per
// move, five columns, headers "Slovo" and "Doba trvání pohybu clony v
// milisekundách". The cells themselves are widgets the dialog puts over them,
// so the model holds no data.

#include <QAbstractTableModel>
#include <QList>

namespace zt {

struct ShieldMove;

class ShieldCfgModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ShieldCfgModel(const QList<ShieldMove *> *moves, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Tells the view that rows came or went.
    void announceLayoutChange();

private:
    const QList<ShieldMove *> *m_moves;
};

} // namespace zt
