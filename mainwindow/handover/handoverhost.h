#pragma once
// What the separate document processes (ChildProcesses) ask of the main
// window beyond PanelHost: the hand-over key it was started with, its own
// segment and poll timer (which its quit also lets go), the signed-in
// session, the main title of a workbook window, the page switch, the workbook
// opening and the full-screen action. The window answers through its adapter
// in mainwindow/mainwindow.cpp, made with the processes.

#include "document/records/documentrecords.h"

class QString;
class QTimer;

namespace zt {

class HandOverSegment;

class HandOverHost {
public:
    virtual ~HandOverHost();

    // The shared-memory key of "-r"; empty for an ordinary start.
    virtual QString handOverKey() = 0;
    // This child's own segment (null in a main process) and the 100 ms poll
    // timer (null while nothing is polled); the window keeps both.
    virtual HandOverSegment *&ownSegment() = 0;
    virtual QTimer *&handOverTimer() = 0;
    virtual LoginSession session() = 0;
    virtual void setSession(const LoginSession &session) = 0;
    virtual void setMainTitlePath(const QString &path) = 0;
    // Queues the switch to the page with that order number.
    virtual void queuePageSwitch(int ord) = 0;
    virtual void openWorkbook(const QString &entry) = 0;
    virtual void syncFullScreenAction() = 0;
};

} // namespace zt
