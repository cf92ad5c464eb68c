#pragma once
// The texts of the download and install progress bars of the title lists.

#include <QtGlobal>

class QProgressBar;

namespace zt {

// "Stahování  " and the size done.
void setDownloadProgressFormat(QProgressBar *bar, qint64 bytes);
// "Instalace  " and the percentage.
void setInstallProgressFormat(QProgressBar *bar);

} // namespace zt
