#pragma once
// The table of the title catalogue: the model over the catalogue's records
// (four table rows per title, of which only row 4i+1 shows it), the view with
// kinetic scrolling, the tool tips and pause button of running downloads, and
// the delegates that paint the icon, the labels and the download cell.

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

class QsKineticScroller;

namespace zt {


class TitleCatalog;
class TitleCatalogData;

class TitleCatalogModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TitleCatalogModel(TitleCatalogData **records, int count);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void refreshColumns(int first, int last);

private:
    TitleCatalogData **records;
    int count;
    int rows;
};

class TitleCatalogTV : public QTableView {
    Q_OBJECT
public:
    explicit TitleCatalogTV(TitleCatalog *catalogue);
    ~TitleCatalogTV() override;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TitleCatalog *catalogue;
    QsKineticScroller *scroller;
    bool toolTipArmed = false;
    bool pressSwallowed = false;
};

class TitleCatalogCellDelegate : public QStyledItemDelegate {
public:
    TitleCatalogCellDelegate(TitleCatalogData **records, int count) : records(records), count(count) {}

protected:
    // The record of a title row, null for any other row.
    TitleCatalogData *recordAt(const QModelIndex &index) const;
    TitleCatalogData **records;
    int count;
};

class TitleCatalogSID0 : public TitleCatalogCellDelegate {
public:
    using TitleCatalogCellDelegate::TitleCatalogCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class TitleCatalogSID1 : public TitleCatalogCellDelegate {
public:
    TitleCatalogSID1(TitleCatalogData **records, int count, int labelIndex)
        : TitleCatalogCellDelegate(records, count), labelIndex(labelIndex)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int labelIndex;
};

class TitleCatalogSID2 : public TitleCatalogCellDelegate {
public:
    using TitleCatalogCellDelegate::TitleCatalogCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace zt
