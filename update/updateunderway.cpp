#include "update/updateunderway.h"

#include "common/dialogs/modaldialogs.h"
#include "common/update/childprocess.h"
#include "common/update/installeridentity.h"
#include "config/programpaths.h"
#include "update/installerrunning.h"
#include "update/setupupdate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

QString updateunderwayTr(const char *text)
{
    return QCoreApplication::translate("zt::MainWindow", text);
}

qint64 updateunderwayTime(const QFileInfo &file)
{
    return file.lastModified().toMSecsSinceEpoch();
}

} // namespace

int checkUpdateUnderWay(const ZTSetupUpdate *setupUpdate, bool *answer, QWidget *parent)
{
    if (answer)
        *answer = false;
    const QDir folder(programFolder());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto tell = [&](const QString &title, const QString &text) {
        if (answer)
            modalInformation(parent, title, text);
    };
    bool handOverAhead = false;
    const QFileInfo package(folder.absoluteFilePath(QStringLiteral("update_zt")));
    if (folder.dirName().toLower() == QLatin1String("zt3") && package.exists()) {
        const qint64 time = updateunderwayTime(package);
        if (time + 9999 >= now)
            handOverAhead = !QFileInfo::exists(
                folder.absoluteFilePath(helperFolderName(time, package.size()) + QStringLiteral("/x")));
        if (isInstallerRunning(folder.absolutePath())) {
            const bool quit = answer ? ZTSetupUpdate::askQuitForUpdate() : false;
            if (answer)
                *answer = quit;
            return 3;
        }
    }
    if (setupUpdate && !setupUpdate->installerPath().isEmpty()) {
        if (!setupUpdate->isBusy()) {
            const bool quit = answer ? ZTSetupUpdate::askInstallDownloadedUpdate() : false;
            if (answer)
                *answer = quit;
            return 4;
        }
        tell(updateunderwayTr("Neaktuální Quorvane"),
             updateunderwayTr("Aktualizace Quorvane se právě stahuje.\nVyčkejte, prosím, na její stažení,\na pak "
                              "ukončete program."));
        return 1;
    }
    if (programFileReplacedSinceStart()) {
        tell(updateunderwayTr("Neaktuální Quorvane"),
             updateunderwayTr("Byla stažena automatická aktualizace Quorvane.\nPři příštím spuštění už bude Quorvane "
                              "nový."));
        return 2;
    }
    const QFileInfo download(folder.absoluteFilePath(QStringLiteral("zt3.new")));
    if (download.exists() && now <= updateunderwayTime(download) + 600000) {
        tell(updateunderwayTr("Neaktuální Quorvane"),
             updateunderwayTr("Právě se stahuje automatická aktualizace Quorvane."));
        return 1;
    }
    if (handOverAhead) {
        tell(updateunderwayTr("Aktualizace Quorvane"),
             updateunderwayTr("Právě byl stažen soubor s aktualizací a chystá se jeho spuštění."));
        return 1;
    }
    return 0;
}

} // namespace zt
