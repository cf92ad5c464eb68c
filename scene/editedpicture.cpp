/*
 * Bundles an edited bitmap with the fields copied from its item row, so that the result does not
 * depend on the row's lifetime.
 */
#include "scene/editedpicture.h"

#include "document/records/fileitem.h"

namespace zt {

EditedPicture editedPictureOfRow(const FileItem &row, const QImage &image, const QSize &naturalSize,
                                 const QString &path)
{
    EditedPicture picture;
    // QImage shares its pixels until one side writes.
    picture.image = image;
    picture.naturalSize = naturalSize;
    picture.itemId = row.id;
    picture.path = path;
    picture.author = row.createdBy;
    picture.type = row.type;
    picture.src = row.src;
    picture.highresImg = row.highresImg;
    picture.prevImg = row.prevImg;
    picture.home = row.home;
    return picture;
}

} // namespace zt
