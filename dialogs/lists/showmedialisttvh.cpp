/*
 * Builds a fixed three-row header table and turns the mouse on its caption row into sorting and
 * column resizing. hitTest decides what lies under a point, and both the cursor shape and the
 * press handler follow its answer. A press on a caption promotes its kind in the sort keys of the
 * current mode and has the list sort again; a press on a border starts a drag that move events
 * pass on until the release. The list may be null, and then the mouse changes only this table's
 * own state.
 */
#include "dialogs/lists/showmedialisttvh.h"

#include "dialogs/lists/listheaderview.h"
#include "common/tables/sortkeys.h"
#include "config/prefs.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialistdata.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace zt {

ShowMediaListTVH::ShowMediaListTVH(ShowMediaList *list, QAbstractButton *rbTxt) : m_list(list), m_rbTxt(rbTxt)
{
    setupListHeaderView(this);

    QFont plain;
    QFont underlined;
    underlined.setUnderline(true);
    const auto tr = [](const char *text) { return QCoreApplication::translate("ShowMediaListTVH", text); };
    const QStringList captions = {tr("Id"),  tr("Náhled"),   tr("Název"),  tr("Řetězec"), tr("Zdroj"),
                                  tr("Typ"), tr("Kapitola"), tr("Strana"), tr("Vytvořil")};
    // The one-pixel pixmap serves only to measure the captions in the underlined font; nothing is
    // drawn on it.
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    painter.setFont(underlined);
    const auto width = [&painter](const QString &text) {
        return painter.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft, text).width();
    };
    // Kinds 0..7: Id, Náhled, Název/Řetězec, Zdroj, Typ, Kapitola, Strana, Vytvořil.
    const int objectIndex[8] = {0, 1, 2, 4, 5, 6, 7, 8};
    for (int kind = 0; kind < 8; ++kind) {
        captionWidths[kind] = width(captions.at(objectIndex[kind]));
        // Widths for text mode sit eight places higher. Only kind 2 differs there: entry 2 holds
        // the width of caption 2, entry 10 that of caption 3.
        captionWidths[8 + kind] = kind == 2 ? width(captions.at(3)) : captionWidths[kind];
    }
    painter.end();

    QBrush background = list ? list->palette().brush(list->palette().currentColorGroup(), list->backgroundRole())
                             : QBrush();
    setModel(new ShowMediaListModelH(background, plain, underlined, rbTxt, captions));
    setCurrentIndex(model()->index(0, 34));
    setColumnHidden(34, true);
    setColumnWidth(33, 9999);
    for (int column = 32; column >= 2; column -= 2)
        setColumnWidth(column, 1);
    // The heights add up to 33 + 6 + 16 = 55, the height that both size hints return.
    setRowHeight(0, 33);
    setRowHeight(1, 6);
    setRowHeight(2, 16);
}

ShowMediaListTVH::~ShowMediaListTVH()
{
    // A view does not own the model given to setModel, so it is deleted here.
    delete model();
}

bool ShowMediaListTVH::textMode() const
{
    return m_rbTxt && m_rbTxt->isChecked();
}

QSize ShowMediaListTVH::sizeHint() const
{
    return QSize(1, 55);
}

QSize ShowMediaListTVH::minimumSizeHint() const
{
    return QSize(1, 55);
}

bool ShowMediaListTVH::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Keys typed while the header itself has the keyboard are swallowed.
        // Those a filter field in one of its cells leaves (Escape) are not
        // the table's: they go on to the window, so that Escape leaves a
        // picker as it leaves any dialog.
        if (hasFocus()) {
            event->accept();
            return true;
        }
        event->ignore();
        return false;
    }
    return QTableView::event(event);
}

int ShowMediaListTVH::hitTest(int x, int y, int &out) const
{
    const int row = rowAt(y);
    const int column = columnAt(x);
    if (row != 2 || column <= 0)
        return -1;
    if (column % 2 == 0) {
        out = column / 2 - 1;
        return 0;
    }
    const int tolerance = prefs().flag(PrefTabletOpt) ? 30 : 1;
    // Probes outward one pixel at a time, so the nearer edge wins, and the left one when both are
    // equally near. From column 7 the left edge gives 5 / 2 = 2 and the right one 7 / 2 = 3, the
    // same numbers that separators 6 and 8 give above. Hidden columns on the left are passed over.
    for (int d = 1; d <= tolerance; ++d) {
        if (columnAt(x - d) != column) {
            for (int left = column - 2; left > 0; left -= 2) {
                if (!isColumnHidden(left)) {
                    out = left / 2;
                    return 0;
                }
            }
            continue;
        }
        if (columnAt(x + d) != column) {
            out = column / 2;
            return 0;
        }
    }
    if (column >= 5 && column <= 19) {
        const int kind = (column - 5) / 2;
        const int keys = textMode() ? textSortKeys : objectSortKeys;
        // The low four bits hold the kind sorted first; its caption is no target.
        if ((keys & 15) == kind)
            return -1;
        const int margin = (columnWidth(column) - captionWidths[(textMode() ? 8 : 0) + kind]) / 2;
        // Only the centred text counts, not the space beside it: in a column 100 wide a caption of
        // 40 leaves a margin of 30, so x must lie from 30 to 69 within the column.
        if (margin > 0 && (columnAt(x - margin) != column || columnAt(x + margin) != column))
            return -1;
        out = kind;
        return 1;
    }
    return -1;
}

void ShowMediaListTVH::updateCursor(int x, int y)
{
    int out = 0;
    switch (hitTest(x, y, out)) {
    case 0:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    case 1:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    default:
        viewport()->unsetCursor();
        break;
    }
}

void ShowMediaListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_list)
        m_list->focusTable();
    int out = 0;
    const QPoint pos = event->pos();
    const int hit = hitTest(pos.x(), pos.y(), out);
    if (hit == 1) {
        promoteSortKey(textMode() ? textSortKeys : objectSortKeys, out);
        if (m_list)
            m_list->resortRows();
    } else if (hit == 0) {
        resizing = true;
        pressX = pos.x();
        if (m_list)
            m_list->beginColumnDrag(out);
    }
}

void ShowMediaListTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (resizing) {
        // The list gets the whole distance from the press point, not the step since the last move.
        if (m_list)
            m_list->dragColumnTo(event->pos().x() - pressX);
    } else {
        updateCursor(event->pos().x(), event->pos().y());
    }
}

void ShowMediaListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    resizing = false;
    updateCursor(event->pos().x(), event->pos().y());
    event->accept();
}

} // namespace zt
