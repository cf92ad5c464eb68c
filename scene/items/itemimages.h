#pragma once
// The pictures of page items: finding and loading the file of an item's
// picture (normal picture, high-resolution file, low-resolution copy, resource,
// fill-tool bitmap), choosing among them for the size the item is shown at,
// asking for missing files, reading sizes from file headers, scaled-down copies
// of new pictures, clicks and drops on image maps, and the tinted symbols that
// show who made an item. GUI thread only.
//
// Picture paths of rows are relative to the document's media folder; they are
// confined to it (a ":/" resource excepted): an absolute or climbing path loads
// nothing. A file larger than the program's image limit is not decoded.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>

namespace zt {

class FreeHandScene;
struct Region;

// Priorities of download requests; larger is more urgent.
constexpr int lowResNothingShownPriority = 0x4000002;
constexpr int normalNothingShownPriority = 0x4000001;
constexpr int nothingShownPriority = 0x4000000;
constexpr int betterPicturePriority = 0x2000000;
constexpr int backgroundPicturePriority = 0x1000000;

// One file of an item. pending: a download of it was queued. fillSize: the
// natural size stored with a fill-tool bitmap. wouldDownload given: a missing
// file of the document's author only sets it, nothing is asked for. pathOut
// given: an existing file is only located (its path reported, a null image).
QImage loadItemImage(bool *pending, int priority, int pageId, int itemId, bool home, const QString &path,
                     const QString &author, QSize *fillSize = nullptr, bool *wouldDownload = nullptr,
                     QString *pathOut = nullptr);
// The download manager's copy of a picture at a web address, for the requester
// (an item id, or a negative id for an item that is not stored): decoded when
// it is there; otherwise its download is asked for and pending set.
QImage loadWebAddressImage(bool *pending, const QString &url, int requesterId);
// Decodes the picture files of a page to be built side by side on the worker
// threads, into the picture cache, so that its picture items find them there
// instead of decoding one after another on this thread. Only files the cache
// keeps are decoded ahead (a whole decoded file within a quarter of its
// budget, all of them within the budget); the others are left to their items.
void decodeItemImagesAhead(const QStringList &files);
// The same search giving the file's size from its header; (-1, -1) for none.
QSize itemImageSize(bool *pending, int priority, int pageId, int itemId, bool home, const QString &path,
                    const QString &author, QSize *fillSize = nullptr, bool *wouldDownload = nullptr);

// Whether a picture of that size serves a wanted size: with anyDimension one
// side reaching its wanted length is enough, otherwise both must.
bool isPictureBigEnough(const QSize &size, int wantWidth, int wantHeight, bool anyDimension);

// The best picture available for the wanted size, with the level it came from
// (1 high-resolution, 0 normal, -1 low-resolution copy) and the normal
// picture's size when it was read.
QImage loadBestImage(bool *pending, signed char *level, QSize *naturalSize, int pageId, int wantWidth,
                     int wantHeight, bool anyDimension, bool allowHighRes, int itemId, bool home,
                     const QString &path, const QString &highresPath, const QString &author);

// The picture of the item with that id: the live picture item of the window's
// page scene when it shows the item (no file is read again), otherwise the best
// of its picture files for the wanted size, the high-resolution one allowed.
// level: 1 high-resolution, 0 normal, -1 low-resolution copy.
QImage itemImageById(bool *pending, signed char *level, int pageId, int wantWidth, int wantHeight,
                     bool anyDimension, int itemId, bool home, const QString &path, const QString &highresPath,
                     const QString &author);

// Types that have a detail window.
bool hasItemDetail(const QString &type);

// The image-map action at a point in picture coordinates: mode 0 for clicks,
// 1 for drops, on the maps of an item of the scene. True when the action
// changed the current page.
bool imageMapClicked(FreeHandScene *scene, int mode, const QList<Region> &maps, const QPointF &point);

// A new picture larger than maxSize gets a scaled copy beside it, named after
// it with "_<w>x<h>.png": result is then the copy's path and fullSizePath the
// given one; otherwise result is the given path and fullSizePath empty. The
// copy stays inside the media folder.
void scaledImageCopy(QString *result, QString *fullSizePath, const QSize &maxSize, bool home,
                     const QString &path, const QImage &image, QImage *scaledOut = nullptr);

// The icon of the file with its red, green and blue channel set to full in
// three copies (every pixel OR 0xff0000, 0x00ff00, 0x0000ff). The first copy
// comes from the loaded picture itself. Pictures of other formats (an indexed
// PNG) are converted to 32-bit ARGB first. False when the file does not load.
bool loadImageWithTints(const QString &file, QImage *red, QImage *green, QImage *blue);
bool loadPixmapWithTints(const QString &file, QPixmap *red, QPixmap *green, QPixmap *blue);

// Which symbol an item of that author shows: blue for no author, untinted for
// the document's author, green for the signed-in login, red for anybody else
// (compared exactly, in this order).
enum class OwnerTint { Blue, None, Green, Red };
OwnerTint ownerTint(const QString &author);

} // namespace zt
