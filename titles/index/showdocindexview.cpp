/*
 * Draws and drives the table of the title index. Each record takes an even model row, an empty odd
 * row follows it, and one more empty row ends the table, so a record is found as row / 2. The
 * model supplies texts and colours; the delegates let the base class paint the cell first and then
 * draw pictures, labels or bars over it from the same slot list. The download button is kept in
 * the row's record, so that painting and the view's mouse handler work on the same object. The
 * view also decides which tool tip requests get through, and keeps clicks on a pause button from
 * the base class.
 */
#include "titles/index/showdocindexview.h"

#include "titles/catalogue/downloadcell.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/download/titleupdatedownload.h"
#include "titles/index/showdocindex.h"

#include <QHelpEvent>
#include <QMouseEvent>

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/pictures/imagehelpers.h"
#include "config/prefs.h"
#include "titles/index/showdocindex.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QPainter>
#include <QProgressBar>

namespace zt {

ShowDocIndexModel::ShowDocIndexModel(const QList<RowSlot *> &rows, QObject *parent)
    : CommonDocIndexModel(rows, parent)
{
}

int ShowDocIndexModel::rowCount(const QModelIndex &parent) const
{
    // With 3 slots this gives 7 rows: 0, 2 and 4 hold records, 1, 3, 5 and 6 are empty. An empty
    // list still has one row.
    return parent.isValid() ? 0 : 2 * rows.size() + 1;
}

int ShowDocIndexModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant ShowDocIndexModel::data(const QModelIndex &index, int role) const
{
    // The last row has an even number and passes the parity test, so the size check must stop it:
    // with 3 slots, row 6 gives 6 / 2 = 3, one past the end.
    if (!index.isValid() || (index.row() & 1) || index.row() / 2 >= rows.size())
        return QVariant();
    const CommonDocIndexData *row = rows[index.row() / 2]->row;
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::ForegroundRole) {
        if (column == 5) {
            // The download is looked up by the lower-case folder name on every query, so the
            // colour follows its current state and no pointer to a finished download is kept here.
            // Failed is tested as a bit, since the state can carry other flags too.
            TitleCatalogTitleDownload *download = findRunningTitleDownload(row->folderName.toLower());
            if (download && (download->state() & TitleCatalogTitleDownload::Failed))
                return QColor(Qt::red);
            return QVariant();
        }
        // Negative status values are failures and turn red; positive ones mean the information is
        // still loading and turn gray.
        if (column == 1 && !row->isServerOnly() && row->infoStatus != 0)
            return row->infoStatus < 0 ? QColor(Qt::red) : QColor(Qt::gray);
        return QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (column) {
    case 1: {
        // The text only fills in until a name label exists. After that ShowDocIndexSID1 paints the
        // label over the cell, and a text returned here would show beneath it.
        if (row->isServerOnly() || row->infoStatus == 0 || row->nameLabel)
            return QVariant();
        const QString file = QDir::toNativeSeparators(row->fileName);
        if (row->infoStatus == -1)
            return tr("Databáze %1 na disku není!").arg(file);
        if (row->infoStatus == -2)
            return tr("Databázi %1 nelze otevřít!").arg(file);
        // -1 and -2 have returned above, so this takes -3 and anything lower. What is left after
        // it is positive, the loading state.
        if (row->infoStatus < 0)
            return tr("Databáze %1 je poškozená!").arg(file);
        return file + tr(" - informace se načítají...");
    }
    case 2:
        if (row->grade == 0)
            return QVariant();
        // Grade 5 reads "5."; a negative grade has its own text, and 0 has left the cell empty
        // above.
        return row->grade < 0 ? tr("MŠ") : QString::number(row->grade) + QLatin1Char('.');
    case 3:
        return row->subject;
    case 5:
        return row->publishedText;
    default:
        return QVariant();
    }
}

// The list is held by reference: it must outlive the delegate, and changes to it are seen at the
// next paint without any notice.
ShowDocIndexCellDelegate::ShowDocIndexCellDelegate(const QList<RowSlot *> &rows, QObject *parent)
    : QStyledItemDelegate(parent), rows(rows)
{
}

CommonDocIndexData *ShowDocIndexCellDelegate::recordAt(const QModelIndex &index) const
{
    // An invalid index has row -1, whose lowest bit is set, so it ends here as well and needs no
    // test of its own.
    if ((index.row() & 1) || index.row() / 2 >= rows.size())
        return nullptr;
    return rows[index.row() / 2]->row;
}

void ShowDocIndexSID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *row = recordAt(index);
    if (!row || row->icon.isNull())
        return;
    const QRect cell = option.rect;
    const QSize size = row->icon.size();
    // An icon that fits is drawn unscaled: one 40 high in a cell 60 high starts 10 below the
    // cell's top.
    if (size.width() <= cell.width() && size.height() <= cell.height()) {
        painter->drawPixmap(cell.left(), cell.top() + (cell.height() - size.height()) / 2, row->icon);
        return;
    }
    // The painter is shared with the other cells, so the hint is remembered here and put back
    // after the drawing.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Width and height are limited separately, so the proportions may change: an icon of 120 x 50
    // in a cell of 100 x 60 is drawn as 100 x 50, starting 5 below the top.
    const int w = qMin(size.width(), cell.width());
    const int h = qMin(size.height(), cell.height());
    const int top = size.height() < cell.height() ? cell.top() + (cell.height() - h) / 2 : cell.top();
    painter->drawPixmap(QRect(cell.left(), top, w, h), row->icon);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void ShowDocIndexSID1::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *row = recordAt(index);
    if (row && row->nameLabel)
        renderWidgetInto(painter, option.rect, row->nameLabel);
}

ShowDocIndexSID2::ShowDocIndexSID2(const QList<RowSlot *> &rows, QTableView *view, QObject *parent)
    : ShowDocIndexCellDelegate(rows, parent), view(view)
{
}

// A status label takes precedence over a progress bar; the bar is looked at only when the row has
// no label.
void ShowDocIndexSID2::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *row = recordAt(index);
    if (!row)
        return;
    if (row->statusLabel) {
        // If the view holds a real widget for this cell, that widget draws itself, and painting
        // the label too would show it twice.
        if (!view->indexWidget(index))
            renderWidgetInto(painter, option.rect, row->statusLabel);
        return;
    }
    if (row->progressBar) {
        QRect rect = option.rect;
        // Painting writes to the record, hence the cast away from const: the button belongs to the
        // row. It is reset first so that no button from an earlier paint remains once the download
        // has stopped.
        auto *record = static_cast<ShowDocIndexData *>(const_cast<CommonDocIndexData *>(row));
        record->updatePauseButton.reset();
        if (row->updateDownload && row->updateDownload->isDownloading()) {
            // The update download's pause button, right-aligned; the bar takes the rest.
            const bool paused = row->updateDownload->state & TitleUpdateDownload::Paused;
            const int left = record->updatePauseButton.draw(painter, rect, rect.left(), rect.width(),
                                                            framedButtonPixmap(paused));
            // The result of drawing the button serves as the width that remains for the bar; at 0
            // or below there is no room and the bar is left out.
            rect.setWidth(left);
            if (left <= 0)
                return;
        }
        // The bar keeps its natural height where the cell is taller: 20 in a cell of 60 starts 20
        // below the top.
        const int h = row->progressBar->sizeHint().height();
        if (h < rect.height())
            rect = QRect(rect.left(), rect.top() + (rect.height() - h) / 2, rect.width(), h);
        if (rect.width() > 0)
            renderWidgetInto(painter, rect, row->progressBar);
    }
}

ShowDocIndexSID4::ShowDocIndexSID4(const QList<RowSlot *> &rows, QObject *parent)
    : ShowDocIndexCellDelegate(rows, parent), bar(new QProgressBar)
{
    const Prefs &p = prefs();
    // In tablet mode the height follows the tool size up to 65, otherwise it is 24. The lower
    // limit of 1 in the scaling matters because scaling to a height of 0 would give a null pixmap.
    // The picture is fitted into 300 x h with its proportions kept, so a square one becomes 24 x
    // 24.
    const int h = p.flag(PrefTabletOpt) ? qMin(p.tabletToolsSize, 65) : 24;
    picture = QPixmap(QStringLiteral(":/panel/resources/images/trash.png"))
                  .scaled(300, qMax(1, h), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The faded variant is made once, so painting only has to choose between two finished pixmaps.
    faded = QPixmap::fromImage(fadedGrayImage(picture.toImage()));
    bar->setMinimum(0);
    bar->setAlignment(Qt::AlignCenter);
}

ShowDocIndexSID4::~ShowDocIndexSID4()
{
    // The bar was created without a parent, so no other object frees it.
    delete bar;
}

void ShowDocIndexSID4::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const CommonDocIndexData *row = recordAt(index);
    if (!row)
        return;
    const QRect cell = option.rect;
    if (row->deletion > 0) {
        // One bar serves all rows, so its maximum and value must be set anew before each drawing.
        bar->setMaximum(row->deletion);
        // The deletion field holds the total, and the two lists hold what is still to be removed:
        // of 10 entries with 3 files and 1 folder left, the bar shows 6.
        bar->setValue(row->deletion - row->deleteFiles.size() - row->deleteFolders.size());
        const int h = bar->sizeHint().height();
        const QRect rect = h < cell.height() ? QRect(cell.left(), cell.top() + (cell.height() - h) / 2, cell.width(), h)
                                             : cell;
        renderWidgetInto(painter, rect, bar);
        return;
    }
    const QPixmap &shown = row->infoStatus == -1 ? faded : picture;
    if (shown.isNull())
        return;
    if (shown.width() <= cell.width()) {
        painter->drawPixmap(cell.left(), cell.top() + (cell.height() - shown.height()) / 2, shown);
        return;
    }
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Only the width is squeezed here: a picture of 30 x 24 in a column 20 wide is drawn as 20 x
    // 24.
    painter->drawPixmap(QRect(cell.left(), cell.top() + (cell.height() - shown.height()) / 2, cell.width(), shown.height()),
                        shown);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

ShowDocIndexTV::ShowDocIndexTV(ShowDocIndex *index, const QList<RowSlot *> &rows, const bool &busy)
    : CommonDocIndexTV(rows, busy), index(index)
{
}

void ShowDocIndexSID3::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The cast relies on the slots of this table holding ShowDocIndexData records; a null record
    // stays null through it.
    auto *row = static_cast<ShowDocIndexData *>(recordAt(index));
    if (row)
        paintDownloadCell(painter, option, row->downloadButton, row->folderName);
}

namespace {

// The record of a slot row of the view, null for any other place.
ShowDocIndexData *showdocindexviewRecordAt(const QList<RowSlot *> &rows, const QModelIndex &index)
{
    if (!index.isValid() || (index.row() & 1) || index.row() / 2 >= rows.size())
        return nullptr;
    return static_cast<ShowDocIndexData *>(rows[index.row() / 2]->row);
}

} // namespace

// Lets a tool tip request through only if viewportEvent has armed it, and uses the mark up. The
// text set for one cell stays set on the widget, so without the mark it would also appear over
// other places.
bool ShowDocIndexTV::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        if (!toolTipArmed)
            return true;
        toolTipArmed = false;
    }
    return CommonDocIndexTV::event(event);
}

bool ShowDocIndexTV::viewportEvent(QEvent *event)
{
    // Tool tips show the state of a running title download, and a status
    // text that its cell cuts.
    if (event->type() != QEvent::ToolTip)
        return CommonDocIndexTV::viewportEvent(event);
    // A discarded index has its rows left alone; the request simply ends here.
    if (index && index->isDiscarded())
        return true;
    const QModelIndex cell = indexAt(static_cast<QHelpEvent *>(event)->pos());
    ShowDocIndexData *row = cell.column() == 5 ? showdocindexviewRecordAt(index->rowSlots(), cell) : nullptr;
    TitleCatalogTitleDownload *download = row ? findRunningTitleDownload(row->folderName.toLower()) : nullptr;
    QString text = download ? download->stateText() : QString();
    // And a status text too long for its cell, whole.
    if (ShowDocIndexData *status = cell.column() == 4 ? showdocindexviewRecordAt(index->rowSlots(), cell) : nullptr) {
        // The label's text is HTML, so it is reduced to plain text first. The tip appears only
        // when the label does not fit the cell.
        if (status->statusLabel && !rowLabelFits(status->statusLabel, visualRect(cell).size()))
            text = QTextDocumentFragment::fromHtml(status->statusLabel->text()).toPlainText();
    }
    // Returning true ends the request without arming it, so no old text is shown.
    if (text.isEmpty())
        return true;
    setToolTip(plainTextToolTip(text));
    toolTipArmed = true;
    return CommonDocIndexTV::viewportEvent(event);
}

// Offers a press to the pause buttons in columns 5 and 4 before the base class sees it. A handled
// press sets pressSwallowed, so that the release belonging to it is held back as well.
void ShowDocIndexTV::mousePressEvent(QMouseEvent *event)
{
    if (index && !index->isDiscarded()) {
        const QPoint position = event->localPos().toPoint();
        const QModelIndex cell = indexAt(position);
        ShowDocIndexData *row = cell.column() == 5 ? showdocindexviewRecordAt(index->rowSlots(), cell) : nullptr;
        TitleCatalogTitleDownload *download = row ? findRunningTitleDownload(row->folderName.toLower()) : nullptr;
        // The order of the tests matters: toggling runs only after a hit on the button of a
        // running download. If togglePause returns false, the press goes on as an ordinary click.
        if (download && row->downloadButton.hit(this, position) && download->togglePause()) {
            pressSwallowed = true;
            event->ignore();
            viewport()->update();
            return;
        }
        // The pause button of an update download (column 4).
        ShowDocIndexData *updating = cell.column() == 4 ? showdocindexviewRecordAt(index->rowSlots(), cell) : nullptr;
        if (updating && index->togglePauseAt(updating, position)) {
            pressSwallowed = true;
            event->ignore();
            return;
        }
    }
    CommonDocIndexTV::mousePressEvent(event);
}

void ShowDocIndexTV::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class never saw the press, so it must not get a release without one. The mark is
    // cleared for the next click.
    if (pressSwallowed) {
        pressSwallowed = false;
        event->ignore();
        return;
    }
    CommonDocIndexTV::mouseReleaseEvent(event);
}

} // namespace zt
