#pragma once
// A title on the data store whose database no longer reads: the user is asked
// whether to download it again (the title's own data in it is then lost) or to
// open the damaged file to save what can be saved.

#include <QString>

namespace zt {

enum class DamagedTitleChoice {
    // "Ne": the damaged file is opened as it is.
    OpenDamaged,
    // "Ano" and the title is on disk again: the open starts over.
    DownloadedAgain,
    // "Ano" and the download failed; its report was shown.
    DownloadFailed,
};

// titleKey: "<folder>/<file>.zt" below the data documents folder.
DamagedTitleChoice offerDamagedTitleDownload(const QString &titleKey);

} // namespace zt
