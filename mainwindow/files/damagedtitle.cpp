#include "mainwindow/files/damagedtitle.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "titles/download/modaltitledownload.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace zt {

namespace {

QString damagedTitleTr(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

DamagedTitleChoice offerDamagedTitleDownload(const QString &titleKey)
{
    const QString folder = titleKey.section(QLatin1Char('/'), 0, 0);
    const QMessageBox::StandardButton answer = modalWarning(
        dialogParentWindow(), damagedTitleTr("Varování"),
        damagedTitleTr("Titul %1 je poškozen!\nBude nyní smazán a znovu stažen.\nChcete-li zachránit nějaká "
                       "svoje data, stiskněte \"Ne\".")
            .arg(folder),
        // "Ne" keeps the title and the work in it: Enter gives it.
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return DamagedTitleChoice::OpenDamaged;
    // The data store's copy, base files only: the rest comes while the title
    // is used.
    MessageWithDetail report;
    if (downloadTitleModally(report, false, titleKey, damagedTitleTr("Stahování titulu"), nullptr, true, 0,
                             false))
        return DamagedTitleChoice::DownloadedAgain;
    report.showMessageWithLink(dialogParentWindow(), damagedTitleTr("Chyba"));
    return DamagedTitleChoice::DownloadFailed;
}

} // namespace zt
