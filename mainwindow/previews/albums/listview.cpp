/*
 * Lets the user put albums on a page from a context menu, and paints the icon and separator cells.
 * A right click is resolved to display positions and these to album ids, which wait in m_menuIds
 * until the menu's action hands them to insertAlbumIcons(). The delegates work apart from this,
 * from the cell's row, its state and their stored pixmaps or colour.
 */
#include "mainwindow/previews/albums/listview.h"

#include "common/widgets/qskineticscroller.h"
#include "mainwindow/previews/albums/listmodel.h"
#include "mainwindow/previews/insertintopage.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>
#include <set>

namespace zt {

AlbumListTV::AlbumListTV() : MyTableView(nullptr), m_scroller(new QsKineticScroller(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("albumListTable"));
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    m_insertAction = new QAction(tr("Vložit do stránky"), this);
    connect(m_insertAction, &QAction::triggered, this, &AlbumListTV::slot_insToPage);
    m_menu.addAction(m_insertAction);
    m_scroller->attachTo(this);
}

AlbumListTV::~AlbumListTV()
{
    // Deleting the action also takes it out of m_menu and of this view's children, so it is not
    // deleted twice.
    delete m_insertAction;
}

QList<int> AlbumListTV::menuAlbumsAt(const QPoint &pos) const
{
    const QModelIndex clicked = indexAt(pos);
    std::set<int> selectedRows;
    std::set<int> albums;
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    for (const QModelIndex &index : selected) {
        if (index.row() % 2 == 0) {
            selectedRows.insert(index.row());
            albums.insert(index.row() / 2);
        }
    }
    if (!albums.empty()) {
        // -10 keeps a click off the rows from matching: with -1, row + 1 would be 0 and hit a
        // selected first album.
        const int row = clicked.isValid() ? clicked.row() : -10;
        // The separators on both sides belong to a selected album: with row 4 selected, clicks on
        // rows 3 to 5 open the menu for the whole selection. A click on another album gives no
        // menu.
        const bool onSelection = selectedRows.count(row) || selectedRows.count(row - 1) || selectedRows.count(row + 1);
        return onSelection ? QList<int>(albums.begin(), albums.end()) : QList<int>();
    }
    if (!clicked.isValid() || clicked.row() % 2 != 0)
        return {};
    return {clicked.row() / 2};
}

void AlbumListTV::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    const QList<int> albums = menuAlbumsAt(event->pos());
    auto *listModel = qobject_cast<AlbumListModel *>(model());
    if (albums.isEmpty() || !listModel)
        return;
    // Ids, unlike positions, still name the same albums if the rows are reordered while the menu
    // is open.
    m_menuIds.clear();
    for (int i : albums)
        if (i < listModel->rows().size())
            m_menuIds << listModel->rows().at(i)->id;
    m_menu.exec(event->globalPos());
}

void AlbumListTV::slot_insToPage()
{
    const int pageId = askInsertionPage();
    if (pageId != -2)
        insertAlbumIcons(m_menuIds, pageId);
}

AlbumListTVSID::AlbumListTVSID(const QPixmap &plain, const QPixmap &active, const QPixmap &inactive)
    : m_plain(plain), m_active(active), m_inactive(inactive)
{
}

void AlbumListTVSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.row() % 2 != 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The pixmap is drawn unscaled and without the base class painting a background, so the
    // selection colour has to be part of the active and inactive pixmaps.
    const QPixmap *icon = &m_plain;
    if (option.state & QStyle::State_Selected)
        icon = (option.state & QStyle::State_Active) ? &m_active : &m_inactive;
    painter->drawPixmap(option.rect.topLeft(), *icon);
}

StyledItemDelegateUnicolor::StyledItemDelegateUnicolor(const QColor &colour) : m_colour(colour) {}

void StyledItemDelegateUnicolor::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &) const
{
    painter->fillRect(option.rect, m_colour);
}

} // namespace zt
