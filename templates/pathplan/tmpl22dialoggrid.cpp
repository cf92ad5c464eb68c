/*
 * Keeps a table of card widgets in step with a column and a row count, places them by hand and
 * copies cards between such tables by drag and drop. Count changes go through rebuild, which adds
 * or deletes cells and ends in relayout. Cards enter through placeItem at a fixed place, or
 * through fillFirstEmpty, which adds a row when no cell is free. Pictures come from the owner, so
 * setOwner has to be called before cards are added. m_rows must change together with m_cells,
 * since relayout sizes the cells from the counts and not from the list.
 */
#include "templates/pathplan/tmpl22dialoggrid.h"

#include "templates/pathplan/tmpl22dialog.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QResizeEvent>

namespace zt {

Tmpl22DialogGrid::Tmpl22DialogGrid(QWidget *parent) : QWidget(parent)
{
    initialise();
}

// The counts are set before initialise runs, so its rebuild creates the cells at once; the other
// constructor starts with none.
Tmpl22DialogGrid::Tmpl22DialogGrid(int columns, int rows, QWidget *parent)
    : QWidget(parent), m_columns(columns), m_rows(rows)
{
    initialise();
}

void Tmpl22DialogGrid::initialise()
{
    m_aspect = 1.0;
    m_hAlign = 0;
    m_vAlign = 0;
    m_growWidth = false;
    m_growHeight = false;
    rebuild(false);
    setAcceptDrops(true);
}

void Tmpl22DialogGrid::addAcceptedKind(const QString &kind)
{
    if (!m_acceptedKinds.contains(kind))
        m_acceptedKinds << kind;
}

// The palette flag goes to cells created by this call; existing cells keep theirs. A smaller count
// deletes cells from the right end of the rows, with the cards in them.
void Tmpl22DialogGrid::setColumnCount(int count, bool palette)
{
    m_columns = count;
    rebuild(palette);
}

void Tmpl22DialogGrid::setRowCount(int count, bool palette)
{
    m_rows = count;
    rebuild(palette);
}

// Moves nothing by itself and takes effect at the next relayout. Negative means left or top, 0
// centred, positive right or bottom.
void Tmpl22DialogGrid::setCellAlignment(qint8 horizontal, qint8 vertical)
{
    m_hAlign = horizontal;
    m_vAlign = vertical;
}

void Tmpl22DialogGrid::setGrowWidth(bool grow)
{
    m_growWidth = grow;
    relayout();
}

void Tmpl22DialogGrid::setGrowHeight(bool grow)
{
    m_growHeight = grow;
    relayout();
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::newCell(bool palette)
{
    auto *cell = new Tmpl22DialogGridLabel(this);
    cell->setPalette(palette);
    connect(cell, &Tmpl22DialogGridLabel::clicked, this, &Tmpl22DialogGrid::on_item_clicked);
    return cell;
}

// Cells that fit the new size are left alone, so their cards survive. Going from 3 columns by 2
// rows to 4 by 1, row 0 gains a cell and row 1 is deleted. A negative count works as 0. Deletion
// is immediate, so a plain pointer to a removed cell must not be used afterwards.
void Tmpl22DialogGrid::rebuild(bool palette)
{
    const int columns = qMax(0, m_columns);
    const int rows = qMax(0, m_rows);
    for (int r = 0; r < rows; ++r) {
        if (r >= m_cells.size())
            m_cells.append(QList<Tmpl22DialogGridLabel *>());
        QList<Tmpl22DialogGridLabel *> &row = m_cells[r];
        while (row.size() < columns) {
            Tmpl22DialogGridLabel *cell = newCell(palette);
            // A child created after its parent was shown stays invisible until it is shown itself.
            cell->show();
            row.append(cell);
        }
        while (row.size() > columns)
            delete row.takeLast();
    }
    while (m_cells.size() > rows) {
        QList<Tmpl22DialogGridLabel *> &row = m_cells.last();
        while (!row.isEmpty())
            delete row.takeLast();
        m_cells.removeLast();
    }
    relayout();
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::cellAt(int column, int row) const
{
    if (column < 0 || row < 0 || row >= m_cells.size() || column >= m_cells.at(row).size())
        return nullptr;
    return m_cells.at(row).at(column);
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::lastCell() const
{
    if (m_cells.isEmpty() || m_cells.last().isEmpty())
        return nullptr;
    return m_cells.last().last();
}

QList<Tmpl22DialogGridLabel *> Tmpl22DialogGrid::allCells() const
{
    QList<Tmpl22DialogGridLabel *> out;
    for (const QList<Tmpl22DialogGridLabel *> &row : m_cells)
        out += row;
    return out;
}

QRect Tmpl22DialogGrid::cellRect(int column, int row) const
{
    const Tmpl22DialogGridLabel *cell = cellAt(column, row);
    return cell ? cell->geometry() : QRect();
}

// Takes the cell size from the other side of the widget: the width follows from the height and the
// height from the width. With 10 columns, 1 row, a height of 64 and aspect 1 the width is 640.
QSize Tmpl22DialogGrid::contentSize() const
{
    if (m_columns <= 0 || m_rows <= 0)
        return QSize(0, 0);
    const int w = int(m_columns * (height() / m_rows) / m_aspect);
    const int h = int(m_rows * (width() / m_columns) * m_aspect);
    return QSize(w, h);
}

// Fits the largest cells of the given aspect into the widget. At 300 by 200 with 4 columns, 3 rows
// and aspect 1, the slot is 75 by 66; the height is the tighter side, so the cells become 66 by
// 66. That leaves 36 and 2 pixels, and a centred block starts at 18, 1.
void Tmpl22DialogGrid::relayout()
{
    if (width() < 1 || height() < 1 || m_columns <= 0 || m_rows <= 0)
        return;
    // The minimum sizes are raised before width and height are read, because Qt enlarges a widget
    // at once when it is below its new minimum. That can enter relayout again through resizeEvent.
    if (m_growWidth)
        setMinimumWidth(contentSize().width());
    if (m_growHeight)
        setMinimumHeight(contentSize().height());
    int cellW = width() / m_columns;
    int cellH = height() / m_rows;
    // Both branches shorten the side that is too long for the aspect. At aspect 2 a slot of 20 by
    // 100 would allow a width of 50, so the height drops to 40.
    if (m_aspect > 1.0) {
        const int w = int(cellH / m_aspect);
        if (cellW < w)
            cellH = int(m_aspect * cellW);
        else
            cellW = w;
    } else {
        const int h = int(m_aspect * cellW);
        if (cellH < h)
            cellW = int(cellH / m_aspect);
        else
            cellH = h;
    }
    const int freeW = width() - m_columns * cellW;
    const int freeH = height() - m_rows * cellH;
    const int left = m_hAlign < 0 ? 0 : (m_hAlign == 0 ? freeW / 2 : freeW);
    const int top = m_vAlign < 0 ? 0 : (m_vAlign == 0 ? freeH / 2 : freeH);
    for (int r = 0; r < m_cells.size(); ++r) {
        for (int c = 0; c < m_cells.at(r).size(); ++c) {
            Tmpl22DialogGridLabel *cell = m_cells.at(r).at(c);
            cell->move(left + c * cellW, top + r * cellH);
            cell->setFixedSize(cellW, cellH);
            // Named after its place, so a test of the running program finds it.
            cell->setObjectName(QStringLiteral("cell_%1_%2").arg(c).arg(r));
        }
    }
}

// With shrink, the rows at the bottom without a card are deleted too. In one column holding A,
// nothing, B, the order becomes A, B, nothing; the first empty place is row 2, column 0, so row 2
// goes. A partly filled row stays, and without a single card all rows go.
void Tmpl22DialogGrid::compact(bool shrink)
{
    // The filled cards move to the front in their order, the cell widgets
    // changing places in the lists (the relayout then moves them).
    QList<Tmpl22DialogGridLabel *> filled;
    QList<Tmpl22DialogGridLabel *> empty;
    for (Tmpl22DialogGridLabel *cell : allCells())
        (cell->isFree() ? empty : filled).append(cell);
    const QList<Tmpl22DialogGridLabel *> order = filled + empty;
    int index = 0;
    int emptyRow = -1;
    int emptyColumn = -1;
    for (int r = 0; r < m_cells.size(); ++r) {
        for (int c = 0; c < m_cells.at(r).size(); ++c) {
            // index counts places in reading order, so here it has reached the first empty one. If
            // all cells are filled, emptyRow stays -1 and no row is removed.
            if (index == filled.size() && emptyRow < 0) {
                emptyRow = r;
                emptyColumn = c;
            }
            m_cells[r][c] = order.at(index++);
        }
    }
    if (shrink && emptyRow >= 0) {
        while (!m_cells.isEmpty()) {
            const int last = m_cells.size() - 1;
            if (!(emptyRow < last || (emptyRow == last && emptyColumn == 0)))
                break;
            qDeleteAll(m_cells.takeLast());
            // Without this the next rebuild would bring the deleted row back.
            --m_rows;
        }
    }
    relayout();
}

// Searches in reading order, hidden cells included. With 4 columns and 4 cards the fifth opens row
// 1, whose other three cells stay hidden until a card is put in them. The caller still has to set
// source, alternative and angle.
Tmpl22DialogGridLabel *Tmpl22DialogGrid::fillFirstEmpty(const QPixmap &image, const QString &kind, bool palette)
{
    for (const QList<Tmpl22DialogGridLabel *> &row : m_cells) {
        for (Tmpl22DialogGridLabel *cell : row) {
            if (cell->isFree()) {
                cell->setImage(image);
                cell->setKind(kind);
                cell->show();
                cell->setPalette(palette);
                return cell;
            }
        }
    }
    ++m_rows;
    QList<Tmpl22DialogGridLabel *> row;
    const int columns = qMax(1, m_columns);
    for (int c = 0; c < columns; ++c) {
        Tmpl22DialogGridLabel *cell = newCell(false);
        if (c > 0)
            cell->hide();
        row.append(cell);
    }
    m_cells.append(row);
    Tmpl22DialogGridLabel *first = row.first();
    first->setImage(image);
    first->setKind(kind);
    first->show();
    first->setPalette(palette);
    relayout();
    return first;
}

QPixmap Tmpl22DialogGrid::loadImage(const QString &source) const
{
    return m_owner ? m_owner->cardImage(source) : QPixmap();
}

QString Tmpl22DialogGrid::imported(const QString &source) const
{
    return m_owner ? m_owner->importCardImage(source) : source;
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::appendItem(const QString &source, const QString &alternative,
                                                    const QString &kind, bool palette, bool import)
{
    // An unturned card: its angle stays 0.
    return appendTurnedItem(source, alternative, 0, kind, palette, import);
}

// The import comes first, since the picture is then loaded by the source it returns. The
// alternative is shown only outside a palette and is stored as given, without an import.
Tmpl22DialogGridLabel *Tmpl22DialogGrid::appendTurnedItem(const QString &source, const QString &alternative,
                                                          int angle, const QString &kind, bool palette, bool import)
{
    const QString src = import ? imported(source) : source;
    const bool alt = !palette && !alternative.isEmpty();
    const QPixmap image = Tmpl22DialogGridLabel::turned(loadImage(alt ? alternative : src), angle);
    Tmpl22DialogGridLabel *cell = fillFirstEmpty(image, kind, palette);
    cell->setKind(kind);
    cell->setSrc(src);
    cell->setAltSrc(alternative);
    cell->setShowsAlt(alt);
    cell->setAngle(angle);
    return cell;
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::appendCommand(const QString &source, const QString &alternative,
                                                       const QString &kind, const QString &action, bool palette,
                                                       bool import)
{
    Tmpl22DialogGridLabel *cell = appendItem(source, alternative, kind, palette, import);
    cell->setAction(action);
    return cell;
}

void Tmpl22DialogGrid::placeItem(int column, int row, const QString &source, const QString &alternative, int angle,
                                 const QString &kind, bool palette, bool import)
{
    Tmpl22DialogGridLabel *cell = cellAt(column, row);
    // Leaving before the import means that no file is copied for a place outside the grid.
    if (!cell)
        return;
    const QString src = import ? imported(source) : source;
    const bool alt = !palette && !alternative.isEmpty();
    const QPixmap image = Tmpl22DialogGridLabel::turned(loadImage(alt ? alternative : src), angle);
    // The card is emptied first, so that a figure it held does not turn the
    // new, already turned picture once more.
    cell->setImage(QPixmap());
    cell->setImage(image);
    cell->setKind(kind);
    cell->setAngle(angle);
    cell->setSrc(src);
    cell->setAltSrc(alternative);
    cell->setPalette(palette);
    cell->setShowsAlt(alt);
    cell->show();
}

void Tmpl22DialogGrid::emptyCell(int column, int row)
{
    if (Tmpl22DialogGridLabel *cell = cellAt(column, row))
        cell->setImage(QPixmap());
}

void Tmpl22DialogGrid::replaceSource(const QString &newSourceGiven, const QString &oldSourceGiven)
{
    // Copies: a caller may pass the source of one of the cards renamed here.
    const QString newSource = newSourceGiven;
    const QString oldSource = oldSourceGiven;
    for (Tmpl22DialogGridLabel *cell : allCells()) {
        if (cell->src() != oldSource)
            continue;
        cell->setSrc(newSource);
        if (cell->altSrc().isEmpty()) {
            const QPixmap image = loadImage(newSource);
            if (!image.isNull()) {
                cell->setImage(image);
            } else {
                // A missing picture still keeps what the card stands for.
                const QString kind = cell->kind(), alt = cell->altSrc(), action = cell->action();
                const int angle = cell->angle();
                // Kind, alternative, action and angle were read before this call, because setting
                // a null picture is also how emptyCell clears a card.
                cell->setImage(QPixmap());
                cell->setKind(kind);
                cell->setSrc(newSource);
                cell->setAltSrc(alt);
                cell->setAction(action);
                cell->setAngle(angle);
            }
        }
    }
}

// Cards are found by their source, not by their old alternative. If the new picture cannot be
// loaded, the alternative is still stored and the card goes on showing its present picture.
void Tmpl22DialogGrid::replaceAltSource(const QString &newAlternativeGiven, const QString &sourceGiven)
{
    const QString newAlternative = newAlternativeGiven;
    const QString source = sourceGiven;
    for (Tmpl22DialogGridLabel *cell : allCells()) {
        if (cell->src() != source)
            continue;
        cell->setAltSrc(newAlternative);
        const QPixmap image = loadImage(newAlternative);
        if (!image.isNull())
            cell->setImage(image);
    }
}

void Tmpl22DialogGrid::on_item_clicked(Tmpl22DialogGridLabel *item)
{
    if (item && item->isFilled())
        emit item_clicked(item);
}

void Tmpl22DialogGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Accepts whatever is dragged in, because Qt delivers a drop only after the drag was accepted;
// dropCard decides whether the card fits.
void Tmpl22DialogGrid::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void Tmpl22DialogGrid::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

Tmpl22DialogGridLabel *Tmpl22DialogGrid::cellUnder(const QPoint &pos) const
{
    for (Tmpl22DialogGridLabel *cell : allCells()) {
        // Hidden cells have a geometry too and would otherwise catch drops where nothing is seen.
        if (!cell->isHidden() && cell->geometry().contains(pos))
            return cell;
    }
    return nullptr;
}

// A filled target is overwritten. A palette target takes no copy, yet the result is true, so a
// card dragged from a bar onto a palette that accepts its kind disappears from the bar.
bool Tmpl22DialogGrid::dropCard(Tmpl22DialogGridLabel *source, const QPoint &pos)
{
    if (!source || !source->isFilled())
        return false;
    Tmpl22DialogGridLabel *target = cellUnder(pos);
    // A card dropped on itself has to be refused, or it would be emptied below before being
    // copied.
    if (!target || target == source || !m_acceptedKinds.contains(source->kind()))
        return false;
    if (!target->isPalette()) {
        // Emptied first, so that a figure it held does not turn the picture.
        target->setImage(QPixmap());
        target->setImage(source->image());
        target->setKind(source->kind());
        target->setAngle(source->angle());
        target->setSrc(source->src());
        target->setAltSrc(source->altSrc());
        target->setShowsAlt(source->showsAlt());
        target->setAction(source->action());
        target->show();
        // The source has not been emptied by this method, so listeners are called while both cards
        // are filled.
        emit item_dropped(target);
    }
    return true;
}

void Tmpl22DialogGrid::dropEvent(QDropEvent *event)
{
    // The source is null for a drag from another program, and the cast gives null for other kinds
    // of widget; dropCard refuses both.
    auto *source = qobject_cast<Tmpl22DialogGridLabel *>(event->source());
    if (dropCard(source, event->pos()))
        event->acceptProposedAction();
    else
        event->ignore();
}

} // namespace zt
