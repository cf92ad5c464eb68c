#include "common/widgets/floatcolorpalettewidget.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"

#include <QColorDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include <cmath>

namespace zt {

QColor paletteColors[12] = {
    QColor(128, 0, 0),     QColor(128, 0, 128), // column 0: dark red, dark magenta
    QColor(255, 128, 0),   QColor(255, 192, 192), // orange, light pink
    QColor(255, 0, 255),   QColor(0, 255, 255), // magenta, cyan
    QColor(0, 0, 255),     QColor(255, 255, 0), // blue, yellow
    QColor(255, 0, 0),     QColor(0, 255, 0), // red, green
    QColor(0, 0, 0),       QColor(255, 255, 255), // black, white
};

namespace {

bool floatcolorpalettewidgetTablet()
{
    return prefs().flag(PrefTabletOpt);
}

int floatcolorpalettewidgetIndex(int cell)
{
    if (cell < 0)
        return -1;
    const int column = cell >> 16;
    const int row = cell & 0xffff;
    if (column > 5 || row > 1)
        return -1;
    return 2 * column + row;
}

// The square a cell's circle is drawn in, corners inclusive.
QRect floatcolorpalettewidgetCircle(int cell)
{
    const int column = cell >> 16;
    const int row = cell & 0xffff;
    return QRect(QPoint(44 * column + 8, 44 * row + 8), QPoint(44 * column + 43, 44 * row + 43));
}

} // namespace

FloatColorPaletteWidget::FloatColorPaletteWidget() : QWidget(nullptr)
{
    const QSize size = floatcolorpalettewidgetTablet() ? QSize(318, 97) : QSize(273, 97);
    setMinimumSize(size);
    setMaximumSize(size);
    setAttribute(Qt::WA_TranslucentBackground);
}

FloatColorPaletteWidget::~FloatColorPaletteWidget()
{
    delete blinkTimer;
}

QSize FloatColorPaletteWidget::sizeHint() const
{
    return QSize(273, 97);
}

int FloatColorPaletteWidget::cellAt(double x, double y)
{
    // Truncating divisions: a point just left of or above the first circles
    // still gives column or row 0 and fails the distance test.
    const int ix = int(x);
    const int iy = int(y);
    const int column = (ix - 4) / 44;
    const int row = (iy - 4) / 44;
    if (column < 0 || column > 5 || row < 0 || row > 1)
        return -1;
    const double dx = x - (44 * column + 26);
    const double dy = y - (44 * row + 26);
    if (dx * dx + dy * dy > 324)
        return -1;
    return cellOf(column, row);
}

QColor FloatColorPaletteWidget::cellColor(int cell)
{
    const int index = floatcolorpalettewidgetIndex(cell);
    return index < 0 ? QColor() : paletteColors[index];
}

void FloatColorPaletteWidget::setCellColor(int cell, const QColor &colour)
{
    const int index = floatcolorpalettewidgetIndex(cell);
    if (index >= 0)
        paletteColors[index] = colour;
}

bool FloatColorPaletteWidget::isCloseZone(int x, int y)
{
    // x is compared unsigned: any point left of the panel counts as well.
    const unsigned ux = unsigned(x);
    if (y > 13)
        return y > 96 || ux > 272u;
    return ux > 258u || y < 0;
}

void FloatColorPaletteWidget::stopBlinking()
{
    if (blinkTimer) {
        blinkTimer->stop();
        delete blinkTimer;
        blinkTimer = nullptr;
    }
}

void FloatColorPaletteWidget::markCell(int cell)
{
    stopBlinking();
    if (cell >= 0 && floatcolorpalettewidgetIndex(cell) >= 0) {
        if (markedCell < 0) {
            markedCell = cell;
            blinkOn = true;
            blinkTimer = new QBasicTimer;
            blinkTimer->start(100, this);
            update();
            return;
        }
        setCellColor(markedCell, cellColor(cell));
    }
    markedCell = -1;
    blinkOn = false;
    update();
}

bool FloatColorPaletteWidget::takeColorIntoMark(const QColor &colour)
{
    if (markedCell < 0)
        return false;
    stopBlinking();
    setCellColor(markedCell, colour);
    markedCell = -1;
    blinkOn = false;
    update();
    return true;
}

void FloatColorPaletteWidget::timerEvent(QTimerEvent *event)
{
    if (!blinkTimer || event->timerId() != blinkTimer->timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    blinkOn = !blinkOn;
    update();
}

void FloatColorPaletteWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int cell = cellAt(std::round(event->localPos().x()), std::round(event->localPos().y()));
    if (cell < 0)
        return;
    const bool grabbed = QWidget::mouseGrabber() == this;
    if (grabbed)
        releaseMouse();
    QColorDialog dialog(cellColor(cell));
    dialog.setWindowTitle(tr("Změň barvu"));
    // On the page the panel has no screen place of its own: its place is that
    // of the item hosting it in the page view.
    QPoint corner = mapToGlobal(QPoint(0, 0));
    if (QGraphicsProxyWidget *proxy = graphicsProxyWidget()) {
        QGraphicsScene *scene = proxy->scene();
        // The release of this press comes while the dialog runs and never
        // reaches the page: the item lets the mouse go now, or the page's
        // next press would still be taken for the palette's.
        if (scene && scene->mouseGrabberItem() == proxy)
            proxy->ungrabMouse();
        if (scene && !scene->views().isEmpty()) {
            QGraphicsView *view = scene->views().constFirst();
            corner = view->viewport()->mapToGlobal(view->mapFromScene(proxy->scenePos()));
        }
    }
    dialog.move(corner);
    execDialogOnStack(&dialog);
    if (grabbed)
        grabMouse();
    const QColor chosen = dialog.selectedColor();
    if (chosen.isValid()) {
        setCellColor(cell, chosen);
        update();
    }
}

void FloatColorPaletteWidget::paintEvent(QPaintEvent *)
{
    const int w = floatcolorpalettewidgetTablet() ? 317 : 272;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(148, 148, 148, 128));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w, 96)).adjusted(0, 0, 1, 1));

    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(0, 96, w, 96);
    painter.drawLine(0, 0, 0, 96);
    painter.drawLine(w, 0, w, 96);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 2; ++row) {
            const int cell = cellOf(column, row);
            painter.setBrush(cellColor(cell));
            painter.drawEllipse(floatcolorpalettewidgetCircle(cell));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The close cross in the top right corner.
    painter.drawLine(w - 2, 2, w - 12, 12);
    painter.drawLine(w - 3, 2, w - 12, 11);
    painter.drawLine(w - 2, 3, w - 11, 12);
    painter.drawLine(w - 2, 12, w - 12, 2);
    painter.drawLine(w - 3, 12, w - 12, 3);
    painter.drawLine(w - 2, 11, w - 11, 2);

    if (blinkOn && markedCell >= 0) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::yellow, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(floatcolorpalettewidgetCircle(markedCell));
    }
}

} // namespace zt
