/*
 * Sets two texts on progress bars: a translated label with a finished byte size, or one whose
 * percentage QProgressBar fills in itself.
 */
#include "titles/download/progressformats.h"

#include "common/files/transfertexts.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace zt {

void setDownloadProgressFormat(QProgressBar *bar, qint64 bytes)
{
    bar->setFormat(QCoreApplication::translate("ShowDocIndex", "Stahování  ") + formatByteSize(bytes));
}

void setInstallProgressFormat(QProgressBar *bar)
{
    bar->setFormat(QCoreApplication::translate("ShowDocIndex", "Instalace  ") + QStringLiteral("%p %"));
}

} // namespace zt
