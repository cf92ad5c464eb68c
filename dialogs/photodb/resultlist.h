#pragma once
// The photo database search's result in row mode: a table of 100 rows per page
// (thumbnail, path, name, created, changed, type and the three row buttons)
// under a header table of its own, whose titles sort the rows and whose
// borders resize the columns; the delegate that draws the thumbnails; and the
// widget that flows the folder check boxes in lines.

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTableView>

class QScrollArea;
class QsKineticScroller;

namespace zt {

class PhotodbSearchDialogData;

// What the tables ask of the search dialog.
class PhotodbResultListDialog {
public:
    virtual ~PhotodbResultListDialog();
    virtual void focusFilter() = 0;
    virtual void beginHeaderResize(int column) = 0;
    virtual void dragHeaderResize(int distance) = 0;
    virtual void resortAndShow() = 0;
    virtual void showTableRowMenu(const QPoint &globalPos, int viewRow) = 0;
    virtual bool isTablet() const = 0;
};

// "Obrázek", "Video", "Zvuk" or empty, by the row's type letter.
QString photoTypeText(const PhotodbSearchDialogData *row);
// The sort order with the key moved to the front; the keys before it move one
// place back, those after it keep their places.
int photodbSortKeyToFront(int order, int key);
// The widths of path and name: each wants its contents' width beyond 100; the
// available width (the table's less its fixed columns) is shared out, the rest
// halved between them, an excess taken off the larger wish first.
void photodbFitWidths(int available, int contents1, int contents2, int &width1, int &width2);

class PhotodbSearchDialogModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit PhotodbSearchDialogModel(const QFont &font);
    void setRows(const QList<PhotodbSearchDialogData *> *rows);
    void setPageStart(int start) { m_pageStart = start; }
    int pageStart() const { return m_pageStart; }
    void refreshAll();
    void refreshCells(int row, int firstColumn, int lastColumn);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_pageStart = 0;
    QFont m_font;
    const QList<PhotodbSearchDialogData *> *m_rows = nullptr;
};

class PhotodbSearchDialogModelH : public QAbstractItemModel {
    Q_OBJECT
public:
    PhotodbSearchDialogModelH(const QBrush &background, const QFont &font);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    static QStringList titles();
    QFont underlinedFont() const { return m_underlined; }

private:
    QBrush m_background;
    QFont m_plain;
    QFont m_underlined;
};

class PhotodbSearchDialogTVH : public QTableView {
    Q_OBJECT
public:
    explicit PhotodbSearchDialogTVH(PhotodbResultListDialog *dialog);
    ~PhotodbSearchDialogTVH() override;

    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order) { m_sortOrder = order; }
    // -1 nothing, 0 the border of data column `column`, 1 its sortable title.
    int hitTest(const QPoint &point, int &column) const;
    void updateCursor(const QPoint &point);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    PhotodbResultListDialog *m_dialog;
    PhotodbSearchDialogModelH *m_model;
    int m_sortOrder = 0x54321;
    int m_titleWidths[6] = {};
    bool m_dragging = false;
    int m_dragStartX = 0;
};

class PhotodbSearchDialogTV : public QTableView {
    Q_OBJECT
public:
    explicit PhotodbSearchDialogTV(PhotodbResultListDialog *dialog);
    ~PhotodbSearchDialogTV() override;

    bool widthsSetByHand = false;

signals:
    void signalColumnExplicitlyResized();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Sees the viewport's presses before the finger scrolling does: a press on
    // a column border is left to the table, so that the drag resizes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The column whose width a press at the point drags; -1 for none.
    int resizeZoneAt(const QPoint &point) const;

    PhotodbResultListDialog *m_dialog;
    QsKineticScroller *m_scroller;
    int m_dragColumn = -1;
    int m_dragStartX = 0;
    int m_dragStartWidth = 0;
};

class PhotodbSearchDialogPreviewSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit PhotodbSearchDialogPreviewSID(QObject *parent = nullptr);
    // The thumbnail of a table row; a null pixmap empties the slot.
    void setPixmap(int row, const QPixmap &pixmap);
    QPixmap pixmap(int row) const;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap m_pixmaps[100];
};

class PhotodbSearchDialogPosW : public QWidget {
    Q_OBJECT
public:
    explicit PhotodbSearchDialogPosW(QScrollArea *area);
    void relayout();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *m_area;
    int m_width = 1;
    int m_height = 1;
};

} // namespace zt
