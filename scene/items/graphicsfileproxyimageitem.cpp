/*
 * Draws a stored picture inside a graphics item at exact device pixels, carries its clicks, image
 * maps and fill edits, and applies edited rows to items of several kinds. adaptToZoom is the
 * centre: it gets a source image through itemImage and ensureImage, picks one of three display
 * states, sizes m_widget and sets a transform that undoes the view's zoom. paintImage then draws
 * m_displayPicture, which may be the source stretched until setScaledImage brings a sharp copy.
 * m_picture, m_level and the natural size describe the loaded source and have to change together,
 * while the hit shape is a cache that depends on the shown size. Code that changes the size, the
 * picture or the zoom has to go through adaptToZoom, or the display and the image map scale fall
 * out of step.
 */
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/timeline/timelineitem.h"

#include "common/paths/documentpaths.h"
#include "common/pictures/floodfill.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/picturecache.h"
#include "common/paths/itemmediafiles.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"
#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "config/prefs.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/itemmenu.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/itemgroup.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/editedpicture.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"

#include <QAction>
#include <QBitmap>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace zt {

// Shared by all items of this class. While it is false, adaptToZoom requests no scaled copies
// outside immediate mode and leaves the source picture on show, stretched by paintImage.
bool GraphicsFileProxyImageItem::backgroundScalingPermitted = true;

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3.
int proxyimageRound(double v)
{
    return int(std::lround(v));
}

} // namespace

GraphicsFileProxyImageItemW::GraphicsFileProxyImageItemW(GraphicsFileProxyImageItem *owner)
    : QWidget(nullptr), m_owner(owner)
{
    // Qt does not fill the background before painting, so transparent parts of the picture are not
    // covered by a plain colour first.
    setAttribute(Qt::WA_NoSystemBackground);
}

void GraphicsFileProxyImageItemW::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The owner draws in this widget's coordinates, and just the part that needs repainting is
    // passed on. The owner pointer is not checked, so the widget must not be painted after its
    // item is gone.
    m_owner->paintImage(&painter, event->rect());
}

GraphicsFileProxyImageItem::GraphicsFileProxyImageItem(QGraphicsView *view, const FileItem &row,
                                                       bool withoutRotationEntry)
    : GraphicsProxyWidgetFileItem(view, row, true, true, true, true, false),
      m_withoutRotationEntry(withoutRotationEntry)
{
    m_tabletMode = prefs().flag(16);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    // A locked item or one that ignores moves cannot be selected, and so does not get the dashed
    // frame that paintImage draws for a selected item.
    setFlag(QGraphicsItem::ItemIsSelectable, !locked && !ignoreMove);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setZValue(layer);
    // The picture widget is not hosted: a hosted widget is a top-level window
    // and gets a native window of its own on the X server as soon as the item
    // shows (costly, and translucent ones cost a GL visual search each). The
    // item paints the picture itself; the widget keeps its size in device
    // pixels.
    m_widget = new GraphicsFileProxyImageItemW(this);
    setPos(left, top);
    // No picture is loaded here. A grouped item with a usable size takes its stored size at once,
    // the others start at 0 x 0 until adaptToZoom sizes them.
    if (groupId >= 1 && width >= 1 && height >= 1)
        setPictureSize(QSize(width, height));
    else
        setPictureSize(QSize(0, 0));
    // The qualifier picks the row's own type text, since QGraphicsItem has a type() of its own.
    // Regions are read for rows with an id above 0, as the id is the key of the lookup.
    if ((FileItem::type == QLatin1String("image") || FileItem::type == QLatin1String("text")) && id > 0)
        imageMaps = ScrivoFile::imageMapsOfImage(id);
    // Switched on last, once setPos has put the item at its stored place. applyImageRow likewise
    // keeps it off while it moves an item.
    restrictionsOn = true;
    updateToolTip();
}

void GraphicsFileProxyImageItem::setPictureSize(const QSize &size)
{
    // The size is in device pixels, not in scene units; applyTransformForZoom converts between
    // them. Whatever divides by the widget's size, such as the image map scale, has to be computed
    // after this call.
    m_widget->resize(size);
    // A subclass hosting a widget of its own (the animated picture's label)
    // takes its geometry from that widget.
    if (!widget())
        resize(QSizeF(m_widget->size()));
}

void GraphicsFileProxyImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (this->widget()) {
        QGraphicsProxyWidget::paint(painter, option, widget);
        return;
    }
    // An empty exposed rectangle is taken as the whole picture. Everything is cut to the widget's
    // box, so a request that lies wholly outside it paints nothing.
    const QRect exposed = (option->exposedRect.isEmpty() ? QRect(m_widget->rect())
                                                         : option->exposedRect.toAlignedRect())
                          & m_widget->rect();
    if (exposed.isEmpty())
        return;
    // paintImage changes the pen and the brush and the clip is narrowed here, so the painter's
    // state is put back for whatever is painted next.
    painter->save();
    painter->setClipRect(exposed, Qt::IntersectClip);
    paintImage(painter, exposed);
    painter->restore();
}

GraphicsFileProxyImageItem::~GraphicsFileProxyImageItem()
{
    // The callback of a running scale request holds a bare pointer to this item, so the request
    // has to be withdrawn before the item goes away.
    if (m_scaleTicket)
        PictureCache::instance().withdraw(m_scaleTicket);
    // The widget is the item's own unless a hosted widget took it as a child.
    if (!m_widget->parent())
        delete m_widget;
    m_widget = nullptr;
    delete m_hitShape;
    cancelPostprocessing(this);
}

double GraphicsFileProxyImageItem::viewZoom() const
{
    // m11 is the horizontal scale of the view. Without a view, or with a value of zero or below, 1
    // is used, which also keeps 1 / zoom in applyTransformForZoom defined.
    const double zoom = m_view ? m_view->transform().m11() : 1.0;
    return zoom > 0 ? zoom : 1.0;
}

void GraphicsFileProxyImageItem::applyTransformForZoom(double zoom)
{
    // The widget is already zoomed in pixels, so the item is shrunk by the same factor. With a
    // width of 200 and a zoom of 1.5 the widget is 300 pixels wide, and 300 / 1.5 gives 200 scene
    // units again, which the view draws as 300 device pixels without resampling.
    setTransform(QTransform::fromScale(1.0 / zoom, 1.0 / zoom));
    // An ungrouped item turns around its centre, which moves whenever the widget is resized.
    // Inside a group the origin is left alone; applyImageRow sets it to (0, 0) before it puts an
    // item back into its group.
    if (!group())
        setTransformOriginPoint(m_widget->width() / 2.0, m_widget->height() / 2.0);
}

void GraphicsFileProxyImageItem::setImage(const QImage &image)
{
    // m_level and the natural size keep their old values here. When the new image comes from
    // another file, invalidateScaledImage is the call that resets them as well.
    m_picture = image;
    adaptToZoom();
}

void GraphicsFileProxyImageItem::invalidateScaledImage()
{
    // Everything learnt from the old file is dropped, including the path whose size could not be
    // read, so that ensureImage loads afresh and updateImageScale may measure again.
    m_picture = QImage();
    m_level = 0;
    m_naturalWidth = m_naturalHeight = -1;
    m_failedSizePath.clear();
    adaptToZoom();
}

void GraphicsFileProxyImageItem::resizeToWidth(int w)
{
    bool pending = false;
    // Just the proportions are needed, so a wanted size of 0 x 0 is passed. A picture of 400 x 300
    // with w = 200 gives a height of 150; with no picture width to divide by, the item becomes a
    // square.
    const QImage p = itemImage(&pending, 0, 0, true, true);
    const int h = p.width() != 0 ? proxyimageRound(double(w) * p.height() / p.width()) : w;
    resizeTo(w, h);
}

bool GraphicsFileProxyImageItem::dropOnImageMaps(const QPointF &scenePos)
{
    if (hasNoPicture())
        return false;
    const QPointF p = mapFromScene(scenePos);
    // Regions are kept in pixels of the natural size, so the item point is divided by the shown
    // scale first. At a scale of 0.5 and no offset, an item x of 100 is picture x 200.
    // mouseReleaseEvent uses the same formula and both have to stay alike.
    const QPointF picturePoint(p.x() / imageMapScaleX + imageMapOffsetX, p.y() / imageMapScaleY + imageMapOffsetY);
    return imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 1, imageMaps, picturePoint);
}

void GraphicsFileProxyImageItem::resizeTo(int w, int h)
{
    // Negative sizes become 0, and adaptToZoom then still works with at least one pixel. The
    // document is not written here; that is up to the caller, as in applyImageRow.
    width = std::max(0, w);
    height = std::max(0, h);
    adaptToZoom();
}

void GraphicsFileProxyImageItem::addTypeMenuEntries() {}
void GraphicsFileProxyImageItem::updateTypeMenuEntries() {}

QString GraphicsFileProxyImageItem::pictureSource() const
{
    return prevImg.isEmpty() ? QString() : prevImg;
}

bool GraphicsFileProxyImageItem::hasNoPicture() const
{
    // Asks the virtual pictureSource, so a subclass that names its picture elsewhere changes the
    // path taken by loading, clicking and filling alike.
    return pictureSource().isEmpty();
}

QImage GraphicsFileProxyImageItem::defaultImage() const
{
    return QImage();
}

void GraphicsFileProxyImageItem::doAction(bool force)
{
    // force overrides the item's own deactivation, but not the host's suppression of item actions,
    // which is tested next.
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (!host || host->itemActionsSuppressed())
        return;
    host->showItemDetail(id);
}

void GraphicsFileProxyImageItem::fillAt(double x, double y, const QColor &colour)
{
    // The widget holds the shown size in device pixels, which are the item's
    // coordinates; without a shown size there is no point to map.
    const QSize shown = m_widget ? m_widget->size() : QSize();
    if (shown.width() <= 0 || shown.height() <= 0)
        return;
    QImage picture;
    QString path;
    if (hasNoPicture()) {
        picture = noPictureImage();
    } else {
        bool pending = false;
        // The huge wanted size asks for the best file there is, so that the fill is made on full
        // pixels and not on a reduced picture. m_level is read after this call because the call
        // may change it.
        picture = ensureImage(&pending, INT_MAX, INT_MAX, false, true);
        path = pictureFileAt(m_level);
    }
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    // Maps the shown point to a source pixel: for a picture 800 wide shown 200 wide, x = 50 gives
    // 800 * 50 / 200 = 200.
    const int px = proxyimageRound(picture.width() * x / shown.width());
    const int py = proxyimageRound(picture.height() * y / shown.height());
    // When nothing was filled the method ends here, so no undo step is recorded and no change is
    // reported.
    if (!floodFill(picture, colour, px, py))
        return;
    if (SceneHost *host = sceneHost()) {
        host->recordFillUndo(editedPictureOfRow(*this, picture, QSize(m_naturalWidth, m_naturalHeight), path));
        host->mediaChanged(FileItem::type);
    }
    // With a file behind it the filled picture replaces the loaded one. Without a file m_picture
    // stays untouched, and adaptToZoom asks noPictureImage again, which looks for the host's
    // filled image first.
    if (!path.isEmpty())
        m_picture = picture;
    adaptToZoom();
}

void GraphicsFileProxyImageItem::updateToolTip()
{
    setToolTip(name);
}

void GraphicsFileProxyImageItem::applyRow(const FileItem &row, bool write)
{
    applyImageRow(row, this, write);
}

QImage GraphicsFileProxyImageItem::noPictureImage() const
{
    if (SceneHost *host = sceneHost()) {
        // A filled version kept by the host goes before the kind's default image; otherwise a fill
        // on an item without a picture file would not show.
        const QImage filled = host->filledImage(id, false, QString(), nullptr);
        if (!filled.isNull())
            return filled;
    }
    return defaultImage();
}

QImage GraphicsFileProxyImageItem::ensureImage(bool *pending, int wantWidth, int wantHeight, bool anyDimension,
                                               bool allowHighRes)
{
    bool localPending = false;
    if (!pending)
        pending = &localPending;
    // The first load leaves the choice of file to loadBestImage, which also reports the level and
    // the natural size. Later calls go on to the loop, which can just move up: from -1 to the
    // ordinary file at 0, and on to the high resolution file at 1.
    if (m_picture.isNull()) {
        QSize natural(m_naturalWidth, m_naturalHeight);
        m_picture = loadBestImage(pending, &m_level, &natural, pgId, wantWidth, wantHeight, anyDimension,
                                  allowHighRes, id, home, pictureFile(), highresImg, createdBy);
        m_naturalWidth = natural.width();
        m_naturalHeight = natural.height();
        return m_picture;
    }
    *pending = false;
    // Makes at most two passes. From -1 a loaded ordinary file sets the level to 0 and continues,
    // so that its size is tested before a larger file is fetched; every other way through ends in
    // a break.
    while (m_level != 1) {
        const QSize have = m_picture.size();
        if (have.width() > 0 && have.height() > 0 && isPictureBigEnough(have, wantWidth, wantHeight, anyDimension))
            break;
        // A download that would merely sharpen a picture already on show gets a different priority
        // from one for an item that has nothing to show.
        const int priority = (have.width() > 0 && have.height() > 0) ? betterPicturePriority : nothingShownPriority;
        if (m_level == -1) {
            bool normalPending = false;
            const QImage normal = loadItemImage(&normalPending, priority, pgId, id, home, pictureFile(), createdBy);
            // The picture loaded so far stays on show while the ordinary file downloads, and the
            // high resolution file is not asked for yet.
            if (normalPending) {
                *pending = true;
                break;
            }
            if (!normal.isNull()) {
                m_level = 0;
                m_picture = normal;
                m_naturalWidth = normal.width();
                m_naturalHeight = normal.height();
                continue;
            }
        } else if (!allowHighRes) {
            break;
        }
        if (!highresImg.isEmpty()) {
            bool highPending = false;
            const QImage high = loadItemImage(&highPending, priority, pgId, id, home, highresImg, createdBy);
            if (highPending)
                *pending = true;
            if (!high.isNull() && !highPending) {
                // The natural size is not touched: image map regions refer to it, and taking over
                // the larger file's pixels would shift every region.
                m_level = 1;
                m_picture = high;
            }
        }
        break;
    }
    return m_picture;
}

QImage GraphicsFileProxyImageItem::itemImage(bool *pending, int wantWidth, int wantHeight, bool anyDimension,
                                             bool allowHighRes)
{
    if (hasNoPicture()) {
        if (pending)
            *pending = false;
        return noPictureImage();
    }
    return ensureImage(pending, wantWidth, wantHeight, anyDimension, allowHighRes);
}

void GraphicsFileProxyImageItem::updateImageScale(bool *pending, bool force)
{
    if (pending)
        *pending = false;
    // The scale is shown size over natural size: 800 natural pixels shown on 400 give 0.5. It has
    // to be refreshed after each resize of the widget.
    if (m_naturalWidth > 0 && m_naturalHeight > 0) {
        imageMapScaleX = double(m_widget->width()) / m_naturalWidth;
        imageMapScaleY = double(m_widget->height()) / m_naturalHeight;
        return;
    }
    imageMapScaleX = imageMapScaleY = 1;
    const QString file = pictureFile();
    // Measuring may mean a download, so without force it is skipped for items that have no regions
    // and for a path whose size could not be read before. The scale then stays at 1.
    if (!force && (imageMaps.isEmpty() || file == m_failedSizePath))
        return;
    bool sizePending = false;
    const QSize size = itemImageSize(&sizePending, nothingShownPriority, pgId, id, home, file, createdBy);
    m_naturalWidth = size.width();
    m_naturalHeight = size.height();
    if (sizePending) {
        if (pending)
            *pending = true;
        return;
    }
    if (size.width() > 0 && size.height() > 0) {
        imageMapScaleX = double(m_widget->width()) / m_naturalWidth;
        imageMapScaleY = double(m_widget->height()) / m_naturalHeight;
    } else {
        // Remembered so that zooming does not try the same unreadable file again and again. A
        // pending download returns earlier and is not counted as a failure.
        m_failedSizePath = file;
    }
}

void GraphicsFileProxyImageItem::adaptToZoom()
{
    // A call made while this one is still running, for instance as a result of the resize below,
    // returns at once. There is no early return from here on, since one would leave m_adapting set
    // and block all later calls.
    if (m_adapting)
        return;
    m_adapting = true;
    // A copy ordered for the previous size would otherwise arrive later and set the widget back to
    // that size through setScaledImage.
    if (m_scaleTicket) {
        PictureCache::instance().withdraw(m_scaleTicket);
        m_scaleTicket = 0;
    }
    delete m_hitShape;
    m_hitShape = nullptr;
    m_fullyOpaque = false;
    m_hitShapeWidth = m_hitShapeHeight = -1;

    const double zoom = viewZoom();
    // Sizes are in device pixels and at least 1, which keeps later divisions valid. A width of 101
    // at a zoom of 1.5 is 151.5 and becomes 152.
    const int targetWidth = std::max(1, proxyimageRound(zoom * width));
    const int firstHeight = std::max(1, proxyimageRound(zoom * height));
    auto *fhs = qobject_cast<FreeHandScene *>(scene());
    const bool quality = fhs ? fhs->highResolutionPermitted : false;
    bool pending = false;
    QImage pic = itemImage(&pending, targetWidth, firstHeight, false, quality);
    // The hatch is for items with nothing to show. If a smaller picture is already there while a
    // better one downloads, the branch below shows that one.
    if (pending && pic.isNull()) {
        m_displayState = ShowsDownloadHatch;
        m_displayPicture = QImage();
        setPictureSize(QSize(targetWidth, firstHeight));
        imageMapScaleX = imageMapScaleY = 1;
    } else {
        // For a type that is not a picture type, a named picture that cannot be loaded is
        // forgotten, so the item counts as having no picture from now on and shows its filled or
        // default image.
        if (pic.isNull() && !FileItemCache::isPictureType(FileItem::type)) {
            prevImg.clear();
            pic = noPictureImage();
        }
        if (pic.width() > 0 && pic.height() > 0) {
            // With a kept ratio the height follows from the picture and the stored height is
            // ignored: 800 x 600 at a target width of 300 gives 225.
            const int targetHeight = std::max(
                1, keepAspectRatio ? proxyimageRound(double(pic.height()) * targetWidth / pic.width())
                                   : proxyimageRound(zoom * height));
            // Immediate mode has to have its final picture before this method returns, so the
            // scaling is done here instead of being ordered. A failed scaling shrinks the item to
            // 0 x 0 and leaves pictureScaleFailed set for others to read.
            if (isImmediateMode()) {
                m_displayPicture = PictureCache::instance().scaledNow(pictureFileAt(m_level), pic,
                                                                      QSize(targetWidth, targetHeight),
                                                                      Qt::SmoothTransformation);
                if (m_displayPicture.width() <= 0 || m_displayPicture.height() <= 0) {
                    m_displayState = ShowsPlaceholder;
                    setPictureSize(QSize(0, 0));
                    pictureScaleFailed = true;
                } else {
                    m_displayState = ShowsPicture;
                    setPictureSize(QSize(targetWidth, targetHeight));
                    updateImageScale(nullptr, false);
                }
            } else {
                // The picture is shown stretched at once and its sharp copy at
                // the shown size (shared by every item showing this picture at
                // this size) when it is made: a small picture's together with
                // the other small ones of the page before the page is painted,
                // a large one's by the background scaling. A copy made before
                // is shown at once.
                QImage sharp;
                const QSize shown(targetWidth, targetHeight);
                // No copy is ordered while a better source is still downloading, nor when the
                // source already has the shown size and would gain nothing.
                if (backgroundScalingPermitted && !pending && pic.size() != shown) {
                    // The ticket is cleared first, because the request is finished and must not be
                    // withdrawn later by the destructor or the next adaptToZoom.
                    auto ready = [this](const QImage &copy) {
                        m_scaleTicket = 0;
                        setScaledImage(copy);
                    };
                    PictureCache &cache = PictureCache::instance();
                    // The product is computed in 64 bits, since a picture of 50000 x 50000 has
                    // 2500000000 pixels, more than a 32-bit int holds.
                    if (qint64(pic.width()) * pic.height() <= PictureCache::quickScalePixels)
                        sharp = cache.scaledSoon(pictureFileAt(m_level), pic, shown, Qt::SmoothTransformation, this,
                                                 ready, &m_scaleTicket);
                    else
                        sharp = cache.scaledOrRequest(pictureFileAt(m_level), pic, shown, Qt::SmoothTransformation,
                                                      this, ready, &m_scaleTicket);
                }
                m_displayPicture = sharp.isNull() ? pic : sharp;
                m_displayState = ShowsPicture;
                setPictureSize(QSize(targetWidth, targetHeight));
                updateImageScale(nullptr, false);
            }
        } else {
            // No picture at all: the placeholder at the item's size, so the
            // item can still be seen and selected.
            m_displayState = ShowsPlaceholder;
            m_displayPicture = QImage();
            setPictureSize(QSize(targetWidth, firstHeight));
            imageMapScaleX = imageMapScaleY = 1;
        }
    }
    applyTransformForZoom(zoom);
    update();
    // True just for a loaded picture with no better one on its way; the hatch, the placeholder and
    // a pending download all leave it false.
    m_adaptedShown = m_displayState == ShowsPicture && !pending && !m_picture.isNull();
    m_adapting = false;
}

void GraphicsFileProxyImageItem::setScaledImage(const QImage &image)
{
    // An empty copy means that scaling gave nothing, so the stretched picture already on show
    // stays.
    if (image.width() <= 0 || image.height() <= 0)
        return;
    // The hit shape was sampled for the old widget size. The image map scale and the transform
    // further down depend on the new size too, and so follow setPictureSize.
    delete m_hitShape;
    m_hitShape = nullptr;
    m_fullyOpaque = false;
    m_hitShapeWidth = m_hitShapeHeight = -1;
    m_displayState = ShowsPicture;
    m_displayPicture = image;
    setPictureSize(image.size());
    updateImageScale(nullptr, false);
    applyTransformForZoom(viewZoom());
    update();
}

void GraphicsFileProxyImageItem::paintImage(QPainter *painter, const QRect &exposed)
{
    if (m_displayState == ShowsPlaceholder) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255, 100));
        painter->drawRect(exposed);
    } else if (m_displayState == ShowsDownloadHatch) {
        drawCheckerboard(painter, exposed.x(), exposed.y(), exposed.width(), exposed.height());
    } else if (!m_displayPicture.isNull() && m_widget->width() > 0 && m_widget->height() > 0) {
        // The display picture need not have the widget's size, so the exposed part is converted to
        // its pixels. For a picture 800 wide on a widget 400 wide the factor is 2, and an exposed
        // strip from 100 to 150 reads the pixels from 200 to 300.
        const double sx = double(m_displayPicture.width()) / m_widget->width();
        const double sy = double(m_displayPicture.height()) / m_widget->height();
        const QRectF source(sx * exposed.x(), sy * exposed.y(), sx * exposed.width(), sy * exposed.height());
        const qint64 w = m_displayPicture.width();
        const qint64 h = m_displayPicture.height();
        // Very large pictures of moderate proportions, and very long ones at most two pixels high,
        // are drawn through a small intermediate image. 5000 x 4000 qualifies, while 10000 x 2000
        // does not, because 4 * 2000 is not above 10000. The products need 64 bits as well.
        const bool tiled = m_tabletMode
                           && ((w * h > 16777216 && 4 * h > w && 4 * w > h) || (w > 130042 && h <= 2));
        if (tiled && !exposed.isEmpty()) {
            QImage part(exposed.size(), m_displayPicture.format());
            part.fill(Qt::transparent);
            {
                QPainter p(&part);
                p.drawImage(QRectF(QPointF(0, 0), QSizeF(exposed.size())), m_displayPicture, source);
            }
            painter->drawImage(exposed.topLeft(), part);
        } else {
            painter->drawImage(QRectF(exposed), m_displayPicture, source);
        }
    }
    // A grouped item draws no frame of its own.
    if (isSelected() && !group()) {
        painter->setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(0, 0, m_widget->width() - 2, m_widget->height() - 2);
    }
}

// Returns true when m_hitShape holds the outline to use, and false when the caller should fall
// back on the plain box. It is filled on demand from const methods, and adaptToZoom and
// setScaledImage throw it away.
bool GraphicsFileProxyImageItem::buildHitShape() const
{
    // With the hover rotation frame the whole box keeps the pointer, so that
    // it can reach the rotation zones over transparent corners.
    if (hasHoverRotator() || m_displayState != ShowsPicture)
        return false;
    const int w = m_widget->width();
    const int h = m_widget->height();
    if (w <= 0 || h <= 0)
        return false;
    // For an unchanged size the earlier result is reused. A fully opaque picture has no path to
    // keep, so m_fullyOpaque remembers that answer and saves scanning all its pixels on each hit
    // test.
    if (w == m_hitShapeWidth && h == m_hitShapeHeight) {
        if (m_hitShape)
            return true;
        if (m_fullyOpaque)
            return false;
    } else {
        delete m_hitShape;
        m_hitShape = nullptr;
        m_fullyOpaque = false;
    }
    if (m_picture.width() <= 0 || m_picture.height() <= 0)
        return false;
    // The mask is sampled from the source and not from the display picture. ARGB32 is needed
    // because the rows are read as QRgb below.
    const QImage source = m_picture.convertToFormat(QImage::Format_ARGB32);
    QImage mask(w, h, QImage::Format_MonoLSB);
    // This palette lets QBitmap take the set bits as foreground, and the region built from the
    // bitmap consists of exactly those.
    mask.setColor(0, QColor(Qt::color0).rgb());
    mask.setColor(1, QColor(Qt::color1).rgb());
    mask.fill(0);
    bool all = true;
    bool any = false;
    const bool same = source.width() == w && source.height() == h;
    for (int y = 0; y < h; ++y) {
        const int py = same ? y : int(std::floor(double(y) * source.height() / h));
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(std::min(py, source.height() - 1)));
        for (int x = 0; x < w; ++x) {
            // Takes the nearest source pixel at or before the point: with 400 source pixels on 100
            // shown ones, x = 99 reads pixel 396. The minimum below guards the last column against
            // rounding.
            const int px = same ? x : int(std::floor(double(x) * source.width() / w));
            if (qAlpha(line[std::min(px, source.width() - 1)]) != 0) {
                mask.setPixel(x, y, 1);
                any = true;
            } else {
                all = false;
            }
        }
    }
    m_hitShapeWidth = w;
    m_hitShapeHeight = h;
    if (all) {
        m_fullyOpaque = true;
        return false;
    }
    m_hitShape = new QPainterPath;
    // A wholly transparent picture leaves the path empty, yet true is still returned, so such an
    // item has no area that can be hit.
    if (any)
        m_hitShape->addRegion(QRegion(QBitmap::fromImage(mask)));
    return true;
}

QPainterPath GraphicsFileProxyImageItem::shape() const
{
    if (buildHitShape())
        return *m_hitShape;
    return QGraphicsProxyWidget::shape();
}

QPainterPath GraphicsFileProxyImageItem::opaqueArea() const
{
    if (buildHitShape())
        return *m_hitShape;
    return QGraphicsProxyWidget::opaqueArea();
}

QMenu *GraphicsFileProxyImageItem::prepareContextMenu()
{
    // The menu is built once and kept. Entries whose state can change between openings therefore
    // have to be refreshed after this block, as the deactivation mark is, or in
    // updateTypeMenuEntries.
    if (!m_menu) {
        SceneHost *host = sceneHost();
        ItemMenuParts parts = itemMenuParts();
        // Lets buildItemMenu hand back the deactivation action, which is used without a test after
        // the block.
        parts.deactivate = &m_deactivateAction;
        m_menu = buildItemMenu(this, parts);
        if (!m_withoutRotationEntry) {
            m_rotationAction = new QAction(tr("Umožnit rotaci"), m_menu);
            m_rotationAction->setCheckable(true);
            m_rotationAction->setChecked((ortogMove & 4) != 0);
            connect(m_rotationAction, SIGNAL(triggered()), this, SLOT(allowRotationSlot()));
            m_menu->addAction(m_rotationAction);
        }
        // Needs the window's dialog; disabled while it has none.
        QAction *restrictions = m_menu->addAction(tr("Omezení přesunu..."), this, SLOT(editItemRestrSlot()));
        restrictions->setEnabled(host && host->hasMoveRestrictionsDialog());
        m_menu->addSeparator();
        addTypeMenuEntries();
    }
    m_deactivateAction->setChecked(deactivated);
    updateTypeMenuEntries();
    return m_menu;
}

QVariant GraphicsFileProxyImageItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The base class goes first, and the restrictions are applied to its result rather than to the
    // raw value.
    const QVariant result = GraphicsProxyWidgetFileItem::itemChange(change, value);
    return restrictedItemChange(change, result, 0, 0);
}

void GraphicsFileProxyImageItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverEnterEvent(event);
    hoverMove(event->pos());
}

void GraphicsFileProxyImageItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverMoveEvent(event);
    if (imageMaps.isEmpty())
        hoverMove(event->pos());
    else
        hoverImageMaps(event->pos());
}

void GraphicsFileProxyImageItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    hoverLeave();
}

const QList<Region> *GraphicsFileProxyImageItem::hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                                               double *offsetY) const
{
    *scaleX = imageMapScaleX;
    *scaleY = imageMapScaleY;
    *offsetX = imageMapOffsetX;
    *offsetY = imageMapOffsetY;
    // Points to the item's own list, so it is valid while the item lives and its contents change
    // with setImageMaps.
    return &imageMaps;
}

void GraphicsFileProxyImageItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // While the view is being panned by hand, the press is left to the view.
    if (m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    // Has to come before pressSelect, which may change the selection that is to be remembered.
    rememberSelection();
    // The handler is shared: it looks at the event's type, so an ordinary press sent this way sets
    // m_pressState to 1 and a real double click sets it to 2.
    if (pressSelect(event))
        mouseDoubleClickEvent(event);
}

void GraphicsFileProxyImageItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        m_pressState = 2;
        event->accept();
        return;
    }
    m_pressState = 1;
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void GraphicsFileProxyImageItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!passDragThreshold(event))
        return;
    if (isSelected()) {
        moveItemByMouse(event);
    } else {
        // Keeps the grabbed point under the pointer. With a press at scene x 110 and a
        // pressPosition of 100 the grab is 10, and a pointer at 150 moves the item to 140.
        const QPointF grab = event->buttonDownScenePos(Qt::LeftButton) - pressPosition();
        setPos(event->scenePos() - grab);
    }
}

void GraphicsFileProxyImageItem::runClickScript()
{
    // After a double click the script runs without the selection frame the
    // first click gave the item.
    if (m_pressState == 2)
        deleteTransformFrame();
    runScript(script);
}

void GraphicsFileProxyImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Read before any action runs. The comparisons below use this local copy and a static method,
    // so they touch no member of an item that may already be deleted.
    const int counter = ScrivoFile::pageLoadCounter();
    const QPoint d = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    // A click is a left release that stayed within the tolerance in both directions; anything
    // farther counts as a drag and runs no action. Screen positions are compared, so the zoom does
    // not matter.
    const bool click = event->button() == Qt::LeftButton && (m_pressState == 1 || m_pressState == 2)
                       && std::abs(d.x()) <= pageClickTolerance && std::abs(d.y()) <= pageClickTolerance;
    if (click) {
        // Without a picture or regions the item's script goes before its link, and pendingClick is
        // set if it has neither. With regions, the action type of the first one decides for the
        // whole item between the script and a lookup of the region at the point.
        if (hasNoPicture() || imageMaps.isEmpty()) {
            if (!script.isEmpty())
                runClickScript();
            else if (!href.isEmpty())
                openItemLink(href, home);
            else
                pendingClick = 1;
        } else if (imageMaps.first().actionType != 0) {
            if (!script.isEmpty())
                runClickScript();
        } else {
            const QPointF p = event->pos();
            const QPointF picturePoint(p.x() / imageMapScaleX + imageMapOffsetX,
                                       p.y() / imageMapScaleY + imageMapOffsetY);
            imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 0, imageMaps, picturePoint);
        }
        // The action may have loaded another page and with it deleted this item.
        if (ScrivoFile::pageLoadCounter() != counter)
            return;
        m_pressState = 0;
    }
    if (ScrivoFile::pageLoadCounter() != counter)
        return;
    handleMouseRelease(event);
}

// Returns the path of the best file once it is completely loaded. An empty result means that the
// user has already been told why, so callers just stop. It also brings m_level up to date, which
// editImageMapsOf relies on.
QString GraphicsFileProxyImageItem::loadedImageFileForEdit()
{
    bool pending = false;
    const QImage pic = ensureImage(&pending, INT_MAX, INT_MAX, false, true);
    if (pending) {
        const QString wanted = highresImg.isEmpty() ? pictureFile() : highresImg;
        bool ignored = false;
        // Just the request matters here; the returned image is dropped.
        loadItemImage(&ignored, betterPicturePriority, pgId, id, home, wanted, createdBy);
    }
    if (pic.width() > 0 && pic.height() > 0 && !pending)
        return pictureFileAt(m_level);
    if (pic.width() > 0 && pic.height() > 0)
        modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"),
                     tr("Obrázek ve vyšším rozlišení ještě není stažen. Zkuste to později."));
    else if (pending)
        modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"), tr("Obrázek ještě není stažen. Zkuste to později."));
    else
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Obrázek se nepodařilo načíst."));
    return QString();
}

void GraphicsFileProxyImageItem::editImageMapsOf(bool exercise)
{
    SceneHost *host = sceneHost();
    const QString path = loadedImageFileForEdit();
    if (path.isEmpty())
        return;
    // Regions are edited on the best file, so a lesser picture is refused: level -1 means that
    // neither file could be loaded, level 0 that the item names a high resolution file which is
    // not the one loaded.
    if (m_level == -1) {
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      highresImg.isEmpty() ? tr("Nepodařilo se načíst obrázek s plným rozlišením.")
                                           : tr("Nepodařilo se načíst obrázek s vysokým rozlišením."));
        return;
    }
    if (m_level == 0 && !highresImg.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Nepodařilo se načíst obrázek s vysokým rozlišením."));
        return;
    }
    if (m_naturalWidth <= 0 || m_naturalHeight <= 0) {
        bool pending = false;
        // Forced, because an item that has no regions yet has not been measured, and an earlier
        // failure should not stop an explicit request.
        updateImageScale(&pending, true);
        if (m_naturalWidth <= 0 || m_naturalHeight <= 0) {
            if (pending)
                modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"),
                             tr("Obrázek definující výchozí rozměr obrázkové mapy ještě není stažen. Zkuste to "
                                "později."));
            else
                modalCritical(dialogParentWindow(), tr("Chyba"),
                              tr("Nepodařilo se zjistit výchozí rozměr obrázkové mapy."));
            return;
        }
    }
    if (!host || !host->hasImageMapEditor())
        return;
    ImageMapEditRequest request;
    request.exercise = exercise;
    request.itemId = id;
    request.pageId = pgId;
    // The editor gets the address of the item's own list, not a copy, so this item has to stay
    // alive while the editor uses it.
    request.regions = &imageMaps;
    request.picture = m_picture;
    request.naturalSize = naturalSize().toSize();
    if (!exercise) {
        request.script = script;
        request.picturePath = highresImg.isEmpty() ? pictureFile() : highresImg;
        request.sceneTransform = sceneTransform();
        if (m_widget)
            request.shownSize = m_widget->size();
    }
    if (host->editImageMaps(request))
        host->refreshPanelsAfterPageChange();
}

void GraphicsFileProxyImageItem::editImageMaps()
{
    editImageMapsOf(false);
}

void GraphicsFileProxyImageItem::hoverLeavedSlot() { refreshHoverRotator(); }

void GraphicsFileProxyImageItem::editHref()
{
    bool ok = false;
    const QString text = modalGetText(dialogParentWindow(), tr("Webový Odkaz"), tr("Webový odkaz:"),
                                      QLineEdit::Normal, href, &ok);
    // Cancelling or leaving the text unchanged writes nothing to the document.
    if (!ok || text == href)
        return;
    href = text;
    if (ScrivoFile *doc = currentDocument())
        doc->setItemHref(id, text);
}

void GraphicsFileProxyImageItem::editItemRestrSlot()
{
    editMoveRestrictions(0, 0);
}

void GraphicsFileProxyImageItem::allowRotationSlot()
{
    // The bit with value 4 in ortogMove stands for allowed rotation and the other bits are kept: 3
    // becomes 7 when it is switched on and 3 again when it is switched off. The hover rotator is
    // updated last, after the new value is set.
    if (m_rotationAction && m_rotationAction->isChecked())
        ortogMove |= 4;
    else
        ortogMove &= ~4;
    if (ScrivoFile *doc = currentDocument())
        doc->setItemLimits(*this);
    updateHoverRotator();
}

// Brings the document and the shown item to the state of an edited row. With write off just the
// item changes, and with a null item just the document does.
void applyImageRow(const FileItem &edited, GraphicsFileItem *item, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    const FileItem stored = ScrivoFile::selectItemsById(row.id);
    ScrivoFile *doc = currentDocument();
    // Written only if the row still exists in the document. Each value is compared with the stored
    // one first, so unchanged values cause no write.
    if (write && doc && stored.id == row.id) {
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            doc->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            doc->setItemSize(row.id, row.width, row.height);
        if (row.angle != stored.angle)
            doc->setItemAngle(row.id, row.angle);
        if (row.layer != stored.layer)
            doc->setItemLayer(row.id, row.layer);
        if (row.zoom != stored.zoom)
            doc->setItemZoom(row.id, row.zoom);
        if (row.name != stored.name)
            doc->setItemName(row.id, row.name);
        if (row.keepAspectRatio != stored.keepAspectRatio)
            doc->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
        if (row.prop != stored.prop)
            doc->setItemProp(row.id, row.prop);
    }
    if (!item)
        return;
    QGraphicsItem *g = item->graphicsItem();
    const bool wasOn = item->restrictionsOn;
    // Off while the row is applied, so that the user's move limits do not alter the given
    // position, and put back to its former value at the end.
    item->restrictionsOn = false;
    QGraphicsItemGroup *group = g->group();
    // The row's position is set directly on the item, while a group member's position is relative
    // to its group. The item is therefore taken out, changed and put back at the end.
    if (group) {
        group->removeFromGroup(g);
        setTransformOriginKeepingPos(g, g->boundingRect().center());
    }
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        g->setPos(row.left, row.top);
    }
    auto *image = dynamic_cast<GraphicsFileProxyImageItem *>(item);
    auto *icon = dynamic_cast<GraphicsFilePixmapItem *>(item);
    // Qt has to be told before the bounding rectangle changes, so this comes before the resize and
    // the rotation.
    if (icon)
        icon->prepareGeometryChangePublic();
    if (row.width != item->width || row.height != item->height) {
        if (image)
            image->resizeTo(row.width, row.height);
        else if (icon)
            icon->resizeTo(row.width, row.height);
        else {
            item->width = row.width;
            item->height = row.height;
            item->adaptToZoom();
        }
    }
    // Both values are stored before the rotation, which gets the item too. The sign is flipped for
    // the call: a row angle of 30 is passed on as -30.
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAround(g, item, -row.angle, row.refPoint);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        g->setZValue(row.layer);
    }
    item->name = row.name;
    // The ratio setting decides how adaptToZoom derives the height, so the item is adapted again
    // even if its width and height stayed the same.
    if (item->FileItem::type == QLatin1String("image") && row.keepAspectRatio != item->keepAspectRatio) {
        item->keepAspectRatio = row.keepAspectRatio;
        item->adaptToZoom();
    }
    item->prop = row.prop;
    item->updateToolTip();
    // A strip takes its new zoom and scroll bars at once.
    if (auto *strip = dynamic_cast<TimeLineItem *>(item)) {
        strip->zoom = row.zoom;
        strip->applyZoomText();
    }
    if (group) {
        setTransformOriginKeepingPos(g, QPointF(0, 0));
        group->addToGroup(g);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
    item->restrictionsOn = wasOn;
}

// Opens web and mail addresses with the system's handler and treats text without a scheme, file
// URLs and drive paths as files. Returns false for an empty link, a missing base folder or a file
// that is refused or does not exist.
bool openItemLink(const QString &href, bool home)
{
    const QString text = href.trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return openWithSystemHandler(url);
    // A drive letter reads as a one-letter scheme: a path, not an address.
    if (scheme.isEmpty() || scheme == QLatin1String("file") || scheme.size() == 1) {
        const QString base = mediaBaseDir(home);
        if (base.isEmpty())
            return false;
        QString file;
        if (scheme == QLatin1String("file"))
            file = url.toLocalFile();
        if (!file.isEmpty()) {
            // The path has to lie in the media folder both as written and after resolving, since a
            // link inside the folder can lead out of it.
            if (!isInsideDir(file, QDir(base)) || !isResolvedInside(file, base))
                return false;
        } else {
            file = itemMediaFilePath(home, text);
            if (file.isEmpty())
                return false;
        }
        // A folder or a missing file is refused here, before anything is opened.
        if (!QFileInfo(file).isFile())
            return false;
        showFileInBrowser(file, true);
        return true;
    }
    return openWithSystemHandler(url);
}

void GraphicsFileProxyImageItem::setImageMaps(const QList<Region> &maps)
{
    // Compares the shared storage, not the contents, which costs nothing for long lists. An equal
    // list with storage of its own is still taken over.
    if (imageMaps.isSharedWith(maps))
        return;
    imageMaps = maps;
    // The maps are in picture pixels: the scale to the shown size is measured
    // now if the item had no maps (and so no reason to measure) before.
    updateImageScale(nullptr, false);
}

} // namespace zt
