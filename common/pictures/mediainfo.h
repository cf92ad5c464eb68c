#pragma once
// Facts about media files from MediaInfo (Debian's libmediainfo), loaded when
// first needed. Without the library every answer is "unknown".

#include <QString>

namespace zt {

// The duration of an audio or video file in milliseconds; -1 when the file cannot
// be read, MediaInfo is missing or it gives no duration. Shows no message.
int mediaDurationMs(const QString &path);

// Test seam: the library to load instead of "mediainfo" (version 0); the next
// call loads anew.
void setMediaInfoLibraryForTest(const QString &name);

} // namespace zt
