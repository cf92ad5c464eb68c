#pragma once
// A strip of colour cells, one column or one row, from which a press picks a
// colour: cell 0 stands for no stroke (an invalid colour), cell 1 is the
// highlighter's black, and cells 2..17 mirror the sixteen custom colours of the
// standard colour dialog.

#include <QColor>
#include <QTableWidget>

namespace zt {

class ColorPalette : public QTableWidget {
    Q_OBJECT
public:
    explicit ColorPalette(QWidget *parent = nullptr);

    // A cell with a solid brush of the colour.
    void setColorCell(int row, int column, const QColor &colour);
    // Copies the colour dialog's custom colours into the cells after the first two.
    void loadCustomColors();
    // Copies those cells back into the custom colours, fully opaque.
    void saveCustomColors();
    // Turn a column into a row and back, keeping the cells in order.
    void makeHorizontal();
    void makeVertical();

    QSize minimumSizeHint() const override;

signals:
    void colorSelected(QColor colour, Qt::MouseButton mouseButton);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool isHorizontal() const { return rowCount() < columnCount(); }
    // The cell of custom colour n (the n + 2nd along the strip).
    QTableWidgetItem *customCell(int n) const;
    void transpose();
};

} // namespace zt
