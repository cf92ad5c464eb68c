// The painter's undo and redo and its whole-picture operations: mirrors,
// rotation and crop with overhang.
#include "dialogs/paint/editimage.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/paint/editimagecrop.h"
#include "dialogs/paint/editimagegpi.h"
#include "dialogs/paint/editimagegri.h"
#include "dialogs/paint/editimageundostep.h"

#include <QAction>
#include <QBuffer>
#include <QPixmap>

#include <algorithm>

namespace zt {

// Records the offset as it stands now, so a caller that moves m_offsetX or m_offsetY must ask for
// the step first. Redo is disabled here because the push that follows empties the redo list.
EditImageUndoStep *EditImage::newUndoStep(int kind)
{
    m_actUndo->setEnabled(true);
    m_actRedo->setEnabled(false);
    return new EditImageUndoStep(kind, m_offsetX, m_offsetY);
}

void EditImage::slot_undo()
{
    undoRedo(0);
}

void EditImage::slot_redo()
{
    undoRedo(1);
}

// One step serves both directions: applying it swaps what it holds with the present state, and
// putBack files it in the other list. If finishing a stroke has emptied the redo list, a redo
// finds no step and ends there.
void EditImage::undoRedo(int list)
{
    // A stroke in progress is finished first, so it is what an undo takes.
    if (m_strokeStep)
        canvasReleased();
    EditImageUndoStep *step = m_undo.take(list);
    if (!step)
        return;
    (list == 0 ? m_actRedo : m_actUndo)->setEnabled(true);
    if (m_undo.isEmpty(list))
        (list == 0 ? m_actUndo : m_actRedo)->setEnabled(false);
    std::swap(step->offsetX, m_offsetX);
    std::swap(step->offsetY, m_offsetY);
    switch (step->kind) {
    case 1:
        mirrorHorizontally();
        break;
    case 2:
        mirrorVertically();
        break;
    // A step of kind 3 is undone by turning left and then waits as kind 4, whose branch turns
    // right and restores kind 3. Mirrors undo themselves and keep their kind.
    case 3:
        rotateLeft();
        step->kind = 4;
        break;
    case 4:
        rotateRight();
        step->kind = 3;
        break;
    default: {
        for (auto it = step->snapshots.begin(); it != step->snapshots.end(); ++it) {
            if (it.key() == -1) {
                QImage loaded;
                loaded.loadFromData(it.value(), "PNG");
                // The present picture must be encoded before clearScene, as it becomes the
                // snapshot for the opposite direction.
                QImage *current = composeImage();
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                current->save(&buffer, "PNG");
                delete current;
                it.value() = bytes;
                clearScene();
                buildScene(loaded.convertToFormat(QImage::Format_ARGB32));
                updateViewLimits();
            } else if (it.key() <= m_lastTileIndex) {
                EditImageGPI *t = m_tiles[it.key()];
                QImage loaded;
                loaded.loadFromData(it.value(), "PNG");
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                // The pixmap still shows the state before the load.
                t->pixmap().save(&buffer, "PNG");
                it.value() = bytes;
                t->image = loaded.convertToFormat(QImage::Format_ARGB32);
                t->refresh();
            }
        }
        break;
    }
    }
    // The step goes back after its snapshots are swapped, because putBack counts its bytes as they
    // are now.
    m_undo.putBack(list, step);
    if (m_tool == 'P' || m_tool == 'E')
        updateBrushCursor();
}

void EditImage::slot_butHorizMirror_clicked()
{
    m_undo.push(newUndoStep(1));
    mirrorHorizontally();
}

void EditImage::slot_butVertMirror_clicked()
{
    m_undo.push(newUndoStep(2));
    mirrorVertically();
}

void EditImage::slot_butRot90Right_clicked()
{
    m_undo.push(newUndoStep(3));
    rotateRight();
}

void EditImage::slot_butCrop_clicked()
{
    cropImage();
}

void EditImage::mirrorHorizontally()
{
    // Starts beside the middle and walks outwards: with width 5 it swaps columns 1 and 3, then 0
    // and 4, and leaves column 2 alone.
    for (int x = (m_imageWidth >> 1) - 1; x >= 0; --x) {
        const int other = m_imageWidth - 1 - x;
        // Tiles lie column after column, 256 pixels to a side. With width 600, pixel column 0
        // pairs with 599, which is column 87 of tile column 2.
        EditImageGPI **columnA = m_tiles + (x >> 8) * m_tileRows;
        EditImageGPI **columnB = m_tiles + (other >> 8) * m_tileRows;
        for (int y = 0; y < m_imageHeight; ++y) {
            QImage &a = columnA[y >> 8]->image;
            QImage &b = columnB[y >> 8]->image;
            // Both references may name the same tile, so the first pixel is kept in pa before it
            // is overwritten.
            const QRgb pa = a.pixel(x & 255, y & 255);
            a.setPixel(x & 255, y & 255, b.pixel(other & 255, y & 255));
            b.setPixel(other & 255, y & 255, pa);
        }
    }
    for (int i = 0; i <= m_lastTileIndex; ++i)
        m_tiles[i]->refresh();
}

void EditImage::mirrorVertically()
{
    for (int y = (m_imageHeight >> 1) - 1; y >= 0; --y) {
        const int other = m_imageHeight - 1 - y;
        for (int x = 0; x < m_imageWidth; ++x) {
            QImage &a = m_tiles[(x >> 8) * m_tileRows + (y >> 8)]->image;
            QImage &b = m_tiles[(x >> 8) * m_tileRows + (other >> 8)]->image;
            const QRgb pa = a.pixel(x & 255, y & 255);
            a.setPixel(x & 255, y & 255, b.pixel(x & 255, other & 255));
            b.setPixel(x & 255, other & 255, pa);
        }
    }
    for (int i = 0; i <= m_lastTileIndex; ++i)
        m_tiles[i]->refresh();
}

void EditImage::rotateRight()
{
    // The turned picture swaps width and height, and pixel (x, y) goes to (height - 1 - y, x). In
    // a 3 by 2 picture the top left pixel lands at (1, 0), the top right of a 2 by 3 one.
    QImage *old = composeImage();
    auto *rotated = new QImage(m_imageHeight, m_imageWidth, QImage::Format_ARGB32);
    for (int y = 0; y < m_imageHeight; ++y)
        for (int x = 0; x < m_imageWidth; ++x)
            rotated->setPixel(m_imageHeight - 1 - y, x, old->pixel(x, y));
    delete old;
    replaceImage(rotated);
}

void EditImage::rotateLeft()
{
    QImage *old = composeImage();
    auto *rotated = new QImage(m_imageHeight, m_imageWidth, QImage::Format_ARGB32);
    // Inverse of rotateRight: in a 2 by 3 picture (1, 0) goes to (0, 2 - 1 - 1), back to the
    // corner it came from.
    for (int y = 0; y < m_imageHeight; ++y)
        for (int x = 0; x < m_imageWidth; ++x)
            rotated->setPixel(y, m_imageWidth - 1 - x, old->pixel(x, y));
    delete old;
    replaceImage(rotated);
}

void EditImage::cropImage()
{
    if (!m_crop)
        m_crop = new EditImageCrop(this);
    if (m_selection[4] && m_selection[4]->isVisible()) {
        const QRectF r = m_selection[4]->rect();
        m_crop->setLeft(int(r.x()));
        m_crop->setTop(int(r.y()));
        m_crop->setCropWidth(int(r.width()));
        m_crop->setCropHeight(int(r.height()));
    } else {
        m_crop->setLeft(0);
        m_crop->setTop(0);
        m_crop->setCropWidth(m_imageWidth);
        m_crop->setCropHeight(m_imageHeight);
    }
    if (execModalDialog(m_crop) != QDialog::Accepted)
        return;
    const int left = m_crop->left();
    const int top = m_crop->top();
    int w = m_crop->cropWidth();
    int h = m_crop->cropHeight();
    if (w <= 0)
        w = 1;
    if (h <= 0)
        h = 1;
    // An unchanged frame leaves no undo step.
    if (left == 0 && top == 0 && w == m_imageWidth && h == m_imageHeight)
        return;
    // Taken before the offsets move below, so that an undo gives back the old ones.
    EditImageUndoStep *step = newUndoStep(0);
    QImage *whole = composeImage();
    step->storeImage(-1, *whole);
    m_undo.push(step);
    m_offsetX -= left;
    m_offsetY -= top;
    auto *cropped = new QImage(w, h, QImage::Format_ARGB32);
    cropped->fill(m_bgColor.rgba());
    // Just the overlap is copied; the rest keeps the background colour. With a picture 100 wide,
    // left -10 and w 50, x runs from 0 to 39 and fills columns 10 to 49. A frame wholly outside
    // the picture copies nothing.
    const int xEnd = std::min(left + w, m_imageWidth);
    const int yEnd = std::min(top + h, m_imageHeight);
    for (int y = std::max(top, 0); y < yEnd; ++y)
        for (int x = std::max(left, 0); x < xEnd; ++x)
            cropped->setPixel(x - left, y - top, whole->pixel(x, y));
    delete whole;
    replaceImage(cropped);
}

} // namespace zt
