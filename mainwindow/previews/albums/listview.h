#pragma once
// The table of the album list with its context menu ("Vložit do stránky"),
// and the delegates painting its icon cells and its separator rows.

#include "common/widgets/mytableview.h"

#include <QColor>
#include <QList>
#include <QMenu>
#include <QPixmap>
#include <QStyledItemDelegate>

class QAction;
class QsKineticScroller;

namespace zt {

class AlbumListTV : public MyTableView {
    Q_OBJECT
public:
    AlbumListTV();
    ~AlbumListTV() override;

    QAction *insertAction() const { return m_insertAction; }
    // The albums (display positions) a right click at the point offers the menu
    // for; empty: no menu.
    QList<int> menuAlbumsAt(const QPoint &pos) const;
    const QList<int> &menuAlbumIds() const { return m_menuIds; }
    void setMenuAlbumIds(const QList<int> &ids) { m_menuIds = ids; }

public slots:
    void slot_insToPage();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu m_menu;
    QAction *m_insertAction;
    QList<int> m_menuIds;
    QsKineticScroller *m_scroller;
};

// The album icon, drawn on the selection colour of the view's state when selected.
class AlbumListTVSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    AlbumListTVSID(const QPixmap &plain, const QPixmap &active, const QPixmap &inactive);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap m_plain;
    QPixmap m_active;
    QPixmap m_inactive;
};

// Fills its cells with one colour.
class StyledItemDelegateUnicolor : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StyledItemDelegateUnicolor(const QColor &colour);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor m_colour;
};

} // namespace zt
