#pragma once
// The table model base of the chapter, exercise and media lists: a flat table
// without data of its own. Subclasses give the row and column counts, the data
// and the chapter a row stands for; the base shows that chapter's title in a
// row label and tells the view when the rows were replaced.

#include <QAbstractItemModel>

class QLabel;

namespace zt {

class ShowListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using QAbstractItemModel::QAbstractItemModel;

    // A flat table: no range check, no internal pointer, no parent.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;

    // The chapter the row stands for (negative: none), its depth in *depth.
    virtual int chapterOfRow(int *depth, int row) const = 0;

    // The row's chapter title in the label, indented 4 pixels per level plus 3;
    // no chapter gives an empty label without indent.
    void showRowChapter(QLabel *label, int row) const;
    // After the panel replaced its rows.
    void refreshLayout();
};

} // namespace zt
