// The panels of the main window: where they lie (one line of text in the
// per-user settings, written at quit and applied at start), which are shown,
// and the go-to-page command that moves through the page history.

#include "mainwindow/mainwindow.h"
#include "mainwindow/navigation/dockedchaplabel.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "config/userpreffunctions.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/view/chapterlabel.h"
#include "scene/scrivoview.h"

#include <QAction>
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

// The runner sits in a function-local static that stays empty until setJumpDialogRunner fills it.
// Returning a reference lets the setter assign into the same object that
// on_actionGotoPage_triggered calls later.
std::function<bool(QWidget *, int &)> &mainwindowdockJumpRunner()
{
    static std::function<bool(QWidget *, int &)> runner;
    return runner;
}

// This runner gets only a parent widget and returns nothing, so on_actionSetPref_triggered has no
// result to act on.
std::function<void(QWidget *)> &mainwindowdockPreferencesRunner()
{
    static std::function<void(QWidget *)> runner;
    return runner;
}

// The names of the layout text, in the order floating entries are written.
const char *const mainwindowdockNames[] = {"NavigPanel", "QuickLaunchPanel", "GraphicsToolBar", "ColPalToolBar",
                                           "TrashPanel", "PropPanel",        "GeomToolBar",     "MacroRecToolBar"};

// Ties a Qt tool bar area to its word in the layout text. dockLayoutText writes the word and
// applyDockEntry compares with it, so after a change of word the entries already stored for that
// area are ignored.
struct MainwindowdockArea {
    Qt::ToolBarArea area;
    const char *word;
};

// Docked entries are written in this order of areas, and applyDockLayout adds the bars back in the
// same order.
const MainwindowdockArea mainwindowdockAreas[] = {{Qt::LeftToolBarArea, "left"},
                                                  {Qt::RightToolBarArea, "right"},
                                                  {Qt::TopToolBarArea, "top"},
                                                  {Qt::BottomToolBarArea, "bottom"}};

// The commands that need a dialog of a layer above are offered only while it
// is installed.
void mainwindowdockSyncRunnerActions(MainWindow *window)
{
    // A runner can be installed before the window or its form exists. Nothing is lost then,
    // because setupViewCommands runs this again and reads the stored runners.
    if (!window || !window->form())
        return;
    window->form()->actionGotoPage->setEnabled(bool(mainwindowdockJumpRunner()));
    window->form()->actionSetPref->setEnabled(bool(mainwindowdockPreferencesRunner()));
}

} // namespace

// Passing an empty function takes the dialog away again: the runner then converts to false and
// actionGotoPage is disabled.
void setJumpDialogRunner(std::function<bool(QWidget *, int &)> runner)
{
    mainwindowdockJumpRunner() = std::move(runner);
    mainwindowdockSyncRunnerActions(existingMainWindow());
}

void setPreferencesRunner(std::function<void(QWidget *)> runner)
{
    mainwindowdockPreferencesRunner() = std::move(runner);
    mainwindowdockSyncRunnerActions(existingMainWindow());
}

void MainWindow::setupViewCommands()
{
    if (auto *view = qobject_cast<QAbstractScrollArea *>(m_view)) {
        // Both signals are needed, since a resized view or content can change a bar's range while
        // its value stays the same. If m_view is no scroll area, nothing is connected.
        for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, &MainWindow::slot_scrollbarChanged);
            connect(bar, &QScrollBar::rangeChanged, this, &MainWindow::slot_scrollbarChanged);
        }
    }
    mainwindowdockSyncRunnerActions(this);
    // Visibility goes before the layout: hiding a bar here marks it as explicitly hidden, and
    // applyDockEntry reads that mark to keep an unchecked floating bar from being shown.
    applyPanelVisibility();
    applyDockLayout();
}

QToolBar *MainWindow::dockToolBar(const QString &name) const
{
    // This array runs parallel to mainwindowdockNames, because the loop below uses one index for
    // both. A new tool bar needs the same place in each, and the bound 8 raised. Entries may be
    // null, so a null result means an unknown name or a bar that is not there; callers check for
    // it.
    QToolBar *const bars[] = {m_form->navigPanel, m_form->quickLaunchPanel, m_form->graphicsToolBar,
                              m_form->colPalToolBar, m_form->trashPanel, propPanelBar, geomToolBar(),
                              macroRecToolBar};
    for (int i = 0; i < 8; ++i) {
        if (name == QLatin1String(mainwindowdockNames[i]))
            return bars[i];
    }
    return nullptr;
}

// The result reads like
// NavigPanel:docked&bottom#TrashPanel:docked&bottom&break#GeomToolBar:float&40,60&vertical. Docked
// bars come first, area by area, and their positions serve only for sorting; floating bars follow
// with their coordinates.
QString MainWindow::dockLayoutText() const
{
    QString text;
    for (const MainwindowdockArea &area : mainwindowdockAreas) {
        // Each area from its outer edge inwards, each row or column in order.
        // Tool bars that share a place (hidden ones that were never laid out)
        // keep the table's order instead of replacing each other.
        std::map<std::tuple<int, int, int>, QPair<QString, bool>> docked;
        int index = 0;
        for (const char *name : mainwindowdockNames) {
            // Counted for skipped names too, so the index is the name's fixed place in the table
            // and makes every key unique.
            ++index;
            QToolBar *bar = dockToolBar(QLatin1String(name));
            if (!bar || bar->isFloating() || toolBarArea(bar) != area.area)
                continue;
            const QPoint p = bar->pos();
            std::tuple<int, int, int> key;
            // A key holds the line first and the place along the line second. On the right and at
            // the bottom the outer line has the larger coordinate, so it is negated: columns at x
            // 1880 and 1840 give -1880 and -1840, and the outer one sorts first.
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
            // Only the bottom area gets here, as the table holds just the four areas.
            default:
                key = std::make_tuple(-p.y(), p.x(), index);
                break;
            }
            // The break flag says that the bar starts a new row or column. Without it,
            // applyDockEntry would line up all the bars of an area in one.
            docked.emplace(key, qMakePair(QString::fromLatin1(name), toolBarBreak(bar)));
        }
        for (auto it = docked.cbegin(); it != docked.cend(); ++it) {
            if (!text.isEmpty())
                text += QLatin1Char('#');
            text += it->second.first + QStringLiteral(":docked&") + QLatin1String(area.word);
            if (it->second.second)
                text += QStringLiteral("&break");
        }
    }
    for (const char *name : mainwindowdockNames) {
        QToolBar *bar = dockToolBar(QLatin1String(name));
        if (!bar || !bar->isFloating())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('#');
        text += QLatin1String(name) + QStringLiteral(":float&") + QString::number(bar->pos().x())
                + QLatin1Char(',') + QString::number(bar->pos().y())
                + (bar->orientation() == Qt::Vertical ? QStringLiteral("&vertical") : QStringLiteral("&horizontal"));
    }
    // A lone separator stands for a layout without entries. Returning an empty text instead would
    // make storeDockLayout stop keeping the places from then on.
    return text.isEmpty() ? QStringLiteral("#") : text;
}

// One line of text for all existing tool bars, hidden ones included, for example
// toolBars=NavigPanel:0,980,400,30,docked with further bars after semicolons. The numbers are x,
// y, width and height.
QString MainWindow::dockProbeLine() const
{
    QStringList parts;
    for (const char *name : mainwindowdockNames) {
        QToolBar *bar = dockToolBar(QLatin1String(name));
        if (!bar)
            continue;
        // pos() of a docked bar is relative to the window, so the corner is mapped to the screen
        // to give docked and floating bars the same coordinates.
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

void MainWindow::storeDockLayout()
{
    // An empty text means the places are not kept; tablet mode has its own.
    if (isTabletOpt() || prefs().panelPos.isEmpty())
        return;
    setPanelPos(dockLayoutText());
}

// Entries take effect in text order, because each docked bar is appended to its area. If a name
// occurs twice, the later entry is applied on top of the earlier one.
void MainWindow::applyDockLayout()
{
    if (isTabletOpt())
        return;
    const QStringList parts = prefs().panelPos.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        // Skips a part without a colon or with nothing before it, so one malformed entry does not
        // stop the rest.
        if (colon <= 0)
            continue;
        QToolBar *bar = dockToolBar(part.left(colon));
        if (bar)
            applyDockEntry(bar, part.mid(colon + 1));
    }
}

// Applies the stored place to a single bar handed in by the caller, which also serves a bar that
// did not exist when applyDockLayout ran and was passed over there.
void MainWindow::applyDockLayoutOf(const QString &name, QToolBar *toolBar)
{
    if (isTabletOpt() || !toolBar)
        return;
    // With a separator put in front, the first entry is found like the others, and the name
    // matches only as a whole, not as the tail of a longer name.
    const QString text = QLatin1Char('#') + prefs().panelPos;
    const QString key = QLatin1Char('#') + name + QLatin1Char(':');
    const int at = text.indexOf(key);
    if (at < 0)
        return;
    const int start = at + key.length();
    const int end = text.indexOf(QLatin1Char('#'), start);
    // The last entry has no separator after it; a length of -1 then takes the rest of the text.
    applyDockEntry(toolBar, text.mid(start, end < 0 ? -1 : end - start));
}

void MainWindow::applyDockEntry(QToolBar *toolBar, const QString &entry)
{
    if (!toolBar)
        return;
    if (entry.startsWith(QLatin1String("float&"))) {
        const int comma = entry.indexOf(QLatin1Char(','), 6);
        // Rejects a missing comma (-1) as well as an empty x. In float&120,45&vertical the x
        // starts at 6 and the comma is at 9, so three characters are read.
        if (comma <= 6)
            return;
        const int amp = entry.indexOf(QLatin1Char('&'), comma + 1);
        // The second ampersand is required, so an entry without an orientation is ignored. In the
        // same example it is at 12, which leaves 45 as y.
        if (amp <= comma + 1)
            return;
        bool okX = false;
        bool okY = false;
        int x = entry.mid(6, comma - 6).toInt(&okX);
        int y = entry.mid(comma + 1, amp - comma - 1).toInt(&okY);
        if (!okX || !okY)
            return;
        // A place outside the screen that shows the window is pulled back onto it.
        QScreen *shown = screen();
        const QRect available = shown ? shown->availableGeometry() : QRect(0, 0, 1, 1);
        // At least the 30 pixels before the right and bottom edge stay for the bar. With
        // available.right() at 1919, an x of 2500 becomes 1889. The outer qMax lets the left and
        // top edges win when the area is too small.
        x = qMax(qMin(x, available.right() - 30), available.left());
        y = qMax(qMin(y, available.bottom() - 30), available.top());
        // Must be read before setWindowFlags, which hides the widget itself. A bar that is hidden
        // merely because it was never shown lacks the attribute and does get shown.
        const bool hiddenByUser = toolBar->isHidden() && toolBar->testAttribute(Qt::WA_WState_ExplicitShowHide);
        // Turns the bar into a window of its own, which is what isFloating() reports. The move has
        // to come afterwards, as only then are its coordinates those of the screen.
        toolBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        toolBar->setOrientation(entry.mid(amp + 1) == QLatin1String("vertical") ? Qt::Vertical : Qt::Horizontal);
        toolBar->move(x, y);
        if (!hiddenByUser)
            toolBar->show();
        return;
    }
    if (entry.startsWith(QLatin1String("docked&"))) {
        const int amp = entry.indexOf(QLatin1Char('&'), 7);
        // In docked&left&break the word runs from 7 to the ampersand at 11. Without a break there
        // is no second ampersand, and the word is the rest of the entry.
        const QString word = entry.mid(7, amp < 0 ? -1 : amp - 7);
        for (const MainwindowdockArea &area : mainwindowdockAreas) {
            if (word != QLatin1String(area.word))
                continue;
            // The break goes in first, so that the bar appended next lands behind it on a new
            // line. An unknown area word matches no row and leaves the bar where it is.
            if (amp >= 0 && entry.mid(amp + 1, 5) == QLatin1String("break"))
                addToolBarBreak(area.area);
            addToolBar(area.area, toolBar);
            return;
        }
    }
}

// Takes null, so callers can pass tool bars that may not exist.
void MainWindow::setPanelShown(QToolBar *toolBar, bool shown)
{
    if (toolBar)
        toolBar->setVisible(shown);
}

void MainWindow::on_actionShowNavigPanel_triggered()
{
    // A checkable action has already flipped when triggered is emitted, so isChecked() is the new
    // state.
    setPanelShown(m_form->navigPanel, m_form->actionShowNavigPanel->isChecked());
}

void MainWindow::on_actionShowQuickLaunchPanel_triggered()
{
    setPanelShown(m_form->quickLaunchPanel, m_form->actionShowQuickLaunchPanel->isChecked());
}

void MainWindow::on_actionShowTrashPanel_triggered()
{
    // In tablet mode the trash panel stays hidden whatever its action says.
    setPanelShown(m_form->trashPanel, m_form->actionShowTrashPanel->isChecked() && !isTabletOpt());
}

void MainWindow::on_actionShowGraphicsToolBar_triggered()
{
    const bool shown = m_form->actionShowGraphicsToolBar->isChecked();
    prefs().setFlag(PrefShowGraphicsToolBar, shown);
    setPanelShown(m_form->graphicsToolBar, shown);
}

void MainWindow::on_actionShowColPalToolBar_triggered()
{
    const bool shown = m_form->actionShowColPalToolBar->isChecked();
    prefs().setFlag(PrefShowColPalToolBar, shown);
    setPanelShown(m_form->colPalToolBar, shown);
}

void MainWindow::applyPanelVisibility()
{
    applyGuideLines();
    syncStatusBar();
    setPanelShown(m_form->navigPanel, m_form->actionShowNavigPanel->isChecked());
    setPanelShown(m_form->quickLaunchPanel, m_form->actionShowQuickLaunchPanel->isChecked());
    setPanelShown(m_form->trashPanel, m_form->actionShowTrashPanel->isChecked() && !isTabletOpt());
    setPanelShown(m_form->graphicsToolBar, m_form->actionShowGraphicsToolBar->isChecked());
    setPanelShown(m_form->colPalToolBar, m_form->actionShowColPalToolBar->isChecked());
    chapterLabel().applyDocked(false);
    applyBasicTools();
}

// Hiding leaves the actions' checked states alone, and showing reads them back, so panels the user
// had switched off do not reappear.
void MainWindow::setPanelsShown(bool shown)
{
    if (shown) {
        setPanelShown(m_form->navigPanel, m_form->actionShowNavigPanel->isChecked());
        setPanelShown(m_form->quickLaunchPanel, m_form->actionShowQuickLaunchPanel->isChecked());
        PreviewDock::setShown(m_form->actionShowPreviewDock->isChecked());
        syncStatusBar();
        if (isTabletOpt()) {
            setPanelShown(m_form->tabletToolBar, true);
        } else {
            m_form->menuBar->show();
            setPanelShown(m_form->graphicsToolBar, m_form->actionShowGraphicsToolBar->isChecked());
            setPanelShown(m_form->colPalToolBar, m_form->actionShowColPalToolBar->isChecked());
            setPanelShown(m_form->trashPanel, m_form->actionShowTrashPanel->isChecked());
        }
        if (DockedChapLabel *label = dockedChapLabel())
            label->show();
        return;
    }
    if (DockedChapLabel *label = dockedChapLabel())
        label->hide();
    m_form->menuBar->hide();
    for (QToolBar *bar : {m_form->navigPanel, m_form->quickLaunchPanel, m_form->trashPanel,
                          m_form->graphicsToolBar, m_form->colPalToolBar, propPanelBar, m_form->tabletToolBar})
        setPanelShown(bar, false);
    // The check keeps hiding from touching a preview dock that was never made.
    if (PreviewDock::exists())
        PreviewDock::setShown(false);
    m_form->statusBar->hide();
}

bool MainWindow::isPreviewDockPinned() const
{
    return m_form->actionShowPreviewDock->isChecked();
}

// Changes the action and the stored flag but not the dock's present visibility, unlike
// setPreviewDockShown.
bool MainWindow::togglePreviewDockPinned()
{
    const bool pinned = !m_form->actionShowPreviewDock->isChecked();
    m_form->actionShowPreviewDock->setChecked(pinned);
    prefs().setFlag(PrefShowPreviewDock, pinned);
    return pinned;
}

// Shown is not the same as pinned: followPointerAtRightEdge can show the dock while its action is
// unchecked.
bool MainWindow::isPreviewDockShown() const
{
    PreviewDock *dock = PreviewDock::instance();
    return dock && dock->isVisible();
}

void MainWindow::setPreviewDockShown(bool shown)
{
    // setChecked does not emit triggered, so this does not run the action's slot again.
    m_form->actionShowPreviewDock->setChecked(shown);
    prefs().setFlag(PrefShowPreviewDock, shown);
    PreviewDock::setShown(shown);
}

void MainWindow::on_actionShowPreviewDock_triggered()
{
    setPreviewDockShown(m_form->actionShowPreviewDock->isChecked());
}

void MainWindow::on_actionShowPagePreviews_triggered()
{
    PreviewDock::showPages(this);
}

void MainWindow::on_actionShowMediaPreviews_triggered()
{
    PreviewDock::showMedia(this);
}

void MainWindow::on_actionShowAlbums_triggered()
{
    PreviewDock::showAlbums(this);
}

void MainWindow::followPointerAtRightEdge(const QPoint &position)
{
    // A pinned dock must not vanish when the pointer leaves it, so the pointer is followed only
    // while the action is unchecked.
    if (m_form->actionShowPreviewDock->isChecked() || !PreviewDock::exists())
        return;
    // The last pixel column beside the view shows the dock; leaving it
    // outside the dock hides it again.
    const QRect viewArea = m_view ? QRect(m_view->mapTo(this, QPoint(0, 0)), m_view->size()) : QRect();
    const bool atEdge = position.x() >= width() - 1 && position.y() >= viewArea.top()
                        && position.y() <= viewArea.top() + viewArea.height();
    if (atEdge)
        PreviewDock::setShown(true);
    else if (!PreviewDock::dockGeometry().contains(position))
        PreviewDock::setShown(false);
}

void MainWindow::placeNavigBarOnOwnLine(bool ownLine)
{
    QToolBar *navig = m_form->navigPanel;
    QToolBar *quick = m_form->quickLaunchPanel;
    // A floating bar has no line to share, so both bars are left as they are.
    if (navig->isFloating() || quick->isFloating())
        return;
    // The lines of the bottom area count from the window's edge inwards: a
    // line added last lies above the others. Moving a tool bar in front of
    // another puts it on that one's line.
    if (ownLine) {
        // Without the break, addToolBar would put the bar at the end of the last line in the area.
        addToolBarBreak(Qt::BottomToolBarArea);
        addToolBar(Qt::BottomToolBarArea, navig);
    } else {
        insertToolBar(quick, navig);
    }
    navig->show();
}

bool MainWindow::toggleTabletToolBar()
{
    // The tablet tool box fills the tablet tool bar; without one there is
    // nothing to show.
    QToolBar *bar = m_form->tabletToolBar;
    if (!bar || bar->actions().isEmpty())
        return false;
    bar->setVisible(!bar->isVisible());
    // isVisible() is also false while the window itself is hidden, so the result tells what is
    // really on screen.
    return bar->isVisible();
}

// A target is an order number, except that -1 asks the document for its previous page and -999
// steps back in the page history. True means that the switch is queued, not that it has happened.
bool MainWindow::gotoJumpTarget(int target)
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    int ord = target;
    if (target == -1)
        ord = document->previousPageOrd();
    else if (target == -999)
        ord = pageHistoryBack();
    // Catches a lookup that found no page as well as any other negative target, such as -5.
    if (ord < 0)
        return false;
    queuePageSwitch(ord);
    return true;
}

void MainWindow::on_actionGotoPage_triggered()
{
    const auto &runner = mainwindowdockJumpRunner();
    if (!runner)
        return;
    // The runner writes its choice through the reference. If it returns true without writing, -1
    // remains and the jump goes to the previous page; if it returns false, nothing happens.
    int target = -1;
    if (runner(dialogParentWindow(), target))
        gotoJumpTarget(target);
}

void MainWindow::on_actionSetPref_triggered()
{
    if (const auto &runner = mainwindowdockPreferencesRunner())
        runner(dialogParentWindow());
}

} // namespace zt
