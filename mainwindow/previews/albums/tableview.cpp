/*
 * Lays out, scrolls and serves the table of an open album. A resize runs fitColumns, which sets
 * the widths through layoutColumns; that has the model recompute the row heights, and
 * contentExcess tells whether the rows now fit. The scroll position is then scaled to the new
 * content height, at once or, while the bar still has its old range, in the range slot. A right
 * click stores member ids, on which the two menu actions work.
 */
#include "mainwindow/previews/albums/tableview.h"

#include "common/widgets/qskineticscroller.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/albums/previewmodel.h"
#include "mainwindow/previews/insertintopage.h"
#include "scene/itemdialogs.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/media/model3ditem.h"
#include "scene/items/media/videoitem2qtav.h"
#include "scene/scrivoscene.h"

#include "mainwindow/previews/menuentries.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <cmath>

namespace zt {

namespace {
// The width of the vertical scroll bar the last time an album preview showed one.
int albumpreviewtvScrollBarWidth = 0;
}

AlbumPreviewTV::AlbumPreviewTV(QList<AlbumPreviewData *> *entries)
    : MyTableView(nullptr), m_entries(entries), m_scroller(new QsKineticScroller(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("albumPreviewTable"));
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // The zero minimum permits narrow margins, and the zero default keeps a row flat until it
        // is given a height.
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    setShowGrid(false);
    // Scroll bar values thus count pixels, as contentExcess does, and resizeEvent can relate the
    // two.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &AlbumPreviewTV::slot_verticalScrollBar_rangeChanged);
    m_insertAction = new QAction(tr("Vložit do stránky"), this);
    m_propertiesAction = new QAction(tr("Vlastnosti"), this);
    connect(m_insertAction, &QAction::triggered, this, &AlbumPreviewTV::slot_insToPage);
    connect(m_propertiesAction, &QAction::triggered, this, &AlbumPreviewTV::slot_editProp);
    m_menu.addAction(m_insertAction);
    m_menu.addAction(m_propertiesAction);
    m_scroller->attachTo(this);
}

AlbumPreviewTV::~AlbumPreviewTV() = default;

// Reserves pixels at the right for a scroll bar: a width of 400 with 17 reserved leaves 400 - 16 -
// 17 = 367 for the pictures. Row heights come last because they depend on that width.
void AlbumPreviewTV::layoutColumns(int reserved)
{
    setColumnWidth(0, 8);
    setColumnWidth(1, std::max(8, contentsRect().width() - 16 - reserved));
    setColumnWidth(2, 8);
    if (auto *albumModel = qobject_cast<AlbumPreviewModel *>(model()))
        albumModel->updateAllRowHeights();
}

// Pixels by which the visible rows overflow the table; zero or less means that they fit.
int AlbumPreviewTV::contentExcess() const
{
    int sum = 0;
    if (model())
        for (int row = 0; row < model()->rowCount(); ++row)
            if (!isRowHidden(row))
                sum += rowHeight(row);
    return sum - contentsRect().height();
}

// Returns the excess that remains with the chosen widths. A bar in use has its width remembered
// and reserved in full; otherwise the full width is tried first.
int AlbumPreviewTV::fitColumns()
{
    if (verticalScrollBar()->maximum() != 0) {
        albumpreviewtvScrollBarWidth = verticalScrollBar()->sizeHint().width();
        layoutColumns(albumpreviewtvScrollBarWidth);
        return contentExcess();
    }
    layoutColumns(0);
    int excess = contentExcess();
    if (excess <= 0)
        return excess;
    const int most = albumpreviewtvScrollBarWidth > 0 ? albumpreviewtvScrollBarWidth : 16;
    // A narrower column makes the pictures lower, so the smallest reserve that makes the rows fit
    // is sought. If none does, the last one stays and leaves room for the bar.
    for (int reserved = 1; reserved <= most; ++reserved) {
        layoutColumns(reserved);
        excess = contentExcess();
        if (excess <= 0)
            break;
    }
    return excess;
}

void AlbumPreviewTV::resizeEvent(QResizeEvent *event)
{
    MyTableView::resizeEvent(event);
    // Measured after the base class took the new size but before the columns change, so it has to
    // precede fitColumns.
    const int before = contentExcess();
    const int after = fitColumns();
    QScrollBar *bar = verticalScrollBar();
    if (before > 0 && after > 0 && before != after && bar->maximum() > 0) {
        // At value 300 an excess growing from 600 to 900 gives 450. At value 500 the result 750
        // may lie beyond a maximum still at 600; setValue would cut it off, so the old excess is
        // kept for the range slot.
        const int value = int(std::round(double(bar->value()) * after / before));
        if (value <= bar->maximum())
            bar->setValue(value);
        else
            m_pendingExcess = before;
    }
}

// Finishes a scroll left pending by resizeEvent, here 500 * 900 / 600 = 750. The pending value is
// cleared on the first range change, so the scaling is not repeated.
void AlbumPreviewTV::slot_verticalScrollBar_rangeChanged(int, int max)
{
    if (m_pendingExcess <= 0)
        return;
    if (max != m_pendingExcess)
        verticalScrollBar()->setValue(int(std::round(double(verticalScrollBar()->value()) * max / m_pendingExcess)));
    m_pendingExcess = 0;
}

bool AlbumPreviewTV::event(QEvent *event)
{
    // Accepting the ShortcutOverride makes Qt deliver Escape as a plain key press instead of
    // firing a shortcut. That is done only if a caption edit was open; otherwise the key keeps its
    // usual effect.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *albumModel = qobject_cast<AlbumPreviewModel *>(model());
        if (albumModel && albumModel->cancelEditing()) {
            event->accept();
            return true;
        }
    }
    return MyTableView::event(event);
}

QList<int> AlbumPreviewTV::menuMembersAt(const QPoint &pos) const
{
    return previewMenuEntries(this, pos);
}

void AlbumPreviewTV::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<int> members = menuMembersAt(event->pos());
    // Accepted even when no menu follows, so that the click is not passed on to the parent widget.
    event->accept();
    if (members.isEmpty())
        return;
    m_menuIds.clear();
    // Ids are stored because positions can change with a sort. A position past the end of the list
    // is dropped.
    for (int i : members)
        if (i < m_entries->size())
            m_menuIds << m_entries->at(i)->id;
    m_propertiesAction->setEnabled(m_menuIds.size() == 1);
    m_menu.exec(event->globalPos());
}

void AlbumPreviewTV::slot_insToPage()
{
    // -2 means that nothing is inserted; other answers, -1 included, are passed on as the page.
    const int pageId = askInsertionPage();
    if (pageId != -2)
        insertItemCopies(m_menuIds, pageId);
}

void AlbumPreviewTV::slot_editProp()
{
    for (int id : m_menuIds) {
        const QString type = ScrivoFile::itemType(id);
        if (type == QLatin1String("image")) {
            editImageItemPropById(id);
        } else if (type == QLatin1String("model3d")) {
            PanelHost *window = panelHost();
            ScrivoScene *scene = window ? window->pageScene() : nullptr;
            // The item stays null when the shown page does not hold the model; the dialog is then
            // called with the stored record alone.
            auto *item = scene ? dynamic_cast<Model3DItem *>(scene->itemById(id)) : nullptr;
            if (ItemDialogs *dialogs = itemDialogs())
                dialogs->editModel3DItemProp(ScrivoFile::selectItemsById(id), item);
        } else if (type == QLatin1String("video")) {
            editVideoItemPropById(id);
        } else if (type == QLatin1String("video2")) {
            VideoItem2QtAV::editVideoPropertiesById(id);
        } else if (type == QLatin1String("jump")) {
            JumpItem::editPropertiesById(id);
        }
    }
}

} // namespace zt
