#pragma once
// What the window's update commands ask of the main window
// (UpdateCommandsHost): the window their prompts and queued steps belong to,
// whether this process is a separate document process, the About command's
// icon that tells of a newer build, the quick-launch panel's indicators and the
// title update's download. UpdateCommands reaches the window only through this
// interface, so a change to the window's header does not rebuild them; the
// window answers through a small adapter in mainwindow/update/slots.cpp.

class QWidget;

namespace zt {

class QuickLaunchPanel;

class UpdateCommandsHost {
public:
    virtual ~UpdateCommandsHost();

    // The window itself: the parent of the prompts outside tablet mode and of
    // the data download, and the receiver of the polling steps, which go to
    // its slots by name.
    virtual QWidget *window() = 0;
    // Started for a hand-over (a workbook window): no update runs here.
    virtual bool separateDocumentProcess() = 0;
    // The About command's icon drawn again for the builds known now.
    virtual void refreshAboutIcon() = 0;
    // Null while the panel does not exist.
    virtual QuickLaunchPanel *quickLaunch() = 0;
    virtual void startTitleUpdateDownload() = 0;
    virtual void showTitleUpdateProgress() = 0;
};

} // namespace zt
