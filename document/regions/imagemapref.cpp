/*
 * Splits the text at the first "#" and accepts it only if both halves are valid, so a half-read
 * reference never gets out.
 */
#include "document/regions/imagemapref.h"

namespace zt {

namespace {

// A plain decimal integer: digits only, no sign or blanks; -1 otherwise.
int imagemaprefNumber(const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    // Digits alone can still exceed the int range, which toInt reports here.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

} // namespace

ImageMapRef ImageMapRef::fromString(const QString &text)
{
    ImageMapRef ref;
    const int hash = text.indexOf(QLatin1Char('#'));
    const int id = imagemaprefNumber(hash < 0 ? text : text.left(hash));
    // "17#" has an empty part, which gives -1 and voids the reference.
    const int part = hash < 0 ? 0 : imagemaprefNumber(text.mid(hash + 1));
    if (id > 0 && part >= 0) {
        ref.imageMapId = id;
        ref.part = part;
    }
    return ref;
}

} // namespace zt
