// The page scene's own thumbnail of the page it shows, and the wait for its web
// views before an off-screen render.

#include "scene/scrivoscene.h"

#include "common/pictures/scalecase.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/aids/compass.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/aids/guidelines.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/items/graphicswebviewopt.h"
#include "scene/items/itempostprocessing.h"
#include "scene/scenehost.h"
#include "scene/shapes/polydrawtool.h"

#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// Stands for "no time stored" in webWaitStart and webQuietStart, a value no real clock gives.
constexpr qint64 scrivoscenepreviewUnset = LLONG_MIN;
constexpr qint64 scrivoscenepreviewLimit = 60000;
constexpr qint64 scrivoscenepreviewQuiet = 1000;

// Null means the system time in milliseconds; a function set here must count in the same unit.
qint64 (*scrivoscenepreviewClock)() = nullptr;

qint64 scrivoscenepreviewNow()
{
    return scrivoscenepreviewClock ? scrivoscenepreviewClock() : QDateTime::currentMSecsSinceEpoch();
}

int scrivoscenepreviewHeight(const QSize &size)
{
    if (size.width() <= 0)
        return 1;
    // Keeps the page's proportions at a width of 212: 800 x 600 gives 600 * 212 / 800 = 159. A
    // very flat page still gets one row.
    return qMax(1, int(std::lround(double(size.height()) * 212.0 / size.width())));
}

} // namespace

void setWebViewsWaitClock(qint64 (*clock)())
{
    scrivoscenepreviewClock = clock;
}

// Renders the shown page into a thumbnail when strokes changed or the record's previewState is
// above zero, stores it in the document and tells the host. A page with a category icon reports
// that icon and is not rendered.
void ScrivoScene::updatePagePreview()
{
    ScrivoFile *document = currentDocument();
    if (shownPageId <= 0 || !document || !document->isOpen())
        return;
    PageCacheRecord *page = document->pageRecord(shownPageId);
    if (!page)
        return;
    // Strokes do not pass through the page record: they count by themselves.
    if (freeHandChanged || hasUnsavedFreeHand())
        freeHandChanged = false;
    else if (page->previewState <= 0)
        return;
    const int pageId = shownPageId;
    const QString badge = document->pageCategoryIcon(pageId);
    if (!badge.isEmpty()) {
        // No longer above zero, so the next call stops early unless strokes have changed.
        page->previewState = -1;
        if (SceneHost *host = sceneHost())
            host->pagePreviewChanged(pageId, badge);
        return;
    }

    // What only helps drawing stays out of the picture.
    if (polyDrawTool)
        polyDrawTool->hideItems();
    const bool guidesShown = m_guideLines && m_guideLines->isVisible();
    if (guidesShown)
        m_guideLines->hide();
    // Remembers what was really taken out, so that exactly these overlays are put back after the
    // render.
    QList<QGraphicsItem *> removed;
    for (QGraphicsItem *overlay :
         {textFieldPlacement, static_cast<QGraphicsItem *>(m_colorPalette), static_cast<QGraphicsItem *>(m_shadeItem),
          static_cast<QGraphicsItem *>(marker), static_cast<QGraphicsItem *>(ruler),
          static_cast<QGraphicsItem *>(trigRuler), static_cast<QGraphicsItem *>(protractor),
          static_cast<QGraphicsItem *>(compass)}) {
        // An overlay with a parent stays: removeItem would cut it from that parent, and addItem
        // would bring it back as a top-level item.
        if (overlay && overlay->scene() == this && !overlay->parentItem()) {
            removeItem(overlay);
            removed.append(overlay);
        }
    }
    const QSize size = document->pageSize(pageId);
    QPixmap picture;
    if (size.width() > 0 && size.height() > 0) {
        picture = QPixmap(size);
        picture.fill(Qt::white);
        // Lives in this block so that painting has ended before the pixmap is converted below.
        QPainter painter(&picture);
        render(&painter, QRectF(0, 0, size.width(), size.height()), QRectF(0, 0, size.width(), size.height()),
               Qt::IgnoreAspectRatio);
    }
    if (polyDrawTool)
        polyDrawTool->showItems();
    if (guidesShown)
        m_guideLines->show();
    for (QGraphicsItem *overlay : qAsConst(removed))
        addItem(overlay);

    const QImage thumbnail =
        picture.isNull() ? QImage()
                         : picture.toImage().scaled(212, scrivoscenepreviewHeight(size), Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
    if (!thumbnail.isNull())
        document->setPagePreview(pageId, thumbnail);
    // The record may have been replaced by the write.
    if (PageCacheRecord *again = document->pageRecord(pageId))
        again->previewState = isPagePreviewFinal() ? -1 : 1;
    if (SceneHost *host = sceneHost())
        host->pagePreviewChanged(pageId, QString());
}

// False while post-processing, scaling or a loading web view may still change the picture.
// updatePagePreview then leaves previewState at 1, so its next call renders again.
bool ScrivoScene::isPagePreviewFinal()
{
    if (pendingPostprocessingCount() > 0 || isAnyScaleThreadRunning())
        return false;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item);
        if (web && web->isLoading())
            return false;
    }
    return true;
}

// Answers 0 without web views, 1 if at least one is loading and -1 if all are idle. A loading view
// overrides an earlier -1, and nothing turns 1 back: idle, loading, idle gives 1.
int ScrivoScene::scanWebViews()
{
    int found = 0;
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        auto *web = dynamic_cast<GraphicsWebViewOpt *>(item);
        if (!web)
            continue;
        // Scans repeat during a wait; without the unique connection each would add another call
        // per signal.
        connect(web, &GraphicsWebViewOpt::isLoadingChangedToFalse, this, &ScrivoScene::checkWebViewsLoading,
                Qt::UniqueConnection);
        if (web->isLoading())
            found = 1;
        else if (found == 0)
            found = -1;
    }
    return found;
}

// Returns false when there is no web view, and then no wait begins. Otherwise webViewsDone follows
// after 1000 ms of quiet or at the 60000 ms limit, unless the wait is cancelled.
bool ScrivoScene::startWebViewsWait()
{
    const int found = scanWebViews();
    if (found == 0)
        return false;
    webWaitStart = scrivoscenepreviewNow();
    if (found < 0) {
        webQuietStart = webWaitStart;
        QTimer::singleShot(int(scrivoscenepreviewQuiet), this, &ScrivoScene::checkWebViewsLoading);
    } else {
        // Quiet has not begun. This timer covers the limit alone, as the end of loading arrives
        // through the signal connected by the scan.
        webQuietStart = scrivoscenepreviewUnset;
        QTimer::singleShot(int(scrivoscenepreviewLimit), this, &ScrivoScene::checkWebViewsLoading);
    }
    return true;
}

// Running timers still fire, but checkWebViewsLoading returns at once when it finds the start
// unset.
void ScrivoScene::cancelWebViewsWait()
{
    webWaitStart = scrivoscenepreviewUnset;
}

// Called by timers and by views that finish loading, so calls can come early or in excess. It
// therefore decides from the clock and the stored times, and starts a new timer if the wait must
// go on.
void ScrivoScene::checkWebViewsLoading()
{
    if (webWaitStart == scrivoscenepreviewUnset)
        return;
    qint64 now = scrivoscenepreviewNow();
    const qint64 deadline = webWaitStart + scrivoscenepreviewLimit;
    bool finish = now >= deadline;
    if (!finish) {
        const int found = scanWebViews();
        if (found == 0) {
            finish = true;
        } else if (found > 0) {
            // Loading has resumed, so any quiet time gathered so far no longer counts.
            webQuietStart = scrivoscenepreviewUnset;
            qint64 delay = deadline - now;
            // More than the whole limit can remain only if the clock went back. With a start of
            // 100000 and now 90000, 70000 would remain; restarting at now cuts it to 60000.
            if (delay > scrivoscenepreviewLimit) {
                webWaitStart = now;
                delay = scrivoscenepreviewLimit;
            }
            QTimer::singleShot(int(delay), this, &ScrivoScene::checkWebViewsLoading);
        } else if (webQuietStart == scrivoscenepreviewUnset) {
            webQuietStart = now;
            QTimer::singleShot(int(scrivoscenepreviewQuiet), this, &ScrivoScene::checkWebViewsLoading);
        } else {
            const qint64 quietEnd = webQuietStart + scrivoscenepreviewQuiet;
            // Quiet since 5000 and called at 5400, it waits another 600 ms. A remainder above 1000
            // again means the clock went back, and quiet restarts at now.
            if (now < quietEnd) {
                qint64 delay = quietEnd - now;
                if (delay > scrivoscenepreviewQuiet) {
                    webQuietStart = now;
                    delay = scrivoscenepreviewQuiet;
                }
                QTimer::singleShot(int(delay), this, &ScrivoScene::checkWebViewsLoading);
            } else {
                finish = true;
            }
        }
    }
    if (!finish)
        return;
    // Cleared before the signal, so a slot can start a new wait without this line wiping it.
    webWaitStart = scrivoscenepreviewUnset;
    emit webViewsDone();
}

} // namespace zt
