/*
 * Builds a page's background, tint and ruling, tears the page down again, and lays the drawing
 * aids and overlays over it. setupPage begins with clear, which takes the thumbnail, deletes the
 * stored items and detaches what must outlive the page; setPageId has to follow, because clear
 * resets the id. The marker, rulers, protractor and compass are kept by the scene object between
 * pages, whereas guide lines, palette and shade are deleted with each page and made again on
 * demand. Aids shown from the tool bar depend on the window's checked actions; the variants that
 * take a position do not. Two free functions at the end render a scene into pixmaps.
 */
#include "scene/scrivoscene.h"

#include "common/parsing/texthelpers.h"
#include "common/widgets/shield.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/documenthost.h"
#include "document/records/documentrecords.h"
#include "document/records/pagecacherecord.h"
#include "document/records/rulerscale.h"
#include "document/scrivofile.h"
#include "platform/memoryrelease.h"
#include "scene/aids/compass.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/aids/guidelines.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/pageshowhost.h"
#include "scene/shapes/polydrawtool.h"
#include "scene/shapes/polylineitem.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QMenu>
#include <QPropertyAnimation>
#include <QGraphicsView>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// The heaps' free memory goes back to the system a moment after a page has been
// cleared, once the next page's work is done: a lesson of page turns then keeps
// about the memory of the pages it shows, not of every page shown before.
void scrivosceneReleaseMemorySoon()
{
    // The timer belongs to the application object, so the QPointer turns null when the application
    // goes and a late call returns instead of using a dead timer.
    static QPointer<QTimer> timer;
    if (!timer) {
        if (!QCoreApplication::instance())
            return;
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(300);
        QObject::connect(timer, &QTimer::timeout, [] { releaseFreeMemory(); });
    }
    // Starting a running timer restarts its 300 ms, so several pages cleared in quick succession
    // lead to one release after the last of them.
    timer->start();
}

} // namespace


namespace {

// The signed-in login as page owners are written (empty for the anonymous one).
QString scrivosceneUserLogin()
{
    // The login session of the document host takes precedence; the program-wide current user
    // counts only when no host is installed.
    if (DocumentHost *host = documentHost())
        return ownerOfLogin(host->loginSession().login);
    return ownerOfLogin(currentUser().login);
}

// Without a page show host every action counts as unchecked, so the tool bar variants of the aids
// then show nothing.
bool scrivosceneChecked(PageAidAction action)
{
    PageShowHost *host = pageShowHost();
    return host && host->aidActionChecked(action);
}

// The scene owns the rectangle. Items of equal z value stack in the order they were added, so at z
// 0 whatever is added later at the same level lies above it.
QGraphicsRectItem *scrivosceneAddPlainRect(QGraphicsScene *scene, const QRectF &rect, const QBrush &brush)
{
    auto *item = new QGraphicsRectItem(rect);
    item->setPen(Qt::NoPen);
    item->setBrush(brush);
    item->setZValue(0);
    scene->addItem(item);
    return item;
}

} // namespace

ScrivoScene::ScrivoScene(QGraphicsView *view, int width, int height, QAction *firstPageAction,
                         QAction *secondPageAction, int pageType, const QString &colours, int extra)
    : FreeHandScene(view, true), firstAction(firstPageAction), secondAction(secondPageAction),
      extraArgument(extra), webWaitStart(LLONG_MIN), webQuietStart(LLONG_MIN)
{
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    // This runs clear() on a scene that has no page yet, so every pointer member clear() deletes
    // or tests must already be null here.
    setupPage(width, height, pageType, colours);
}

ScrivoScene::~ScrivoScene()
{
    // A scene going away stores no thumbnail any more.
    shownPageId = 0;
    // The aids and the page-turn picture are only detached by clear(), not deleted, which is why
    // they are deleted one by one below. Those never made are null, and deleting null does
    // nothing.
    clear();
    delete turnAnimation;
    turnAnimation = nullptr;
    delete turnItem;
    turnItem = nullptr;
    for (QMenu *menu : qAsConst(contextSubMenus))
        delete menu;
    delete contextMenu;
    // The aids outlive every page, not the scene.
    delete marker;
    delete ruler;
    delete trigRuler;
    delete protractor;
    delete compass;
}

int ScrivoScene::currentPageId()
{
    ScrivoFile *document = currentDocument();
    return document ? document->actPageId() : -1;
}

// Call it after setupPage, whose clear() sets the id back to 0. The page starts out as unchanged
// by free-hand drawing.
void ScrivoScene::setPageId(int id)
{
    shownPageId = id;
    freeHandChanged = false;
}

void ScrivoScene::setupPage(int width, int height, int pageType, const QString &colours)
{
    clear();
    m_pageWidth = width;
    m_pageHeight = height;
    // pageType packs two values: the low byte is the kind of page, the bits above it the ruling
    // step. 5121 is 20 * 256 + 1, so kind 1 (ruled) with a line every 20 units.
    const int kind = pageType % 256;
    const int step = pageType >> 8;
    // A fixed scene rectangle keeps strokes, aids and neighbour pages that lie outside the page
    // from enlarging the scene.
    setSceneRect(0, 0, width, height);
    // Strokes may run one page size beyond every edge of the page.
    createDrawingSurface(QRectF(-width, -height, 3.0 * width, 3.0 * height));

    QColor colour(Qt::white);
    if (kind >= 3 && kind <= 6) {
        // Kinds 3 to 6 pick one of four nine-character fields of the colour text: kind 5 gives
        // offset 18, the characters 18 to 26. A field that yields no valid colour leaves the page
        // white.
        const int offset = (kind - 3) * 9;
        const QColor chosen = textToColor(offset == 0 ? colours.left(9) : colours.mid(offset, 9));
        if (chosen.isValid())
            colour = chosen;
    }
    // Set before the owner's tint is chosen, so the surroundings keep the page colour and only the
    // page rectangle takes the tint.
    setBackgroundBrush(QBrush(colour, Qt::SolidPattern));

    // A sub-page shows whose it is: nobody's, the signed-in user's or another's.
    ScrivoFile *document = currentDocument();
    if (document && !document->pageSub(0).isEmpty()) {
        const QString owner = document->pageOwner(0);
        if (owner.isEmpty())
            colour = QColor(212, 212, 255);
        else if (owner == scrivosceneUserLogin())
            colour = QColor(212, 255, 212);
        else
            colour = QColor(255, 212, 212);
    }
    // Added before the ruling, which has the same z value and would otherwise be hidden under the
    // rectangle.
    pageRect = scrivosceneAddPlainRect(this, QRectF(0, 0, width, height), QBrush(colour, Qt::SolidPattern));

    // Tablet mode: the neighbour pages lie beside the page, a sixth of its width away.
    if (prefs().flag(16) && document) {
        // For a width of 600 the distance is 700, which leaves a gap of 100 between the pages. A
        // missing neighbour (negative id) gets no rectangle.
        const int distance = width + width / 6;
        if (document->nextPageId(true) >= 0)
            scrivosceneAddPlainRect(this, QRectF(distance, 0, width, height), QBrush(Qt::white));
        if (document->prevPageId(true) >= 0)
            scrivosceneAddPlainRect(this, QRectF(-distance, 0, width, height), QBrush(Qt::white));
    }

    // A step of 0 in the page type selects the default spacing, 40 for ruled and 10 for squared
    // pages. A ruled page 100 high then has lines at 0, 40 and 80.
    const int ruledStep = step == 0 ? 40 : step;
    const int squaredStep = step == 0 ? 10 : step;
    const QPen pen(QBrush(QColor(127, 127, 255)), 1, Qt::SolidLine);
    auto addLine = [&](double x1, double y1, double x2, double y2) {
        auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
        line->setPen(pen);
        line->setZValue(0);
        addItem(line);
    };
    // A step that is not positive would never end the ruling.
    if (kind == 1 && ruledStep > 0) {
        for (int y = 0; y <= height; y += ruledStep)
            addLine(0, y, width, y);
    } else if (kind == 2 && squaredStep > 0) {
        for (int x = 0; x <= width; x += squaredStep)
            addLine(x, 0, x, height);
        for (int y = 0; y <= height; y += squaredStep)
            addLine(0, y, width, y);
    }
}

// The order matters: overlays and aids leave first, then the thumbnail is made while the items
// still exist, then the stored items are deleted, and the base class clears the rest last.
void ScrivoScene::clear()
{
    // An unfinished polygon goes with the page.
    delete polyDrawTool;
    polyDrawTool = nullptr;
    delete m_guideLines;
    m_guideLines = nullptr;
    delete m_colorPalette;
    m_colorPalette = nullptr;
    delete m_shadeItem;
    m_shadeItem = nullptr;
    // The aids leave the scene and wait for the next page.
    for (QGraphicsItem *aid : {static_cast<QGraphicsItem *>(marker), static_cast<QGraphicsItem *>(ruler),
                               static_cast<QGraphicsItem *>(trigRuler), static_cast<QGraphicsItem *>(protractor),
                               static_cast<QGraphicsItem *>(compass)}) {
        // A scene owns the items in it, so an aid left inside would be deleted with the page while
        // its member still pointed to it.
        if (aid && aid->scene()) {
            aid->scene()->removeItem(aid);
            updateFastDrawing();
        }
    }
    // The page-turn picture is the scene's own and is kept for the next turn.
    if (turnItem && turnItem->scene() == this)
        removeItem(turnItem);
    // The shapes being drawn, the text field being placed and the pressed
    // album go with the page; a release after the clear stores nothing.
    rubberLine = rubberRect = rubberEllipse = rubberCurve = rubberPoint = nullptr;
    rubberFrame = nullptr;
    textFieldPlacement = nullptr;
    pressedAlbum = nullptr;
    shapePending = false;
    itemsToReselect.clear();
    scrollExpectedValue = INT_MAX;
    // The page being left keeps its look in its thumbnail.
    updatePagePreview();
    shownPageId = 0;
    // Another page shows its pictures with their normal files until the user
    // zooms in on it.
    highResolutionPermitted = false;
    // The stored items go first, so that each leaves the scene as a whole.
    QList<GraphicsFileItem *> stored;
    // The outermost stored items are collected first and deleted in a second loop. Deleting a
    // parent deletes its children too, so deleting while walking this list would leave dead
    // pointers further on.
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        if (!fileItem)
            continue;
        // A stored item inside another goes with it.
        bool inside = false;
        // The whole chain of parents is searched, not just the direct one: a stored item in a
        // plain group that lies in another stored item also counts as inside.
        for (QGraphicsItem *up = item->parentItem(); up && !inside; up = up->parentItem())
            inside = dynamic_cast<GraphicsFileItem *>(up) != nullptr;
        if (!inside)
            stored.append(fileItem);
    }
    for (GraphicsFileItem *item : qAsConst(stored))
        delete item;
    if (!stored.isEmpty())
        scrivosceneReleaseMemorySoon();
    // The page shield is no page item: a shield still shown (left in place
    // after its move, or fading out) stays over the next page.
    Shield *shield = Shield::instance();
    const bool keepShield = shield && shield->scene() == this;
    // Taken out before the base class clears the scene and put back afterwards, so the same shield
    // object survives.
    if (keepShield)
        removeItem(shield);
    FreeHandScene::clear();
    if (keepShield)
        addItem(shield);
    // The page rectangle went with the scene's contents; setupPage makes a new one.
    pageRect = nullptr;
    pressTool = -1;
}

// Moves the aid so that its transform origin lands on the scene point: with the pivot at (30, 40)
// and (100, 100) wanted, the position shifts by (70, 60). Set the aid's transform first, because
// scaling it moves the pivot.
void ScrivoScene::placePivotAt(QGraphicsItem *aid, int x, int y)
{
    const QPointF p = aid->mapToScene(aid->transformOriginPoint());
    aid->setPos(aid->pos() + QPointF(x - p.x(), y - p.y()));
}

void ScrivoScene::addAid(QGraphicsItem *aid)
{
    // An aid already in this scene is not added twice.
    if (aid->scene() != this)
        addItem(aid);
    updateFastDrawing();
}

double ScrivoScene::rulerScaleFromScript(const QString &name)
{
    // The namespace qualifier is needed: without it the name would find this method, which would
    // call itself without end.
    return zt::rulerScaleFromScript(name);
}

// An existing marker is reused and so returns where it was left. Its drag flag is cleared, since a
// drag cut short by the page change must not go on.
void ScrivoScene::showMarker()
{
    if (!scrivosceneChecked(PageAidAction::Marker))
        return;
    if (marker)
        marker->dragging = false;
    else
        marker = new Marker(view(), this, aidZoom(), 660);
    addAid(marker);
}

void ScrivoScene::showRuler()
{
    if (!scrivosceneChecked(PageAidAction::Ruler))
        return;
    const double scale = rulerScaleFromScript(QStringLiteral("showRuler"));
    if (ruler) {
        ruler->dragging = false;
        // The scale and the zoom may differ from those of the page the ruler was last shown on, so
        // a reused ruler is redrawn for the current ones.
        ruler->rebuildSvg(scale, aidZoom());
    } else {
        ruler = new Ruler(view(), this, scale, aidZoom(), 660);
    }
    addAid(ruler);
}

void ScrivoScene::showTrigRuler()
{
    if (!scrivosceneChecked(PageAidAction::TrigRuler))
        return;
    const double scale = rulerScaleFromScript(QStringLiteral("showTrigRuler"));
    if (trigRuler) {
        trigRuler->dragging = false;
        trigRuler->setScales(scale, aidZoom());
    } else {
        trigRuler = new TrigRuler(view(), this, scale, aidZoom());
    }
    addAid(trigRuler);
}

void ScrivoScene::showProtractor()
{
    if (!scrivosceneChecked(PageAidAction::Protractor))
        return;
    if (protractor)
        protractor->dragging = false;
    else
        protractor = new Protractor(view(), this);
    // The zoom is applied to new and reused protractors alike, as the constructor is not given it.
    protractor->setTransform(QTransform::fromScale(aidZoom(), aidZoom()));
    addAid(protractor);
}

void ScrivoScene::showCompass()
{
    if (!scrivosceneChecked(PageAidAction::Compass))
        return;
    if (compass)
        compass->dragging = false;
    else
        compass = new Compass(view(), this);
    compass->setTransform(QTransform::fromScale(aidZoom(), aidZoom()));
    addAid(compass);
}

// Shows the marker whatever the state of its action. The length is fixed at construction, so an
// existing marker is replaced rather than changed.
void ScrivoScene::showMarkerAt(int x, int y, int angle, int length)
{
    delete marker;
    marker = new Marker(view(), this, aidZoom(), length);
    addItem(marker);
    // Qt turns items clockwise for positive angles, so the negation makes an angle of 30 a turn of
    // 30 degrees counter-clockwise.
    marker->setRotation(-angle);
    placePivotAt(marker, x, y);
    updateFastDrawing();
}

// A scale below 0.1 only removes the ruler. The pointer is cleared before that early return, so
// that it never names the deleted one.
void ScrivoScene::showRulerAt(int x, int y, int angle, float scale, int length)
{
    delete ruler;
    ruler = nullptr;
    if (scale < 0.1f)
        return;
    ruler = new Ruler(view(), this, scale, aidZoom(), length);
    addItem(ruler);
    ruler->setRotation(-angle);
    placePivotAt(ruler, x, y);
    updateFastDrawing();
}

void ScrivoScene::showTrigRulerAt(int x, int y, int angle, float scale)
{
    delete trigRuler;
    trigRuler = nullptr;
    if (scale < 0.1f)
        return;
    trigRuler = new TrigRuler(view(), this, scale, aidZoom());
    addItem(trigRuler);
    trigRuler->setRotation(-angle);
    placePivotAt(trigRuler, x, y);
    updateFastDrawing();
}

// Unlike marker and rulers, the protractor takes no length or scale here, so the existing object
// is kept and merely scaled, turned and moved.
void ScrivoScene::showProtractorAt(int x, int y, int angle)
{
    if (protractor)
        protractor->dragging = false;
    else
        protractor = new Protractor(view(), this);
    protractor->setTransform(QTransform::fromScale(aidZoom(), aidZoom()));
    if (protractor->scene() != this)
        addItem(protractor);
    protractor->setRotation(-angle);
    placePivotAt(protractor, x, y);
    updateFastDrawing();
}

void ScrivoScene::showCompassAt(int x, int y, int angle, int length)
{
    // Height 0 tells placeCompass to leave the leg length as it is.
    placeCompass(x, y, angle, length, 0);
}

void ScrivoScene::showCompassAtWithHeight(int x, int y, int angle, int length, int height)
{
    // Legs of 255 for a height up to 254, else the height, at most two thirds
    // of the window high.
    int drawn = 255;
    if (height > 254) {
        PageShowHost *host = pageShowHost();
        QWidget *window = host ? host->window() : nullptr;
        // In a window 768 high the limit is 512: a height of 600 is cut to 512 and 400 stays 400.
        // Without a window the height is taken unchanged.
        drawn = window ? qMin(height, 2 * window->height() / 3) : height;
    }
    placeCompass(x, y, angle, length, drawn);
}

void ScrivoScene::placeCompass(int x, int y, int angle, int length, int height)
{
    if (compass)
        compass->dragging = false;
    else
        compass = new Compass(view(), this);
    compass->setTransform(QTransform::fromScale(aidZoom(), aidZoom()));
    ScrivoFile *document = currentDocument();
    // The script's length is multiplied by ten and by the page's scale factor, 1.0 without a
    // document: length 5 then gives a radius of 50.
    compass->setScriptRadius(angle, length * 10 * (document ? document->actPageScaleFactor() : 1.0));
    if (height > 0)
        compass->setLegLength(height);
    // Placed last, once transform, radius and legs are set, so that the pivot is measured on the
    // finished compass.
    placePivotAt(compass, x, y);
    if (compass->scene() != this)
        addItem(compass);
    updateFastDrawing();
}

// The guide lines are made on first use and only hidden by hideGuideLines, so showing them again
// on the same page brings back the same object.
void ScrivoScene::showGuideLines(QGraphicsView *forView)
{
    if (!m_guideLines)
        m_guideLines = new GuideLines(Qt::blue, this);
    m_guideLines->show();
    m_guideLines->updateGeometry(forView);
}

void ScrivoScene::hideGuideLines()
{
    if (m_guideLines)
        m_guideLines->hide();
}

void ScrivoScene::getGuideLines(QList<double> &horizontal, QList<double> &vertical)
{
    if (m_guideLines && m_guideLines->isVisible()) {
        m_guideLines->positions(horizontal, vertical);
        return;
    }
    // Hidden or missing guide lines must give empty lists, so whatever the caller had in them is
    // dropped.
    horizontal.clear();
    vertical.clear();
}

void ScrivoScene::setGuideLines(const QList<double> &horizontal, const QList<double> &vertical)
{
    // Positions are taken only once showGuideLines has made the object; hidden guide lines accept
    // them too.
    if (!m_guideLines)
        return;
    m_guideLines->clearLines();
    m_guideLines->setPositions(horizontal, vertical);
}

void ScrivoScene::adaptOverlaysToView(QWidget *forView)
{
    // A widget that is no QGraphicsView arrives at the guide lines as a null view.
    if (m_guideLines)
        m_guideLines->updateGeometry(qobject_cast<QGraphicsView *>(forView));
    if (m_colorPalette)
        m_colorPalette->restoreViewPos();
}

// Always leaves m_colorPalette set, but puts it into the scene only while the palette action is
// checked. A palette created while it is unchecked waits outside until a later call.
void ScrivoScene::showColorPalette()
{
    if (m_colorPalette) {
        if (m_colorPalette->scene() == this) {
            m_colorPalette->setVisible(true);
            return;
        }
    } else {
        m_colorPalette = new FloatColorPalette;
        QPoint corner(0, 0);
        if (QGraphicsView *v = view()) {
            const QRect contents = v->contentsRect();
            // The margin is a sixteenth of the tighter free space beside a palette of 273 by 97. A
            // view of 1073 by 897 leaves 800 each way, so the corner is (50, 50); a view that is
            // too small gives a negative margin, raised to 0.
            const int m = qMin(contents.width() - 273, contents.height() - 97) / 16;
            corner = QPoint(qMax(0, m), qMax(0, m));
            m_colorPalette->setPos(v->mapToScene(corner));
        }
    }
    if (scrivosceneChecked(PageAidAction::ColorPalette)) {
        addItem(m_colorPalette);
        m_colorPalette->rememberViewPos();
    }
    m_colorPalette->setVisible(true);
}

void ScrivoScene::showColorPaletteAt(int x, int y)
{
    showColorPalette();
    m_colorPalette->setPos(x, y);
}

void ScrivoScene::removeColorPalette()
{
    // Removing the palette from its scene hands ownership back to this object, which keeps it for
    // the next showing until clear() deletes it.
    if (m_colorPalette && m_colorPalette->scene())
        m_colorPalette->scene()->removeItem(m_colorPalette);
}

// The wish for a shade is remembered apart from its display, so a shade asked for while the action
// is unchecked appears as soon as the action is checked.
void ScrivoScene::showShade(unsigned alpha)
{
    shadeWanted = true;
    shadeAlpha = alpha;
    if (scrivosceneChecked(PageAidAction::UseShade))
        showShadePhysically();
}

void ScrivoScene::hideShade()
{
    shadeWanted = false;
    if (m_shadeItem)
        m_shadeItem->hide();
}

void ScrivoScene::shadeActionToggled(bool checked)
{
    // Checking the action alone brings up no shade; a call to showShade must have asked for one.
    if (!shadeWanted)
        return;
    if (checked)
        showShadePhysically();
    else if (m_shadeItem)
        m_shadeItem->hide();
}

void ScrivoScene::showShadePhysically()
{
    if (!m_shadeItem) {
        QColor grey(127, 127, 127);
        // An alpha above 255 gives no colour, as the shade's wish asked for.
        if (shadeAlpha <= 255)
            grey.setAlpha(int(shadeAlpha));
        else
            grey = QColor();
        // Made on first use in the size of the current page. clear() deletes it, so a page of
        // another size gets a fitting one.
        m_shadeItem = new QGraphicsRectItem(0, 0, m_pageWidth, m_pageHeight);
        m_shadeItem->setPen(Qt::NoPen);
        m_shadeItem->setBrush(QBrush(grey, Qt::SolidPattern));
        addItem(m_shadeItem);
    }
    // The high z value lifts the shade above page items with lower ones.
    m_shadeItem->setZValue(999);
    m_shadeItem->setVisible(true);
}

void ScrivoScene::hideShadePhysically()
{
    if (m_shadeItem)
        m_shadeItem->hide();
}

QPixmap renderSceneToPixmap(QGraphicsScene *scene)
{
    auto *page = qobject_cast<ScrivoScene *>(scene);
    const int width = page ? page->pageWidth() : int(scene->sceneRect().width());
    const int height = page ? page->pageHeight() : int(scene->sceneRect().height());
    // Negative sizes become 0. A page without width or height gives a null pixmap, on which no
    // painter could begin, so it is returned as it is.
    QPixmap pixmap(qMax(0, width), qMax(0, height));
    if (pixmap.isNull())
        return pixmap;
    QPainter painter(&pixmap);
    const QRectF rect(0, 0, width, height);
    // Drawn at page size: the strokes' pictures for that size first.
    preparePolyLinePictures(scene, QTransform(), rect);
    scene->render(&painter, rect, rect, Qt::IgnoreAspectRatio);
    return pixmap;
}

QPixmap renderSceneRegion(QGraphicsScene *scene, int x, int y, int w, int h, double scale)
{
    // Sizes are rounded up so that no part of the region is cut off: 101 units at scale 0.5 need
    // 50.5 pixels and get 51. The scene is still drawn 50.5 wide, which keeps the scale exact, and
    // the white fill covers the remainder.
    QPixmap pixmap(int(std::ceil(w * scale)), int(std::ceil(h * scale)));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    scene->render(&painter, QRectF(0, 0, w * scale, h * scale), QRectF(x, y, w, h), Qt::IgnoreAspectRatio);
    return pixmap;
}

} // namespace zt
