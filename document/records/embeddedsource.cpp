/*
 * Turns a picture packed into a text column back into an image or a data URL, and packs PNG bytes
 * into such a text. Both readers take the same path: the prefix picks the format, the rest is
 * unpacked, and a text without a known prefix ends early with an empty result.
 */
#include "document/records/embeddedsource.h"

#include "document/records/byteforms.h"

namespace zt {

namespace {

// "PNG" or "JPG" for the two embedded forms, else empty.
const char *embeddedsourceFormat(const QString &source)
{
    if (source.startsWith(QLatin1String(":/PNG:")))
        return "PNG";
    if (source.startsWith(QLatin1String(":/JPG:")))
        return "JPG";
    return nullptr;
}

} // namespace

QImage imageFromEmbeddedSource(const QString &source)
{
    const char *format = embeddedsourceFormat(source);
    if (!format)
        return QImage();
    // Both prefixes are six characters long, so the packed bytes start at index 6.
    const QByteArray bytes = unpackBytes7(source.mid(6).toLatin1());
    QImage image;
    image.loadFromData(bytes, format);
    return image;
}

QString embeddedSourceToDataUrl(const QString &source)
{
    const char *format = embeddedsourceFormat(source);
    if (!format)
        return QString();
    const QByteArray bytes = unpackBytes7(source.mid(6).toLatin1());
    return QStringLiteral("data:image/") + QLatin1String(qstrcmp(format, "PNG") == 0 ? "png" : "jpg")
        + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64());
}

QString pngEmbeddedSource(const QByteArray &pngBytes)
{
    return QStringLiteral(":/PNG:") + QString::fromLatin1(packBytes7(pngBytes));
}

} // namespace zt
