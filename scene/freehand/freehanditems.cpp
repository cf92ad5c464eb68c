/*
 * Puts the freehand drawing, the eraser outline and the image map answers on top of the page.
 * FreeHandItem and FreeHandItem2 both sit at the corner of the scene's tile range and are scaled
 * by the inverse of the stroke scale, so one item unit is one layer pixel. Both hand their exposed
 * part to paintFreeHand(), which reads tiles and answers from the scene at each call. Their size,
 * position and scale are taken in the constructors. They accept no mouse buttons and leave menu
 * events to what lies below.
 */
#include "scene/freehand/freehanditems.h"

#include "document/scrivofile.h"
#include "scene/freehand/answeroverlay.h"
#include "scene/freehand/freehandlayer.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/itempostprocessing.h"

#include <QEvent>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneWheelEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <climits>
#include <cmath>

namespace zt {

namespace {

// The negated test also catches NaN, and the upper bound is checked before the conversion to int
// could overflow. 0.4 gives 1, 12.5 gives 13.
int freehanditemsClampFont(double size)
{
    if (!(size >= 1))
        return 1;
    if (size >= double(INT_MAX))
        return INT_MAX;
    return qMax(1, int(std::lround(size)));
}

// The layer pixel at the item's (0, 0). A range that starts at column -1 gives a negative x of one
// tile size.
QPointF freehanditemsOrigin(const FreeHandScene *scene)
{
    const FreeHandTileRange &r = scene->tileRange();
    return QPointF(double(freeHandTileSize) * r.x0, double(freeHandTileSize) * r.y0);
}

} // namespace

// Falls back to 30 without a document, and for a preference that is no number or is below 1.
int imageMapFontPixelSize()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return 30;
    bool ok = false;
    const int value = document->preference(QStringLiteral("ImageMapFontPixelSize")).toInt(&ok, 10);
    return ok && value >= 1 ? value : 30;
}

// rect is in item units, counted from the corner of the tile range. fontCache belongs to the
// calling item; a negative value means that the preferred size has not been worked out yet.
void paintFreeHand(int &fontCache, QPainter *painter, FreeHandScene *scene, const QRectF &rect)
{
    if (!scene)
        return;
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Rounded outwards so that partly exposed pixels are painted too.
    const int L = int(std::floor(rect.x()));
    const int T = int(std::floor(rect.y()));
    const int R = int(std::ceil(rect.x() + rect.width()));
    const int B = int(std::ceil(rect.y() + rect.height()));
    const int page = scene->currentPageId();
    const FreeHandTileRange &range = scene->tileRange();
    const QPointF origin = freehanditemsOrigin(scene);
    const QList<FreeHandUserLayer *> &layers = scene->freeHandLayers();
    // Painted from the last layer to the first, so the first ends up on top.
    for (int li = layers.size() - 1; li >= 0; --li) {
        const FreeHandPageLayer *layer = layers.at(li)->pageLayer(page);
        if (!layer)
            continue;
        // R - 1 is the last exposed pixel, and the shift by 8 turns it into a tile index: with R =
        // 600 and x0 = -1, 599 gives 2 and so column 1. The walk goes down from there and stops
        // left of the exposed part, which relies on columns sorted by x; the tiles of a column are
        // walked the same way by y.
        for (int ci = layer->lastColumnAtOrBefore(((R - 1) >> 8) + range.x0); ci >= 0; --ci) {
            const FreeHandColumn *column = layer->columns.at(ci);
            if (column->x < (L >> 8) + range.x0)
                break;
            for (int ti = column->lastTileAtOrBefore(((B - 1) >> 8) + range.y0); ti >= 0; --ti) {
                const FreeHandTile *tile = column->tiles.at(ti);
                if (tile->y < (T >> 8) + range.y0)
                    break;
                if (!tile->painted)
                    continue;
                const int ox = freeHandTileSize * (column->x - range.x0);
                const int oy = freeHandTileSize * (tile->y - range.y0);
                // A QRect made of two points includes both, hence R - 1 and B - 1.
                const QRect part = QRect(ox, oy, freeHandTileSize, freeHandTileSize)
                                       .intersected(QRect(QPoint(L, T), QPoint(R - 1, B - 1)));
                if (part.isEmpty())
                    continue;
                // The source part is relative to the tile: x = 300 in a tile that starts at 256
                // reads from its pixel 44.
                painter->drawImage(part.topLeft(), tile->image, part.translated(-ox, -oy));
            }
        }
    }
    if (scene->eraserCursorShown())
        painter->drawRect(scene->eraserOutlinePixels().translated(-origin));

    if (const AnswerOverlay *overlay = scene->answerOverlay()) {
        const double s = scene->strokeScale();
        const auto target = [&](const QRectF &r) {
            // Scene coordinates become layer pixels, then item units: x = 100 at scale 2 with an
            // origin of -256 gives 456.
            return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s).translated(-origin);
        };
        const QList<AnswerOverlay::ImageAnswer> &images = overlay->imageAnswers();
        for (int i = images.size() - 1; i >= 0; --i) {
            const QRectF t = target(images.at(i).rect);
            if (t.intersects(rect))
                painter->drawImage(t, images.at(i).image);
        }
        const QList<AnswerOverlay::TextAnswer> &texts = overlay->textAnswers();
        if (!texts.isEmpty()) {
            painter->setPen(overlay->colour());
            QFont font = painter->font();
            font.setFamily(overlay->fontFamily().isEmpty() ? QStringLiteral("Arial") : overlay->fontFamily());
            // A size below 1 asks for a size fitted to each answer's box, with the preferred size
            // as the upper limit.
            const bool automatic = overlay->fontPixelSize() < 1;
            if (!automatic) {
                font.setPixelSize(freehanditemsClampFont(overlay->fontPixelSize() * s));
            } else if (fontCache < 0) {
                fontCache = freehanditemsClampFont(imageMapFontPixelSize() * s);
            }
            for (int i = texts.size() - 1; i >= 0; --i) {
                const QRectF t = target(texts.at(i).rect);
                if (!t.intersects(rect))
                    continue;
                const QString &text = texts.at(i).text;
                if (automatic) {
                    const auto fits = [&](int k) {
                        QFont f = font;
                        f.setPixelSize(k);
                        const QRectF needed =
                            QFontMetricsF(f).boundingRect(t, Qt::AlignCenter, text);
                        return needed.width() <= t.width() && needed.height() <= t.height();
                    };
                    // Starts at 82 percent of the box height, within 1 and the limit: with a limit
                    // of 30, a box 20 high starts at 16 and one 50 high at 30. From there it goes
                    // up or down a pixel at a time. At 1 the text is drawn even if it does not
                    // fit.
                    int k = qBound(1, int(std::lround(0.82 * t.height())), qMax(1, fontCache));
                    if (fits(k)) {
                        while (k < fontCache && fits(k + 1))
                            ++k;
                    } else {
                        while (k > 1 && !fits(k))
                            --k;
                    }
                    font.setPixelSize(k);
                }
                painter->setFont(font);
                painter->drawText(t, Qt::AlignCenter, text);
            }
        }
    }
    // Just this hint is put back; a pen or font set above stays in the painter, so a caller that
    // needs its own has to save them.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, hints.testFlag(QPainter::SmoothPixmapTransform));
}

FreeHandItem::FreeHandItem(FreeHandScene *scene) : m_scene(scene)
{
    setZValue(907.1);
    const double scale = scene->strokeScale();
    setScale(1 / scale);
    // No widget is hosted: a hosted widget is a top-level window of its own,
    // and this one (translucent) would get a native window with a search for
    // its GL visual on the X server at every page shown. The item paints its
    // tiles itself, as the widget did. A proxy item without a widget takes
    // the keyboard focus and drops by default; the plain widget took neither,
    // and the keys and drops belong to the page below.
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(false);
    const FreeHandTileRange &r = scene->tileRange();
    // Both ends of the range belong to it, so -1 to 2 makes 4 columns. The 64-bit type keeps the
    // subtraction from overflowing.
    const qint64 columns = qint64(r.x1) - r.x0 + 1;
    const qint64 rows = qint64(r.y1) - r.y0 + 1;
    setPos(std::round(256.0 * r.x0 / scale), std::round(256.0 * r.y0 / scale));
    // The widget is drawn through an image of twice its width; a page too
    // large for that gets the plain item instead.
    if (columns < 1 || rows < 1 || columns * 512 > INT_MAX / 4 || rows * 256 > INT_MAX / 4)
        return;
    {
        // An image that cannot be allocated is null and has width 0. The constructor then returns
        // before m_usable is set, and the block frees the probe at once.
        QImage probe(int(512 * columns), int(256 * rows), QImage::Format_ARGB32_Premultiplied);
        if (probe.width() != int(512 * columns))
            return;
    }
    m_usable = true;
    resize(QSizeF(256.0 * double(columns), 256.0 * double(rows)));
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    // Without buttons, presses go to the items below.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void FreeHandItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // On a printer or into a PDF, a scaled painter makes the widget draw itself
    // into a picture of the whole sheet in the device's pixels first (some
    // 500 MB at 1200 dpi, for a layer that is mostly empty). There the tiles go
    // straight onto the sheet; on screens and pictures the exposed part is
    // taken to whole pixels of the layer and painted with the pen and font a
    // widget of the scene starts with.
    Q_UNUSED(widget);
    const QRectF layer(QPointF(0, 0), size());
    const QPaintEngine *engine = painter->paintEngine();
    // A painter without an engine is treated like a screen.
    const QPaintEngine::Type type = engine ? engine->type() : QPaintEngine::Raster;
    if (type == QPaintEngine::Raster || type == QPaintEngine::OpenGL || type == QPaintEngine::OpenGL2
        || type == QPaintEngine::X11) {
        // toAlignedRect() rounds outwards, so no exposed edge is lost.
        const QRect exposed = ((option ? option->exposedRect : layer) & rect()).toAlignedRect();
        if (exposed.isEmpty())
            return;
        painter->save();
        // Intersecting keeps a clip that the painter already has.
        painter->setClipRect(exposed, Qt::IntersectClip);
        painter->setPen(QPen(palette().color(QPalette::WindowText)));
        painter->setFont(font());
        paintFreeHand(fontCache, painter, m_scene, QRectF(exposed));
        painter->restore();
        return;
    }
    // Here the exposed part keeps its fractions, and the painter's own pen and font are used.
    const QRectF exposed = option ? option->exposedRect.intersected(layer) : layer;
    if (!exposed.isEmpty())
        paintFreeHand(fontCache, painter, m_scene, exposed);
}

bool FreeHandItem::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneHelp) {
        // An ignored help event lets the scene go on looking for a tool tip below this item.
        event->ignore();
        return false;
    }
    return QGraphicsProxyWidget::event(event);
}

void FreeHandItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The scene offers an ignored menu event to the next item under the pointer.
    event->ignore();
}

void FreeHandItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    event->ignore();
}

// The plain item has no upper limit on its size and allocates no probe image; its extent is
// computed in doubles, which a wide tile range cannot overflow.
FreeHandItem2::FreeHandItem2(FreeHandScene *scene) : m_scene(scene)
{
    setZValue(907.1);
    const double scale = scene->strokeScale();
    setScale(1 / scale);
    const FreeHandTileRange &r = scene->tileRange();
    setPos(std::round(256.0 * r.x0 / scale), std::round(256.0 * r.y0 / scale));
    m_width = 256.0 * (double(r.x1) - r.x0 + 1);
    m_height = 256.0 * (double(r.y1) - r.y0 + 1);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    // Without this flag Qt passes the whole bounding rectangle as exposedRect, and each repaint
    // would go through the tiles of the entire layer.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

QRectF FreeHandItem2::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void FreeHandItem2::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    paintFreeHand(fontCache, painter, m_scene, option ? option->exposedRect : boundingRect());
}

bool FreeHandItem2::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneHelp) {
        event->ignore();
        return false;
    }
    return QGraphicsItem::sceneEvent(event);
}

void FreeHandItem2::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->ignore();
}

FreeHandPassiveItem::FreeHandPassiveItem(QGraphicsView *view, const FileItem &row)
    : GraphicsFileProxyImageItem(view, row, false)
{
    // Clicks pass through to the items below, and contextMenuEvent() does the same for menus.
    setAcceptedMouseButtons(Qt::NoButton);
    queuePostprocessing(this);
    // The width comes from the row and not from the picture file.
    resizeToWidth(row.width);
}

void FreeHandPassiveItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    event->ignore();
}

} // namespace zt
