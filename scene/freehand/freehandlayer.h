#pragma once
// The raster model of free-hand drawing. A scene keeps one FreeHandUserLayer per
// login (the empty login is the anonymous layer); a user layer keeps one
// FreeHandPageLayer per page; a page layer is a sparse grid of 256 x 256 ARGB
// tiles sorted by column and row. Every action carries a step number given by
// the scene; a tile keeps PNG snapshots of its earlier states so that the steps
// can be undone one by one until the scene commits them. A page layer is stored
// as one PNG file and one "freehand" row of the document. GUI thread only.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

class QPainter;
class QPolygonF;

namespace zt {

class FreeHandScene;
struct FileItem;

// Pixels per tile side.
const int freeHandTileSize = 256;

// The tile index of a pixel coordinate: floor(c / 256), negative values too.
int freeHandTileIndex(double c);

// The scene's tiles, first and last column and row.
struct FreeHandTileRange {
    int x0 = -2147483647 - 1;
    int y0 = -2147483647 - 1;
    int x1 = 2147483647;
    int y1 = 2147483647;
    bool contains(int tx, int ty) const { return tx >= x0 && tx <= x1 && ty >= y0 && ty <= y1; }
};

// An earlier state of a tile; null bytes mark that the tile was blank from the
// step on.
struct FreeHandSnapshot {
    int step = -1;
    QByteArray png;
};

struct FreeHandTile {
    int step = -1;      // the step that last changed it; -1 loaded or committed
    int blankStep = -1; // -1 content; otherwise the step it became blank in
    QList<FreeHandSnapshot> history;
    QImage image;       // 256 x 256 ARGB32, straight alpha
    bool painted = true;
    int y = 0;
    bool isContent() const { return blankStep < 0; }
};

struct FreeHandColumn {
    int x = 0;
    QList<FreeHandTile *> tiles; // sorted by y, owned
    ~FreeHandColumn();
    // Index of the last tile whose y is <= the argument, -1 when none.
    int lastTileAtOrBefore(int y) const;
};

class FreeHandPageLayer {
public:
    FreeHandPageLayer() = default;
    ~FreeHandPageLayer();
    FreeHandPageLayer(const FreeHandPageLayer &) = delete;
    FreeHandPageLayer &operator=(const FreeHandPageLayer &) = delete;

    int itemId = -1;
    bool home = false;
    QString src;
    bool readsHome = false;
    bool visible = true;
    bool savedVisible = true;
    QList<FreeHandColumn *> columns; // sorted by x, owned
    QMap<QPair<int, int>, int> savedState; // (x, y) of a content tile -> step
    // The document transaction (its generation) a save of this page layer has
    // written to and that is not committed yet; -1 when none.
    int uncommittedSave = -1;

    // Index of the last column whose x is <= the argument, -1 when none.
    int lastColumnAtOrBefore(int x) const;
    FreeHandColumn *column(int x) const;
    FreeHandTile *tile(int x, int y) const;
    int contentTileCount() const;

    bool differsFromSaved() const;
    bool isDirty() const;
    void rememberSavedState();
    // The stored state matches no content: the page layer counts as changed
    // until it is saved.
    void forgetSavedState();
    void clearColumns();
};

// One movement of the macro recorder: a press has its start equal to its end;
// eraser records have an invalid colour and the eraser size as width.
struct FreeHandMoveRecord {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    QColor colour;
    double width = 0;
};

class FreeHandUserLayer {
public:
    FreeHandUserLayer(FreeHandScene *scene, const QString &user);
    ~FreeHandUserLayer();
    FreeHandUserLayer(const FreeHandUserLayer &) = delete;
    FreeHandUserLayer &operator=(const FreeHandUserLayer &) = delete;

    const QString &user() const { return m_user; }
    FreeHandScene *scene() const { return m_scene; }
    FreeHandPageLayer *pageLayer(int page) const { return m_pages.value(page); }
    const QMap<int, FreeHandPageLayer *> &pages() const { return m_pages; }

    // Drawing (points and rectangles in scene coordinates).
    FreeHandTile *tileForStep(int page, int tx, int ty, int step);
    bool drawDot(int page, const QPointF &point, int step, const QPen &pen, const FreeHandTileRange &range);
    bool drawSegment(int page, const QPointF &from, const QPointF &to, int step, const QPen &pen,
                     const FreeHandTileRange &range);
    bool drawArc(int page, const QRectF &rect, int startAngle, int spanAngle, const QPen &pen,
                 const QRectF &updateRect, int step, const FreeHandTileRange &range);
    // Pixel rectangle with corners inclusive; bits column after column.
    bool paintMask(int page, int x1, int y1, int x2, int y2, const QVector<quint32> &bits, const QColor &colour,
                   int step);
    bool fillRegion(int page, FreeHandColumn *column, FreeHandTile *tile, const QPointF &point,
                    const QColor &colour, int step);

    void hidePage(int page);
    void showPage(int page);
    void repaintPage(int page);
    // Marks every tile of the page as not painted, keeping them.
    void unpaintPage(int page);

    bool isChanged() const { return m_changed; }
    void markChanged();
    void recomputeChanged();

    // Erasing, ending an action, undo and commit.
    bool eraseSquare(int page, const QPointF &centre, int step, double size);
    bool eraseSegment(int page, const QPointF &from, const QPointF &to, int step, double width);
    void previewErase(int page, const QRectF &pixelRect);
    void restorePreview();
    bool clearPage(int page, int step);
    // True when the stroke became a stored line along a ruler.
    bool endStroke(int page, int step, const QPen &pen);
    void undo(int step);
    void commit();
    void discardAll();

    // Storage. save answers false when a page layer could not be written (it
    // stays unsaved); *failure gets the reason then.
    void loadItem(const FileItem &row);
    bool save(QString *failure = nullptr);
    void dropPage(int page);
    bool pageState(int page, bool &visible, int &itemId, bool &dirty) const;
    bool itemIdOf(int page, int &itemId) const;

    // The composed picture of a page layer's content tiles and its place in
    // layer pixels; a 1 x 1 transparent picture when it has none.
    QImage composePage(int page, QPoint &topLeft) const;

    QList<QPointF> strokePoints;

private:
    FreeHandPageLayer *pageLayerForDrawing(int page);
    void paintIntoTile(FreeHandTile *tile, int tx, int ty, const std::function<void(QPainter &)> &draw);
    bool blankAtStep(FreeHandTile *tile, int step);
    void deleteTile(FreeHandPageLayer *layer, FreeHandColumn *column, FreeHandTile *tile);
    void repaintTile(int tx, int ty);
    bool writePageLayer(int page, FreeHandPageLayer *layer, const QString &base, int homeMode, QString *failure);
    void noteUncommittedSave(int page, FreeHandPageLayer *layer);

    FreeHandScene *m_scene;
    QString m_user;
    QMap<int, FreeHandPageLayer *> m_pages;
    bool m_changed = false;
    QList<QPair<FreeHandTile *, QImage>> m_previewTiles;
    QList<FreeHandTile *> m_previewHidden;
    QMap<FreeHandTile *, QPair<QImage, QImage>> m_highlighterCache;
};

// The user layer, column and tile whose painted pixel lies under the scene
// point; false when none.
struct FreeHandHit {
    FreeHandUserLayer *layer = nullptr;
    FreeHandColumn *column = nullptr;
    FreeHandTile *tile = nullptr;
};
bool hitTestFreeHand(FreeHandScene *scene, const QPointF &scenePos, FreeHandHit *hit = nullptr);

// The tiles whose squares meet the polygon (in layer pixels).
QList<QPoint> segmentTiles(const QPolygonF &polygon);

} // namespace zt
