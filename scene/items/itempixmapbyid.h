#pragma once
// The picture of an icon item (a note with a picture, for instance) by its
// id: the live item's own pixmap when the window's page scene shows it, else
// the item's file loaded from the media folder.

#include <QPixmap>
#include <QString>

namespace zt {

// notAvailable: the file is missing and its download was asked for. A null
// pixmap when nothing can be loaded.
QPixmap itemPixmapById(bool *notAvailable, int itemId, bool home, const QString &path, const QString &author);

} // namespace zt
