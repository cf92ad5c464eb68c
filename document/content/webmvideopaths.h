#pragma once
// The videos the document server offers in WebM form, as the media download finds
// them: one entry per video, the open document's relative folder, the media
// folder and the path below it, ending ".webm". Kept for the run of the program;
// no entry is listed twice. GUI thread only.

#include <QStringList>

namespace zt {

QStringList &webmVideoPaths();

} // namespace zt
