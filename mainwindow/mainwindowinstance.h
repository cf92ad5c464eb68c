#pragma once
// The program's one main window as the rest of the program reaches it, and the
// program-wide questions and hooks that belong to it. Needs only the class's
// name: a file that calls the window's members includes mainwindow.h (or talks
// to it through one of the narrow hosts).

#include <QtGlobal>

#include <functional>

class QAction;
class QColor;
class QSize;
class QString;
class QWidget;

namespace zt {

class MainWindow;

// The program's main window; made through the factory when none exists yet.
MainWindow *mainWindowInstance();
// The window made so far, null before the factory ran (and after it was deleted).
MainWindow *existingMainWindow();
// The start-up code installs the factory that mainWindowInstance runs.
void setMainWindowFactory(std::function<MainWindow *()> factory);

// Runs the About box (the start-up code installs it; the window's commands call it).
void setAboutDialogRunner(std::function<void(bool showUpdates)> runner);
// Runs the network-installation wizard modally over the window, when it exists.
void setNetConfigRunner(std::function<void(QWidget *parent)> runner);

// Tablet mode (flag 16).
bool isTabletOpt();
// A document is open and may be written.
bool isDocumentEditable();
// Returns once the time has passed; events are handled meanwhile.
void waitMs(int ms);
// The two checkable actions every window and item dialog shares; made by the
// first main window, null before it.
QAction *measureNewItemsAction();
QAction *snapToPointsAction();
bool isMeasureNewItems();
void setMeasureNewItems(bool on);
bool isSnapToPoints();
void setSnapToPoints(bool on);

// The list row colour of an author: light blue without one, white for the
// document's author, light green for the signed-in user, light red otherwise.
QColor authorRowColour(const MainWindow *window, const QString &author);

// Registers the window's pictures (the logo, the shared action icons).
void ensureMainWindowResources();

// Ends the process at once with the status (start-up failures, a cancelled
// account choice): the window's resources go first, then the event loop ends.
void exitApplication(int status);

// The largest size of an inserted image: the document's size, at least 1600 x 1200.
QSize imageSizeLimit();
// The dialogs of the layers above the window that its commands run. Each runs
// modally over the parent; the command that needs one is disabled while none
// is installed. The jump dialog answers false when cancelled, else the chosen
// target (-999 back in the history, -1 the previous page, or an order number).
void setJumpDialogRunner(std::function<bool(QWidget *parent, int &target)> runner);
void setPreferencesRunner(std::function<void(QWidget *parent)> runner);

} // namespace zt
