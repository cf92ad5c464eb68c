#pragma once
// The one-row header above the album list: "Název" and "Strany" as underlined
// links that make their column the first sort key, and a one-pixel separator
// between them that moves width from one column to the other.

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QTableView>

namespace zt {

class AlbumList;

class AlbumListModelH : public QAbstractItemModel {
    Q_OBJECT
public:
    AlbumListModelH();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    static QFont headerFont();

private:
    QBrush m_brush;
    QFont m_font;
    QString m_name;
    QString m_pages;
};

class AlbumListTVH : public QTableView {
    Q_OBJECT
public:
    AlbumListTVH(AlbumList *owner, int rowHeight, int nameTextWidth, int pagesTextWidth);

    int sortSpec() const { return m_sortSpec; }
    // -1: the separator zone; 0 or 1: the link of that sort key; -2: nothing.
    int hitTest(int x, int y) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateCursor(int x, int y);

    AlbumList *m_owner;
    int m_rowHeight;
    int m_sortSpec = 1;
    int m_textWidth[2];
    bool m_dragging = false;
    int m_pressX = 0;
};

} // namespace zt
