#pragma once
// What the web commands and the news driver ask of the main window (WebHost):
// the window their dialogs and queued calls belong to, the signed-in session,
// the main title a workbook window was opened for, the content blocks last
// received and the teacher whose blocks a pupil sees, the page scene and the
// page shown again. WebCommands reaches the window only through this
// interface, so a change to the window's header does not rebuild them; the
// window answers through a small adapter in mainwindow/web/slots.cpp.

#include "document/records/documentrecords.h"

#include <QString>

class QWidget;

namespace zt {

class ContentBlocks;
class ScrivoScene;

class WebHost {
public:
    virtual ~WebHost();

    // The window itself: it steps back behind the browser, and the news
    // driver's queued calls go to its slots by name (slot_showNews,
    // slot_showNewsReady, slot_openLink).
    virtual QWidget *window() = 0;
    virtual LoginSession loginSession() = 0;
    virtual bool isStudentUser() = 0;
    // Empty in a main process.
    virtual QString mainTitlePath() = 0;
    virtual const ContentBlocks &contentBlocks() = 0;
    virtual void setBlocksTeacher(const QString &teacher) = 0;
    virtual ScrivoScene *pageScene() = 0;
    // The window's view shows the page scene (not a slide show or another
    // scene put into it).
    virtual bool pageSceneShown() = 0;
    virtual void showCurrentPage() = 0;
};

} // namespace zt
