#pragma once
// What the slide show asks of the preview dock's media tab: the entry after or
// before one, and marking the entry shown. The media tab registers itself here
// while it exists; without one every answer is "nothing".

#include <QSet>

namespace zt {

class MediaPreview;
struct MediaPreviewData;

// The media tab the slide show steps through (not owned; null: none).
void setSlideShowMediaPreview(MediaPreview *preview);
MediaPreview *slideShowMediaPreview();

MediaPreviewData *dockNextMediaItem(int id);
MediaPreviewData *dockPrevMediaItem(int id);
void dockSelectMediaItem(int id);

} // namespace zt
