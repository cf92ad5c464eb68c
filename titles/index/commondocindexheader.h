#pragma once
// The header row above a title list, drawn in place of the table's own hidden
// header: titles centred over their columns (shortened with "..." when they do
// not fit), sortable titles underlined, separators after resizable columns that
// the user drags to resize them. A click on a sortable title makes its column
// the first sort key of the key word and emits compareOrdChanged.

#include <QString>
#include <QWidget>

class QTableView;
class QLabel;

namespace zt {

struct HeaderColumn {
    bool hidden = true;
    int left = 0;
    int width = 0;
    QString title;
    bool sortable = false;
    bool resizable = false;
    int labelWidth = 0;
    int labelLeft = 0;

    void setColumn(const QString &columnTitle, bool isSortable, bool isResizable);
};

class CommonDocIndexHeader : public QWidget {
    Q_OBJECT
public:
    // columns: the owner's array of count descriptors, kept by the owner.
    CommonDocIndexHeader(QTableView *view, HeaderColumn *columns, int count, quint32 keyWord);

    QSize sizeHint() const override;
    quint32 keyWord() const { return m_keyWord; }

    // Hit test at x: 1 a resize handle of *column, 0 a sortable title that is
    // not the first key yet, -1 nothing.
    int hitTest(int x, int &column) const;
    // 1 while the user drags a column border.
    int currentDragMode() const { return dragMode; }

signals:
    void compareOrdChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *titleLabel(const HeaderColumn &column) const;
    void drawTitle(QPainter &painter, HeaderColumn &column);

    QTableView *view;
    int m_height = 20;
    HeaderColumn *columns;
    int lastColumn;
    quint32 m_keyWord;
    int dragMode = 0;
    int dragColumn = 0;
    int dragOffset = 0;
};

} // namespace zt
