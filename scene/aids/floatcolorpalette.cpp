/*
 * Puts a panel of colour circles on the scene as a proxy item and turns presses on it into
 * actions. The press handler stores its decision in pressedCell: -1 lets the moves shift the
 * panel, while an index holds that circle's colour until the release. The release then either
 * makes the colour the pen colour or hands it to dropColor, which looks for something to fill.
 * viewPos records the panel's place in the viewport, so that it can be put back after the view
 * changes. The free functions reach the panel through the shared pointer
 * currentFloatPaletteWidget.
 */
#include "scene/aids/floatcolorpalette.h"

#include "common/widgets/floatcolorpalettewidget.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/scrivoscene.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPointer>

#include <cmath>

namespace zt {

// Not an owner: the palette's constructor sets it and its destructor clears it, so it must be
// tested before use.
FloatColorPaletteWidget *currentFloatPaletteWidget = nullptr;

bool floatPaletteTakeColor(const QColor &colour)
{
    return currentFloatPaletteWidget && currentFloatPaletteWidget->takeColorIntoMark(colour);
}

void floatPaletteToolChanged(int tool)
{
    // Tool 8 keeps its mark, because the mark tells floatPaletteTakeColor which circle is to be
    // filled.
    if (tool != 8 && currentFloatPaletteWidget)
        currentFloatPaletteWidget->markCell(-1);
}

namespace {

// The page view of the palette's scene (the first view of a plain scene).
QGraphicsView *floatcolorpaletteView(QGraphicsScene *scene)
{
    if (!scene)
        return nullptr;
    // A free-hand scene names its own view. If that is null, the first view in the scene's list is
    // used, and null comes back when there is none.
    if (auto *freeHand = qobject_cast<FreeHandScene *>(scene)) {
        if (freeHand->view())
            return freeHand->view();
    }
    return scene->views().isEmpty() ? nullptr : scene->views().constFirst();
}

// Without a host the result is 0, which matches none of the tools 6, 7 and 8 tested below, so a
// press then behaves as an ordinary click or drag.
int floatcolorpaletteTool()
{
    SceneHost *host = sceneHost();
    return host ? host->currentTool() : 0;
}

// The page item types that take a dropped colour.
bool floatcolorpaletteTakesFill(const QString &type)
{
    // Whole strings are compared, which is why both "poly" and "polyline" are listed.
    static const char *const types[] = {"image", "text",    "line",     "rect",     "poly",
                                        "polyline", "arc", "ellipse",  "web",      "freehand",
                                        "timeline", "point", "textfield"};
    for (const char *t : types)
        if (type == QLatin1String(t))
            return true;
    return false;
}

} // namespace

// The hot spot (7, 26) used in mousePressEvent is measured on this 32 by 32 pixel size, so the two
// must be changed together.
FloatColorPalette::FloatColorPalette()
    : dropCursor(QPixmap(QStringLiteral(":/editimage/resources/images/color_fill.png"))
                     .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
      m_widget(new FloatColorPaletteWidget)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    // The palette keeps its size in pixels at any zoom.
    setFlag(QGraphicsItem::ItemIgnoresTransformations, true);
    // Without this flag and the next one, Qt would not send itemChange the position notices from
    // which viewPos is kept.
    setFlag(QGraphicsItem::ItemSendsScenePositionChanges, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    // Above the guide lines and their rulers, which lie at 255.
    setZValue(929);
    currentFloatPaletteWidget = m_widget;
    setWidget(m_widget);
}

// The override cursor belongs to the whole application, so a palette destroyed in the middle of a
// drag has to take its own one back.
FloatColorPalette::~FloatColorPalette()
{
    if (m_cursorShown)
        QApplication::restoreOverrideCursor();
    // A palette made later may have put its own widget here; that one must stay.
    if (currentFloatPaletteWidget == m_widget)
        currentFloatPaletteWidget = nullptr;
    if (SceneHost *host = sceneHost())
        host->setColPalChecked(false);
}

QVariant FloatColorPalette::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // A zoom or scroll leaves the scene position alone and so sends no notice here. viewPos
    // therefore still holds the old place on the screen when restoreViewPos is called.
    if (change == ItemPositionHasChanged || change == ItemScenePositionHasChanged)
        rememberViewPos();
    return QGraphicsProxyWidget::itemChange(change, value);
}

void FloatColorPalette::rememberViewPos()
{
    if (QGraphicsView *view = floatcolorpaletteView(scene()))
        viewPos = view->mapFromScene(scenePos());
}

// Call it after the view has its new transform or scroll position. setPos leads back through
// itemChange to rememberViewPos, which stores the same place again.
void FloatColorPalette::restoreViewPos()
{
    if (QGraphicsView *view = floatcolorpaletteView(scene()))
        setPos(view->mapToScene(viewPos));
}

// Each path through this handler gives pressedCell a new value, as the release handler does not
// reset it.
void FloatColorPalette::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const int tool = floatcolorpaletteTool();
    if (tool == 6) {
        // The hand pans the page under the palette.
        pressedCell = -1;
        // An ignored press goes on to whatever lies below, and the palette then gets no moves or
        // release for it.
        event->ignore();
        return;
    }
    const QPointF at = event->pos();
    if (FloatColorPaletteWidget::isCloseZone(int(std::lround(at.x())), int(std::lround(at.y())))) {
        pressedCell = -1;
        event->ignore();
        // As the page script's hideColPal: the action goes off and the palette
        // leaves the scene, once this handler has returned.
        QPointer<QGraphicsScene> from(scene());
        // Having this as the context object drops the queued call if the palette is destroyed
        // first. The QPointer does the same service for the scene, which may also go before the
        // call runs.
        QMetaObject::invokeMethod(
            this,
            [this, from] {
                if (SceneHost *host = sceneHost())
                    host->setColPalChecked(false);
                // A destroyed scene gives null here. The page is asked to remove the palette only
                // while it still holds this very one.
                auto *page = qobject_cast<ScrivoScene *>(from.data());
                if (page && page->colorPalette() == this)
                    page->removeColorPalette();
                else if (scene())
                    scene()->removeItem(this);
            },
            Qt::QueuedConnection);
        return;
    }
    pressedCell = FloatColorPaletteWidget::cellAt(at.x(), at.y());
    if (pressedCell >= 0) {
        // Tools 8 and 7 act on the press itself. Setting pressedCell back to -1 lets the rest of
        // the drag move the panel and makes the release do nothing.
        if (tool == 8) {
            m_widget->markCell(pressedCell);
            pressedCell = -1;
        } else if (tool == 7) {
            if (SceneHost *host = sceneHost())
                host->penColorToColorToolBar(FloatColorPaletteWidget::cellColor(pressedCell));
            pressedCell = -1;
        } else {
            // The paint pot's tip is the hot spot.
            if (!m_cursorShown)
                QApplication::setOverrideCursor(QCursor(dropCursor, 7, 26));
            // Override cursors are stacked. The flag keeps a second press from pushing another
            // one, since the release takes off only one.
            m_cursorShown = true;
        }
    }
    // Also between the circles: the moves and the release come here.
    event->accept();
}

void FloatColorPalette::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    itemDraggedSincePress = true;
    // The position is in scene units although the panel ignores the zoom, so the step is taken
    // from scene points. At zoom 2 a pointer move of 10 pixels is 5 scene units, which shifts the
    // panel by 10 pixels.
    if (pressedCell == -1)
        moveBy(event->scenePos().x() - event->lastScenePos().x(), event->scenePos().y() - event->lastScenePos().y());
}

void FloatColorPalette::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (pressedCell == -1)
        return;
    if (m_cursorShown) {
        QApplication::restoreOverrideCursor();
        m_cursorShown = false;
    }
    const QColor colour = FloatColorPaletteWidget::cellColor(pressedCell);
    // Letting go in the circle that was pressed counts as a click, however far the pointer went in
    // between. Pressing circle 3 and releasing on circle 5 is a drop.
    if (FloatColorPaletteWidget::cellAt(event->pos().x(), event->pos().y()) == pressedCell) {
        if (SceneHost *host = sceneHost())
            host->penColorToColorToolBar(colour);
        return;
    }
    dropColor(event->scenePos(), colour);
}

void FloatColorPalette::dropColor(const QPointF &scenePos, const QColor &colour)
{
    auto *page = qobject_cast<FreeHandScene *>(scene());
    if (!page)
        return;
    // A free-hand picture that takes the colour ends the search, so it goes before the page items.
    if (page->fillFreeHandAt(page->currentPageId(), scenePos, colour))
        return;
    QGraphicsItem *item = page->topItemAt(scenePos, false);
    if (item == this) {
        // Released over the palette itself (another circle): the colour goes
        // to the page item under it.
        QGraphicsView *view = floatcolorpaletteView(page);
        // The view's transform is needed for a correct hit test, because the palette itself
        // ignores transformations.
        const QList<QGraphicsItem *> hits = page->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder,
                                                        view ? view->transform() : QTransform());
        item = nullptr;
        // The list runs from top to bottom, so the search starts just below the palette. If the
        // palette is not in the list, indexOf gives -1 and the search starts at 0.
        for (int i = hits.indexOf(this) + 1; i < hits.size() && !item; ++i)
            if (dynamic_cast<GraphicsFileItem *>(hits.at(i)))
                item = hits.at(i);
    }
    // The cast of a null item gives null, so a drop on empty page ends here.
    auto *stored = dynamic_cast<GraphicsFileItem *>(item);
    if (!stored || !floatcolorpaletteTakesFill(stored->type))
        return;
    const QPointF local = item->mapFromScene(scenePos);
    stored->fillAt(local.x(), local.y(), colour);
}

// A right click between the circles changes no colour but is accepted all the same.
void FloatColorPalette::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    const int cell = FloatColorPaletteWidget::cellAt(event->pos().x(), event->pos().y());
    if (cell >= 0) {
        if (SceneHost *host = sceneHost())
            host->brushColorToColorToolBar(FloatColorPaletteWidget::cellColor(cell));
    }
    // No menu: neither the palette's nor the page's.
    event->accept();
}

} // namespace zt
