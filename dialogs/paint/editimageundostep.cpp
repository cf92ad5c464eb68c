/*
 * Encodes pictures as PNG in memory and files them by key; storing a key again replaces its
 * earlier snapshot, so a caller that needs the first state must check for the key beforehand.
 * byteSize is computed from the snapshots at each call.
 */
#include "dialogs/paint/editimageundostep.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

namespace zt {

EditImageUndoStep::EditImageUndoStep(int kind, int offsetX, int offsetY)
    : kind(kind), offsetX(offsetX), offsetY(offsetY)
{
}

void EditImageUndoStep::storeImage(int key, const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    snapshots.insert(key, bytes);
}

void EditImageUndoStep::storePixmap(int key, const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    snapshots.insert(key, bytes);
}

int EditImageUndoStep::byteSize() const
{
    int size = 16;
    for (auto it = snapshots.cbegin(); it != snapshots.cend(); ++it)
        size += it.value().size();
    return size;
}

} // namespace zt
