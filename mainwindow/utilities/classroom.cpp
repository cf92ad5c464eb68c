// The classroom utilities of the window: the calculator, the clock and the map
// pages, and the two timeline pages when the program tree holds them.

#include "mainwindow/mainwindow.h"

#include "common/dialogs/customwindow.h"
#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"
#include "config/programpaths.h"
#include "dialogs/utilities/flashwebutil.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/utilities/onscreenkeyboard.h"
#include "mainwindow/utilities/utilitypages.h"

#include <QAction>
#include <QFileInfo>
#include <QStringList>
#include <QToolButton>

namespace zt {

namespace {

const char *const classroomTimeLine4 = "utils/timeline4/swfplay.html";
const char *const classroomTimeLine5 = "utils/timeline5/swfplay.html";

void classroomBringUp(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void MainWindow::setupClassroomUtilities()
{
    // The timeline pages are not part of this program tree unless installed.
    m_form->actionShowTimeLine4->setEnabled(
        QFileInfo::exists(programFolder() + QLatin1Char('/') + QLatin1String(classroomTimeLine4)));
    m_form->actionShowTimeLine5->setEnabled(
        QFileInfo::exists(programFolder() + QLatin1Char('/') + QLatin1String(classroomTimeLine5)));
}

void MainWindow::releaseClassroomUtilities()
{
    for (QPointer<FlashWebUtil> *window : {&m_clockWindow, &m_mapWindow, &m_timeLine4Window, &m_timeLine5Window}) {
        delete window->data();
        *window = nullptr;
    }
}

QString MainWindow::utilityWindowsProbe() const
{
    QStringList shown;
    for (const QPointer<FlashWebUtil> &window : {m_clockWindow, m_mapWindow, m_timeLine4Window, m_timeLine5Window})
        if (window && window->isVisible())
            shown << QFileInfo(window->pageFile()).fileName();
    return shown.join(QLatin1Char(','));
}

void MainWindow::on_actionLaunchCalc_triggered()
{
    startCalculator(calcProgram());
}

void MainWindow::on_actionLaunchFloatKeyb_triggered()
{
    if (!m_keyboard)
        m_keyboard = new OnScreenKeyboard(this);
    if (m_keyboard->launch(OnScreenKeyboard::configuredCommandLine()) == OnScreenKeyboard::Failed)
        modalWarning(dialogParentWindow(), tr("Plovoucí klávesnice"),
                     tr("Plovoucí klávesnici \"%1\" se nepodařilo spustit.").arg(m_keyboard->lastProgram()),
                     QMessageBox::Ok);
    writeStateProbe();
}

bool MainWindow::setupFloatKeybButton(QToolButton *button, bool force)
{
    if (!button || (!force && !isTabletOpt()))
        return false;
    button->setDefaultAction(m_form->actionLaunchFloatKeyb);
    button->setIconSize(QSize(40, 40));
    button->show();
    return true;
}

void MainWindow::showUtilityPage(const UtilityPage &utility, QPointer<FlashWebUtil> &window)
{
    const QString base = utilitiesBaseFolder(utility);
    unpackUtilityPage(utility, base);
    if (isTabletOpt()) {
        showInCustomWindow(new FlashWebUtil(utility.page, nullptr, base), false, tr("Detail"));
        return;
    }
    if (!window) {
        window = new FlashWebUtil(utility.page, dialogParentWindow(), base);
        // Closed, it is only hidden; the probe follows.
        connect(window, &QDialog::finished, this, [this] { writeStateProbe(); });
    }
    classroomBringUp(window);
    writeStateProbe();
}

void MainWindow::on_actionLaunchClock_triggered()
{
    showUtilityPage(clockUtilityPage(), m_clockWindow);
}

void MainWindow::on_actionShowMapCR_triggered()
{
    showUtilityPage(mapUtilityPage(), m_mapWindow);
}

void MainWindow::on_actionShowTimeLine4_triggered()
{
    if (!m_timeLine4Window)
        m_timeLine4Window = new FlashWebUtil(QLatin1String(classroomTimeLine4), dialogParentWindow(), programFolder());
    classroomBringUp(m_timeLine4Window);
}

void MainWindow::on_actionShowTimeLine5_triggered()
{
    if (!m_timeLine5Window)
        m_timeLine5Window = new FlashWebUtil(QLatin1String(classroomTimeLine5), dialogParentWindow(), programFolder());
    classroomBringUp(m_timeLine5Window);
}

} // namespace zt
