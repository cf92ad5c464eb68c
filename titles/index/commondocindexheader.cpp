#include "titles/index/commondocindexheader.h"

#include "common/tables/sortkeys.h"
#include "config/prefs.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <cmath>

namespace zt {

void HeaderColumn::setColumn(const QString &columnTitle, bool isSortable, bool isResizable)
{
    title = columnTitle;
    sortable = isSortable;
    resizable = isResizable;
    hidden = true;
}

CommonDocIndexHeader::CommonDocIndexHeader(QTableView *view, HeaderColumn *columns, int count, quint32 keyWord)
    : QWidget(nullptr), view(view), columns(columns), lastColumn(count - 1), m_keyWord(keyWord)
{
    setMouseTracking(true);
    for (int c = lastColumn; c >= 0; --c) {
        if (columns[c].title.isEmpty())
            continue;
        QLabel *label = titleLabel(columns[c]);
        m_height = qMax(20, label->sizeHint().height());
        delete label;
        break;
    }
}

QSize CommonDocIndexHeader::sizeHint() const
{
    return QSize(65000, m_height);
}

QLabel *CommonDocIndexHeader::titleLabel(const HeaderColumn &column) const
{
    auto *label = new QLabel;
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::Window, Qt::transparent);
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(column.sortable);
    const Prefs &p = prefs();
    if (p.flag(PrefTabletOpt) && font.pixelSize() < p.tabletToolsSize / 2)
        font.setPixelSize(p.tabletToolsSize / 2);
    label->setFont(font);
    label->setText(column.title);
    return label;
}

void CommonDocIndexHeader::drawTitle(QPainter &painter, HeaderColumn &column)
{
    column.labelWidth = 0;
    if (column.width <= 3 || column.title.isEmpty())
        return;
    QLabel *label = titleLabel(column);
    QString shown = column.title;
    QString suffix;
    for (;;) {
        label->setText(shown + suffix);
        if (label->sizeHint().width() <= column.width - 1)
            break;
        if (!shown.isEmpty()) {
            shown.chop(1);
            if (suffix.isEmpty())
                suffix = QStringLiteral("...");
        } else if (suffix.size() == 1) {
            delete label;
            return;
        } else {
            suffix.chop(1);
        }
    }
    column.labelWidth = label->sizeHint().width();
    label->setFixedSize(column.labelWidth, m_height);
    QPixmap pixmap(column.labelWidth, m_height);
    pixmap.fill(Qt::transparent);
    label->render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    column.labelLeft = column.left + 1 + (column.width - column.labelWidth - 1) / 2;
    painter.drawPixmap(column.labelLeft, 0, pixmap);
    delete label;
}

void CommonDocIndexHeader::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (lastColumn < 0)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const int x0 = view->viewport()->x();
    for (int c = 0; c <= lastColumn; ++c)
        columns[c].hidden = view->isColumnHidden(c);
    int right = 0;
    bool rightmost = true;
    for (int c = lastColumn; c >= 0; --c) {
        HeaderColumn &column = columns[c];
        if (column.hidden) {
            column.labelWidth = 0;
            continue;
        }
        column.left = view->columnViewportPosition(c) + x0;
        if (rightmost) {
            right = column.left + view->columnWidth(c);
            rightmost = false;
        }
        column.width = right - column.left;
        if (column.resizable)
            painter.drawLine(right, 3, right, m_height - 4);
        drawTitle(painter, column);
        right = column.left;
    }
}

int CommonDocIndexHeader::hitTest(int x, int &column) const
{
    int handle = -1;
    for (int c = lastColumn; c >= 0; --c) {
        const HeaderColumn &col = columns[c];
        if (col.hidden || !col.resizable)
            continue;
        if (col.left + col.width <= x + 1) {
            handle = c;
            break;
        }
    }
    if (handle >= 0 && x <= columns[handle].left + columns[handle].width + 1) {
        // A column squeezed to nothing hands its handle to the resizable column
        // on its left only while the mouse is not right of its left edge.
        while (x <= columns[handle].left && columns[handle].width != 0) {
            int next = handle - 1;
            while (next >= 0 && columns[next].hidden)
                --next;
            if (next < 0 || !columns[next].resizable)
                break;
            handle = next;
        }
        column = handle;
        return 1;
    }
    for (int c = lastColumn; c >= 0; --c) {
        const HeaderColumn &col = columns[c];
        if (col.hidden)
            continue;
        if (col.labelLeft <= x && x < col.labelLeft + col.labelWidth) {
            column = c;
            if (col.sortable && static_cast<int>(m_keyWord & 0xF) != c)
                return 0;
            return -1;
        }
    }
    return -1;
}

void CommonDocIndexHeader::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const int x = static_cast<int>(std::lround(event->localPos().x()));
    int column = -1;
    dragMode = hitTest(x, column);
    if (dragMode == 1) {
        dragColumn = column;
        dragOffset = x - view->columnWidth(column);
    } else if (dragMode == 0) {
        dragMode = -1;
        int mode = static_cast<int>(m_keyWord);
        promoteSortKey(mode, column);
        m_keyWord = static_cast<quint32>(mode);
        emit compareOrdChanged();
    }
}

void CommonDocIndexHeader::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (dragMode < 0)
        return;
    const int x = static_cast<int>(std::lround(event->localPos().x()));
    if (dragMode == 1) {
        view->setColumnWidth(dragColumn, qMax(0, x - dragOffset));
        update();
        return;
    }
    int column = -1;
    const int hit = hitTest(x, column);
    if (hit == 0)
        setCursor(Qt::PointingHandCursor);
    else if (hit == 1)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void CommonDocIndexHeader::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    dragMode = 0;
}

} // namespace zt
