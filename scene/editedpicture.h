#pragma once

// An item picture edited on the page (fill tool, painter, transparency, script
// image maps) as the scene hands it to the window, which keeps it with an
// undo step until a save writes it.

#include <QImage>
#include <QSize>
#include <QString>

namespace zt {

struct FileItem;

struct EditedPicture {
    // The bitmap after the edit.
    QImage image;
    // The size of the picture the edit was made on.
    QSize naturalSize;
    int itemId = -1;
    // The picture file edited (as the item's row names it).
    QString path;
    // The row's author (created_by), type, src, high-resolution picture,
    // prev_img and home flag.
    QString author;
    QString type;
    QString src;
    QString highresImg;
    QString prevImg;
    bool home = false;
};

// An edit of a picture of the row (path as the row names it): the row gives
// the item id and its author, type, src, high-resolution picture, prev_img and
// home flag.
EditedPicture editedPictureOfRow(const FileItem &row, const QImage &image, const QSize &naturalSize,
                                 const QString &path);

} // namespace zt
