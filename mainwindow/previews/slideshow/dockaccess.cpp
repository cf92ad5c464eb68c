#include "mainwindow/previews/slideshow/dockaccess.h"

#include "mainwindow/previews/media/preview.h"

#include <QPointer>

namespace zt {

namespace {
QPointer<MediaPreview> dockaccessPreview;
}

void setSlideShowMediaPreview(MediaPreview *preview)
{
    dockaccessPreview = preview;
}

MediaPreview *slideShowMediaPreview()
{
    return dockaccessPreview.data();
}

MediaPreviewData *dockNextMediaItem(int id)
{
    return dockaccessPreview ? dockaccessPreview->nextItem(id) : nullptr;
}

MediaPreviewData *dockPrevMediaItem(int id)
{
    return dockaccessPreview ? dockaccessPreview->prevItem(id) : nullptr;
}

void dockSelectMediaItem(int id)
{
    if (dockaccessPreview)
        dockaccessPreview->selectItem(id);
}

} // namespace zt
