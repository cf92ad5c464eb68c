/*
 * Brings pictures into the document's folders and returns the stored name or path, or an empty
 * string when nothing usable came of it. The usual path is: open the user's file, get its size or
 * its pixels, then either keep the original file, in place or as a copy, or scale it and store the
 * result as PNG. PNG storing compares encoded bytes with files already there, so importing the
 * same picture again can reuse the earlier copy. Overloads taking a name open the file and pass it
 * on, so that the later steps work on one opened file.
 */
#include "common/pictures/importimage.h"

#include "common/paths/documentpaths.h"
#include "common/files/filecompare.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/imagesize.h"
#include "common/files/importfiles.h"
#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "common/files/savefile.h"
#include "common/files/userfiles.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <cstring>
#include <functional>
#include <memory>

namespace zt {

namespace {

// A link counts as taken too, also one that leads nowhere: a new file is never
// written through it.
bool importimageTaken(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// The file's picture data decodes. A header that gives a size is not enough: a
// truncated or damaged file reads its size but shows nothing, and is no picture
// to accept.
bool importimageDecodes(const OpenedUserFile &source)
{
    return !readUserImage(source).isNull();
}

bool importimageFits(const QSize &size, const QSize &maxSize)
{
    // Both limits are inclusive. The sizes (-1, -1) and (0, 0) of unreadable files do not fit,
    // which sends them to the decoding branch of the callers, where they fail.
    return size.width() > 0 && size.height() > 0 && size.width() <= maxSize.width()
        && size.height() <= maxSize.height();
}

// A new image of the same size and pixel format holding the same pixel bytes, and
// the colour table of indexed formats, so that the stored picture keeps its colours.
QImage importimagePixelCopy(const QImage &image)
{
    if (image.isNull())
        return QImage();
    QImage copy(image.width(), image.height(), image.format());
    if (copy.isNull())
        return copy;
    // The smaller of the two sizes bounds the copy, so neither buffer is overrun.
    std::memcpy(copy.bits(), image.constBits(), size_t(qMin(copy.sizeInBytes(), image.sizeInBytes())));
    // Only pixels and colour table are carried over; text entries, resolution and device pixel
    // ratio of the source are not.
    copy.setColorTable(image.colorTable());
    return copy;
}

// Writes a file whole through QSaveFile, so that a failed write leaves nothing
// half-written; the new file gets the users' access when elevated.
bool importimageWriteFile(const QString &path, const std::function<bool(QIODevice *)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(&file)) {
        file.cancelWriting();
        return false;
    }
    if (!commitSaveFile(file))
        return false;
    // Comes after the commit, because until then the new content does not stand at path.
    grantUsersAccessIfElevated(path);
    return true;
}

// Writes a file whole into a folder of the document: never through a link at
// its name (saveFileInsideFolder); the users' access as above.
bool importimageWriteBytes(const QString &path, const QByteArray &bytes)
{
    if (!saveFileInsideFolder(QFileInfo(path).absolutePath(), path, bytes))
        return false;
    grantUsersAccessIfElevated(path);
    return true;
}

// Encodes into memory first, so that a failing encoder never touches the disk.
bool importimageWriteInside(const QString &path, const std::function<bool(QIODevice *)> &encode)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && encode(&buffer) && importimageWriteBytes(path, bytes);
}

// Stores a picture as PNG in the folder under the safe PNG form of the name,
// reusing an identical file of that name or of its numbered forms.
QString importimageStorePng(const QString &name, const QDir &folder,
                            const std::function<bool(QIODevice *)> &encode)
{
    QString target = folder.absolutePath() + QDir::separator() + pngFileName(safeFileName(name));
    // Names may come from documents or downloads: the copy stays inside the folder.
    if (!isInsideDir(QDir::cleanPath(target), folder))
        return QString();
    // A free name needs no comparison: the picture is encoded and written straight away.
    if (!importimageTaken(target))
        return importimageWriteInside(target, encode) ? target : QString();

    // The name is taken, so the encoded bytes are compared with the file there, then with its
    // numbered forms in turn. If the plain name holds another picture and the first numbered form
    // holds this one, the second round returns the numbered form and writes nothing. The first
    // free name ends the search and gets the bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (buffer.open(QIODevice::WriteOnly) && encode(&buffer)) {
        buffer.close();
        for (;;) {
            QFile existing(target);
            if (compareBytesWithDevice(bytes, existing) == 0)
                return target;
            target = nextNumberedFileName(target);
            if (!importimageTaken(target))
                return importimageWriteBytes(target, bytes) ? target : QString();
        }
    }

    // Could not encode in memory: write a numbered file and compare that instead.
    const QString temp = uniqueFilePath(target);
    if (!importimageWriteInside(temp, encode))
        return QString();
    // An identical earlier file wins and the temporary one is removed. Reaching temp itself or a
    // free name means there is no such file, and temp stays as the result.
    for (;;) {
        QFile written(temp);
        QFile existing(target);
        QString error;
        if (compareDeviceContents(&error, written, existing) == 0) {
            QFile::remove(temp);
            return target;
        }
        target = nextNumberedFileName(target);
        if (target == temp || !importimageTaken(target))
            return temp;
    }
}

QString importimageImagesFolder()
{
    // The folder name is appended without a separator, so mediaBaseDir has to return a path ending
    // in one. The result itself has none at its end.
    return mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images");
}

} // namespace

bool saveImageGrantingAccess(const QImage &image, const QString &path, const char *format, int quality)
{
    const QImage copy = importimagePixelCopy(image);
    // A device has no file name to tell the format by; take it from the suffix.
    const QByteArray suffix = QFileInfo(path).suffix().toLatin1();
    // fmt may point into suffix, which therefore has to live until the write is over. That holds
    // because the lambda runs inside importimageWriteFile, before this function returns.
    const char *fmt = format ? format : (suffix.isEmpty() ? nullptr : suffix.constData());
    return importimageWriteFile(path, [&copy, fmt, quality](QIODevice *device) {
        return copy.save(device, fmt, quality);
    });
}

bool saveImageInsideFolder(const QImage &image, const QString &baseFolder, const QString &path)
{
    const QImage copy = importimagePixelCopy(image);
    const QByteArray suffix = QFileInfo(path).suffix().toLatin1();
    // A path without a suffix is stored as PNG. The quality of -1 below asks for the format's
    // default.
    const char *fmt = suffix.isEmpty() ? "PNG" : suffix.constData();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !copy.save(&buffer, fmt, -1))
        return false;
    // The caller chooses the folder the file must stay in, and it may lie above the file's own
    // folder; importimageWriteBytes uses just the file's own.
    if (!saveFileInsideFolder(baseFolder, path, bytes))
        return false;
    grantUsersAccessIfElevated(path);
    return true;
}

QString saveImageCopyAsPng(const QString &name, const QImage &image, const QDir &folder)
{
    // Also catches a null image, whose size is 0 x 0, before any file is looked at.
    if (image.width() <= 0 || image.height() <= 0)
        return QString();
    const QImage copy = importimagePixelCopy(image);
    // For PNG, quality 0 means the strongest compression; the pixels stay exact, as the format is
    // lossless. Keep the value fixed: importimageStorePng recognises an earlier copy by its
    // encoded bytes, and another setting would produce different ones.
    return importimageStorePng(name, folder, [&copy](QIODevice *device) { return copy.save(device, "PNG", 0); });
}

QString savePixmapCopyAsPng(const QString &name, const QPixmap &pixmap, const QDir &folder)
{
    // Needs no size check: saving a null pixmap fails, and the result is then empty.
    return importimageStorePng(name, folder,
                               [&pixmap](QIODevice *device) { return pixmap.save(device, "PNG", 0); });
}

QImage readUserImage(const OpenedUserFile &file)
{
    const std::unique_ptr<QIODevice> device = file.reader();
    if (!device)
        return QImage();
    // The suffix is the hint a file name would give the reader.
    return readImageDevice(*device, QFileInfo(file.path()).suffix().toLatin1());
}

namespace {

// Keeps the original bytes of a picture that fits and re-encodes only a larger one. With maxSize
// 800 x 600 and Qt::KeepAspectRatio, a 640 x 480 JPEG is copied as it is, while one of 1600 x 900
// is stored as an 800 x 450 PNG.
QString importimageCopyOrScale(const OpenedUserFile &source, const QDir &folder, const QSize &maxSize,
                               Qt::AspectRatioMode mode, QSize size)
{
    if (!source.isOpen())
        return QString();
    // A negative side means the caller does not know the size. A size given by the caller is used
    // without reading the header.
    if (size.width() < 0 || size.height() < 0)
        size = readImageSize(source);
    if (warnIfImageTooLarge(size))
        return QString();
    if (importimageFits(size, maxSize))
        return importimageDecodes(source) ? copyFileIntoDirReusing(source, folder) : QString();
    // Files without a usable size get here too, having passed the warning and not fitted; they end
    // at the null check.
    const QImage image = readUserImage(source);
    if (image.isNull())
        return QString();
    const QImage scaled = scaledImageToSize(image, maxSize, mode, Qt::SmoothTransformation);
    return saveImageCopyAsPng(source.fileName(), scaled, folder);
}

} // namespace

QString copyOrScaleImageIntoDir(const QString &given, const QDir &folder, const QSize &maxSize,
                                Qt::AspectRatioMode mode, int width, int height)
{
    if (given.isEmpty())
        return QString();
    // A failed open is not tested here; importimageCopyOrScale checks isOpen first.
    return importimageCopyOrScale(openUserFileOrWarn(importSourcePath(given)), folder, maxSize, mode,
                                  QSize(width, height));
}

QString copyOrScaleImageIntoDir(const OpenedUserFile &source, const QDir &folder, const QSize &maxSize,
                                Qt::AspectRatioMode mode, int width, int height)
{
    return importimageCopyOrScale(source, folder, maxSize, mode, QSize(width, height));
}

// Returns a path relative to mediaRoot, starting with "images/". mediaRoot must end in a
// separator, as the folder names are appended directly.
QString importImageIntoMediaImages(const OpenedUserFile &source, const QString &mediaRoot, const QSize &maxSize,
                                   Qt::AspectRatioMode mode, int width, int height)
{
    QSize size(width, height);
    if (!source.isOpen())
        return QString();
    if (size.width() < 0 || size.height() < 0)
        size = readImageSize(source);
    if (warnIfImageTooLarge(size))
        return QString();
    const QString userFolder = mediaRoot + QStringLiteral("images/user_images");
    // Made and written only inside the media folder, also through links.
    if (!isResolvedInside(userFolder, mediaRoot))
        return QString();
    if (importimageFits(size, maxSize)) {
        if (!importimageDecodes(source))
            return QString();
        // A fitting picture that already lies somewhere under images is used where it is: a
        // relative path of animals/cat.png gives "images/animals/cat.png". A picture that is too
        // big gets a scaled copy in user_images even then.
        const QString rel = relativePathInDir(source.path(), QDir(mediaRoot + QStringLiteral("images")));
        if (!rel.isEmpty())
            return QStringLiteral("images/") + rel;
        // Made only after the picture has decoded and turned out to need a copy, so a refused one
        // leaves no empty folder behind.
        if (!makePathGrantingAccess(userFolder))
            return QString();
        const QString copy = copyFileIntoDirReusing(source, QDir(userFolder));
        if (copy.isEmpty())
            return QString();
        return QStringLiteral("images/user_images/") + QFileInfo(copy).fileName();
    }
    const QImage image = readUserImage(source);
    if (image.isNull())
        return QString();
    const QImage scaled = scaledImageToSize(image, maxSize, mode, Qt::SmoothTransformation);
    // A failed scaling has to be caught here, before the folder is made; saveImageCopyAsPng would
    // notice it only afterwards.
    if (scaled.width() <= 0 || scaled.height() <= 0)
        return QString();
    if (!makePathGrantingAccess(userFolder))
        return QString();
    const QString stored = saveImageCopyAsPng(source.fileName(), scaled, QDir(userFolder));
    if (stored.isEmpty())
        return QString();
    // The name comes from the stored file, not the source, as it may have been made safe, turned
    // into a PNG name or numbered.
    return QStringLiteral("images/user_images/") + QFileInfo(stored).fileName();
}

// Returns a path relative to the exercise folder: the place of a fitting picture already inside
// it, a "../../" path into the shared images, or the bare name of a new copy.
QString importImage(const QString &given, const QDir &exerciseFolder, const QSize &maxSize,
                    Qt::AspectRatioMode mode)
{
    if (given.isEmpty())
        return QString();
    const OpenedUserFile source = openUserFileOrWarn(importSourcePath(given));
    if (!source.isOpen())
        return QString();
    // Read once and handed to the functions below, which then need not read the header again.
    const QSize size = readImageSize(source);
    if (warnIfImageTooLarge(size))
        return QString();
    if (importimageFits(size, maxSize)) {
        const QString rel = relativePathInDir(source.path(), exerciseFolder);
        if (!rel.isEmpty())
            return importimageDecodes(source) ? rel : QString();
    }
    if (isExerciseFolderInSwf(exerciseFolder)) {
        // The separator is added because importImageIntoMediaImages appends "images/..." directly
        // to the root.
        const QString r = importImageIntoMediaImages(source, mediaRootOfExerciseFolder(exerciseFolder) + QLatin1Char('/'),
                                                     maxSize, mode, size.width(), size.height());
        // The result is relative to the media root and has to be reached from the exercise folder,
        // so "images/user_images/cat.png" becomes "../../images/user_images/cat.png".
        return r.isEmpty() ? QString() : QStringLiteral("../../") + r;
    }
    const QString copy = importimageCopyOrScale(source, exerciseFolder, maxSize, mode, size);
    return copy.isEmpty() ? QString() : QFileInfo(copy).fileName();
}

QString storeImageInUserImages(const QString &given, const QSize &maxSize, Qt::AspectRatioMode mode)
{
    // With no document open there is no images folder to store into.
    if (currentDocumentDir().isEmpty() || given.isEmpty())
        return QString();
    return storeImageInUserImages(openUserFileOrWarn(importSourcePath(given)), maxSize, mode);
}

// Returns a path relative to the images folder. Unlike the PNG variant it does not look for an
// identical earlier copy: storing the same outside file twice gives two files. It shows no warning
// about size either.
QString storeImageInUserImages(const OpenedUserFile &source, const QSize &maxSize, Qt::AspectRatioMode mode)
{
    if (currentDocumentDir().isEmpty() || !source.isOpen())
        return QString();
    const QString name = source.fileName();
    const QString safe = safeFileName(name);
    const QString imagesFolder = importimageImagesFolder();
    // A picture already under images is used in place only if its name is safe as it stands;
    // otherwise a copy under the safe name is stored. Its size is not compared with maxSize on
    // this path.
    if (name == safe) {
        const QString rel = relativePathInDir(source.path(), QDir(imagesFolder));
        if (!rel.isEmpty())
            return importimageDecodes(source) ? rel : QString();
    }
    const QImage image = readUserImage(source);
    if (image.isNull())
        return QString();
    const QString userFolder = imagesFolder + QStringLiteral("/user_images");
    // The order matters: the folder is checked before it is made, so that nothing is created
    // through a link leading out of the media folder.
    if (!isResolvedInside(userFolder, mediaBaseDir(homeFolderMode() != 0)) || !makePathGrantingAccess(userFolder))
        return QString();
    // Goes by the decoded picture, not by what the header claims. A fitting file is copied with
    // its original bytes and format.
    if (image.width() <= maxSize.width() && image.height() <= maxSize.height()) {
        QString target = userFolder + QLatin1Char('/') + safe;
        if (importimageTaken(target))
            target = uniqueFilePath(target);
        if (!copyFileWithProgress(source, target))
            return QString();
        return QStringLiteral("user_images/") + QFileInfo(target).fileName();
    }
    const QImage scaled = scaledImageToSize(image, maxSize, mode, Qt::SmoothTransformation);
    // The scaled picture is always written as PNG, so the name has to change with it before it is
    // tested for being taken.
    QString target = userFolder + QLatin1Char('/') + pngFileName(safe);
    if (importimageTaken(target))
        target = uniqueFilePath(target);
    const QImage copy = importimagePixelCopy(scaled);
    if (!importimageWriteInside(target, [&copy](QIODevice *device) { return copy.save(device, "PNG", 0); }))
        return QString();
    return QStringLiteral("user_images/") + QFileInfo(target).fileName();
}

QString storeImageAsPngInUserImages(const QString &given, const QSize &maxSize)
{
    // With no document open there is no images folder to store into.
    if (currentDocumentDir().isEmpty() || given.isEmpty())
        return QString();
    return storeImageAsPngInUserImages(openUserFileOrWarn(importSourcePath(given)), maxSize);
}

QString storeImageAsPngInUserImages(const OpenedUserFile &source, const QSize &maxSize)
{
    if (currentDocumentDir().isEmpty() || !source.isOpen())
        return QString();
    const QString name = source.fileName();
    const QString pngName = pngFileName(safeFileName(name));
    const QString imagesFolder = importimageImagesFolder();
    // In place only when neither the safe form nor the PNG form changes the name; any other
    // picture under images is stored again as PNG.
    if (name == pngName) {
        const QString rel = relativePathInDir(source.path(), QDir(imagesFolder));
        if (!rel.isEmpty())
            return importimageDecodes(source) ? rel : QString();
    }
    QImage image = readUserImage(source);
    if (image.isNull())
        return QString();
    // Only ever shrinks: with a limit of 800 x 600, a picture of 1000 x 500 becomes 800 x 400 and
    // one of 300 x 200 keeps its size.
    if (image.width() > maxSize.width() || image.height() > maxSize.height())
        image = scaledImageToSize(image, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString userFolder = imagesFolder + QStringLiteral("/user_images");
    if (!isResolvedInside(userFolder, mediaBaseDir(homeFolderMode() != 0)) || !makePathOrWarn(userFolder))
        return QString();
    // Always a PNG, also for images that needed no scaling; an identical PNG of the
    // same name is reused.
    const QString stored = saveImageCopyAsPng(pngName, image, QDir(userFolder));
    if (stored.isEmpty())
        return QString();
    return QStringLiteral("user_images/") + QFileInfo(stored).fileName();
}

QString importImageIntoImages(const QString &source)
{
    if (source.isEmpty())
        return QString();
    return importImageIntoImages(openUserFileOrWarn(importSourcePath(source)));
}

QString importImageIntoImages(const OpenedUserFile &source)
{
    if (!source.isOpen())
        return QString();
    // Refuses by the size before the picture is decoded for storing. A size that could not be
    // found passes here, and the decoding in storeImageAsPngInUserImages decides.
    if (warnIfImageTooLarge(readImageSize(source)))
        return QString();
    const QString stored = storeImageAsPngInUserImages(source, maxImageSize());
    if (stored.isEmpty())
        return QString();
    // The stored path is relative to the images folder; the prefix makes it relative to the folder
    // above, the form importImageIntoMediaImages returns too.
    return QStringLiteral("images/") + stored;
}

} // namespace zt
