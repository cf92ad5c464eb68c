#pragma once
// The scene of one entry of "Detail položky": a free-hand scene that belongs to
// no document. The main window's pen, highlighter and eraser draw on it, the
// hand tool (and the select tool over a view that can scroll) pans, and a press
// on the window's edit overlay opens the picture editor. Live items (3D
// models, QR codes, glyph text) still get the presses. Without a graphics tool
// bar in the main window it takes no presses at all.

#include "scene/freehand/freehandscene.h"

#include <QPointer>

namespace zt {

class GVOverrideCursor;
class ShowItemDetail;

class ShowItemDetailScene : public FreeHandScene {
    Q_OBJECT
public:
    ShowItemDetailScene(ShowItemDetail *window, GVOverrideCursor *view);
    ~ShowItemDetailScene() override;

    // Panning until the next release, with the open hand over the view.
    void startPanning();
    bool isPanning() const { return m_panning; }

    // The drawing layer of the window.
    static constexpr int drawingLayer = 0;

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    ShowItemDetail *m_window;
    GVOverrideCursor *m_view;
    bool m_panning = false;
};

} // namespace zt
