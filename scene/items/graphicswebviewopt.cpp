/*
 * Draws a web page either directly or from a kept picture of it, so that repainting many web views
 * costs little. paint() chooses the way from the scene's fast drawing state, hintSuspension and
 * m_alwaysCached. The picture in m_cache comes in one of two kinds: coarse, with one pixel per
 * item unit, or sharp, at the painter's own scale. Page events, finished loads and item changes
 * set m_dirty, which paint() uses and clears at its end. Page drawing goes through renderPage(),
 * so that put-off content is in the page first.
 */
#include "scene/items/graphicswebviewopt.h"

#include "common/webviews/pagesockets.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scenestate.h"

#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QWebPage>
#include <cmath>

namespace zt {

namespace {

// Widens a rectangle to whole units by rounding its edges, not its width: 0.6 to 2.4 becomes 0 to
// 3, while rounding the width of 1.8 up to 2 would cut off the end.
QRectF webviewoptOutward(const QRectF &r)
{
    const double l = std::floor(r.left());
    const double t = std::floor(r.top());
    return QRectF(l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t);
}

} // namespace

GraphicsWebViewOpt::GraphicsWebViewOpt(QGraphicsView *view, bool alwaysCached, QGraphicsItem *parent,
                                       QWebPage *page)
    : QGraphicsWebView(parent), m_webView(view), m_alwaysCached(alwaysCached)
{
    connect(this, &QGraphicsWebView::loadStarted, this, &GraphicsWebViewOpt::slot_loadStarted, Qt::DirectConnection);
    connect(this, &QGraphicsWebView::loadFinished, this, &GraphicsWebViewOpt::slot_loadFinished,
            Qt::DirectConnection);
    if (page) {
        // The view owns the page given as it owns one it makes.
        page->setParent(this);
        setPage(page);
    }
    closePageSockets(this->page());
    this->page()->installEventFilter(this);
}

// m_released is tested before page() is called, since page() would make a new one once the view
// has none. The filter and connections go first, then the parent, and setPage(nullptr) comes last:
// it deletes a page that is still the view's child.
QWebPage *GraphicsWebViewOpt::releasePage()
{
    if (m_released)
        return nullptr;
    QWebPage *shown = page();
    shown->removeEventFilter(this);
    QObject::disconnect(shown, nullptr, this, nullptr);
    QObject::disconnect(shown->mainFrame(), nullptr, this, nullptr);
    // Not the view's child any more, so that the view does not delete it when
    // it lets it go (which also takes back the view's connections).
    shown->setParent(nullptr);
    setPage(nullptr);
    m_released = true;
    return shown;
}

// Repeats the constructor's set-up for the new page but leaves its parent alone, so its owner
// stays the same. setPage() deletes the former page if that was the view's child.
void GraphicsWebViewOpt::replacePage(QWebPage *newPage)
{
    closePageSockets(newPage);
    setPage(newPage);
    newPage->installEventFilter(this);
}

GraphicsWebViewOpt::~GraphicsWebViewOpt()
{
    delete m_cache;
}

void GraphicsWebViewOpt::slot_loadStarted()
{
    m_loading = true;
}

void GraphicsWebViewOpt::slot_loadFinished()
{
    markContentChanged();
    if (!m_loading)
        return;
    // Cleared before the signal, so that a receiver asking isLoading() gets false.
    m_loading = false;
    emit isLoadingChangedToFalse();
}

double GraphicsWebViewOpt::viewScale() const
{
    return m_webView ? m_webView->transform().m11() : 1.0;
}

void GraphicsWebViewOpt::deleteCache()
{
    delete m_cache;
    m_cache = nullptr;
    m_adopted = false;
}

// m_dirty is cleared so that the next paint takes the picture as it stands; paintScreenCache()
// still drops it if the scale, the hints or the pixel size differ.
void GraphicsWebViewOpt::adoptPicture(const QImage &picture, double scale, QPainter::RenderHints hints)
{
    deleteCache();
    m_cache = new QImage(picture);
    m_itemSizeCache = false;
    m_cacheZoom = viewScale();
    m_adopted = true;
    m_adoptedScale = scale;
    m_adoptedHints = hints;
    m_dirty = false;
}

void GraphicsWebViewOpt::pictureMade(const QImage &, double, QPainter::RenderHints) {}

void GraphicsWebViewOpt::renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    prepareContent();
    QGraphicsWebView::paint(painter, option, widget);
}

// Only a coarse picture is dropped; one made at screen scale stays, as it can still be drawn
// sharply. While hintSuspension is not 0 nothing is dropped or repainted.
void GraphicsWebViewOpt::dropCache()
{
    if (m_cache) {
        if (m_itemSizeCache && hintSuspension == 0) {
            deleteCache();
            update();
        }
    } else if (hintSuspension == 0) {
        update();
    }
}

bool GraphicsWebViewOpt::finishFastDrawing()
{
    if (!m_cache)
        return false;
    if (hintSuspension != 0) {
        hintSuspension = -1;
        return false;
    }
    // A screen-scale picture made at the present zoom needs no repaint. The tolerance is a
    // millionth of the zoom: made at 1.0 and shown at 1.5, the difference of 0.5 is far above
    // 0.0000015, so the item is repainted.
    if (!m_itemSizeCache && std::abs(m_cacheZoom - viewScale()) <= 0.000001 * std::abs(viewScale()))
        return false;
    update();
    return true;
}

bool GraphicsWebViewOpt::event(QEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneWheel && !wheelAlwaysTaken) {
        auto *wheel = static_cast<QGraphicsSceneWheelEvent *>(event);
        QWebFrame *frame = page() ? page()->mainFrame() : nullptr;
        // Tested for the wheel's own direction: a page that scrolls only up and down still lets a
        // sideways wheel pass on.
        if (frame && frame->scrollBarMaximum(wheel->orientation()) == 0) {
            event->ignore();
            return false;
        }
        wheelTaken = true;
    }
    return QGraphicsWebView::event(event);
}

bool GraphicsWebViewOpt::eventFilter(QObject *, QEvent *event)
{
    // What the page receives (input above all) may change what it shows. A
    // queued call changes nothing by itself: the one every page gets is the
    // repaint it asked for while it had no view yet (its viewport was sized
    // as the view took it), and taken for a change it made the page's next
    // paint draw every web view of the page again.
    if (event->type() != QEvent::MetaCall)
        markContentChanged();
    return false;
}

QVariant GraphicsWebViewOpt::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Sets m_dirty alone, not through markContentChanged(), which would also give up an adopted
    // picture at each move.
    m_dirty = true;
    return QGraphicsWebView::itemChange(change, value);
}

// In hand-drag mode the event is ignored and so left to the view. Otherwise a click may change
// what the page shows, so m_dirty is set.
void GraphicsWebViewOpt::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_webView && m_webView->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    m_dirty = true;
    QGraphicsWebView::mousePressEvent(event);
}

void GraphicsWebViewOpt::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_webView && m_webView->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    m_dirty = true;
    QGraphicsWebView::mouseReleaseEvent(event);
}

void GraphicsWebViewOpt::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_webView && m_webView->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    QGraphicsWebView::mouseMoveEvent(event);
}

void GraphicsWebViewOpt::paintDirect(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QStyleOptionGraphicsItem copy(*option);
    copy.exposedRect = webviewoptOutward(option->exposedRect);
    renderPage(painter, &copy, widget);
}

// Makes the coarse picture: a 300 by 200 item gets 300 by 200 pixels at any zoom, drawn with
// smoothing off. Returns false with m_cache null when the image cannot be allocated, and callers
// then use paintDirect().
bool GraphicsWebViewOpt::makeItemSizeCache(const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    deleteCache();
    const QSize size = option->rect.size().expandedTo(QSize(1, 1));
    m_cache = new QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (m_cache->isNull()) {
        deleteCache();
        return false;
    }
    m_cache->fill(Qt::transparent);
    QPainter p(m_cache);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::HighQualityAntialiasing, false);
    QStyleOptionGraphicsItem copy(*option);
    copy.exposedRect = QRectF(QPointF(0, 0), QSizeF(size));
    renderPage(&p, &copy, widget);
    m_itemSizeCache = true;
    // Zero equals no positive view zoom, so paint() in state -1 does not take this for a
    // screen-scale picture.
    m_cacheZoom = 0;
    return true;
}

void GraphicsWebViewOpt::drawCacheScaled(QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    painter->drawImage(QRectF(option->rect), *m_cache);
}

void GraphicsWebViewOpt::paintScreenCache(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                          QWidget *widget)
{
    const QTransform t = painter->transform();
    // The length of the mapped unit vector and not m11, which is 0 for an item turned by 90
    // degrees. A 300 by 200 item at s = 1.5 gets 450 by 300 pixels.
    const double s = QLineF(t.map(QPointF(0, 0)), t.map(QPointF(1, 0))).length();
    const QSizeF itemSize = option->rect.size();
    const QSize pixels(int(std::ceil(itemSize.width() * s)), int(std::ceil(itemSize.height() * s)));
    if (m_cache && (m_itemSizeCache || m_cache->size() != pixels))
        deleteCache();
    // An adopted picture stands for the page only as it was drawn.
    if (m_cache && m_adopted && (m_adoptedHints != painter->renderHints() || m_adoptedScale != s))
        deleteCache();
    if (m_cache && m_dirty && !m_adopted) {
        const QRectF exposed = webviewoptOutward(option->exposedRect);
        QPainter p(m_cache);
        p.setRenderHints(painter->renderHints());
        p.scale(s, s);
        // The old pixels are cleared first, or a page with see-through parts would be blended over
        // its former look. Pixels outside the exposed part stay.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(exposed, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        QStyleOptionGraphicsItem copy(*option);
        copy.exposedRect = exposed;
        renderPage(&p, &copy, widget);
    }
    if (!m_cache) {
        m_cache = new QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        if (m_cache->isNull()) {
            deleteCache();
            paintDirect(painter, option, widget);
            return;
        }
        m_cache->fill(Qt::transparent);
        QPainter p(m_cache);
        p.setRenderHints(painter->renderHints());
        p.scale(s, s);
        QStyleOptionGraphicsItem copy(*option);
        copy.exposedRect = QRectF(QPointF(0, 0), itemSize);
        renderPage(&p, &copy, widget);
        p.end();
        m_itemSizeCache = false;
        m_cacheZoom = viewScale();
        pictureMade(*m_cache, s, painter->renderHints());
    }
    painter->save();
    // Above TxScale the painter turns or shears, so picture pixels no longer meet device pixels
    // and need smoothing.
    if (t.type() > QTransform::TxScale && !(painter->renderHints() & QPainter::SmoothPixmapTransform))
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Undoes the painter's scale so that one picture pixel covers one device pixel; the position
    // is multiplied by s to make up for it.
    painter->scale(1 / s, 1 / s);
    painter->drawImage(QPointF(option->rect.left() * s, option->rect.top() * s), *m_cache);
    painter->restore();
}

void GraphicsWebViewOpt::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    auto *fhs = qobject_cast<FreeHandScene *>(scene());
    const int state = fhs ? fhs->fastDrawingState() : 0;
    bool done = false;
    if (state == -1) {
        if (m_cache && m_cacheZoom == viewScale()) {
            // m_dirty is cleared at the end of paint(), so a picture drawn here though stale is
            // marked as coarse instead, which gets it dropped and made anew later.
            m_itemSizeCache = m_itemSizeCache || m_dirty;
            drawCacheScaled(painter, option);
            if (hintSuspension != 0)
                hintSuspension = -1;
            done = true;
        } else {
            deleteCache();
            if (hintSuspension != 0) {
                if (makeItemSizeCache(option, widget))
                    drawCacheScaled(painter, option);
                else
                    paintDirect(painter, option, widget);
                done = true;
            }
        }
    } else if (!m_alwaysCached && state == 0) {
        if (hintSuspension != 0) {
            if (m_cache)
                m_itemSizeCache = m_itemSizeCache || m_dirty;
            if (m_cache || makeItemSizeCache(option, widget)) {
                const QRectF part = webviewoptOutward(option->exposedRect);
                // Picture pixels per item unit: a picture 450 wide for an item 300 wide gives sx =
                // 1.5, so an exposed part from 100 to 200 is taken from pixels 150 to 300.
                const double sx = m_cache->width() / std::max(1.0, double(option->rect.width()));
                const double sy = m_cache->height() / std::max(1.0, double(option->rect.height()));
                painter->drawImage(part, *m_cache,
                                   QRectF((part.left() - option->rect.left()) * sx,
                                          (part.top() - option->rect.top()) * sy, part.width() * sx,
                                          part.height() * sy));
            } else {
                paintDirect(painter, option, widget);
            }
            hintSuspension = -1;
        } else {
            deleteCache();
            paintDirect(painter, option, widget);
        }
        done = true;
    } else if (state == -2 || hintSuspension != 0) {
        if (m_cache)
            m_itemSizeCache = m_itemSizeCache || m_dirty;
        if (m_cache || makeItemSizeCache(option, widget))
            drawCacheScaled(painter, option);
        else
            paintDirect(painter, option, widget);
        if (hintSuspension != 0)
            hintSuspension = -1;
        done = true;
    }
    // Left for here, with hintSuspension 0: always cached pages in state 0, state -1 without a
    // usable picture, and states other than 0, -1 and -2.
    if (!done)
        paintScreenCache(painter, option, widget);
    m_dirty = false;
}

// The text travels through the bridge object, not inside the script source, so quotes and line
// breaks in it need no escaping. A text node of white space counts as the first one too. With
// none, a body of a DIV holding an empty B gets the text inside the B.
void GraphicsWebViewOpt::setFirstText(const QString &text)
{
    prepareContent();
    QWebFrame *frame = page()->mainFrame();
    HtmlEditJavaScriptObject bridge;
    bridge.setStringVariable(text);
    frame->addToJavaScriptWindowObject(QStringLiteral("jsObj"), &bridge);
    frame->evaluateJavaScript(QStringLiteral(
        "(function(){"
        "var body=document.body; if(!body) return;"
        "var v=jsObj.getStringVariable();"
        "function first(n){for(var c=n.firstChild;c;c=c.nextSibling){"
        "if(c.nodeType==3) return c; var f=first(c); if(f) return f;} return null;}"
        "var t=first(body); if(t){t.data=v; return;}"
        "var e=body, names=['DIV','SPAN','FONT','B','I','U','S'];"
        "for(;;){var next=null; for(var c=e.firstChild;c;c=c.nextSibling){"
        "if(c.nodeType==1 && names.indexOf(c.nodeName)>=0){next=c; break;}}"
        "if(!next) break; e=next;}"
        "e.appendChild(document.createTextNode(v));"
        "})();"));
    // The object leaves the page again before it is destroyed.
    frame->evaluateJavaScript(QStringLiteral("delete window.jsObj;"));
}

} // namespace zt
