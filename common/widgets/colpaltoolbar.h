#pragma once
// The colour tool bars: a pen-dot button, a pen-width slider, the foreground
// (pen) and background (brush) colour chooser, a palette button and a colour
// palette, filled into a QToolBar. ColPalToolBar is the common controller and
// only keeps the values; the main window's variant (ColPalToolBarMainWindow)
// remembers them per tool and applies them to the selected page items, and
// ColPalToolBarSimple serves the image editor.

#include <QColor>
#include <QObject>

class QPixmap;
class QSlider;
class QToolBar;
class QToolButton;
class QWidget;

namespace zt {

class ColorPalette;
class FgBgColChooser;

class ColPalToolBar : public QObject {
    Q_OBJECT
public:
    ColPalToolBar(QToolBar *toolBar, bool horizontal);
    ~ColPalToolBar() override;

    QColor penColor() const;
    QColor brushColor() const;
    int penWidth() const;
    // Sets the slider (whose signal then does the rest).
    void setPenWidth(int width);
    QSlider *penWidthSlider() const { return widthSlider; }

    // The chooser's foreground (pen) becomes the colour; the pen dot follows.
    virtual void setPenColor(QColor color);
    // The chooser's background (brush) becomes the colour.
    virtual void setBrushColor(QColor color);

    // The chooser's pen side is selected (after construction and after its
    // foreground button was clicked), else its brush side.
    bool isPenSideSelected() const { return penSideSelected; }

    QToolBar *bar() const { return toolBar; }
    QToolButton *penDotButton() const { return m_penDotButton; }
    FgBgColChooser *chooser() const { return m_chooser; }
    ColorPalette *palette() const { return m_palette; }
    QToolButton *paletteButton() const { return m_paletteButton; }
    QPixmap *dotPixmap() const { return m_dotPixmap; }

signals:
    void penWidthChanged(int penWidth);
    void selPenColorDotClicked();
    void selPenColorClicked();
    void selBrushColorClicked();
    void penColorChanged(QColor color);
    void bgColorChanged(QColor color);

public slots:
    void slot_selPenColor_clicked();
    void slot_selBrushColor_clicked();
    void slot_penColorSetByUser();
    void slot_brushColorSetByUser();
    // A palette cell or the dropper: with the left button to the selected side,
    // with another button to the other side; no colour is transparent black.
    void slot_colorSelected(QColor color, Qt::MouseButton mouseButton);

private slots:
    void slot_selPenColorDot_clicked();
    void slot_orientationChanged(Qt::Orientation orientation);
    void slot_selPenWidth_valueChanged(int val);
    void slot_paletteButton_clicked();

protected:
    void drawPenDot();

    QToolBar *toolBar;
    QToolButton *m_penDotButton = nullptr;
    QSlider *widthSlider = nullptr;
    FgBgColChooser *m_chooser = nullptr;
    ColorPalette *m_palette = nullptr;
    QToolButton *m_paletteButton = nullptr;
    QPixmap *m_dotPixmap = nullptr;
    bool penSideSelected = true;
};

// The image editor's colour bar: it keeps the values and asks for a pen colour
// when the pen dot is clicked.
class ColPalToolBarSimple : public ColPalToolBar {
    Q_OBJECT
public:
    ColPalToolBarSimple(QToolBar *toolBar, bool horizontal);

private slots:
    void slot_selPenColorDotClicked();
};

} // namespace zt
