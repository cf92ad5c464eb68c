/*
 * Edits paths of linked points and pictures over a 1024 x 768 page, and converts them from and to
 * a Tmpl10Config. The mouse handlers share a small state: the armed path tool, a picture waiting
 * to be placed, the armed hand, and a selection that is either one point or one picture. Paths and
 * pictures are singly linked lists in which order counts: a path's place is the number its picture
 * is saved with, and the picture list runs from back to front. Points are linked both ways, and
 * two neighbours share one line item, so an edit has to update both ends. loadScene fills these
 * lists through the same helpers that mouse editing uses, and fillConfig reads them back.
 */
#include "templates/scene/tmpl10editor.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/userfiles.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/imagesize.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "scene/itemgeometry.h"
#include "templates/scene/tmpl10config.h"
#include "templates/scene/tmpl10opts.h"

#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// The values are indexes into m_grips, so they must stay 0 to 7.
enum Tmpl10Grip { GripTop, GripTopLeft, GripTopRight, GripBottom, GripBottomLeft, GripBottomRight, GripLeft, GripRight };
// A corner grip is reduced to one of these edges for each mouse move, so that resizing has a
// single governing direction.
enum Tmpl10Edge { EdgeLeft, EdgeRight, EdgeTop, EdgeBottom };

// Half-transparent black marks the free point to which the waiting picture could be attached, as
// distinct from the black selected point and the white others.
const QColor tmpl10editorCandidate(0, 0, 0, 0x7f);

// The line is only put into the scene. The caller has to store it at both ends, as lineToNewer of
// the older point and lineToOlder of the newer one.
QGraphicsLineItem *tmpl10editorLine(QGraphicsScene *scene, Tmpl10Point *a, Tmpl10Point *b)
{
    auto *line = new QGraphicsLineItem(QLineF(a->pos(), b->pos()));
    line->setZValue(Tmpl10LineZ);
    scene->addItem(line);
    return line;
}

// Links point between the neighbours older and newer; the line that joined
// them is kept on the older side (olderKeepsLine) or the newer one, and a new
// line is made for the other side.
void tmpl10editorInsert(QGraphicsScene *scene, Tmpl10Point *older, Tmpl10Point *newer, Tmpl10Point *point,
                        bool olderKeepsLine)
{
    // Fetched first, because older->lineToNewer is overwritten below. With A and B joined by line
    // L and P inserted, olderKeepsLine gives A-L-P plus a new line P-B; otherwise there is a new
    // line A-P, and L joins P-B. L still has its old end positions, so the caller must run
    // updateLines() afterwards.
    QGraphicsLineItem *kept = older->lineToNewer;
    older->newer = point;
    point->older = older;
    point->newer = newer;
    newer->older = point;
    QGraphicsLineItem *made = tmpl10editorLine(scene, olderKeepsLine ? point : older, olderKeepsLine ? newer : point);
    older->lineToNewer = olderKeepsLine ? kept : made;
    point->lineToOlder = older->lineToNewer;
    point->lineToNewer = olderKeepsLine ? made : kept;
    newer->lineToOlder = point->lineToNewer;
}

// This is the squared distance, enough for comparing: offsets of 3 and 4 give 25, not 5.
double tmpl10editorDistance(const Tmpl10Point *a, const Tmpl10Point *b)
{
    const double dx = a->x() - b->x();
    const double dy = a->y() - b->y();
    return dx * dx + dy * dy;
}

} // namespace

Tmpl10SceneEditor::Tmpl10SceneEditor(QWidget *host, const QDir &exerciseFolder, std::function<QString()> mode)
    : m_host(host), m_folder(exerciseFolder), m_mode(std::move(mode))
{
    m_view = new Tmpl10GV(this);
    m_view->setObjectName(QStringLiteral("sceneView"));
    m_view->setFirstShown([this] { showOpened(); });
    // Zooming, resizing and a growing scene all change the scroll range, so the hand button
    // follows from here. These signals may come before setControls, which is why updateHandButton
    // accepts a missing button.
    connect(m_view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateHandButton(); });
    connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateHandButton(); });
    m_scene = new Tmpl10Scene(this);
    m_view->setScene(m_scene);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(QColor(200, 200, 200));
    m_background = new Tmpl10GPIBG(this, 1024, 768);
    m_scene->addItem(m_background);
    for (int i = 0; i < 8; ++i) {
        m_grips[i] = new Tmpl10GRI(this);
        m_scene->addItem(m_grips[i]);
    }
    m_grips[GripTop]->setCursor(Qt::SizeVerCursor);
    m_grips[GripBottom]->setCursor(Qt::SizeVerCursor);
    m_grips[GripLeft]->setCursor(Qt::SizeHorCursor);
    m_grips[GripRight]->setCursor(Qt::SizeHorCursor);
    m_grips[GripTopLeft]->setCursor(Qt::SizeFDiagCursor);
    m_grips[GripBottomRight]->setCursor(Qt::SizeFDiagCursor);
    m_grips[GripTopRight]->setCursor(Qt::SizeBDiagCursor);
    m_grips[GripBottomLeft]->setCursor(Qt::SizeBDiagCursor);
    // The grips stay in the scene for good and are only shown and hidden; one set serves whichever
    // picture is selected.
    showGrips(false);
    m_info = new QLabelDotDotDot;
    m_info->setObjectName(QStringLiteral("infoLabel"));
    m_info->setTextFormat(Qt::PlainText);
}

Tmpl10SceneEditor::~Tmpl10SceneEditor()
{
    while (m_paths) {
        // The next pointer is saved before the path that holds it is deleted.
        Tmpl10Path *next = m_paths->next;
        delete m_paths;
        m_paths = next;
    }
    // A waiting picture may not be in the scene yet, so it is deleted separately; if it is there,
    // its destructor takes it out. Placed pictures need no loop of their own, because the scene
    // owns its items and deletes them.
    delete m_pending;
    m_view->setScene(nullptr);
    delete m_scene;
    delete m_view;
    delete m_info;
}

void Tmpl10SceneEditor::setControls(QPushButton *deleteButton, QPushButton *handButton, QPushButton *zoomOutButton,
                                    bool startEnabled)
{
    m_deleteButton = deleteButton;
    m_handButton = handButton;
    m_zoomOutButton = zoomOutButton;
    // With startEnabled false, deselecting disables the delete button. With true, the buttons
    // start enabled and the delete button is left alone by deselecting. The buttons belong to the
    // caller and may be null.
    m_buttonsFollowSelection = !startEnabled;
    if (m_deleteButton)
        m_deleteButton->setEnabled(startEnabled);
    if (m_handButton)
        m_handButton->setEnabled(startEnabled);
}

void Tmpl10SceneEditor::setBackground(const QPixmap &pixmap)
{
    m_background->setPixmap(pixmap);
}

QList<Tmpl10Path *> Tmpl10SceneEditor::paths() const
{
    QList<Tmpl10Path *> list;
    // List order is kept, because fillConfig uses the index in this list as the path number of a
    // picture.
    for (Tmpl10Path *p = m_paths; p; p = p->next)
        list.append(p);
    return list;
}

QList<Tmpl10Img *> Tmpl10SceneEditor::pictures() const
{
    QList<Tmpl10Img *> list;
    for (Tmpl10Img *p = m_pictures; p; p = p->next)
        list.append(p);
    return list;
}

int Tmpl10SceneEditor::flaggedPaths() const
{
    int n = 0;
    for (Tmpl10Path *p = m_paths; p; p = p->next)
        if (p->startAll)
            ++n;
    return n;
}

int Tmpl10SceneEditor::arrowStep(Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The combination is tested first, or Ctrl alone would catch it: Ctrl+Shift moves by 20, Ctrl
    // by 10, Shift by 5 and a bare arrow by 1.
    if (ctrl && shift)
        return 20;
    if (ctrl)
        return 10;
    if (shift)
        return 5;
    return 1;
}

// Selection

void Tmpl10SceneEditor::deselectAll()
{
    // Undoes everything a selection shows: text, button, brushes, rotation mark and grips. The
    // armed tool, the waiting picture and the candidate point are not touched.
    m_info->setText(QString());
    if (m_deleteButton && m_buttonsFollowSelection)
        m_deleteButton->setEnabled(false);
    if (m_point) {
        m_point->setBrush(Qt::white);
        m_point = nullptr;
    }
    if (m_image) {
        // The point carrying the picture goes back to white as well.
        if (m_image->path)
            if (Tmpl10Point *carrier = m_image->path->spritePoint())
                carrier->setBrush(Qt::white);
        m_image->hideRotMark();
        m_image = nullptr;
        showGrips(false);
    }
}

void Tmpl10SceneEditor::highlightPoint(Tmpl10Point *point)
{
    // Changes only the brushes and m_point. A selected picture, the info text and the delete
    // button are left to the caller.
    if (point == m_point)
        return;
    if (m_point)
        m_point->setBrush(Qt::white);
    point->setBrush(Qt::black);
    m_point = point;
}

void Tmpl10SceneEditor::showCoordinates(double x, double y)
{
    m_info->setText(QStringLiteral("%1, %2").arg(tmpl10Number(x), tmpl10Number(y)));
}

void Tmpl10SceneEditor::selectImage(Tmpl10Img *picture)
{
    deselectAll();
    // placeGrips works on m_image, so it has to be set before the call, and after deselectAll,
    // which clears it.
    m_image = picture;
    placeGrips();
    showGrips(true);
    showImageInfo(picture);
    if (m_deleteButton)
        m_deleteButton->setEnabled(true);
}

void Tmpl10SceneEditor::selectPoint(Tmpl10Point *point)
{
    deselectAll();
    // Forgetting the point made by the previous drag lets the next drag insert a new one;
    // pointDragged inserts only while this is null.
    m_dragPoint = nullptr;
    highlightPoint(point);
    showCoordinates(point->x(), point->y());
    if (m_deleteButton)
        m_deleteButton->setEnabled(true);
}

void Tmpl10SceneEditor::showGrips(bool visible)
{
    for (Tmpl10GRI *grip : m_grips)
        grip->setVisible(visible);
}

void Tmpl10SceneEditor::placeGrips()
{
    // Grips do not follow the picture by themselves, so this must run after each move or resize. A
    // 200 x 100 picture at (100, 50) puts the left and top grips at 95 and 45, the right and
    // bottom ones at 300 and 150, and the middle ones at 198 and 98.
    if (!m_image)
        return;
    const double x = m_image->x();
    const double y = m_image->y();
    const double w = m_image->pixmap().width();
    const double h = m_image->pixmap().height();
    const double left = x - 5;
    const double right = x + w;
    const double top = y - 5;
    const double bottom = y + h;
    const double midX = x + w / 2 - 2;
    const double midY = y + h / 2 - 2;
    m_grips[GripTopLeft]->setPos(left, top);
    m_grips[GripTop]->setPos(midX, top);
    m_grips[GripTopRight]->setPos(right, top);
    m_grips[GripLeft]->setPos(left, midY);
    m_grips[GripRight]->setPos(right, midY);
    m_grips[GripBottomLeft]->setPos(left, bottom);
    m_grips[GripBottom]->setPos(midX, bottom);
    m_grips[GripBottomRight]->setPos(right, bottom);
    showImageInfo(m_image);
}

void Tmpl10SceneEditor::showImageInfo(Tmpl10Img *picture)
{
    m_info->setText(picture->infoText());
}

QString Tmpl10SceneEditor::mode()
{
    // Without a mode function the editor behaves as in the click2 mode.
    return m_mode ? m_mode() : QStringLiteral("click2");
}

// Keys and mouse

void Tmpl10SceneEditor::moveSelection(double dx, double dy)
{
    if (m_point) {
        m_point->moveBy(dx, dy);
        showCoordinates(m_point->x(), m_point->y());
    } else if (m_image) {
        // For a picture on a path snapToPath has the last word on the position, so the grips are
        // placed only after it.
        if (m_image->path) {
            m_image->moveBy(dx, dy);
            m_image->snapToPath(true);
            placeGrips();
        } else {
            m_image->shift(dx, dy);
        }
    }
}

bool Tmpl10SceneEditor::viewKeyPressed(QKeyEvent *event)
{
    double dx = 0;
    double dy = 0;
    const int step = arrowStep(event->modifiers());
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: return false;
    }
    // False tells the caller that the key was not used: it was no arrow, or nothing is selected to
    // be moved.
    if (!m_point && !m_image)
        return false;
    moveSelection(dx, dy);
    return true;
}

void Tmpl10SceneEditor::backgroundPressed(QGraphicsSceneMouseEvent *event)
{
    // The path tool serves one press. It is switched off before the path is made, so the next
    // press on the background only deselects.
    if (m_tool == 'P') {
        m_tool = 0;
        Tmpl10Path *path = createPath(event->scenePos().x(), event->scenePos().y());
        deselectAll();
        highlightPoint(path->newest);
        // How the path goes on is not to be guessed: say it after the point.
        m_info->setText(QStringLiteral("%1, %2 – ").arg(tmpl10Number(path->newest->x()), tmpl10Number(path->newest->y()))
                        + tr("další body: táhněte od posledního bodu pravým tlačítkem, nebo se Shift či Ctrl"));
        if (m_deleteButton)
            m_deleteButton->setEnabled(true);
        m_background->unsetCursor();
        return;
    }
    deselectAll();
}

bool Tmpl10SceneEditor::scenePressed(QGraphicsSceneMouseEvent *event)
{
    // The armed hand takes precedence over a waiting picture. True means the press was used up
    // here; false leaves it to the items.
    if (m_hand) {
        m_view->setDragMode(QGraphicsView::ScrollHandDrag);
        return true;
    }
    if (!m_pending)
        return false;
    Tmpl10Img *picture = m_pending;
    // Cleared before the question below can open a dialog: while it is set, sceneMoved moves the
    // picture and newPath or newImage would delete it. From addPicture on, the picture belongs to
    // the list.
    m_pending = nullptr;
    picture->centreAt(event->scenePos().x(), event->scenePos().y());
    if (!picture->scene())
        m_scene->addItem(picture);
    addPicture(picture);
    // askAttachToPath selects the picture itself when the answer is yes, so only the other outcome
    // needs it here.
    if (!askAttachToPath(picture))
        selectImage(picture);
    return true;
}

void Tmpl10SceneEditor::sceneMoved(QGraphicsSceneMouseEvent *event)
{
    if (m_hand)
        return;
    const QPointF p = event->scenePos();
    if (m_pending) {
        m_pending->centreAt(p.x(), p.y());
        showImageInfo(m_pending);
        // The picture enters the scene on the first mouse move, already centred on the pointer. A
        // press with no move before it is covered in scenePressed.
        if (!m_pending->scene())
            m_scene->addItem(m_pending);
        markNearestFreePoint(p.x(), p.y());
    } else if (m_tool == 'P') {
        showCoordinates(p.x(), p.y());
    }
}

void Tmpl10SceneEditor::sceneReleased()
{
    // The hand lasts for one drag: armHand saves the cursor, the press turns on scrolling, and
    // this release undoes both.
    if (!m_hand)
        return;
    m_hand = false;
    m_view->setDragMode(QGraphicsView::NoDrag);
    m_background->setCursor(m_savedCursor);
}

// Paths

Tmpl10Path *Tmpl10SceneEditor::createPath(double x, double y)
{
    auto *path = new Tmpl10Path;
    // end points at the link to be filled, so an empty list needs no special case. New paths go to
    // the tail, which keeps the paths in file order when loading.
    Tmpl10Path **end = &m_paths;
    while (*end)
        end = &(*end)->next;
    *end = path;
    path->newest = new Tmpl10Point(this, path, x, y, m_zoom);
    m_scene->addItem(path->newest);
    return path;
}

Tmpl10Point *Tmpl10SceneEditor::appendPathPoint(Tmpl10Path *path, double x, double y)
{
    auto *point = new Tmpl10Point(this, path, x, y, m_zoom);
    m_scene->addItem(point);
    // The former newest point is needed for both links and for the line, so path->newest moves on
    // only at the end.
    Tmpl10Point *old = path->newest;
    point->older = old;
    old->newer = point;
    QGraphicsLineItem *line = tmpl10editorLine(m_scene, old, point);
    old->lineToNewer = line;
    point->lineToOlder = line;
    path->newest = point;
    return point;
}

void Tmpl10SceneEditor::pointDragged(QGraphicsSceneMouseEvent *event)
{
    if (!m_point)
        return;
    // Only the right button alone counts, or any drag with Shift or Ctrl held.
    const bool insert = event->buttons() == Qt::RightButton
                        || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    // The first move of such a drag creates a point, and m_dragPoint then blocks further ones.
    // Later moves take the other branch and drag m_point, which is the created point by then.
    if (!m_dragPoint && insert) {
        const QPointF at = m_point->pos() + event->pos();
        Tmpl10Point *selected = m_point;
        Tmpl10Path *path = selected->path;
        Tmpl10Point *created = nullptr;
        // Which end was grabbed decides the place. The newest end is extended, and a path with a
        // single point counts as this case. The oldest end gets a point in front of it, with
        // path->newest unchanged. An inner point gets its new neighbour on the newer side when
        // direction is 0, otherwise on the older side.
        if (selected == path->newest) {
            created = appendPathPoint(path, at.x(), at.y());
        } else if (!selected->older) {
            created = new Tmpl10Point(this, path, at.x(), at.y(), m_zoom);
            m_scene->addItem(created);
            created->newer = selected;
            selected->older = created;
            QGraphicsLineItem *line = tmpl10editorLine(m_scene, created, selected);
            created->lineToNewer = line;
            selected->lineToOlder = line;
        } else {
            created = new Tmpl10Point(this, path, at.x(), at.y(), m_zoom);
            m_scene->addItem(created);
            // The old line stays at the selected point; a new one joins the neighbour.
            if (path->direction == 0)
                tmpl10editorInsert(m_scene, selected, selected->newer, created, true);
            else
                tmpl10editorInsert(m_scene, selected->older, selected, created, false);
            // The kept line still ends where the old neighbour stands, so both points redraw their
            // lines.
            selected->updateLines();
            created->updateLines();
        }
        m_dragPoint = created;
        highlightPoint(created);
        if (m_deleteButton)
            m_deleteButton->setEnabled(true);
    } else {
        const QPointF d = event->pos() - event->lastPos();
        m_point->moveBy(d.x(), d.y());
    }
    showCoordinates(m_point->x(), m_point->y());
}

void Tmpl10SceneEditor::editPath(Tmpl10Point *point)
{
    Tmpl10Path *path = point->path;
    int role = -1;
    const bool oldest = !point->older;
    const bool newest = !point->newer;
    // An inner point and the only point of a path have no role, so role stays -1 and direction
    // cannot be changed. With direction 0 the oldest end has role 0 and the newest end role 1; the
    // other direction swaps them.
    if (oldest != newest)
        role = (oldest == (path->direction == 0)) ? 0 : 1;
    Tmpl10PathOpts dialog(path->speed, role, m_host);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return;
    path->speed = dialog.speed();
    // The reverse of the mapping above: role 0 chosen at the newest end gives direction 1. The
    // direction belongs to the whole path, so the other end changes its role too.
    if (role != -1)
        path->direction = oldest ? dialog.role() : 1 - dialog.role();
}

void Tmpl10SceneEditor::newPath()
{
    // A picture still following the mouse is given up, since a press in scenePressed would place
    // it before the path tool had its turn.
    delete m_pending;
    m_pending = nullptr;
    deselectAll();
    m_tool = 'P';
    m_background->setCursor(Qt::CrossCursor);
    m_info->setText(tr("Klikněte tam, kde cesta začíná."));
}

bool Tmpl10SceneEditor::newImage(const QString &file)
{
    delete m_pending;
    // Reset at once, so that the early returns below leave no pointer to the deleted picture. An
    // empty file name uses just this part, to cancel what was under way.
    m_pending = nullptr;
    deselectAll();
    m_tool = 0;
    m_background->unsetCursor();
    if (file.isEmpty())
        return false;
    // Opened once: the size check and the picture read the same file.
    const OpenedUserFile chosen = openUserFileOrWarn(file);
    if (!chosen.isOpen() || warnIfImageTooLarge(readImageSize(chosen)))
        return false;
    // The picture belongs to neither the list nor the scene yet. sceneMoved makes it visible and
    // scenePressed places it.
    m_pending = new Tmpl10Img(this, file, false, 100, 100, false, 0, 0, false, false, relativeImagePath(file, m_folder),
                              chosen);
    return true;
}

void Tmpl10SceneEditor::addPicture(Tmpl10Img *picture)
{
    if (!picture->scene())
        m_scene->addItem(picture);
    // The tail of the list is the front of the stack. The picture must not be in the list already;
    // its next may still hold an old neighbour from moveToFront and is therefore cleared at the
    // end.
    Tmpl10Img **end = &m_pictures;
    while (*end)
        end = &(*end)->next;
    *end = picture;
    picture->next = nullptr;
}

void Tmpl10SceneEditor::removePicture(Tmpl10Img *picture)
{
    // Walking over the links instead of the pictures lets the first one be unlinked like any
    // other. The carrier point's pointer to the picture is not reset here; deleteSelected does
    // that.
    for (Tmpl10Img **p = &m_pictures; *p; p = &(*p)->next) {
        if (*p == picture) {
            *p = picture->next;
            break;
        }
    }
    if (m_image == picture) {
        m_image = nullptr;
        showGrips(false);
    }
    delete picture;
}

void Tmpl10SceneEditor::removePath(Tmpl10Path *path)
{
    for (Tmpl10Path **p = &m_paths; *p; p = &(*p)->next) {
        if (*p == path) {
            *p = path->next;
            break;
        }
    }
    delete path;
}

void Tmpl10SceneEditor::deleteSelected()
{
    if (m_point) {
        Tmpl10Point *p = m_point;
        Tmpl10Path *path = p->path;
        Tmpl10Point *older = p->older;
        Tmpl10Point *newer = p->newer;
        // The candidate would otherwise point to a deleted point, and markNearestFreePoint would
        // still set its brush.
        if (m_candidate == p)
            m_candidate = nullptr;
        if (older && newer) {
            // The nearer neighbour inherits the selection and any picture; at equal distances it
            // is the newer one.
            Tmpl10Point *next = tmpl10editorDistance(p, older) < tmpl10editorDistance(p, newer) ? older : newer;
            if (p->picture)
                next->attachPicture(p->picture);
            // Of the two lines one goes and the other is reused to join the neighbours. It gets
            // its new ends from updateLines() below.
            delete p->lineToOlder;
            QGraphicsLineItem *line = p->lineToNewer;
            older->newer = newer;
            newer->older = older;
            older->lineToNewer = line;
            newer->lineToOlder = line;
            m_point = nullptr;
            highlightPoint(next);
            newer->updateLines();
        } else if (older) {
            if (p->picture)
                older->attachPicture(p->picture);
            delete p->lineToOlder;
            older->newer = nullptr;
            older->lineToNewer = nullptr;
            // The newest end is the only one the path itself points to, so it must be moved;
            // deleting the oldest end needs no such step.
            path->newest = older;
            m_point = nullptr;
            highlightPoint(older);
        } else if (newer) {
            if (p->picture)
                newer->attachPicture(p->picture);
            delete p->lineToNewer;
            newer->older = nullptr;
            newer->lineToOlder = nullptr;
            m_point = nullptr;
            highlightPoint(newer);
        } else {
            // The last point takes its picture and the whole path with it.
            if (p->picture)
                removePicture(p->picture);
            removePath(path);
            m_point = nullptr;
            m_info->setText(QString());
            if (m_deleteButton && m_buttonsFollowSelection)
                m_deleteButton->setEnabled(false);
        }
        if (m_point)
            showCoordinates(m_point->x(), m_point->y());
        delete p;
        return;
    }
    if (m_image) {
        Tmpl10Img *picture = m_image;
        if (picture->path)
            if (Tmpl10Point *carrier = picture->path->spritePoint()) {
                // Without this the point would keep a pointer to the deleted picture, and its path
                // would still count as occupied.
                carrier->picture = nullptr;
                carrier->setBrush(Qt::white);
            }
        removePicture(picture);
        m_info->setText(QString());
        if (m_deleteButton && m_buttonsFollowSelection)
            m_deleteButton->setEnabled(false);
    }
}

// Attaching pictures

void Tmpl10SceneEditor::markNearestFreePoint(double x, double y)
{
    Tmpl10Point *best = nullptr;
    double bestDistance = 0;
    for (Tmpl10Path *path = m_paths; path; path = path->next) {
        // A path carries one picture at most, so paths that already have one are not offered.
        if (path->spritePoint())
            continue;
        double d = 0;
        Tmpl10Point *p = path->nearestPoint(x, y, &d);
        if (p && (!best || d < bestDistance)) {
            best = p;
            bestDistance = d;
        }
    }
    // Beyond this limit there is no candidate, and the previous one turns white again. An
    // unchanged candidate is not repainted while the mouse moves.
    if (best && bestDistance < 200) {
        if (best == m_candidate)
            return;
        if (m_candidate)
            m_candidate->setBrush(Qt::white);
        m_candidate = best;
        m_candidate->setBrush(tmpl10editorCandidate);
    } else if (m_candidate) {
        m_candidate->setBrush(Qt::white);
        m_candidate = nullptr;
    }
}

bool Tmpl10SceneEditor::askAttachToPath(Tmpl10Img *picture)
{
    if (!m_candidate)
        return false;
    if (modalWarning(m_host, tr("Přiřazení k cestě"), tr("Přiřadit obrázek k cestě?"),
                     QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        // Pictures on a path have no rotation: fillConfig writes the rotation settings only for
        // free ones.
        picture->clearRotation();
        m_candidate->attachPicture(picture);
        m_candidate = nullptr;
        selectImage(picture);
        return true;
    }
    // A refusal forgets the candidate too, and false lets the caller leave the picture free where
    // it was placed.
    m_candidate->setBrush(Qt::white);
    m_candidate = nullptr;
    return false;
}

// Stacking

int Tmpl10SceneEditor::stackOptions(Tmpl10Img *picture)
{
    // Bit 1 means there is a picture below, bit 2 one above. In a list A, B, C the results are 2,
    // 3 and 1; a lone picture gives 0.
    int bits = 0;
    if (m_pictures != picture)
        bits |= 1;
    if (picture->next)
        bits |= 2;
    return bits;
}

void Tmpl10SceneEditor::moveToFront(Tmpl10Img *picture)
{
    // The pictures above are put below this one while its next pointer still leads to them, as
    // addPicture clears it. Moving B in A, B, C to the front gives A, C, B, both on screen and in
    // the list.
    for (Tmpl10Img *p = picture->next; p; p = p->next)
        p->stackBefore(picture);
    for (Tmpl10Img **p = &m_pictures; *p; p = &(*p)->next) {
        if (*p == picture) {
            *p = picture->next;
            break;
        }
    }
    addPicture(picture);
    picture->update();
}

void Tmpl10SceneEditor::moveToBack(Tmpl10Img *picture)
{
    if (m_pictures == picture)
        return;
    // One call is enough, because the head of the list is the lowest picture; the list is then
    // changed to match.
    picture->stackBefore(m_pictures);
    for (Tmpl10Img **p = &m_pictures; *p; p = &(*p)->next) {
        if (*p == picture) {
            *p = picture->next;
            break;
        }
    }
    picture->next = m_pictures;
    m_pictures = picture;
    picture->update();
}

// Grips

void Tmpl10SceneEditor::gripPressed(Tmpl10GRI *grip, QGraphicsSceneMouseEvent *event)
{
    // Where inside the grip it was taken; resizeByGrip uses this to tell whether the pointer is
    // still with the grip.
    m_grab = event->scenePos() - grip->pos();
}

void Tmpl10SceneEditor::gripDragged(Tmpl10GRI *grip, QGraphicsSceneMouseEvent *event)
{
    // A grip that is not found gives 8, which resizeByGrip ignores.
    int index = 0;
    while (index < 8 && m_grips[index] != grip)
        ++index;
    const QPointF d = event->scenePos() - event->lastScenePos();
    const QPointF r = event->scenePos() - grip->pos();
    resizeByGrip(index, d.x(), d.y(), r.x(), r.y());
}

void Tmpl10SceneEditor::resizeByGrip(int grip, double dx, double dy, double rx, double ry)
{
    if (!m_image || grip < 0 || grip > 7)
        return;
    Tmpl10Img *picture = m_image;
    const int w = picture->pixmap().width();
    const int h = picture->pixmap().height();
    // The kept size gives the proportions and the upper limit: growing never asks for more than W
    // x H.
    const int W = picture->keptSize().width();
    const int H = picture->keptSize().height();
    if (W <= 0 || H <= 0)
        return;
    const bool sprite = picture->path != nullptr;
    // For a corner grip the axis with the larger weighted movement governs. With W 400, H 200, dx
    // 3 and dy 5, 1200 is compared with 1000, so the width decides.
    const bool horizontalFirst = std::fabs(double(W) * dx) >= std::fabs(double(H) * dy);
    Tmpl10Edge edge = EdgeLeft;
    switch (grip) {
    case GripTop: edge = EdgeTop; break;
    case GripBottom: edge = EdgeBottom; break;
    case GripLeft: edge = EdgeLeft; break;
    case GripRight: edge = EdgeRight; break;
    case GripTopLeft: edge = horizontalFirst ? EdgeLeft : EdgeTop; break;
    case GripTopRight: edge = horizontalFirst ? EdgeRight : EdgeTop; break;
    case GripBottomLeft: edge = horizontalFirst ? EdgeLeft : EdgeBottom; break;
    default: edge = horizontalFirst ? EdgeRight : EdgeBottom; break;
    }
    const bool horizontal = edge == EdgeLeft || edge == EdgeRight;
    const double move = horizontal ? dx : dy;
    const double m = std::fabs(move);
    const bool grow = edge == EdgeLeft ? dx < 0 : edge == EdgeRight ? dx >= 0 : edge == EdgeTop ? dy < 0 : dy >= 0;
    const double along = horizontal ? rx : ry;
    const double grab = horizontal ? m_grab.x() : m_grab.y();
    // Movement counts only when the pointer has reached or passed the spot where the grip was
    // taken, in the direction of the move. If the picture stopped at its full size while the mouse
    // went on, moving back changes nothing until the pointer is at the grip again.
    const bool live = move >= 0 ? along >= grab : along <= grab;
    int bw = w;
    int bh = h;
    if (live) {
        const int size = horizontal ? w : h;
        int k = 0;
        bool toOne = false;
        if (sprite) {
            // A picture on a path keeps its centre, so both sides move and the change is doubled.
            // Shrinking stops with about 8 units left: at size 100 a move of 60 is cut to 46,
            // which takes away 92.
            const int half = size / 2;
            k = grow ? int(2 * m + 0.5) : int(2 * std::max(0.0, std::min(m, double(half - 4))) + 0.5);
        } else {
            k = int(m + 0.5);
            toOne = !grow && m >= size - 1;
        }
        if (grow && horizontal) {
            // The other side of the box is set to its maximum so that this one governs. With W x H
            // of 400 x 200, a 200 x 100 picture widened by 20 gets the box 220 x 200, and the kept
            // proportions make it 220 x 110.
            bw = std::min(w + k, W);
            bh = H;
        } else if (grow) {
            bw = W;
            bh = std::min(h + k, H);
        } else if (horizontal) {
            bw = toOne ? 1 : std::max(1, w - k);
        } else {
            bh = toOne ? 1 : std::max(1, h - k);
        }
    }
    QSize result = QSize(W, H).scaled(bw, bh, Qt::KeepAspectRatio);
    // A very flat or narrow picture could round to a zero side, so the box grows until both sides
    // hold at least 1. A kept size of 400 x 2 in a box of 100 x 2 gives height 0, and the width
    // rises to 200. The loop ends at W x H at the latest, and result serves only as this test.
    while (result.isEmpty() && (bw < W || bh < H)) {
        if (bw >= W)
            ++bh;
        else if (bh >= H)
            ++bw;
        else {
            // The box is extended on the side that limits the picture: a positive value means it
            // is too wide for the proportions, so the height grows.
            const double cross = double(H) * bw - double(W) * bh;
            if (cross > 0 || (cross == 0 && bw <= bh))
                ++bh;
            else
                ++bw;
        }
        result = QSize(W, H).scaled(bw, bh, Qt::KeepAspectRatio);
    }
    // Position and centre are taken before setDisplaySize replaces the pixmap; w and h still hold
    // the old size.
    const QPointF oldPos = picture->pos();
    const QPointF oldCentre = oldPos + QPointF(w / 2, h / 2);
    picture->setDisplaySize(bw, bh);
    const int nw = picture->pixmap().width();
    const int nh = picture->pixmap().height();
    if (sprite) {
        picture->centreAt(oldCentre.x(), oldCentre.y());
    } else {
        // A free picture is moved so that the side or corner opposite the grip stays in place.
        // Growing from 200 x 100 to 220 x 110 by the top left grip shifts it by (-20, -10); the
        // bottom right grip needs no shift.
        QPointF shift;
        switch (grip) {
        case GripTopLeft: shift = QPointF(w - nw, h - nh); break;
        case GripTop: shift = QPointF(w / 2 - nw / 2, h - nh); break;
        case GripTopRight: shift = QPointF(0, h - nh); break;
        case GripLeft: shift = QPointF(w - nw, h / 2 - nh / 2); break;
        case GripRight: shift = QPointF(0, h / 2 - nh / 2); break;
        case GripBottomLeft: shift = QPointF(w - nw, 0); break;
        case GripBottom: shift = QPointF(w / 2 - nw / 2, 0); break;
        default: break;
        }
        picture->moveBy(shift.x(), shift.y());
    }
    placeGrips();
}

// Zoom and hand

void Tmpl10SceneEditor::applyZoom()
{
    const QRect contents = m_view->contentsRect();
    const double vw = contents.width();
    const double vh = contents.height();
    // When the view is taller in proportion than the page, the width is the tight side, otherwise
    // the height. A zoom that brings the page within 5 % of that side becomes an exact fit: at a
    // view width of 800, zoom 0.8 gives 820, which is close enough, so the zoom becomes 800 / 1024
    // = 0.78125.
    if (vh * 1024 > vw * 768) {
        if (std::fabs(std::ceil(1024 * m_zoom) - vw) < 0.05 * vw)
            m_zoom = vw / 1024;
        else
            m_zoom = snapScaleFactor(m_zoom);
    } else {
        if (std::fabs(std::ceil(768 * m_zoom) - vh) < 0.05 * vh)
            m_zoom = vh / 768;
        else
            m_zoom = snapScaleFactor(m_zoom);
    }
    setViewZoom();
}

void Tmpl10SceneEditor::setViewZoom()
{
    // scale() multiplies the current transform, so without the reset each call would add to the
    // previous zoom.
    m_view->resetTransform();
    m_view->scale(m_zoom, m_zoom);
    for (QGraphicsItem *item : m_scene->items())
        if (auto *point = dynamic_cast<Tmpl10Point *>(item))
            point->setZoom(m_zoom);
}

void Tmpl10SceneEditor::showOpened()
{
    if (m_fitOnShow) {
        fitWholeScene();
        return;
    }
    // At 1:1 the view may hold only a corner of the page: the paths and
    // pictures read from the file come into sight.
    QRectF content;
    for (QGraphicsItem *item : m_scene->items()) {
        // The background would make the content as large as the whole page, so it is left out, as
        // are hidden items, child items and the grips.
        if (item == m_background || !item->isVisible() || item->parentItem())
            continue;
        bool grip = false;
        for (Tmpl10GRI *g : m_grips)
            grip = grip || item == g;
        if (!grip)
            content = content.united(item->sceneBoundingRect());
    }
    if (content.isEmpty())
        return;
    const QRectF visible = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    // Content that fits is brought in with as little scrolling as possible and a margin of 10
    // pixels; larger content can only be centred.
    if (content.width() <= visible.width() && content.height() <= visible.height())
        m_view->ensureVisible(content, 10, 10);
    else
        m_view->centerOn(content.center());
}

void Tmpl10SceneEditor::fitWholeScene()
{
    // The scene's own rectangle holds the page and whatever stands beside
    // it; all of it fits, so that no scroll bar takes room from the view.
    const QSize room = m_view->maximumViewportSize();
    // Uniting with the page keeps the divisors below from being smaller than 1024 and 768. Four
    // pixels are held back on each axis: a room of 804 x 604 gives 800 / 1024 = 600 / 768 =
    // 0.78125.
    const QRectF all = m_scene->sceneRect().united(QRectF(0, 0, 1024, 768));
    if (room.width() < 64 || room.height() < 48)
        return;
    // Never larger than the page itself: a view that holds it keeps 1:1.
    m_zoom = std::min({1.0, (room.width() - 4) / all.width(), (room.height() - 4) / all.height()});
    setViewZoom();
    m_view->centerOn(all.center());
    if (m_zoomOutButton)
        m_zoomOutButton->setEnabled(768 * m_zoom > 1);
}

void Tmpl10SceneEditor::on_butZoomPlus_clicked()
{
    m_view->setFocus();
    // Four steps double the scale, though applyZoom may then adjust the value to a fit or a
    // snapped factor.
    m_zoom *= std::pow(2.0, 0.25);
    applyZoom();
    if (m_zoomOutButton)
        m_zoomOutButton->setEnabled(true);
}

void Tmpl10SceneEditor::on_butZoomMinus_clicked()
{
    // The disabled button is the lower limit. It is tested here because the minus key also leads
    // here without going through the button.
    if (m_zoomOutButton && !m_zoomOutButton->isEnabled())
        return;
    m_view->setFocus();
    m_zoom /= std::pow(2.0, 0.25);
    applyZoom();
    if (m_zoomOutButton && 768 * m_zoom <= 1)
        m_zoomOutButton->setEnabled(false);
}

void Tmpl10SceneEditor::armHand()
{
    m_view->setFocus();
    // Arming twice would save the open hand as the cursor to return to, and sceneReleased could
    // not bring back the earlier one.
    if (m_hand)
        return;
    m_hand = true;
    m_savedCursor = m_background->cursor();
    m_background->setCursor(Qt::OpenHandCursor);
}

void Tmpl10SceneEditor::updateHandButton()
{
    // A maximum of 0 on both scroll bars means there is nothing to scroll, so the hand has no use.
    if (m_handButton)
        m_handButton->setEnabled(m_view->horizontalScrollBar()->maximum() != 0
                                 || m_view->verticalScrollBar()->maximum() != 0);
}

// The file

void Tmpl10SceneEditor::fillConfig(Tmpl10Config &config, const QString &folderPath, QStringList *failed)
{
    config.paths.clear();
    config.pictures.clear();
    const bool move = mode() == QLatin1String("move");
    QList<Tmpl10Path *> pathList = paths();
    for (Tmpl10Path *path : qAsConst(pathList)) {
        // This changes the edited path itself, not just the written values, so the flag stays off
        // if another mode is chosen later.
        if (move)
            path->startAll = false;
        Tmpl10PathValues values;
        // The points are stored in travel order. The direction is not written separately, so
        // loading makes the first travelled point the oldest.
        for (Tmpl10Point *p : path->travelOrder())
            values.points.append(p->pos());
        values.speed = path->speed;
        values.startAll = path->startAll;
        config.paths.append(values);
    }
    QList<Tmpl10Img *> stored;
    for (Tmpl10Img *picture = m_pictures; picture; picture = picture->next) {
        // storeFile stands first in the condition, so it runs even without a failure list. A
        // picture that fails is still added to the configuration, so a caller that must stop on
        // failure calls storePictures beforehand.
        if (!picture->storeFile(folderPath, stored) && failed)
            failed->append(QDir::toNativeSeparators(picture->sourcePath()));
        Tmpl10PictureValues values;
        values.src = picture->src;
        values.width = picture->pixmap().width();
        values.height = picture->pixmap().height();
        if (picture->path) {
            Tmpl10Point *carrier = picture->path->spritePoint();
            values.path = pathList.indexOf(picture->path);
            // The meaning of the position depends on the kind: for a picture on a path it is the
            // carrier point, or its own centre if there is none, and for a free picture the item's
            // own position. loadScene makes the same distinction.
            values.position = carrier ? carrier->pos() : picture->centre();
        } else {
            values.position = picture->pos();
            values.rotatable = picture->isRotatable();
            values.rotationCentre = picture->rotationCentre();
            values.movable = picture->isMovable();
            values.blocker = picture->isBlocker();
        }
        config.pictures.append(values);
    }
}

bool Tmpl10SceneEditor::storePictures(const QString &folderPath, QWidget *parent)
{
    QStringList failed;
    QList<Tmpl10Img *> stored;
    // All pictures are tried even after a failure, so that a single warning can name every file
    // that failed.
    for (Tmpl10Img *picture = m_pictures; picture; picture = picture->next) {
        if (!picture->storeFile(folderPath, stored))
            failed.append(QDir::toNativeSeparators(picture->sourcePath()));
    }
    if (failed.isEmpty())
        return true;
    modalWarning(parent, tr("Chyba"), tr("Obrázky se nepodařilo uložit do dokumentu:\n%1").arg(failed.join(QLatin1Char('\n'))));
    return false;
}

void Tmpl10SceneEditor::loadScene(const Tmpl10Config &config)
{
    // The scene is not cleared first; what is loaded is added to what is already there.
    QList<Tmpl10Path *> created;
    for (const Tmpl10PathValues &values : config.paths) {
        if (values.points.isEmpty()) {
            // An empty path keeps its place as null, so the path numbers in the pictures still
            // match: with paths 0, 1 and 2 and path 1 empty, a picture on path 2 finds the right
            // one.
            created.append(nullptr);
            continue;
        }
        Tmpl10Path *path = createPath(values.points.first().x(), values.points.first().y());
        for (int i = 1; i < values.points.size(); ++i)
            appendPathPoint(path, values.points.at(i).x(), values.points.at(i).y());
        path->speed = values.speed;
        path->startAll = values.startAll;
        created.append(path);
    }
    const QString folderPath = m_folder.absolutePath() + QLatin1Char('/');
    for (const Tmpl10PictureValues &values : config.pictures) {
        // Only pictures inside the document's folder are loaded.
        const QString full = QDir::cleanPath(folderPath + values.src);
        const QString documentRoot = QDir::cleanPath(folderPath + QStringLiteral("../.."));
        const bool inside = full.startsWith(documentRoot + QLatin1Char('/'));
        // A path leading outside the document gives an empty file name, but the src text is still
        // passed on as it was read.
        auto *picture = new Tmpl10Img(this, inside ? full : QString(), true, values.width, values.height,
                                      values.rotatable, values.rotationCentre.x(), values.rotationCentre.y(),
                                      values.movable, values.blocker, values.src);
        // A number outside the list, or that of an empty path, makes the picture a free one.
        Tmpl10Path *path = values.path >= 0 && values.path < created.size() ? created.at(values.path) : nullptr;
        if (path) {
            picture->setPos(tmpl10SpriteTopLeft(values));
            // The path has to be set before snapToPath, which puts the picture onto it.
            picture->path = path;
            addPicture(picture);
            picture->snapToPath(false);
        } else {
            picture->setPos(values.position);
            addPicture(picture);
        }
    }
}

} // namespace zt
