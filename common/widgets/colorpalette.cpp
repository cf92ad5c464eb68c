/*
 * Keeps a strip of table items whose background role holds the colour, and both painting and
 * picking read it from there. The constructor builds a column; makeHorizontal and makeVertical
 * move the same items to the other axis, and customCell finds a custom colour in either shape.
 * loadCustomColors and saveCustomColors exchange these cells with the custom colours that
 * QColorDialog keeps for the whole application. A press looks up the cell under the pointer and
 * emits its colour with the mouse button, leaving the receiver to decide what it is for.
 */
#include "common/widgets/colorpalette.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <cmath>

namespace zt {

namespace {

const int colorpaletteCellCount = 18;
const int colorpaletteCustomCount = 16;

QTableWidgetItem *colorpaletteCell(const QVariant &background)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::NoItemFlags);
    item->setSizeHint(QSize(30, 30));
    item->setData(Qt::BackgroundRole, background);
    return item;
}

// White with a black square outline and both diagonals: "no stroke".
QPixmap colorpaletteNoStrokePicture()
{
    QPixmap picture(30, 30);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 28, 28);
    painter.drawLine(1, 1, 28, 28);
    painter.drawLine(1, 28, 28, 1);
    return picture;
}

// The colour a cell's background stands for: a plain colour, a solid brush's
// colour, otherwise (the textured no-stroke cell) an invalid colour.
QColor colorpaletteCellColor(const QTableWidgetItem *item, bool anyBrush)
{
    const QVariant background = item->data(Qt::BackgroundRole);
    // Both types occur: loadCustomColors stores a plain QColor, while setColorCell and the
    // constructor store a QBrush.
    if (background.userType() == QMetaType::QColor)
        return background.value<QColor>();
    if (background.userType() == QMetaType::QBrush) {
        const QBrush brush = background.value<QBrush>();
        // A textured brush has a colour too, so without anyBrush the style must be tested, or the
        // no-stroke cell would be reported as a real colour.
        if (anyBrush || brush.style() == Qt::SolidPattern)
            return brush.color();
    }
    return QColor();
}

} // namespace

ColorPalette::ColorPalette(QWidget *parent)
    : QTableWidget(colorpaletteCellCount, 1, parent)
{
    auto *noStroke = colorpaletteCell(QBrush(colorpaletteNoStrokePicture()));
    noStroke->setToolTip(tr("Žádný tah"));
    noStroke->setStatusTip(tr("Žádný tah"));
    setItem(0, 0, noStroke);

    auto *highlighter = colorpaletteCell(QBrush(Qt::black, Qt::SolidPattern));
    highlighter->setToolTip(tr("Zvýrazňovač"));
    highlighter->setStatusTip(tr("Zvýrazňovač"));
    setItem(1, 0, highlighter);

    for (int row = 2; row < colorpaletteCellCount; ++row)
        setColorCell(row, 0, Qt::white);

    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The strip sizes its cells itself (resizeEvent); the style's minimum
    // section size would widen a 30-pixel cell.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ColorPalette::setColorCell(int row, int column, const QColor &colour)
{
    setItem(row, column, colorpaletteCell(QBrush(colour, Qt::SolidPattern)));
}

QTableWidgetItem *ColorPalette::customCell(int n) const
{
    // The first two cells are not custom colours, so n = 0 lies at index 2 and n = 15 at index 17.
    return isHorizontal() ? item(0, n + 2) : item(n + 2, 0);
}

void ColorPalette::loadCustomColors()
{
    for (int n = qMin(colorpaletteCustomCount, QColorDialog::customCount()) - 1; n >= 0; --n) {
        const QColor colour = QColorDialog::customColor(n);
        if (QTableWidgetItem *cell = customCell(n))
            cell->setData(Qt::BackgroundRole, colour);
        else if (isHorizontal())
            setItem(0, n + 2, colorpaletteCell(colour));
        else
            setItem(n + 2, 0, colorpaletteCell(colour));
    }
}

void ColorPalette::saveCustomColors()
{
    for (int n = qMin(colorpaletteCustomCount, QColorDialog::customCount()) - 1; n >= 0; --n) {
        const QTableWidgetItem *cell = customCell(n);
        // A missing cell is saved as black, because an invalid colour has zero red, green and
        // blue.
        const QColor colour = cell ? colorpaletteCellColor(cell, true) : QColor();
        QColorDialog::setCustomColor(n, QColor::fromRgb(colour.rgb()));
    }
}

void ColorPalette::transpose()
{
    const int rows = rowCount();
    const int columns = columnCount();
    // Shrinking the table deletes the items in the removed rows or columns, so all of them are
    // taken out, and owned here, before the counts change. An 18 x 1 strip becomes 1 x 18, and the
    // item from (5, 0) lands at (0, 5).
    QVector<QTableWidgetItem *> taken(rows * columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            taken[r * columns + c] = takeItem(r, c);
    }
    setRowCount(columns);
    setColumnCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (QTableWidgetItem *cell = taken.at(r * columns + c))
                setItem(c, r, cell);
        }
    }
}

void ColorPalette::makeHorizontal()
{
    // A strip that already lies in a row is left alone, so repeated calls are harmless, and a
    // table without columns is not turned.
    if (columnCount() < rowCount() && columnCount() >= 1)
        transpose();
}

void ColorPalette::makeVertical()
{
    if (rowCount() < columnCount() && rowCount() >= 1)
        transpose();
}

QSize ColorPalette::minimumSizeHint() const
{
    return QSize(1, 1);
}

void ColorPalette::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event);
    if (columnCount() > 0) {
        // Integer division leaves any remainder as an empty edge: 540 pixels over 18 columns give
        // 30 each, while 550 also give 30 with 10 left over.
        const int width = this->width() / columnCount();
        for (int c = 0; c < columnCount(); ++c)
            setColumnWidth(c, width);
    }
    if (rowCount() > 0) {
        const int height = this->height() / rowCount();
        for (int r = 0; r < rowCount(); ++r)
            setRowHeight(r, height);
    }
}

void ColorPalette::mousePressEvent(QMouseEvent *event)
{
    const int x = int(std::lround(event->localPos().x()));
    const int y = int(std::lround(event->localPos().y()));
    const int column = columnAt(x);
    const int row = rowAt(y);
    // columnAt and rowAt return -1 outside the cells, for instance on that leftover edge, and such
    // a press emits nothing.
    const QTableWidgetItem *cell = row >= 0 && column >= 0 ? item(row, column) : nullptr;
    if (!cell)
        return;
    emit colorSelected(colorpaletteCellColor(cell, false), event->button());
}

} // namespace zt
