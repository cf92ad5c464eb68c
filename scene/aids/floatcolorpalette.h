#pragma once
// The floating colour palette: the strip of colour cells on the page scene,
// kept at its place in the view while the page is zoomed or scrolled.

#include <QGraphicsProxyWidget>
#include <QPoint>

namespace zt {

class ColorPalette;

class FloatColorPalette : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    FloatColorPalette();

    ColorPalette *palette() const { return m_palette; }
    // Keeps the palette's place in the first view of its scene, and moves it
    // back there.
    void rememberViewPos();
    void restoreViewPos();

private:
    ColorPalette *m_palette;
    QPoint m_viewPos;
    bool m_viewPosKnown = false;
};

} // namespace zt
