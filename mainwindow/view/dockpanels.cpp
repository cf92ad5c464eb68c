// The panels of the main window: where they lie (one line of text in the
// per-user settings, written at quit and applied at start), which are shown,
// and the go-to-page command that moves through the page history.

#include "mainwindow/view/dockpanels.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/userpreffunctions.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/view/viewhost.h"
#include "scene/scrivoview.h"

#include <QAction>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <map>
#include <tuple>

namespace zt {

namespace {

// Holds the go-to-page dialog for setJumpDialogRunner, syncRunnerActions and gotoPage. The static
// is created on the first call, so there is no dependence on the initialization order of other
// files.
std::function<bool(QWidget *, int &)> &mainwindowdockJumpRunner()
{
    static std::function<bool(QWidget *, int &)> runner;
    return runner;
}

// The matching holder for the preferences dialog; an empty runner is the normal state until
// setPreferencesRunner is called.
std::function<void(QWidget *)> &mainwindowdockPreferencesRunner()
{
    static std::function<void(QWidget *)> runner;
    return runner;
}

// The names of the layout text, in the order floating entries are written.
const char *const mainwindowdockNames[] = {"NavigPanel", "QuickLaunchPanel", "GraphicsToolBar", "ColPalToolBar",
                                           "TrashPanel", "PropPanel",        "GeomToolBar",     "MacroRecToolBar"};

// One row of the two-way mapping between a Qt area and its stored word: layoutText goes from area
// to word, applyEntry from word to area.
struct MainwindowdockArea {
    Qt::ToolBarArea area;
    const char *word;
};

// layoutText visits the areas in this order. Since applyLayout follows the text, left columns are
// restored first and bottom rows last.
const MainwindowdockArea mainwindowdockAreas[] = {{Qt::LeftToolBarArea, "left"},
                                                  {Qt::RightToolBarArea, "right"},
                                                  {Qt::TopToolBarArea, "top"},
                                                  {Qt::BottomToolBarArea, "bottom"}};

} // namespace

// The runner is stored even when no window exists; syncRunnerActions accepts a null host and does
// nothing then. An empty runner disables the action.
void setJumpDialogRunner(std::function<bool(QWidget *, int &)> runner)
{
    mainwindowdockJumpRunner() = std::move(runner);
    DockPanels::syncRunnerActions(existingViewHost());
}

void setPreferencesRunner(std::function<void(QWidget *)> runner)
{
    mainwindowdockPreferencesRunner() = std::move(runner);
    DockPanels::syncRunnerActions(existingViewHost());
}

// Only stores the two pointers and touches neither window nor form. Later calls get the main
// window and the view from m_panels, and the form, the later tool bars and the page switch from
// m_host.
DockPanels::DockPanels(PanelHost *panels, ViewHost *host) : m_panels(panels), m_host(host) {}

// Needs no DockPanels object, just a host, so that the two setters can call it at any time. It has
// to run again once the form exists, or runners installed before that would not show in the
// actions.
void DockPanels::syncRunnerActions(ViewHost *host)
{
    Ui_MainWindow *form = host ? host->form() : nullptr;
    if (!form)
        return;
    form->actionGotoPage->setEnabled(bool(mainwindowdockJumpRunner()));
    form->actionSetPref->setEnabled(bool(mainwindowdockPreferencesRunner()));
}

// Needs the host's form to exist, as its members are read at once.
QToolBar *DockPanels::toolBar(const QString &name) const
{
    Ui_MainWindow *form = m_host->form();
    // The order must match mainwindowdockNames entry by entry: index 5 is PropPanel and so must be
    // propPanelBar(). The host is asked on each call, so a bar made in the meantime is found the
    // next time. Null comes back for an unknown name and for a bar that is not made yet.
    QToolBar *const bars[] = {form->navigPanel,      form->quickLaunchPanel,  form->graphicsToolBar,
                              form->colPalToolBar,   form->trashPanel,        m_host->propPanelBar(),
                              m_host->geomToolBar(), m_host->macroRecToolBar()};
    for (int i = 0; i < 8; ++i) {
        if (name == QLatin1String(mainwindowdockNames[i]))
            return bars[i];
    }
    return nullptr;
}

// Writes the docked bars by area and then the floating ones, joined by #. For docked bars only the
// area, the order and the line breaks are kept, so exact offsets along a line are not restored.
QString DockPanels::layoutText() const
{
    QMainWindow *window = m_panels->mainWindow();
    QString text;
    for (const MainwindowdockArea &area : mainwindowdockAreas) {
        // Each area from its outer edge inwards, each row or column in order.
        // Tool bars that share a place (hidden ones that were never laid out)
        // keep the table's order instead of replacing each other.
        std::map<std::tuple<int, int, int>, QPair<QString, bool>> docked;
        int index = 0;
        for (const char *name : mainwindowdockNames) {
            ++index;
            QToolBar *bar = toolBar(QLatin1String(name));
            // A floating bar is left out here and written by the second loop, so no bar appears
            // twice in the text.
            if (!bar || bar->isFloating() || window->toolBarArea(bar) != area.area)
                continue;
            const QPoint p = bar->pos();
            std::tuple<int, int, int> key;
            // Sorts by line and then along it. In the top area, bars at (0,30), (200,0) and (0,0)
            // get keys starting 30,0 then 0,200 then 0,0, so they are written in reverse of that.
            // Right and bottom negate the line coordinate because their outer edge is at the large
            // end.
            switch (area.area) {
            case Qt::LeftToolBarArea:
                key = std::make_tuple(p.x(), p.y(), index);
                break;
            case Qt::RightToolBarArea:
                key = std::make_tuple(-p.x(), p.y(), index);
                break;
            case Qt::TopToolBarArea:
                key = std::make_tuple(p.y(), p.x(), index);
                break;
            default:
                key = std::make_tuple(-p.y(), p.x(), index);
                break;
            }
            // emplace does not overwrite an equal key, so the index in the key is what keeps bars
            // at the same position from being dropped.
            docked.emplace(key, qMakePair(QString::fromLatin1(name), window->toolBarBreak(bar)));
        }
        for (auto it = docked.cbegin(); it != docked.cend(); ++it) {
            if (!text.isEmpty())
                text += QLatin1Char('#');
            text += it->second.first + QStringLiteral(":docked&") + QLatin1String(area.word);
            if (it->second.second)
                text += QStringLiteral("&break");
        }
    }
    // Floating bars have no order among themselves, so the table's order is enough here.
    for (const char *name : mainwindowdockNames) {
        QToolBar *bar = toolBar(QLatin1String(name));
        if (!bar || !bar->isFloating())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('#');
        text += QLatin1String(name) + QStringLiteral(":float&") + QString::number(bar->pos().x())
                + QLatin1Char(',') + QString::number(bar->pos().y())
                + (bar->orientation() == Qt::Vertical ? QStringLiteral("&vertical") : QStringLiteral("&horizontal"));
    }
    // Must not be empty, since storeLayout takes an empty setting as the wish not to keep places.
    // The lone # yields no parts in applyLayout and so moves nothing.
    return text.isEmpty() ? QStringLiteral("#") : text;
}

// Reports screen geometry per existing bar as name:x,y,width,height,state. Bars not made yet are
// left out, so the number of items can vary.
QString DockPanels::probeLine() const
{
    QStringList parts;
    for (const char *name : mainwindowdockNames) {
        QToolBar *bar = toolBar(QLatin1String(name));
        if (!bar)
            continue;
        const QPoint corner = bar->mapToGlobal(QPoint(0, 0));
        parts << QStringLiteral("%1:%2,%3,%4,%5,%6")
                     .arg(QLatin1String(name))
                     .arg(corner.x())
                     .arg(corner.y())
                     .arg(bar->width())
                     .arg(bar->height())
                     .arg(bar->isFloating() ? QStringLiteral("float") : QStringLiteral("docked"));
    }
    return QStringLiteral("toolBars=") + parts.join(QLatin1Char(';')) + QLatin1Char('\n');
}

void DockPanels::storeLayout()
{
    // An empty text means the places are not kept; tablet mode has its own.
    if (isTabletOpt() || prefs().panelPos.isEmpty())
        return;
    setPanelPos(layoutText());
}

// Restores the bars that exist at this moment; for one made later, applyLayoutOf reads the same
// text again.
void DockPanels::applyLayout()
{
    if (isTabletOpt())
        return;
    // Skipping empty parts copes with the lone # as well as with doubled or trailing separators.
    const QStringList parts = prefs().panelPos.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        QToolBar *bar = toolBar(part.left(colon));
        if (bar)
            applyEntry(bar, part.mid(colon + 1));
    }
}

// Finds the entry by name in the whole text and uses the first match. A name without an entry
// leaves the bar as it is.
void DockPanels::applyLayoutOf(const QString &name, QToolBar *toolBar)
{
    if (isTabletOpt() || !toolBar)
        return;
    const QString text = QLatin1Char('#') + prefs().panelPos;
    // The # in front and the colon behind make the name match exactly. The text gets a leading #
    // for the same reason, or its first entry would be missed.
    const QString key = QLatin1Char('#') + name + QLatin1Char(':');
    const int at = text.indexOf(key);
    if (at < 0)
        return;
    const int start = at + key.length();
    const int end = text.indexOf(QLatin1Char('#'), start);
    applyEntry(toolBar, text.mid(start, end < 0 ? -1 : end - start));
}

// Parses one entry without its name and moves the bar accordingly. A malformed float entry returns
// before the bar is touched.
void DockPanels::applyEntry(QToolBar *toolBar, const QString &entry)
{
    QMainWindow *window = m_panels->mainWindow();
    if (!toolBar)
        return;
    if (entry.startsWith(QLatin1String("float&"))) {
        const int comma = entry.indexOf(QLatin1Char(','), 6);
        if (comma <= 6)
            return;
        const int amp = entry.indexOf(QLatin1Char('&'), comma + 1);
        if (amp <= comma + 1)
            return;
        // Both numbers must parse as a whole, so 12a is refused instead of being read as 12.
        // Negative values are accepted, as screens can lie left of or above the origin.
        bool okX = false;
        bool okY = false;
        int x = entry.mid(6, comma - 6).toInt(&okX);
        int y = entry.mid(comma + 1, amp - comma - 1).toInt(&okY);
        if (!okX || !okY)
            return;
        // A place outside the screen that shows the window is pulled back onto it.
        QScreen *shown = window->screen();
        // With no screen the one-pixel rectangle has right() 0, so the minimum is at most -30 and
        // the maximum lifts it to 0: the bar lands at 0,0.
        const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1, 1);
        x = qMax(qMin(x, available.right() - 30), available.left());
        y = qMax(qMin(y, available.bottom() - 30), available.top());
        // Taken before the flags change, because setWindowFlags hides the bar and would blur
        // whether it was hidden on purpose.
        const bool hiddenByUser = toolBar->isHidden() && toolBar->testAttribute(Qt::WA_WState_ExplicitShowHide);
        toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        // Any word other than vertical counts as horizontal.
        toolBar->setOrientation(entry.mid(amp + 1) == QLatin1String("vertical") ? Qt::Vertical : Qt::Horizontal);
        // Done after the bar has become a window; before that the same numbers would be relative
        // to the parent.
        toolBar->move(x, y);
        if (!hiddenByUser)
            toolBar->show();
        return;
    }
    if (entry.startsWith(QLatin1String("docked&"))) {
        const int amp = entry.indexOf(QLatin1Char('&'), 7);
        const QString word = entry.mid(7, amp < 0 ? -1 : amp - 7);
        for (const MainwindowdockArea &area : mainwindowdockAreas) {
            if (word != QLatin1String(area.word))
                continue;
            // Only the five letters after the ampersand are compared. The break is added ahead of
            // the bar because both calls append to the end of the area.
            if (amp >= 0 && entry.mid(amp + 1, 5) == QLatin1String("break"))
                window->addToolBarBreak(area.area);
            window->addToolBar(area.area, toolBar);
            return;
        }
    }
}

// Accepts null, which matters for propPanelBar() in setPanelsShown before that bar is made.
void DockPanels::setPanelShown(QToolBar *toolBar, bool shown)
{
    if (toolBar)
        toolBar->setVisible(shown);
}

void DockPanels::showNavigPanel()
{
    Ui_MainWindow *form = m_host->form();
    setPanelShown(form->navigPanel, form->actionShowNavigPanel->isChecked());
}

void DockPanels::showQuickLaunchPanel()
{
    Ui_MainWindow *form = m_host->form();
    setPanelShown(form->quickLaunchPanel, form->actionShowQuickLaunchPanel->isChecked());
}

// The tablet check overrides the action without changing it, so the action keeps the user's
// choice.
void DockPanels::showTrashPanel()
{
    Ui_MainWindow *form = m_host->form();
    setPanelShown(form->trashPanel, form->actionShowTrashPanel->isChecked() && !isTabletOpt());
}

// Stores the new state in the settings as well as showing or hiding the bar.
void DockPanels::showGraphicsToolBar()
{
    Ui_MainWindow *form = m_host->form();
    const bool shown = form->actionShowGraphicsToolBar->isChecked();
    prefs().setFlag(PrefShowGraphicsToolBar, shown);
    setPanelShown(form->graphicsToolBar, shown);
}

void DockPanels::showColPalToolBar()
{
    Ui_MainWindow *form = m_host->form();
    const bool shown = form->actionShowColPalToolBar->isChecked();
    prefs().setFlag(PrefShowColPalToolBar, shown);
    setPanelShown(form->colPalToolBar, shown);
}

// Brings all panels in line with their actions in one pass, without writing any settings.
void DockPanels::applyVisibility()
{
    Ui_MainWindow *form = m_host->form();
    m_host->applyGuideLines();
    m_host->syncStatusBar();
    setPanelShown(form->navigPanel, form->actionShowNavigPanel->isChecked());
    setPanelShown(form->quickLaunchPanel, form->actionShowQuickLaunchPanel->isChecked());
    setPanelShown(form->trashPanel, form->actionShowTrashPanel->isChecked() && !isTabletOpt());
    setPanelShown(form->graphicsToolBar, form->actionShowGraphicsToolBar->isChecked());
    setPanelShown(form->colPalToolBar, form->actionShowColPalToolBar->isChecked());
    // The preview dock, once it exists, pinned and shown as its action says.
    if (PreviewDock::exists())
        PreviewDock::setShown(form->actionShowPreviewDock->isChecked());
    m_host->applyChapterLabel();
    m_host->applyBasicTools();
}

// Hides or restores the panels as a group. The checked states of the actions are the only memory
// of what was visible, and neither direction alters them.
void DockPanels::setPanelsShown(bool shown)
{
    Ui_MainWindow *form = m_host->form();
    if (shown) {
        setPanelShown(form->navigPanel, form->actionShowNavigPanel->isChecked());
        setPanelShown(form->quickLaunchPanel, form->actionShowQuickLaunchPanel->isChecked());
        PreviewDock::setShown(form->actionShowPreviewDock->isChecked());
        m_host->syncStatusBar();
        // Tablet mode shows its own tool bar in place of the menu bar, the graphics and palette
        // bars and the trash panel.
        if (isTabletOpt()) {
            setPanelShown(form->tabletToolBar, true);
        } else {
            form->menuBar->show();
            setPanelShown(form->graphicsToolBar, form->actionShowGraphicsToolBar->isChecked());
            setPanelShown(form->colPalToolBar, form->actionShowColPalToolBar->isChecked());
            setPanelShown(form->trashPanel, form->actionShowTrashPanel->isChecked());
        }
        m_host->setChapterLabelShown(true);
        return;
    }
    m_host->setChapterLabelShown(false);
    form->menuBar->hide();
    for (QToolBar *bar : {form->navigPanel, form->quickLaunchPanel, form->trashPanel,
                          form->graphicsToolBar, form->colPalToolBar, m_host->propPanelBar(), form->tabletToolBar})
        setPanelShown(bar, false);
    if (PreviewDock::exists())
        PreviewDock::setShown(false);
    form->statusBar->hide();
}

bool DockPanels::isPreviewDockPinned() const
{
    Ui_MainWindow *form = m_host->form();
    return form->actionShowPreviewDock->isChecked();
}

// Flips the pin and stores it, leaving the dock as visible as it was; the new state is returned.
bool DockPanels::togglePreviewDockPinned()
{
    Ui_MainWindow *form = m_host->form();
    const bool pinned = !form->actionShowPreviewDock->isChecked();
    form->actionShowPreviewDock->setChecked(pinned);
    prefs().setFlag(PrefShowPreviewDock, pinned);
    return pinned;
}

// Can be true for an unpinned dock that the pointer at the right edge has brought up.
bool DockPanels::isPreviewDockShown()
{
    PreviewDock *dock = PreviewDock::instance();
    return dock && dock->isVisible();
}

// Keeps action, stored flag and dock in step. setChecked emits toggled but not triggered, so there
// is no loop through the triggered signal.
void DockPanels::setPreviewDockShown(bool shown)
{
    Ui_MainWindow *form = m_host->form();
    form->actionShowPreviewDock->setChecked(shown);
    prefs().setFlag(PrefShowPreviewDock, shown);
    PreviewDock::setShown(shown);
}

void DockPanels::showPreviewDock()
{
    Ui_MainWindow *form = m_host->form();
    setPreviewDockShown(form->actionShowPreviewDock->isChecked());
}

void DockPanels::showPagePreviews()
{
    PreviewDock::showPages(m_panels->mainWindow());
}

void DockPanels::showMediaPreviews()
{
    PreviewDock::showMedia(m_panels->mainWindow());
}

void DockPanels::showAlbums()
{
    PreviewDock::showAlbums(m_panels->mainWindow());
}

void DockPanels::followPointerAtRightEdge(const QPoint &position)
{
    Ui_MainWindow *form = m_host->form();
    QMainWindow *window = m_panels->mainWindow();
    // While the dock is pinned its visibility belongs to the action, and the pointer must not
    // change it.
    if (form->actionShowPreviewDock->isChecked() || !PreviewDock::exists())
        return;
    // The last pixel column beside the view shows the dock; leaving it
    // outside the dock hides it again.
    QWidget *view = m_panels->view();
    // The view's corner is mapped into the window because position is compared with the window's
    // width and must use the same coordinates. Without a view the empty rectangle has top 0 and
    // bottom -1, so no position counts as at the edge.
    const QRect viewArea = view ? QRect(view->mapTo(window, QPoint(0, 0)), view->size()) : QRect();
    // In a window 1200 wide the edge is x 1199 and beyond.
    const bool atEdge = position.x() >= window->width() - 1 && position.y() >= viewArea.top()
                        && position.y() <= viewArea.bottom();
    if (atEdge)
        PreviewDock::setShown(true);
    else if (!PreviewDock::dockGeometry().contains(position))
        PreviewDock::setShown(false);
}

void DockPanels::placeNavigBarOnOwnLine(bool ownLine)
{
    Ui_MainWindow *form = m_host->form();
    QMainWindow *window = m_panels->mainWindow();
    QToolBar *navig = form->navigPanel;
    QToolBar *quick = form->quickLaunchPanel;
    // Docking either bar here would undo the floating place the user gave it, so nothing changes.
    if (navig->isFloating() || quick->isFloating())
        return;
    // The lines of the bottom area count from the window's edge inwards: a
    // line added last lies above the others. Moving a tool bar in front of
    // another puts it on that one's line.
    if (ownLine) {
        // Opens a new line for the bar appended next; otherwise it would join the last line.
        window->addToolBarBreak(Qt::BottomToolBarArea);
        window->addToolBar(Qt::BottomToolBarArea, navig);
    } else {
        window->insertToolBar(quick, navig);
    }
    navig->show();
}

bool DockPanels::toggleTabletToolBar()
{
    Ui_MainWindow *form = m_host->form();
    // The tablet tool box fills the tablet tool bar; without one there is
    // nothing to show.
    QToolBar *bar = form->tabletToolBar;
    // A tool bar without actions would show up as an empty strip.
    if (!bar || bar->actions().isEmpty())
        return false;
    bar->setVisible(!bar->isVisible());
    // Read back instead of returning the requested value, because a bar in a hidden window is not
    // visible even after setVisible(true).
    return bar->isVisible();
}

// Resolves the two special targets, -1 through the document and -999 through the page history;
// other values are taken as order numbers. For example, 4 is queued directly, while -1 with no
// previous page gives a negative number and returns false.
bool DockPanels::gotoJumpTarget(int target)
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    int ord = target;
    if (target == -1)
        ord = document->previousPageOrd();
    else if (target == -999)
        ord = m_host->pageHistoryBack();
    if (ord < 0)
        return false;
    // Only queued here, so the current page is not yet the new one when the caller gets true.
    m_host->queuePageSwitch(ord);
    return true;
}

void DockPanels::gotoPage()
{
    const auto &runner = mainwindowdockJumpRunner();
    if (!runner)
        return;
    // The default asks for the previous page, should the runner accept without setting a target. A
    // false result leaves the page alone.
    int target = -1;
    if (runner(dialogParentWindow(), target))
        gotoJumpTarget(target);
}

void DockPanels::setPreferences()
{
    // Checked here too, so that a call with no runner installed does nothing; calling an empty
    // std::function would throw.
    if (const auto &runner = mainwindowdockPreferencesRunner())
        runner(dialogParentWindow());
}

} // namespace zt
