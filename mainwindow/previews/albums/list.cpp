#include "mainwindow/previews/albums/list.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/albums/listheader.h"
#include "mainwindow/previews/albums/listmodel.h"
#include "mainwindow/previews/albums/listview.h"
#include "mainwindow/previews/editablewidget.h"
#include "mainwindow/previews/previewdock.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVector>
#include <algorithm>

namespace zt {

namespace {

// Runs the change with the document's owner checks silent, as before afterwards.
template <typename Change>
auto albumlistSilently(ScrivoFile *document, Change change)
{
    const bool before = document->silentOwnerChecks;
    document->silentOwnerChecks = true;
    auto result = change();
    document->silentOwnerChecks = before;
    return result;
}

bool albumlistTablet()
{
    return prefs().flag(PrefTabletOpt);
}

} // namespace

QSize SizeHintPushButton::sizeHint() const
{
    return QSize(0, QPushButton::sizeHint().height());
}

QSize SizeHintPushButton::minimumSizeHint() const
{
    return QSize(0, QPushButton::sizeHint().height());
}

AlbumList::AlbumList(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlbumList"));
    resize(400, 369);
    setWindowTitle(tr("Form"));
    m_verticalLayout = new QVBoxLayout(this);
    m_layoutButtons = new QHBoxLayout();
    m_layout1 = new QHBoxLayout();
    m_layout2 = new QHBoxLayout();
    m_verticalLayout->addLayout(m_layoutButtons, 0);
    m_verticalLayout->addLayout(m_layout1, 0);
    m_verticalLayout->addLayout(m_layout2, 0);

    m_butNew = new SizeHintPushButton(tr("Nové..."), this);
    m_butNew->setObjectName(QStringLiteral("butNew"));
    m_butDel = new SizeHintPushButton(tr("Smazat označené"), this);
    m_butDel->setObjectName(QStringLiteral("butDel"));
    m_butDel->setEnabled(false);
    if (albumlistTablet()) {
        const int size = prefs().tabletToolsSize;
        m_butDel->setMinimumWidth(2 * size);
        if (size < 84 || size > 127)
            m_butDel->setText(tr("Smazat ozn."));
    }
    m_layoutButtons->addWidget(m_butNew);
    m_layoutButtons->addWidget(m_butDel);
    connect(m_butNew, &QPushButton::clicked, this, &AlbumList::slot_butNew_clicked);
    connect(m_butDel, &QPushButton::clicked, this, &AlbumList::slot_butDel_clicked);

    // The header: its row fits the taller of the two underlined titles.
    const QFont headerFont = AlbumListModelH::headerFont();
    QPixmap probe(1, 1);
    QPainter measure(&probe);
    measure.setFont(headerFont);
    const QRect nameRect = measure.boundingRect(QRect(), Qt::AlignLeft, tr("Název"));
    const QRect pagesRect = measure.boundingRect(QRect(), Qt::AlignLeft, tr("Strany"));
    measure.end();
    const int rowHeight = std::max(nameRect.height(), pagesRect.height()) + 2;
    m_header = new AlbumListTVH(this, rowHeight, nameRect.width(), pagesRect.width());
    m_header->horizontalHeader()->hide();
    m_header->verticalHeader()->hide();
    m_header->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_header->setSelectionMode(QAbstractItemView::NoSelection);
    m_header->setShowGrid(false);
    m_header->setFrameShape(QFrame::NoFrame);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setMouseTracking(true);
    m_headerModel = new AlbumListModelH;
    m_header->setModel(m_headerModel);
    m_layout1->addWidget(m_header);

    m_model = new AlbumListModel;
    m_view = new AlbumListTV;
    m_view->setModel(m_model);
    m_view->setShowGrid(false);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setDragDropMode(QAbstractItemView::DragOnly);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_layout2->addWidget(m_view);
    connect(m_view, &QAbstractItemView::clicked, this, &AlbumList::slot_tableView_clicked);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &AlbumList::slot_tableView_doubleClicked);
    connect(m_view, &MyTableView::signalSelectionChanged, this, &AlbumList::slot_tableView_selectionChanged);

    const QPixmap icon = QPixmap(QStringLiteral(":/general/resources/images/album.png"))
                             .scaled(QSize(1, 32), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap active(icon.size());
    QPixmap inactive(icon.size());
    active.fill(m_view->palette().brush(QPalette::Active, QPalette::Highlight).color());
    inactive.fill(m_view->palette().brush(QPalette::Inactive, QPalette::Highlight).color());
    for (QPixmap *pixmap : {&active, &inactive}) {
        QPainter painter(pixmap);
        painter.drawPixmap(0, 0, icon);
    }
    m_iconDelegate = new AlbumListTVSID(icon, active, inactive);
    m_view->setItemDelegateForColumn(0, m_iconDelegate);
    m_separatorDelegate = new StyledItemDelegateUnicolor(Qt::black);

    // Column widths; the name columns follow at the first layout.
    int pagesWidth = albumlistTablet() ? int(prefs().tabletToolsSize * 0.7 + pagesRect.width())
                                       : pagesRect.width() + 10;
    pagesWidth = std::max(pagesWidth, 60);
    m_headerMargin = m_view->frameWidth() + 1;
    m_iconWidth = std::max(icon.width(), 1);
    m_header->setColumnWidth(0, m_view->frameWidth());
    m_header->setColumnWidth(2, 1);
    m_header->setColumnWidth(3, pagesWidth);
    m_view->setColumnWidth(0, m_iconWidth);
    m_view->setColumnWidth(1, 1);
    m_view->setColumnWidth(2, pagesWidth);
    m_header->setRowHeight(0, m_header->sizeHint().height());
    m_header->setCurrentIndex(m_headerModel->index(0, 5));
    m_header->setColumnHidden(5, true);
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AlbumList::slot_vsbRangeChanged);

    loadAlbums();
    rebuildRows();
}

AlbumList::~AlbumList()
{
    m_view->setModel(nullptr);
    m_header->setModel(nullptr);
    qDeleteAll(m_albums);
    delete m_model;
    delete m_headerModel;
    delete m_iconDelegate;
    delete m_separatorDelegate;
}

void AlbumList::loadAlbums()
{
    qDeleteAll(m_albums);
    m_albums.clear();
    m_rows.clear();
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    albumlistSilently(document, [this, document] {
        for (int id : ScrivoFile::photoAlbumIds()) {
            auto *album = new AlbumListData;
            album->id = id;
            album->name = ScrivoFile::photoAlbumName(id);
            album->editable = document->checkAlbumOwner(id);
            m_albums.insert(id, album);
        }
        return true;
    });
    for (const FileItem &item : ScrivoFile::findItems(-1, -1, QStringLiteral("album"), QString(), QString()))
        if (AlbumListData *album = m_albums.value(item.albumId))
            album->iconItems.insert(item.id, item.pgId);
}

void AlbumList::sortRows()
{
    // The records go into the sort in the order of their ids, so that albums
    // equal on both keys keep one order from run to run.
    QList<int> ids = m_albums.keys();
    std::sort(ids.begin(), ids.end());
    QVector<BalancedSortTreeData *> sorted;
    sorted.reserve(ids.size());
    for (int id : qAsConst(ids))
        sorted << m_albums.value(id);
    BalancedSortTree::sort(sorted.data(), sorted.size(), m_header->sortSpec());
    m_rows.clear();
    for (BalancedSortTreeData *row : qAsConst(sorted))
        m_rows << static_cast<AlbumListData *>(row);
    m_model->setRows(m_rows);
}

void AlbumList::rebuildRows()
{
    sortRows();
    emit m_model->layoutChanged();
    const int albumHeight = albumlistTablet() && prefs().tabletToolsSize > 127 ? 48 : 32;
    for (int i = 0; i < m_rows.size(); ++i) {
        m_view->setRowHeight(2 * i, albumHeight);
        m_view->setRowHeight(2 * i + 1, 1);
        m_view->setItemDelegateForRow(2 * i, nullptr);
        m_view->setItemDelegateForRow(2 * i + 1, m_separatorDelegate);
    }
    updateNameLabels();
}

void AlbumList::updateNameLabels()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const QModelIndex cell = m_model->index(2 * i, 1);
        auto *label = qobject_cast<EditableWidget *>(m_view->indexWidget(cell));
        if (!label) {
            label = new EditableWidget;
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setContentsMargins(3, 0, 0, 0);
            m_view->setIndexWidget(cell, label);
        }
        label->setText(m_rows.at(i)->name);
    }
}

void AlbumList::resort()
{
    const QHash<int, bool> selected = selectedAlbums();
    m_view->clearSelection();
    sortRows();
    m_model->emitDataChanged();
    updateNameLabels();
    restoreSelection(selected);
}

QHash<int, bool> AlbumList::selectedAlbums() const
{
    QHash<int, bool> albums;
    if (!m_view->selectionModel())
        return albums;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows()) {
        const int i = index.row() / 2;
        if (index.row() % 2 == 0 && i < m_rows.size())
            albums.insert(m_rows.at(i)->id, m_rows.at(i)->editable);
    }
    return albums;
}

void AlbumList::restoreSelection(const QHash<int, bool> &albums)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (albums.contains(m_rows.at(i)->id))
            m_view->selectionModel()->select(m_model->index(2 * i, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int AlbumList::scrollValue() const
{
    return m_view->verticalScrollBar()->value();
}

void AlbumList::setScrollValue(int value)
{
    m_view->verticalScrollBar()->setValue(value);
}

void AlbumList::refresh()
{
    const QHash<int, bool> selected = selectedAlbums();
    const int scroll = scrollValue();
    m_view->clearSelection();
    loadAlbums();
    rebuildRows();
    setScrollValue(scroll);
    restoreSelection(selected);
}

void AlbumList::reload()
{
    m_view->clearSelection();
    loadAlbums();
    rebuildRows();
}

void AlbumList::albumCreated(int albumId, const QString &name)
{
    if (AlbumListData *album = m_albums.value(albumId)) {
        album->name = name;
        resort();
        return;
    }
    auto *album = new AlbumListData;
    album->id = albumId;
    album->name = name;
    album->editable = true;
    m_albums.insert(albumId, album);
    const QHash<int, bool> selected = selectedAlbums();
    const int scroll = scrollValue();
    m_view->clearSelection();
    rebuildRows();
    setScrollValue(scroll);
    restoreSelection(selected);
}

void AlbumList::albumRenamed(int albumId, const QString &name)
{
    if (AlbumListData *album = m_albums.value(albumId)) {
        album->name = name;
        resort();
    }
}

void AlbumList::albumDeleted(int albumId)
{
    if (m_busy || !m_albums.contains(albumId))
        return;
    const QHash<int, bool> selected = selectedAlbums();
    const int scroll = scrollValue();
    m_view->clearSelection();
    delete m_albums.take(albumId);
    rebuildRows();
    setScrollValue(scroll);
    restoreSelection(selected);
}

void AlbumList::itemAlbumChanged(int itemId, int albumId)
{
    for (AlbumListData *album : qAsConst(m_rows)) {
        if (album->iconItems.remove(itemId))
            break;
    }
    if (AlbumListData *album = m_albums.value(albumId))
        if (ScrivoFile::itemType(itemId) == QLatin1String("album"))
            album->iconItems.insert(itemId, ScrivoFile::selectItemsById(itemId).pgId);
    resort();
}

void AlbumList::itemDeleted(int itemId)
{
    if (m_busy)
        return;
    for (AlbumListData *album : qAsConst(m_rows)) {
        if (!album->iconItems.contains(itemId))
            continue;
        const int before = album->smallestPageOrd();
        album->iconItems.remove(itemId);
        if (album->smallestPageOrd() == before)
            m_model->emitDataChanged();
        else
            resort();
        return;
    }
}

void AlbumList::pagesChanged()
{
    const ScrivoFile *document = currentDocument();
    for (AlbumListData *album : qAsConst(m_rows)) {
        for (auto it = album->iconItems.begin(); it != album->iconItems.end();) {
            if (!document || !document->pageRecord(it.value()))
                it = album->iconItems.erase(it);
            else
                ++it;
        }
    }
    resort();
}

bool AlbumList::deleteSelected()
{
    if (!m_butDel->isEnabled())
        return false;
    slot_butDel_clicked();
    return true;
}

int AlbumList::createAlbum(QWidget *parent, const QList<int> &itemIds)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return 0;
    bool ok = false;
    const QString name = modalGetText(parent, tr("Nové album"), tr("Název alba:"), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return 0;
    return document->createPhotoAlbum(itemIds, name);
}

void AlbumList::focusList()
{
    m_view->setFocus(Qt::OtherFocusReason);
}

void AlbumList::startSeparatorDrag()
{
    m_dragStart = m_view->columnWidth(1);
}

void AlbumList::dragSeparator(int distance)
{
    const int name = m_view->columnWidth(1);
    const int pages = m_view->columnWidth(2);
    int newName = m_dragStart + distance;
    int change = 0;
    int newPages = 0;
    if (distance < 0) {
        newName = std::max(newName, 0);
        change = newName - name;
        newPages = pages - change;
    } else {
        change = newName - name;
        newPages = pages - change;
        if (newPages < 0) {
            newName = name + pages;
            newPages = 0;
            change = pages;
        }
    }
    m_header->setColumnWidth(1, m_header->columnWidth(1) + change);
    m_header->setColumnWidth(3, newPages);
    m_view->setColumnWidth(1, newName);
    m_view->setColumnWidth(2, newPages);
}

void AlbumList::layoutColumns(int scrollBarMaximum)
{
    int available = m_view->contentsRect().width() - m_iconWidth;
    if (scrollBarMaximum != 0)
        available -= m_view->verticalScrollBar()->sizeHint().width();
    int pages = m_view->columnWidth(2);
    int name = available - pages;
    if (name < 0) {
        pages = available;
        m_view->setColumnWidth(2, pages);
        m_header->setColumnWidth(3, pages);
        name = 0;
    }
    m_view->setColumnWidth(1, name);
    m_header->setColumnWidth(1, name + m_iconWidth - 1);
    m_header->setColumnWidth(4, m_header->contentsRect().width() - m_headerMargin - m_header->columnWidth(1) - pages);
}

void AlbumList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_shown = true;
    layoutColumns(m_view->verticalScrollBar()->maximum());
}

void AlbumList::slot_vsbRangeChanged(int, int max)
{
    if (m_shown)
        layoutColumns(max);
}

void AlbumList::slot_tableView_clicked(const QModelIndex &index)
{
    if (!index.isValid() || index.row() % 2 != 0 || index.row() / 2 >= m_rows.size())
        return;
    PreviewDock::showAlbum(nullptr, m_rows.at(index.row() / 2)->id);
}

void AlbumList::slot_tableView_doubleClicked(const QModelIndex &index)
{
    slot_tableView_clicked(index);
}

void AlbumList::slot_tableView_selectionChanged()
{
    const QHash<int, bool> selected = selectedAlbums();
    m_butDel->setEnabled(std::any_of(selected.cbegin(), selected.cend(), [](bool editable) { return editable; }));
}

void AlbumList::slot_butNew_clicked()
{
    createAlbum(this, {});
}

void AlbumList::slot_butDel_clicked()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    QList<int> ids;
    for (const AlbumListData *album : qAsConst(m_rows))
        if (album->editable && selectedAlbums().contains(album->id))
            ids << album->id;
    if (ids.isEmpty())
        return;
    const bool one = ids.size() < 2;
    const QString text = (one ? tr("Označené album bude odstraněno.") : tr("Označená alba budou odstraněna."))
        + QLatin1Char('\n') + tr("Odstraněny budou rovněž obsažené obrázky.") + QLatin1Char('\n')
        + tr("Obsažená videa budou v dokumentu ponechána.");
    if (modalWarning(this, one ? tr("Odstranění alba") : tr("Odstranění alb"), text,
                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    m_busy = true;
    const QHash<int, bool> selected = selectedAlbums();
    m_view->clearSelection();
    const int scroll = scrollValue();
    PanelHost *window = panelHost();
    for (int id : ids) {
        for (int itemId : ScrivoFile::itemIdsOfAlbum(id)) {
            const QString type = ScrivoFile::itemType(itemId);
            if ((type == QLatin1String("album") || type == QLatin1String("image")) && window)
                window->removeSceneItem(itemId);
            else
                document->clearItemAlbum(itemId);
        }
        // The store runs its own owner check and says when it refuses; the
        // list drops the record all the same until it is refreshed.
        document->deletePhotoAlbum(id);
        delete m_albums.take(id);
    }
    rebuildRows();
    setScrollValue(scroll);
    restoreSelection(selected);
    m_view->viewport()->update();
    focusList();
    m_busy = false;
    slot_tableView_selectionChanged();
}

} // namespace zt
