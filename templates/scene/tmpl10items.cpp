/*
 * Implements the items of the scene editor, path points, pictures, grips, rotation mark and
 * background, with the scene and view that carry them. Presses, drags, wheel steps and keys are
 * turned into calls on the owner, a Tmpl10Parent, which decides about selection, grips and zoom. A
 * path is a chain of points walked from the newest to the older ones. A picture whose path is set
 * is that path's sprite and is centred on one of its points; one without a path is free. Pictures
 * keep a decoded image for rescaling, and storeFile later copies that image into the shared folder
 * and fills src.
 */
#include "templates/scene/tmpl10items.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/geometry/vectorangle.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/importimage.h"
#include "common/pictures/imagesize.h"
#include "scene/aids/aidpictures.h"
#include "templates/scene/tmpl10config.h"
#include "templates/scene/tmpl10opts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <cmath>

namespace zt {

namespace {

// Half-transparent black for the point that a picture has just snapped to; snapToPath paints the
// other points white.
const QColor tmpl10itemsMarked(0, 0, 0, 0x7f);

// The tolerance catches a pointer standing practically on the rotation centre, where a vector has
// no usable direction.
bool tmpl10itemsZero(const QPointF &v)
{
    return std::fabs(v.x()) <= 1e-12 && std::fabs(v.y()) <= 1e-12;
}

} // namespace

// Follows the older links to the end of the chain; an empty path gives null.
Tmpl10Point *Tmpl10Path::oldest() const
{
    Tmpl10Point *p = newest;
    while (p && p->older)
        p = p->older;
    return p;
}

// Searches from the newest point. snapToPath leaves one point of the path with a picture, so the
// first hit is the sprite's place; null means that no point carries one.
Tmpl10Point *Tmpl10Path::spritePoint() const
{
    for (Tmpl10Point *p = newest; p; p = p->older)
        if (p->picture)
            return p;
    return nullptr;
}

// The distance handed back is squared, so compare it with squared limits: from (4, 0), points at
// (0, 0) and (10, 0) give 16 and 36, and the first wins with 16. On a tie the newer point stays.
// An empty path returns null with distance 0, so test the pointer before the distance.
Tmpl10Point *Tmpl10Path::nearestPoint(double x, double y, double *distance) const
{
    Tmpl10Point *best = nullptr;
    double bestDistance = 0;
    for (Tmpl10Point *p = newest; p; p = p->older) {
        const double dx = p->x() - x;
        const double dy = p->y() - y;
        const double d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    if (distance)
        *distance = bestDistance;
    return best;
}

// Walking from the newest point and prepending yields oldest first; direction 1 turns that round
// to newest first.
QList<Tmpl10Point *> Tmpl10Path::travelOrder() const
{
    QList<Tmpl10Point *> points;
    for (Tmpl10Point *p = newest; p; p = p->older)
        points.prepend(p);
    if (direction == 1)
        std::reverse(points.begin(), points.end());
    return points;
}

// The rect is centred on the item's origin, so pos() is the point's own coordinate and can be used
// directly for lines and distances.
Tmpl10Point::Tmpl10Point(Tmpl10Parent *owner_, Tmpl10Path *path_, double x, double y, double zoom)
    : path(path_), owner(owner_)
{
    setZoom(zoom);
    setPos(x, y);
    setZValue(Tmpl10PointZ);
    setBrush(Qt::white);
}

// Dividing by the zoom keeps the dot the same size on screen: at zoom 2 it is 3 scene units wide,
// which a view scaled by 2 shows as 6 pixels.
void Tmpl10Point::setZoom(double zoom)
{
    setRect(-3 / zoom, -3 / zoom, 6 / zoom, 6 / zoom);
}

// Links both directions and centres the picture here. It does not release the picture from a point
// that held it before; snapToPath clears the path's points first for that reason.
void Tmpl10Point::attachPicture(Tmpl10Img *picture_)
{
    picture = picture_;
    picture_->path = path;
    picture_->centreAt(x(), y());
}

// The lines and the sprite follow only because this does it; a bare setPos would leave them at the
// old place.
void Tmpl10Point::moveBy(double dx, double dy)
{
    QGraphicsEllipseItem::moveBy(dx, dy);
    updateLines();
    if (picture)
        picture->centreAt(x(), y());
}

// Each line runs from the older to the newer point, whichever end moved. The ends of the path lack
// a neighbour on one side, hence the checks.
void Tmpl10Point::updateLines()
{
    if (lineToOlder && older)
        lineToOlder->setLine(QLineF(older->pos(), pos()));
    if (lineToNewer && newer)
        lineToNewer->setLine(QLineF(pos(), newer->pos()));
}

// Accepting the press makes the point the mouse grabber, so the following moves reach
// mouseMoveEvent.
void Tmpl10Point::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    owner->selectPoint(this);
    event->accept();
}

void Tmpl10Point::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    owner->pointDragged(event);
}

void Tmpl10Point::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    owner->editPath(this);
}

// The drawing is 41 x 41 with its middle at (20, 20). The four strokes run from 14 to 19 and from
// 21 to 26, which leaves the centre itself uncovered. Constructor and setCentre rely on the 20, so
// the three change together.
QString Tmpl10RotMark::svgText()
{
    return QStringLiteral("<?xml version=\"1.0\"?><svg width=\"%1\" height=\"%1\" xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\">")
               .arg(41)
           + QLatin1String("<g stroke=\"black\" stroke-width=\"1\" opacity=\"0.5\" fill-opacity=\"0.5\">")
           + rotationArrowSvg(20, 20, 20, 0, 1)
           + QStringLiteral("<line x1=\"%1\" y1=\"%5\" x2=\"%2\" y2=\"%5\"/><line x1=\"%3\" y1=\"%5\" x2=\"%4\" "
                            "y2=\"%5\"/><line x1=\"%5\" y1=\"%1\" x2=\"%5\" y2=\"%2\"/><line x1=\"%5\" y1=\"%3\" "
                            "x2=\"%5\" y2=\"%4\"/>")
                 .arg(14)
                 .arg(19)
                 .arg(21)
                 .arg(26)
                 .arg(20)
           + QLatin1String("</g></svg>");
}

// A shared renderer is not owned by the SVG item, so the mark keeps the pointer and deletes it
// itself.
Tmpl10RotMark::Tmpl10RotMark() : m_renderer(new QSvgRenderer(svgText().toUtf8()))
{
    setSharedRenderer(m_renderer);
    // Makes setRotation turn the mark about its drawn middle instead of its top left corner.
    setTransformOriginPoint(20, 20);
    setZValue(Tmpl10RotMarkZ);
}

Tmpl10RotMark::~Tmpl10RotMark()
{
    delete m_renderer;
}

void Tmpl10RotMark::setCentre(double x, double y)
{
    setPos(x - 20, y - 20);
}

// Width and height are the box the picture should fit, clamped to at least 1 and at most the size
// limit. Reading may fail: the object is then complete but has no pixmap and a null m_kept, which
// storeFile checks.
Tmpl10Img::Tmpl10Img(Tmpl10Parent *owner_, const QString &sourcePath, bool upscale, int width, int height,
                     bool rotatable, double centreX, double centreY, bool movable, bool blocker, const QString &src_,
                     const OpenedUserFile &chosen)
    : src(src_), owner(owner_), m_sourcePath(sourcePath)
{
    const QSize limitSize = tmpl10SizeLimit();
    width = qBound(1, width, limitSize.width());
    height = qBound(1, height, limitSize.height());
    // The centre is meaningful only together with m_reference, the size it was measured in;
    // rotationCentre converts it to the size shown.
    m_centre = rotatable ? QPointF(centreX, centreY) : QPointF(width / 2.0, height / 2.0);
    m_reference = QSize(width, height);
    // Largest size of the kept image: 1024 x 768, or more where the requested box is larger.
    const QSize limit(std::max(width, 1024), std::max(height, 768));
    const QFileInfo info(sourcePath);
    // Time and byte count, together with the path, let storeFile recognise two pictures made from
    // the same unchanged file.
    m_sourceTime = info.lastModified();
    m_sourceBytes = chosen.isOpen() ? chosen.size() : info.size();
    // The size first: a picture beyond the program's limit is not decoded. A
    // chosen file is read through the descriptor it was opened with.
    const QSize maxSize = maxImageSize();
    QImage image;
    if (chosen.isOpen()) {
        const QSize fileSize = readImageSize(chosen);
        if (fileSize.width() <= maxSize.width() && fileSize.height() <= maxSize.height())
            image = readUserImage(chosen);
    } else {
        QImageReader reader(sourcePath);
        const QSize fileSize = reader.size();
        // Some formats cannot tell their size before decoding; an invalid size therefore does not
        // stop the reading.
        if (!fileSize.isValid()
            || (fileSize.width() <= maxSize.width() && fileSize.height() <= maxSize.height()))
            image = reader.read();
    }
    if (!image.isNull()) {
        // Without upscale the box shrinks to the image: 200 x 100 in a 300 x 300 box is shown as
        // 200 x 100. With upscale an image smaller than the box on both sides is enlarged, here to
        // 300 x 150; one that reaches the box on either side is left for the scaling below.
        if (!upscale) {
            width = std::min(width, image.width());
            height = std::min(height, image.height());
        } else if (image.width() < width && image.height() < height) {
            image = scaledImage(image, width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (image.width() > limit.width() || image.height() > limit.height())
            image = scaledImage(image, limit.width(), limit.height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The kept image may be larger than the one shown, so later enlarging has detail to draw
        // on: 2048 x 1536 for a 400 x 300 box is kept as 1024 x 768.
        m_kept = image;
        if (QSize(width, height) == m_kept.size())
            setPixmap(QPixmap::fromImage(m_kept));
        else
            setPixmap(QPixmap::fromImage(
                scaledImage(m_kept, width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    setTransformationMode(Qt::SmoothTransformation);
    setZValue(Tmpl10PictureZ);

    m_menu = new QMenu;
    m_rotatable = new QAction(tr("Umožnit otáčení"), nullptr);
    m_movable = new QAction(tr("Umožnit přesouvání"), nullptr);
    m_blocker = new QAction(tr("Blokovat ostatní"), nullptr);
    for (QAction *flag : {m_rotatable, m_movable, m_blocker})
        flag->setCheckable(true);
    // Rotation excludes the other two flags, so for a rotatable picture the movable and blocker
    // arguments are ignored.
    if (rotatable) {
        m_rotatable->setChecked(true);
    } else {
        m_movable->setChecked(movable);
        m_blocker->setChecked(blocker);
    }
    m_front = new QAction(tr("Umístit dopředu"), nullptr);
    m_back = new QAction(tr("Umístit dozadu"), nullptr);
    m_startAll = new QAction(tr("Odletí i ostatní"), nullptr);
    m_startAll->setCheckable(true);
    for (QAction *action : {m_rotatable, m_movable, m_blocker, m_front, m_back, m_startAll})
        m_menu->addAction(action);
    // Connected after the flags got their initial state, so construction runs none of the slots
    // and creates no rotation mark.
    connect(m_rotatable, &QAction::toggled, this, &Tmpl10Img::slot_actionRotable_toggled);
    connect(m_movable, &QAction::toggled, this, &Tmpl10Img::slot_actionMovable_toggled);
    connect(m_blocker, &QAction::toggled, this, &Tmpl10Img::slot_actionBlocker_toggled);
    connect(m_front, &QAction::triggered, this, &Tmpl10Img::slot_actionMoveFront_triggered);
    connect(m_back, &QAction::triggered, this, &Tmpl10Img::slot_actionMoveBack_triggered);
    // Uses triggered, not toggled: contextMenuEvent sets the check mark from the path, and that
    // must not count as a choice by the user.
    connect(m_startAll, &QAction::triggered, this, &Tmpl10Img::slot_actionStartall_triggered);
}

// The mark is a separate scene item, not a child, and a menu does not own actions passed to
// addAction, so each is deleted here.
Tmpl10Img::~Tmpl10Img()
{
    delete m_mark;
    delete m_menu;
    for (QAction *action : {m_rotatable, m_movable, m_blocker, m_front, m_back, m_startAll})
        delete action;
}

bool Tmpl10Img::isRotatable() const
{
    return m_rotatable->isChecked();
}

bool Tmpl10Img::isMovable() const
{
    return m_movable->isChecked();
}

bool Tmpl10Img::isBlocker() const
{
    return m_blocker->isChecked();
}

// Checking the flag runs its slot, which clears the other flags and shows a mark while the old
// centre is still set. The call at the end replaces that mark at the new centre, and also serves
// when the flag was already on and no signal came.
void Tmpl10Img::setRotationCentre(double x, double y, const QSize &reference)
{
    m_rotatable->setChecked(true);
    m_centre = QPointF(x, y);
    m_reference = reference;
    showRotMark();
}

QPointF Tmpl10Img::centre() const
{
    return pos() + QPointF(pixmap().width() / 2.0, pixmap().height() / 2.0);
}

// The halves are whole numbers: a picture 5 wide centred at x 10 gets its left edge at 8.
void Tmpl10Img::centreAt(double x, double y)
{
    setPos(x - pixmap().width() / 2, y - pixmap().height() / 2);
    if (m_mark)
        placeRotMark();
}

void Tmpl10Img::moveBy(double dx, double dy)
{
    QGraphicsPixmapItem::moveBy(dx, dy);
    if (m_mark)
        m_mark->moveBy(dx, dy);
}

// A step of a drag. A free picture also has the nearest free point marked as a place to attach to;
// a sprite already has its path and is snapped back on release.
void Tmpl10Img::shift(double dx, double dy)
{
    moveBy(dx, dy);
    owner->placeGrips();
    if (!path) {
        const QPointF c = centre();
        owner->markNearestFreePoint(c.x(), c.y());
    }
}

// Scales from the kept image and not from the current pixmap, so repeated resizing does not add up
// losses. The aspect ratio is kept, so the result may be smaller than the size asked for on one
// side.
void Tmpl10Img::setDisplaySize(int width, int height)
{
    setPixmap(QPixmap::fromImage(scaledImage(m_kept, width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    if (m_mark)
        placeRotMark();
}

QPointF Tmpl10Img::rotationCentre() const
{
    return tmpl10ScaledCentre(m_centre, m_reference, pixmap().size());
}

// The mark lives in scene coordinates while the centre is in the picture's, hence the mapping.
// Needs an existing mark.
void Tmpl10Img::placeRotMark()
{
    const QPointF c = sceneTransform().map(rotationCentre());
    m_mark->setCentre(c.x(), c.y());
}

// Replaces any earlier mark, so there is at most one. While the picture is in no scene, the mark
// is created and placed but not displayed.
void Tmpl10Img::showRotMark()
{
    delete m_mark;
    m_mark = new Tmpl10RotMark;
    placeRotMark();
    if (scene())
        scene()->addItem(m_mark);
}

// Unchecking already removes the mark through the slot; the explicit delete covers a flag that was
// off before, when no signal is sent.
void Tmpl10Img::clearRotation()
{
    m_rotatable->setChecked(false);
    delete m_mark;
    m_mark = nullptr;
}

// Removes only the mark; the picture stays rotatable and keeps its centre.
void Tmpl10Img::hideRotMark()
{
    delete m_mark;
    m_mark = nullptr;
}

// Moves the sprite to the point nearest to its present centre. All points are released first, so
// exactly one holds the picture afterwards. The path must have at least one point, since the
// nearest one is used unchecked.
void Tmpl10Img::snapToPath(bool mark)
{
    if (!path)
        return;
    const QPointF c = centre();
    for (Tmpl10Point *p = path->newest; p; p = p->older) {
        p->picture = nullptr;
        p->setBrush(Qt::white);
    }
    Tmpl10Point *nearest = path->nearestPoint(c.x(), c.y(), nullptr);
    nearest->attachPicture(this);
    if (mark)
        nearest->setBrush(tmpl10itemsMarked);
}

QString Tmpl10Img::infoText() const
{
    QString text = QStringLiteral("%1, %2; %3, %4")
                       .arg(x(), 0, 'g')
                       .arg(y(), 0, 'g')
                       .arg(pixmap().width())
                       .arg(pixmap().height());
    if (isRotatable()) {
        const QPointF c = pos() + rotationCentre();
        text += tr("   Střed rotace: %1, %2").arg(c.x(), 0, 'g').arg(c.y(), 0, 'g');
    }
    return text;
}

// Makes sure src names a file in the document. The caller passes the same list for all pictures of
// one save, so that equal sources share one copy. False means the folder or the copy could not be
// made, and src stays empty.
bool Tmpl10Img::storeFile(const QString &folderPath, QList<Tmpl10Img *> &stored)
{
    if (!src.isEmpty())
        return true;
    for (Tmpl10Img *other : qAsConst(stored)) {
        // The list also holds pictures whose copy failed or that had no image; their empty src
        // must not be taken over.
        if (other->m_sourcePath == m_sourcePath && other->m_sourceTime == m_sourceTime
            && other->m_sourceBytes == m_sourceBytes && !other->src.isEmpty()) {
            src = other->src;
            return true;
        }
    }
    stored.append(this);
    // A file that gave no picture shows nothing and has nothing to copy: it is
    // written without a file, and reading the exercise skips it.
    if (m_kept.isNull())
        return true;
    // The folder path must end with a slash: "/d/a/b/" gives "/d/images/user_images".
    const QString target = QDir::cleanPath(folderPath + QStringLiteral("../../images/user_images"));
    if (!makePathGrantingAccess(target))
        return false;
    // The copy's full path: only its file name goes after the shared folder.
    const QString copy = saveImageCopyAsPng(QFileInfo(m_sourcePath).fileName(), m_kept, QDir(target));
    if (copy.isEmpty())
        return false;
    src = QStringLiteral("../../images/user_images/") + QFileInfo(copy).fileName();
    return true;
}

void Tmpl10Img::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    owner->selectImage(this);
    // A rotatable picture is turned with the right button, or with Shift or Ctrl held; a plain
    // left drag moves it.
    const bool turn = event->button() == Qt::RightButton
                      || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    if (isRotatable() && turn) {
        rotating = true;
        owner->showGrips(false);
        // Set before the first turn, while the rotation is 0, so that the picture pivots on its
        // rotation centre.
        setTransformOriginPoint(rotationCentre());
    } else {
        rotating = false;
    }
    if (isRotatable())
        showRotMark();
    event->accept();
}

void Tmpl10Img::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!rotating) {
        const QPointF d = event->scenePos() - event->lastScenePos();
        shift(d.x(), d.y());
        return;
    }
    // Both positions are in the picture's own coordinates and measured from the pivot. Their
    // difference in angle is the step to add: moving from angle 10 to 25 adds 15 to the rotation.
    const QPointF o = transformOriginPoint();
    const QPointF v = event->pos() - o;
    const QPointF w = event->lastPos() - o;
    if (tmpl10itemsZero(v) || tmpl10itemsZero(w))
        return;
    const double angle = rotation() + angleOfVector(v.x(), v.y()) - angleOfVector(w.x(), w.y());
    setRotation(angle);
    if (m_mark)
        m_mark->setRotation(angle);
}

// Turning is just a trial of the centre: the picture springs back to 0 and no angle is stored.
// After a move, a free picture may be attached to a path; if it still has none it stays where it
// was dropped, otherwise it snaps to the nearest point.
void Tmpl10Img::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (rotating) {
        setRotation(0);
        if (m_mark)
            m_mark->setRotation(0);
        owner->showGrips(true);
        rotating = false;
        return;
    }
    if (!path) {
        owner->askAttachToPath(this);
        if (!path)
            return;
    }
    const QPointF d = event->scenePos() - event->lastScenePos();
    moveBy(d.x(), d.y());
    snapToPath(true);
    owner->placeGrips();
}

// A sprite opens the editor of its path. For a free picture the dialog offers the clicked place
// and the present rotation centre, or the clicked place twice when it does not rotate; cancelling
// changes nothing.
void Tmpl10Img::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (path) {
        if (Tmpl10Point *point = path->spritePoint())
            owner->editPath(point);
        return;
    }
    const QPointF clicked = event->pos();
    const QPointF current = isRotatable() ? rotationCentre() : clicked;
    Tmpl10ImgOpts dialog(current.x(), current.y(), clicked.x(), clicked.y(), owner->messageParent());
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    if (dialog.isRotationOn()) {
        const QPointF c = dialog.centre();
        // The click was measured in the picture as displayed, so its present size is the
        // reference.
        setRotationCentre(c.x(), c.y(), pixmap().size());
    } else {
        clearRotation();
    }
    owner->showImageInfo(this);
}

// The menu is adjusted at each opening: a free picture shows the three flags, a sprite shows the
// start-all flag instead, which mode "move" disables.
void Tmpl10Img::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    const bool sprite = path != nullptr;
    for (QAction *flag : {m_rotatable, m_movable, m_blocker})
        flag->setVisible(!sprite);
    m_startAll->setVisible(sprite);
    if (sprite) {
        m_startAll->setChecked(path->startAll);
        m_startAll->setEnabled(owner->mode() != QLatin1String("move"));
    }
    // Bit 2 allows moving to the front and bit 1 to the back; 3 enables both.
    const int bits = owner->stackOptions(this);
    m_front->setEnabled(bits & 2);
    m_back->setEnabled(bits & 1);
    m_menu->exec(event->screenPos());
    event->accept();
}

// Movable and blocker may be on together, but neither with rotatable. The slots that clear each
// other do not loop, because unchecking movable or blocker triggers no further change.
void Tmpl10Img::slot_actionRotable_toggled(bool on)
{
    if (on) {
        m_movable->setChecked(false);
        m_blocker->setChecked(false);
        showRotMark();
    } else {
        delete m_mark;
        m_mark = nullptr;
    }
}

void Tmpl10Img::slot_actionMovable_toggled(bool on)
{
    if (on)
        m_rotatable->setChecked(false);
}

void Tmpl10Img::slot_actionBlocker_toggled(bool on)
{
    if (on)
        m_rotatable->setChecked(false);
}

void Tmpl10Img::slot_actionMoveFront_triggered()
{
    owner->moveToFront(this);
}

void Tmpl10Img::slot_actionMoveBack_triggered()
{
    owner->moveToBack(this);
}

void Tmpl10Img::slot_actionStartall_triggered()
{
    if (!path)
        return;
    // The action has already flipped its check mark when this runs, so it is set back to the
    // path's value before the warning.
    if (owner->mode() == QLatin1String("move")) {
        m_startAll->setChecked(path->startAll);
        modalWarning(owner->messageParent(), tr("Nelze měnit"), tr("V tomto modu není tento příznak definovaný."));
        return;
    }
    path->startAll = m_startAll->isChecked();
}

Tmpl10GRI::Tmpl10GRI(Tmpl10Parent *owner) : m_owner(owner)
{
    QPixmap pixmap(5, 5);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // With the one pixel pen this covers 4 x 4 pixels; the last row and column of the pixmap stay
    // transparent.
    painter.drawRect(0, 0, 3, 3);
    // Painting has to end before the pixmap is handed over.
    painter.end();
    setPixmap(pixmap);
    setZValue(Tmpl10GripZ);
}

void Tmpl10GRI::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_owner->gripPressed(this, event);
    event->accept();
}

void Tmpl10GRI::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_owner->gripDragged(this, event);
}

Tmpl10GPIBG::Tmpl10GPIBG(Tmpl10Parent *owner, int width, int height) : m_owner(owner)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    setPixmap(pixmap);
    setZValue(Tmpl10BackgroundZ);
}

void Tmpl10GPIBG::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_owner->backgroundPressed(event);
    event->accept();
}

Tmpl10Scene::Tmpl10Scene(Tmpl10Parent *owner) : m_owner(owner)
{
    // A fixed rect keeps the scene from growing when items are dragged beyond its edge.
    setSceneRect(0, 0, 1024, 768);
}

// The owner is asked first; when it answers true, no item sees the press.
void Tmpl10Scene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_owner->scenePressed(event))
        QGraphicsScene::mousePressEvent(event);
}

// Here the items go first, so the owner is told after a dragged item has handled the step; release
// keeps the same order.
void Tmpl10Scene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    m_owner->sceneMoved(event);
}

void Tmpl10Scene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    m_owner->sceneReleased();
}

void Tmpl10Scene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsScene::wheelEvent(event);
        return;
    }
    if (event->delta() > 0)
        m_owner->on_butZoomPlus_clicked();
    else
        m_owner->on_butZoomMinus_clicked();
    // Accepted so that the view does not scroll as well while zooming.
    event->accept();
}

Tmpl10GV::Tmpl10GV(Tmpl10Parent *owner, QWidget *parent) : QGraphicsView(parent), m_owner(owner) {}

void Tmpl10GV::keyPressEvent(QKeyEvent *event)
{
    if (!m_owner->viewKeyPressed(event))
        QGraphicsView::keyPressEvent(event);
}

// Acts on the first showing only; hiding and showing again keeps the user's scroll position. The
// callback runs from the event loop after this event has finished, and is dropped if the view is
// destroyed before that.
void Tmpl10GV::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    if (m_firstShown)
        QTimer::singleShot(0, this, m_firstShown);
}

// Where the system asks for the menu already on the press, opening it would cut off a rotation by
// right drag. The request is remembered until the release; requests from the keyboard, or with the
// button already up, go straight through.
void Tmpl10GV::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse && (QGuiApplication::mouseButtons() & Qt::RightButton)) {
        m_menuOnRelease = true;
        event->accept();
        return;
    }
    QGraphicsView::contextMenuEvent(event);
}

void Tmpl10GV::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is delivered first, so a picture being turned has sprung back before the menu
    // opens.
    QGraphicsView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton || !m_menuOnRelease)
        return;
    m_menuOnRelease = false;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, event->pos(), event->globalPos(), event->modifiers());
    QGraphicsView::contextMenuEvent(&menu);
}

// Tries the exercise folder first, then the shared images two levels up: for the exercise /d/a/b,
// /d/images/x.png becomes "../../images/x.png". An empty answer means the file lies in neither.
QString relativeImagePath(const QString &file, const QDir &exerciseFolder)
{
    const QString inside = relativePathInDir(file, exerciseFolder);
    if (!inside.isEmpty())
        return inside;
    const QString images = QDir::cleanPath(exerciseFolder.absolutePath() + QStringLiteral("/../../images"));
    const QString shared = relativePathInDir(file, QDir(images));
    if (!shared.isEmpty())
        return QStringLiteral("../../images/") + shared;
    return QString();
}

} // namespace zt
