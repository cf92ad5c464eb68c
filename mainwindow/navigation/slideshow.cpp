/*
 * Passes the window's calls on to the one SlideShowInstance. Opening and stepping go through
 * ensure, which makes the instance when there is none; the setters and item callbacks ask instance
 * and do nothing on null, so a late change cannot bring a closed slide show back. A changed item
 * is redrawn only when it is the entry on show.
 */
#include "mainwindow/navigation/slideshow.h"

#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/previews/slideshow/instance.h"

#include <QString>

namespace zt {

namespace {

SlideShowInstance *slideshowShown()
{
    return SlideShowInstance::instance();
}

} // namespace

void openMediaSlideShow(const MediaPreviewData *item)
{
    SlideShowInstance::ensure()->open(item);
    PanelHost *host = panelHost();
    // The panel switches after open has run; without a window or a panel the slide show still
    // opens.
    if (NavigPanel *panel = host ? host->navigPanel() : nullptr)
        panel->enterSlideShowMode();
}

void openAlbumSlideShow(const AlbumPreviewData *item)
{
    SlideShowInstance::ensure()->open(item);
    PanelHost *host = panelHost();
    if (NavigPanel *panel = host ? host->navigPanel() : nullptr)
        panel->enterSlideShowMode();
}

void slideShowNext()
{
    SlideShowInstance::ensure()->next();
}

void slideShowPrev()
{
    SlideShowInstance::ensure()->prev();
}

void slideShowPlay(int intervalMs)
{
    // Asked before ensure, after which the answer would be the same in both cases. Only a slide
    // show made here needs next to reach its first entry; one already open keeps its place.
    const bool fresh = !SlideShowInstance::exists();
    SlideShowInstance *show = SlideShowInstance::ensure();
    if (fresh)
        show->next();
    show->play(intervalMs);
}

void slideShowStop()
{
    if (SlideShowInstance *show = slideshowShown())
        show->stop();
}

bool slideShowIsPlaying()
{
    const SlideShowInstance *show = slideshowShown();
    return show && show->isPlaying();
}

void closeSlideShow()
{
    SlideShowInstance::destroy();
}

void slideShowCloseDockOnEnd(bool on)
{
    if (SlideShowInstance *show = slideshowShown())
        show->setCloseDockOnEnd(on);
}

void slideShowSetTool(int tool)
{
    if (SlideShowInstance *show = slideshowShown())
        show->setTool(tool);
}

void slideShowItemNameChanged(int itemId, const QString &name)
{
    SlideShowInstance *show = slideshowShown();
    if (!show || show->currentId() != itemId)
        return;
    show->setCurrentName(name);
    show->showCurrent();
}

void slideShowItemAlbumChanged(int itemId, int albumId)
{
    SlideShowInstance *show = slideshowShown();
    if (!show || show->currentId() != itemId)
        return;
    show->setCurrentAlbumId(albumId);
    show->showCurrent();
}

void slideShowPageNameChanged(int pageId)
{
    SlideShowInstance *show = slideshowShown();
    // A jump entry is matched by the page it leads to, not by its own id.
    if (show && show->currentType() == QLatin1String("jump") && show->jumpTargetPageId() == pageId)
        show->showCurrent();
}

void slideShowItemFilesArrived(int itemId)
{
    SlideShowInstance *show = slideshowShown();
    if (show && show->currentId() == itemId)
        show->showCurrent();
}

void slideShowVisibleItemIds(QSet<int> &ids)
{
    if (const SlideShowInstance *show = slideshowShown())
        ids.insert(show->currentId());
}

} // namespace zt
