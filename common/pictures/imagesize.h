#pragma once
// Pixel size of an image file, read from the header of the common formats without
// decoding pixels, and the program-wide limit on the size of inserted images.

#include "platform/openeduserfile.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace zt {

// The largest image the program accepts: 6400 x 4800 pixels (width and height are
// checked separately).
QSize maxImageSize();

// The pixel size of the image file: from the header for BMP (and its OS/2 relatives),
// GIF, PNG and JPEG; other formats, and headers that do not give a usable answer, are
// decoded completely. (-1, -1) when the file cannot be opened, (0, 0) when it holds
// no image that can be decoded. Shows nothing.
QSize readImageSize(const QString &path);
// The same for a user's file, read through its descriptor; its name's suffix
// is the format hint a file name gives.
QSize readImageSize(const OpenedUserFile &file);

// The picture of the device (not yet open; closed again) as Qt reads a file of
// that suffix: by the suffix's format first, then by what the content is (a
// JPEG named ".png" reads as the JPEG it is). Null when it does not decode.
QImage readImageDevice(QIODevice &device, const QByteArray &suffix);

// True, after warning the user, when both sides are positive and one exceeds the
// limit; false, silently, otherwise.
bool warnIfImageTooLarge(const QSize &size);

// warnIfImageTooLarge of the size of the file.
bool isImageFileTooLarge(const QString &path);

} // namespace zt
