/*
 * Answers the page script's requests by passing each one to the window's PanelHost or
 * ScriptWindowHost, or to a program-wide function. The constructor installs the object as the
 * script host and the destructor takes it out again. Requests that need the window test m_window
 * first; once it is null they do nothing or return null or an empty value, and the two host
 * pointers are not touched. Page switches, the reset of the page, the exit and the floating menu
 * are queued, so they start from the event loop and not inside the script's call.
 */
#include "mainwindow/editing/scriptfunchost.h"

#include "assessment/testpages/assigntest.h"
#include "common/dialogs/modaldialogs.h"
#include "common/richtext/documentrichtext.h"
#include "common/webviews/openfiles.h"
#include "config/currentlogin.h"
#include "document/scrivofile.h"
#include "mainwindow/editing/scriptwindowhost.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/utilities/utilitycommands.h"
#include "mainwindow/view/pageaids.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/scriptpage.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QGraphicsView>

namespace zt {

// Every other member of ScriptWindowHost is pure virtual, so this is the one definition the
// interface needs; it is kept here, next to the interface's user.
ScriptWindowHost::~ScriptWindowHost() = default;

ScriptFuncHost::ScriptFuncHost(PanelHost &panels, ScriptWindowHost &window)
    : m_panels(&panels), m_host(&window), m_window(panels.mainWindow())
{
    // Done in the body, when all three members are set, because a script may call in as soon as
    // the host is installed.
    setScriptHost(this);
}

ScriptFuncHost::~ScriptFuncHost()
{
    // Another host may have been installed since; only the host's own registration is cleared,
    // never a successor's.
    if (scriptHost() == this)
        setScriptHost(nullptr);
}

FreeHandScene *ScriptFuncHost::pageScene()
{
    return m_window ? m_panels->pageScene() : nullptr;
}

QGraphicsView *ScriptFuncHost::pageView()
{
    // Null also when the panel host's view is not a QGraphicsView, so callers must test the result
    // even while the window lives.
    return m_window ? qobject_cast<QGraphicsView *>(m_panels->view()) : nullptr;
}

FreeHandScene *ScriptFuncHost::detailScene()
{
    return m_window ? m_host->detailScene() : nullptr;
}

GraphicsFileItem *ScriptFuncHost::findItem(int id)
{
    return m_window ? m_host->findItem(id) : nullptr;
}

void ScriptFuncHost::scheduleItemDeletion(QGraphicsItem *item)
{
    if (!m_window)
        return;
    m_host->scheduleItemDeletion(item);
    // Not while a script runs (a message of it may be open): its item and
    // page must outlive it. The host lives while the window does.
    QPointer<QMainWindow> window = m_window;
    // The lambda takes copies of the window and host pointers instead of this, so it stays valid
    // if the ScriptFuncHost is deleted before the scripts fall idle.
    ScriptWindowHost *host = m_host;
    ScriptPage::whenIdle(m_window, [window, host] {
        if (window)
            host->deleteScheduledItems();
    });
}

void ScriptFuncHost::queuePageSwitch(int pageId)
{
    // The slot is found by its name and argument type at run time. Renaming it or changing its int
    // parameter still compiles, but the call then fails with only a Qt warning.
    if (m_window)
        QMetaObject::invokeMethod(m_window, "slot_setCurrentPageIdForce", Qt::QueuedConnection, Q_ARG(int, pageId));
}

void ScriptFuncHost::queueResetActPage(bool refreshPages)
{
    if (m_window)
        QMetaObject::invokeMethod(m_window, "slot_resetActPage", Qt::QueuedConnection, Q_ARG(bool, refreshPages));
}

void ScriptFuncHost::resetPageHistory()
{
    if (m_window)
        m_host->resetPageHistory();
}

void ScriptFuncHost::queueExit(bool prompt)
{
    // The slot takes a number, not a bool: with prompt true it gets -1, with prompt false 1.
    if (m_window)
        QMetaObject::invokeMethod(m_window, "slot_exit", Qt::QueuedConnection, Q_ARG(int, prompt ? -1 : 1));
}

namespace {
// A floating main menu is queued or open for a page script.
bool scriptfunchostFloatMenuAsked = false;
} // namespace

void ScriptFuncHost::queueFloatMainMenu()
{
    // One at a time: asked again while it is queued or open, nothing more opens.
    if (!m_window || scriptfunchostFloatMenuAsked)
        return;
    // Set before the call is queued, so a second request in the same script already finds it. The
    // flag belongs to the file, not to the object, and so counts for all hosts together.
    scriptfunchostFloatMenuAsked = true;
    QPointer<QMainWindow> window = m_window;
    PanelHost *panels = m_panels;
    QMetaObject::invokeMethod(
        m_window,
        [window, panels] {
            if (window)
                panels->showFloatMainMenu();
            // Cleared only after showFloatMainMenu has returned; until then further requests are
            // dropped.
            scriptfunchostFloatMenuAsked = false;
        },
        Qt::QueuedConnection);
}

void ScriptFuncHost::showMessage(const QString &title, const QString &text)
{
    // The page's text: markup in it shows through the document rich text.
    modalInformation(dialogParentWindow(), title, DocumentRichText::messageText(text), QMessageBox::Ok);
}

QString ScriptFuncHost::userLogin()
{
    return m_window ? m_panels->userLogin() : QString();
}

QString ScriptFuncHost::userRole()
{
    if (!m_window)
        return QString();
    const QString login = m_host->loginSession().login;
    // No login and the anonymous login both give "n", and the role is not queried for them. A
    // window that is gone gives an empty string instead.
    if (login.isEmpty() || isAnonymousLogin(login))
        return QStringLiteral("n");
    // The role the window knows, else the web service's (not asked while the
    // service is known to be down).
    return m_host->queryUserRole(true);
}

UserRecord ScriptFuncHost::userRecord()
{
    return m_window ? m_host->loginSession() : UserRecord();
}

bool ScriptFuncHost::assignTest(const QList<UserGroup> &groups, int &group, QString &start, QString &duration)
{
    AssignTest dialog(dialogParentWindow());
    for (const UserGroup &g : groups)
        dialog.addGroup(g.id, g.name);
    // On cancel the three output arguments keep the caller's values; they are written only after
    // the dialog was accepted.
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return false;
    duration = dialog.durationText();
    start = dialog.startText();
    group = dialog.selectedGroupId();
    return true;
}

void ScriptFuncHost::selectTool(int tool)
{
    if (m_window)
        m_host->selectTool(tool);
}

void ScriptFuncHost::setPenColor(const QColor &colour)
{
    // The bar is null both without a window and without a palette toolbar; either way the colour
    // is dropped.
    if (ColPalToolBarMainWindow *bar = m_window ? m_panels->colPalToolBar() : nullptr)
        bar->setPenColor(colour);
}

void ScriptFuncHost::setBrushColor(const QColor &colour)
{
    if (ColPalToolBarMainWindow *bar = m_window ? m_panels->colPalToolBar() : nullptr)
        bar->setBrushColor(colour);
}

QColor ScriptFuncHost::penColor()
{
    ColPalToolBarMainWindow *bar = m_window ? m_panels->colPalToolBar() : nullptr;
    // Without a toolbar the result is an invalid QColor, which isValid() tells apart from a real
    // black.
    return bar ? bar->penColor() : QColor();
}

QColor ScriptFuncHost::brushColor()
{
    ColPalToolBarMainWindow *bar = m_window ? m_panels->colPalToolBar() : nullptr;
    return bar ? bar->brushColor() : QColor();
}

void ScriptFuncHost::setPenWidth(int width)
{
    if (ColPalToolBarMainWindow *bar = m_window ? m_panels->colPalToolBar() : nullptr)
        bar->setPenWidth(width);
}

void ScriptFuncHost::undoFreeHand()
{
    if (m_window)
        m_host->undoFromScript();
}

void ScriptFuncHost::showMarkerAt(const AidPlacement &place)
{
    if (m_window)
        m_host->showMarkerAt(place);
}

void ScriptFuncHost::showRulerAt(const AidPlacement &place)
{
    if (m_window)
        m_host->showRulerAt(place);
}

void ScriptFuncHost::showTrigRulerAt(const AidPlacement &place)
{
    if (m_window)
        m_host->showTrigRulerAt(place);
}

void ScriptFuncHost::showProtractorAt(const AidPlacement &place)
{
    if (m_window)
        m_host->showProtractorAt(place);
}

void ScriptFuncHost::showCompassAt(const AidPlacement &place)
{
    if (m_window)
        m_host->showCompassAt(place);
}

void ScriptFuncHost::hideAid(int aid)
{
    if (!m_window)
        return;
    // The position in the table is the aid's number, so the order must stay: aid 2, for example,
    // calls slot_hideTrigRuler.
    static const char *const hideSlots[] = {"slot_hideMarker", "slot_hideRuler", "slot_hideTrigRuler",
                                        "slot_hideProtractor"};
    if (aid >= 0 && aid < 4) {
        QMetaObject::invokeMethod(m_window, hideSlots[aid]);
    } else if (aid == 4) {
        // The compass, aid 4, has no slot in the table: it is hidden by unchecking its action, if
        // there is one. Other numbers, such as -1 or 5, do nothing.
        if (QAction *compass = PageAids::existingCompassAction())
            QMetaObject::invokeMethod(compass, "setChecked", Qt::QueuedConnection, Q_ARG(bool, false));
    }
}

void ScriptFuncHost::setPaletteShown(bool shown)
{
    if (!m_window)
        return;
    // The state goes on the action first, because the slot is called without arguments and is not
    // told the value of shown.
    m_host->setColPalChecked(shown);
    QMetaObject::invokeMethod(m_window, "on_actionShowColPal_triggered");
}

// The script's palette is wanted: its action goes on first, so it shows.
void ScriptFuncHost::showPaletteAt(int x, int y)
{
    if (!m_window)
        return;
    m_host->setColPalChecked(true);
    m_host->showColPalAt(x, y);
}

void ScriptFuncHost::setMeasure(bool on)
{
    setMeasureNewItems(on);
}

void ScriptFuncHost::setSnapToPoints(bool on)
{
    // The zt:: is needed: the bare name would find this member and call it again without end.
    zt::setSnapToPoints(on);
}

void ScriptFuncHost::launchKeyboard()
{
    if (m_window)
        m_host->launchFloatKeyboard();
}

QWidget *ScriptFuncHost::showDice(int sides, const QPoint *at)
{
    return m_window ? UtilityCommands::showRoulette(sides, m_window, at) : nullptr;
}

void ScriptFuncHost::showFileInBrowser(const QString &path)
{
    zt::showFileInBrowser(path, true);
}

void ScriptFuncHost::showLocalServerPage(const QString &address)
{
    zt::showLocalServerPage(QUrl(address), true);
}

void ScriptFuncHost::runPageEventScript(int event)
{
    ScrivoFile *document = currentDocument();
    // The range is tested before the array is read, and an event without a script item is skipped.
    // Being queued, the call is dropped by Qt if the item is deleted before it runs.
    if (document && event >= 0 && event < ScrivoFile::PageEventCount && document->pageEventScripts[event])
        QMetaObject::invokeMethod(document->pageEventScripts[event].data(), "slot_doAction",
                                  Qt::QueuedConnection);
}

} // namespace zt
