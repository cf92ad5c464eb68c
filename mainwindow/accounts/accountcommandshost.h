#pragma once
// What the window's account commands ask of the main window
// (AccountCommandsHost): the window itself, the signed-in session it keeps, its
// form, the content blocks it keeps and draws, the page view and scene, the
// lists and panels that follow the user, and the news wanted for a new user.
// AccountCommands reaches the window only through this interface, so a change
// to the window's header does not rebuild them; the window answers through a
// small adapter in mainwindow/accounts/slots.cpp.

#include "document/records/documentrecords.h"

#include <QList>
#include <QString>

class QWidget;

namespace zt {

class ContentBlocks;
class NavigPanel;
class ScrivoScene;
class ShowMediaList;
class Ui_MainWindow;
struct ContentBlock;

class AccountCommandsHost {
public:
    virtual ~AccountCommandsHost();

    // The window itself: the parent of the users' layer entries, the object
    // whose slots decide which commands are there, and the receiver of the
    // entries' triggers (slot_userLayersChanged).
    virtual QWidget *window() = 0;
    // The window's session, which the commands set and update in place.
    virtual LoginSession &session() = 0;
    virtual bool isStudentUser() = 0;
    virtual Ui_MainWindow *form() = 0;
    virtual void updateUserActionText() = 0;
    virtual const ContentBlocks &contentBlocks() = 0;
    virtual void setContentBlocks(const QString &login, const QString &titlePath,
                                  const QList<ContentBlock> &blocks) = 0;
    virtual void redrawContentBlocks() = 0;
    // The page view (a QGraphicsView) and the page scene.
    virtual QWidget *view() = 0;
    virtual ScrivoScene *pageScene() = 0;
    virtual QList<ShowMediaList *> searchWindows() = 0;
    // Null before the panel exists.
    virtual NavigPanel *navigPanel() = 0;
    virtual void refreshPanelsAfterPageChange() = 0;
    virtual void queueShowNews() = 0;
    virtual void writeStateProbe() = 0;
};

} // namespace zt
