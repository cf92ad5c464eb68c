#pragma once
// A web view tuned for page content. It keeps a picture of its rendered page so
// that pages with many web views stay fast while the user draws, erases or
// zooms; it lets the hand tool pan the page through it; a wheel over a page
// that cannot scroll reaches the page scene (page turning, zoom); and it can put
// a text into the shown page through a bridge object "jsObj".

#include "common/webviews/htmleditjavascriptobject.h"
#include "scene/webviewhooks.h"

#include <QGraphicsWebView>
#include <QObject>

class QGraphicsView;
class QImage;

namespace zt {

class GraphicsWebViewOpt : public QGraphicsWebView, public FastDrawingWebView {
    Q_OBJECT
public:
    // A page given (one without a view) is shown in place of a new one; the
    // view owns it from then on.
    GraphicsWebViewOpt(QGraphicsView *view, bool alwaysCached, QGraphicsItem *parent = nullptr,
                       QWebPage *page = nullptr);
    ~GraphicsWebViewOpt() override;

    // Subclasses take every wheel event, also over a page that cannot scroll.
    bool wheelAlwaysTaken = false;

    void dropCache() override;
    bool finishFastDrawing() override;
    bool hasCachedImage() const override { return m_cache != nullptr; }
    QPainter::RenderHints renderHints() const override { return QGraphicsWebView::renderHints(); }
    void setRenderHints(QPainter::RenderHints hints) override { QGraphicsWebView::setRenderHints(hints); }
    void repaintWhole() override { update(); }

    // Puts the text into the first text node of the page's body, or, when the
    // body has none, into the innermost first DIV, SPAN, FONT, B, I, U or S.
    void setFirstText(const QString &text);

    bool isLoading() const { return m_loading; }
    // Whether the picture of the page may be kept at every zoom (content that
    // does not change by itself).
    void setAlwaysCached(bool on) { m_alwaysCached = on; }
    bool isAlwaysCached() const { return m_alwaysCached; }
    // Shows another page (the item's own kind) in place of the view's.
    void replacePage(QWebPage *newPage);
    // Lets go of the page shown, for a view that is being destroyed: no view
    // shows it any more and nothing of this view is connected to it or filters
    // its events; the caller owns it. Null the second time.
    QWebPage *releasePage();
    // Puts the content the view shows into its page where it was put off (a
    // subclass may show a picture of it until then); nothing here. Called
    // before the page is drawn; callers that read the page call it first.
    virtual void prepareContent() {}

    // The cache and how it was drawn (tests and the scene look).
    const QImage *cache() const { return m_cache; }
    bool isItemSizeCache() const { return m_itemSizeCache; }
    double cacheZoom() const { return m_cacheZoom; }

signals:
    void isLoadingChangedToFalse();

public slots:
    void slot_loadStarted();
    void slot_loadFinished();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

    // The page shows other content now: the next paint draws it anew rather
    // than from the picture kept.
    void markContentChanged()
    {
        m_dirty = true;
        m_adopted = false;
    }
    // The page shows what the picture kept shows (content put into it anew
    // that draws the same): the next paint draws from the picture.
    void keepPicture() { m_dirty = false; }
    // Takes a picture of the page drawn before, at the scale (pixels per
    // unit of the item) and with the render hints it was drawn with, as the
    // one kept; it is drawn from while the view is painted at that scale
    // with those hints.
    void adoptPicture(const QImage &picture, double scale, QPainter::RenderHints hints);
    // A picture of the whole page was drawn at the scale with the hints;
    // nothing here.
    virtual void pictureMade(const QImage &picture, double scale, QPainter::RenderHints hints);

    QGraphicsView *m_webView;

private:
    double viewScale() const;
    void paintDirect(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    bool makeItemSizeCache(const QStyleOptionGraphicsItem *option, QWidget *widget);
    void drawCacheScaled(QPainter *painter, const QStyleOptionGraphicsItem *option);
    void paintScreenCache(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    void deleteCache();
    // The page drawn by the web view, its content prepared first.
    void renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);

    QImage *m_cache = nullptr;
    bool m_loading = false;
    bool m_alwaysCached;
    bool m_dirty = true;
    bool m_released = false;
    bool m_itemSizeCache = false;
    double m_cacheZoom = 0;
    // The picture kept was adopted, drawn at this scale with these hints;
    // until the page's content changes, changes of the item alone (a move, a
    // new scene) do not draw it anew.
    bool m_adopted = false;
    double m_adoptedScale = 0;
    QPainter::RenderHints m_adoptedHints;
};

} // namespace zt
