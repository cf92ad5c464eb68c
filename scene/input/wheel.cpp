/*
 * Scrolling, page turning and the size of the scrollable area are handled here. A wheel event is
 * offered in turn to zooming, the items, the scroll bars and the page commands. An animated turn
 * slides a picture of the old page over the cleared scene, and the hand tool turns a page when the
 * horizontal bar stands at an end. The scene rectangle can grow beyond the page while scroll bar
 * corrections hold the page in place, and a timed scroll brings the page's bottom into view.
 */
#include "scene/scrivoscene.h"

#include "document/scrivofile.h"
#include "scene/aids/guidelines.h"
#include "scene/items/graphicsproxywidgetfileitem.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"

#include <QDateTime>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMetaObject>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// The slot is looked up by name at run time, so renaming it in the window breaks the call without
// a compile error. A direct call has finished on return; a queued one runs later from the event
// loop.
void scrivoscenewheelCommand(const char *slot, Qt::ConnectionType type)
{
    SceneHost *host = sceneHost();
    if (QObject *window = host ? host->commandWindow() : nullptr)
        QMetaObject::invokeMethod(window, slot, type);
}

} // namespace

void ScrivoScene::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        scrivoscenewheelCommand(event->delta() > 0 ? "on_actionZoomIn_triggered" : "on_actionZoomOut_triggered",
                                Qt::DirectConnection);
        event->accept();
        return;
    }
    // This flag, not the event's accepted state, tells whether the wheel was used up during the
    // base call. Left set from an earlier event, it would block scrolling and page turns.
    wheelTaken = false;
    QGraphicsScene::wheelEvent(event);
    if (wheelTaken) {
        event->accept();
        return;
    }
    QGraphicsView *pageView = view();
    if (pageView && (pageView->horizontalScrollBar()->isVisible() || pageView->verticalScrollBar()->isVisible())) {
        // The zoomed page scrolls: a wheel event the scene leaves unaccepted
        // goes on to the view's scroll bars (QGraphicsView hands it to its
        // scroll area), and the page view keeps it from going further.
        event->ignore();
        return;
    }
    // The page fits the view: the wheel turns pages (up to the previous,
    // down to the next) after this event; the page changes at once, without
    // the sliding of a swipe.
    if (event->delta() > 0)
        scrivoscenewheelCommand("on_actionPrevPage_triggered", Qt::QueuedConnection);
    else if (event->delta() < 0)
        scrivoscenewheelCommand("on_actionNextPage_triggered", Qt::QueuedConnection);
    // A delta of 0 turns no page but is accepted as well.
    event->accept();
}

// Direction 1 slides to the left for the next page, 0 to the right for the previous one. A call
// while a turn is running changes nothing and returns 0.
int ScrivoScene::startPageTurn(int direction)
{
    if (pageTurnRunning)
        return 0;
    pageTurnRunning = true;
    if (!turnItem) {
        turnItem = new TurnPageItem(this);
        turnItem->setZValue(999);
    }
    // The edges are rounded first and the size is their difference: x 0.4 with width 100.3 gives
    // left 0, right 101 and a width of 101.
    const QRectF r = pageRect ? pageRect->rect() : QRectF(0, 0, m_pageWidth, m_pageHeight);
    const int left = qRound(r.x());
    const int top = qRound(r.y());
    const int right = qRound(r.x() + r.width());
    const int bottom = qRound(r.y() + r.height());
    // The picture has to be taken before clear empties the scene.
    turnItem->setPixmap(renderSceneRegion(this, left, top, right - left, bottom - top, 1.0));
    QGraphicsView *pageView = view();
    // Keeps the view from painting the empty scene between clear and addItem.
    if (pageView)
        pageView->setUpdatesEnabled(false);
    // The turn item is not the page's: clear must leave it alone.
    if (turnItem->scene())
        removeItem(turnItem);
    clear();
    addItem(turnItem);
    if (pageView)
        pageView->setUpdatesEnabled(true);
    // Built once and bound to turnItem, which must therefore outlive it; later turns change only
    // the end value.
    if (!turnAnimation) {
        turnAnimation = new QPropertyAnimation(turnItem, "pos", this);
        turnAnimation->setStartValue(QPointF(0, 0));
        turnAnimation->setDuration(250);
        turnAnimation->setEasingCurve(QEasingCurve::InCubic);
        connect(turnAnimation, &QPropertyAnimation::finished, this, &ScrivoScene::turnPageAnimStopped);
    }
    // The picture travels half its width: a page 800 wide ends at x -400 or 400.
    const int m = (right - left) / 2;
    if (direction == 1)
        turnAnimation->setEndValue(QPointF(-m, 0));
    else if (direction == 0)
        turnAnimation->setEndValue(QPointF(m, 0));
    turnItem->setPos(left, top);
    turnItem->show();
    turnAnimation->start(QAbstractAnimation::KeepWhenStopped);
    // Setting this after start is early enough, since the 250 ms animation finishes later from the
    // event loop, and turnPageAnimStopped reads it then.
    turnDirection = direction;
    return direction;
}

void ScrivoScene::turnPageAnimStopped()
{
    if (turnItem && turnItem->scene())
        turnItem->scene()->removeItem(turnItem);
    if (turnItem)
        turnItem->hide();
    // pageTurnRunning is still true during these signals, so a directly connected slot that calls
    // startPageTurn gets 0 and starts nothing.
    if (turnDirection == 1)
        emit turnNextPageFinished();
    else if (turnDirection == 0)
        emit turnPrevPageFinished();
    pageTurnRunning = false;
}

void ScrivoScene::turnPageByToolHand()
{
    QGraphicsView *pageView = view();
    ScrivoFile *document = currentDocument();
    if (!pageView)
        return;
    QScrollBar *hs = pageView->horizontalScrollBar();
    // Without a range the bar would stand at both ends at once.
    if (hs->minimum() >= hs->maximum())
        return;
    const int v = hs->value();
    const bool atRight = v == hs->maximum();
    const bool atLeft = v == hs->minimum();
    if (!atRight && !atLeft)
        return;
    // A negative id means there is no page on that side.
    if (document && (atRight ? document->nextPageId(true) : document->prevPageId(true)) < 0)
        return;
    const int y0 = pageView->mapFromScene(QPointF(0, 0)).y();
    // The command has to run directly: the flag covers just this call, and the scroll corrections
    // below measure the page as it lies after the turn.
    turningByHand = true;
    scrivoscenewheelCommand(atRight ? "on_actionNextPage_triggered" : "on_actionPrevPage_triggered",
                            Qt::DirectConnection);
    turningByHand = false;
    QScrollBar *vs = pageView->verticalScrollBar();
    // Restores the height at which the page stood. If its top was at -120 and is now at -50, the
    // bar moves by 70 and the top is back at -120.
    vs->setValue(vs->value() + pageView->mapFromScene(QPointF(0, 0)).y() - y0);
    if (atRight) {
        // After a forward turn the page's left edge goes to the view's left edge.
        hs->setValue(hs->value() + pageView->mapFromScene(QPointF(0, 0)).x());
    } else {
        // After a backward turn the page's right edge meets the right edge of the visible area.
        // With that edge at 1000, contents 800 wide and a vertical bar of 15, the shift is 215 and
        // the edge lands at 785.
        const int xr = pageView->mapFromScene(QPointF(m_pageWidth, 0)).x();
        int shift = xr - pageView->contentsRect().width();
        if (vs->minimum() < vs->maximum())
            shift += vs->width();
        hs->setValue(hs->value() + shift);
    }
}

void ScrivoScene::slot_adjustSceneRectBigger()
{
    if (!view())
        return;
    adjustSceneRect(view()->transform().m11(), true);
    refreshEraserAfterSceneRect();
}

void ScrivoScene::slot_adjustSceneRectBase()
{
    if (!view())
        return;
    resetSceneRect(view()->transform().m11());
    adaptOverlaysToView(view());
    refreshEraserAfterSceneRect();
}

void ScrivoScene::refreshEraserAfterSceneRect()
{
    // The view scrolled the page under the pointer: the eraser outline follows.
    SceneHost *host = sceneHost();
    refreshEraserCursor(host ? host->userLogin() : QString(), currentPageId());
}

// Widens the scrollable area by a share of the visible size, converted to scene units. A usable
// width of 900 pixels at scale 1.5 is 600 units, so 200 are added on the left and on the right.
void ScrivoScene::adjustSceneRect(double scale, bool keepPosition)
{
    QGraphicsView *pageView = view();
    if (!pageView || scale <= 0)
        return;
    // Taken before either adjustment, since changing the scene rectangle can move the page in the
    // view.
    const QPoint origin = pageView->mapFromScene(QPointF(0, 0));
    const double h = (pageView->contentsRect().height() - pageView->horizontalScrollBar()->sizeHint().height()) / scale;
    adjustSceneRectVertical(-h / 2, (m_pageHeight + h) / 2, keepPosition, pageView, origin.y());
    const double w = (pageView->contentsRect().width() - pageView->verticalScrollBar()->sizeHint().width()) / scale;
    adjustSceneRectHorizontal(-w / 3, m_pageWidth + w / 3, keepPosition, pageView, origin.x());
}

void ScrivoScene::resetSceneRect(double scale)
{
    // Visible guide lines get a margin of 15 pixels at any zoom: at scale 1.5 it is 10 units. The
    // 0 passed as the far limit is raised to the page size by the helpers.
    const double x = (m_guideLines && m_guideLines->isVisible() && scale > 0) ? -15 / scale : 0;
    adjustSceneRectVertical(x, 0, false, nullptr, 0);
    adjustSceneRectHorizontal(x, 0, false, nullptr, 0);
}

// Sets the limits, then scrolls until the scene origin is back at originY. If the bar runs out of
// range first, the limit on that side is moved out and the search repeats, for 64 rounds at most.
void ScrivoScene::adjustSceneRectVertical(double top, double bottom, bool keepPosition, QGraphicsView *pageView,
                                          int originY)
{
    // Whatever the caller asks for, the page itself stays inside the limits.
    double t = std::min(top, 0.0);
    double b = std::max(double(m_pageHeight), bottom);
    const double firstT = t;
    const double firstB = b;
    QRectF r = sceneRect();
    if (r.top() == t && r.top() + r.height() == b)
        return;
    if (!keepPosition || !pageView) {
        setSceneRect(r.x(), t, r.width(), b - t);
        return;
    }
    for (int round = 0; round < 64; ++round) {
        r = sceneRect();
        setSceneRect(r.x(), t, r.width(), b - t);
        int diff = 0;
        int smallest = INT_MAX;
        for (;;) {
            diff = pageView->mapFromScene(QPointF(0, 0)).y() - originY;
            if (diff == 0)
                return;
            // No more progress means the bar has hit its end. With a diff of 60 and only 45 left
            // on the bar, the next diff is 15, and when it is 15 again the loop stops.
            if (std::abs(diff) >= smallest)
                break;
            smallest = std::abs(diff);
            QScrollBar *vs = pageView->verticalScrollBar();
            vs->setValue(vs->value() + diff);
        }
        const double d = diff / pageView->transform().m11();
        // A negative diff means the page sits too high and needs room above; a positive one needs
        // room below. At scale 1.5 a diff of 15 lowers the bottom by 10 units. Once one side has
        // grown, a need on the other ends the search, so the two cannot alternate.
        if (diff < 0) {
            if (b != firstB)
                return;
            t += d;
        } else {
            if (t != firstT)
                return;
            b += d;
        }
    }
}

// The same search along x. It keeps the top and height of the scene rectangle, so it does not undo
// the vertical adjustment made before it.
void ScrivoScene::adjustSceneRectHorizontal(double left, double right, bool keepPosition, QGraphicsView *pageView,
                                            int originX)
{
    double l = std::min(left, 0.0);
    double rr = std::max(double(m_pageWidth), right);
    const double firstL = l;
    const double firstR = rr;
    QRectF r = sceneRect();
    if (r.left() == l && r.left() + r.width() == rr)
        return;
    if (!keepPosition || !pageView) {
        setSceneRect(l, r.y(), rr - l, r.height());
        return;
    }
    for (int round = 0; round < 64; ++round) {
        r = sceneRect();
        setSceneRect(l, r.y(), rr - l, r.height());
        int diff = 0;
        int smallest = INT_MAX;
        for (;;) {
            diff = pageView->mapFromScene(QPointF(0, 0)).x() - originX;
            if (diff == 0)
                return;
            if (std::abs(diff) >= smallest)
                break;
            smallest = std::abs(diff);
            QScrollBar *hs = pageView->horizontalScrollBar();
            hs->setValue(hs->value() + diff);
        }
        const double d = diff / pageView->transform().m11();
        if (diff < 0) {
            if (rr != firstR)
                return;
            l += d;
        } else {
            if (l != firstL)
                return;
            rr += d;
        }
    }
}

void ScrivoScene::scrollPageBottom()
{
    if (!view())
        return;
    // The scroll gets 700 ms. The last step is dated 10 ms back to give the first one a normal
    // interval, and the expected value is the current one so that its check passes.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    scrollEndTime = now + 700;
    scrollLastStepTime = now - 10;
    scrollExpectedValue = view()->verticalScrollBar()->value();
    scrollPageBottomStep();
}

void ScrivoScene::scrollPageBottomStep()
{
    QGraphicsView *pageView = view();
    if (!pageView)
        return;
    QScrollBar *vs = pageView->verticalScrollBar();
    const int v = vs->value();
    // The bar was moved by something else since the last step, so the scroll gives up.
    if (v != scrollExpectedValue)
        return;
    const int remaining = vs->maximum() - v;
    if (remaining <= 0)
        return;
    const double y1 = pageView->mapToScene(QPoint(0, pageView->viewport()->height())).y();
    const double d = m_pageHeight - y1;
    if (d <= 0)
        return;
    // A trial jump to the end measures how many scene units the rest of the bar covers; each path
    // below then sets the real value. With 300 steps remaining, a span of 300 and 200 units of
    // page still hidden, needed is 200.
    vs->setValue(vs->maximum());
    const double y2 = pageView->mapToScene(QPoint(0, pageView->viewport()->height())).y();
    const double span = y2 - y1;
    const double needed = span > d ? remaining * d / span : remaining;
    if (needed <= 1.001) {
        vs->setValue(v + 1);
        scrollExpectedValue = v + 1;
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Uses the time that really passed, so slow painting leads to fewer but larger steps.
    const qint64 dt = std::max<qint64>(10, now - scrollLastStepTime);
    scrollLastStepTime = now;
    const qint64 left = scrollEndTime - now;
    if (dt > left) {
        // Too little time for another step, so it goes straight to the target. The small deduction
        // keeps 12.0004 at 12, while 12.3 still becomes 13.
        vs->setValue(v + int(std::ceil(needed - 0.001)));
        return;
    }
    // Spreads the rest over the steps that still fit: 200 with 690 ms left at 10 ms each is 200 /
    // 69.5, rounded to 3. At least 1 keeps it moving.
    const int step = std::max(1, int(std::lround(needed / (double(left) / dt + 0.5))));
    scrollExpectedValue = v + step;
    vs->setValue(scrollExpectedValue);
    QTimer::singleShot(10, this, &ScrivoScene::scrollPageBottomStep);
}

} // namespace zt
