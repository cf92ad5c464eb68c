#pragma once
// The window's update commands: the program's self-update (programupdate.cpp:
// the prompt, whether an update is under way, the start by the route the
// process's rights allow, the polling of a started update, the builds the web
// service reports at start, the package download's indicator), the quiet
// resource-file update (resourcesupdate.cpp) and the text-recognition data
// (ocrdata.cpp). The window keeps one with every update object, made on first
// use, and its slots and members of the same names forward here.

#include <QCoreApplication>

#include <memory>

class QProcess;
class QWidget;

namespace zt {

class ResourcesFilesUpdate;
class Service2;
class UpdateCommandsHost;
class ZTExeFileUpdate;
class ZTSetupUpdate;
class ZipDownload;

class UpdateCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit UpdateCommands(std::unique_ptr<UpdateCommandsHost> host);
    ~UpdateCommands();

    // True when the restart request was shown, when the teacher chose to quit
    // for a package installing or waiting, or when an update was started.
    // latestBuild 0: an important update.
    bool offerProgramUpdate(QWidget *parent, int latestBuild, bool honourSkip);
    // -1 when no newer build is known, else offerProgramUpdate's answer.
    int compareBuildWithLatest(bool honourSkip);
    // The update-under-way code 0-4 (silent with answer null).
    int checkUpdateUnderWay(bool *answer, QWidget *parent);
    void applyReportedBuilds(const QString &importantBuildText, const QString &installerBuildText);
    // The start's one quiet question for the newest builds (flag "update" on,
    // never in a separate document process).
    void startReportedBuildsQuery();
    // At quit while an update download runs: true keeps it (the quit is cancelled).
    static bool askContinueUpdateDownload(QWidget *parent);
    // The package download runs or waits for its retry.
    bool isDownloadRunning() const;
    void refreshDownloadIndicator();
    // When the resource-file update takes its next step (ms since the epoch):
    // 0 while a pass works, the largest value when none is held.
    qint64 resourceUpdateDueTime() const;
    // Made at the start of the main process, gone while the data store moves
    // and at quit.
    void startResourcesUpdate();
    void dropResourcesUpdate();
    ResourcesFilesUpdate *resourcesUpdateObject() const { return resourcesUpdate; }
    ZTExeFileUpdate *exeUpdateObject() const { return exeUpdate; }
    ZTSetupUpdate *setupUpdateObject() const { return setupUpdate; }
    bool isUpdatePromptPending() const { return updatePromptPending; }

    // The window's slots of the polling steps.
    void ztActual();
    void actualize();
    // The quick-launch download button shows the package's progress window again.
    void download();
    void exeDownloadStarted();
    void serviceCalled();
    void processCalled();
    void wasFileNew();

    // Quit: the program-file update goes; a downloaded package is handed over.
    void dropProgramFileUpdate();
    void runDownloadedInstaller();
    // The window goes: every update object with it.
    void releaseProgramUpdates();

    // Offers the download of the data folder, or tells how the one that was
    // started stands. True when recognition must not go on now (the download
    // runs, was started, or the user declined); false after an error was
    // shown (the recogniser then gives the language up for this run).
    bool ensureOcrData();
    // Quit: a download of the data that still runs ends, its temporary with it.
    void dropOcrDataDownload();

private:
    void takeReportedBuilds(Service2 *call);

    std::unique_ptr<UpdateCommandsHost> m_host;
    ZTExeFileUpdate *exeUpdate = nullptr;
    ResourcesFilesUpdate *resourcesUpdate = nullptr;
    ZTSetupUpdate *setupUpdate = nullptr;
    bool updatePromptPending = true;
    qint64 updateRequestedAt = 0;
    qint64 updaterStartedAt = 0;
    QProcess *elevatedUpdater = nullptr;
    Service2 *m_reportedBuildsQuery = nullptr;
    // Made on the first "Ano", then kept and started again as asked.
    ZipDownload *ocrDataDownload = nullptr;
};

} // namespace zt
