#pragma once
// Opening the media file of an item (page items, the preview dock and the content
// lists). Moving an item's media files between the two media bases is in
// document/mediarelocation.h. GUI thread only.

#include "document/files/mediarelocation.h"

#include <QString>

namespace zt {

class AbstractAudioPlayer;

namespace MirrorUtils {

// Opens a video or other media file of an item: in a windowed video player
// (deleted when closed), or in tablet mode with the desktop's handler. A file missing from the
// document's folder is asked of the download manager; the user is told when its
// download has only started. requestFlags: callers pass 0; pageId: 0 when none.
void decodeMirrorOpenUrl(bool home, const QString &path, const QString &author, int requestFlags, int pageId);

// Shows a media file of an item in the program's browser window, maximised;
// false when the file cannot be read (nothing is shown then).
bool showItemFile(bool home, const QString &path, const QString &author, int pageId);

} // namespace MirrorUtils

// Shows the page or file of a video, Flash or web item in the program's browser
// window, as the item itself would show it: a file on another drive than the
// cache folder (with "Kopírovat přehrávaná videa" on) is shown from a copy made
// there without asking; a folder whose player cannot be brought up to date asks
// "Soubory se musí překopírovat" first and, declined, is shown in place. False
// when the file cannot be read (nothing is shown then).
bool showMediaInBrowser(bool home, const QString &src, const QString &createdBy, int itemId);

// Plays an item's sound in the caller's audio player, created on first use
// (player is the caller's pointer; the caller owns the player). With show the
// window is shown and raised, else a visible one is hidden; a volume of 0 to 100
// is set first, a negative one leaves it.
void playAudio(AbstractAudioPlayer *&player, bool home, const QString &path, const QString &author, bool show,
              int volumePercent);

} // namespace zt
