#pragma once
// The slide show as the rest of the window reaches it: the navigation panel's
// buttons, the page keys, the media tab, the tool bar and the item callbacks.
// Whether one is open: SlideShowInstance::exists.
// The first five create the slide show when none is open; all others do
// nothing while none is.

#include <QSet>

class QString;

namespace zt {

struct AlbumPreviewData;
struct MediaPreviewData;

// Shows the entry (copied) and switches the navigation panel to its
// slide-show buttons.
void openMediaSlideShow(const MediaPreviewData *item);
// The same for a member of the open album; the show then steps through the album.
void openAlbumSlideShow(const AlbumPreviewData *item);
void slideShowNext();
void slideShowPrev();
// With no slide show open, one is made at the first entry; then it advances
// every intervalMs.
void slideShowPlay(int intervalMs);
void slideShowStop();
bool slideShowIsPlaying();
// Ends the slide show: the page view comes back.
void closeSlideShow();
void slideShowCloseDockOnEnd(bool on);
void slideShowSetTool(int tool);
void slideShowItemNameChanged(int itemId, const QString &name);
void slideShowItemAlbumChanged(int itemId, int albumId);
void slideShowPageNameChanged(int pageId);
void slideShowItemFilesArrived(int itemId);
void slideShowVisibleItemIds(QSet<int> &ids);

} // namespace zt
