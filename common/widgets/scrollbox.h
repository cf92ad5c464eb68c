#pragma once
// Touch-friendly strips of tool buttons inside a tool bar: a one-row (or
// one-column) table whose cells hold large buttons for the box's actions,
// scrolled with the finger. A button is triggered by a tap or by holding it
// for half a second; dragging it along the strip scrolls, dragging it across
// the strip takes a half-transparent copy of its icon along: dropped inside the
// strip the button moves to that cell, dropped outside it leaves a floating
// copy of the button on the screen. A vertical box may hide the rows of its
// actions marked "h" behind an arrow row.
//
// Actions are the box's QWidget actions. Their property "t" (int) is a tool
// number, "h" (bool) marks a row hidden while the box is collapsed.

#include "common/widgets/colorpalette.h"
#include "common/widgets/floatcolorpalettewidget.h"
#include "common/widgets/qskineticscroller.h"
#include "common/tables/toolid.h"

#include <QHash>
#include <QPoint>
#include <QSize>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <functional>

class QLabel;
class QToolBar;

namespace zt {

class ScrollBoxBut;
class ScrollBoxFloat;

class ScrollBox : public QTableWidget {
    Q_OBJECT
public:
    ScrollBox(QToolBar *toolBar, const QSize &iconSize, const QSize &buttonSize, bool syncChecked);
    ~ScrollBox() override;

    // Stores the sizes and rebuilds when either differs.
    void setSizes(const QSize &iconSize, const QSize &buttonSize);
    // Vertical tool bars only: -1 all rows and no arrow, 0 collapsed, 1 expanded.
    void setExpanded(int state);
    int expandState() const { return m_expandState; }
    // The button of the tool gets the highlight (tool numbers 0..17).
    void highlightTool(int tool);
    int highlightedTool() const { return m_highlightedTool; }
    // The action of the button in the cell; null for a cell without one.
    QAction *actionAt(int index) const;
    ScrollBoxBut *buttonAt(int index) const;
    ScrollBoxBut *buttonForAction(QAction *action) const;
    ScrollBoxBut *toolButton(int tool) const;
    // The screen point of the middle of the right edge of the action's button;
    // (0, 0) when no button shows it.
    QPoint buttonCenterGlobal(QAction *action) const;
    Qt::Orientation toolBarOrientation() const;
    QsKineticScroller &kineticScroller() { return scroller; }
    // The arrow row's button of a vertical box; null otherwise.
    QToolButton *arrowButton() const;
    // The floating copy of the action; null when there is none.
    ScrollBoxFloat *floatFor(QAction *action) const { return floats.value(action); }
    int floatCount() const { return floats.size(); }

    // Where the boxes learn the program's current tool (for the highlight of
    // a synchronised box; 0 while unset) and whether a floating copy is over
    // the delete button (it is dropped there; false while unset). The main
    // window sets both.
    static void setCurrentToolSource(std::function<int()> source);
    static void setTrashHover(std::function<bool(const QPoint &globalPos)> hover);
    static int currentTool();
    static bool hoverTrash(const QPoint &globalPos);

    // The floating copy is dropped: gone, or back into the box.
    void removeFloat(ScrollBoxFloat *copy);
    void dropFloatBack(ScrollBoxFloat *copy);

public slots:
    // Rebuilds the cells from the actions.
    void init();
    // A button dragged out of its cell was released at the screen point.
    void buttonRelease(int buttonIndex, QPoint releaseGlobalPos);

private slots:
    void slot_currentCellChanged(int currentRow, int currentColumn);
    void slot_actionToggled(bool checked);
    void slot_arrowClicked();

private:
    friend class ScrollBoxBut;
    bool isVertical() const;
    int actionCellCount() const;
    void layoutButtons(const QList<QAction *> &list, int start);
    void buildArrowRow();
    void moveButton(int from, const QPoint &contentsPoint);

    QToolBar *toolBar;
    QSize m_iconSize;
    QSize m_buttonSize;
    bool syncChecked;
    QsKineticScroller scroller;
    QHash<QAction *, ScrollBoxFloat *> floats;
    ScrollBoxBut *toolButtons[ToolIdCount] = {};
    int m_highlightedTool = 0;
    int m_expandState = -1;
};

class ScrollBoxBut : public QToolButton {
    Q_OBJECT
public:
    ScrollBoxBut(int index, int tool, ScrollBox *box);
    ~ScrollBoxBut() override;

    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted; }
    int cellIndex() const { return index; }
    int toolNumber() const { return tool; }
    QLabel *dragLabelWidget() const { return dragLabel; }
    bool isClickPending() const { return clickTimer.isActive(); }

public slots:
    void slot_sbValueChanged();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    int index;
    int tool;
    ScrollBox *box;
    int pressX = 0;
    int pressY = 0;
    QTimer clickTimer;
    QLabel *dragLabel = nullptr;
    int dragOffsetX = 0;
    int dragOffsetY = 0;
    int dragState = -1;
    bool highlighted = false;
};

class ScrollBoxFloat : public QToolButton {
    Q_OBJECT
public:
    explicit ScrollBoxFloat(ScrollBox *box);

protected:
    bool event(QEvent *e) override;

private:
    ScrollBox *box;
    int pressX = 0;
    int pressY = 0;
    bool moved = false;
};

// The pop-up colour palette: the palette's twelve circles, of which a single
// click picks a colour after the double-click interval and closes the pop-up;
// a double click picks none and opens the colour dialog for the circle. It
// also closes on a press outside the panel and when it loses activation.
class ScrollBoxColPal : public FloatColorPaletteWidget {
    Q_OBJECT
public:
    ScrollBoxColPal();

signals:
    void colorSelected(QColor color);

protected:
    bool event(QEvent *e) override;
    void timerEvent(QTimerEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void emitSelection();

    bool doubleClicked = false;
    int clickTimerId = 0;
    int pressedButtons = 0;
    QColor selectedColor;
};

} // namespace zt
