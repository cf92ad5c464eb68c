/*
 * Shows one page of search results as a table under a separate header table, and supplies the
 * thumbnail painter and the area that flows the folder check boxes. The row model is a fixed grid:
 * view row r stands for list entry m_pageStart + r, so a page change moves the start and leaves
 * the cells in place. Header column 2n + 1 is the title of data column n, and 2n + 2 is the thin
 * line to its right. Sort clicks and border drags in the header go to the dialog, which changes
 * the row table and matches the header to it.
 */
#include "dialogs/photodb/resultlist.h"

#include "common/widgets/qskineticscroller.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/photodb/thumbnailcache.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace zt {

PhotodbResultListDialog::~PhotodbResultListDialog() = default;

QString photoTypeText(const PhotodbSearchDialogData *row)
{
    switch (row->type) {
    case 'I':
        return QObject::tr("Obrázek");
    case 'V':
        return QObject::tr("Video");
    case 'S':
        return QObject::tr("Zvuk");
    default:
        return QString();
    }
}

// The order packs up to six keys, four bits each, with the front key in the lowest digit. For
// 0x54321 and key 3, the digits 1 and 2 move up one place and the result is 0x54213.
int photodbSortKeyToFront(int order, int key)
{
    int keys[6];
    int at = -1;
    for (int i = 0; i < 6; ++i) {
        keys[i] = (order >> (4 * i)) & 0xF;
        if (keys[i] == key && at < 0)
            at = i;
    }
    // A key already in front changes nothing. A key the order lacks is pushed in at the front, and
    // the mask drops whatever falls out of the six places: 0x654321 with key 7 gives 0x543217.
    if (at <= 0)
        return at == 0 ? order : ((order << 4) | key) & 0xFFFFFF;
    for (int i = at; i > 0; --i)
        keys[i] = keys[i - 1];
    keys[0] = key;
    int result = 0;
    for (int i = 5; i >= 0; --i)
        result = (result << 4) | keys[i];
    return result;
}

void photodbFitWidths(int available, int contents1, int contents2, int &width1, int &width2)
{
    int wishes[2] = {qMax(0, contents1 - 100), qMax(0, contents2 - 100)};
    const int rest = available - 200;
    // With no room beyond the two minimums both columns stay at 100, even if the table then
    // becomes wider than its view and has to scroll.
    if (rest <= 0) {
        width1 = width2 = 100;
        return;
    }
    if (wishes[0] + wishes[1] <= rest) {
        // The odd pixel of the spare goes to the second column, so the two widths add up to
        // exactly what is available. With 600 available and contents of 150 and 250, the wishes
        // are 50 and 150, the spare is 200, and the widths become 250 and 350.
        const int spare = rest - wishes[0] - wishes[1];
        width1 = 100 + wishes[0] + spare / 2;
        width2 = 100 + wishes[1] + (spare - spare / 2);
        return;
    }
    shrinkLargest(wishes, 1, wishes[0] + wishes[1] - rest);
    width1 = 100 + wishes[0];
    width2 = 100 + wishes[1];
}

// ---- row model

PhotodbSearchDialogModel::PhotodbSearchDialogModel(const QFont &font) : m_font(font) {}

// Keeps the pointer, not a copy: the caller must pass nullptr before the list or its rows go away.
// The page start returns to 0, since an old start could lie behind the end of a new list. No
// signal is sent, so the caller refreshes the view.
void PhotodbSearchDialogModel::setRows(const QList<PhotodbSearchDialogData *> *rows)
{
    m_pageStart = 0;
    m_rows = rows;
}

void PhotodbSearchDialogModel::refreshAll()
{
    // Columns 6 to 8 are left out because they hold button widgets, whose look doesn't come from
    // data().
    emit dataChanged(index(0, 0), index(99, 5));
}

void PhotodbSearchDialogModel::refreshCells(int row, int firstColumn, int lastColumn)
{
    emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}

QModelIndex PhotodbSearchDialogModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex PhotodbSearchDialogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

// The count stays at 100 however many results there are, so the buttons set on the cells survive
// each new page and search. The dialog hides the table rows that have no result.
int PhotodbSearchDialogModel::rowCount(const QModelIndex &) const
{
    return 100;
}

int PhotodbSearchDialogModel::columnCount(const QModelIndex &) const
{
    return 9;
}

QVariant PhotodbSearchDialogModel::data(const QModelIndex &index, int role) const
{
    // A missing list, or a view row behind the last result, gives no row; the cell is then empty
    // instead of reading past the list.
    const int at = m_pageStart + index.row();
    const PhotodbSearchDialogData *row =
        m_rows && at >= 0 && at < m_rows->size() ? m_rows->at(at) : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        if (!row)
            return QVariant();
        switch (index.column()) {
        case 1:
            return row->path;
        case 2:
            return row->name;
        case 3:
            return QString::fromUtf8(row->created);
        case 4:
            return QString::fromUtf8(row->changed);
        case 5:
            return photoTypeText(row);
        default:
            return QVariant();
        }
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return index.column() <= 2 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    // State 2 marks a row whose thumbnail reply held no PNG; its text turns red.
    case Qt::ForegroundRole:
        if (row && row->requestState == 2)
            return QBrush(Qt::red);
        return QVariant();
    default:
        return QVariant();
    }
}

// ---- header model

PhotodbSearchDialogModelH::PhotodbSearchDialogModelH(const QBrush &background, const QFont &font)
    : m_background(background), m_plain(font), m_underlined(font)
{
    m_underlined.setUnderline(true);
}

QStringList PhotodbSearchDialogModelH::titles()
{
    return {PhotodbSearchDialogTVH::tr("Náhled"), PhotodbSearchDialogTVH::tr("Cesta"),
            PhotodbSearchDialogTVH::tr("Název"), PhotodbSearchDialogTVH::tr("Vytvořen"),
            PhotodbSearchDialogTVH::tr("Změněn"), PhotodbSearchDialogTVH::tr("Typ")};
}

QModelIndex PhotodbSearchDialogModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex PhotodbSearchDialogModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int PhotodbSearchDialogModelH::rowCount(const QModelIndex &) const
{
    return 1;
}

// Column 0 is the strip matching the row table's frame, 1 to 18 are nine pairs of title and border
// line, 19 is the filler behind them and 20 is a hidden cell.
int PhotodbSearchDialogModelH::columnCount(const QModelIndex &) const
{
    return 21;
}

QVariant PhotodbSearchDialogModelH::data(const QModelIndex &index, int role) const
{
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The odd columns up to 11 carry the six titles, so column 5 shows title 2. The titles
        // over the three buttons stay empty.
        if (column % 2 == 1 && column <= 11)
            return titles().at(column / 2);
        return QVariant();
    case Qt::FontRole:
        // The underline marks a title as clickable for sorting; the thumbnail column, header
        // column 1, can't be sorted by.
        return column == 1 ? m_plain : m_underlined;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return column % 2 == 1 || column == 0 ? m_background : QBrush(Qt::gray);
    default:
        return QVariant();
    }
}

// ---- header table

PhotodbSearchDialogTVH::PhotodbSearchDialogTVH(PhotodbResultListDialog *dialog) : QTableView(nullptr), m_dialog(dialog)
{
    // Qt's default minimum section size would keep the border columns from being one pixel wide.
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    QFont underlined = font();
    underlined.setUnderline(true);
    QPixmap measure(1, 1);
    QPainter painter(&measure);
    painter.setFont(underlined);
    const QStringList titles = PhotodbSearchDialogModelH::titles();
    // The widths are measured with the underline font that the sortable titles use; hitTest needs
    // them to tell the title's text from the blank space beside it.
    for (int i = 0; i < 6; ++i) {
        const QRect bounds = painter.boundingRect(QRect(0, 0, 10000, 100), Qt::AlignLeft, titles.at(i));
        m_titleWidths[i] = bounds.right() - bounds.left() + 1;
    }
    painter.end();
    m_model = new PhotodbSearchDialogModelH(palette().brush(QPalette::Window), font());
    setModel(m_model);
    // The current cell is parked in the hidden column, so that no visible title is drawn as the
    // current one.
    setCurrentIndex(m_model->index(0, 20));
    setColumnHidden(20, true);
    // The wide filler gives the header enough scroll range to follow the row table to its right
    // end.
    setColumnWidth(19, 9999);
    for (int c = 2; c <= 18; c += 2)
        setColumnWidth(c, 1);
    setRowHeight(0, 16);
}

PhotodbSearchDialogTVH::~PhotodbSearchDialogTVH()
{
    // The view doesn't own its model, so it lets go of it here before the model is deleted.
    setModel(nullptr);
    delete m_model;
}

QSize PhotodbSearchDialogTVH::sizeHint() const
{
    return QSize(1, 16);
}

QSize PhotodbSearchDialogTVH::minimumSizeHint() const
{
    return QSize(1, 16);
}

bool PhotodbSearchDialogTVH::event(QEvent *event)
{
    // Keys are swallowed here, so they neither move the current cell nor travel on to the parent.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

// Borders are tested before titles, so near an edge resizing wins over sorting. The column number
// is set only when the result is 0 or 1.
int PhotodbSearchDialogTVH::hitTest(const QPoint &point, int &column) const
{
    const int c = columnAt(point.x());
    if (c <= 0)
        return -1;
    if (c % 2 == 0) {
        column = c / 2 - 1;
        return 0;
    }
    // A finger gets 30 pixels on either side of a border, a mouse one.
    const int tolerance = m_dialog && m_dialog->isTablet() ? 30 : 1;
    for (int i = 1; i <= tolerance; ++i) {
        if (columnAt(point.x() - i) != c) {
            // Near a title's left edge the border belongs to the closest visible column before it,
            // so hidden columns are stepped over. From header column 7, column 5 is tried first,
            // which is data column 2.
            for (int left = c - 2; left >= 1; left -= 2) {
                if (!isColumnHidden(left)) {
                    column = (left - 1) / 2;
                    return 0;
                }
            }
            break;
        }
        if (columnAt(point.x() + i) != c) {
            column = (c - 1) / 2;
            return 0;
        }
    }
    const int k = (c - 1) / 2;
    if (k < 1 || k > 5)
        return -1;
    // A title that is already the front key can't change the order, so it doesn't count as
    // clickable.
    if ((m_sortOrder & 0xF) == k)
        return -1;
    // The slack is the blank on each side of the centred text. For a title of 40 pixels in a
    // column of 100 it is 30, so only x from 30 to 69 within the column counts as the title.
    const int slack = (columnWidth(c) - m_titleWidths[k]) >> 1;
    if (slack > 0 && (columnAt(point.x() - slack) != c || columnAt(point.x() + slack) != c))
        return -1;
    column = k;
    return 1;
}

void PhotodbSearchDialogTVH::updateCursor(const QPoint &point)
{
    int column = 0;
    const int hit = hitTest(point, column);
    if (hit == 0)
        viewport()->setCursor(Qt::SizeHorCursor);
    else if (hit == 1)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

void PhotodbSearchDialogTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dialog)
        m_dialog->focusFilter();
    int column = 0;
    const int hit = hitTest(event->localPos().toPoint(), column);
    if (hit == 1) {
        // The new order must be stored before the dialog is called, because its sort reads it back
        // through sortOrder().
        m_sortOrder = photodbSortKeyToFront(m_sortOrder, column);
        if (m_dialog)
            m_dialog->resortAndShow();
    } else if (hit == 0) {
        m_dragging = true;
        m_dragStartX = event->pos().x();
        if (m_dialog)
            m_dialog->beginHeaderResize(column);
    }
}

void PhotodbSearchDialogTVH::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_dragging = false;
    updateCursor(event->pos());
}

void PhotodbSearchDialogTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dragging) {
        // The distance runs from the press, not from the last move, so a drag beyond the smallest
        // width and back leaves no offset.
        if (m_dialog)
            m_dialog->dragHeaderResize(event->pos().x() - m_dragStartX);
    } else {
        updateCursor(event->pos());
    }
}

// ---- row table

PhotodbSearchDialogTV::PhotodbSearchDialogTV(PhotodbResultListDialog *dialog)
    : QTableView(nullptr), m_dialog(dialog), m_scroller(new QsKineticScroller(Qt::Vertical, this))
{
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
    }
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_scroller->attachTo(this);
    // Installed after the scroller's, so it runs first.
    viewport()->installEventFilter(this);
}

PhotodbSearchDialogTV::~PhotodbSearchDialogTV()
{
    delete m_scroller;
}

// A button keeps its clicks even at a column's edge. Otherwise the zone is the last two pixels of
// a column and the first of the next: for a column at x 100 to 199, x 198 and 199 resize it and x
// 100 resizes the one before.
int PhotodbSearchDialogTV::resizeZoneAt(const QPoint &point) const
{
    if (qobject_cast<QPushButton *>(indexWidget(indexAt(point))) || qobject_cast<QPushButton *>(childAt(point)))
        return -1;
    const int c = columnAt(point.x());
    if (c < 0)
        return -1;
    if (columnAt(point.x() + 2) != c)
        return c;
    if (columnAt(point.x() - 1) != c)
        return columnAt(point.x() - 1);
    return -1;
}

bool PhotodbSearchDialogTV::eventFilter(QObject *watched, QEvent *event)
{
    // The scroller swallows every press and move of the viewport and gives a
    // tap back as a click of its own; a real press on a border bypasses it
    // until the next press, so the table sees the drag.
    if (watched == viewport() && event->type() == QEvent::MouseButtonPress && event->spontaneous())
        m_scroller->disabled = resizeZoneAt(static_cast<QMouseEvent *>(event)->pos()) >= 0;
    return QTableView::eventFilter(watched, event);
}

void PhotodbSearchDialogTV::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->pos();
    m_dragColumn = resizeZoneAt(at);
    if (m_dragColumn >= 0) {
        viewport()->setCursor(Qt::SizeHorCursor);
        m_dragStartX = at.x();
        m_dragStartWidth = columnWidth(m_dragColumn);
    }
    QTableView::mousePressEvent(event);
}

void PhotodbSearchDialogTV::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragColumn >= 0) {
        // The flag keeps the dialog from fitting the columns again over the user's widths; the
        // signal lets it copy the new width to the header.
        widthsSetByHand = true;
        setColumnWidth(m_dragColumn, qMax(16, m_dragStartWidth + event->pos().x() - m_dragStartX));
        emit signalColumnExplicitlyResized();
    }
    QTableView::mouseMoveEvent(event);
}

void PhotodbSearchDialogTV::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragColumn >= 0)
        viewport()->unsetCursor();
    m_dragColumn = -1;
    QTableView::mouseReleaseEvent(event);
}

void PhotodbSearchDialogTV::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_dialog)
        m_dialog->showTableRowMenu(event->globalPos(), rowAt(event->pos().y()));
}

// ---- thumbnail delegate

PhotodbSearchDialogPreviewSID::PhotodbSearchDialogPreviewSID(QObject *parent) : QStyledItemDelegate(parent) {}

// Slots go by view row, not by result, so they must be refilled for each page. Nothing is
// repainted from here; the caller refreshes the cell.
void PhotodbSearchDialogPreviewSID::setPixmap(int row, const QPixmap &pixmap)
{
    if (row >= 0 && row < 100)
        m_pixmaps[row] = pixmap;
}

QPixmap PhotodbSearchDialogPreviewSID::pixmap(int row) const
{
    return row >= 0 && row < 100 ? m_pixmaps[row] : QPixmap();
}

void PhotodbSearchDialogPreviewSID::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const int row = index.row();
    if (row < 0 || row >= 100 || m_pixmaps[row].isNull())
        return;
    const QPixmap &pixmap = m_pixmaps[row];
    const QRect cell = option.rect;
    // A thumbnail is centred vertically, starts at the left edge and is cut at the right when the
    // cell is narrower. In a cell 64 high, one of 47 starts 9 pixels down.
    const int top = cell.top() + ((cell.height() - pixmap.height() + 1) >> 1);
    painter->drawPixmap(QPoint(cell.left(), top), pixmap,
                        QRect(0, 0, qMin(pixmap.width(), cell.width()), pixmap.height()));
}

// ---- folder widget

PhotodbSearchDialogPosW::PhotodbSearchDialogPosW(QScrollArea *area) : QWidget(nullptr), m_area(area)
{
    m_area->installEventFilter(this);
}

bool PhotodbSearchDialogPosW::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        relayout();
    // The event is only watched; the scroll area still has to handle its own resize.
    return false;
}

QSize PhotodbSearchDialogPosW::sizeHint() const
{
    return QSize(m_width, m_height);
}

QSize PhotodbSearchDialogPosW::minimumSizeHint() const
{
    return QSize(m_width, m_height);
}

// Places the child widgets in creation order, starting a new line when the next one doesn't fit.
// At a width of 500, boxes of 200 stand two to a line. Must be called after children are added or
// removed.
void PhotodbSearchDialogPosW::relayout()
{
    QList<QWidget *> children;
    int widest = 0;
    for (QObject *child : this->children()) {
        if (auto *widget = qobject_cast<QWidget *>(child)) {
            children << widget;
            widest = qMax(widest, widget->sizeHint().width());
        }
    }
    // The area's whole contents, scroll bars included: a second pass makes
    // room for the vertical bar when the lines need it.
    const QRect contents = m_area->contentsRect();
    int available = contents.width();
    int layoutWidth = 0, height = 0;
    for (int pass = 0; pass < 2; ++pass) {
        layoutWidth = qMax(available, widest);
        int x = 0, y = 0, line = 0;
        for (QWidget *widget : children) {
            const QSize size = widget->sizeHint();
            if (x > 0 && x + size.width() > layoutWidth) {
                y += line;
                x = 0;
                line = 0;
            }
            widget->setGeometry(x, y, size.width(), size.height());
            x += size.width();
            line = qMax(line, size.height());
        }
        height = y + line;
        // A second pass is useless when the width is already that of the widest child, as it can't
        // get any narrower.
        if (pass == 0 && height > contents.height() && layoutWidth != widest)
            available -= m_area->verticalScrollBar()->sizeHint().width();
        else
            break;
    }
    m_width = qMax(1, layoutWidth);
    m_height = qMax(1, height);
    resize(m_width, m_height);
    // Tells the scroll area that the size hints changed, so that its scroll range follows.
    updateGeometry();
    update();
}

} // namespace zt
