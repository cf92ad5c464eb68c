/*
 * Finds, decodes and measures the pictures of page items, answers clicks on image maps, and makes
 * scaled and tinted picture copies. Loading tries the local sources first and asks for a download
 * last; file decoding goes through the shared picture cache, which also keeps what is decoded
 * ahead. A null image alone does not tell failure from waiting, so callers read the pending and
 * wouldDownload flags with it. The best-image search builds on this: it first probes the normal,
 * high-resolution and reduced files without downloading, then decides which one to request.
 */
#include "scene/items/itemimages.h"

#include "common/paths/documentpaths.h"
#include "common/geometry/fitsize.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "common/pictures/picturecache.h"
#include "common/paths/itemmediafiles.h"
#include "document/documenthost.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QImageReader>
#include <QMap>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

namespace zt {

namespace {

// Empty when no document is open. The loaders compare an item's author with this name and request
// a missing media file only when the two are equal.
QString itemimagesDocumentAuthor()
{
    ScrivoFile *doc = currentDocument();
    return doc ? doc->document().createdBy : QString();
}

bool itemimagesPositive(const QSize &s)
{
    return s.width() > 0 && s.height() > 0;
}

// Whether a picture of that size keeps within the program's image limit. The
// pixel count decides, as for the picture strips the window inserts (a long
// strip within the limit's pixels is taken): the memory a decoded picture
// takes stays bounded as by the limit's sides.
bool itemimagesWithinLimit(const QSize &size)
{
    // A size without two positive sides gives no usable pixel count, so its sides are compared
    // instead; QSize(-1, -1) passes here, and callers that need a real size check that separately.
    const QSize limit = maxImageSize();
    if (size.width() <= 0 || size.height() <= 0)
        return size.width() <= limit.width() && size.height() <= limit.height();
    // Widened before multiplying because the product can exceed int: 50000 x 50000 is
    // 2,500,000,000, above 2,147,483,647.
    return qint64(size.width()) * size.height() <= qint64(limit.width()) * limit.height();
}

// A file of the media folder decoded only when its header keeps within the
// program's image limit; once per file while the picture cache keeps it.
QImage itemimagesDecode(const QString &file)
{
    return PictureCache::instance().decoded(file, [](const QString &path) {
        // The size is read before the reader decodes anything, so a picture over the limit ends as
        // a null image without its pixels being allocated.
        if (!itemimagesWithinLimit(readImageSize(path)))
            return QImage();
        QImageReader reader(path);
        // The format is taken from the file's content, so a picture whose suffix names another
        // format still decodes.
        reader.setDecideFormatFromContent(true);
        return reader.read();
    });
}

// The file of the relative path below the media base, empty when the path
// leaves it.
QString itemimagesFile(bool home, const QString &path)
{
    return itemMediaFilePath(home, path);
}

// An empty path, which stands for one outside the media base, and a folder both count as missing.
bool itemimagesExists(const QString &file)
{
    return !file.isEmpty() && QFileInfo(file).isFile();
}

} // namespace

// Tries in turn a resource, a web address, the host's filled image, the media folder, the home
// folder and a download. With wouldDownload set nothing is requested: the flag is raised and a
// null image returned. The flag is never lowered here, so the caller must start it at false. With
// pathOut set, a stored file is reported by its path and not decoded, and the returned image is
// null then too.
QImage loadItemImage(bool *pending, int priority, int pageId, int itemId, bool home, const QString &path,
                     const QString &author, QSize *fillSize, bool *wouldDownload, QString *pathOut)
{
    if (pending)
        *pending = false;
    if (path.startsWith(QLatin1String(":/")))
        return QImage(path);
    if (path.isEmpty())
        return QImage();
    // A picture at a web address comes from the download manager's copy: the
    // first call starts its download, and the item is refreshed when the copy
    // is there. The copy is only ever decoded as a picture.
    if (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        // A negative id names no item that could be refreshed once the copy arrives, and no path
        // is reported for a web picture, so neither case starts a download.
        if (itemId < 0 || pathOut)
            return QImage();
        // Raised without looking for a copy already fetched, so for a web picture it means only
        // that the download manager has to be asked.
        if (wouldDownload) {
            *wouldDownload = true;
            return QImage();
        }
        return loadWebAddressImage(pending, path, itemId);
    }
    // A filled image replaces the stored picture, so it must be looked for before the files;
    // otherwise the unfilled picture would be shown.
    if (SceneHost *host = sceneHost()) {
        const QImage filled = host->filledImage(itemId, home, path, fillSize);
        if (!filled.isNull())
            return filled;
    }
    const bool useHome = home || homeFolderState(author) == 1;
    const QString file = itemimagesFile(useHome, path);
    if (file.isEmpty())
        return QImage(); // outside the media folder (or no document open)
    if (itemimagesExists(file)) {
        if (pathOut) {
            *pathOut = file;
            return QImage();
        }
        return itemimagesDecode(file);
    }
    // A state below zero allows the home folder only as a second choice, after the first folder
    // has missed; state 1 has already chosen it above.
    if (!home && homeFolderState(author) < 0) {
        const QString homeFile = itemimagesFile(true, path);
        if (itemimagesExists(homeFile)) {
            if (pathOut) {
                *pathOut = homeFile;
                return QImage();
            }
            return itemimagesDecode(homeFile);
        }
    }
    if (author != itemimagesDocumentAuthor())
        return QImage();
    if (wouldDownload) {
        *wouldDownload = true;
        return QImage();
    }
    // Reached only when no local file was found and the caller accepts a download. An id of 0 or
    // less is sent as an empty requester list.
    const int r = fetchItemMediaFile(path, author, unsigned(priority), pageId,
                                     itemId > 0 ? QList<int>{itemId} : QList<int>());
    if (r == ItemFileInDocumentFolder || r == ItemFileInHomeCopy) {
        // The result tells which folder now holds the file, which may differ from the one searched
        // first, so the path is built again.
        const QString fetched = itemimagesFile(r != ItemFileInDocumentFolder, path);
        if (!itemimagesExists(fetched))
            return QImage();
        if (pathOut) {
            *pathOut = fetched;
            return QImage();
        }
        return itemimagesDecode(fetched);
    }
    // Only a started download sets pending. With other results the null image comes back with
    // pending false, which tells the caller there is nothing to wait for.
    if (r == ItemFileDownloadStarted && pending)
        *pending = true;
    return QImage();
}

// An empty local path is treated as a copy still on its way and sets pending. A null image with
// pending false therefore means that the copy is there but could not be decoded.
QImage loadWebAddressImage(bool *pending, const QString &url, int requesterId)
{
    if (pending)
        *pending = false;
    const QString local = fetchUrlFile(url, requesterId);
    if (local.isEmpty()) {
        if (pending)
            *pending = true;
        return QImage();
    }
    return itemimagesDecode(local);
}

// Fills the picture cache from several threads and returns only when every chosen file has been
// handled. The decoded images are dropped here and found again through the cache, so
// itemimagesDecode and the cache calls under it must remain callable from several threads at once.
void decodeItemImagesAhead(const QStringList &files)
{
    PictureCache &cache = PictureCache::instance();
    const qint64 budget = cache.budget();
    QStringList ahead;
    QSet<QString> seen;
    qint64 bytes = 0;
    for (const QString &file : files) {
        if (file.isEmpty() || seen.contains(file))
            continue;
        // Marked before the other checks, so a file listed twice is measured once and counted once
        // against the budget.
        seen.insert(file);
        if (cache.isKept(file))
            continue;
        const QSize size = readImageSize(file);
        if (!itemimagesPositive(size) || !itemimagesWithinLimit(size))
            continue;
        // Four bytes per pixel is the estimate. With a budget of 100,000,000 bytes, a 4000 x 3000
        // picture needs 48,000,000 and is skipped as over a quarter; 2000 x 1500 needs 12,000,000,
        // so eight fit and a ninth does not. The loop goes on after a skip because a smaller
        // picture later may still fit.
        const qint64 decoded = qint64(size.width()) * size.height() * 4;
        if (decoded > budget / 4 || bytes + decoded > budget)
            continue;
        bytes += decoded;
        ahead << file;
    }
    // One file costs the same here as in its item.
    if (ahead.size() > 1)
        QtConcurrent::blockingMap(ahead, [](QString &file) { itemimagesDecode(file); });
}

// Follows the search order of loadItemImage for stored files but reads sizes instead of decoding
// them. QSize(-1, -1) means unknown. As there, wouldDownload is only ever raised, so the caller
// must start it at false.
QSize itemImageSize(bool *pending, int priority, int pageId, int itemId, bool home, const QString &path,
                    const QString &author, QSize *fillSize, bool *wouldDownload)
{
    if (pending)
        *pending = false;
    // The header is enough for most formats; the resource is decoded in full only when the reader
    // cannot tell its size.
    if (path.startsWith(QLatin1String(":/")))
        return QImageReader(path).size().isValid() ? QImageReader(path).size() : QImage(path).size();
    if (path.isEmpty())
        return QSize(-1, -1);
    if (SceneHost *host = sceneHost()) {
        QSize natural;
        const QImage filled = host->filledImage(itemId, home, path, &natural);
        if (!filled.isNull()) {
            // fillSize receives the natural size reported by the host, while the return value is
            // the size of the filled image itself; the two may differ.
            if (fillSize)
                *fillSize = natural;
            if (itemimagesPositive(filled.size()))
                return filled.size();
        }
    }
    const bool useHome = home || homeFolderState(author) == 1;
    const QString file = itemimagesFile(useHome, path);
    if (file.isEmpty())
        return QSize(-1, -1);
    QSize size(-1, -1);
    if (itemimagesExists(file))
        size = readImageSize(file);
    if (itemimagesPositive(size) || home)
        return size;
    if (!itemimagesExists(file) && homeFolderState(author) < 0) {
        const QString homeFile = itemimagesFile(true, path);
        if (itemimagesExists(homeFile))
            return readImageSize(homeFile);
    }
    // A file that exists but gives no usable size is not requested again; a download is considered
    // only for a missing file whose author is the document's.
    if (itemimagesExists(file) || author != itemimagesDocumentAuthor())
        return size;
    if (wouldDownload) {
        *wouldDownload = true;
        return size;
    }
    const int r = fetchItemMediaFile(path, author, unsigned(priority), pageId,
                                     itemId > 0 ? QList<int>{itemId} : QList<int>());
    if (r == ItemFileInDocumentFolder || r == ItemFileInHomeCopy) {
        const QString fetched = itemimagesFile(r != ItemFileInDocumentFolder, path);
        if (itemimagesExists(fetched))
            return readImageSize(fetched);
    } else if (r == ItemFileDownloadStarted && pending) {
        *pending = true;
    }
    return size;
}

// For a wanted 800 x 600, a picture of 1000 x 500 is enough with anyDimension, since its width
// suffices, and too small without it.
bool isPictureBigEnough(const QSize &size, int wantWidth, int wantHeight, bool anyDimension)
{
    if (anyDimension)
        return size.width() >= wantWidth || size.height() >= wantHeight;
    return size.width() >= wantWidth && size.height() >= wantHeight;
}

// Prefers the item already on the shown page, so that the caller gets the picture that item holds
// or loads. Only when no picture item there has the id is the search made from the given paths.
QImage itemImageById(bool *pending, signed char *level, int pageId, int wantWidth, int wantHeight,
                     bool anyDimension, int itemId, bool home, const QString &path, const QString &highresPath,
                     const QString &author)
{
    PageShowHost *host = pageShowHost();
    if (ScrivoScene *scene = host ? host->pageScene() : nullptr) {
        // Descending order visits the topmost item first, so if several picture items share the
        // id, the topmost one answers.
        const QList<QGraphicsItem *> all = scene->items(Qt::DescendingOrder);
        for (QGraphicsItem *item : all) {
            auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item);
            if (!picture || picture->id != itemId)
                continue;
            const QImage image = picture->ensureImage(pending, wantWidth, wantHeight, anyDimension, true);
            // Read after ensureImage, which may load a different picture, so that the level
            // belongs to the image returned.
            if (level)
                *level = picture->pictureLevel();
            return image;
        }
    }
    return loadBestImage(pending, level, nullptr, pageId, wantWidth, wantHeight, anyDimension, true, itemId, home,
                         path, highresPath, author);
}

// The level is 1 for the high-resolution file, 0 for the normal picture and -1 for the reduced
// copy; it keeps the caller's value when no image is found. An image may come back with pending
// true: it is to be shown while a better one is downloaded.
QImage loadBestImage(bool *pending, signed char *level, QSize *naturalSize, int pageId, int wantWidth,
                     int wantHeight, bool anyDimension, bool allowHighRes, int itemId, bool home,
                     const QString &path, const QString &highresPath, const QString &author)
{
    // Output pointers left null are redirected to locals, so the code below can write through them
    // without testing each time.
    bool localPending = false;
    if (!pending)
        pending = &localPending;
    signed char localLevel = 0;
    if (!level)
        level = &localLevel;
    QSize localNatural(-1, -1);
    if (!naturalSize)
        naturalSize = &localNatural;
    *pending = false;
    // A raised flag says that the file is not at hand and would have to be requested. The probes
    // pass page 0 because, with such a flag given, they return before the page is used; their
    // pending result goes to ignored.
    bool normalWould = false;
    bool highWould = false;
    bool lowWould = false;
    bool highFailed = false;
    bool ignored = false;

    // The high-resolution file as the last resort for a picture too small, or
    // for none at all.
    auto upgrade = [&](const QImage &found, int priority) -> QImage {
        if (highresPath.isEmpty())
            return found;
        // While the high-resolution file has not failed a probe, it is loaded, or its download
        // started, here.
        if (!highFailed) {
            const QImage high = loadItemImage(pending, priority, pageId, itemId, home, highresPath, author);
            if (!high.isNull()) {
                *level = 1;
                return high;
            }
        } else if (highWould) {
            // The probe found the file missing, so this call is made for the download it starts
            // and for pending; its image is not used. A file that failed without needing a
            // download is not tried again.
            loadItemImage(pending, priority, pageId, itemId, home, highresPath, author);
        }
        return found;
    };

    if (!highresPath.isEmpty()) {
        if (SceneHost *host = sceneHost()) {
            const QImage filled = host->filledImage(itemId, home, highresPath, naturalSize);
            if (!filled.isNull()) {
                *level = 1;
                return filled;
            }
        }
        // Sizes below 2 ask for no particular resolution. With anyDimension one such side is
        // enough: 1 x 600 would be met by any picture at least one pixel wide, so the comparison
        // would say nothing.
        const bool noRealSize = (wantWidth < 2 && wantHeight < 2)
                                || (anyDimension && (wantWidth < 2 || wantHeight < 2));
        if (allowHighRes && !noRealSize) {
            *naturalSize = itemImageSize(&ignored, betterPicturePriority, 0, itemId, home, path, author, nullptr,
                                         &normalWould);
            // A normal picture that is missing has no positive size and so counts as too small,
            // which lets a high-resolution file already at hand win before anything is downloaded.
            if (!itemimagesPositive(*naturalSize)
                || !isPictureBigEnough(*naturalSize, wantWidth, wantHeight, anyDimension)) {
                const QImage high = loadItemImage(&ignored, betterPicturePriority, 0, itemId, home, highresPath,
                                                  author, nullptr, &highWould);
                if (!high.isNull()) {
                    *level = 1;
                    return high;
                }
                highFailed = true;
            }
        }
    }

    // Skipped when the size probe has already shown that the normal picture needs a download.
    if (!normalWould) {
        const QImage normal =
            loadItemImage(&ignored, betterPicturePriority, 0, itemId, home, path, author, nullptr, &normalWould);
        if (itemimagesPositive(normal.size())) {
            *naturalSize = normal.size();
            *level = 0;
            // Without allowHighRes the normal picture is final at any size. Otherwise a 400 x 300
            // picture for a wanted 800 x 600 goes to upgrade, which gives it back if the larger
            // file is not at hand.
            if (!allowHighRes || isPictureBigEnough(normal.size(), wantWidth, wantHeight, anyDimension))
                return normal;
            return upgrade(normal, betterPicturePriority);
        }
    }

    // Resources and pictures at web addresses have no reduced copy beside them.
    const bool noLowCopy = path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                           || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QString lowPath = noLowCopy ? QString() : lowResPath(path);
    const QImage low = lowPath.isEmpty() ? QImage()
                                         : loadItemImage(&ignored, betterPicturePriority, 0, itemId, home, lowPath,
                                                         author, nullptr, &lowWould);
    if (itemimagesPositive(low.size())) {
        *level = -1;
        if (isPictureBigEnough(low.size(), wantWidth, wantHeight, anyDimension))
            return low;
        // The reduced copy is too small and the normal picture missing, so the real request is
        // made now, with the page and a pending flag of its own. The copy is shown until the
        // download ends.
        if (normalWould) {
            bool queued = false;
            const QImage normal =
                loadItemImage(&queued, betterPicturePriority, pageId, itemId, home, path, author);
            if (itemimagesPositive(normal.size())) {
                *naturalSize = normal.size();
                *level = 0;
                return normal;
            }
            if (queued) {
                *pending = true;
                return low;
            }
        }
        return upgrade(low, betterPicturePriority);
    }

    if (!highresPath.isEmpty() && !highFailed) {
        const QImage high =
            loadItemImage(&ignored, betterPicturePriority, 0, itemId, home, highresPath, author, nullptr, &highWould);
        if (!high.isNull()) {
            // The high-resolution file can be shown at once, so the missing normal picture is
            // requested only at background priority and pending stays false.
            if (normalWould)
                fetchItemMediaFile(path, author, unsigned(backgroundPicturePriority), 0,
                                   itemId > 0 ? QList<int>{itemId} : QList<int>());
            *level = 1;
            return high;
        }
        highFailed = true;
    }
    // Nothing can be shown. A download already under way (of the copy, the
    // normal picture or the high-resolution file, in this order) is raised and
    // waited for; only when none is, the copy's or the normal picture's is
    // started.
    const QList<int> requesters = itemId > 0 ? QList<int>{itemId} : QList<int>();
    // Asks only about files a probe found missing. The calls below are joined by a
    // short-circuiting or, so the first download found under way is raised and the later ones are
    // left as they are.
    const auto underWay = [&](bool would, const QString &file, int priority) {
        return would && !file.isEmpty()
               && raiseItemMediaFile(file, author, unsigned(priority), pageId, requesters) == ItemFileDownloadStarted;
    };
    if (underWay(lowWould, lowPath, lowResNothingShownPriority) || underWay(normalWould, path, normalNothingShownPriority)
        || underWay(highWould, highresPath, nothingShownPriority)) {
        *pending = true;
        return QImage();
    }
    if (lowWould) {
        bool queued = false;
        const QImage got = loadItemImage(&queued, lowResNothingShownPriority, pageId, itemId, home, lowPath, author);
        if (queued) {
            *pending = true;
            return QImage();
        }
        if (itemimagesPositive(got.size())) {
            *level = -1;
            return got;
        }
    }
    if (normalWould) {
        bool queued = false;
        const QImage got = loadItemImage(&queued, normalNothingShownPriority, pageId, itemId, home, path, author);
        if (queued) {
            *pending = true;
            return QImage();
        }
        if (itemimagesPositive(got.size())) {
            *naturalSize = got.size();
            *level = 0;
            return got;
        }
    }
    // By now a high-resolution path has always failed its probe, so this can only start its
    // download, if one is needed, and return a null image.
    return upgrade(QImage(), nothingShownPriority);
}

// Item types that an image map click opens in the detail window; for other types the item's own
// action runs instead.
bool hasItemDetail(const QString &type)
{
    static const QStringList types{QStringLiteral("note"),    QStringLiteral("text"),   QStringLiteral("image"),
                                   QStringLiteral("timeline"), QStringLiteral("model3d"), QStringLiteral("mathml"),
                                   QStringLiteral("web"),      QStringLiteral("qr")};
    return types.contains(type);
}

// Returns whether the click changed the current page, not whether a region was hit. Target group 0
// holds items and group 1 script action groups. The hit region is a pointer into maps, so the list
// must stay unchanged during the call.
bool imageMapClicked(FreeHandScene *scene, int mode, const QList<Region> &maps, const QPointF &point)
{
    SceneHost *host = sceneHost();
    if (host && host->itemActionsSuppressed())
        return false;
    ScrivoFile *doc = currentDocument();
    const int pageBefore = doc ? doc->actPageId() : -1;
    const Region *hit = regionAt(maps, mode, point);
    if (!hit)
        return false;
    const QList<int> itemIds = targetsOfGroup(hit->actions, 0);
    // Script action groups run only when the region has no item targets, and then just the first
    // of them.
    if (itemIds.isEmpty()) {
        const QList<int> groups = targetsOfGroup(hit->actions, 1);
        if (!groups.isEmpty() && host)
            host->scriptActionGroup(groups.first());
    }
    // Several actions always lead to the detail sequence. A single item does so if its type has a
    // detail and, when it is on the page, only if the region is numbered; an unnumbered region
    // runs the action of the item on the page.
    bool detailSequence = hit->actions.size() > 1;
    if (hit->actions.size() == 1 && hit->actions.first().group == 0) {
        const int id = hit->actions.first().targetId;
        GraphicsFileItem *onPage = scene ? scene->fileItemById(id) : nullptr;
        if (onPage) {
            if (hit->ord != 0 && hasItemDetail(onPage->FileItem::type))
                detailSequence = true;
            else
                onPage->doAction(true);
        } else {
            const FileItem row = ScrivoFile::selectItemsById(id);
            if (hasItemDetail(row.type)) {
                detailSequence = true;
            } else if (!row.type.isEmpty() && scene) {
                // The target is not on this page, so an item is built from its row to perform the
                // action. It stays in the scene, hidden, afterwards; an object of another class is
                // deleted at once.
                QGraphicsItem *made = createSceneItem(scene, row);
                if (auto *stored = dynamic_cast<GraphicsFileItem *>(made)) {
                    made->setVisible(false);
                    stored->doAction(true);
                } else {
                    delete made;
                }
            }
        }
    }
    if (detailSequence) {
        QList<const Region *> sequence;
        // Order 0 means the region belongs to no sequence, so its details are shown alone.
        if (hit->ord == 0) {
            sequence.append(hit);
        } else {
            // The map sorts by order number and keeps the first region of each. Regions numbered
            // 3, 1, 3, 2 with the same action type give 1, 2, 3, with the earlier of the two
            // numbered 3.
            QMap<int, const Region *> byOrder;
            for (const Region &r : maps) {
                if (r.actionType != hit->actionType || r.ord == 0 || byOrder.contains(r.ord))
                    continue;
                byOrder.insert(r.ord, &r);
            }
            sequence = byOrder.values();
        }
        // One description per region, with all its (target, kind) pairs, so
        // that a region of several items becomes one entry and its sound goes
        // with it.
        QList<QList<QPair<int, int>>> regions;
        int start = 0;
        bool hitSeen = false;
        for (const Region *r : sequence) {
            const QList<int> rIds = targetsOfGroup(r->actions, 0);
            if (rIds.isEmpty())
                continue;
            // A lone item without a detail view would make an empty step; regions with several
            // items are kept without checking their types.
            if (rIds.size() == 1 && !hasItemDetail(ScrivoFile::itemType(rIds.first())))
                continue;
            // The map may hold an equal region in place of the clicked one, so one with the same
            // order and content is accepted too.
            if (r == hit || (r->ord == hit->ord && r->sameContent(*hit))) {
                // Taken before the region is appended, so it is the index in the filtered list. If
                // the third region was clicked and the first was left out, start is 1.
                if (!hitSeen)
                    start = regions.size();
                hitSeen = true;
            }
            QList<QPair<int, int>> pairs;
            for (const RegionAction &action : r->actions)
                pairs.append(qMakePair(action.targetId, action.group));
            regions.append(pairs);
        }
        if (!hitSeen)
            start = 0;
        if (!regions.isEmpty() && host)
            host->showItemDetails(regions, start);
    }
    // The document is fetched again because the action may have changed which one is open; -1
    // stands for none, as before the click.
    ScrivoFile *after = currentDocument();
    return (after ? after->actPageId() : -1) != pageBefore;
}

// When a copy is stored, result names it and fullSizePath the original. When none is needed or
// storing fails, result is the original path, fullSizePath is cleared and scaledOut is a null
// image, so an empty fullSizePath tells that there is no copy. A maxSize with a side below 1 means
// no scaling.
void scaledImageCopy(QString *result, QString *fullSizePath, const QSize &maxSize, bool home,
                     const QString &path, const QImage &image, QImage *scaledOut)
{
    QString newPath;
    QImage scaled;
    if (maxSize.width() >= 1 && maxSize.height() >= 1
        && (image.width() > maxSize.width() || image.height() > maxSize.height())) {
        const QSize newSize = fitSize(image.width(), image.height(), maxSize.width(), maxSize.height());
        scaled = image.scaled(newSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Both kinds of slash are accepted, and the stored path uses forward ones. If fitSize
        // gives 1000 x 750, pics\a.jpg leads to the name a_1000x750.png in the folder pics.
        const QString normalized = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int slash = normalized.lastIndexOf(QLatin1Char('/'));
        const QString folderPart = slash >= 0 ? normalized.left(slash + 1) : QString();
        // The copy goes beside the picture, and only inside the media folder.
        const QString folderFile = folderPart.isEmpty() ? QString() : itemMediaFilePath(home, folderPart.chopped(1));
        const QString base = mediaBaseDir(home);
        const bool folderOk = !base.isEmpty() && (folderPart.isEmpty() || !folderFile.isEmpty());
        // A failed scaling gives a null image whose size differs from newSize, so nothing is
        // written then.
        if (scaled.size() == newSize && folderOk) {
            const QString folder = folderPart.isEmpty() ? base : folderFile;
            const QString name = QFileInfo(normalized).completeBaseName()
                                 + QStringLiteral("_%1x%2.png").arg(newSize.width()).arg(newSize.height());
            if (QDir().mkpath(folder)) {
                const QString stored = saveImageCopyAsPng(name, scaled, QDir(folder));
                // The name is taken from the path that saving returned, not from the one
                // requested, so the reference matches the file on disk.
                if (!stored.isEmpty())
                    newPath = folderPart + QFileInfo(stored).fileName();
            }
        }
    }
    if (!newPath.isEmpty()) {
        if (result)
            *result = newPath;
        if (fullSizePath)
            *fullSizePath = path;
        if (scaledOut)
            *scaledOut = scaled;
    } else {
        if (result)
            *result = path;
        if (fullSizePath)
            fullSizePath->clear();
        if (scaledOut)
            *scaledOut = QImage();
    }
}

// Makes three copies, each with one colour channel raised to full and the others kept. The pixel
// 0xff102030 becomes 0xffff2030, 0xff10ff30 and 0xff1020ff. On failure the outputs are left
// untouched.
bool loadImageWithTints(const QString &file, QImage *red, QImage *green, QImage *blue)
{
    QImage source(file);
    if (source.isNull())
        return false;
    // Indexed and other formats have no 32-bit pixels to OR into.
    if (source.format() != QImage::Format_ARGB32 && source.format() != QImage::Format_RGB32)
        source = source.convertToFormat(QImage::Format_ARGB32);
    // These images start with undefined pixels; the loops must therefore write every one of them.
    QImage g(source.size(), source.format());
    QImage b(source.size(), source.format());
    for (int x = 0; x < source.width(); ++x) {
        for (int y = 0; y < source.height(); ++y) {
            // Read before the source is overwritten with the red version, so that green and blue
            // are made from the original colour.
            const QRgb p = source.pixel(x, y);
            source.setPixel(x, y, p | 0xff0000u);
            g.setPixel(x, y, p | 0x00ff00u);
            b.setPixel(x, y, p | 0x0000ffu);
        }
    }
    if (red)
        *red = source;
    if (green)
        *green = g;
    if (blue)
        *blue = b;
    return true;
}

// QPixmap needs a running GUI application; code outside the GUI thread should use the QImage
// variant.
bool loadPixmapWithTints(const QString &file, QPixmap *red, QPixmap *green, QPixmap *blue)
{
    QImage r, g, b;
    if (!loadImageWithTints(file, &r, &g, &b))
        return false;
    if (red)
        *red = QPixmap::fromImage(r);
    if (green)
        *green = QPixmap::fromImage(g);
    if (blue)
        *blue = QPixmap::fromImage(b);
    return true;
}

// The order of the tests matters: a signed-in user who is also the document's author gets None,
// not Green. With no document open the document author is empty and matches no author that reaches
// that test.
OwnerTint ownerTint(const QString &author)
{
    if (author.isEmpty())
        return OwnerTint::Blue;
    if (author == itemimagesDocumentAuthor())
        return OwnerTint::None;
    if (author == signedInLogin())
        return OwnerTint::Green;
    return OwnerTint::Red;
}

} // namespace zt
