/*
 * Feeds the word table from the dialog's rows and turns mouse actions on the header into sorting
 * and column resizing. A press is classified by headerHitTest: on a title it rewrites sortMode,
 * refreshes the titles and then asks the dialog to sort; at an edge it starts a drag whose moves
 * go to the dialog. The header model reads the view's sortMode for its fonts, so the mode has to
 * change before the titles are refreshed.
 */
#include "assessment/words/showwordslistviews.h"

#include "assessment/words/showwordslist.h"
#include "config/prefs.h"
#include "dialogs/lists/showmedialisttv.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zt {

QString formatShare(qint32 share)
{
    // One hundredth of a percent is 100000 parts per billion, so adding half of that rounds the
    // digits cut off below: 999950000 becomes 1000000000 and shows as 100.00%.
    const qint64 v = qint64(share) + 50000;
    return QString::number(v / 10000000) + QLatin1Char('.') + QString::number((v % 10000000) / 1000000)
        + QString::number((v % 1000000) / 100000) + QLatin1Char('%');
}

qint32 ShowWordsListTVH::promoteSortKey(qint32 sortMode, int key)
{
    int fields[5];
    for (int i = 0; i < 5; ++i)
        fields[i] = (sortMode >> (4 * i)) & 0xF;
    if ((fields[0] & 7) == key) {
        fields[0] ^= 8;
    } else {
        int at = -1;
        for (int i = 0; i < 5 && at < 0; ++i)
            if ((fields[i] & 7) == key)
                at = i;
        if (at < 0)
            return sortMode;
        // The fields ahead of the key move back one place and keep their order, so the earlier
        // sorting still settles ties. Key 2 turns 0xCBA09 into 0xCB09A; the same key again gives
        // 0xCB092, now ascending.
        const int moved = fields[at];
        for (int i = at; i > 0; --i)
            fields[i] = fields[i - 1];
        fields[0] = moved;
    }
    qint32 mode = 0;
    for (int i = 0; i < 5; ++i)
        mode |= fields[i] << (4 * i);
    return mode;
}

// --- word table model

ShowWordsListModel::ShowWordsListModel(ShowWordsList *dialog, const QFont &font)
    : QAbstractItemModel(dialog), m_dialog(dialog), m_font(font)
{
}

QModelIndex ShowWordsListModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowWordsListModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowWordsListModel::rowCount(const QModelIndex &) const
{
    // The row count is the page size however few words there are; a row for which the dialog has
    // no data shows empty cells.
    return 100;
}

int ShowWordsListModel::columnCount(const QModelIndex &) const
{
    return 7;
}

QVariant ShowWordsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: {
        const ShowWordsListData *row = m_dialog->rowAt(index.row());
        if (!row)
            return QVariant();
        switch (index.column()) {
        case 1: return row->wordText();
        case 2: return row->frequency;
        case 3: return formatShare(row->fictionShare);
        case 4: return formatShare(row->professionalShare);
        case 5: return formatShare(row->journalismShare);
        // Columns 0 and 6 carry no text.
        default: return QVariant();
        }
    }
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

void ShowWordsListModel::refreshRows()
{
    // The model's shape is fixed, so a new page or order needs only this notice that the cells of
    // all 100 rows may have changed.
    emit dataChanged(index(0, 0), index(99, 6));
}

// --- header model

ShowWordsListModelH::ShowWordsListModelH(ShowWordsList *dialog, ShowWordsListTVH *view)
    : QAbstractItemModel(view), m_dialog(dialog), m_view(view)
{
    m_font = QApplication::font();
    m_font.setUnderline(true);
    m_italic = m_font;
    m_italic.setItalic(true);
    m_titles << tr("Slovo") << tr("Frekvence") << tr("Beletrie") << tr("Oborová lit.") << tr("Publicistika");
}

QModelIndex ShowWordsListModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowWordsListModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowWordsListModelH::rowCount(const QModelIndex &) const
{
    return 2;
}

int ShowWordsListModelH::columnCount(const QModelIndex &) const
{
    return 17;
}

QVariant ShowWordsListModelH::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int c = index.column();
    // Header column 2k + 1 stands above word column k, and the even columns between are dividers.
    // Titles are in 3, 5, 7, 9 and 11, so c / 2 - 1 gives sort keys 0 to 4.
    const bool title = c >= 3 && c <= 11 && (c % 2) == 1;
    switch (role) {
    case Qt::DisplayRole:
        if (index.row() == 1 && title)
            return m_titles.value(c / 2 - 1);
        return QVariant();
    case Qt::FontRole:
        if (title) {
            const int key = c / 2 - 1;
            for (int i = 0; i < 5; ++i) {
                const int field = (m_view->sortMode >> (4 * i)) & 0xF;
                // Italic marks a descending key, wherever it stands in the sort mode.
                if ((field & 7) == key)
                    return (field & 8) ? m_italic : m_font;
            }
            return m_font;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const QBrush background = m_dialog->palette().brush(m_dialog->backgroundRole());
        if (index.row() == 1 && c >= 2 && (c % 2) == 0) {
            // The tile is as high as the title row, 28 pixels; the gray from 6 to 21 leaves a gap
            // of 6 above and below the divider line.
            QImage tile(1, 28, QImage::Format_RGB32);
            tile.fill(background.color());
            for (int y = 6; y <= 21; ++y)
                tile.setPixelColor(0, y, Qt::gray);
            return QBrush(tile);
        }
        return background;
    }
    default:
        return QVariant();
    }
}

void ShowWordsListModelH::refreshTitles()
{
    emit dataChanged(index(0, 0), index(1, 16));
}

// --- header view

ShowWordsListTVH::ShowWordsListTVH(ShowWordsList *dialog)
    : m_dialog(dialog)
{
    setObjectName(QStringLiteral("wordsHeader"));
    for (QHeaderView *h : {horizontalHeader(), verticalHeader()}) {
        h->hide();
        h->setMinimumSectionSize(0);
        // With a default size of 0, a column takes up no width until one is set for it.
        h->setDefaultSectionSize(0);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    m_model = new ShowWordsListModelH(dialog, this);
    // The model must be set before the sizes below, because a section can be sized only once it
    // exists.
    setModel(m_model);
    // The current cell is parked in the hidden column 16, so no visible cell is the current one.
    setCurrentIndex(m_model->index(0, 16));
    setColumnHidden(16, true);
    setColumnWidth(15, 9999);
    for (int c = 2; c <= 14; c += 2)
        setColumnWidth(c, 1);
    setRowHeight(0, 33);
    setRowHeight(1, 28);
    const QFontMetrics fm(m_model->titleFont());
    for (int k = 0; k < 5; ++k)
        m_titleWidths[k] = fm.boundingRect(m_model->title(k)).width();
}

ShowWordsListTVH::~ShowWordsListTVH() = default;

bool ShowWordsListTVH::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        // Accepting the key events ends their way here, so those that reach the header do not go
        // on to the dialog.
        e->accept();
        return true;
    }
    return QTableView::event(e);
}

QSize ShowWordsListTVH::sizeHint() const
{
    // The height is the sum of the two rows, 33 + 28.
    return QSize(1, 61);
}

QSize ShowWordsListTVH::minimumSizeHint() const
{
    return QSize(1, 61);
}

ShowWordsListTVH::Hit ShowWordsListTVH::headerHitTest(const QPoint &point) const
{
    Hit hit;
    const int c = columnAt(point.x());
    if (c <= 0 || rowAt(point.y()) < 0)
        return hit;
    if ((c % 2) == 0) {
        hit.kind = Hit::Resize;
        // A divider belongs to the word column on its left: header column 4 resizes word column 1.
        hit.value = c / 2 - 1;
        return hit;
    }
    const int tolerance = prefs().flag(PrefTabletOpt) ? 30 : 1;
    // Searches outwards one pixel at a time, so the nearer edge wins, and the left one on a tie. A
    // left edge resizes the nearest column before it that is not hidden; if there is none, the
    // search stops and the point may still count as a title.
    for (int i = 1; i <= tolerance; ++i) {
        if (columnAt(point.x() - i) != c) {
            for (int t = c - 2; t > 0; t -= 2)
                if (!isColumnHidden(t)) {
                    hit.kind = Hit::Resize;
                    hit.value = t / 2;
                    return hit;
                }
            break;
        }
        if (columnAt(point.x() + i) != c) {
            hit.kind = Hit::Resize;
            hit.value = c / 2;
            return hit;
        }
    }
    if (c >= 3 && c <= 11) {
        const int key = (c - 3) / 2;
        const int s = columnWidth(c) - m_titleWidths[key];
        // The title counts as centred, with s / 2 free pixels on either side. In a column of 100
        // with a title of 60, s is 40 and offsets 20 to 79 sort. A title that leaves less than 2
        // pixels takes the whole column.
        if (s < 2 || (columnAt(point.x() - s / 2) == c && columnAt(point.x() + s / 2) == c)) {
            hit.kind = Hit::Sort;
            hit.value = key;
        }
    }
    return hit;
}

void ShowWordsListTVH::setCursorFor(const QPoint &point)
{
    const Hit hit = headerHitTest(point);
    if (hit.kind == Hit::Sort)
        setCursor(Qt::PointingHandCursor);
    else if (hit.kind == Hit::Resize)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void ShowWordsListTVH::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    m_dialog->focusWordTable();
    const Hit hit = headerHitTest(e->pos());
    if (hit.kind == Hit::Sort) {
        sortMode = promoteSortKey(sortMode, hit.value);
        m_model->refreshTitles();
        m_dialog->sortRows();
    } else if (hit.kind == Hit::Resize) {
        m_dragging = true;
        // Moves are measured from this point and not from the previous move: a press at 200
        // followed by moves to 210 and 205 passes on 10, then 5. The dialog therefore has to be
        // told of the start first.
        m_pressX = e->pos().x();
        m_dialog->startColumnResize(hit.value);
    }
}

void ShowWordsListTVH::mouseMoveEvent(QMouseEvent *e)
{
    if (m_dragging)
        m_dialog->resizeColumnBy(e->pos().x() - m_pressX);
    else
        setCursorFor(e->pos());
}

void ShowWordsListTVH::mouseReleaseEvent(QMouseEvent *e)
{
    m_dragging = false;
    // A drag can end away from the edge, so the cursor is chosen afresh.
    setCursorFor(e->pos());
    e->accept();
}

// --- row buttons

ShowWordsListButton::ShowWordsListButton(const QString &text, ShowWordsList *dialog, int row, int column)
    : QPushButton(text), m_dialog(dialog), m_row(row), m_column(column)
{
    connect(this, &QPushButton::clicked, this, &ShowWordsListButton::ccc);
}

void ShowWordsListButton::ccc()
{
    // The button passes on its fixed place in the table, not a word; the dialog has to find which
    // word is in that row at the time of the click.
    m_dialog->rowButtonClicked(m_row, m_column);
}

} // namespace zt
