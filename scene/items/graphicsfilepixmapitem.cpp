/*
 * Shows a row's picture, or an icon when the row names none, at the current zoom of the view.
 * Changes of size, picture or fill end in adaptToZoom, which sets a pixmap measured in screen
 * pixels, cancels the zoom in the item's transform and, outside immediate mode, starts a scaling
 * job that reports back through applyScaledPixmap. The image map factors belong to the pixmap
 * being shown, so the two have to change together. A press or double click only records a state;
 * the release decides whether it was a click and runs the map, script or link.
 */
#include "scene/items/graphicsfilepixmapitem.h"

#include "scene/items/itemmenu.h"

#include "common/pictures/floodfill.h"
#include "common/pictures/imagehelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "config/debuglog.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/editedpicture.h"
#include "scene/itemgeometry.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <cmath>
#include <cstdlib>

namespace zt {

Qt::TransformationMode GraphicsFilePixmapItem::scalingMode = Qt::SmoothTransformation;

QPixmap loadItemPicture(bool *notLoaded, int pageId, int itemId, bool home, const QString &path,
                        const QString &author)
{
    if (notLoaded)
        *notLoaded = false;
    // An item that is not stored (a negative id) shows a picture at a web
    // address from the download manager's copy, which it waits for under its
    // own id; stored items ask for it in loadItemImage.
    if (itemId < 0 && (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                       || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)))
        return QPixmap::fromImage(loadWebAddressImage(notLoaded, path, itemId));
    return QPixmap::fromImage(loadItemImage(notLoaded, nothingShownPriority, pageId, itemId, home, path, author));
}

// The item is held by a plain pointer, so it has to abandon the job before it goes, as its
// destructor does. The picture's own size travels along because the scaled result alone cannot
// give the image map factors.
GraphicsPixmapItemScale::GraphicsPixmapItemScale(const QImage &source, const QSize &target,
                                                 Qt::TransformationMode mode, GraphicsFilePixmapItem *item,
                                                 int pictureWidth, int pictureHeight)
    : ScaleCase(source, target, mode), m_item(item), m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight)
{
}

void GraphicsPixmapItemScale::imageScaled()
{
    // Changing a scene item needs the GUI thread, so this has to be called there.
    m_item->applyScaledPixmap(QPixmap::fromImage(result), m_pictureWidth, m_pictureHeight);
}

GraphicsFilePixmapItem::GraphicsFilePixmapItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : QObject(nullptr), QGraphicsPixmapItem(parent), GraphicsFileItem(view, row, this, this, true)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked && !ignoreMove);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setAcceptHoverEvents(true);
    setPos(left, top);
    setZValue(layer);
    // The placeholder gives a group member its bounds before the first adaptToZoom, which then
    // stretches it until the scaled picture arrives.
    if (groupId > 0 && !isImmediateMode() && width > 0 && height > 0) {
        QPixmap placeholder(width, height);
        placeholder.fill(QColor(255, 255, 255, 100));
        setPixmap(placeholder);
    }
    // The name is qualified because QGraphicsPixmapItem has a type() of its own and the plain name
    // would be ambiguous.
    if ((FileItem::type == QLatin1String("image") || FileItem::type == QLatin1String("text")) && id > 0)
        imageMaps = ScrivoFile::imageMapsOfImage(id);
    // Switched on last, so that the setPos above puts the item at its stored position without
    // clamping.
    restrictionsOn = true;
    updateToolTip();
}

GraphicsFilePixmapItem::~GraphicsFilePixmapItem()
{
    // A job that finished later would call back into a deleted item.
    if (m_job)
        m_job->abandon();
    m_job = nullptr;
    cancelPostprocessing(this);
    if (m_menu) {
        // Cleared before the menu is released, so that nothing running during the release finds
        // actions of that menu.
        lockAction = unlockAction = ignoreMoveAction = nullptr;
        releaseItemMenu(m_menu);
    }
}

void GraphicsFilePixmapItem::setIconPixmap(const QPixmap &pixmap)
{
    // The override is used only while the row names no picture; sourcePixmap then prefers it to
    // iconPixmap.
    m_iconOverride = pixmap;
    m_picture = QPixmap();
    adaptToZoom();
}

void GraphicsFilePixmapItem::invalidateScaledPixmap()
{
    m_iconOverride = QPixmap();
    // An emptied picture makes picturePixmap load it again.
    m_picture = QPixmap();
    adaptToZoom();
}

void GraphicsFilePixmapItem::resizeToWidth(int w)
{
    bool notLoaded = false;
    const QPixmap p = sourcePixmap(&notLoaded, 0);
    // Keeps the proportions of the picture: 400x300 at a width of 200 gives a height of 150. A
    // picture without a width gives a square.
    const int h = p.width() != 0 ? int(std::lround(double(w) * p.height() / p.width())) : w;
    width = std::max(0, w);
    height = std::max(0, h);
    adaptToZoom();
}

void GraphicsFilePixmapItem::resizeTo(int w, int h)
{
    // Only the row's copy and the display change; nothing is written to the document here.
    width = std::max(0, w);
    height = std::max(0, h);
    adaptToZoom();
}

QPixmap GraphicsFilePixmapItem::sourcePixmap(bool *notLoaded, int targetWidth)
{
    if (hasNoPicture()) {
        if (notLoaded)
            *notLoaded = false;
        return m_iconOverride.isNull() ? iconPixmap() : m_iconOverride;
    }
    return picturePixmap(notLoaded, targetWidth);
}

QPixmap GraphicsFilePixmapItem::iconPixmap() const
{
    if (SceneHost *host = sceneHost()) {
        // The host is asked for a filled version first, because fillAt keeps only pictures with a
        // path in m_picture.
        const QImage filled = host->filledImage(id, false, QString(), nullptr);
        if (!filled.isNull())
            return QPixmap::fromImage(filled);
    }
    return defaultIcon();
}

bool GraphicsFilePixmapItem::dropOnImageMaps(const QPointF &scenePos)
{
    if (hasNoPicture())
        return false;
    // Image maps are in picture pixels and item coordinates in shown pixels. A picture 800 wide
    // shown 400 wide has a factor of 0.5, so x 100 on the item is x 200 on the map, plus the
    // offset.
    const QPointF p = mapFromScene(scenePos);
    return imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 1, imageMaps,
                           QPointF(p.x() / imageMapScaleX + imageMapOffsetX, p.y() / imageMapScaleY + imageMapOffsetY));
}

QPixmap GraphicsFilePixmapItem::picturePixmap(bool *notLoaded, int)
{
    // A null picture is not treated as cached, so one that could not be had yet is asked for again
    // at the next call. The target width is not used here.
    if (m_picture.isNull()) {
        m_picture = loadItemPicture(notLoaded, pgId, id, home, pictureFile(), createdBy);
    } else if (notLoaded) {
        *notLoaded = false;
    }
    return m_picture;
}

QString GraphicsFilePixmapItem::pictureSource() const
{
    return prevImg.isEmpty() ? QString() : prevImg;
}

bool GraphicsFilePixmapItem::hasNoPicture() const
{
    return pictureSource().isEmpty();
}

QPixmap GraphicsFilePixmapItem::defaultIcon() const
{
    return QPixmap();
}

void GraphicsFilePixmapItem::addTypeMenuEntries() {}

void GraphicsFilePixmapItem::fillAt(double x, double y, const QColor &colour)
{
    bool notLoaded = false;
    // QPixmap copies its data when changed, so filling this one leaves m_picture alone until it is
    // assigned below.
    QPixmap picture = sourcePixmap(&notLoaded, 0);
    if (notLoaded || picture.width() <= 0 || picture.height() <= 0)
        return;
    // Item coordinates are the pixels of the shown pixmap, the picture scaled
    // to the item's size at the current zoom.
    const QPixmap shown = pixmap();
    if (shown.width() <= 0 || shown.height() <= 0)
        return;
    // With 200 shown pixels for a picture 800 wide, a click at x 50 fills from picture pixel 200.
    const QPoint at = floorPoint((x - offset().x()) * picture.width() / shown.width(),
                                 (y - offset().y()) * picture.height() / shown.height());
    if (!floodFillPixmap(picture, colour, at.x(), at.y()))
        return;
    const QString path = pictureSource();
    // Comes before adaptToZoom, which for a row without a picture may ask the host for the filled
    // icon.
    if (SceneHost *host = sceneHost())
        host->recordFillUndo(editedPictureOfRow(*this, picture.toImage(), picture.size(), path));
    if (!path.isEmpty())
        m_picture = picture;
    adaptToZoom();
}

void GraphicsFilePixmapItem::updateToolTip()
{
    setToolTip(name);
}

void GraphicsFilePixmapItem::applyRow(const FileItem &row, bool write)
{
    applyImageRow(row, this, write);
}

void GraphicsFilePixmapItem::doAction(bool force)
{
    if (FileItem::type == QLatin1String("audio"))
        debugLog(QStringLiteral("GraphicsFilePixmapItem::doAction() FileItem::id=%1").arg(id));
    // Force overrides the deactivated state but not the host's suppression below.
    if (deactivated && !force)
        return;
    SceneHost *host = sceneHost();
    if (!host || host->itemActionsSuppressed())
        return;
    host->showItemDetail(id);
}

void GraphicsFilePixmapItem::adaptToZoom()
{
    // Setting the pixmap or transform, or loading the picture, may lead back here; the inner call
    // is dropped. Every way out below has to clear the flag, or the item would never adapt again.
    if (m_adapting)
        return;
    m_adapting = true;
    if (m_job) {
        // The running job scales for an earlier zoom or size, and its result would overwrite the
        // new one.
        m_job->abandon();
        m_job = nullptr;
    }
    const double m11 = m_view ? m_view->transform().m11() : 1.0;
    const double zoom = m11 > 0 ? m11 : 1.0;
    // Screen pixels: a width of 200 at zoom 1.5 gives 300, and never less than 1.
    const int targetWidth = std::max(1, int(std::lround(zoom * width)));
    bool notLoaded = false;
    QPixmap picture = sourcePixmap(&notLoaded, targetWidth);
    if (notLoaded) {
        const int targetHeight = std::max(1, int(std::lround(zoom * height)));
        setPixmap(checkerboardPixmap(targetWidth, targetHeight));
        // The checkerboard has no picture pixels to map to, so the factors are neutral.
        imageMapScaleX = imageMapScaleY = 1;
    } else {
        if (picture.isNull() && !FileItemCache::isPictureType(FileItem::type)) {
            // With the path cleared, hasNoPicture is true from now on: later calls go straight to
            // the icon and clicks take the branch for items without a picture.
            prevImg.clear();
            picture = iconPixmap();
        }
        if (picture.width() == 0 || picture.height() == 0) {
            setPixmap(QPixmap());
            imageMapScaleX = imageMapScaleY = 1;
        } else {
            // With keepAspectRatio the row's height is ignored: a 400x300 picture at a target
            // width of 200 gets 150.
            const int targetHeight = std::max(
                1, keepAspectRatio ? int(std::lround(double(picture.height()) * targetWidth / picture.width()))
                                   : int(std::lround(zoom * height)));
            if (!isImmediateMode())
                m_job = new GraphicsPixmapItemScale(picture.toImage(), QSize(targetWidth, targetHeight), scalingMode,
                                                    this, picture.width(), picture.height());
            // A pixmap already shown stays and is only stretched. At width 100 and zoom 4 the
            // target is 400, and a shown pixmap of 200 gets 400 / (4 * 200) = 0.5, which the view
            // enlarges to 400 pixels. The map factors stay too, as item coordinates are still
            // pixels of that pixmap.
            const QPixmap shown = pixmap();
            if (shown.width() > 0 && shown.height() > 0) {
                setTransform(QTransform::fromScale(targetWidth / (zoom * shown.width()),
                                                   targetHeight / (zoom * shown.height())));
                m_adapting = false;
                return;
            }
            imageMapScaleX = double(targetWidth) / picture.width();
            imageMapScaleY = double(targetHeight) / picture.height();
            // The first pixmap is scaled quickly when a job is to deliver the smooth one;
            // immediate mode starts no job and scales smoothly at once.
            const QPixmap scaled =
                scaledPixmap(picture, targetWidth, targetHeight, Qt::IgnoreAspectRatio,
                             isImmediateMode() ? Qt::SmoothTransformation : Qt::FastTransformation);
            if (scaled.isNull())
                pictureScaleFailed = true;
            setPixmap(scaled);
        }
    }
    // The pixmap is already in screen pixels, so the view's zoom is cancelled: 300 pixels at zoom
    // 1.5 cover 200 scene units.
    setTransform(QTransform::fromScale(1 / zoom, 1 / zoom));
    // Rotation turns about the centre of the pixmap, whose size changes with the zoom, so the
    // origin is set anew each time. Group members keep theirs.
    if (!group())
        setTransformOriginPoint(pixmap().width() / 2.0, pixmap().height() / 2.0);
    m_adapting = false;
}

void GraphicsFilePixmapItem::applyScaledPixmap(const QPixmap &scaled, int pictureWidth, int pictureHeight)
{
    // An empty result leaves the present pixmap and its factors in place.
    if (scaled.width() <= 0 || scaled.height() <= 0)
        return;
    // Taken from the size really reached: 800 picture pixels scaled to 200 give 0.25.
    imageMapScaleX = pictureWidth > 0 ? double(scaled.width()) / pictureWidth : 1;
    imageMapScaleY = pictureHeight > 0 ? double(scaled.height()) / pictureHeight : 1;
    setPixmap(scaled);
    const double m11 = m_view ? m_view->transform().m11() : 1.0;
    const double zoom = m11 > 0 ? m11 : 1.0;
    setTransform(QTransform::fromScale(1 / zoom, 1 / zoom));
    if (!group())
        setTransformOriginPoint(scaled.width() / 2.0, scaled.height() / 2.0);
}

QMenu *GraphicsFilePixmapItem::prepareContextMenu()
{
    // The menu is built once and kept; buildItemMenu receives the address of m_deactivateAction so
    // that it can fill it in for the line below and for setIsDeact.
    if (!m_menu) {
        SceneHost *host = sceneHost();
        ItemMenuParts parts = itemMenuParts();
        parts.deactivate = &m_deactivateAction;
        m_menu = buildItemMenu(this, parts);
        QAction *restrictions = m_menu->addAction(tr("Omezení přesunu..."), this, SLOT(editItemRestrSlot()));
        restrictions->setEnabled(host && host->hasMoveRestrictionsDialog());
        m_menu->addSeparator();
    }
    m_deactivateAction->setChecked(deactivated);
    // Called each time the menu is prepared, so an override has to expect its entries to be there
    // already.
    addTypeMenuEntries();
    return m_menu;
}

void GraphicsFilePixmapItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    selectForItemMenu(this);
    // An item without a stored row gets no menu, yet the event is accepted so that it goes no
    // further.
    if (id > 0)
        prepareContextMenu()->exec(event->screenPos());
    event->accept();
}

void GraphicsFilePixmapItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

QVariant GraphicsFilePixmapItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsPixmapItem::itemChange(change, value);
    // The offset is zero because the limits are measured from the item's own position here.
    return restrictedItemChange(change, result, 0, 0);
}

void GraphicsFilePixmapItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (FileItem::type == QLatin1String("audio"))
        debugLog(QStringLiteral("GraphicsFilePixmapItem::mousePressEvent() FileItem::id=%1").arg(id));
    // Has to run before the base class handles the press, which may change the selection.
    rememberSelection();
    QGraphicsPixmapItem::mousePressEvent(event);
    if (pressSelect(event))
        mouseDoubleClickEvent(event);
}

void GraphicsFilePixmapItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Serves two callers: Qt with a real double click, and mousePressEvent with a plain press.
    // State 2 marks the first and 1 the second; mouseReleaseEvent reads it and sets it back to 0.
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

void GraphicsFilePixmapItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class is not called, so moving is left to moveByMouse once the drag threshold is
    // passed.
    if (passDragThreshold(event))
        moveByMouse(event);
}

void GraphicsFilePixmapItem::runClickScript()
{
    // After a double click the script runs without the selection frame the
    // first click gave the item.
    if (m_pressState == 2)
        deleteTransformFrame();
    runScript(script);
}

void GraphicsFilePixmapItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (FileItem::type == QLatin1String("audio"))
        debugLog(QStringLiteral("GraphicsFilePixmapItem::mouseReleaseEvent() FileItem::id=%1").arg(id));
    // A static call and a local copy, so that the checks after the click need no member of an item
    // that may be gone.
    const int counter = ScrivoFile::pageLoadCounter();
    const QPoint d = event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton);
    // A longer way between press and release counts as a drag and runs nothing; a distance equal
    // to the tolerance is still a click.
    if (event->button() == Qt::LeftButton && (m_pressState == 1 || m_pressState == 2)
        && std::abs(d.x()) <= pageClickTolerance && std::abs(d.y()) <= pageClickTolerance) {
        // Without maps the script comes before the link. With maps the first region's actionType
        // decides: 0 looks up the clicked region, anything else runs the item's script, and the
        // link is not used.
        if (hasNoPicture() || imageMaps.isEmpty()) {
            if (!script.isEmpty())
                runClickScript();
            else if (!href.isEmpty())
                openItemLink(href, home);
            else
                pendingClick = 1;
        } else if (imageMaps.first().actionType == 0) {
            const QPointF p = event->pos();
            imageMapClicked(qobject_cast<FreeHandScene *>(scene()), 0, imageMaps,
                            QPointF(p.x() / imageMapScaleX + imageMapOffsetX, p.y() / imageMapScaleY + imageMapOffsetY));
        } else if (!script.isEmpty()) {
            runClickScript();
        }
        // Writing the state would touch a deleted item if the click had loaded another page.
        if (ScrivoFile::pageLoadCounter() == counter)
            m_pressState = 0;
    }
    // A click that loaded another page may have taken this item with it.
    if (ScrivoFile::pageLoadCounter() != counter)
        return;
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    handleMouseRelease(event);
}

void GraphicsFilePixmapItem::editHref()
{
    bool ok = false;
    const QString text = modalGetText(dialogParentWindow(), tr("Webový Odkaz"), tr("Webový odkaz:"),
                                      QLineEdit::Normal, href, &ok);
    // Cancelling or leaving the text as it was writes nothing.
    if (!ok || text == href)
        return;
    href = text;
    if (ScrivoFile *doc = currentDocument())
        doc->setItemHref(id, text);
}

void GraphicsFilePixmapItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsPixmapItem::hoverEnterEvent(event);
    hoverMove(event->pos());
}

void GraphicsFilePixmapItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsPixmapItem::hoverMoveEvent(event);
    if (imageMaps.isEmpty())
        hoverMove(event->pos());
    else
        hoverImageMaps(event->pos());
}

void GraphicsFilePixmapItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsPixmapItem::hoverLeaveEvent(event);
    hoverLeave();
}

const QList<Region> *GraphicsFilePixmapItem::hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                                           double *offsetY) const
{
    *scaleX = imageMapScaleX;
    *scaleY = imageMapScaleY;
    *offsetX = imageMapOffsetX;
    *offsetY = imageMapOffsetY;
    // The caller gets the item's own list and not a copy, so the pointer holds only while the item
    // lives.
    return &imageMaps;
}

// These slots only forward to the shared base. They are declared here because SLOT() names are
// looked up in the connected object, and this class is the QObject passed to the base for that.
void GraphicsFilePixmapItem::slot_updateOverstrike() { updateOverstrike(); }
void GraphicsFilePixmapItem::editScript() { openScriptEditor(); }
void GraphicsFilePixmapItem::shiftFront() { doShiftFront(); }
void GraphicsFilePixmapItem::shiftBack() { doShiftBack(); }
void GraphicsFilePixmapItem::toBack() { doToBack(); }
void GraphicsFilePixmapItem::toMiddle() { doToMiddle(); }
void GraphicsFilePixmapItem::toFront() { doToFront(); }
void GraphicsFilePixmapItem::lockAnonymous() { doLock(); }
void GraphicsFilePixmapItem::unlockAnonymous() { doUnlock(); }

void GraphicsFilePixmapItem::setIsDeact()
{
    // With no menu action yet, the item counts as not deactivated.
    writeDeactivated(m_deactivateAction && m_deactivateAction->isChecked());
}

void GraphicsFilePixmapItem::setIgnoreMoveSlot() { doSetIgnoreMove(); }
void GraphicsFilePixmapItem::hideSlot() { setItemVisible(false); }
void GraphicsFilePixmapItem::unhideSlot() { setItemVisible(true); }
void GraphicsFilePixmapItem::editItemRestrSlot() { editMoveRestrictions(0, 0); }

void GraphicsFilePixmapItem::editImageMaps()
{
    SceneHost *host = sceneHost();
    if (!host || !host->hasImageMapEditor())
        return;
    bool notLoaded = false;
    QPixmap picture;
    QString file;
    if (!highresImg.isEmpty()) {
        // The maps are drawn over the high-resolution file when the row has one.
        picture = QPixmap::fromImage(loadItemImage(&notLoaded, nothingShownPriority, pgId, id, home, highresImg, createdBy));
        if (notLoaded) {
            modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"),
                         tr("Obrázek s vysokým rozlišením ještě není stažen. Zkuste to později."));
            return;
        }
        file = highresImg;
    } else {
        // Uses the picture held for display, which may include fills made since it was loaded.
        picture = picturePixmap(&notLoaded, 0);
        if (notLoaded) {
            modalWarning(dialogParentWindow(), tr("Nyní ještě nelze"),
                         tr("Obrázek ještě není stažen. Zkuste to později."));
            return;
        }
        file = pictureFile();
    }
    ImageMapEditRequest request;
    request.itemId = id;
    request.pageId = pgId;
    request.script = script;
    // Points to the item's own list, so the item has to live until the host's editor returns.
    request.regions = &imageMaps;
    request.picturePath = file;
    request.picture = picture.toImage();
    // The maps use the pixels of this size, while shownSize below is that of the zoomed pixmap.
    request.naturalSize = picture.size();
    request.sceneTransform = sceneTransform();
    request.shownSize = pixmap().size();
    if (host->editImageMaps(request))
        host->refreshPanelsAfterPageChange();
}

void GraphicsFilePixmapItem::setImageMaps(const QList<Region> &maps)
{
    // Qt lists share their data until one is changed, so a shared list already holds the same
    // regions.
    if (!imageMaps.isSharedWith(maps))
        imageMaps = maps;
}

} // namespace zt
