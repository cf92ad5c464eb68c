#pragma once
// The scene of the slide show: a free-hand scene that belongs to no document,
// drawn on with the main window's pen, highlighter and eraser. Each file shown
// gets a drawing layer of its own, numbered in the order the files came.

#include "scene/freehand/freehandscene.h"

#include <QGraphicsPixmapItem>

namespace zt {

class SlideShowInstance;

class SlideShowScene : public FreeHandScene {
    Q_OBJECT
public:
    explicit SlideShowScene(QGraphicsView *view);

    // The drawing layer of the slide shown.
    int currentPageId() override { return m_layer; }
    void setCurrentLayer(int layer) { m_layer = layer; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int m_layer = 0;
    int m_pressTool = -1;
};

// The picture of a slide; a press plays or opens the entry.
class SlideShowPixmap : public QGraphicsPixmapItem {
public:
    SlideShowPixmap(const QPixmap &pixmap, SlideShowInstance *show);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    SlideShowInstance *m_show;
};

} // namespace zt
