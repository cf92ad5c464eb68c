#pragma once
// The floating colour palette: the panel of twelve colour circles on the page
// scene, kept at its place and size on the screen while the page is zoomed or
// scrolled. A click on a circle makes its colour the pen colour, a right click
// the brush colour; a circle dragged onto the page fills what lies there; the
// dropper marks a circle and puts the colour it picks into it.

#include <QGraphicsProxyWidget>
#include <QPixmap>
#include <QPoint>

namespace zt {

class FloatColorPaletteWidget;

// The panel of the floating palette while one exists.
extern FloatColorPaletteWidget *currentFloatPaletteWidget;

// The dropper picked the colour from the page: the marked circle of the
// floating palette takes it; false when there is no palette or no mark.
bool floatPaletteTakeColor(const QColor &colour);
// Any tool but the dropper (8) clears the palette's mark.
void floatPaletteToolChanged(int tool);

class FloatColorPalette : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    FloatColorPalette();
    ~FloatColorPalette() override;

    FloatColorPaletteWidget *paletteWidget() const { return m_widget; }
    // Keeps the palette's place in the page view's viewport, and moves it
    // back there.
    void rememberViewPos();
    void restoreViewPos();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // Drops the colour at the scene point: the free-hand picture there, or
    // else the page item on top.
    void dropColor(const QPointF &scenePos, const QColor &colour);

    int pressedCell = -1;
    QPixmap dropCursor;
    QPoint viewPos;
    FloatColorPaletteWidget *m_widget;
    bool m_cursorShown = false;
};

} // namespace zt
