#pragma once
// Importing and storing images: like other imported files (importfiles.h), with
// the program-wide size limit (refused with a warning) and with a scaled PNG copy
// in place of the file when the image is larger than its use allows. Stored PNG
// copies reuse an identical file of the same name instead of writing a second one.
//
// PNG copies are written at Qt's strongest PNG compression, through QSaveFile, and
// get the users' access grant when the process is elevated. What is written is a
// pixel copy of the image (size, pixel format, pixel bytes and colour table).
// A file whose picture data does not decode (truncated or damaged, even with a
// readable header) is refused like one that cannot be read; a relative source
// path is taken from the working folder. The source is opened once without
// following a link (OpenedUserFile; a refusal is told in a warning) and read
// only through its descriptor. Every function returns an empty text on
// failure. GUI thread only.

#include "platform/openeduserfile.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace zt {

// The picture of the opened file, decoded through its descriptor; null when
// it does not decode.
QImage readUserImage(const OpenedUserFile &file);

// The image's path relative to the exercise folder: where it lies when it fits and
// is inside the exercise folder; for an exercise folder in "swf" "../../images/..."
// (importImageIntoMediaImages); else the name of a copy (or scaled PNG copy) in the
// exercise folder.
QString importImage(const QString &source, const QDir &exerciseFolder, const QSize &maxSize,
                    Qt::AspectRatioMode mode);

// The opened image's path relative to mediaRoot (which ends in "/"), beginning
// "images/": where it lies below "images" when it fits, else a reused copy or a
// scaled PNG copy in "images/user_images". A width or height below 0: the size is
// read here.
QString importImageIntoMediaImages(const OpenedUserFile &source, const QString &mediaRoot, const QSize &maxSize,
                                   Qt::AspectRatioMode mode, int width, int height);

// The full path of a reused copy of the image in the folder when it fits, else of a
// scaled PNG copy. A width or height below 0: the size is read here.
QString copyOrScaleImageIntoDir(const QString &source, const QDir &folder, const QSize &maxSize,
                                Qt::AspectRatioMode mode, int width, int height);
QString copyOrScaleImageIntoDir(const OpenedUserFile &source, const QDir &folder, const QSize &maxSize,
                                Qt::AspectRatioMode mode, int width, int height);

// "images/" + storeImageAsPngInUserImages with the program-wide limit; an image
// above the limit is refused with the warning.
QString importImageIntoImages(const QString &source);
QString importImageIntoImages(const OpenedUserFile &source);

// The image's path relative to the current document's "images" folder: where it
// lies under a safe name, else a copy in "user_images" when it fits maxSize, or a
// scaled PNG copy there when it does not.
QString storeImageInUserImages(const QString &source, const QSize &maxSize, Qt::AspectRatioMode mode);
QString storeImageInUserImages(const OpenedUserFile &source, const QSize &maxSize, Qt::AspectRatioMode mode);

// "user_images/<name>.png", relative to the current document's "images" folder: a
// PNG copy of the image (scaled to fit maxSize, keeping its aspect ratio), reusing
// an identical PNG of that name; a safe-named PNG already below "images" is used
// where it lies. Reports a folder it cannot create.
QString storeImageAsPngInUserImages(const QString &source, const QSize &maxSize);
QString storeImageAsPngInUserImages(const OpenedUserFile &source, const QSize &maxSize);

// Saves a pixel copy of the image; grants the users access when elevated.
bool saveImageGrantingAccess(const QImage &image, const QString &path, const char *format, int quality);

// The same into a folder a document names: the file must lie inside
// baseFolder and is written whole without following a link at its name or
// outside the base (saveFileInsideFolder); the format from the file's suffix.
bool saveImageInsideFolder(const QImage &image, const QString &baseFolder, const QString &path);

// Stores the image as PNG in the folder under the safe PNG form of the name,
// reusing an identical file of that name or of a numbered form of it. The full path
// of the file; empty for an image without pixels, a name that leads out of the
// folder, or a failure.
QString saveImageCopyAsPng(const QString &name, const QImage &image, const QDir &folder);

// The same for a pixmap (generated page pictures).
QString savePixmapCopyAsPng(const QString &name, const QPixmap &pixmap, const QDir &folder);

} // namespace zt
