/*
 * Shows the catalogue's records in a table and links its download cells to the running downloads.
 * Beyond a common alignment, the model answers only for the text and colour of column 7; the
 * delegates paint the rest from the same record array. The view turns hovering and clicking on
 * that column into a tool tip or a pause. Model and delegates hold the bare array pointer and a
 * count, so the array must outlive them, and refreshColumns announces changes made inside the
 * records.
 */
#include "titles/catalogue/titlecatalogview.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/qskineticscroller.h"
#include "titles/catalogue/titlecatalog.h"
#include "titles/catalogue/titlecatalogdata.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QBrush>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace zt {

// Three titles give 11 rows, with the titles at 1, 5 and 9; the fourth row of the last group is
// left out. Without titles the count is 0, not -1.
TitleCatalogModel::TitleCatalogModel(TitleCatalogData **records_, int count_)
    : records(records_), count(count_), rows(count_ > 0 ? 4 * count_ - 1 : 0)
{
}

int TitleCatalogModel::rowCount(const QModelIndex &) const
{
    return rows;
}

int TitleCatalogModel::columnCount(const QModelIndex &) const
{
    return 9;
}

QModelIndex TitleCatalogModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex TitleCatalogModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant TitleCatalogModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (index.column() != 7 || (index.row() & 3) != 1)
        return QVariant();
    // Row 9 passes the test above (9 & 3 is 1) and belongs to record 9 / 4 = 2.
    const int k = index.row() / 4;
    if (k >= count || !records[k])
        return QVariant();
    const TitleCatalogData *record = records[k];
    if (role == Qt::DisplayRole && record->state == 3)
        return QCoreApplication::translate("TitleCatalog", "Nainstalováno");
    if (role == Qt::ForegroundRole && record->state <= 2) {
        TitleCatalogTitleDownload *download = findRunningTitleDownload(record->folderKey());
        if (download && (download->state() & TitleCatalogTitleDownload::Failed))
            return QBrush(Qt::red);
    }
    return QVariant();
}

void TitleCatalogModel::refreshColumns(int first, int last)
{
    // An empty model has no last row to name: rows - 1 would be -1.
    if (rows != 0)
        emit dataChanged(index(0, first), index(rows - 1, last));
}

TitleCatalogTV::TitleCatalogTV(TitleCatalog *catalogue_)
    : QTableView(nullptr), catalogue(catalogue_), scroller(new QsKineticScroller(Qt::Orientation(2)))
{
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setToolTip(QStringLiteral("x"));
    scroller->attachTo(this);
}

TitleCatalogTV::~TitleCatalogTV()
{
    delete scroller;
}

// Lets one tool tip event through for each arming by viewportEvent. Unarmed ones are swallowed, so
// neither the constructor's placeholder "x" nor the text of an earlier cell appears.
bool TitleCatalogTV::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!toolTipArmed)
            return true;
        toolTipArmed = false;
    }
    return QTableView::event(event);
}

// Over the download cell of a title whose running download has a state text, that text is set and
// armed before the base class gets the event. Elsewhere the event ends here, as returning true
// marks it handled.
bool TitleCatalogTV::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const QModelIndex index = indexAt(static_cast<QHelpEvent *>(event)->pos());
    if (index.isValid() && index.column() == 7 && (index.row() & 3) == 1) {
        TitleCatalogTitleDownload *download = catalogue->runningDownloadOfRow(index.row() / 4);
        if (download) {
            const QString text = download->stateText();
            if (!text.isEmpty()) {
                setToolTip(plainTextToolTip(text));
                toolTipArmed = true;
                return QTableView::viewportEvent(event);
            }
        }
    }
    return true;
}

void TitleCatalogTV::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->localPos().toPoint();
    const QModelIndex index = indexAt(position);
    if (index.isValid() && index.column() == 7 && (index.row() & 3) == 1) {
        CellButton *button = nullptr;
        TitleCatalogTitleDownload *download = catalogue->runningDownloadOfRow(index.row() / 4, &button);
        // The press is taken only if it hits the button and togglePause accepts it; otherwise it
        // goes to the table as usual.
        if (download && button && button->hit(this, position) && download->togglePause()) {
            pressSwallowed = true;
            event->ignore();
            viewport()->update();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void TitleCatalogTV::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that follows a swallowed press is kept from the base class too, which saw no
    // press for it.
    if (pressSwallowed) {
        pressSwallowed = false;
        event->ignore();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

TitleCatalogData *TitleCatalogCellDelegate::recordAt(const QModelIndex &index) const
{
    if ((index.row() & 3) != 1)
        return nullptr;
    const int k = index.row() / 4;
    return k < count ? records[k] : nullptr;
}

void TitleCatalogSID0::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const TitleCatalogData *record = recordAt(index);
    // Centres the icon in a height of 65: one 45 high starts 10 below the top. An icon that has
    // not arrived has height 0 and is skipped.
    if (record && record->icon.height() > 0)
        painter->drawPixmap(option.rect.left(), option.rect.top() + (65 - record->icon.height()) / 2, record->icon);
}

void TitleCatalogSID1::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    TitleCatalogData *record = recordAt(index);
    if (record && record->label(labelIndex))
        renderWidgetInto(painter, option.rect, record->label(labelIndex));
}

void TitleCatalogSID2::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    TitleCatalogData *record = recordAt(index);
    // The record's own hitArea goes along, so each title keeps its own button position.
    if (record)
        paintDownloadCell(painter, option, record->hitArea, record->folderKey());
}

} // namespace zt
