/*
 * Keeps pictures under text keys in one store shared by the whole process, limited by the bytes of
 * their images. A hash finds a picture while a list holds the same keys by last use; both change
 * together with the byte total. Finding a key moves it to the list's end, and keeping a new
 * picture drops keys from the front until it fits.
 */
#include "scene/items/text/textpictures.h"

#include <QHash>
#include <QList>

namespace zt {

namespace {

struct TextPicturesState {
    QHash<QString, TextPicture> pictures;
    // Keys, the one asked for last at the end.
    QList<QString> order;
    qint64 bytes = 0;
};

TextPicturesState &textpicturesState()
{
    static TextPicturesState state;
    return state;
}

qint64 textpicturesBytes(const TextPicture &picture)
{
    return qint64(picture.picture.sizeInBytes());
}

void textpicturesDrop(TextPicturesState &state, const QString &key)
{
    const auto it = state.pictures.find(key);
    if (it == state.pictures.end())
        return;
    state.bytes -= textpicturesBytes(it.value());
    state.pictures.erase(it);
    state.order.removeOne(key);
}

} // namespace

QString TextPictures::key(const QString &html, const QString &styleSheetUrl, int width)
{
    return QString::number(width) + QLatin1Char('\n') + styleSheetUrl + QLatin1Char('\n') + html;
}

// The pointer leads into the hash itself, so use it before the next keep or clear, which may
// remove the entry.
const TextPicture *TextPictures::find(const QString &key)
{
    TextPicturesState &state = textpicturesState();
    const auto it = state.pictures.constFind(key);
    if (it == state.pictures.constEnd())
        return nullptr;
    if (state.order.isEmpty() || state.order.last() != key) {
        state.order.removeOne(key);
        state.order.append(key);
    }
    return &it.value();
}

void TextPictures::keep(const QString &key, const TextPicture &picture)
{
    TextPicturesState &state = textpicturesState();
    // Dropped before the size check, so a null or too large picture still removes the old one, and
    // a replaced key is not counted twice.
    textpicturesDrop(state, key);
    const qint64 size = textpicturesBytes(picture);
    if (picture.picture.isNull() || size > budgetBytes / 4)
        return;
    while (!state.order.isEmpty() && state.bytes + size > budgetBytes)
        textpicturesDrop(state, state.order.first());
    state.pictures.insert(key, picture);
    state.order.append(key);
    state.bytes += size;
}

void TextPictures::clear()
{
    TextPicturesState &state = textpicturesState();
    state.pictures.clear();
    state.order.clear();
    state.bytes = 0;
}

int TextPictures::count()
{
    return textpicturesState().pictures.size();
}

qint64 TextPictures::bytes()
{
    return textpicturesState().bytes;
}

} // namespace zt
