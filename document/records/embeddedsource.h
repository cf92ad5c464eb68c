#pragma once
// Pictures embedded in a text column: ":/PNG:" or ":/JPG:" followed by the
// bytes of a PNG or JPEG file in the program's 7-bit packing (packBytes7). The
// 3D model items keep their preview this way in prev_img.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zt {

// The picture of an embedded source; a null image for any other text.
QImage imageFromEmbeddedSource(const QString &source);
// "data:image/png;base64,..." (or "jpg") of the embedded bytes; empty for any
// other text.
QString embeddedSourceToDataUrl(const QString &source);
// ":/PNG:" and the packed bytes of a PNG file.
QString pngEmbeddedSource(const QByteArray &pngBytes);

} // namespace zt
