#pragma once
// One step of the painter's undo list: the kind of change and, for pixel
// changes, PNG snapshots of the tiles it touched (key = tile index) or of the
// whole picture (key -1). Mirrors and rotations store no pixels: doing them
// again the other way restores the picture exactly.

#include <QByteArray>
#include <QHash>

class QImage;
class QPixmap;

namespace zt {

class EditImageUndoStep {
public:
    // 0 pixel snapshots, 1 horizontal mirror, 2 vertical mirror, 3 rotated to
    // the right, 4 rotated to the left.
    EditImageUndoStep(int kind, int offsetX, int offsetY);

    void storeImage(int key, const QImage &image);
    void storePixmap(int key, const QPixmap &pixmap);
    // 16 plus the bytes of every snapshot.
    int byteSize() const;

    int kind;
    // The painter's offset that this step gives back.
    int offsetX;
    int offsetY;
    QHash<int, QByteArray> snapshots;
};

} // namespace zt
