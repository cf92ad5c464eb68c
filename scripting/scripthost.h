#pragma once
// The one way the page script object reaches the window above it: page changes,
// the end of the program, the deletion list, item lookup, the tool and colour
// bars, the drawing aids, the palette, the keyboard, the dice, the signed-in
// user and the test assignment dialog. The main
// window implements it and installs itself; tests install a recorder. Without a
// host every call is skipped and the queries answer as a window without a page.

#include "document/records/documentrecords.h"
#include "net/service/usergroups.h"
#include "scene/aids/aidplacement.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

class QGraphicsItem;
class QGraphicsView;
class QWidget;

namespace zt {

class FreeHandScene;
class GraphicsFileItem;

class ScriptHost {
public:
    virtual ~ScriptHost();

    // The scene of the page shown and the view that shows it; null without one.
    virtual FreeHandScene *pageScene() = 0;
    virtual QGraphicsView *pageView() = 0;
    // The scene of the detail window opened last; null while none is open.
    virtual FreeHandScene *detailScene() = 0;
    // The first stored item of the page scene with the id, topmost first.
    virtual GraphicsFileItem *findItem(int id) = 0;
    // The item (already off the scene) joins the window's deletion list; the
    // list is emptied once the running script has returned.
    virtual void scheduleItemDeletion(QGraphicsItem *item) = 0;

    // Pages and the program; the queued ones act after the script returned.
    virtual void queuePageSwitch(int pageId) = 0;
    virtual void queueResetActPage(bool refreshPages) = 0;
    virtual void resetPageHistory() = 0;
    // prompt: the exit sequence with its questions, else forced.
    virtual void queueExit(bool prompt) = 0;
    virtual void queueFloatMainMenu() = 0;
    // A modal message with the title and the text; returns when it is closed.
    virtual void showMessage(const QString &title, const QString &text) = 0;
    // The signed-in login (empty for the anonymous user) and its role ("n" for
    // the anonymous user, empty when none is known).
    virtual QString userLogin() = 0;
    virtual QString userRole() = 0;
    // A copy of the signed-in user's record the window holds (its login and
    // password digest go with the script's calls to the web service).
    virtual UserRecord userRecord() = 0;
    // The test assignment dialog over the groups (in their order), run
    // modally: true when the teacher pressed "Zadat", with the chosen group,
    // the start text (empty: the preset start kept) and the duration text.
    virtual bool assignTest(const QList<UserGroup> &groups, int &group, QString &start, QString &duration) = 0;

    // Tool and colour bars.
    virtual void selectTool(int tool) = 0;
    virtual void setPenColor(const QColor &colour) = 0;
    virtual void setBrushColor(const QColor &colour) = 0;
    virtual QColor penColor() = 0;
    virtual QColor brushColor() = 0;
    virtual void setPenWidth(int width) = 0;
    // The free-hand step undone by the page script.
    virtual void undoFreeHand() = 0;

    // Drawing aids, palette and the window's switches.
    virtual void showMarkerAt(const AidPlacement &place) = 0;
    virtual void showRulerAt(const AidPlacement &place) = 0;
    virtual void showTrigRulerAt(const AidPlacement &place) = 0;
    virtual void showProtractorAt(const AidPlacement &place) = 0;
    virtual void showCompassAt(const AidPlacement &place) = 0;
    // 0 marker, 1 ruler, 2 set square, 3 protractor, 4 compass.
    virtual void hideAid(int aid) = 0;
    virtual void setPaletteShown(bool shown) = 0;
    virtual void showPaletteAt(int x, int y) = 0;
    virtual void setMeasure(bool on) = 0;
    virtual void setSnapToPoints(bool on) = 0;

    // Classroom utilities: the on-screen keyboard (nothing when none is
    // configured), the dice window with n sides at a screen position (or its
    // own place when at is null); returns the window shown (null: none).
    virtual void launchKeyboard() = 0;
    virtual QWidget *showDice(int sides, const QPoint *at) = 0;
    // A file beside the document shown in the program's browser window.
    virtual void showFileInBrowser(const QString &path) = 0;
    // An exercise page at the program's local server address shown in the
    // program's browser window.
    virtual void showLocalServerPage(const QString &address) = 0;
};

ScriptHost *scriptHost();
void setScriptHost(ScriptHost *host);

} // namespace zt
