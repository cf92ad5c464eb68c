#pragma once
// The list of "Odeslání testu": its model over the listed item ids (a
// single-choice item as its id negated) and the editor of a right value,
// red while the value holds "#".

#include <QAbstractItemModel>
#include <QColor>
#include <QLineEdit>
#include <QList>

namespace zt {

class SubmitTestModel : public QAbstractItemModel {
    Q_OBJECT
public:
    SubmitTestModel(const QList<int> *rowIds, QObject *parent = nullptr);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const QList<int> *m_rowIds;
};

class SubmitTestLE : public QLineEdit {
    Q_OBJECT
public:
    SubmitTestLE();
    bool containsHash() const;

private slots:
    void slot_textChanged();

private:
    QColor m_colour;
};

} // namespace zt
