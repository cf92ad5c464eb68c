// "Detail položky": drawing the current entry (a group fitted with its margin,
// a web item at its page width, a picture with its caption), the
// full-resolution step, the zoom hooks and the edit overlay.

#include "mainwindow/previews/detail/itemdetail.h"

#include "common/dialogs/captionfont.h"
#include "common/dialogs/fonthelpers.h"
#include "common/pictures/imagehelpers.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/detail/detailhost.h"
#include "mainwindow/previews/detail/gvoverridecursor.h"
#include "mainwindow/previews/detail/itemdetailcontent.h"
#include "mainwindow/previews/detail/itemdetailentry.h"
#include "mainwindow/previews/detail/itemdetailform.h"
#include "mainwindow/previews/detail/itemdetailgroup.h"
#include "mainwindow/previews/detail/itemdetailscene.h"
#include "mainwindow/previews/detail/itemdetailwebitem.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/items/text/textitem.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWebPage>
#include <cmath>

namespace zt {

namespace {

int itemdetailrenderRound(double x)
{
    return int(std::lround(x));
}

// The measuring caches of the caption: one text at a time.
struct ItemDetailLabelCache {
    QString text;
    QHash<QPair<int, int>, int> heights; // (width, pixel size) -> height
    QHash<int, QSize> naturalSizes;      // pixel size -> size

    // The cache keys hold no text, so measurements of another text must be thrown away before any
    // lookup.
    void use(const QString &forText)
    {
        if (forText == text)
            return;
        text = forText;
        heights.clear();
        naturalSizes.clear();
    }
};

// Both caches last as long as the program and are shared by all its detail windows. Each measuring
// function has its own cache and clears it only when its own text changes.
ItemDetailLabelCache &itemdetailHeightCache()
{
    static ItemDetailLabelCache cache;
    return cache;
}

ItemDetailLabelCache &itemdetailNaturalCache()
{
    static ItemDetailLabelCache cache;
    return cache;
}

} // namespace

void ShowItemDetail::setLabelPixelFont(QWidget *widget, int pixelSize)
{
    QFont font = widget->font();
    applySansSerifFallback(font);
    // QFont does not accept a pixel size of 0 or less, so 1 is the floor.
    font.setPixelSize(std::max(1, pixelSize));
    widget->setFont(font);
}

// Measures with a temporary word-wrapped QLabel, because renderPicture paints the caption with
// such a label too and both have to break lines alike. captionLayout asks for many widths in a
// row, hence the cache.
int ShowItemDetail::labelHeightForWidth(const QString &text, int pixelSize, int width)
{
    ItemDetailLabelCache &cache = itemdetailHeightCache();
    cache.use(text);
    const QPair<int, int> key(width, pixelSize);
    if (cache.heights.contains(key))
        return cache.heights.value(key);
    QLabel label(text);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    label.setMinimumWidth(width);
    label.setMaximumWidth(width);
    setLabelPixelFont(&label, pixelSize);
    // heightForWidth() gives -1 when the widget has no height depending on its width; the size
    // hint then stands in.
    const int height = label.heightForWidth(width) > 0 ? label.heightForWidth(width) : label.sizeHint().height();
    cache.heights.insert(key, height);
    return height;
}

// The size the wrapped label would choose by itself, with no width forced on it; captionLayout
// uses it as its point of comparison.
QSize ShowItemDetail::labelNaturalSize(const QString &text, int pixelSize)
{
    ItemDetailLabelCache &cache = itemdetailNaturalCache();
    cache.use(text);
    if (cache.naturalSizes.contains(pixelSize))
        return cache.naturalSizes.value(pixelSize);
    QLabel label(text);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setLabelPixelFont(&label, pixelSize);
    const QSize size = label.sizeHint();
    cache.naturalSizes.insert(pixelSize, size);
    return size;
}

// Finds the font size and the box for a caption. The font starts from the line spacing times the
// scale and shrinks until the text, wrapped at maxWidth, fits maxHeight. Then the box is narrowed
// as far as it goes without adding height, so that it fits closely around the text. An empty text
// or too little room gives the default layout, which renderPicture treats as no caption.
ShowItemDetail::CaptionLayout ShowItemDetail::captionLayout(const QString &text, double scale, int maxWidth,
                                                            int maxHeight)
{
    CaptionLayout none;
    if (text.isEmpty() || maxHeight <= 4 || maxWidth < 1)
        return none;
    // A line spacing of 16 at scale 1.5 starts the search at 24 pixels.
    int n = itemdetailrenderRound(QFontMetricsF(captionFont()).lineSpacing() * scale);
    int h = labelHeightForWidth(text, n, maxWidth);
    while (h > maxHeight) {
        // The loop goes down to 6 pixels; if that is still too high, the caption is given up.
        if (n < 7)
            return none;
        --n;
        h = labelHeightForWidth(text, n, maxWidth);
    }
    const QSize natural = labelNaturalSize(text, n);
    int lo;
    int w = maxWidth;
    if (h < natural.height()) {
        // At full width the text is lower than in its natural shape, so the box must be wider than
        // the natural one.
        lo = natural.width() + 1;
    } else if (h >= labelHeightForWidth(text, n, 1)) {
        // Even a width of 1 makes the text no higher, so narrowing has no effect on it and the
        // natural width is taken, up to maxWidth.
        return {n, QSize(std::min(maxWidth, natural.width()), h)};
    } else {
        // Width 1 was just found to be too narrow, so the search can begin at 2.
        lo = 2;
    }
    // Binary search for the smallest width that keeps height h; w is known to fit all along. With
    // lo 101 and w 400, mid is 250: if that fits, w becomes 250, otherwise lo becomes 251, until
    // both meet.
    while (lo < w) {
        const int mid = (lo + w) / 2;
        if (labelHeightForWidth(text, n, mid) > h)
            lo = mid + 1;
        else
            w = mid;
    }
    return {n, QSize(w, h)};
}

// Draws the current entry anew and is called for changes of content, size and zoom alike. An entry
// without a group is taken to have a content, so one of the two must be set before it is shown.
void ShowItemDetail::mainProc()
{
    if (m_shownState == 0 || !m_currentEntry) {
        m_form->butEdit->hide();
        return;
    }
    m_form->butAudio->setVisible(m_currentEntry->audioItemId > 0);
    if (m_currentEntry->group)
        renderGroup(m_currentEntry);
    else if (m_currentEntry->content->kind == 't')
        renderWebContent(m_currentEntry);
    else
        renderPicture(m_currentEntry);
}

void ShowItemDetail::renderGroup(ItemDetailEntry *entry)
{
    GVOverrideCursor *view = entry->view;
    ShowItemDetailScene *scene = entry->scene;
    // A zoomed group keeps its transform and position; fitting it again would undo the zoom.
    if (entry->zoomed) {
        // A group rebuilt while zoomed gets its drawing layer over the kept
        // scene rectangle.
        if (!entry->group->drawn) {
            entry->group->drawn = true;
            // baseScale is the scale before zooming, the same value the unzoomed path below takes
            // from the view.
            scene->setStrokeScale(entry->baseScale);
            const QRectF area = view->sceneRect();
            // The drawing surface is three times as wide and high with the area in its middle: an
            // area of 100 x 50 at 0,0 gives 300 x 150 from -100,-50.
            scene->createDrawingSurface(
                QRectF(area.x() - area.width(), area.y() - area.height(), 3 * area.width(), 3 * area.height()));
        }
        return;
    }
    const QRectF r = scene->itemsBoundingRect();
    const QRect contents = view->contentsRect();
    const int cw = contents.width();
    const int ch = contents.height();
    // The margin is a sixteenth of the shorter side but at most 6: 80 pixels give 5, and from 96
    // on it is 6.
    const int m = std::min(std::min(cw, ch) / 16, 6);
    double e = 1;
    // e stays 1 when there is no room or nothing to show, which avoids dividing by an empty size.
    if (!(cw - 2 * m < 1 || ch - 2 * m < 1 || r.width() < 1 || r.height() < 1))
        e = std::min((cw - 2 * m) / r.width(), (ch - 2 * m) / r.height());
    // The margin is turned into scene units: 6 pixels at scale 2 are 3 units.
    const double grow = m / e;
    view->fitInView(r.adjusted(-grow, -grow, grow, grow), Qt::KeepAspectRatio);
    // Fixes the present rectangle as the view's own, so the larger drawing surface added next does
    // not widen the scrolling area.
    view->setSceneRect(view->sceneRect());
    if (!entry->group->drawn) {
        entry->group->drawn = true;
        scene->setStrokeScale(view->transform().m11());
        const QRectF area = view->sceneRect();
        scene->createDrawingSurface(
            QRectF(area.x() - area.width(), area.y() - area.height(), 3 * area.width(), 3 * area.height()));
    }
    scene->refreshItemFrames();
}

// Makes a web item for the current content that is not in any scene yet; renderWebContent adds it.
// Without a current content it yields an empty page of width 1.
ShowItemDetailWVI *ShowItemDetail::createWebContentItem()
{
    ItemDetailContent *content = m_currentEntry ? m_currentEntry->content : nullptr;
    auto *item = new ShowItemDetailWVI;
    item->setRenderHints(item->renderHints() | QPainter::Antialiasing | QPainter::TextAntialiasing
                         | QPainter::SmoothPixmapTransform | QPainter::HighQualityAntialiasing);
    // The width is fixed for the layout, while the height of 1 lets the content decide how high
    // the item grows.
    item->page()->setPreferredContentsSize(QSize(content ? content->preferredPageWidth : 1, 1));
    item->setResizesToContents(true);
    if (ScrivoFile *document = currentDocument())
        item->page()->settings()->setUserStyleSheetUrl(QUrl(TextItem::styleSheetDataUrl(document->titleStyles())));
    item->setContentHtml(content ? content->html : QString(), QUrl());
    // QWebPage emits linkClicked only when links are delegated; otherwise a click would load the
    // target inside the item.
    item->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    if (DetailHost *shown = host())
        connect(item->page(), &QWebPage::linkClicked, shown->hostObject(),
                [shown](const QUrl &url) { shown->openLink(url); });
    return item;
}

// Shows the HTML item, creating it on first use. Its size can still change after loading, so each
// geometry change leads back here through mainProc.
void ShowItemDetail::renderWebContent(ItemDetailEntry *entry)
{
    ItemDetailContent *content = entry->content;
    GVOverrideCursor *view = entry->view;
    auto *item = static_cast<ShowItemDetailWVI *>(content->sceneItem);
    bool added = false;
    if (!item) {
        if (m_preparedWebItem) {
            item = m_preparedWebItem;
            // The prepared item serves once: the scene owns it from addItem() on, so the pointer
            // is given up.
            m_preparedWebItem = nullptr;
        } else {
            item = createWebContentItem();
        }
        entry->scene->addItem(item);
        content->sceneItem = item;
        // Queued, so mainProc, which may resize the window, runs after the geometry change has
        // finished.
        connect(item, &QGraphicsWidget::geometryChanged, this, &ShowItemDetail::mainProc, Qt::QueuedConnection);
        added = true;
    }
    const double w = item->size().width();
    const double h = item->size().height();
    if (!entry->zoomed) {
        view->setSceneRect(0, 0, w, h);
        view->fitInView(item, Qt::KeepAspectRatio);
        // The drawing surface is made again only when the page size has changed, not on each
        // rendering.
        if (QSizeF(w, h) != content->shownSize) {
            content->shownSize = QSizeF(w, h);
            if (added) {
                const QRect c = view->contentsRect();
                const double v = view->transform().m11();
                entry->scene->setStrokeScale(c.isValid() ? screenFitFactor(c.width(), c.height()) * v : v);
            }
            entry->scene->createDrawingSurface(QRectF(-w, -h, 3 * w, 3 * h));
        }
    }
    if (m_sizeSettled || w <= 0 || h <= 0)
        return;
    // Set before resizing, so the renderings that follow do not shrink the window a second time.
    m_sizeSettled = true;
    const QRect c = view->contentsRect();
    // Compares the proportions without dividing. For a view of 800 x 600 and a page of 400 x 200,
    // d is 240000 - 160000 = 80000, so the height shrinks by 80000 / 400 = 200 to 400. A page of
    // 400 x 400 gives -80000, and the width shrinks by 200 to 600.
    const double d = c.height() * w - c.width() * h;
    if (d >= 0) {
        const int shrink = int(d / w);
        if (shrink >= 1)
            resize(width(), height() - shrink);
    } else {
        const int shrink = int(-d / h);
        if (shrink >= 1)
            resize(width() - shrink, height());
    }
}

// Draws a picture or formula as one pixmap with its caption, already scaled to screen pixels, and
// replaces the previous one. Until m_sizeSettled is set, the window is also fitted to the picture.
// The view still gets a scale, so that drawings in the scene follow the picture's size.
void ShowItemDetail::renderPicture(ItemDetailEntry *entry)
{
    ItemDetailContent *content = entry->content;
    GVOverrideCursor *view = entry->view;
    m_form->butEdit->hide();
    if (content->picture.isNull() && content->kind != 'm') {
        slot_scrollValueChanged();
        return;
    }
    const bool firstTime = !content->sceneItem;
    if (content->sceneItem) {
        // The overlay pointer must not outlive the item if both are the same.
        if (m_editOverlay == content->sceneItem)
            m_editOverlay = nullptr;
        delete content->sceneItem;
        content->sceneItem = nullptr;
    }

    const QRect contents = view->contentsRect();
    int tw;
    int th;
    int m;
    double f = 1;
    if (m_sizeSettled) {
        m = std::min(std::min(contents.width(), contents.height()) / 16, 6);
        if (entry->zoomed) {
            const double z = zoom();
            // The zoom applies to the size shown before zooming: 400 x 300 at zoom 2 asks for 800
            // x 600.
            tw = std::max(1, itemdetailrenderRound(z * content->zoomBaseSize.width()));
            th = std::max(1, itemdetailrenderRound(z * content->zoomBaseSize.height()));
            // Zooming out does not lower the starting size of the caption font; captionLayout
            // shrinks it if the room demands it.
            f = std::max(z, 1.0);
        } else {
            tw = contents.width() - 2 * m;
            th = contents.height() - 2 * m;
        }
    } else {
        m = std::min(std::min(m_targetWidth, m_targetHeight) / 16, 6);
        tw = m_targetWidth - 2 * m;
        th = m_targetHeight - 2 * m;
    }
    tw = std::max(1, tw);
    th = std::max(1, th);

    const QString label = content->label();
    // The caption may take at most half the height, and the picture gets what is left.
    const CaptionLayout caption = captionLayout(label, f, tw, th / 2);
    th = std::max(1, th - caption.size.height());

    if (content->kind == 'm') {
        // A formula is drawn for the target width instead of being stretched, so its natural size
        // changes with it.
        mathMLItemPixmap(content->picture, content->id, content->src, content->brushColor, content->penColor, tw);
        if (content->picture.isNull()) {
            slot_scrollValueChanged();
            return;
        }
        content->naturalWidth = content->picture.width();
        content->naturalHeight = content->picture.height();
    } else {
        if (!m_sizeSettled) {
            // While the window looks for its size, a small picture grows by half at most: 200
            // pixels become 300.
            tw = std::min(tw, content->picture.width() + content->picture.width() / 2);
            th = std::min(th, content->picture.height() + content->picture.height() / 2);
        }
        // The full resolution is asked for only when the loaded picture is smaller than the room
        // in both directions and a larger one can exist. The states -1 and -2 rule out another
        // request.
        if (content->picture.width() < tw && content->picture.height() < th && content->kind == 'i'
            && (!content->highresImg.isEmpty() || content->reduced) && content->resolutionState >= 0) {
            content->resolutionState = 1;
            // Queued, so the present picture is drawn first and the slower load follows.
            QMetaObject::invokeMethod(this, "slot_highres", Qt::QueuedConnection);
        }
    }

    // m_smooth is off during zoom steps for speed; finishZoom turns it on and draws again.
    const QPixmap shown = scaledPixmap(content->picture, tw, th, Qt::KeepAspectRatio,
                                       m_smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    const int totalWidth = std::max(caption.size.width(), shown.width());
    const int totalHeight = shown.height() + caption.size.height();

    if (!m_sizeSettled) {
        // A placeholder does not settle the size, so the window can still adapt when the real
        // picture arrives.
        if (!content->missing)
            m_sizeSettled = true;
        const int dw = totalWidth + 2 * m - contents.width();
        const int dh = totalHeight + 2 * m - contents.height();
        if (dw != 0 || dh != 0) {
            // Cleared before and read after the resize: if the flag was set meanwhile, this
            // drawing ends before a scene item is made.
            m_resized = false;
            resize(width() + dw, height() + dh);
            if (isPlaced())
                placeWindowAgain();
            if (m_resized)
                return;
        }
    }

    QPixmap finalPicture = shown;
    if (caption.size.width() > 0 && caption.size.height() > 0) {
        finalPicture = QPixmap(totalWidth, totalHeight);
        finalPicture.fill(Qt::white);
        QPainter painter(&finalPicture);
        painter.setRenderHint(QPainter::Antialiasing, m_smooth);
        painter.setRenderHint(QPainter::TextAntialiasing, m_smooth);
        painter.setRenderHint(QPainter::HighQualityAntialiasing, m_smooth);
        painter.drawPixmap((totalWidth - shown.width()) / 2, 0, shown);
        QLabel text(label);
        text.setWordWrap(true);
        text.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Exactly the measured box, so the lines break as captionLayout counted them.
        text.setFixedSize(caption.size);
        text.setAttribute(Qt::WA_TranslucentBackground);
        text.setAutoFillBackground(false);
        setLabelPixelFont(&text, caption.pixelSize);
        text.render(&painter, QPoint((totalWidth - caption.size.width()) / 2, shown.height()), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    auto *item = new QGraphicsPixmapItem(finalPicture);
    item->setToolTip(QString());
    // The pixmap already has its size on screen, and the view's scale must not enlarge it again.
    item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    entry->scene->addItem(item);
    content->sceneItem = item;
    content->shownSize = QSizeF(totalWidth, totalHeight);

    if (!entry->zoomed && content->naturalWidth > 0 && content->naturalHeight > 0) {
        const double sx = double(shown.width()) / content->naturalWidth;
        const double sy = double(shown.height()) / content->naturalHeight;
        const double smaller = std::min(sx, sy);
        // Rounding can make the two ratios differ slightly, so one is chosen. A picture of 1000 x
        // 500 shown at 400 x 200 gives 0.4, and one scene unit then stands for one pixel of the
        // natural picture.
        const double s = smaller >= 1 ? smaller : std::max(sx, sy);
        view->resetTransform();
        view->scale(s, s);
    }
    // v is a divisor below, so a scale that is not positive is replaced by 1.
    const double v = view->transform().m11() > 0 ? view->transform().m11() : 1.0;
    const double k = m * 0.9999999 / v;
    view->setSceneRect(-k, -k, totalWidth / v + 2 * k, totalHeight / v + 2 * k);
    // Only the first drawing sets up the surface, so later ones keep what the user has drawn on
    // it.
    if (firstTime) {
        entry->scene->setStrokeScale(totalWidth > 0 && totalHeight > 0 ? screenFitFactor(totalWidth, totalHeight) * v
                                                                       : v);
        const double W = totalWidth / v;
        const double H = totalHeight / v;
        entry->scene->createDrawingSurface(QRectF(-W, -H, 3 * W, 3 * H));
    }
    // Bit 2 asks for the edit overlay once, after the first drawing. It is cleared here, and the
    // overlay stays pinned until timerSlot runs.
    if (m_shownState & 2) {
        m_shownState = 1;
        showEditOverlay();
        if (m_editOverlay) {
            m_overlayPinned = true;
            m_overlayTimer->start();
        }
    }
    slot_scrollValueChanged();
}

void ShowItemDetail::slot_highres()
{
    // The call was queued, so the entry may have changed or the load may be done by now; only
    // state 1 still wants it.
    if (!m_currentEntry || !m_currentEntry->content || m_currentEntry->content->resolutionState != 1)
        return;
    ItemDetailContent *content = m_currentEntry->content;
    const QSize before = content->picture.size();
    content->load();
    // With the same size as before there is nothing sharper to show, and no new drawing is queued.
    if (content->picture.size() != before)
        queueMainProc();
}

// Applies the current zoom factor, with cheap rendering while the zoom is moving; finishZoom
// brings back the quality afterwards.
void ShowItemDetail::prepareZoom()
{
    if (!m_currentEntry || m_shownState == 0 || m_quietZoom)
        return;
    ItemDetailEntry *entry = m_currentEntry;
    GVOverrideCursor *view = entry->view;
    if (entry->group)
        entry->scene->suspendWebViewRenderHints();
    // The first step records the fitted scale and size. Later steps start from these values, so
    // factors do not pile up: base 0.4 at zoom 1.5 gives 0.6, whatever came before.
    if (!entry->zoomed) {
        entry->zoomed = true;
        entry->baseScale = view->transform().m11();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (entry->content)
            entry->content->zoomBaseSize = entry->content->shownSize;
    }
    view->setTransform(QTransform::fromScale(entry->baseScale * zoom(), entry->baseScale * zoom()));
    if (entry->group) {
        entry->scene->refreshItemFrames();
    } else if (entry->content->kind == 't') {
        if (auto *web = static_cast<ShowItemDetailWVI *>(entry->content->sceneItem))
            web->setRenderHints(web->renderHints()
                                & ~(QPainter::Antialiasing | QPainter::TextAntialiasing
                                    | QPainter::SmoothPixmapTransform | QPainter::HighQualityAntialiasing));
    } else {
        m_smooth = false;
        mainProc();
    }
    view->setFocus(Qt::OtherFocusReason);
}

// Ends the fast rendering that prepareZoom began. Only a group can return true, passing on the
// result of its scene.
bool ShowItemDetail::finishZoom()
{
    if (!m_currentEntry)
        return false;
    if (m_currentEntry->group)
        return m_currentEntry->scene->restoreWebViewRenderHints();
    if (m_currentEntry->content->kind == 't') {
        if (auto *web = static_cast<ShowItemDetailWVI *>(m_currentEntry->content->sceneItem))
            web->setRenderHints(web->renderHints() | QPainter::Antialiasing | QPainter::TextAntialiasing
                                | QPainter::SmoothPixmapTransform | QPainter::HighQualityAntialiasing);
        return false;
    }
    m_smooth = true;
    mainProc();
    return false;
}

void ShowItemDetail::undoDrawing()
{
    if (m_currentEntry && m_currentEntry->scene)
        m_currentEntry->scene->undoFreeHand();
}

void ShowItemDetail::setDrawingTool(int tool)
{
    // With these tools the edit overlay is not wanted; timerSlot tests the same three numbers.
    if (tool == 3 || tool == 9 || tool == 10)
        hideEditOverlay();
    const QString login = hostUserLogin();
    // All entries that have a scene are told, so the tool is right when the user moves to another
    // one.
    for (ItemDetailEntry *entry : qAsConst(m_entries))
        if (entry->scene)
            entry->scene->toolChanged(tool, login, ShowItemDetailScene::drawingLayer);
}

// Tests a viewport point against the top right corner where the overlay sits, whether or not it is
// shown. With a viewport 800 wide, a picture of 32 x 32 and no scroll bar, x from 768 and y below
// 32 match.
bool ShowItemDetail::isInEditOverlayArea(const QPoint &point) const
{
    if (!m_currentEntry || !m_currentEntry->view)
        return false;
    GVOverrideCursor *view = m_currentEntry->view;
    const int bar = view->verticalScrollBar()->isVisible() ? view->verticalScrollBar()->width() : 0;
    return point.y() < m_overlayPicture.height()
           && point.x() >= view->viewport()->contentsRect().width() - m_overlayPicture.width() - bar;
}

bool ShowItemDetail::isOverEditOverlay(const QPointF &scenePoint) const
{
    if (!m_currentEntry || !m_currentEntry->view)
        return false;
    return isInEditOverlayArea(m_currentEntry->view->mapFromScene(scenePoint));
}

void ShowItemDetail::showEditOverlay()
{
    if (!canEditPicture())
        return;
    // An overlay left in another entry's scene is deleted and made again in the current one.
    if (!m_editOverlay || m_editOverlay->scene() != m_currentEntry->scene) {
        hideEditOverlay();
        auto *overlay = new QGraphicsPixmapItem(m_overlayPicture);
        overlay->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        // Keeps the overlay above the picture, whose z value is the default 0.
        overlay->setZValue(1);
        m_currentEntry->scene->addItem(overlay);
        m_editOverlay = overlay;
    }
    slot_scrollValueChanged();
}

// Also ends the pinned phase. Deleting the item takes it out of its scene, and a null pointer does
// no harm.
void ShowItemDetail::hideEditOverlay()
{
    m_overlayPinned = false;
    delete m_editOverlay;
    m_editOverlay = nullptr;
}

// Keeps the overlay in the view's top right corner. Its position is in scene coordinates, so it
// has to be worked out again after each scroll or change of scale.
void ShowItemDetail::slot_scrollValueChanged()
{
    if (!m_editOverlay || !m_currentEntry || !m_currentEntry->view)
        return;
    GVOverrideCursor *view = m_currentEntry->view;
    const int bar = view->verticalScrollBar()->isVisible() ? view->verticalScrollBar()->width() : 0;
    m_editOverlay->setPos(view->mapToScene(
        QPoint(view->viewport()->contentsRect().width() - m_overlayPicture.width() - bar, 0)));
}

// Ends the pinned phase. The overlay stays only if the cursor is over its corner, the scene is not
// being panned and the tool allows it; without a toolbar it is hidden.
void ShowItemDetail::timerSlot()
{
    if (!m_overlayPinned || !m_editOverlay || !m_currentEntry)
        return;
    m_overlayPinned = false;
    DetailHost *shown = host();
    GraphicsToolBar *tools = shown ? shown->graphicsTools() : nullptr;
    const int tool = tools ? tools->currentTool() : -1;
    const bool keep = !m_currentEntry->scene->isPanning() && tools && tool != 3 && tool != 9 && tool != 10
                      && isInEditOverlayArea(m_currentEntry->view->viewport()->mapFromGlobal(QCursor::pos()));
    if (!keep)
        hideEditOverlay();
}

void ShowItemDetail::sceneMouseMoved(const QPointF &scenePoint)
{
    // While pinned, the overlay ignores the mouse; otherwise the first move would hide it at once.
    if (m_overlayPinned)
        return;
    if (isOverEditOverlay(scenePoint))
        showEditOverlay();
    else
        hideEditOverlay();
}

void ShowItemDetail::sceneLeft()
{
    if (!m_overlayPinned)
        hideEditOverlay();
}

// Returns true when the press hit the visible overlay. The handler is queued because it hides and
// closes the dialog, which should not happen while the scene is still handling the press.
bool ShowItemDetail::pressOnEditOverlay(const QPointF &scenePoint)
{
    if (!m_editOverlay || !isOverEditOverlay(scenePoint))
        return false;
    QMetaObject::invokeMethod(this, "on_butEditPencil_clicked", Qt::QueuedConnection);
    return true;
}

} // namespace zt
