/*
 * Draws the header from a small fixed model and turns mouse positions into sorting or column
 * resizing. Free pointer moves and presses go through the same hit test, so the cursor shape tells
 * what a press would do. A caption press reorders the keys in sortMode and has the list sort
 * again; a border press starts a resize, and later moves report to the list until release.
 */
#include "dialogs/lists/showexclisttvh.h"

#include "dialogs/lists/listheaderview.h"
#include "common/tables/sortkeys.h"
#include "config/prefs.h"
#include "dialogs/lists/showexclist.h"

#include <QBrush>
#include <QEvent>
#include <QHeaderView>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace zt {

ShowExcListModelH::ShowExcListModelH(ShowExcList *list, const QFont &plain, const QFont &underlined,
                                     const QStringList &captions)
    : m_list(list), m_plainFont(plain), m_underlinedFont(underlined), m_captions(captions)
{
}

QModelIndex ShowExcListModelH::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ShowExcListModelH::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ShowExcListModelH::rowCount(const QModelIndex &) const
{
    return 2;
}

int ShowExcListModelH::columnCount(const QModelIndex &) const
{
    return 27;
}

QVariant ShowExcListModelH::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (index.row() != 1)
            return QVariant();
        if (column == 3)
            return QCoreApplication::translate("QObject", "Zobrazit");
        if (column >= 5 && column <= 15 && column % 2 == 1)
            return m_captions.value((column - 5) / 2);
        return QVariant();
    case Qt::FontRole:
        return column == 3 ? m_plainFont : m_underlinedFont;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const QBrush window = m_list->palette().brush(QPalette::Current, m_list->backgroundRole());
        // A separator cell is one pixel wide and 28 high, so its brush is a pixmap of that size
        // with a grey stroke from 6 to 21. The sizes must match those set in the ShowExcListTVH
        // constructor, or the brush would tile and repeat or cut the stroke.
        if (index.row() == 1 && column % 2 == 0 && column != 0) {
            QPixmap stroke(1, 28);
            stroke.fill(window.color());
            QPainter painter(&stroke);
            painter.setPen(QColor(Qt::gray));
            painter.drawLine(0, 6, 0, 21);
            return QBrush(stroke);
        }
        return window;
    }
    default:
        return QVariant();
    }
}

ShowExcListTVH::ShowExcListTVH(ShowExcList *list)
    : sortMode(ShowExcList::InitialSortMode), m_list(list)
{
    setObjectName(QStringLiteral("headerView"));
    setupListHeaderView(this);

    const QFont plain;
    QFont underlined = plain;
    underlined.setUnderline(true);
    const QStringList captions = {tr("Id"), tr("Název"), tr("Typ"), tr("Kapitola"), tr("Strana"), tr("Vytvořil")};
    // The one-pixel pixmap only gives the painter something to measure on. The font must be the
    // underlined one the captions are shown in, because hitTest limits clicks to these widths.
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    painter.setFont(underlined);
    for (int k = 0; k < 6; ++k)
        captionWidths[k] = painter.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft, captions.at(k)).width();
    painter.end();

    m_model = new ShowExcListModelH(list, plain, underlined, captions);
    setModel(m_model);
    setCurrentIndex(m_model->index(0, 26));
    setColumnHidden(26, true);
    setColumnWidth(25, 9999);
    for (int c = 24; c >= 2; c -= 2)
        setColumnWidth(c, 1);
    setRowHeight(0, 33);
    setRowHeight(1, 28);
}

ShowExcListTVH::~ShowExcListTVH()
{
    // Detaches the view before its model is deleted, since the base class destructor still runs
    // after this body.
    setModel(nullptr);
    delete m_model;
}

QSize ShowExcListTVH::sizeHint() const
{
    return QSize(1, 61);
}

QSize ShowExcListTVH::minimumSizeHint() const
{
    return QSize(1, 61);
}

int ShowExcListTVH::hitTest(int &out, int x, int y) const
{
    const int row = rowAt(y);
    const int b = columnAt(x);
    if (row < 0 || b < 0 || row == 0 || b == 0)
        return -1;
    if (b % 2 == 0) {
        out = b / 2 - 1;
        return 0;
    }
    const int tolerance = prefs().flag(PrefTabletOpt) ? 30 : 1;
    // Looks outward pixel by pixel, up to 30 in tablet mode. Leaving the column on the right alone
    // means its own right border (column 7 gives data column 3). Leaving it on the left means the
    // border of the nearest visible caption column before it (from 7, column 5 gives 2), so hidden
    // columns are skipped.
    for (int d = 1; d <= tolerance; ++d) {
        if (columnAt(x - d) == b) {
            if (columnAt(x + d) != b) {
                out = b / 2;
                return 0;
            }
            continue;
        }
        // The caption columns are odd; column 0 over the frame is never met.
        for (int j = b - 2; j >= 1; j -= 2) {
            if (!isColumnHidden(j)) {
                out = j / 2;
                return 0;
            }
        }
    }
    if (b < 5 || b > 15)
        return -1;
    const int k = (b - 5) / 2;
    // A caption that already leads the order is not clickable. The lowest four bits of sortMode
    // hold the first key; page (4) counts as leading when chapter is first and page second, which
    // reads 0x43.
    if (k == 4 ? (sortMode & 0xff) == 0x43 : (sortMode & 15) == k)
        return -1;
    // Only the centred text reacts: with a column of 100 and a caption of 40, m is 30, so x must
    // lie 30 to 69 pixels from the left edge. If the caption fills the column, m drops below 1 and
    // the whole width reacts.
    const int m = (columnWidth(b) - captionWidths[k]) / 2;
    if (m >= 1 && (columnAt(x - m) != b || columnAt(x + m) != b))
        return -1;
    out = k;
    return 1;
}

void ShowExcListTVH::updateCursor(int x, int y)
{
    int out = 0;
    switch (hitTest(out, x, y)) {
    case 0:
        setCursor(Qt::SizeHorCursor);
        break;
    case 1:
        setCursor(Qt::PointingHandCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

bool ShowExcListTVH::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ShowExcListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_list->focusTable();
    const int nx = qRound(event->localPos().x());
    const int ny = qRound(event->localPos().y());
    int out = 0;
    switch (hitTest(out, nx, ny)) {
    case 1:
        promoteSortKey(sortMode, out);
        // Chapter is promoted after page and so ends up in front of it, giving the 0x43 that
        // hitTest looks for.
        if (out == 4)
            promoteSortKey(sortMode, 3);
        m_list->sortAndShow(false);
        break;
    case 0:
        dragging = true;
        pressX = nx;
        m_list->startColumnResize(out);
        break;
    default:
        break;
    }
}

void ShowExcListTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const int nx = qRound(event->localPos().x());
    const int ny = qRound(event->localPos().y());
    // A drag sends the whole distance from the press point, not the step since the last move, and
    // leaves the cursor alone until release.
    if (dragging)
        m_list->dragColumnResize(nx - pressX);
    else
        updateCursor(nx, ny);
}

void ShowExcListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    updateCursor(qRound(event->localPos().x()), qRound(event->localPos().y()));
    event->accept();
}

} // namespace zt
