#pragma once
// What the page scene asks of the web views on a page while the user zooms or
// draws. The web-view item base implements it; the scene finds its web views by
// this face and drives them through it.

#include <QPainter>

namespace zt {

class FastDrawingWebView {
public:
    virtual ~FastDrawingWebView();

    // Fast drawing begins: drop an item-size cache (unless the hints are
    // suspended) and repaint.
    virtual void dropCache() = 0;
    // Fast drawing has ended: repaint from a fresh rendering when the cache no
    // longer fits the zoom; true when a repaint was started.
    virtual bool finishFastDrawing() = 0;

    // Render-hint suspension around a zoom: 0 not suspended, 1 suspended,
    // -1 suspended and a repaint was asked meanwhile.
    int hintSuspension = 0;
    // The hints the scene saved when it suspended them.
    QPainter::RenderHints rememberedHints;
    // Whether the view holds a cached picture of its page.
    virtual bool hasCachedImage() const = 0;
    virtual QPainter::RenderHints renderHints() const = 0;
    virtual void setRenderHints(QPainter::RenderHints hints) = 0;
    // Repaints the whole item.
    virtual void repaintWhole() = 0;
};

} // namespace zt
