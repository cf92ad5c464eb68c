#pragma once
// A page of a scene rendered for its thumbnail a band at a time, so that the
// program thread returns to the event loop between the bands. The page is
// drawn at twice the thumbnail's width (at its own size when it is smaller
// than that) and scaled smoothly to the thumbnail once whole: at 212 pixels it
// looks as the page drawn at full size and scaled down would, at a fraction of
// the drawing. GUI thread only; the scene must keep its items while a
// rendering is under way.

#include <QImage>
#include <QPointer>
#include <QSize>

class QGraphicsScene;

namespace zt {

class PagePreviewBandRender {
public:
    // The scene's page (0, 0, page width, page height), for a thumbnail of
    // the given size.
    PagePreviewBandRender(QGraphicsScene *scene, const QSize &thumbnail);

    // Draws the next band; true once the page is whole (at once for an empty
    // page or a scene that is gone).
    bool renderBand();
    bool isWhole() const { return m_nextRow >= m_image.height(); }
    int bandCount() const;
    // Draws the bands left.
    void renderWhole();
    // The whole page scaled to the thumbnail's size; null before it is whole
    // or when there was nothing to draw.
    QImage thumbnail() const;
    // The size the page is drawn at before it is scaled.
    QSize drawnSize() const { return m_image.size(); }

    // Rows of the drawn page per band.
    static int bandRows;

private:
    QPointer<QGraphicsScene> m_scene;
    QSize m_page;
    QSize m_thumbnail;
    QImage m_image;
    int m_nextRow = 0;
    bool m_failed = false;
};

} // namespace zt
