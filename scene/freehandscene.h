#pragma once
// The scene every page-like scene derives from (the page scene, detail and
// slide-show scenes): lookup of stored items and groups, hit tests that look
// through the empty parts of drawing aids, the web views' render hints around a
// zoom and their cheap drawing while drawing tools are in use, the page-script
// drawings and the release that follows a pinch. GUI thread only.

#include <QColor>
#include <QGraphicsScene>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsView;

namespace zt {

class FastDrawingWebView;
class GraphicsFileItem;
class ItemGroup;

class FreeHandScene : public QGraphicsScene {
    Q_OBJECT
public:
    // documentBound: the page scene of the open document (its free-hand steps
    // are the document's); detail and slide-show scenes are not.
    FreeHandScene(QGraphicsView *view, bool documentBound);
    ~FreeHandScene() override;

    QGraphicsView *view() const { return m_view; }
    bool isDocumentBound() const { return m_documentBound; }
    // The page the scene shows; 0 here, the page scene answers its page.
    virtual int currentPageId();

    // Image items may replace a small picture by its high-resolution file.
    bool highResolutionPermitted = true;

    // Lookups; the topmost match wins, null when none.
    QGraphicsItem *itemById(int id) const;
    GraphicsFileItem *fileItemById(int id) const;
    // Exact, case-sensitive name.
    GraphicsFileItem *fileItemByName(const QString &name) const;
    ItemGroup *groupById(int groupId) const;

    // The topmost item at the point that is not looked through (empty parts of
    // drawing aids); a web view's parent stands for it.
    QGraphicsItem *itemAt(const QPointF &scenePos) const;
    QGraphicsItem *topItemAt(const QPointF &scenePos, bool skipSvgText) const;
    QRectF itemsBoundingRect() const;

    // After every zoom: stored items adapt to the new zoom.
    void refreshItemFrames();
    // Around a zoom: expensive render hints of web views off, then back one
    // item per call (true while more remain).
    void suspendWebViewRenderHints();
    bool restoreWebViewRenderHints();
    // The fast drawing state: 0 normal, 1 pen or highlighter tool, -1 eraser,
    // -2 a stroke is drawn.
    void updateFastDrawing();
    signed char fastDrawingState() const { return m_fastDrawing; }
    // A free-hand stroke is under way (drawing in progress).
    void setDrawingInProgress(bool on);
    double zoomLevel() const;

    // Page-script drawings; not stored, gone with the next page.
    QGraphicsLineItem *drawLine(int x1, int y1, int x2, int y2, const QString &colour, int penWidth);
    QGraphicsEllipseItem *drawEllipse(int x1, int y1, int x2, int y2, const QString &penColour, int penWidth,
                                      const QString &fillColour);
    QGraphicsPixmapItem *drawRect(int x1, int y1, int x2, int y2, const QString &penColour, int penWidth,
                                  const QString &fillColour, int radius);

    Q_INVOKABLE void fastDrawingFinishedNotif();

public slots:
    void clear();

protected:
    bool event(QEvent *event) override;

private:
    bool isLookedThrough(QGraphicsItem *item, const QPointF &scenePos) const;
    QList<FastDrawingWebView *> webViews() const;

    QGraphicsView *m_view;
    bool m_documentBound;
    signed char m_fastDrawing = 0;
    bool m_drawingInProgress = false;
};

} // namespace zt
