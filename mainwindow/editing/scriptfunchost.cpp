#include "mainwindow/editing/scriptfunchost.h"

#include "assessment/testpages/assigntest.h"
#include "common/dialogs/modaldialogs.h"
#include "common/richtext/documentrichtext.h"
#include "common/webviews/openfiles.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/scriptpage.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QGraphicsView>

namespace zt {

MainWindowScriptHost::MainWindowScriptHost(MainWindow *window) : m_window(window)
{
    setScriptHost(this);
}

MainWindowScriptHost::~MainWindowScriptHost()
{
    if (scriptHost() == this)
        setScriptHost(nullptr);
}

FreeHandScene *MainWindowScriptHost::pageScene()
{
    return m_window ? m_window->pageScene() : nullptr;
}

QGraphicsView *MainWindowScriptHost::pageView()
{
    return m_window ? qobject_cast<QGraphicsView *>(m_window->view()) : nullptr;
}

FreeHandScene *MainWindowScriptHost::detailScene()
{
    return m_window ? m_window->detailScene() : nullptr;
}

GraphicsFileItem *MainWindowScriptHost::findItem(int id)
{
    return m_window ? m_window->findItem(id) : nullptr;
}

void MainWindowScriptHost::scheduleItemDeletion(QGraphicsItem *item)
{
    if (!m_window)
        return;
    m_window->scheduleItemDeletion(item);
    // Not while a script runs (a message of it may be open): its item and
    // page must outlive it.
    QPointer<MainWindow> window = m_window;
    ScriptPage::whenIdle(m_window, [window] {
        if (window)
            window->slot_deleteScheduledGraphicsItems();
    });
}

void MainWindowScriptHost::queuePageSwitch(int pageId)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, "slot_setCurrentPageIdForce", Qt::QueuedConnection, Q_ARG(int, pageId));
}

void MainWindowScriptHost::queueResetActPage(bool refreshPages)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, "slot_resetActPage", Qt::QueuedConnection, Q_ARG(bool, refreshPages));
}

void MainWindowScriptHost::resetPageHistory()
{
    if (m_window)
        m_window->resetPageHistory();
}

void MainWindowScriptHost::queueExit(bool prompt)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, "slot_exit", Qt::QueuedConnection, Q_ARG(int, prompt ? -1 : 1));
}

namespace {
// A floating main menu is queued or open for a page script.
bool scriptfunchostFloatMenuAsked = false;
} // namespace

void MainWindowScriptHost::queueFloatMainMenu()
{
    // One at a time: asked again while it is queued or open, nothing more opens.
    if (!m_window || scriptfunchostFloatMenuAsked)
        return;
    scriptfunchostFloatMenuAsked = true;
    QPointer<MainWindow> window = m_window;
    QMetaObject::invokeMethod(
        m_window,
        [window] {
            if (window)
                window->showFloatMainMenu();
            scriptfunchostFloatMenuAsked = false;
        },
        Qt::QueuedConnection);
}

void MainWindowScriptHost::showMessage(const QString &title, const QString &text)
{
    // The page's text: markup in it shows through the document rich text.
    modalInformation(dialogParentWindow(), title, DocumentRichText::messageText(text), QMessageBox::Ok);
}

QString MainWindowScriptHost::userLogin()
{
    return m_window ? m_window->userLogin() : QString();
}

QString MainWindowScriptHost::userRole()
{
    if (!m_window)
        return QString();
    const QString login = m_window->loginSession().login;
    if (login.isEmpty() || MainWindow::isAnonymousLogin(login))
        return QStringLiteral("n");
    // The role the window knows, else the web service's (not asked while the
    // service is known to be down).
    return m_window->queryUserRole(true);
}

UserRecord MainWindowScriptHost::userRecord()
{
    return m_window ? m_window->loginSession() : UserRecord();
}

bool MainWindowScriptHost::assignTest(const QList<UserGroup> &groups, int &group, QString &start, QString &duration)
{
    AssignTest dialog(dialogParentWindow());
    for (const UserGroup &g : groups)
        dialog.addGroup(g.id, g.name);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    duration = dialog.durationText();
    start = dialog.startText();
    group = dialog.selectedGroupId();
    return true;
}

void MainWindowScriptHost::selectTool(int tool)
{
    if (m_window)
        m_window->selectToolById(tool);
}

void MainWindowScriptHost::setPenColor(const QColor &colour)
{
    if (ColPalToolBarMainWindow *bar = m_window ? m_window->colPalToolBar() : nullptr)
        bar->setPenColor(colour);
}

void MainWindowScriptHost::setBrushColor(const QColor &colour)
{
    if (ColPalToolBarMainWindow *bar = m_window ? m_window->colPalToolBar() : nullptr)
        bar->setBrushColor(colour);
}

QColor MainWindowScriptHost::penColor()
{
    ColPalToolBarMainWindow *bar = m_window ? m_window->colPalToolBar() : nullptr;
    return bar ? bar->penColor() : QColor();
}

QColor MainWindowScriptHost::brushColor()
{
    ColPalToolBarMainWindow *bar = m_window ? m_window->colPalToolBar() : nullptr;
    return bar ? bar->brushColor() : QColor();
}

void MainWindowScriptHost::setPenWidth(int width)
{
    if (ColPalToolBarMainWindow *bar = m_window ? m_window->colPalToolBar() : nullptr)
        bar->setPenWidth(width);
}

void MainWindowScriptHost::undoFreeHand()
{
    if (m_window)
        m_window->undo(true);
}

void MainWindowScriptHost::showMarkerAt(const AidPlacement &place)
{
    if (m_window)
        m_window->showMarkerAt(place);
}

void MainWindowScriptHost::showRulerAt(const AidPlacement &place)
{
    if (m_window)
        m_window->showRulerAt(place);
}

void MainWindowScriptHost::showTrigRulerAt(const AidPlacement &place)
{
    if (m_window)
        m_window->showTrigRulerAt(place);
}

void MainWindowScriptHost::showProtractorAt(const AidPlacement &place)
{
    if (m_window)
        m_window->showProtractorAt(place);
}

void MainWindowScriptHost::showCompassAt(const AidPlacement &place)
{
    if (m_window)
        m_window->showCompassAt(place);
}

void MainWindowScriptHost::hideAid(int aid)
{
    if (!m_window)
        return;
    static const char *const hideSlots[] = {"slot_hideMarker", "slot_hideRuler", "slot_hideTrigRuler",
                                        "slot_hideProtractor"};
    if (aid >= 0 && aid < 4) {
        QMetaObject::invokeMethod(m_window, hideSlots[aid]);
    } else if (aid == 4) {
        if (QAction *compass = MainWindow::existingCompassAction())
            QMetaObject::invokeMethod(compass, "setChecked", Qt::QueuedConnection, Q_ARG(bool, false));
    }
}

void MainWindowScriptHost::setPaletteShown(bool shown)
{
    if (!m_window)
        return;
    m_window->setColPalChecked(shown);
    QMetaObject::invokeMethod(m_window, "on_actionShowColPal_triggered");
}

// The script's palette is wanted: its action goes on first, so it shows.
void MainWindowScriptHost::showPaletteAt(int x, int y)
{
    if (!m_window)
        return;
    m_window->setColPalChecked(true);
    m_window->showColPalAt(x, y);
}

void MainWindowScriptHost::setMeasure(bool on)
{
    setMeasureNewItems(on);
}

void MainWindowScriptHost::setSnapToPoints(bool on)
{
    zt::setSnapToPoints(on);
}

void MainWindowScriptHost::launchKeyboard()
{
    if (m_window)
        m_window->on_actionLaunchFloatKeyb_triggered();
}

QWidget *MainWindowScriptHost::showDice(int sides, const QPoint *at)
{
    return m_window ? m_window->showRoulette(sides, m_window, at) : nullptr;
}

void MainWindowScriptHost::showFileInBrowser(const QString &path)
{
    zt::showFileInBrowser(path, true);
}

void MainWindowScriptHost::runPageEventScript(int event)
{
    ScrivoFile *document = currentDocument();
    if (document && event >= 0 && event < ScrivoFile::PageEventCount && document->pageEventScripts[event])
        QMetaObject::invokeMethod(document->pageEventScripts[event].data(), "slot_doAction",
                                  Qt::QueuedConnection);
}

} // namespace zt
