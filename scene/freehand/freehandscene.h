#pragma once
// The scene every page-like scene derives from (the page scene, detail and
// slide-show scenes): lookup of stored items and groups, hit tests that look
// through the empty parts of drawing aids, the web views' render hints around a
// zoom and their cheap drawing while drawing tools are in use, the page-script
// drawings and the release that follows a pinch. GUI thread only.

#include "document/records/fileitem.h"
#include "scene/freehand/freehandlayer.h"

#include <QColor>
#include <QCursor>
#include <QGraphicsScene>
#include <QLineF>
#include <QPointer>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsSceneHelpEvent;
class QGraphicsSceneMouseEvent;
class QLabel;
class QGraphicsView;

namespace zt {

class AbstractSVG;
class AnswerOverlay;
class FastDrawingWebView;
class GraphicsFileItem;
class ItemGroup;
struct FileItem;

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

    // Image items may replace a small picture by its high-resolution file: on
    // when the scene is made, off when the page scene is emptied for another
    // page, on again whenever the user zooms in.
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
    // The same, with the free-hand drawings (the drawing surface and other
    // users' stored drawings) looked through everywhere: a right click on a
    // stroke belongs to what lies below it.
    QGraphicsItem *itemBelowDrawingAt(const QPointF &scenePos) const;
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

    // Free-hand drawing. Strokes go into raster layers, one per login (the
    // empty login is the anonymous layer), painted by the drawing surface above
    // the page items. Every press that changes a layer is one step; in the
    // page scene each step is one entry of the document's undo log.
    // Pixels of the free-hand surface per scene unit; a power of two.
    double strokeScale() const { return m_strokeScale; }
    // The smallest power of two that is not below the zoom (above 0).
    void setStrokeScale(double zoom);
    const FreeHandTileRange &tileRange() const { return m_tileRange; }
    const QList<FreeHandUserLayer *> &freeHandLayers() const { return m_layers; }
    // Searched from the last layer to the first; null when none.
    FreeHandUserLayer *findLayer(const QString &login) const;
    // The login's layer, made and put first when missing.
    FreeHandUserLayer *layerFor(const QString &login);
    // Moves the login's layer to the front (painted on top).
    void raiseLayer(const QString &login);

    // Pen and highlighter: solid, round cap, width x stroke scale.
    void setToolPen(const QColor &colour, double width);
    const QPen &toolPen() const { return m_toolPen; }
    void penPress(const QString &login, int page, QGraphicsSceneMouseEvent *event);
    void penMove(const QString &login, int page, QGraphicsSceneMouseEvent *event);
    // Pen strokes by scene points (also the page script's drawFreeHand).
    void penPressAt(const QString &login, int page, const QPointF &point, const QPen &pen, int mode);
    void penSegment(const QString &login, int page, const QPointF &from, const QPointF &to, const QPen &pen,
                    int mode);
    void eraserPress(const QString &login, int page, QGraphicsSceneMouseEvent *event);
    void eraserMove(const QString &login, int page, QGraphicsSceneMouseEvent *event);
    // The eraser by scene points; a size of 0 or below is the tool's size.
    void eraserPressAt(const QString &login, int page, const QPointF &point, int mode, double size = 0);
    void eraserSegment(const QString &login, int page, const QPointF &from, const QPointF &to, int mode,
                       double size = 0);
    // The page script's q.drawFreeHand and q.eraseFreeHand: a stroke from
    // (x, y) by (dx, dy), joined to the previous call when it ended there;
    // the eraser works at the size it is given (a recorded macro replays at
    // the size it was recorded with).
    void drawFreeHand(const QString &login, int page, int x, int y, int dx, int dy, const QColor &colour,
                      double width);
    void eraseFreeHand(const QString &login, int page, int x, int y, int dx, int dy, double size);
    // Ends the stroke, eraser drag or ruler line in progress.
    void finishStroke(int page);
    // The eraser's size in scene units at the current zoom.
    double eraserSize() const;
    void showEraserCursor(const QString &login, int page, const QPointF &scenePos);
    void showEraserCursorAtMouse(const QString &login, int page);
    void refreshEraserCursor(const QString &login, int page);
    void hideEraserCursor();
    bool eraserCursorShown() const { return m_eraserShown; }
    // The outline's rectangle in surface pixels.
    QRectF eraserOutlinePixels() const { return m_eraserPixels; }
    void toolChanged(int tool, const QString &login, int page);
    // True when a ruler line was in progress and has been deleted.
    bool cancelRulerLine();
    QGraphicsLineItem *rulerLine() const { return m_rulerLine; }
    bool isFollowingRuler() const { return m_followingRuler; }
    // The fill tool on a painted free-hand pixel: the drawn region is filled
    // as a new step; false (nothing changed) elsewhere.
    bool fillFreeHandAt(int page, const QPointF &scenePos, const QColor &colour);
    // Paints the set bits of the mask (pixel corners inclusive, bits column
    // after column) into the login's layer as a new step.
    void fillMask(const QString &login, int page, int left, int top, int right, int bottom,
                  const QVector<quint32> &bits, const QColor &colour);
    void drawCompassArc(const QString &login, int page, const QRectF &rect, int startAngle, int spanAngle,
                        const QPen &pen, const QRectF &affected);

    // Steps, undo, commit and save.
    int stepCounter() const { return m_stepCounter; }
    void noteFreeHandStep();
    void undoFreeHand();
    void commitStrokes();
    void dropStrokeHistory();
    // Writes every changed page layer of the writer's layers into the document;
    // false, with the reason in failure, when one could not be written (its
    // strokes stay unsaved).
    bool saveFreeHand(QString *failure = nullptr);
    bool hasUnsavedFreeHand() const { return m_unsavedFreeHand; }
    void markFreeHandUnsaved();
    void recheckUnsavedFreeHand();
    // Set by every free-hand press, undo and ruler-line cancel; the page scene
    // renews its stored preview when it finds it set.
    bool freeHandTouched = false;

    // Layers and pages.
    void selectPageLayer(int page);
    void showFreeHand(int page);
    void hideFreeHand(int page);
    void clearFreeHand(const QString &login, int page);
    void adoptFreeHandRow(const FileItem &row);
    bool layerPageInfo(const QString &login, int page, int &rowId, bool &shown, bool &changed) const;
    void dropLayerPage(const QString &login, int page);
    // The logins whose layers a document-bound scene shows; empty: all.
    QStringList shownLogins() const;

    // The drawing surface over the page rectangle; the previous one goes.
    void createDrawingSurface(const QRectF &pageRect);
    QGraphicsItem *drawingSurface() const { return m_surface; }
    void setSurfaceCursor(const QCursor &cursor);
    // The macro recorder's list (not owned); null stops recording.
    void setRecordList(QList<FreeHandMoveRecord> *records) { m_records = records; }

    // The answers shown over the page (owned; null: none). Replacing deletes
    // the previous overlay and repaints the scene.
    AnswerOverlay *answerOverlay() const { return m_answerOverlay; }
    void setAnswerOverlay(AnswerOverlay *overlay);

    // The marker, ruler and set square on the scene, in this order.
    QList<AbstractSVG *> straightEdgeAids() const;
    // Their straight edges in scene coordinates, aid by aid.
    QList<QLineF> straightEdgeLines() const;

    // A jump item under the mouse: a tool-tip request over the page then shows
    // a small preview of the page of that order number. Clearing acts only for
    // the item that set it.
    void setHoverPagePreview(int itemId, int pageOrd);
    void clearHoverPagePreview(int itemId);
    // The preview popup while it is shown.
    QLabel *pagePreviewPopup() const;
    // The preview of the hovered jump's page; null when there is none.
    QPixmap hoverPagePreview() const;

public slots:
    void clear();

protected:
    bool event(QEvent *event) override;
    void helpEvent(QGraphicsSceneHelpEvent *event) override;
    // Shows the preview popup of the hovered jump's page; false when there is
    // nothing to show (the normal tool tips then run).
    bool showHoverPagePreview(QGraphicsSceneHelpEvent *event);

private slots:
    void slot_lineByRuler_destroyed();

private:
    bool isLookedThrough(QGraphicsItem *item, const QPointF &scenePos) const;
    QGraphicsItem *hitAt(const QPointF &scenePos, bool throughDrawing) const;
    QList<FastDrawingWebView *> webViews() const;
    int stepFor(int mode) const { return mode == m_strokeMode ? m_stepCounter : m_stepCounter + 1; }
    void recordPress(const QPointF &point, const QColor &colour, double width);
    void recordSegment(const QPointF &from, const QPointF &to, const QColor &colour, double width);
    void moveEraserOutline(const QPointF &scenePos, double size);
    bool isLoginShown(const QString &login, const QStringList &shown) const;

    QList<FreeHandUserLayer *> m_layers;
    double m_strokeScale = 1.0;
    FreeHandTileRange m_tileRange;
    QRectF m_eraserPixels;
    QRectF m_eraserSceneRect;
    bool m_eraserShown = false;
    AnswerOverlay *m_answerOverlay = nullptr;
    QGraphicsItem *m_surface = nullptr;
    int m_stepCounter = 0;
    int m_strokeMode = -1;
    QPoint m_scriptEnd;
    QPen m_toolPen;
    QPen m_strokePen;
    bool m_unsavedFreeHand = false;
    bool m_followingRuler = false;
    QLineF m_rulerEdge;
    QPointF m_snappedStart;
    QGraphicsLineItem *m_rulerLine = nullptr;
    // The same line as the sender of its destroyed().
    QObject *m_rulerLineObject = nullptr;
    int m_hoverItemId = -1;
    int m_hoverPageOrd = -1;
    QPointer<QLabel> m_pagePreviewPopup;
    FileItem m_rulerLineRow;
    QList<FreeHandMoveRecord> *m_records = nullptr;
    bool m_surfaceCursorSet = false;
    QCursor m_surfaceCursor;

    QGraphicsView *m_view;
    bool m_documentBound;
    signed char m_fastDrawing = 0;
    bool m_drawingInProgress = false;
};

} // namespace zt
