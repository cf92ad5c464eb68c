#pragma once
// The steps of applying a downloaded update of the open title that decide what
// is fetched after the upgrade, kept apart from the window so that they can be
// run on their own.

#include <QString>

class QWidget;

namespace zt {

class TitleFilesInfo;

// The key under which a new download of the title runs: the title key when no
// download is registered under it or the registered one is idle or failed,
// otherwise the title key followed by "0", "1", … (the first free one).
QString freeTitleDownloadKey(const QString &titleKey);

// Moves the entries at the base level (2 and above) out of files into the
// result, which is empty (no entries) when files named none.
TitleFilesInfo takeBaseFiles(TitleFilesInfo &files);

// Asks "Aktualizace" how the rest of files is fetched and returns the lowest
// level to fetch now: 2 later while the title is used, 0 with videos, 1
// without; 1 also when the question is closed without "OK". Without video
// entries the video choice is hidden and set.
int askTitleUpdateLevel(const TitleFilesInfo &files, QWidget *parent);

} // namespace zt
