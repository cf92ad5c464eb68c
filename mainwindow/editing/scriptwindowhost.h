#pragma once
// What the page script functions (ScriptFuncHost) ask of the main window
// beyond PanelHost: the detail window's scene, the page's stored items and the
// deletions scripts schedule, the page history, the signed-in user and role,
// the tool, the script's undo, the drawing aids placed by scripts, the
// floating palette and the on-screen keyboard. The window's scene host
// answers it (mainwindow/hosts/scenehost.cpp) while it lives.

#include "document/records/documentrecords.h"

class QGraphicsItem;
class QString;

namespace zt {

class FreeHandScene;
class GraphicsFileItem;
struct AidPlacement;

class ScriptWindowHost {
public:
    virtual ~ScriptWindowHost();

    // The scene shown by the item window opened last; null when none is open.
    virtual FreeHandScene *detailScene() = 0;
    // The first stored scene item with the id, topmost first; null when none.
    virtual GraphicsFileItem *findItem(int id) = 0;
    // The item joins the list deleteScheduledItems deletes.
    virtual void scheduleItemDeletion(QGraphicsItem *item) = 0;
    virtual void deleteScheduledItems() = 0;
    // The current page becomes the newest history entry.
    virtual void resetPageHistory() = 0;
    virtual UserRecord loginSession() = 0;
    // The session's role; asks the web service when it is not known yet.
    virtual QString queryUserRole(bool respectServerDown) = 0;
    // Makes the tool the current one everywhere (0-17; others are ignored).
    virtual void selectTool(int tool) = 0;
    // The page script's undo (the detail windows are not asked).
    virtual void undoFromScript() = 0;
    virtual void showMarkerAt(const AidPlacement &place) = 0;
    virtual void showRulerAt(const AidPlacement &place) = 0;
    virtual void showTrigRulerAt(const AidPlacement &place) = 0;
    virtual void showProtractorAt(const AidPlacement &place) = 0;
    virtual void showCompassAt(const AidPlacement &place) = 0;
    virtual void setColPalChecked(bool checked) = 0;
    virtual void showColPalAt(int x, int y) = 0;
    // "Plovoucí klávesnice".
    virtual void launchFloatKeyboard() = 0;
};

} // namespace zt
