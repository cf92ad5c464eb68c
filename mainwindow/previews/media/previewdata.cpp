/*
 * Fills a list record from a file row; thumbLabel stays null and waitingForDownload false, so a
 * new record is not yet pending.
 */
#include "mainwindow/previews/media/previewdata.h"

#include "document/records/fileitem.h"

namespace zt {

MediaPreviewData::MediaPreviewData(const FileItem &row)
    : id(row.id), type(row.type), home(row.home), src(row.src), highresImg(row.highresImg), prevImg(row.prevImg),
      width(row.width), height(row.height), name(row.name), brushColor(row.brushColor), albumId(row.albumId),
      author(row.createdBy)
{
}

} // namespace zt
