#pragma once
// The action cell of a title that is being downloaded, shared by the title
// index and the title catalogue: the part counter, the pause button and the
// progress bar of the running download, painted into the cell. CellButton
// remembers where the pause button was painted, so that a press can be
// matched against it.

#include <QString>
#include <QtGlobal>

class QAbstractItemView;
class QPainter;
class QPixmap;
class QPoint;
class QRect;
class QStyleOptionViewItem;

namespace zt {

struct CellButton {
    // Offsets: cell left to button left, button right to cell right + 1,
    // cell top to button top, button bottom to cell bottom.
    qint32 left = 1000000000;
    qint32 right = 0;
    qint32 top = 0;
    qint32 bottom = 0;

    // Nothing painted: no position hits.
    void reset();
    // Draws the picture right-aligned in the strip [x, x + width) and
    // vertically centred in the cell (scaled down to fit); returns the width
    // left of it.
    int draw(QPainter *painter, const QRect &cell, int x, int width, const QPixmap &picture);
    // The position lies on the button last drawn into the cell under it.
    bool hit(const QAbstractItemView *view, const QPoint &position) const;
};

// The pause or resume picture of the download cells, made once.
const QPixmap &framedButtonPixmap(bool paused);

// Paints the running download of the key into the cell and records its pause
// button; nothing for no download, a finished one or a failed one (the
// model's text shows).
void paintDownloadCell(QPainter *painter, const QStyleOptionViewItem &option, CellButton &button,
                       const QString &key);

} // namespace zt
