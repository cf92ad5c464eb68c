// The painter's tiled canvas: building it from a picture, tearing it down,
// putting the tiles together again and the selection rectangle.
#include "dialogs/paint/editimage.h"

#include "dialogs/paint/editimagegpi.h"
#include "dialogs/paint/editimagegpibg.h"
#include "dialogs/paint/editimagegri.h"
#include "dialogs/paint/editimagegs.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// The kind adds up edge bits, 1 top, 2 bottom, 16 left and 32 right, so 17 is the top-left corner
// and 34 the bottom-right. The rectangle is relative to the point placeSelection gives the item,
// and its offsets keep a handle outside the selection: -4 on the left or top, 0 on the right or
// bottom, -2 to centre it on an edge.
struct EditImageHandleSpec {
    int kind;
    int x, y, w, h;
    Qt::CursorShape cursor;
};

// In the order of the canvas items: the rectangle (kind 0) is the fifth.
const EditImageHandleSpec editImageHandleSpecs[9] = {
    {17, -4, -4, 4, 4, Qt::SizeFDiagCursor}, {16, -4, -2, 4, 4, Qt::SizeHorCursor},
    {18, -4, 0, 4, 4, Qt::SizeBDiagCursor},  {1, -2, -4, 4, 4, Qt::SizeVerCursor},
    {0, 0, 0, 0, 0, Qt::ArrowCursor},        {2, -2, 0, 4, 4, Qt::SizeVerCursor},
    {33, 0, -4, 4, 4, Qt::SizeBDiagCursor},  {32, 0, -2, 4, 4, Qt::SizeHorCursor},
    {34, 0, 0, 4, 4, Qt::SizeFDiagCursor},
};

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, so drags in opposite directions move an edge
// equally far.
int roundHalfAway(double v)
{
    return int(std::round(v));
}

} // namespace

// Overwrites the scene, board and tile pointers without freeing them, so clearScene has to run
// first when a canvas already exists. Only the old view is deleted here.
void EditImage::buildScene(const QImage &source)
{
    // No brush has a negative diameter, so the cached cursor can't match after a rebuild.
    m_cursorDiameter = -1.0;
    m_adjusting = true;
    m_curX = m_curY = noPoint;
    m_scene = new EditImageGS(this);
    QTransform kept;
    // The view is made anew, but its transform carries over so that the zoom survives.
    if (m_view) {
        kept = m_view->transform();
        delete m_view;
    }
    m_view = new QGraphicsView;
    m_view->setObjectName(QStringLiteral("editImageView"));
    m_view->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    m_view->setOptimizationFlag(QGraphicsView::DontAdjustForAntialiasing, true);
    m_view->setMouseTracking(true);
    // One ARGB32 picture is the source of all tiles, whatever format was handed in.
    const QImage image = source.format() == QImage::Format_ARGB32 ? source
                                                                  : source.convertToFormat(QImage::Format_ARGB32);
    m_imageWidth = image.width();
    m_imageHeight = image.height();
    m_view->setTransform(kept);
    m_view->setScene(m_scene);
    m_view->setSceneRect(0, 0, m_imageWidth, m_imageHeight);
    m_gvLayout->addWidget(m_view);
    connect(m_view->horizontalScrollBar(), SIGNAL(rangeChanged(int,int)), this, SLOT(scrollRangeChanged()));
    connect(m_view->verticalScrollBar(), SIGNAL(rangeChanged(int,int)), this, SLOT(scrollRangeChanged()));

    for (int i = 0; i < 9; ++i) {
        const EditImageHandleSpec &spec = editImageHandleSpecs[i];
        // The rectangle gets no owner and so leaves takenByItem false: a press inside it still
        // reaches canvasPressed.
        auto *item = new EditImageGRI(spec.kind ? this : nullptr, spec.kind);
        item->hide();
        if (spec.kind) {
            item->setRect(spec.x, spec.y, spec.w, spec.h);
            // Handles lie above the rectangle, and both above the board and tiles at 0, so a
            // handle gets the press first.
            item->setZValue(2);
            item->setBrush(QBrush(QColor(0, 0, 0, 127), Qt::SolidPattern));
        } else {
            item->setZValue(1);
            item->setPen(QPen(Qt::DashLine));
        }
        m_selection[i] = item;
        m_scene->addItem(item);
        if (spec.kind)
            item->setCursor(spec.cursor);
    }

    m_bg = new EditImageGPIBG(m_imageWidth, m_imageHeight);
    // Subtracting 1 keeps exact multiples from adding an empty tile: width 256 gives last column
    // 0, width 257 gives 1. A 600 x 300 picture has columns 0 to 2 and rows 0 to 1, so the last
    // index is 5.
    m_lastTileColumn = (m_imageWidth - 1) >> 8;
    m_lastTileRow = (m_imageHeight - 1) >> 8;
    m_tileRows = m_lastTileRow + 1;
    m_lastTileIndex = (m_lastTileColumn + 1) * m_tileRows - 1;
    m_tiles = new EditImageGPI *[m_lastTileIndex + 1];
    int index = 0;
    for (int c = 0; c <= m_lastTileColumn; ++c) {
        for (int r = 0; r <= m_lastTileRow; ++r) {
            // Edge tiles take what is left: with width 600, column 2 is 600 - 512 = 88 pixels
            // wide.
            const int w = std::min(256, m_imageWidth - 256 * c);
            const int h = std::min(256, m_imageHeight - 256 * r);
            auto *tile = new EditImageGPI(image.copy(256 * c, 256 * r, w, h), m_bg);
            tile->setPos(256 * c, 256 * r);
            // The index equals c * m_tileRows + r; composeImage and isChanged walk the tiles in
            // this same order.
            m_tiles[index++] = tile;
        }
    }
    // The tiles are children of the board, so adding it brings them into the scene too.
    m_scene->addItem(m_bg);
    m_bg->paintBoard();
    m_adjusting = false;
}

// Frees the canvas but keeps the view. The freed pointers are nulled, so a second call does no
// harm.
void EditImage::clearScene()
{
    for (EditImageGRI *&item : m_selection) {
        delete item;
        item = nullptr;
    }
    // Tiles go before the board, because deleting a parent item deletes its children and the array
    // would then hold dangling pointers.
    if (m_tiles) {
        for (int i = m_lastTileIndex; i >= 0; --i)
            delete m_tiles[i];
        delete[] m_tiles;
        m_tiles = nullptr;
    }
    delete m_bg;
    m_bg = nullptr;
    if (m_view)
        m_view->setScene(nullptr);
    delete m_scene;
    m_scene = nullptr;
}

// The new tiles hold their own copies, so the image can be deleted once buildScene returns. New
// tile items start without a cursor, hence the brush cursor update for 'P' and 'E'.
void EditImage::replaceImage(QImage *image)
{
    // A stroke never runs across a rebuild; its painters would outlive the tiles.
    clearScene();
    buildScene(*image);
    delete image;
    updateViewLimits();
    if (m_tool == 'P' || m_tool == 'E')
        updateBrushCursor();
}

QImage *EditImage::composeImage() const
{
    auto *image = new QImage(m_imageWidth, m_imageHeight, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image->fill(0);
    QPainter painter(image);
    // Source composition: the tiles' pixels come out as they are, translucent
    // ones included (a blend onto the transparent start would alter them).
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int index = 0;
    for (int c = 0; c <= m_lastTileColumn; ++c)
        for (int r = 0; r <= m_lastTileRow; ++r)
            painter.drawImage(256 * c, 256 * r, m_tiles[index++]->image);
    painter.end();
    return image;
}

// Needs a stored picture. Pixels are compared by value, alpha included, so a change that was
// painted back counts as none.
bool EditImage::isChanged() const
{
    // Sizes are compared first, since the loop below reads the stored picture at the tiles'
    // coordinates, which must lie inside it.
    if (m_stored->width() != m_imageWidth || m_stored->height() != m_imageHeight)
        return true;
    int index = 0;
    for (int c = 0; c <= m_lastTileColumn; ++c) {
        for (int r = 0; r <= m_lastTileRow; ++r) {
            const QImage &tile = m_tiles[index++]->image;
            for (int y = 0; y < tile.height(); ++y)
                for (int x = 0; x < tile.width(); ++x)
                    if (tile.pixel(x, y) != m_stored->pixel(256 * c + x, 256 * r + y))
                        return true;
        }
    }
    return false;
}

void EditImage::setToolCursor(const QCursor &cursor)
{
    if (m_bg)
        m_bg->setCursor(cursor);
    // m_lastTileIndex keeps its old value after clearScene, so the array pointer is tested as
    // well.
    for (int i = 0; i <= m_lastTileIndex && m_tiles; ++i)
        m_tiles[i]->setCursor(cursor);
}

void EditImage::hideSelection()
{
    for (EditImageGRI *item : m_selection)
        if (item)
            item->hide();
}

// The indexes follow editImageHandleSpecs. For (10, 20) to (50, 40) the middle is (30, 30), so the
// top handle goes to (30, 20) and the left one to (10, 30).
void EditImage::placeSelection(int x1, int y1, int x2, int y2)
{
    const double mx = (x1 + x2) * 0.5;
    const double my = (y1 + y2) * 0.5;
    m_selection[0]->setPos(x1, y1);
    m_selection[1]->setPos(x1, my);
    m_selection[2]->setPos(x1, y2);
    m_selection[3]->setPos(mx, y1);
    m_selection[4]->setRect(x1, y1, x2 - x1, y2 - y1);
    m_selection[5]->setPos(mx, y2);
    m_selection[6]->setPos(x2, y1);
    m_selection[7]->setPos(x2, my);
    m_selection[8]->setPos(x2, y2);
}

// Undoes the view's zoom so handles keep their size on screen: at zoom 2 the scale is 0.5, and 4
// units cover 4 pixels again. Scaling works from the item's origin, so the handle stays at its
// anchor.
void EditImage::scaleHandles()
{
    for (int i = 0; i < 9; ++i)
        if (i != 4 && m_selection[i])
            m_selection[i]->setScale(1.0 / m_zoom);
}

// Remembers the press point and the edges as they were; handleMoved measures each move from these,
// so rounding doesn't add up during a drag.
void EditImage::handlePressed(QGraphicsSceneMouseEvent *event)
{
    m_pressX = event->scenePos().x();
    m_pressY = event->scenePos().y();
    const QRectF r = m_selection[4]->rect();
    m_selX1 = int(r.x());
    m_selY1 = int(r.y());
    m_selX2 = int(r.x() + r.width());
    m_selY2 = int(r.y() + r.height());
}

void EditImage::handleMoved(int kind, QGraphicsSceneMouseEvent *event)
{
    const int dx = roundHalfAway(event->scenePos().x() - m_pressX);
    const int dy = roundHalfAway(event->scenePos().y() - m_pressY);
    int x1 = m_selX1, y1 = m_selY1, x2 = m_selX2, y2 = m_selY2;
    // An edge stops at the opposite edge.
    if (kind & (16 | 32)) {
        if (kind & 16)
            x1 = std::min(x1 + dx, x2);
        else
            x2 = std::max(x2 + dx, x1);
    }
    // Both axes are tested separately, so a corner moves two edges. With y1 = 10 and y2 = 50,
    // dragging the top edge down by 60 gives min(70, 50) = 50, a height of zero.
    if (kind & (1 | 2)) {
        if (kind & 1)
            y1 = std::min(y1 + dy, y2);
        else
            y2 = std::max(y2 + dy, y1);
    }
    placeSelection(x1, y1, x2, y2);
}

void EditImage::setStatusText(const QString &text)
{
    m_statusBar->setText(text);
}

} // namespace zt
