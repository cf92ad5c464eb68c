// The preview of a jump's target page: while the mouse rests on a jump item, a
// tool-tip request over the page shows a small picture of that page beside
// the pointer instead of the tool tip.

#include "scene/freehand/freehandscene.h"

#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "document/content/webitemtemplatepage.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsSceneHelpEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmapCache>
#include <QScreen>
#include <QToolTip>

namespace zt {

namespace {

// Returns a null pixmap for an empty path or a file that can't be loaded. A failed load is not
// cached, so the next call tries the disk again.
QPixmap freehandscenepreviewCached(const QString &path)
{
    QPixmap picture;
    if (path.isEmpty())
        return picture;
    if (!QPixmapCache::find(path, &picture) && picture.load(path))
        QPixmapCache::insert(path, picture);
    return picture;
}

// The picture of the exercise template of the page's first web item that has
// one.
QPixmap freehandscenepreviewTemplate(int pageId)
{
    const QList<FileItem> webItems = ScrivoFile::findItems(-1, pageId, QStringLiteral("web"), QString(), QString());
    for (const FileItem &row : webItems) {
        const QString normalized = normalizeSlashPath(row.src);
        // Only paths relative to the media directory are followed.
        if (normalized.isEmpty() || QDir::isAbsolutePath(normalized))
            continue;
        const QString base = mediaBaseDir(row.home);
        QString path = resolveStoredPath(base, row.src);
        // Joined without a separator, so this counts on base ending in a slash.
        if (path.isEmpty())
            path = base + normalized;
        // An item whose file is missing or lies outside its media directory is skipped, and the
        // next web item gets its turn.
        if (!QFileInfo::exists(path) || !isInsideDir(QFileInfo(path).absoluteFilePath(), QDir(base)))
            continue;
        const QString name = webItemTemplatePage(path, row.id);
        if (name.isEmpty())
            continue;
        // A name without a picture in the resources gives a null pixmap, and the search goes on.
        const QPixmap picture(QStringLiteral(":/prev/resources/images/prev_") + name + QStringLiteral(".png"));
        if (!picture.isNull())
            return picture;
    }
    return QPixmap();
}

} // namespace

void FreeHandScene::setHoverPagePreview(int itemId, int pageOrd)
{
    m_hoverItemId = itemId;
    m_hoverPageOrd = pageOrd;
}

// The id check covers a late clear: when item 8 has already set its page and item 5 then clears,
// nothing happens and item 8 keeps its page.
void FreeHandScene::clearHoverPagePreview(int itemId)
{
    if (itemId != m_hoverItemId)
        return;
    m_hoverItemId = -1;
    m_hoverPageOrd = -1;
    // Deletion waits for the event loop, while the pointer is reset at once so that the next
    // request can build a new popup.
    if (m_pagePreviewPopup)
        m_pagePreviewPopup->deleteLater();
    m_pagePreviewPopup = nullptr;
}

QLabel *FreeHandScene::pagePreviewPopup() const
{
    return m_pagePreviewPopup;
}

// Tries the page's category icon first, then its stored preview, and the template picture last,
// for pages marked as exercises only.
QPixmap FreeHandScene::hoverPagePreview() const
{
    ScrivoFile *document = currentDocument();
    if (!document || m_hoverPageOrd < 0)
        return QPixmap();
    const int pageId = document->pageIdByOrd(m_hoverPageOrd);
    if (pageId < 0)
        return QPixmap();
    QPixmap picture = freehandscenepreviewCached(document->pageCategoryIcon(pageId));
    if (picture.isNull())
        picture = QPixmap::fromImage(ScrivoFile::pagePreview(pageId));
    if (picture.isNull()) {
        const PageCacheRecord *record = document->pageRecord(pageId);
        if (record && record->exc)
            picture = freehandscenepreviewTemplate(pageId);
    }
    return picture;
}

bool FreeHandScene::showHoverPagePreview(QGraphicsSceneHelpEvent *event)
{
    // While the popup is up, further requests build no second one, and true keeps the normal tool
    // tips away.
    if (m_pagePreviewPopup)
        return true;
    if (m_hoverPageOrd < 0)
        return false;
    const QPixmap picture = hoverPagePreview();
    if (picture.isNull())
        return false;
    // An empty text hides a tool tip that is still showing.
    QToolTip::showText(event->screenPos(), QString());
    // The label has no parent, so it lives until clearHoverPagePreview() or the scene's destructor
    // deletes it.
    auto *popup = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    // Fits the picture into 120 by 120 with its proportions kept: 400 by 300 becomes 120 by 90.
    // Smaller pictures are enlarged.
    popup->setPixmap(picture.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    popup->adjustSize();
    QPoint at = event->screenPos();
    QScreen *screen = QGuiApplication::screenAt(at);
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QSize size = popup->size();
    // Flips to the left only when the right side is too narrow and the left has room. With a right
    // edge of 1919, a width of 120 and the pointer at 1850, the popup starts at 1731 and ends at
    // the pointer.
    if (room.isValid() && at.x() + size.width() > room.right() && at.x() - size.width() >= room.left())
        at.rx() -= size.width() - 1;
    // Normally 16 pixels below the pointer, above it when the bottom is too near. With a bottom of
    // 1079, a height of 90 and the pointer at 1000, it moves up to 895. When no screen is found,
    // neither flip applies.
    if (room.isValid() && at.y() + 16 + size.height() > room.bottom() && at.y() - size.height() - 15 >= room.top())
        at.ry() -= size.height() + 15;
    else
        at.ry() += 16;
    popup->move(at);
    popup->show();
    m_pagePreviewPopup = popup;
    event->accept();
    return true;
}

void FreeHandScene::helpEvent(QGraphicsSceneHelpEvent *event)
{
    if (!showHoverPagePreview(event))
        QGraphicsScene::helpEvent(event);
}

} // namespace zt
