// The classroom utilities of the window: the calculator, the clock and the map
// pages, and the two timeline pages when the program tree holds them.

#include "mainwindow/utilities/utilitycommands.h"

#include "common/dialogs/customwindow.h"
#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"
#include "config/programpaths.h"
#include "dialogs/utilities/flashwebutil.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/utilities/onscreenkeyboard.h"
#include "mainwindow/utilities/utilityhost.h"
#include "mainwindow/utilities/utilitypages.h"

#include <QAction>
#include <QFileInfo>
#include <QStringList>
#include <QToolButton>

namespace zt {

namespace {

// Relative to the program folder: the check in setupClassroomUtilities joins them to it, and the
// windows get the page and programFolder() as two arguments.
const char *const classroomTimeLine4 = "utils/timeline4/swfplay.html";
const char *const classroomTimeLine5 = "utils/timeline5/swfplay.html";

// A window that is already visible but covered is not moved by show() alone, so it is also raised
// and asked to take the keyboard.
void classroomBringUp(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

UtilityHost::~UtilityHost() = default;

UtilityCommands::UtilityCommands(std::unique_ptr<UtilityHost> host) : m_host(std::move(host)) {}

// Defined here, where UtilityHost is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
UtilityCommands::~UtilityCommands() = default;

// The disk is looked at only during this call, so a timeline page installed later stays disabled
// until the next one.
void UtilityCommands::setupClassroomUtilities()
{
    // The timeline pages are not part of this program tree unless installed.
    m_host->form()->actionShowTimeLine4->setEnabled(
        QFileInfo::exists(programFolder() + QLatin1Char('/') + QLatin1String(classroomTimeLine4)));
    m_host->form()->actionShowTimeLine5->setEnabled(
        QFileInfo::exists(programFolder() + QLatin1Char('/') + QLatin1String(classroomTimeLine5)));
}

void UtilityCommands::releaseClassroomUtilities()
{
    // The list holds addresses, so the members themselves are cleared and not copies of them. A
    // window that was never made, or that went with its parent, reads as null here, and deleting
    // null does nothing.
    for (QPointer<FlashWebUtil> *window : {&m_clockWindow, &m_mapWindow, &m_timeLine4Window, &m_timeLine5Window}) {
        delete window->data();
        *window = nullptr;
    }
}

// The order is fixed (clock, map, then the two timelines), whatever order the windows were opened
// in. Hidden windows are left out, and with none visible the text is empty.
QString UtilityCommands::utilityWindowsProbe() const
{
    QStringList shown;
    for (const QPointer<FlashWebUtil> &window : {m_clockWindow, m_mapWindow, m_timeLine4Window, m_timeLine5Window})
        if (window && window->isVisible())
            shown << QFileInfo(window->pageFile()).fileName();
    return shown.join(QLatin1Char(','));
}

void UtilityCommands::launchCalc()
{
    startCalculator(calcProgram());
}

void UtilityCommands::launchFloatKeyb()
{
    // Started anew at every use; a keyboard that cannot be started is not
    // reported: the command then does nothing.
    launchOnScreenKeyboard(onScreenKeyboardCommandLine());
}

bool UtilityCommands::setupFloatKeybButton(QToolButton *button, bool force)
{
    // A missing button gives false even when forced; force only skips the tablet mode test.
    if (!button || (!force && !isTabletOpt()))
        return false;
    button->setDefaultAction(m_host->form()->actionLaunchFloatKeyb);
    button->setIconSize(QSize(40, 40));
    button->show();
    return true;
}

// The window member comes by reference, so a new window lands in m_clockWindow or m_mapWindow and
// the next launch finds it. The result of the unpacking does not stop the showing: the page then
// comes from what the folder already held.
void UtilityCommands::showUtilityPage(const UtilityPage &utility, QPointer<FlashWebUtil> &window)
{
    const QString base = utilitiesBaseFolder(utility);
    unpackUtilityPage(utility, base);
    if (isTabletOpt()) {
        m_host->showInCustomWindow(new FlashWebUtil(utility.page, nullptr, base), false, tr("Detail"));
        return;
    }
    if (!window) {
        window = new FlashWebUtil(utility.page, dialogParentWindow(), base);
        // Closed, it is only hidden; the probe follows.
        UtilityHost *host = m_host.get();
        // Connected only when the window is made, so reopening adds no second connection. The main
        // window is the context object: the connection ends with it or with the dialog, whichever
        // goes first.
        QObject::connect(window, &QDialog::finished, host->window(), [host] { host->writeStateProbe(); });
    }
    classroomBringUp(window);
    m_host->writeStateProbe();
}

void UtilityCommands::launchClock()
{
    showUtilityPage(clockUtilityPage(), m_clockWindow);
}

void UtilityCommands::showMapCR()
{
    showUtilityPage(mapUtilityPage(), m_mapWindow);
}

// Nothing is unpacked here and tablet mode changes nothing: the page lies ready in the program
// folder, and its one window is kept for later uses.
void UtilityCommands::showTimeLine4()
{
    if (!m_timeLine4Window)
        m_timeLine4Window = new FlashWebUtil(QLatin1String(classroomTimeLine4), dialogParentWindow(), programFolder());
    classroomBringUp(m_timeLine4Window);
}

void UtilityCommands::showTimeLine5()
{
    if (!m_timeLine5Window)
        m_timeLine5Window = new FlashWebUtil(QLatin1String(classroomTimeLine5), dialogParentWindow(), programFolder());
    classroomBringUp(m_timeLine5Window);
}

} // namespace zt
