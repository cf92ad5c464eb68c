/*
 * Points, lines, rectangles, ellipses and curves are drawn here in one press, move and release
 * gesture. The press fills shapeRow and creates a temporary rubber item; the move reshapes that
 * item and leaves the row alone; the release works out the final geometry afresh, inserts a copy
 * of the row into the document and turns the rubber item into the stored one. shapePending links
 * the three: the press sets it, the other two test it. pressTool picks the branch in each handler,
 * so it has to keep its value for the whole gesture.
 */
#include "scene/scrivoscene.h"

#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"
#include "common/geometry/snapping.h"
#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/input/lineangle.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"
#include "scene/shapes/pathitem.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int scrivosceneshapetoolsRound(double v)
{
    return int(std::lround(v));
}

// Read afresh at each call, so pressing or letting go of Shift in the middle of a drag takes
// effect at the next move or at the release.
bool scrivosceneshapetoolsShift()
{
    return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
}

QString scrivosceneshapetoolsPen()
{
    SceneHost *host = sceneHost();
    return colorToText(host ? host->penColor() : QColor(Qt::black));
}

QString scrivosceneshapetoolsBrush()
{
    SceneHost *host = sceneHost();
    // Without a host the brush text is empty, while the pen falls back to black.
    return host ? colorToText(host->brushColor()) : QString();
}

int scrivosceneshapetoolsPenWidth()
{
    SceneHost *host = sceneHost();
    return host ? host->penWidth() : 8;
}

// The row a drawing tool builds: layer 112, no limits, no snap marks.
FileItem scrivosceneshapetoolsRow(int pageId, const QString &type, int left, int top, int width, int height,
                                  const QString &brush, const QString &pen, int penWidth, bool home, bool measure)
{
    // Width and height are passed on with their sign: for a line they are the offset of its end
    // from its start, and 0 is normal at the press.
    FileItem row = FileItem::newRow(type, QRect(left, top, width, height));
    row.pgId = pageId;
    row.brushColor = brush;
    row.penColor = pen;
    row.penWidth = penWidth;
    row.home = home;
    row.measure = measure;
    return row;
}

int scrivosceneshapetoolsPenStyle()
{
    SceneHost *host = sceneHost();
    return int(host ? host->geomPenStyle() : Qt::SolidLine);
}

bool scrivosceneshapetoolsMeasure()
{
    SceneHost *host = sceneHost();
    return host && host->isMeasureNewItems();
}

bool scrivosceneshapetoolsHome()
{
    return homeFolderMode() != 0;
}

void scrivosceneshapetoolsSelectTool()
{
    if (SceneHost *host = sceneHost())
        host->selectTool(0);
}

// The document refused the row (no id, or an id of 0 or below).
void scrivosceneshapetoolsInsertFailed()
{
    modalCritical(dialogParentWindow(), QObject::tr("Chyba"), QObject::tr("Položku se nepodařilo uložit do dokumentu."));
}

// The rubber item as the stored item it becomes.
GraphicsFileItem *scrivosceneshapetoolsStored(QGraphicsItem *item)
{
    // Null for a null rubber item too, which lets the release go on to its branch for rows that
    // got no item.
    return dynamic_cast<GraphicsFileItem *>(item);
}

// The measurement labels of a rubber item follow its new size.
void scrivosceneshapetoolsRefreshLabels(QGraphicsItem *rubber)
{
    // The cast also covers a null rubber item, so callers need no check of their own.
    if (auto *item = dynamic_cast<GraphicsFileItem *>(rubber))
        item->adaptToZoom();
}

} // namespace

// Turns a free offset into a horizontal, vertical or diagonal one by the slope |dy/dx|. (10, 3)
// has slope 0.3 and becomes (10, 0); (10, 13) has 1.3 and becomes (0, 13); (10, 8) lies between
// the limits and becomes (10, 10). A slope exactly on a limit leaves the offset as it is.
void constrainLineAngle(int &dx, int &dy)
{
    // Already vertical, and the division below needs a dx other than 0.
    if (dx == 0)
        return;
    const double r = std::fabs(double(dy) / double(dx));
    if (r < 0.41421356237309503) {
        dy = 0;
    } else if (r > 1.2426406871192852) {
        dx = 0;
    } else if (r > 0.41421356237309503 && r < 1.2426406871192852) {
        // The diagonal takes its length from dx and keeps the quadrant of the drag: (10, -8)
        // becomes (10, -10), and (-10, -8) becomes (-10, -10).
        dy = ((dx < 0) == (dy < 0)) ? dx : -dx;
    }
}

void ScrivoScene::dropRubberShapes()
{
    // The loop runs over the addresses of the members, so that each member itself is nulled and
    // not a copy of it. Deleting a graphics item also takes it out of its scene, and deleting a
    // null pointer does nothing.
    for (QGraphicsItem **rubber : {&rubberLine, &rubberRect, &rubberEllipse, &rubberCurve, &rubberPoint, &rubberFrame}) {
        delete *rubber;
        *rubber = nullptr;
    }
    shapePending = false;
}

// Returns true when the press was dealt with here, by starting a shape or by activating the item
// under it. False means a drawing aid took the press: pressOnDrawingAid has then already passed
// the event to the scene and set pressTool to -1, and no shape is pending.
bool ScrivoScene::shapeToolPress(QGraphicsSceneMouseEvent *event)
{
    if (activateItemAtPress(false)) {
        event->accept();
        return true;
    }
    const QString pen = scrivosceneshapetoolsPen();
    const int pageId = currentPageId();
    // A shape left unstored by an earlier gesture does not stay on the page.
    dropRubberShapes();
    // A point asks neither the drawing aids nor the snapping, and its pen width is fixed at 1.
    if (pressTool == 14) {
        shapeRow = scrivosceneshapetoolsRow(pageId, QStringLiteral("point"), scrivosceneshapetoolsRound(pressPoint.x()),
                                            scrivosceneshapetoolsRound(pressPoint.y()), 0, 0, QString(), pen, 1, false,
                                            false);
        rubberPoint = createSceneItem(this, shapeRow);
        shapePending = true;
        event->accept();
        return true;
    }
    const int penWidth = scrivosceneshapetoolsPenWidth();
    const QString brush = scrivosceneshapetoolsBrush();
    const bool home = scrivosceneshapetoolsHome();
    if (pressTool == 1 || pressTool == 5) {
        // Asked before the row is built, so a press on an aid leaves no rubber item behind.
        if (pressOnDrawingAid(event))
            return false;
        const int x0 = scrivosceneshapetoolsRound(pressPoint.x());
        const int y0 = scrivosceneshapetoolsRound(pressPoint.y());
        // The start moves to the snapped point, and the row's first size is the way from there
        // back to the real press. A press at (101.4, 50.2) that snaps to (100, 50) gives left 100,
        // top 50, width 1 and height 0. pressPoint takes the snapped value because the move and
        // the release measure from it.
        QPointF snapped = pressPoint;
        snapToItemPoints(view(), this, snapped, nullptr);
        const int x1 = scrivosceneshapetoolsRound(snapped.x());
        const int y1 = scrivosceneshapetoolsRound(snapped.y());
        pressPoint = QPointF(x1, y1);
        shapeRow = scrivosceneshapetoolsRow(pageId, pressTool == 1 ? QStringLiteral("rect") : QStringLiteral("line"),
                                            x1, y1, x0 - x1, y0 - y1, brush, pen, penWidth, home,
                                            scrivosceneshapetoolsMeasure());
        shapeRow.penStyle = scrivosceneshapetoolsPenStyle();
        shapePending = true;
        (pressTool == 1 ? rubberRect : rubberLine) = createSceneItem(this, shapeRow);
    } else if (pressTool == 4 || pressTool == 17) {
        if (pressOnDrawingAid(event))
            return false;
        // For the ellipse this is the centre, for the curve the start. Rounding it here makes the
        // integer casts below, and the one for the curve at the release, exact.
        pressPoint = QPointF(scrivosceneshapetoolsRound(pressPoint.x()), scrivosceneshapetoolsRound(pressPoint.y()));
        shapeRow = scrivosceneshapetoolsRow(pageId, pressTool == 4 ? QStringLiteral("ellipse") : QStringLiteral("polyline"),
                                            int(pressPoint.x()), int(pressPoint.y()), 0, 0, brush, pen, penWidth, home,
                                            false);
        shapeRow.penStyle = scrivosceneshapetoolsPenStyle();
        shapePending = true;
        if (pressTool == 4) {
            rubberEllipse = createSceneItem(this, shapeRow);
        } else {
            // The prefix has to be in the row before createSceneItem gets it. The release writes
            // the same prefix again, followed by the points of the curve.
            shapeRow.script = QStringLiteral("##PATH##");
            rubberCurve = createSceneItem(this, shapeRow);
        }
    }
    event->accept();
    return true;
}

void ScrivoScene::shapeToolMove(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->scenePos();
    // The smaller coordinates give the corner, so a drag in any direction has a size of 0 or more:
    // from (100, 100) to (60, 130) gives left 60, top 100, width 40 and height 30.
    const int left = int(std::min(pressPoint.x(), p.x()));
    const int top = int(std::min(pressPoint.y(), p.y()));
    int w = int(std::fabs(p.x() - pressPoint.x()));
    int h = int(std::fabs(p.y() - pressPoint.y()));
    const auto n = [](double v) { return QString::number(v); };
    const QString comma = QStringLiteral(", ");
    const QString semi = QStringLiteral("; ");
    QString text;
    if (shapePending) {
        switch (pressTool) {
        case 14:
            if (rubberPoint)
                rubberPoint->setPos(p);
            text = n(p.x()) + comma + n(p.y());
            break;
        case 5: {
            int dx = int(p.x() - pressPoint.x());
            int dy = int(p.y() - pressPoint.y());
            // The line works with signed offsets, not with w and h, since its direction matters.
            if (scrivosceneshapetoolsShift())
                constrainLineAngle(dx, dy);
            if (rubberLine)
                rubberLine->setPos(int(pressPoint.x()), int(pressPoint.y()));
            if (auto *line = dynamic_cast<QGraphicsLineItem *>(rubberLine))
                line->setLine(0, 0, dx, dy);
            scrivosceneshapetoolsRefreshLabels(rubberLine);
            text = n(pressPoint.x()) + comma + n(pressPoint.y()) + semi + QString::number(dx) + comma
                   + QString::number(dy);
            break;
        }
        case 1:
            // Squares only a drag to the right and down, where the corner is the press point. In
            // the other directions left or top comes from the pointer, and a lengthened side would
            // run past the press point. A drag of 40 by 20 becomes 40 by 40.
            if (scrivosceneshapetoolsShift() && p.x() > pressPoint.x() && p.y() > pressPoint.y())
                w = h = std::max(w, h);
            if (auto *rect = dynamic_cast<QGraphicsRectItem *>(rubberRect)) {
                rect->setPos(left, top);
                rect->setRect(0, 0, w, h);
            }
            scrivosceneshapetoolsRefreshLabels(rubberRect);
            text = QString::number(left) + comma + QString::number(top) + semi + QString::number(w) + comma
                   + QString::number(h);
            break;
        case 4:
            // Here w and h are half axes around a fixed centre, so Shift works in every direction.
            // From (100, 100) to (130, 110) the ellipse sits at (70, 90) and measures 60 by 20;
            // with Shift it sits at (70, 70) and measures 60 by 60.
            if (scrivosceneshapetoolsShift())
                w = h = std::max(w, h);
            if (auto *ellipse = dynamic_cast<QGraphicsEllipseItem *>(rubberEllipse)) {
                ellipse->setPos(pressPoint.x() - w, pressPoint.y() - h);
                ellipse->setRect(0, 0, 2 * w, 2 * h);
            }
            text = n(pressPoint.x()) + comma + n(pressPoint.y()) + semi + QString::number(2 * w) + comma
                   + QString::number(2 * h);
            break;
        case 17:
            if (auto *curve = dynamic_cast<PathItem *>(rubberCurve))
                curve->moveEndPoint(p - pressPoint);
            text = QString::number(left) + comma + QString::number(top) + semi + QString::number(w) + comma
                   + QString::number(h);
            break;
        default:
            break;
        }
    }
    // With no shape pending the text is still empty, and the host gets that empty message.
    if (SceneHost *host = sceneHost())
        host->showStatusMessage(text);
    event->accept();
}

void ScrivoScene::shapeToolRelease(QGraphicsSceneMouseEvent *event)
{
    // Nothing began at the press (another button forgot it, or an item took it).
    if (!shapePending) {
        dropRubberShapes();
        return;
    }
    // Cleared before the work starts, so that each early return below leaves the gesture closed.
    shapePending = false;
    ScrivoFile *document = currentDocument();
    QPointF p = event->scenePos();
    const QString pen = scrivosceneshapetoolsPen();
    FileItem row = shapeRow;
    row.pgId = -1;
    // Pen and brush are read again, so a change made during the drag counts; pen style, home and
    // measure stay as the press found them. A point keeps its empty brush and its width of 1.
    row.penColor = pen;
    if (pressTool != 14) {
        row.brushColor = scrivosceneshapetoolsBrush();
        row.penWidth = scrivosceneshapetoolsPenWidth();
    }
    // Points at the member that holds this tool's rubber item, so the shared code below can delete
    // or null it without knowing the tool.
    QGraphicsItem **rubber = nullptr;
    switch (pressTool) {
    case 14:
        rubber = &rubberPoint;
        row.left = scrivosceneshapetoolsRound(p.x());
        row.top = scrivosceneshapetoolsRound(p.y());
        row.width = row.height = 0;
        break;
    case 5: {
        rubber = &rubberLine;
        const int x0 = scrivosceneshapetoolsRound(pressPoint.x());
        const int y0 = scrivosceneshapetoolsRound(pressPoint.y());
        int dx = scrivosceneshapetoolsRound(p.x()) - x0;
        int dy = scrivosceneshapetoolsRound(p.y()) - y0;
        // A plain click skips this block; otherwise snapping could stretch it into a line.
        if (dx != 0 || dy != 0) {
            if (scrivosceneshapetoolsShift())
                constrainLineAngle(dx, dy);
            // The angle is fixed first and the snap has the last word, so a snapped line may leave
            // the angle. From (100, 100) to (150, 110) with Shift the end is (150, 100); a snap to
            // (152, 101) then stores the offset (52, 1).
            QPointF end(x0 + dx, y0 + dy);
            if (snapToItemPoints(view(), this, end, rubberLine)) {
                dx = scrivosceneshapetoolsRound(end.x()) - x0;
                dy = scrivosceneshapetoolsRound(end.y()) - y0;
            }
        }
        // Tested after the snap, which can pull the end of a short line back onto its start.
        if (dx == 0 && dy == 0) {
            // A line that ends on its start is no line; the tool stays.
            delete rubberLine;
            rubberLine = nullptr;
            return;
        }
        row.left = x0;
        row.top = y0;
        // Stored with its sign: a line from (100, 100) to (60, 130) has width -40 and height 30.
        row.width = dx;
        row.height = dy;
        break;
    }
    case 1: {
        rubber = &rubberRect;
        // Moves p itself, so the size and the corner below both follow the snapped point.
        snapToItemPoints(view(), this, p, rubberRect);
        int w = scrivosceneshapetoolsRound(std::fabs(p.x() - pressPoint.x()));
        int h = scrivosceneshapetoolsRound(std::fabs(p.y() - pressPoint.y()));
        if (scrivosceneshapetoolsShift() && p.x() > pressPoint.x() && p.y() > pressPoint.y())
            w = h = std::max(w, h);
        row.left = scrivosceneshapetoolsRound(std::min(pressPoint.x(), p.x()));
        row.top = scrivosceneshapetoolsRound(std::min(pressPoint.y(), p.y()));
        row.width = w;
        row.height = h;
        break;
    }
    case 4: {
        rubber = &rubberEllipse;
        // Rounded after doubling, so odd sizes are possible: a distance of 10.3 gives 21, not 20.
        int w = scrivosceneshapetoolsRound(2 * std::fabs(p.x() - pressPoint.x()));
        int h = scrivosceneshapetoolsRound(2 * std::fabs(p.y() - pressPoint.y()));
        if (scrivosceneshapetoolsShift())
            w = h = std::max(w, h);
        QPointF centre = pressPoint;
        // Snapping the centre shifts the ellipse without resizing it, since the size was already
        // measured from the unsnapped press point.
        snapToItemPoints(view(), this, centre, rubberEllipse);
        row.left = scrivosceneshapetoolsRound(centre.x() - w * 0.5);
        row.top = scrivosceneshapetoolsRound(centre.y() - h * 0.5);
        row.width = w;
        row.height = h;
        break;
    }
    case 17: {
        rubber = &rubberCurve;
        const double dx = p.x() - pressPoint.x();
        const double dy = p.y() - pressPoint.y();
        row.left = int(pressPoint.x());
        row.top = int(pressPoint.y());
        row.width = row.height = 0;
        // A cubic curve whose control points lie on the straight line to the end.
        const auto g = [](double v) { return QString::number(v, 'g', 6); };
        // The points are offsets from the row's left and top. An end at (30, 60) is written as
        // 10,20 then 19.998,39.996 then 30,60, each closed by a hash sign.
        row.script = QStringLiteral("##PATH##") + g(dx / 3) + QLatin1Char(',') + g(dy / 3) + QLatin1Char('#')
                     + g(dx * 0.6666) + QLatin1Char(',') + g(dy * 0.6666) + QLatin1Char('#') + g(dx)
                     + QLatin1Char(',') + g(dy) + QLatin1Char('#');
        if (dx == 0 && dy == 0)
            row.width = -1; // marks the click below
        break;
    }
    // Reached when pressTool changed after the press: nothing is stored, and the next
    // dropRubberShapes removes the rubber item.
    default:
        return;
    }

    // A click without a drag makes no empty rectangle, ellipse or curve.
    const bool empty = (pressTool == 1 || pressTool == 4) ? (row.width == 0 && row.height == 0)
                                                         : (pressTool == 17 && row.width == -1);
    // Both sides have to be 0, so a rectangle 40 wide and 0 high is still stored. The -1 of a
    // clicked curve ends here and does not reach the document.
    if (empty) {
        delete *rubber;
        *rubber = nullptr;
        scrivosceneshapetoolsSelectTool();
        return;
    }

    // A missing document gives -1 and so shares the failure path with a refused row.
    const int id = document ? document->insertItem(row, -1) : -1;
    if (id <= 0) {
        delete *rubber;
        *rubber = nullptr;
        scrivosceneshapetoolsInsertFailed();
        if (pressTool == 1 || pressTool == 4 || pressTool == 17)
            scrivosceneshapetoolsSelectTool();
        return;
    }
    row.setId(id);
    if (pressTool == 17)
        document->setItemPos(id, row.left, row.top);

    // The rubber item stays on the page as the stored one. Its fields and its drawn geometry are
    // both set again, because snapping and rounding can make the release differ from the last
    // move. The rubber member is nulled afterwards, or the next dropRubberShapes would delete the
    // stored item.
    if (GraphicsFileItem *stored = scrivosceneshapetoolsStored(*rubber)) {
        QGraphicsItem *item = *rubber;
        // The curve takes the stored row's position and the path of its script.
        if (auto *curve = dynamic_cast<PathItem *>(item))
            PathItem::applyRowTo(row, curve, false);
        stored->setId(id);
        stored->left = row.left;
        stored->top = row.top;
        stored->width = row.width;
        stored->height = row.height;
        stored->script = row.script;
        item->setPos(row.left, row.top);
        if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item))
            rect->setRect(0, 0, row.width, row.height);
        else if (auto *ellipse = dynamic_cast<QGraphicsEllipseItem *>(item))
            ellipse->setRect(0, 0, row.width, row.height);
        else if (auto *line = dynamic_cast<QGraphicsLineItem *>(item))
            line->setLine(0, 0, row.width, row.height);
        stored->updateToolTip();
        scrivosceneshapetoolsRefreshLabels(item);
        stored->updateTransformFrame();
    } else if (!*rubber) {
        // No item class here for the row yet: the page shows it as a reload would.
        createSceneItem(this, row);
    }
    *rubber = nullptr;
    // Point and line stay active for the next shape; these three give way to the select tool.
    if (pressTool == 1 || pressTool == 4 || pressTool == 17)
        scrivosceneshapetoolsSelectTool();
}

} // namespace zt
