#pragma once
// The table of the title index: the model answers the texts of the cells,
// three delegates paint what plain text cannot (the icon, the name and
// description label, the status label or progress bar), and the view shows no
// tool tips while no title downloads run.
//
// Columns: 0 icon, 1 "Název", 2 "Roč.", 3 "Předmět", 4 "Stav", 5 "Stahování",
// 6 the delete icon or the deletion's progress.

#include "titles/index/commondocindex.h"

#include <QPixmap>
#include <QStyledItemDelegate>

class QProgressBar;

namespace zt {

class ShowDocIndex;

class ShowDocIndexModel : public CommonDocIndexModel {
    Q_OBJECT
public:
    explicit ShowDocIndexModel(const QList<RowSlot *> &rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
};

// Base of the three delegates: the record of a cell's slot.
class ShowDocIndexCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ShowDocIndexCellDelegate(const QList<RowSlot *> &rows, QObject *parent);

protected:
    CommonDocIndexData *recordAt(const QModelIndex &index) const;
    const QList<RowSlot *> &rows;
};

// Column 0: the title icon at the cell's left edge, vertically centred.
class ShowDocIndexSID : public ShowDocIndexCellDelegate {
    Q_OBJECT
public:
    using ShowDocIndexCellDelegate::ShowDocIndexCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Column 1: the name and description label over the whole cell.
class ShowDocIndexSID1 : public ShowDocIndexCellDelegate {
    Q_OBJECT
public:
    using ShowDocIndexCellDelegate::ShowDocIndexCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Column 4: the status label, or the progress bar.
class ShowDocIndexSID2 : public ShowDocIndexCellDelegate {
    Q_OBJECT
public:
    ShowDocIndexSID2(const QList<RowSlot *> &rows, QTableView *view, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTableView *view;
};

// Column 5: the running download of the row's title, with its pause button.
class ShowDocIndexSID3 : public ShowDocIndexCellDelegate {
    Q_OBJECT
public:
    using ShowDocIndexCellDelegate::ShowDocIndexCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Column 6: the delete picture (faded where the database is not on disk), or the
// progress of the row's running deletion.
class ShowDocIndexSID4 : public ShowDocIndexCellDelegate {
    Q_OBJECT
public:
    ShowDocIndexSID4(const QList<RowSlot *> &rows, QObject *parent);
    ~ShowDocIndexSID4() override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int pictureWidth() const { return picture.width(); }

private:
    QPixmap picture;
    QPixmap faded;
    QProgressBar *bar;
};

class ShowDocIndexTV : public CommonDocIndexTV {
    Q_OBJECT
public:
    ShowDocIndexTV(ShowDocIndex *index, const QList<RowSlot *> &rows, const bool &busy);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ShowDocIndex *index;
    bool toolTipArmed = false;
    bool pressSwallowed = false;
};

} // namespace zt
