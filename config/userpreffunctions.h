#pragma once
// Single preferences changed outside the Preferences dialog: the page-view
// toggles, the search and tool-tip guide choices, window geometry and panel
// positions, the tablet tool size. Each writer updates the program-wide Prefs
// field where there is one and the per-user store at once.

#include <QRect>
#include <QString>

class QComboBox;

namespace zt {

// The page-view switches of the per-user "userpref" text: each is true exactly
// when its pair has the value 1.
void readPageViewToggles(bool &playerMode, bool &showOverstrike, bool &useShade, bool &showGuideLines,
                         bool &showStatusBar);

void setShowOverstrike(bool on);
void setUseShade(bool on);
void setShowGuideLines(bool on);
void setShowStatusBar(bool on);

// The search guide's choice: remember it or not, and the default dialog.
void saveSearchChoice(bool remember, int defaultDialog);

// 0 to 2; anything else stores 0.
void setToolTipsMode(int mode);

// Stores the geometry as "left,top:widthxheight"; an invalid rectangle is ignored.
void setTextEditGeom(const QRect &rect);

// Stores the panel positions text unchanged (empty: positions are not kept).
void setPanelPos(const QString &text);

// Whether the quick-launch panel offers the Preferences command. The text is a
// "userpref" text with "#" before and after; without a prefDlg pair the answer
// is the tablet mode.
bool showPrefDlgInQuickLaunch(const QString &text);

// In tablet mode the quick-launch panel offers the on-screen keyboard: the
// "userpref" text gets the word qpFloatKeyb once (after a "#"). Outside tablet
// mode nothing changes.
void offerFloatKeyboardInTabletMode();

// The tablet tool size for the larger physical resolution of the screen.
int tabletToolsSizeForDpi(int dpi);
// Chooses the tablet tool size from the screen once, when the user has none stored.
void initTabletToolsSize();

// Loads all preferences again.
void reloadPrefs();

// The common adjustment that dialogs apply to their combo boxes; it leaves the
// box as it is.
void adjustComboBox(QComboBox *box);

} // namespace zt
