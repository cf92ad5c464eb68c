/*
 * Shows a picture in a scroll area embedded in a page item, with zooming, panning, drawing,
 * erasing and flood filling. adaptToZoom sizes the widget in device pixels, then layoutPicture
 * starts the scaling, sets the bars and places the picture. Painting reads what these left behind
 * and draws from the full picture until a scaling job has delivered its copy. Mouse and wheel
 * input changes the offsets or the zoom and runs layoutPicture again, which clamps the offsets.
 * Strokes go to a full-size layer, which the map in drawlayers may own, and to its scaled copy.
 */
#include "scene/items/timeline/timelineitem.h"

#include "common/dialogs/modaldialogs.h"
#include "common/pictures/floodfill.h"
#include "common/pictures/imagehelpers.h"
#include "config/prefs.h"
#include "config/userdisplayname.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/itemdialogs.h"
#include "scene/itemgeometry.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/inktools.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/items/media/imageitem.h"
#include "scene/items/timeline/drawlayers.h"
#include "scene/pageshowhost.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/scrivoscene.h"

#include <QGraphicsScene>
#include <QLocale>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>

#include <cmath>

namespace zt {

namespace {

// Four steps in one direction double or halve the zoom: 1 goes to about 1.19, 1.41, 1.68 and 2.
constexpr double timelineitemStep = 1.189207115002721; // the fourth root of 2
constexpr int timelineitemDownloadPriority = 0x4000000;

// Each of the two pictures is made on first use and then shared by the buttons of all strips.
// direction indexes the array, so it must be 0 (in) or 1 (out).
QPixmap timelineitemButtonPixmap(int direction)
{
    static QPixmap pixmaps[2];
    if (pixmaps[direction].isNull()) {
        QPixmap pixmap(30, 30);
        pixmap.fill(QColor(255, 255, 255, 100));
        QPainter painter(&pixmap);
        const QString icon = direction == 0 ? QStringLiteral(":/panel/resources/images/zoom_in.png")
                                            : QStringLiteral(":/panel/resources/images/zoom_out.png");
        // A 24 pixel icon at 3, 3 leaves an even border in the 30 pixel square; layoutPicture
        // counts on the 30 when it places the buttons.
        painter.drawPixmap(3, 3, QIcon(icon).pixmap(24, 24));
        painter.end();
        pixmaps[direction] = pixmap;
    }
    return pixmaps[direction];
}

// True when a whole line of the script is exactly //NOPAINT. An indented marker, or one behind
// code on the same line, does not count, since nothing but a line break or an end of the text may
// stand beside it.
bool timelineitemNoPaint(const QString &script)
{
    static const QRegularExpression marker(QStringLiteral("(^|[\\r\\n])//NOPAINT([\\r\\n]|$)"));
    return marker.match(script).hasMatch();
}

} // namespace

TimeLineItemBut::TimeLineItemBut(TimeLineItem *owner, int direction)
    : QGraphicsPixmapItem(owner), m_owner(owner), m_direction(direction)
{
    setPixmap(timelineitemButtonPixmap(direction));
    hide();
}

// Accepting the press makes the button the mouse grabber, so the move and release that follow come
// here and cannot drag or click the strip beneath.
void TimeLineItemBut::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_owner->zoomStep(m_direction);
}

// Qt sends a double click in place of the second press of a quick pair, so it counts as a zoom
// step too and fast clicking loses none.
void TimeLineItemBut::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
    m_owner->zoomStep(m_direction);
}

void TimeLineItemBut::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void TimeLineItemBut::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

TimeLineItemASA::TimeLineItemASA(TimeLineItem *owner) : m_owner(owner)
{
    // A frame would push the viewport inwards, and item coordinates would no longer match the
    // viewport coordinates paintPicture works in.
    setFrameShape(QFrame::NoFrame);
}

void TimeLineItemASA::paintEvent(QPaintEvent *event)
{
    if (!m_owner)
        return;
    QPainter painter(viewport());
    m_owner->paintPicture(painter, event->rect());
}

void TimeLineItemASA::scrollContentsBy(int, int)
{
    // The viewport's pixels are not shifted here; the owner takes over the bar values and repaints
    // the whole viewport from them.
    if (m_owner)
        m_owner->scrollBarsMoved();
}

// target is an image member of the owner, written when the job finishes, so the owner withdraws
// the job before it replaces that image or draws on it.
TimeLineItemScale::TimeLineItemScale(const QImage &source, const QSize &size, TimeLineItem *owner, QImage *target)
    : ScaleCase(source, size, Qt::SmoothTransformation), m_owner(owner), m_target(target)
{
}

// A result without pixels leaves the target as it was, and painting goes on from the full picture.
// The premultiplied format matches the one the layers are created in. scaleDone comes last, since
// it abandons this job.
void TimeLineItemScale::imageScaled()
{
    if (result.width() >= 1 && result.height() >= 1)
        *m_target = result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_owner->scaleDone(this);
}

TimeLineItem::TimeLineItem(QGraphicsView *view, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view, row, true, true, true, true, false)
{
    setUpWidget();
    // There is no path to load from here; adaptToZoom shows the picture stored for the id instead.
    if (prevImg == QLatin1String("Y")) {
        adaptToZoom();
        return;
    }
    SceneHost *host = sceneHost();
    const QImage kept = host ? host->filledImage(id, home, src, nullptr) : QImage();
    if (kept.isNull()) {
        // With no kept picture nothing is loaded here: the strip stands at its place without a
        // size and is handed over for postprocessing.
        setGeometry(QRectF(left, top, 0, 0));
        queuePostprocessing(this);
        return;
    }
    m_picture = kept;
    adaptToZoom();
}

// Takes a picture already at hand, so layoutPicture has nothing to load unless the given one is
// null.
TimeLineItem::TimeLineItem(QGraphicsView *view, const FileItem &row, const QImage &picture)
    : GraphicsProxyWidgetFileItem(view, row, true, true, true, true, false)
{
    setUpWidget();
    m_picture = picture;
    adaptToZoom();
}

TimeLineItem::~TimeLineItem()
{
    // The jobs hold this strip as their owner and point at its images, so they are withdrawn
    // before anything else goes.
    withdraw(m_pictureJob);
    withdraw(m_layerJob);
    cancelPostprocessing(this);
    // A painter has to end before the image it is open on is deleted, so this comes ahead of the
    // layer.
    closeLayerPainters();
    // A layer held by the map outlives the strip, which is how the strokes come back when the page
    // is shown again. A layer the map does not hold belongs to the strip and goes with it.
    if (m_layer && !holdsDrawLayer(id, m_layer))
        delete m_layer;
    m_layer = nullptr;
    // The scroll area paints and scrolls through this item; it may be inside
    // one of its own events now, so it goes later, but knows no owner from here
    // on: a paint already queued for it must not reach a dead item.
    if (m_area)
        m_area->release();
    // Taking the widget out first keeps the proxy's own destructor from deleting it at once.
    if (QWidget *w = widget()) {
        setWidget(nullptr);
        w->hide();
        w->deleteLater();
    }
    m_area = nullptr;
}

void TimeLineItem::setUpWidget()
{
    m_zoom = zoomRatio(zoom);
    m_displayedSize = QSize(0, 0);
    m_largeCopying = prefs().flag(PrefTabletOpt);
    m_widgetWidth = width;
    m_widgetHeight = height;
    // Strokes kept from an earlier showing are taken up in the view of the window's page; a strip
    // in another view starts without a layer. The scaled copy is still empty then, so the first
    // layout that has a picture lets layoutLayer make it.
    if (inCurrentView())
        m_layer = keptDrawLayer(id);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !ignoreMove && !locked);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setZValue(layer);
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(255, 255, 255, 100)));
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(255, 255, 255, 100)));
    setPalette(palette);
    m_area = new TimeLineItemASA(this);
    setWidget(m_area);
    applyScrollBarFlags();
    imageMaps = ScrivoFile::imageMapsOfImage(id);
    // Child items, so they are deleted with the strip; they start hidden until the mouse enters.
    m_zoomIn = new TimeLineItemBut(this, 0);
    m_zoomOut = new TimeLineItemBut(this, 1);
    updateToolTip();
}

// Decides whether the strip shares its layer through the map. A strip shown in another view than
// the page's keeps its strokes to itself; a missing host, page or view counts as another view.
bool TimeLineItem::inCurrentView() const
{
    PageShowHost *host = pageShowHost();
    ScrivoScene *page = host ? host->pageScene() : nullptr;
    return page && m_view && page->view() == m_view;
}

void TimeLineItem::applyScrollBarFlags()
{
    // The zoom text also carries the choice of scroll bars: &v allows the vertical one, &h the
    // horizontal one. Switching a bar off does not stop dragging or the wheel, because
    // layoutPicture marks an axis as scrollable by the sizes alone.
    m_area->setVerticalScrollBarPolicy(zoom.contains(QLatin1String("&v")) ? Qt::ScrollBarAsNeeded
                                                                           : Qt::ScrollBarAlwaysOff);
    m_area->setHorizontalScrollBarPolicy(zoom.contains(QLatin1String("&h")) ? Qt::ScrollBarAsNeeded
                                                                             : Qt::ScrollBarAlwaysOff);
}

// Such a strip shows m_fitted, the stored picture fitted to its size, and takes no zoom, panning,
// drawing or image map clicks.
bool TimeLineItem::hasNoImagePath() const
{
    return prevImg == QLatin1String("Y") || src.isEmpty();
}

// Loads the picture once and keeps it; while it is null, each call tries again. A null picture
// with notDownloaded false means there is no download to wait for.
QImage TimeLineItem::loadPicture(bool *notDownloaded)
{
    bool pending = false;
    if (m_picture.isNull())
        m_picture = loadItemImage(&pending, timelineitemDownloadPriority, pgId, id, home, src, createdBy);
    if (notDownloaded)
        *notDownloaded = pending && m_picture.isNull();
    return m_picture;
}

QImage TimeLineItem::storedPicture() const
{
    SceneHost *host = sceneHost();
    return host ? host->filledImage(id, false, QString(), nullptr) : QImage();
}

// A fill has to change the picture that is shown: the stored one for a strip without a path,
// otherwise the loaded one.
QImage TimeLineItem::pictureForFill(bool *notDownloaded)
{
    if (hasNoImagePath()) {
        if (notDownloaded)
            *notDownloaded = false;
        return storedPicture();
    }
    return loadPicture(notDownloaded);
}

void TimeLineItem::reloadPicture()
{
    withdraw(m_pictureJob);
    m_picture = QImage();
    m_zoomed = QImage();
    // layoutPicture starts a scaling job when the size changes, so without this reset a new
    // picture of the same size would get no scaled copy.
    m_displayedSize = QSize(0, 0);
    adaptToZoom();
}

// Takes the pointer by reference and nulls it, so the job cannot be abandoned twice through it and
// scaleDone no longer recognises it.
void TimeLineItem::withdraw(TimeLineItemScale *&job)
{
    if (job) {
        job->abandon();
        job = nullptr;
    }
}

// Clears whichever pointer names the finished job, so a later withdraw does not touch it. The
// repaint then brings the new copy into view, as drawing picks it by its size.
void TimeLineItem::scaleDone(TimeLineItemScale *job)
{
    if (job == m_pictureJob)
        m_pictureJob = nullptr;
    else if (job == m_layerJob)
        m_layerJob = nullptr;
    job->abandon();
    update();
    if (m_area)
        m_area->viewport()->update();
}

// Reads the zoom from the text again, which discards what the zoom buttons changed, since setZoom
// leaves the text alone. The caller sets the new text first.
void TimeLineItem::applyZoomText()
{
    m_zoom = zoomRatio(zoom);
    applyScrollBarFlags();
    const double viewScale = m_view ? m_view->transform().m11() : 1.0;
    if (!hasNoImagePath()) {
        m_scaleX = m_scaleY = m_zoom * viewScale;
        layoutPicture();
    }
    update();
    m_area->viewport()->update();
}

// Gives the widget one pixel per device pixel and undoes the view scale with the item's transform.
// A strip 200 wide at view scale 1.5 gets a widget 300 wide, drawn at 1 / 1.5, so it still covers
// 200 scene units while the picture is scaled for the screen.
void TimeLineItem::adaptToZoom()
{
    // The members are half changed during the steps below, so a call that arrives in the middle is
    // dropped.
    if (m_adapting)
        return;
    m_adapting = true;
    const double viewScale = m_view && m_view->transform().m11() > 0 ? m_view->transform().m11() : 1.0;
    const int targetWidth = qMax(1, roundToInt(width * viewScale));
    const int targetHeight = qMax(1, roundToInt(height * viewScale));
    if (hasNoImagePath()) {
        m_scrollable = 0;
        m_hValue = m_vValue = 0;
        const QImage stored = storedPicture();
        if (stored.width() > 0 && stored.height() > 0) {
            m_displayed = &m_fitted;
            // The proportions of the picture win over those of the strip: a stored 100 by 50 in a
            // target of 200 by 120 has the ratios 2 and 2.4, so it is scaled by 2.2 and the widget
            // becomes 220 by 110.
            m_scaleX = m_scaleY = (double(targetWidth) / stored.width() + double(targetHeight) / stored.height()) / 2;
            const QSize size(qMax(1, roundToInt(stored.width() * m_scaleX)),
                             qMax(1, roundToInt(stored.height() * m_scaleY)));
            m_fitted = stored.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (size != QSize(m_widgetWidth, m_widgetHeight)) {
                // boundingRect reads the two members below, so the scene has to be told before
                // they change.
                prepareGeometryChange();
                m_widgetWidth = size.width();
                m_widgetHeight = size.height();
            }
            m_pictureRect = QRect(0, 0, size.width(), size.height());
        } else {
            // Nothing is stored, so nothing is painted, not even the checkerboard. A scale of 1
            // keeps the divisions by it elsewhere defined.
            m_displayed = nullptr;
            m_notDownloaded = false;
            m_scaleX = m_scaleY = 1;
            m_pictureRect = QRect(0, 0, 0, 0);
        }
    } else {
        if (targetWidth != m_widgetWidth || targetHeight != m_widgetHeight) {
            prepareGeometryChange();
            m_widgetWidth = targetWidth;
            m_widgetHeight = targetHeight;
        }
        m_scaleX = m_scaleY = m_zoom * viewScale;
        setGeometry(QRectF(left, top, m_widgetWidth, m_widgetHeight));
        layoutPicture();
    }
    setGeometry(QRectF(left, top, m_widgetWidth, m_widgetHeight));
    setTransform(QTransform::fromScale(1 / viewScale, 1 / viewScale));
    // A grouped strip keeps its origin; applyRow sets it to 0, 0 before it puts a strip back into
    // its group.
    if (!group())
        setTransformOriginPoint(m_widgetWidth / 2.0, m_widgetHeight / 2.0);
    update();
    m_area->viewport()->update();
    m_adapting = false;
}

// Starts the scaling for the present scale, then works out the bars, the offsets and
// m_pictureRect. Offsets are in picture pixels: a positive one is what is scrolled off at the left
// or top, a negative one is the empty margin before the picture. One formula in picturePoint thus
// serves both cases.
void TimeLineItem::layoutPicture()
{
    m_scrollable = 0;
    bool pending = false;
    loadPicture(&pending);
    m_notDownloaded = pending;
    // The offsets and m_laidOutOnce stay as they are during a download, so the picture is still
    // centred when its first real layout comes.
    if (pending) {
        m_displayed = nullptr;
        return;
    }
    if (m_scaleX <= 0 || m_scaleY <= 0 || m_picture.isNull()) {
        m_displayed = nullptr;
        m_hValue = m_vValue = 0;
        m_pictureRect = QRect(0, 0, 0, 0);
        m_scaleX = m_scaleY = 1;
        return;
    }
    m_displayed = &m_zoomed;
    const QSize size(qMax(1, roundToInt(m_picture.width() * m_scaleX)),
                     qMax(1, roundToInt(m_picture.height() * m_scaleY)));
    // m_displayedSize is the size asked for, set before the scaled copy exists; a copy counts as
    // ready when its size equals this one. Panning and scrolling also run through here but leave
    // the size alone, so they start no job.
    if (size != m_displayedSize) {
        withdraw(m_pictureJob);
        m_zoomed = QImage();
        m_pictureJob = new TimeLineItemScale(m_picture, size, this, &m_zoomed);
        m_displayedSize = size;
    }
    if (m_layer)
        layoutLayer();

    // Setting ranges and values makes the bars report scrolling. scrollBarsMoved ignores that
    // while this flag is set; otherwise half-computed bar values would overwrite the offsets.
    m_layingOut = true;
    int visibleW = m_widgetWidth;
    int visibleH = m_widgetHeight;
    QScrollBar *hBar = m_area->horizontalScrollBar();
    QScrollBar *vBar = m_area->verticalScrollBar();
    // Slack is the room left over, negative when the picture is larger than the view. A bar takes
    // room from the other axis, so one can call for the other. With 16 pixel bars, both allowed, a
    // 200 by 100 strip and a 195 by 150 picture have slack 5 across and -50 down; the vertical bar
    // turns the 5 into -11, so the horizontal bar appears too and the slack down becomes -66.
    int hSlack = visibleW - m_displayedSize.width();
    bool hShown = false;
    if (hSlack < 0 && m_area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        hShown = true;
        visibleH -= hBar->sizeHint().height();
    }
    int vSlack = visibleH - m_displayedSize.height();
    if (vSlack < 0 && m_area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        hSlack -= vBar->sizeHint().width();
        if (hSlack < 0 && !hShown && m_area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
            hShown = true;
            visibleH -= hBar->sizeHint().height();
            vSlack -= hBar->sizeHint().height();
        }
        vBar->setRange(0, -vSlack);
        visibleW -= vBar->sizeHint().width();
    } else {
        vBar->setRange(0, 0);
    }
    // A range above 0 is also the sign that a bar takes up room; visibleWidth and visibleHeight
    // rely on it.
    hBar->setRange(0, hShown ? -hSlack : 0);
    // The two 30 pixel buttons stand side by side in the lower right corner, clear of the bars.
    m_zoomIn->setPos(visibleW - 60, visibleH - 30);
    m_zoomOut->setPos(visibleW - 30, visibleH - 30);

    // Settles one axis: clamps the offset, derives the scroll value and gives the first and last
    // pixel the picture covers. At scale 2 with slack -100, an offset of 70 gives the value 140,
    // which is cut to 100, and the offset becomes 50. With slack 40, an offset of -30 gives a
    // margin of 60, cut to 40, and the offset becomes -20.
    auto place = [this](int slack, int visible, double scale, double &offset, int &value, int bit, QScrollBar *bar,
                        int &low, int &high, int displayed) {
        if (slack < 0) {
            m_scrollable |= bit;
            low = 0;
            high = visible - 1;
            if (m_laidOutOnce) {
                if (offset <= 0) {
                    offset = 0;
                    value = 0;
                } else {
                    value = roundToInt(offset * scale);
                    if (value > -slack) {
                        value = -slack;
                        offset = -slack / scale;
                    }
                }
            } else {
                // The first layout starts at the middle of the picture: slack -100 gives the value
                // 50. Later layouts keep the offset.
                value = -slack / 2;
                offset = value / scale;
            }
            // A bar that is off has the range 0 to 0 and stays at 0, so the position is read from
            // m_hValue and m_vValue and not from the bars.
            bar->setValue(value);
        } else {
            value = 0;
            int margin = 0;
            if (m_laidOutOnce) {
                if (offset >= 0) {
                    offset = 0;
                } else {
                    margin = roundToInt(-offset * scale);
                    if (margin > slack) {
                        margin = slack;
                        offset = -slack / scale;
                    }
                }
            } else {
                margin = slack / 2;
                offset = -(margin / scale);
            }
            low = margin;
            high = margin + displayed - 1;
        }
    };
    int l = 0, r = 0, t = 0, b = 0;
    place(hSlack, visibleW, m_scaleX, m_offsetX, m_hValue, 1, hBar, l, r, m_displayedSize.width());
    place(vSlack, visibleH, m_scaleY, m_offsetY, m_vValue, 2, vBar, t, b, m_displayedSize.height());
    // A QRect made of two corners includes both, hence the - 1 above: a margin of 10 and 80
    // displayed pixels cover 10 to 89.
    m_pictureRect = QRect(QPoint(l, t), QPoint(r, b));
    m_layingOut = false;
    m_laidOutOnce = true;
}

int TimeLineItem::visibleWidth() const
{
    int w = m_widgetWidth;
    if (m_area && m_area->verticalScrollBar()->maximum() > 0)
        w -= m_area->verticalScrollBar()->sizeHint().width();
    return w;
}

int TimeLineItem::visibleHeight() const
{
    int h = m_widgetHeight;
    if (m_area && m_area->horizontalScrollBar()->maximum() > 0)
        h -= m_area->horizontalScrollBar()->sizeHint().height();
    return h;
}

// Keeps the picture point in the middle of the visible part where it is. From zoom 1 to 2 at view
// scale 1, with 200 pixels visible and offset 0, the centre is 100 and the new offset is 100 - 100
// / 2 = 50, so the strip shows 50 to 150.
void TimeLineItem::setZoom(double factor)
{
    // Once a limit is reached, a further step gives the same factor and ends here.
    factor = qBound(0.01, factor, 4.0);
    if (factor == m_zoom)
        return;
    // The centre needs the old scale and the lines after it the old zoom, so all four come before
    // either is changed.
    const double centreX = m_offsetX + visibleWidth() * 0.5 / m_scaleX;
    const double centreY = m_offsetY + visibleHeight() * 0.5 / m_scaleY;
    m_offsetX = centreX - m_zoom * (centreX - m_offsetX) / factor;
    m_offsetY = centreY - m_zoom * (centreY - m_offsetY) / factor;
    m_zoom = factor;
    const double viewScale = m_view && m_view->transform().m11() > 0 ? m_view->transform().m11() : 1.0;
    m_scaleX = m_scaleY = m_zoom * viewScale;
    layoutPicture();
    update();
    m_area->viewport()->update();
}

void TimeLineItem::zoomStep(int direction)
{
    setZoom(direction == 0 ? m_zoom * timelineitemStep : m_zoom / timelineitemStep);
}

// Turns a point of the strip into a picture pixel: at scale 2 and offset 50, x 30 gives 30 / 2 +
// 50 = 65. The result can lie outside the picture, so callers that read pixels check it first.
QPoint TimeLineItem::picturePoint(const QPointF &p) const
{
    return QPoint(roundToInt(p.x() / m_scaleX + m_offsetX), roundToInt(p.y() / m_scaleY + m_offsetY));
}

QRectF TimeLineItem::boundingRect() const
{
    return QRectF(0, 0, m_widgetWidth, m_widgetHeight);
}

void TimeLineItem::scrollBarsMoved()
{
    if (m_layingOut)
        return;
    QScrollBar *hBar = m_area->horizontalScrollBar();
    QScrollBar *vBar = m_area->verticalScrollBar();
    // A maximum of 0 means the bar is off or not needed. Its value of 0 would undo a position
    // reached by dragging, so that axis is skipped.
    if (hBar->maximum() != 0) {
        m_hValue = hBar->value();
        m_offsetX = m_hValue / m_scaleX;
    }
    if (vBar->maximum() != 0) {
        m_vValue = vBar->value();
        m_offsetY = m_vValue / m_scaleY;
    }
    update();
    m_area->viewport()->update();
}

// Counted in 64 bits, as the product could pass the range of int. 5000 by 4000 is large; 10000 by
// 2000 has as many pixels but is not, being more than four times as wide as high.
bool TimeLineItem::isLargeDisplay(const QSize &s) const
{
    const qint64 w = s.width();
    const qint64 h = s.height();
    return (w * h > 16777216 && w < 4 * h && h < 4 * w) || (w > 130042 && h <= 2);
}

// sx and sy are the clip's corner within the scaled picture. A ready scaled copy is drawn pixel
// for pixel; until then the matching part of the full picture is stretched into the clip, so at
// scale 2 an sx of 100 starts at picture pixel 50.
void TimeLineItem::drawPictureRect(QPainter &painter, const QImage &full, const QImage &zoomed, const QRect &clip,
                                   int sx, int sy)
{
    const QRect source(sx, sy, clip.width(), clip.height());
    if (zoomed.size() == m_displayedSize && !zoomed.isNull()) {
        // With m_largeCopying set, the painter is not handed a large image itself: the part in the
        // clip is cut out first and that small copy is drawn.
        if (m_largeCopying && isLargeDisplay(m_displayedSize))
            painter.drawImage(clip.topLeft(), zoomed.copy(source));
        else
            painter.drawImage(clip, zoomed, source);
        return;
    }
    const QRectF part(sx / m_scaleX, sy / m_scaleY, clip.width() / m_scaleX, clip.height() / m_scaleY);
    if (m_largeCopying && isLargeDisplay(full.size())) {
        QImage copy(clip.size(), QImage::Format_ARGB32_Premultiplied);
        copy.fill(0);
        QPainter p(&copy);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(clip.size())), full, part);
        p.end();
        painter.drawImage(clip.topLeft(), copy);
    } else {
        painter.drawImage(QRectF(clip), full, part);
    }
}

void TimeLineItem::paintPicture(QPainter &painter, const QRect &rect)
{
    if (!m_displayed) {
        if (m_notDownloaded)
            drawCheckerboard(&painter, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    const QRect clip = rect.intersected(m_pictureRect);
    if (clip.isEmpty())
        return;
    // One of the two added terms is 0: the scroll value when there is a margin, the margin when
    // the picture scrolls. A clip starting at 50 gives 30 with a margin of 20, and 90 when
    // scrolled by 40.
    const int sx = clip.left() + m_hValue - m_pictureRect.left();
    const int sy = clip.top() + m_vValue - m_pictureRect.top();
    if (m_displayed == &m_fitted) {
        painter.drawImage(clip.topLeft(), m_fitted, QRect(sx, sy, clip.width(), clip.height()));
        return;
    }
    drawPictureRect(painter, m_picture, m_zoomed, clip, sx, sy);
    if (!m_layer)
        return;
    // The hole is cut from a copy of the visible part, so hovering leaves the layer itself alone.
    // A negative m_hover means the mouse has left or a press has begun, and no hole is shown.
    if (currentInkTool() == 9 && m_hover.x() >= 0) {
        // What the eraser would take away shows as a hole under the mouse.
        QImage part;
        if (m_zoomedLayer.size() == m_displayedSize) {
            part = m_zoomedLayer.copy(sx, sy, clip.width(), clip.height());
        } else {
            part = QImage(clip.size(), QImage::Format_ARGB32_Premultiplied);
            part.fill(0);
            QPainter p(&part);
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(clip.size())), *m_layer,
                        QRectF(sx / m_scaleX, sy / m_scaleY, clip.width() / m_scaleX, clip.height() / m_scaleY));
        }
        const double side = eraserViewWidth(scene(), m_view ? m_view->transform().m11() : 1.0);
        const QPoint at = picturePoint(m_hover);
        const QPointF centre(at.x() * m_scaleX - m_hValue + m_pictureRect.left() - clip.left() + 0,
                             at.y() * m_scaleY - m_vValue + m_pictureRect.top() - clip.top());
        // A negative offset already contains the margin, so with a margin the place follows from
        // the offset alone.
        const QPointF shownCentre = m_offsetX < 0 || m_offsetY < 0
            ? QPointF((at.x() - m_offsetX) * m_scaleX - clip.left(), (at.y() - m_offsetY) * m_scaleY - clip.top())
            : centre;
        QPainter p(&part);
        // Clear makes the pixels transparent whatever they held, and the picture painted before
        // shows through.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(QRectF(shownCentre.x() - side / 2, shownCentre.y() - side / 2, side, side), Qt::transparent);
        p.end();
        painter.drawImage(clip.topLeft(), part);
        return;
    }
    drawPictureRect(painter, *m_layer, m_zoomedLayer, clip, sx, sy);
}

// Has to run before a layer image is deleted or assigned to, since an open painter still points at
// it. Deleting a painter ends it, and paintPress opens new ones at the next press.
void TimeLineItem::closeLayerPainters()
{
    delete m_layerPainter;
    m_layerPainter = nullptr;
    delete m_zoomedLayerPainter;
    m_zoomedLayerPainter = nullptr;
}

// Makes the layer at the first press with a drawing tool, so strips that are just looked at carry
// none. Both images start fully transparent. In the window's page the map takes ownership at once;
// elsewhere the strip keeps it and its destructor deletes it.
void TimeLineItem::ensureDrawLayer()
{
    if (m_layer || m_picture.isNull() || m_displayedSize.width() <= 0 || m_displayedSize.height() <= 0)
        return;
    m_layer = new QImage(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
    m_layer->fill(0);
    m_zoomedLayer = QImage(m_displayedSize, QImage::Format_ARGB32_Premultiplied);
    m_zoomedLayer.fill(0);
    if (inCurrentView())
        keepDrawLayer(id, m_layer);
}

// Brings the layer back in step with the picture and its displayed size. Strokes keep their
// distance from the top left corner, and what lies beyond the edge of a smaller picture is cut
// off.
void TimeLineItem::layoutLayer()
{
    if (m_layer->size() == m_picture.size() && m_zoomedLayer.size() == m_displayedSize)
        return;
    withdraw(m_layerJob);
    if (m_layer->size() != m_picture.size()) {
        delete m_layerPainter;
        m_layerPainter = nullptr;
        auto *grown = new QImage(m_picture.size(), QImage::Format_ARGB32_Premultiplied);
        grown->fill(0);
        QPainter p(grown);
        p.drawImage(0, 0, *m_layer);
        p.end();
        QImage *old = m_layer;
        m_layer = grown;
        if (holdsDrawLayer(id, old) || inCurrentView())
            keepDrawLayer(id, m_layer); // releases the old one when the map held it
        else
            delete old;
    }
    // The job is going to replace m_zoomedLayer, so no painter may stay open on it. With the
    // pointer null, paintMove draws into the full layer alone for the time being.
    delete m_zoomedLayerPainter;
    m_zoomedLayerPainter = nullptr;
    m_layerJob = new TimeLineItemScale(*m_layer, m_displayedSize, this, &m_zoomedLayer);
}

bool TimeLineItem::paintPress(QGraphicsSceneMouseEvent *event, int tool)
{
    // The marked script claims the press: it runs, and m_pressMode stays 0, so the moves that
    // follow draw nothing.
    if (timelineitemNoPaint(script)) {
        runScript(script);
        return true;
    }
    ensureDrawLayer();
    if (!m_layer)
        return true;
    // A running job was started from the layer before this stroke and would replace the scaled
    // copy with one that lacks it.
    withdraw(m_layerJob);
    const QPoint at = picturePoint(event->pos());
    const bool zoomedReady = m_zoomedLayer.size() == m_displayedSize;
    // The painters stay open from one stroke to the next. Source mode replaces what is there,
    // which is what lets a transparent colour erase; blended over the strokes it would change
    // nothing.
    if (!m_layerPainter) {
        m_layerPainter = new QPainter(m_layer);
        m_layerPainter->setCompositionMode(QPainter::CompositionMode_Source);
        m_layerPainter->setBrush(Qt::transparent);
    }
    if (zoomedReady && !m_zoomedLayerPainter) {
        m_zoomedLayerPainter = new QPainter(&m_zoomedLayer);
        m_zoomedLayerPainter->setCompositionMode(QPainter::CompositionMode_Source);
        m_zoomedLayerPainter->setBrush(Qt::transparent);
    }
    if (tool == 9) {
        m_pressMode = 2;
        const double viewWidth = eraserViewWidth(scene(), m_view ? m_view->transform().m11() : 1.0);
        // Converts the eraser from widget pixels to picture pixels: 30 wide at scale 3 covers 10
        // in the layer.
        m_eraserWidth = viewWidth / m_scaleX;
        m_layerPainter->setPen(Qt::NoPen);
        m_layerPainter->setRenderHint(QPainter::Antialiasing, false);
        m_layerPainter->fillRect(QRectF(at.x() - m_eraserWidth / 2, at.y() - m_eraserWidth / 2, m_eraserWidth,
                                        m_eraserWidth),
                                 Qt::transparent);
        if (zoomedReady) {
            m_zoomedLayerPainter->setPen(Qt::NoPen);
            m_zoomedLayerPainter->setRenderHint(QPainter::Antialiasing, false);
            m_zoomedLayerPainter->fillRect(QRectF(at.x() * m_scaleX - viewWidth / 2, at.y() * m_scaleY - viewWidth / 2,
                                                  viewWidth, viewWidth),
                                           Qt::transparent);
        }
    } else {
        m_pressMode = 1;
        SceneHost *host = sceneHost();
        const QColor colour = host ? host->penColor() : QColor(Qt::black);
        const int width = host ? host->penWidth() : 8;
        // Dividing by the strip's zoom keeps a line equally thick on the screen at each zoom.
        // Width 8 at zoom 2 and view scale 1.5 is 4 in the layer and 4 * 3 = 12 in the scaled
        // copy, the same as 8 * 1.5 at zoom 1.
        QPen pen(colour, width / m_zoom, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        m_layerPainter->setPen(pen);
        m_layerPainter->setRenderHint(QPainter::Antialiasing, true);
        m_layerPainter->drawPoint(at);
        if (zoomedReady) {
            QPen zoomedPen = pen;
            zoomedPen.setWidthF(pen.widthF() * m_scaleX);
            m_zoomedLayerPainter->setPen(zoomedPen);
            m_zoomedLayerPainter->setRenderHint(QPainter::Antialiasing, true);
            m_zoomedLayerPainter->drawPoint(QPointF(at.x() * m_scaleX, at.y() * m_scaleY));
        }
    }
    m_lastPaintPoint = event->pos();
    update();
    m_area->viewport()->update();
    return true;
}

// Draws the piece from the last point to the present one into both images. The points are whole
// picture pixels, and the scaled copy gets the same ones multiplied by the scale, so the two stay
// alike.
void TimeLineItem::paintMove(QGraphicsSceneMouseEvent *event)
{
    if (!m_layer || !m_layerPainter)
        return;
    const QPoint from = picturePoint(m_lastPaintPoint);
    const QPoint to = picturePoint(event->pos());
    m_lastPaintPoint = event->pos();
    const bool zoomedReady = m_zoomedLayerPainter && m_zoomedLayer.size() == m_displayedSize;
    if (m_pressMode == 1) {
        m_layerPainter->drawLine(from, to);
        if (zoomedReady)
            m_zoomedLayerPainter->drawLine(QLineF(from.x() * m_scaleX, from.y() * m_scaleY, to.x() * m_scaleX,
                                                  to.y() * m_scaleY));
    } else {
        QPointF a, b;
        // Filling the outline between the two points erases the whole way, so a quick move leaves
        // no gaps between mouse events. The scaled copy gets this outline too, not one computed
        // from the mouse again.
        const QPolygonF outline = thickSegmentPolygon(from, to, m_eraserWidth, a, b);
        m_layerPainter->setBrush(Qt::transparent);
        m_layerPainter->drawConvexPolygon(outline);
        if (zoomedReady) {
            QPolygonF scaled;
            for (const QPointF &p : outline)
                scaled << QPointF(p.x() * m_scaleX, p.y() * m_scaleY);
            m_zoomedLayerPainter->setBrush(Qt::transparent);
            m_zoomedLayerPainter->drawConvexPolygon(scaled);
        }
    }
    update();
    m_area->viewport()->update();
}

// Decides what the moves and the release that follow mean. m_pressMode is 1 for the pen, 2 for the
// eraser, 3 for a scroll bar and 0 otherwise, where m_panning says whether the picture may follow
// the mouse.
void TimeLineItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_hover = QPointF(-1, -1);
    m_pressMode = 0;
    m_panning = false;
    if (m_displayed && !hasNoImagePath()) {
        // Beyond the visible part lie the scroll bars. The press goes straight to the proxy's
        // handler, past the file item's, so a bar can be dragged without clicking or moving the
        // strip.
        if (event->pos().x() >= visibleWidth() || event->pos().y() >= visibleHeight()) {
            m_pressMode = 3;
            QGraphicsProxyWidget::mousePressEvent(event);
            return;
        }
        const int tool = currentInkTool();
        // 9 erases, while 3 and 10 both draw with the pen.
        if (tool == 3 || tool == 10 || tool == 9) {
            event->accept();
            paintPress(event, tool);
            return;
        }
        const QPoint at = picturePoint(event->pos());
        // A press on the margin beside the picture does not pan. The offsets are remembered
        // because mouseMoveEvent counts from the press.
        if (!m_notDownloaded && QRect(QPoint(0, 0), m_picture.size()).contains(at)) {
            m_panning = true;
            m_panPress = event->pos();
            m_panOffsetX = m_offsetX;
            m_panOffsetY = m_offsetY;
        }
    }
    GraphicsProxyWidgetFileItem::mousePressEvent(event);
    // With the view in its hand drag mode the press moves the page and is not a click on the
    // strip.
    if (event->button() == Qt::LeftButton && !(m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag))
        clickAt(event);
    event->accept();
}

// Swallowed, so the second click of a quick pair neither runs the script or link again nor reaches
// the scroll area.
void TimeLineItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    event->accept();
}

void TimeLineItem::clickAt(QGraphicsSceneMouseEvent *event)
{
    if (event->pos().x() >= visibleWidth() || event->pos().y() >= visibleHeight())
        return;
    if (isFillTarget())
        return;
    // An image map goes before the script and the link of the item. The first region's actionType
    // speaks for the whole list: 0 hands the point to the map, another value runs the item's
    // script.
    if (m_displayed && !hasNoImagePath() && !imageMaps.isEmpty()) {
        if (imageMaps.first().actionType == 0)
            imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 0, imageMaps, picturePoint(event->pos()));
        else if (!script.isEmpty())
            runScript(script);
        return;
    }
    // A link opens right at the press; a script or a plain click is noted in pendingClick, as 2 or
    // 1.
    if (!script.isEmpty())
        pendingClick = 2;
    else if (!href.isEmpty())
        openItemLink(href, home);
    else
        pendingClick = 1;
}

void TimeLineItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pressMode == 3) {
        QGraphicsProxyWidget::mouseMoveEvent(event);
        return;
    }
    if (m_pressMode == 1 || m_pressMode == 2) {
        paintMove(event);
        return;
    }
    // Moving the strip itself goes before panning the picture inside it.
    if (passDragThreshold(event)) {
        moveItemByMouse(event);
        return;
    }
    if (m_panning) {
        // Dragging 30 pixels to the left at scale 1.5 adds 20 to the offset held at the press.
        // Counting from the press and not from the last move keeps rounding from adding up, and
        // layoutPicture clamps the result.
        m_offsetX = (m_panPress.x() - event->pos().x()) / m_scaleX + m_panOffsetX;
        m_offsetY = (m_panPress.y() - event->pos().y()) / m_scaleX + m_panOffsetY;
        layoutPicture();
        update();
        m_area->viewport()->update();
        hoverImageMaps(event->pos());
    }
}

void TimeLineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pressMode == 1 || m_pressMode == 2) {
        event->accept();
        // While the scaled copy was not ready the stroke went into the full layer alone, so the
        // copy is made from it now, with the stroke in it.
        if (m_layer && m_zoomedLayer.size() != m_displayedSize) {
            withdraw(m_layerJob);
            m_layerJob = new TimeLineItemScale(*m_layer, m_displayedSize, this, &m_zoomedLayer);
        }
        return;
    }
    if (m_pressMode == 3) {
        QGraphicsProxyWidget::mouseReleaseEvent(event);
        return;
    }
    QGraphicsProxyWidget::mouseReleaseEvent(event);
    handleMouseRelease(event);
    m_panning = false;
}

// Moves by 10 widget pixels for each event whatever the size of its delta, which is 5 picture
// pixels at scale 2. On an axis that cannot scroll the event is ignored, so it can go on to what
// lies beneath.
void TimeLineItem::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    const int bit = event->orientation() == Qt::Horizontal ? 1 : 2;
    if (event->delta() == 0 || !(m_scrollable & bit)) {
        event->ignore();
        return;
    }
    wheelTaken = true;
    const double step = (event->delta() < 0 ? 10.0 : -10.0) / m_scaleX;
    if (bit == 1)
        m_offsetX += step;
    else
        m_offsetY += step;
    layoutPicture();
    update();
    m_area->viewport()->update();
    event->accept();
}

// Gives out the regions with the scale and offset that picturePoint uses, so both agree on the
// place under the mouse. When null is returned the four outputs are left untouched.
const QList<Region> *TimeLineItem::hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                                 double *offsetY) const
{
    if (!m_displayed || hasNoImagePath())
        return nullptr;
    *scaleX = m_scaleX;
    *scaleY = m_scaleY;
    *offsetX = m_offsetX;
    *offsetY = m_offsetY;
    return &imageMaps;
}

void TimeLineItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    m_hover = event->pos();
    QGraphicsProxyWidget::hoverEnterEvent(event);
    hoverMove(event->pos());
    // The buttons appear just for a picture that has a path, since adaptToZoom fits the others to
    // the strip and does not use m_zoom.
    if (m_displayed && !hasNoImagePath()) {
        m_zoomIn->show();
        m_zoomOut->show();
    }
    if (currentInkTool() == 9)
        m_area->viewport()->update();
}

void TimeLineItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    m_hover = event->pos();
    QGraphicsProxyWidget::hoverMoveEvent(event);
    hoverImageMaps(event->pos());
    if (currentInkTool() == 9)
        m_area->viewport()->update();
}

void TimeLineItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    // Set before the repaint below, which then draws the layer without the eraser's hole.
    m_hover = QPointF(-1, -1);
    m_zoomIn->hide();
    m_zoomOut->hide();
    QGraphicsProxyWidget::hoverLeaveEvent(event);
    hoverLeave();
    if (currentInkTool() == 9)
        m_area->viewport()->update();
}

// Negative sizes become 0, which adaptToZoom still lays out as at least 1 pixel. Nothing is
// written to the document here; applyRow does that.
void TimeLineItem::resizeTo(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    adaptToZoom();
}

// An entry the host cannot serve stays in the menu but is disabled. The script entry also requires
// the item to be the current user's own.
void TimeLineItem::addTypeMenuEntries()
{
    SceneHost *host = sceneHost();
    QAction *editAction = m_menu->addAction(tr("Upravit obrázek..."), this, SLOT(edit()));
    editAction->setEnabled(host && host->hasImageEditor());
    QAction *maps = m_menu->addAction(tr("Obrázková mapa..."), this, SLOT(editImageMaps()));
    maps->setEnabled(host && host->hasImageMapEditor());
    QAction *scriptAction = m_menu->addAction(tr("JavaScript..."), this, SLOT(editScript()));
    scriptAction->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
    m_menu->addSeparator();
    QAction *properties = m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    properties->setEnabled(hasItemDialogs());
}

// force overrides the deactivation of the item, but not the suppression set by the host.
void TimeLineItem::doAction(bool force)
{
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (!host || host->itemActionsSuppressed())
        return;
    host->showItemDetail(id);
}

void TimeLineItem::edit()
{
    if (!isCreatedByCurrentUser()) {
        modalServerText(dialogParentWindow(), tr("Nelze měnit"),
                        tr("Položka patří uživateli %1").arg(userDisplayName(CurrentLogin{createdBy, QString(), QString()})));
        return;
    }
    bool pending = false;
    const QImage current = loadPicture(&pending);
    if (pending) {
        modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"), tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }
    SceneHost *host = sceneHost();
    if (!host || !host->hasImageEditor())
        return;
    // The editor gets a copy of its own, so a cancelled edit or an empty result leaves m_picture
    // as it was.
    QImage painted = current;
    QPoint shift;
    if (!host->editItemImage(this, painted, false, &shift) || painted.width() <= 0 || painted.height() <= 0)
        return;
    withdraw(m_pictureJob);
    m_picture = painted;
    m_zoomed = QImage();
    // An edit that keeps the picture's size needs a new scaled copy too, and this makes
    // layoutPicture start one.
    m_displayedSize = QSize(0, 0);
    host->recordFillUndo(editedPictureOfRow(*this, m_picture, m_picture.size(), src));
    // A shift means the content moved within the picture, so the image map has to move with it.
    // region is read before, as the shifting works from it, and again after, so the member matches
    // the document.
    if (!shift.isNull()) {
        region = ScrivoFile::itemRegion(id);
        shiftImageMaps(id, imageMaps, region, shift.x(), shift.y());
        region = ScrivoFile::itemRegion(id);
    }
    if (!hasNoImagePath()) {
        adaptToZoom();
        updateTransformFrame();
    }
}

void TimeLineItem::editImageMaps()
{
    bool pending = false;
    const QImage current = loadPicture(&pending);
    if (pending) {
        modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"), tr("Obrázek ještě není stažen. Zkuste to později."));
        return;
    }
    SceneHost *host = sceneHost();
    if (!host || !host->hasImageMapEditor())
        return;
    ImageMapEditRequest request;
    request.itemId = id;
    request.pageId = pgId;
    request.script = script;
    // Points at the strip's own list, so changes made through it need no copying back; the strip
    // has to outlive the request.
    request.regions = &imageMaps;
    request.picturePath = pictureFile();
    request.picture = current;
    request.naturalSize = current.size();
    request.sceneTransform = sceneTransform();
    request.shownSize = m_displayedSize;
    request.owner = this;
    if (host->editImageMaps(request))
        host->refreshPanelsAfterPageChange();
}

void TimeLineItem::editProp()
{
    editImageItemProp(ScrivoFile::selectItemsById(id), this);
}

// Fills from a point of the strip: within the drawing layer when a stroke lies there, otherwise
// within the picture. Outside the picture, or during a download, nothing happens.
void TimeLineItem::fillAt(double x, double y, const QColor &colour)
{
    if (!m_displayed)
        return;
    bool pending = false;
    QImage target = pictureForFill(&pending);
    if (pending)
        return;
    const QPoint at = picturePoint(QPointF(x, y));
    if (!QRect(QPoint(0, 0), target.size()).contains(at))
        return;
    // The top byte of a pixel is its opacity, so a value above 0xFFFFFF is at least partly opaque:
    // 0x01000000 passes, 0x00FFFFFF does not.
    if (m_layer && !hasNoImagePath() && m_layer->rect().contains(at) && m_layer->pixel(at) > 0xFFFFFFu) {
        // The layer is assigned to below, which must not happen with a painter open on it.
        closeLayerPainters();
        QImage layer = m_layer->convertToFormat(QImage::Format_ARGB32);
        if (!floodFill(layer, colour, at.x(), at.y()))
            return;
        *m_layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The running job would bring back the layer as it was before the fill. Scaling right here
        // instead shows the fill with the next paint.
        withdraw(m_layerJob);
        m_zoomedLayer = m_layer->scaled(m_displayedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        update();
        m_area->viewport()->update();
        return;
    }
    // target shares its pixels with the strip's picture until it is written to, so a refused fill
    // leaves the strip unchanged.
    if (!floodFill(target, colour, at.x(), at.y()))
        return;
    if (SceneHost *host = sceneHost())
        host->recordFillUndo(editedPictureOfRow(*this, target, target.size(), src));
    if (!hasNoImagePath()) {
        withdraw(m_pictureJob);
        m_picture = target;
        // The fill keeps the picture's size, so m_displayedSize still fits and the next layout
        // starts no job.
        m_zoomed = target.scaled(m_displayedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        m_fitted = target.scaled(m_fitted.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    update();
    m_area->viewport()->update();
}

// Uses the same mapping as a click, starting from a scene position, and passes 1 where clickAt
// passes 0. The result is 1 when the image map took the drop, else 0.
int TimeLineItem::dropOnImageMaps(const QPointF &scenePos)
{
    if (!m_displayed || hasNoImagePath())
        return 0;
    const QPointF at = mapFromScene(scenePos);
    return imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 1, imageMaps, picturePoint(at)) ? 1 : 0;
}

// With write set, values that differ from the stored row go to the document one by one, so
// unchanged ones cause no write. The strip is then compared with the row separately, because what
// it shows can differ from what is stored.
void TimeLineItem::applyRow(const FileItem &edited, bool write)
{
    const FileItem row = write ? storedRowAsShown(edited) : edited;
    const FileItem stored = ScrivoFile::selectItemsById(id);
    ScrivoFile *doc = currentDocument();
    // Each write passes the owner rule on its own; the strip takes the new
    // values whatever the writes report.
    if (write && doc && stored.id == id) {
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            doc->setItemPos(id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            doc->setItemSize(id, row.width, row.height);
        if (row.angle != stored.angle)
            doc->setItemAngle(id, row.angle);
        if (row.layer != stored.layer)
            doc->setItemLayer(id, row.layer);
        if (row.zoom != stored.zoom)
            doc->setItemZoom(id, row.zoom);
        if (row.name != stored.name)
            doc->setItemName(id, row.name);
        if (row.keepAspectRatio != stored.keepAspectRatio)
            doc->setItemKeepAspectRatio(id, row.keepAspectRatio);
        if (row.prop != stored.prop)
            doc->setItemProp(id, row.prop);
    }
    QGraphicsItemGroup *inGroup = group();
    // Inside a group a position is relative to the group, so the strip leaves it while position,
    // size and rotation are set. The origin goes back to 0, 0 before the strip is added again.
    if (inGroup) {
        inGroup->removeFromGroup(this);
        setTransformOriginKeepingPos(this, boundingRect().center());
    }
    prepareGeometryChange();
    if (!ignoreMove && (row.left != left || row.top != top)) {
        left = row.left;
        top = row.top;
        setPos(left, top);
    }
    if (row.width != width || row.height != height)
        resizeTo(row.width, row.height);
    angle = row.angle;
    refPoint = row.refPoint;
    rotateItemAround(this, this, -row.angle, row.refPoint);
    if (row.layer != layer) {
        layer = row.layer;
        setZValue(layer);
    }
    if (row.zoom != zoom) {
        zoom = row.zoom;
        applyZoomText();
    }
    keepAspectRatio = row.keepAspectRatio;
    name = row.name;
    prop = row.prop;
    updateToolTip();
    if (inGroup) {
        setTransformOriginKeepingPos(this, QPointF(0, 0));
        inGroup->addToGroup(this);
    }
    updateTransformFrame();
}

void TimeLineItem::updateToolTip()
{
    setToolTip(name);
}

// A strip on the page answers first, as its picture can hold fills and edits made since it was
// loaded. Otherwise the picture is loaded directly, with 0 for the page id.
QImage timelinePictureById(int id, bool home, const QString &path, const QString &author, bool *notDownloaded)
{
    PageShowHost *host = pageShowHost();
    if (ScrivoScene *page = host ? host->pageScene() : nullptr) {
        for (QGraphicsItem *item : page->items()) {
            auto *strip = dynamic_cast<TimeLineItem *>(item);
            if (strip && strip->id == id)
                return strip->loadPicture(notDownloaded);
        }
    }
    bool pending = false;
    const QImage picture = loadItemImage(&pending, timelineitemDownloadPriority, 0, id, home, path, author);
    if (notDownloaded)
        *notDownloaded = pending && picture.isNull();
    return picture;
}

void editTimelinePicture(int id, const QString &author, const QString &type, const QString &path,
                         const QString &prevImg, bool home)
{
    SceneHost *sceneWindow = sceneHost();
    PageShowHost *host = pageShowHost();
    if (ScrivoScene *page = host ? host->pageScene() : nullptr) {
        for (QGraphicsItem *item : page->items()) {
            auto *strip = dynamic_cast<TimeLineItem *>(item);
            if (strip && strip->id == id) {
                // Editing through the strip lets its display, offsets and image map follow the
                // change.
                strip->edit();
                if (sceneWindow)
                    sceneWindow->mediaChanged(type);
                return;
            }
        }
    }
    if (!sceneWindow || !sceneWindow->hasImageEditor())
        return;
    bool pending = false;
    QImage picture = timelinePictureById(id, home, path, author, &pending);
    if (pending || picture.isNull())
        return;
    QPoint shift;
    if (sceneWindow->editImage(picture, false, &shift) && picture.width() > 0 && picture.height() > 0) {
        // There is no strip whose row could describe the picture, so the record is put together
        // from the arguments.
        EditedPicture edited;
        edited.image = picture;
        edited.naturalSize = picture.size();
        edited.itemId = id;
        edited.path = path;
        edited.author = author;
        edited.type = type;
        edited.src = path;
        edited.prevImg = prevImg;
        edited.home = home;
        sceneWindow->recordFillUndo(edited);
        if (!shift.isNull()) {
            QList<Region> maps = ScrivoFile::imageMapsOfImage(id);
            shiftImageMaps(id, maps, ScrivoFile::itemRegion(id), shift.x(), shift.y());
        }
    }
    // Reported after a cancelled edit as well, as in the branch with a strip.
    sceneWindow->mediaChanged(type);
}

} // namespace zt
