#pragma once
// The header table of the media list: three rows over 35 columns, whose first
// rows carry the filter widgets and whose third row carries the captions. A
// click on a caption's text makes its column the first sort key; the one-pixel
// separators between the captions (30 pixels around them on a tablet) drag to
// resize the list's columns. Keys typed here are swallowed.

#include <QTableView>

class QAbstractButton;

namespace zt {

class ShowMediaList;

class ShowMediaListTVH : public QTableView {
    Q_OBJECT
public:
    ShowMediaListTVH(ShowMediaList *list, QAbstractButton *rbTxt);
    ~ShowMediaListTVH() override;

    // -1 nothing, 0 a column border (out: the list column to resize), 1 a
    // caption (out: its sort kind).
    int hitTest(int x, int y, int &out) const;
    void updateCursor(int x, int y);
    bool textMode() const;

    int objectSortKeys = 0x75132406;
    int textSortKeys = 0x74310526;
    int captionWidths[16] = {};
    bool resizing = false;
    int pressX = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ShowMediaList *m_list;
    QAbstractButton *m_rbTxt;
};

} // namespace zt
