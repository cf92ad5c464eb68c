#pragma once
// The panel of twelve colour circles, six columns of two, that the floating
// palette on the page hosts and the tool bars' colour pop-ups derive from.
// Every such panel shows the same program-wide table of colours.

#include <QBasicTimer>
#include <QColor>
#include <QWidget>

namespace zt {

// The colours of the palette circles: cell (column c, row r) uses entry 2c + r.
// Changed by the colour dialog and the dropper; kept until the program ends.
extern QColor paletteColors[12];

class FloatColorPaletteWidget : public QWidget {
    Q_OBJECT
public:
    FloatColorPaletteWidget();
    ~FloatColorPaletteWidget() override;

    QSize sizeHint() const override;

    // A cell is (column << 16) | row; -1 is no cell.
    static int cellOf(int column, int row) { return (column << 16) | row; }
    // The circle under the point (widget coordinates), -1 between and outside
    // the circles.
    static int cellAt(double x, double y);
    static QColor cellColor(int cell);
    static void setCellColor(int cell, const QColor &colour);
    // The point (rounded) lies outside the panel or on its close cross.
    static bool isCloseZone(int x, int y);

    // The dropper's mark: a first cell is marked and blinks; marking another
    // cell copies that cell's colour into the marked one and clears the mark;
    // -1 clears it.
    void markCell(int cell);
    // The marked cell takes the colour and the mark is cleared; false when
    // no cell is marked.
    bool takeColorIntoMark(const QColor &colour);
    int markedCellIndex() const { return markedCell; }
    bool isBlinkOn() const { return blinkOn; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void stopBlinking();

    int markedCell = -1;
    bool blinkOn = false;
    // Present only while a cell is marked.
    QBasicTimer *blinkTimer = nullptr;
};

} // namespace zt
