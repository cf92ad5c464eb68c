#pragma once
// The header table of the exercise list: above the data table and aligned
// with it column by column. Row 0 holds the filter widgets, row 1 the column
// captions. A click on a caption makes its column the first sort key (the
// page key always follows the chapter key); a press near the border between
// two captions drags the width of the data column left of it. Data column c
// stands under header column 2c + 1, followed by the one-pixel separator
// 2c + 2; column 0 is over the data table's frame, 25 a wide filler and 26
// hidden, holding the current index.

#include <QAbstractItemModel>
#include <QFont>
#include <QTableView>

namespace zt {

class ShowExcList;

class ShowExcListModelH : public QAbstractItemModel {
    Q_OBJECT
public:
    ShowExcListModelH(ShowExcList *list, const QFont &plain, const QFont &underlined, const QStringList &captions);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    ShowExcList *m_list;
    QFont m_plainFont;
    QFont m_underlinedFont;
    QStringList m_captions; // in sort key order
};

class ShowExcListTVH : public QTableView {
    Q_OBJECT
public:
    explicit ShowExcListTVH(ShowExcList *list);
    ~ShowExcListTVH() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // -1 nothing, 0 a column border (out: the data column to resize), 1 a
    // sortable caption (out: its key code).
    int hitTest(int &out, int x, int y) const;
    void updateCursor(int x, int y);

    int captionWidths[6] = {};
    int sortMode;
    bool dragging = false;
    int pressX = 0;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ShowExcList *m_list;
    ShowExcListModelH *m_model;
};

} // namespace zt
