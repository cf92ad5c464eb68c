/*
 * Keeps an editable image beside the shown pixmap; painting alters only the image until refresh
 * copies it across.
 */
#include "dialogs/paint/editimagegpi.h"

#include <QPixmap>

namespace zt {

EditImageGPI::EditImageGPI(const QImage &tileImage, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent), image(tileImage.convertToFormat(QImage::Format_ARGB32))
{
    refresh();
}

EditImageGPI::~EditImageGPI()
{
    if (painter.isActive())
        painter.end();
}

void EditImageGPI::refresh()
{
    setPixmap(QPixmap::fromImage(image));
}

} // namespace zt
