#pragma once
// The scene of the group and area detail windows: a free-hand scene that
// belongs to no document. The main window's pen, highlighter and eraser draw on
// it, the hand tool (and the select tool over a view that can scroll) pans, and
// its items see the mouse only with Shift held, except 3D models and QR codes
// under the select tool. Without a graphics tool bar in the main window it takes
// no presses at all.

#include "scene/freehand/freehandscene.h"

namespace zt {

class DetailDialog;

class ShowGroupDetailScene : public FreeHandScene {
    Q_OBJECT
public:
    ShowGroupDetailScene(DetailDialog *window, QGraphicsView *view);
    ~ShowGroupDetailScene() override;

    // Panning until the next release, with the open hand over the view.
    void startPanning();
    bool isPanning() const { return m_panning; }

    // The drawing layer of the window.
    static constexpr int drawingLayer = 0;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    DetailDialog *m_window;
    QGraphicsView *m_view;
    bool m_panning = false;
    bool m_livePress = false;
};

} // namespace zt
