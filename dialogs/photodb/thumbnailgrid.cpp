/*
 * Lays the thumbnails of the result rows out in lines, asks the dialog for those still missing and
 * turns clicks on them into calls of the dialog. relayout() writes the tile positions into the
 * rows themselves, and painting, hit testing and the hover read them back from there. It must run
 * again when the row list or a thumbnail's size changes, since m_tiles indexes the list without a
 * check. The hover consists of the row id and the places of the button and the label, where an x
 * of -1 means not shown. The list, the scroll area and the dialog are borrowed and may be null.
 */
#include "dialogs/photodb/thumbnailgrid.h"

#include "common/dialogs/fonthelpers.h"
#include "common/pictures/imagehelpers.h"
#include "dialogs/photodb/thumbnailcache.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Shared by the label and the probe that measures its parts, so that a part is measured under the
// rule it is drawn with.
QTextOption thumbnailgridNoWrap()
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

} // namespace

PhotodbThumbnailsDialog::~PhotodbThumbnailsDialog() = default;

// Nothing is laid out yet: until the first relayout() there are no tiles and the size hints stay
// at 100 x 100. The list is read through its pointer on later calls, so it must outlive the
// widget.
PhotodbSearchDialogThumbnails::PhotodbSearchDialogThumbnails(QScrollArea *scrollArea,
                                                             const QList<PhotodbSearchDialogData *> *rows,
                                                             PhotodbThumbnailsDialog *dialog)
    : QWidget(nullptr), m_scrollArea(scrollArea), m_rows(rows), m_dialog(dialog)
{
    setObjectName(QStringLiteral("thumbnailGrid"));
    m_moreText.setTextFormat(Qt::PlainText);
    // The label breaks only where its text has "<br>" (after a "/"): rich text
    // of a static text is otherwise wrapped to a shape of Qt's choosing.
    m_label.setTextFormat(Qt::RichText);
    m_label.setTextWidth(-1);
    m_label.setTextOption(thumbnailgridNoWrap());
    m_moreFont = font();
    applySansSerifFallback(m_moreFont);
    m_moreFont.setPointSize(30);
    // Copied after the fallback was applied, so the label has it too and only the size differs.
    m_labelFont = m_moreFont;
    m_labelFont.setPointSize(10);
    // relayout() sets the size; a layout that stretched the widget would part it from m_width, by
    // which the lines were broken.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, move events come only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
}

QSize PhotodbSearchDialogThumbnails::sizeHint() const
{
    return QSize(m_width, m_height);
}

QSize PhotodbSearchDialogThumbnails::minimumSizeHint() const
{
    return QSize(m_width, m_height);
}

// Only the unbroken run of rows with a width, counted from the front, becomes tiles. A later row
// that has its size already still counts among the rest until the gap before it is filled.
void PhotodbSearchDialogThumbnails::relayout()
{
    const int n = shownCount();
    m_tiles = 0;
    m_moreLine = -1;
    m_width = 0;
    if (n < 1) {
        m_height = 0;
        resize(0, 0);
    } else {
        while (m_tiles < n && m_rows->at(m_tiles)->thumbnailWidth != 0) {
            m_width = std::max(m_width, m_rows->at(m_tiles)->thumbnailWidth);
            ++m_tiles;
        }
        // A margin of 3 on both sides, so the widest tile fits a line even when the scroll area is
        // narrower.
        m_width += 6;
        // The scroll bar's width is held back whether it shows or not; otherwise its appearance
        // would narrow the room and could change the line breaks.
        const int room = m_scrollArea ? m_scrollArea->contentsRect().width()
                                            - m_scrollArea->verticalScrollBar()->sizeHint().width()
                                      : 0;
        m_width = std::max(m_width, room);
        int x = 3;
        int y = 3;
        int lineHeight = 0;
        int lineStart = 0;
        m_height = 3;
        for (int i = 0; i < m_tiles; ++i) {
            PhotodbSearchDialogData *row = m_rows->at(i);
            const int w = row->thumbnailWidth;
            const int h = row->thumbnailHeight;
            // With a width of 200 and tiles 64 wide, x runs 3, 70, 137; the third tile would need
            // 137 + 3 + 64 = 204, so it opens a new line.
            if (x + 3 + w > m_width && i > lineStart) {
                // A line's height is known only when the line is complete, so its tiles get it
                // here, afterwards. The hover label is placed by it.
                for (int k = lineStart; k < i; ++k)
                    m_rows->at(k)->tileLineHeight = lineHeight;
                y += lineHeight + 3;
                m_height = y;
                x = 3;
                lineHeight = h;
                lineStart = i;
            } else {
                lineHeight = std::max(lineHeight, h);
            }
            row->tileX = x;
            row->tileY = y;
            x += 3 + w;
        }
        if (m_tiles > 0) {
            // No further tile closes the last line, so it gets its height here.
            for (int k = lineStart; k < m_tiles; ++k)
                m_rows->at(k)->tileLineHeight = lineHeight;
            y += lineHeight + 3;
            m_height = y;
        }
        const int rest = n - m_tiles;
        if (rest > 0) {
            m_moreLine = y;
            m_moreText.setText(QWidget::tr("Dalších %1...").arg(rest));
            m_moreText.prepare(QTransform(), m_moreFont);
            m_height = y + int(std::ceil(m_moreText.size().height()));
            m_width = std::max(m_width, int(std::ceil(m_moreText.size().width())));
        }
        resize(m_width, m_height);
        // resize() repaints nothing when the size stays the same, though tiles may have moved or
        // changed.
        update();
    }
    // The tiles may have moved under a resting pointer, which sends no move event.
    updateHover();
    if (m_dialog)
        m_dialog->showThumbnailCount(m_tiles);
    requestVisibleThumbnails();
}

// Gathers at most 100 rows to request: first the tiles in view without a cache entry, then, near
// the bottom, the rows after the tiles. Entries still needed are touched on the way, so that
// storing new thumbnails evicts others first.
void PhotodbSearchDialogThumbnails::requestVisibleThumbnails()
{
    QList<PhotodbSearchDialogData *> wanted;
    const int n = shownCount();
    int top = 0;
    int height = 0;
    if (m_scrollArea && m_scrollArea->viewport()) {
        const QRect band = m_scrollArea->viewport()->rect();
        // The viewport's top edge in the grid's own coordinates, that is, how far the grid is
        // scrolled down.
        top = mapFrom(m_scrollArea->viewport(), band.topLeft()).y();
        height = band.height();
    }
    QScrollBar *bar = m_scrollArea ? m_scrollArea->verticalScrollBar() : nullptr;
    int counted = 0;
    bool beyondTiles = false;
    for (int i = 0; i < n; ++i) {
        PhotodbSearchDialogData *row = m_rows->at(i);
        bool candidate = false;
        if (!beyondTiles && row->thumbnailWidth == 0) {
            // Farther than 30 from the end of the scroll range the rows after the tiles can wait.
            // The loop ends, but the tiles gathered so far are still requested.
            if (bar && bar->value() < bar->maximum() - 30)
                break;
            beyondTiles = true;
        }
        if (beyondTiles) {
            if (row->thumbnailWidth == 0 || !row->thumbnailEntry) {
                candidate = true;
            } else {
                row->thumbnailEntry->touch();
                // Rows already loaded beyond the tiles count as well, which bounds how far the
                // look-ahead reaches; loaded tiles in view do not count.
                ++counted;
                if (counted > 99)
                    break;
                continue;
            }
        } else {
            // With top 100 and height 300, a tile at y 40 and 64 high ends at 104 and is in view;
            // one at y 400 is not.
            const bool inBand = row->tileY < top + height && top < row->tileY + row->thumbnailHeight;
            if (!inBand)
                continue;
            if (row->thumbnailEntry) {
                row->thumbnailEntry->touch();
                continue;
            }
            candidate = true;
        }
        if (candidate) {
            // Leaves without sending even the rows gathered so far, so batches do not overlap; a
            // later call gathers them again.
            if (row->requestState == 1)
                return; // an earlier request for a needed row is still pending
            // Unreadable rows are passed over without counting, so they take no place in the
            // batch.
            if (row->requestState == 2)
                continue;
            wanted << row;
            ++counted;
            if (counted > 99)
                break;
        }
    }
    if (m_dialog)
        m_dialog->requestThumbnails(wanted);
}

// Relies on the order relayout() gives: tileY never falls along the list, and tileX rises within a
// line.
PhotodbSearchDialogData *PhotodbSearchDialogThumbnails::tileAt(const QPoint &point) const
{
    if (m_tiles == 0 || point.y() < m_rows->at(0)->tileY)
        return nullptr;
    // The last tile whose y is not below the point.
    int low = 0;
    int high = m_tiles - 1;
    while (low < high) {
        // Rounded up so that low = mid makes progress: with low 0 and high 1, a mid of 0 would
        // repeat forever.
        const int mid = (low + high + 1) / 2;
        if (m_rows->at(mid)->tileY <= point.y())
            low = mid;
        else
            high = mid - 1;
    }
    int i = low;
    // The search ends on the last tile of its line; from there go left to the tile that starts at
    // or before the point.
    while (i > 0 && m_rows->at(i)->tileX > point.x() && m_rows->at(i - 1)->tileY == m_rows->at(i)->tileY)
        --i;
    PhotodbSearchDialogData *row = m_rows->at(i);
    if (row->tileX > point.x())
        return nullptr;
    return point.x() < row->tileX + row->thumbnailWidth && point.y() < row->tileY + row->thumbnailHeight ? row
                                                                                                      : nullptr;
}

void PhotodbSearchDialogThumbnails::updateHover()
{
    updateHoverAt(mapFromGlobal(QCursor::pos()));
}

void PhotodbSearchDialogThumbnails::updateHoverAt(const QPoint &point)
{
    PhotodbSearchDialogData *row = tileAt(point);
    if (!row) {
        clearHover();
        return;
    }
    // Moves within one tile stop here, so the costly measuring below runs only when the row
    // changes.
    if (row->id == m_hovered)
        return;
    m_hovered = row->id;
    setCursor(Qt::PointingHandCursor);
    // Both calls come before the positions change and repaint the places being left; the later
    // calls repaint the new ones.
    updateButtonRect();
    updateLabelRect();
    m_hoverColour = row->requestState == 2 ? QColor(255, 0, 0, 110) : QColor(255, 255, 255, 210);
    const int w = row->thumbnailWidth;
    const int h = row->thumbnailHeight;
    // Puts the 60 wide button up to 3 pixels from the tile's right edge: a width of 100 gives 40 -
    // 3 = 37, a width of 62 gives 2 - 1 = 1. On a tile narrower than 60 it sticks out to the left,
    // but not past the grid's edge.
    int d = w - 60;
    if (d > 0)
        d -= std::min(d / 2, 3);
    m_buttonX = std::max(0, row->tileX + d);
    const int e = (h - 24) / 2;
    m_buttonY = e < 1 ? row->tileY : row->tileY + std::min(e, 3);
    m_buttonY = std::min(m_buttonY, height() - 24);
    updateButtonRect();

    QString text = row->path;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    text += row->name;
    if (text.isEmpty()) {
        m_labelX = -1;
        return;
    }
    const int available = width() - 4;
    QString html;
    QString rest = text;
    const auto measure = [this](const QString &part) {
        QStaticText probe(part.toHtmlEscaped());
        probe.setTextFormat(Qt::RichText);
        probe.setTextOption(thumbnailgridNoWrap());
        probe.prepare(QTransform(), m_labelFont);
        return probe.size().width();
    };
    // Breaks a path that is too wide after its slashes, filling each line as far as it goes: if
    // six characters fit, "ab/cd/ef" becomes "ab/cd/" and "ef". The search starts one before the
    // last character, since a break after a final slash would leave an empty line.
    while (measure(rest) > available && rest.lastIndexOf(QLatin1Char('/'), rest.size() - 2) >= 0) {
        int cut = -1;
        // The step from k = 0 is handled apart because lastIndexOf() takes -1 as the last
        // character and would start over.
        for (int k = rest.lastIndexOf(QLatin1Char('/'), rest.size() - 2); k >= 0;
             k = k > 0 ? rest.lastIndexOf(QLatin1Char('/'), k - 1) : -1) {
            if (measure(rest.left(k + 1)) <= available) {
                cut = k;
                break;
            }
        }
        // Not even the first part fits. Cutting there anyway shortens the rest, so the outer loop
        // comes to an end.
        if (cut < 0)
            cut = rest.indexOf(QLatin1Char('/'));
        html += rest.left(cut + 1).toHtmlEscaped() + QStringLiteral("<br>");
        rest = rest.mid(cut + 1);
    }
    m_label.setText(html + rest.toHtmlEscaped());
    m_label.prepare(QTransform(), m_labelFont);
    m_labelWidth = std::min(int(std::ceil(m_label.size().width())) + 4, width());
    // Centred on the tile, then pushed inside the grid: a label 100 wide on a tile 64 wide at x 3
    // would start at -15 and starts at 0.
    m_labelX = qBound(0, row->tileX + (w - m_labelWidth) / 2, std::max(0, width() - m_labelWidth));
    m_labelHeight = int(std::ceil(m_label.size().height()));
    m_labelY = row->tileY + row->tileLineHeight - m_labelHeight;
    if (m_labelY < 0)
        m_labelY = 0;
    m_labelY = std::min(m_labelY, row->tileY + 3 + h);
    updateLabelRect();
}

void PhotodbSearchDialogThumbnails::clearHover()
{
    m_hovered = -1;
    unsetCursor();
    // The old places are repainted first; once x is -1 the update functions do nothing.
    if (m_buttonX != -1)
        updateButtonRect();
    if (m_labelX != -1)
        updateLabelRect();
    m_buttonX = -1;
    m_labelX = -1;
}

void PhotodbSearchDialogThumbnails::updateButtonRect()
{
    if (m_buttonX != -1)
        update(m_buttonX, m_buttonY, 60, 24);
}

void PhotodbSearchDialogThumbnails::updateLabelRect()
{
    if (m_labelX != -1)
        update(m_labelX, m_labelY, m_labelWidth, m_labelHeight);
}

void PhotodbSearchDialogThumbnails::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    for (int i = 0; i < m_tiles; ++i) {
        PhotodbSearchDialogData *row = m_rows->at(i);
        const QRect tile(row->tileX, row->tileY, row->thumbnailWidth, row->thumbnailHeight);
        // Skipped before pixmapOfSize(), which has to decode the picture.
        if (!tile.intersects(event->rect()))
            continue;
        if (row->thumbnailEntry)
            painter.drawPixmap(tile.topLeft(), row->thumbnailEntry->pixmapOfSize(tile.width(), tile.height()));
        else if (row->requestState == 1)
            drawCheckerboard(&painter, tile.x(), tile.y(), tile.width(), tile.height());
    }
    if (m_moreLine >= 0) {
        painter.setFont(m_moreFont);
        painter.drawStaticText(0, m_moreLine, m_moreText);
    }
    // Painted after the tiles because the label may reach over its neighbours. The button follows
    // on top, in keeping with mousePressEvent(), which tests it first.
    if (m_labelX != -1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_hoverColour);
        painter.drawRect(m_labelX, m_labelY, m_labelWidth, m_labelHeight);
        painter.setPen(Qt::black);
        painter.setFont(m_labelFont);
        painter.drawStaticText(m_labelX + 2, m_labelY, m_label);
    }
    if (m_buttonX != -1) {
        const int bx = m_buttonX;
        const int by = m_buttonY;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_hoverColour);
        painter.drawRect(bx, by, 60, 24);
        QPen grey(QColor(127, 127, 127), 2);
        grey.setCapStyle(Qt::RoundCap);
        painter.setPen(grey);
        // Two halves 30 pixels apart, each framed by a pair of brackets 24 wide: insert on the
        // left, save on the right.
        for (int left : {bx + 3, bx + 33}) {
            const int right = left + 24;
            painter.drawLine(left, by + 3, left, by + 21);
            painter.drawLine(right, by + 3, right, by + 21);
            painter.drawLine(left, by + 3, left + 3, by + 3);
            painter.drawLine(left, by + 21, left + 3, by + 21);
            painter.drawLine(right, by + 3, right - 3, by + 3);
            painter.drawLine(right, by + 21, right - 3, by + 21);
        }
        // The save half's letter and the insert half's plus, both in black.
        QFont letter = m_moreFont;
        letter.setPixelSize(20);
        painter.setFont(letter);
        painter.setPen(Qt::black);
        painter.drawText(QRect(QPoint(bx + 33, by + 3), QPoint(bx + 56, by + 20)), Qt::AlignCenter, QStringLiteral("S"));
        painter.drawLine(bx + 15, by + 7, bx + 15, by + 17);
        painter.drawLine(bx + 10, by + 12, bx + 20, by + 12);
    }
}

void PhotodbSearchDialogThumbnails::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_hovered == -1 || !m_dialog)
        return;
    const QPoint point = event->localPos().toPoint();
    // The button and label places belong to the hovered row, so a press on another tile must not
    // be tested against them.
    PhotodbSearchDialogData *row = tileAt(point);
    if (!row || row->id != m_hovered)
        return;
    if (event->button() == Qt::RightButton) {
        m_dialog->showRowMenu(event->globalPos(), row);
        return;
    }
    const QString relative = row->path + QLatin1Char('/') + row->name;
    const int x = point.x();
    const int y = point.y();
    // Offsets 0 to 29 from the button's left edge insert, 30 to 59 save, which matches the painted
    // halves.
    if (m_buttonX != -1 && x >= m_buttonX && x <= m_buttonX + 59 && y >= m_buttonY && y <= m_buttonY + 23) {
        if (x > m_buttonX + 29)
            m_dialog->saveItem(row->type, relative);
        else
            m_dialog->insertItem(row->type, relative);
    } else if (m_labelX != -1 && labelRect().contains(point)) {
        QClipboard *clipboard = QApplication::clipboard();
        clipboard->clear();
        clipboard->setText(relative);
    } else {
        m_dialog->showItem(row->type, relative);
    }
}

void PhotodbSearchDialogThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    updateHoverAt(event->pos());
}

void PhotodbSearchDialogThumbnails::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Outside the widget no more move events come to end the hover.
    clearHover();
}

} // namespace zt
