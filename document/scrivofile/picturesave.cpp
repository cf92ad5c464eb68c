// The save's picture work: pictures painted, filled or made translucent in the
// window are written into the files of their items. Files of the current media
// base are overwritten; files that lie in the other base are copied as new
// files under "images/user_images", and the item's row names the copies.
#include "document/scrivofile.h"

#include "common/files/folders.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "document/documenthost.h"
#include "document/files/mediarelocation.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cmath>

namespace zt {

namespace {

int pictureSaveRound(double value)
{
    return int(std::round(value));
}

// The file a stored path names below the media base, the one the item's
// picture was read from: "\" is a separator and the letter case is the disk's
// (resolveStoredPath); a path that names no file yet stays as written, with
// "/". Empty for a path that is absolute or climbs out of the base.
QString pictureSaveTarget(const QString &base, const QString &stored)
{
    const QString found = resolveStoredPath(base, stored);
    if (!found.isEmpty())
        return found;
    const QString path = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || isWindowsAbsolutePath(path)
        || path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return QString();
    return base + path;
}

// Writes the picture over the file the stored path names, never through a
// link and never outside the base.
bool pictureSaveOver(const QImage &image, const QString &base, const QString &stored)
{
    const QString path = pictureSaveTarget(base, stored);
    return !path.isEmpty() && saveImageInsideFolder(image, base, path);
}

// A new file in the folder named after the replaced one; empty when it could
// not be written.
QString pictureSaveNewFile(const QImage &image, const QString &base, const QString &folder, const QString &replaced)
{
    const QString name = QFileInfo(QString(replaced).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const QString path = withSafeFileName(folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("image.png") : name));
    if (!saveImageInsideFolder(image, base, path))
        return QString();
    return QStringLiteral("images/user_images/") + QFileInfo(path).fileName();
}

} // namespace

bool ScrivoFile::writePictureEdits()
{
    DocumentHost *host = documentHost();
    // The window's edits belong to the document it shows, not to a copy or
    // another document committed meanwhile.
    if (!host || currentDocument() != this)
        return true;
    const QString login = host->loginSession().login;
    const QList<PictureWork> work = host->pendingPictureWork(login);
    if (work.isEmpty()) {
        host->pictureWorkDone({});
        return true;
    }
    const bool inHome = homeFolderMode() != 0;
    const QString base = mediaBaseDir(inHome);
    QList<int> kept;
    bool folderTried = false;
    bool folderMade = false;
    const QString userImages = base + QStringLiteral("images/user_images");
    for (int i = work.size() - 1; i >= 0; --i) {
        const PictureWork &entry = work.at(i);
        const QString pictureFile = entry.item.pictureFile();
        QImage image;
        image.loadFromData(entry.png, "PNG");
        if (image.width() < 1 || image.height() < 1)
            continue;
        if (entry.kind == PictureWork::LowRes) {
            if (!pictureSaveOver(image, base, lowResPath(pictureFile))) {
                kept << entry.itemId;
                m_unstored << tr("upravený obrázek %1").arg(QDir::toNativeSeparators(lowResPath(pictureFile)));
            }
            continue;
        }
        QSize target;
        if (entry.kind == PictureWork::HighRes) {
            target = QSize(entry.width, entry.height);
            if (target.width() < 1 || target.height() < 1) {
                target = QSize();
                const QSize picture = readImageSize(resolveStoredPath(base, pictureFile));
                const QSize high = readImageSize(resolveStoredPath(base, entry.item.highresImg));
                if (picture.isValid() && high.isValid() && high.width() > 0 && high.height() > 0) {
                    const double fx = double(picture.width()) / high.width();
                    const double fy = double(picture.height()) / high.height();
                    target = QSize(std::max(1, pictureSaveRound(fx * image.width())),
                                   std::max(1, pictureSaveRound(fy * image.height())));
                }
            }
        }
        const bool hasTarget = target.width() >= 1 && target.height() >= 1;
        const QImage scaled = hasTarget && entry.kind == PictureWork::HighRes
            ? image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            : QImage();
        if (entry.item.home == inHome) {
            bool written;
            if (entry.kind == PictureWork::Main) {
                written = pictureSaveOver(image, base, pictureFile);
            } else {
                written = pictureSaveOver(image, base, entry.item.highresImg);
                if (written && hasTarget && scaled.size() == target)
                    written = pictureSaveOver(scaled, base, pictureFile);
            }
            if (!written) {
                kept << entry.itemId;
                m_unstored << tr("upravený obrázek %1").arg(QDir::toNativeSeparators(pictureFile));
                continue;
            }
            touchItem(entry.itemId);
            continue;
        }
        if (!folderTried) {
            folderTried = true;
            folderMade = makePathOrWarn(userImages);
        }
        if (!folderMade) {
            kept << entry.itemId;
            m_unstored << tr("upravený obrázek %1").arg(QDir::toNativeSeparators(pictureFile));
            continue;
        }
        if (!FileItemCache::isPictureType(entry.item.type)) {
            QString preview = pictureSaveNewFile(image, base, userImages, pictureFile);
            if (preview.isEmpty()) {
                kept << entry.itemId;
                m_unstored << tr("upravený obrázek %1").arg(QDir::toNativeSeparators(pictureFile));
                continue;
            }
            FileItemCache moved = entry.item;
            MirrorUtils::relocateItemMedia(moved);
            setItemPrevImg(entry.itemId, inHome, preview);
            if (moved.home == inHome) {
                if (moved.src != entry.item.src) {
                    QString src = moved.src;
                    QString none;
                    setItemSourceAndHighres(entry.itemId, inHome, src, none);
                } else {
                    host->itemSourceChanged(entry.itemId, inHome, moved.src, moved.highresImg);
                }
            }
            continue;
        }
        QString newSrc;
        QString newHigh;
        if (entry.kind == PictureWork::Main) {
            newSrc = pictureSaveNewFile(image, base, userImages, pictureFile);
        } else {
            newHigh = pictureSaveNewFile(image, base, userImages, entry.item.highresImg);
            // Without a target size the normal picture stays the one it was.
            newSrc = newHigh.isEmpty() ? QString()
                     : (hasTarget && scaled.size() == target) ? pictureSaveNewFile(scaled, base, userImages, pictureFile)
                                                             : pictureSaveNewFile(image, base, userImages, pictureFile);
        }
        if (newSrc.isEmpty()) {
            kept << entry.itemId;
            m_unstored << tr("upravený obrázek %1").arg(QDir::toNativeSeparators(pictureFile));
            continue;
        }
        setItemSourceAndHighres(entry.itemId, inHome, newSrc, newHigh);
    }
    host->pictureWorkDone(kept);
    return kept.isEmpty();
}

} // namespace zt
