#pragma once
// What the Preferences dialog asks of the windows above it: the main window, its
// quick-launch panel, the page-scale dialog and the network-installation wizard.
// The main window installs these when it exists; until then every member is
// empty, the dialog does without (the controls that need one are disabled) and
// the values are still stored.

#include <QString>
#include <functional>

class QToolButton;
class QWidget;

namespace zt {

class ScrivoFile;

struct PrefsDialogHooks {
    // Gives the dialog's tool button the on-screen keyboard action; the button
    // is hidden unless forced or in tablet mode.
    std::function<void(QToolButton *button, bool forced)> setupFloatKeybButton;
    // Runs the page-scale dialog ("Nastavení měřítka") modally; true with the
    // scale text ("a:b") when the user accepted it.
    std::function<bool(QWidget *parent, QString &scale)> runPageScaleDialog;
    // Runs the network-installation wizard modally and deletes it.
    std::function<void(QWidget *parent)> runNetConfig;
    // Rebuilds the quick-launch panel for the document (null when none is open).
    std::function<void(ScrivoFile *document)> rebuildQuickLaunchPanel;
    // Sets the checked state of the view actions from the preferences.
    std::function<void()> syncViewActions;
    // Shows or hides the panels, tool bars and docks as the view actions say.
    std::function<void()> applyPanelVisibility;
    // Page items that depend on the label size and the default scale refresh.
    std::function<void()> refreshMeasuredItems;
    // Tells the user that the tablet option needs a restart and ends the program.
    std::function<void()> tabletModeChanged;
};

// Installs the hooks (an empty struct removes them all).
void setPrefsDialogHooks(const PrefsDialogHooks &hooks);
const PrefsDialogHooks &prefsDialogHooks();

} // namespace zt
