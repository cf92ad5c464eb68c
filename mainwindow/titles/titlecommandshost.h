#pragma once
// What the window's title commands ask of the main window (TitleCommandsHost):
// the window their progress window and download signals belong to, the
// quick-launch panel and the download indicator, the panels refreshed after an
// upgrade, the page view, the documents its child processes hold, and the
// hand-over of a workbook window. TitleCommands reaches the window only
// through this interface, so a change to the window's header does not rebuild
// them; the window answers through a small adapter in mainwindow/titles/slots.cpp.

#include <QStringList>

#include <functional>

class QFile;
class QWidget;

namespace zt {

class NavigPanel;
class QuickLaunchPanel;
class TitleFilesInfo;

class TitleCommandsHost {
public:
    virtual ~TitleCommandsHost();

    // The window itself: the parent of the download's progress window and the
    // receiver of its signal (slot_titleUpdateDownload_chng).
    virtual QWidget *window() = 0;
    // The page view; null before it exists.
    virtual QWidget *view() = 0;
    // Null while the panel does not exist.
    virtual QuickLaunchPanel *quickLaunch() = 0;
    virtual NavigPanel *navigPanel() = 0;
    virtual void refreshDownloadIndicator() = 0;
    virtual void refreshPanelsAfterPageChange() = 0;
    // A child process of this window shows the document (absolute path).
    virtual bool childProcessHolds(const QString &path) = 0;
    // The test seam that takes a finished download in place of the upgrade;
    // empty in the program.
    virtual std::function<void(QFile *downloadedDatabase, TitleFilesInfo &filesInfo)> titleUpdateApplier() = 0;

    // The hand-over of a workbook window: whether this process was started
    // for one, the parent's workbook entries, the front handed back to the
    // parent (carrying out what it left in the mailbox), and a workbook asked
    // of the parent.
    virtual bool hasHandOverMemory() = 0;
    virtual QStringList handOverWorkbooks() = 0;
    virtual void leaveToParent() = 0;
    virtual void postWorkbookRequest(const QString &entry) = 0;
};

} // namespace zt
