#pragma once
// What the macro recorder needs from the main window above it: the page scene
// it watches, the drawing tool selected, the page's scale, and the store of
// the recorded script in a new script item of the current page. The main
// window implements it; tests give a recorder of their own.

#include <QString>

namespace zt {

class ScrivoScene;

class MacroRecHost {
public:
    virtual ~MacroRecHost();
    // The scene of the page shown; null without one.
    virtual ScrivoScene *macroScene() = 0;
    // The tool of the graphics tool bar (ToolId).
    virtual int macroTool() = 0;
    // The scale factor of the current page (1 when it has none).
    virtual double macroPageScale() = 0;
    // Why no script can be stored now (no document, no page, not editable);
    // empty when one can.
    virtual QString macroStoreBlocker() = 0;
    // Stores the script as a new script item of the current page and shows it
    // there: the item's id, or -1 with the reason in why.
    virtual int storeMacroScript(const QString &script, QString *why) = 0;
    // Tells the user why a recording was not stored.
    virtual void reportMacroFailure(const QString &text) = 0;
};

} // namespace zt
