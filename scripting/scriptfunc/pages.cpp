// The program around the page for page scripts: messages, pauses and the end
// of the program, pages and their facts, files beside the document, the mouse
// cursor, the signed-in user and tests, and the classroom utilities.

#include "scripting/scriptfunc.h"

#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/tables/constanttables.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"
#include "config/debuglog.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/scrivoscene.h"
#include "scene/items/scriptpage.h"
#include "scripting/scriptfunc/lookup.h"
#include "scripting/scripthost.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace zt {

using namespace scriptfunc;

namespace {

QGraphicsView *pagesView()
{
    ScriptHost *host = scriptHost();
    return host ? host->pageView() : nullptr;
}

// A path a script gives, inside the document's media folder: no absolute
// path (no leading "/", drive letter or "\\" share) and no ".." step.
bool pagesIsConfinedPath(const QString &path)
{
    const QString p = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || (p.size() > 1 && p.at(1) == QLatin1Char(':')))
        return false;
    const QStringList steps = p.split(QLatin1Char('/'));
    return !steps.contains(QStringLiteral(".."));
}

} // namespace

void ScriptFunc::alert(QString message)
{
    ScriptPage::Running running(this);
    ScriptHost *host = scriptHost();
    if (!host || !ScriptPage::mayShowMessage(this))
        return;
    // The time the message is open is the reader's, not the run's.
    QElapsedTimer open;
    open.start();
    host->showMessage(tr("Hlášení"), message);
    ScriptPage::messageClosed(this, open.elapsed());
}

void ScriptFunc::sleep(int ms)
{
    // Capped per call and by what the run has left of its time: a run that
    // has spent it is stopped.
    if (ms <= 0)
        return;
    const int left = ScriptPage::runTimeLeft(this, QStringLiteral("q.sleep"));
    if (left <= 0)
        return;
    QThread::msleep(ulong(std::min({ms, maxSleepMs, left})));
    if (ms > left)
        ScriptPage::runTimeLeft(this, QStringLiteral("q.sleep"));
}

void ScriptFunc::exit(bool prompt)
{
    if (!ScriptPage::actsForPress(this, QStringLiteral("q.exit")))
        return;
    if (ScriptHost *host = scriptHost())
        host->queueExit(prompt);
}

void ScriptFunc::vkeyb()
{
    if (!ScriptPage::actsForPress(this, QStringLiteral("q.vkeyb")))
        return;
    if (ScriptHost *host = scriptHost())
        host->launchKeyboard();
}

void ScriptFunc::showFloatMainMenu()
{
    // The menu covers the window: for a press only.
    if (!ScriptPage::actsForPress(this, QStringLiteral("q.showFloatMainMenu")))
        return;
    if (ScriptHost *host = scriptHost())
        host->queueFloatMainMenu();
}

void ScriptFunc::showPerTab() {}

namespace {
// Six fields below 2; at most the 99 fields the roulette's settings allow.
int scriptfuncDiceFields(int n)
{
    return n < 2 ? 6 : n > 99 ? 99 : n;
}

// The dice window page scripts opened last: one at a time.
QPointer<QWidget> scriptfuncDiceWindow;

// A dice window opens for a user's press, and not while the one opened before
// is still open.
bool scriptfuncMayOpenDice(QObject *scriptObject, const QString &function)
{
    if (!ScriptPage::actsForPress(scriptObject, function))
        return false;
    if (!scriptfuncDiceWindow || !scriptfuncDiceWindow->isVisible())
        return true;
    debugLog(QStringLiteral("%1: kostka skriptu je už otevřená, další se neotevře").arg(function));
    return false;
}

void scriptfuncShowDice(int n, const QPoint *at)
{
    if (ScriptHost *host = scriptHost())
        scriptfuncDiceWindow = host->showDice(scriptfuncDiceFields(n), at);
}
} // namespace

void ScriptFunc::dice(int n)
{
    if (scriptfuncMayOpenDice(this, QStringLiteral("q.dice")))
        scriptfuncShowDice(n, nullptr);
}

void ScriptFunc::diceAtScreenPos(int hpos, int vpos, int n)
{
    const QPoint at(hpos, vpos);
    if (scriptfuncMayOpenDice(this, QStringLiteral("q.diceAtScreenPos")))
        scriptfuncShowDice(n, &at);
}

void ScriptFunc::diceAtScenePos(double hpos, double vpos, int n)
{
    QGraphicsView *view = pagesView();
    if (!view || !scriptfuncMayOpenDice(this, QStringLiteral("q.diceAtScenePos")))
        return;
    QPoint p = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(hpos, vpos)));
    QScreen *screen = view->window()->windowHandle() ? view->window()->windowHandle()->screen()
                                                     : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        p.setX(p.x() < area.left() ? area.left() : p.x() > area.right() - 40 ? area.right() - 40 : p.x());
        p.setY(p.y() < area.top() ? area.top() : p.y() > area.bottom() - 40 ? area.bottom() - 40 : p.y());
    }
    scriptfuncShowDice(n, &p);
}

bool ScriptFunc::gotoPage(int pageNum)
{
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return false;
    // A master page of that ord before any of its sub-pages.
    const PageCacheRecord *found = nullptr;
    int foundId = -1;
    for (auto it = doc->pageCache().constBegin(); it != doc->pageCache().constEnd(); ++it) {
        if (it.value()->ord != pageNum)
            continue;
        if (!found || (!found->sub.isEmpty() && it.value()->sub.isEmpty())) {
            found = it.value();
            foundId = it.key();
        }
    }
    if (!found)
        return false;
    if (foundId == doc->actPageId())
        return true;
    if (!found->sub.isEmpty())
        return false;
    if (ScriptHost *host = scriptHost())
        host->queuePageSwitch(foundId);
    return false;
}

void ScriptFunc::resetActPage(bool refreshPages)
{
    if (ScriptHost *host = scriptHost())
        host->queueResetActPage(refreshPages);
}

void ScriptFunc::resetPageHist()
{
    if (ScriptHost *host = scriptHost())
        host->resetPageHistory();
}

int ScriptFunc::getActPgOrd()
{
    ScrivoFile *doc = currentDocument();
    return doc ? doc->actPageOrd() : -1;
}

QString ScriptFunc::getActPgName()
{
    ScrivoFile *doc = currentDocument();
    return doc ? doc->pageName(doc->actPageId()) : QString();
}

QString ScriptFunc::getTitleResource()
{
    return currentDocument() ? currentDocumentRelativePath() : QString();
}

void ScriptFunc::scrollPageBottom()
{
    if (auto *scene = dynamic_cast<ScrivoScene *>(pageScene()))
        scene->scrollPageBottom();
}

void ScriptFunc::openWebFile(QString path)
{
    if (!ScriptPage::actsForPress(this, QStringLiteral("q.openWebFile")))
        return;
    const QString p = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1String("swf/exc")) && p.indexOf(QLatin1Char('/'), 7) >= 0) {
        const QString name = p.mid(p.indexOf(QLatin1Char('/'), 7) + 1);
        // An exercise's template page is served by the local server, named by
        // the page's own kind ("tmpl8" for "tmpl8.html").
        if (templatePageList.contains(QLatin1Char(':') + name + QLatin1Char(':'))) {
            const QString address = localServerUrl(homeFolderMode(), QFileInfo(name).baseName(), p);
            if (address.isEmpty()) {
                debugLog(QStringLiteral("q.openWebFile: the local server gives no address for %1").arg(p));
                return;
            }
            if (ScriptHost *host = scriptHost())
                host->showLocalServerPage(address);
            return;
        }
    }
    if (!currentDocument() || !pagesIsConfinedPath(path))
        return;
    const QString base = mediaBaseDir(homeFolderMode() != 0);
    const QString file = base + p;
    // Only a file of the document's media folders, judged where it really lies
    // (a link that leads out of them opens nothing).
    if (!isFileReadableByPage(file, pageReadableFolders(base)) || !QFileInfo(file).isFile()) {
        debugLog(QStringLiteral("q.openWebFile: not a media file of the document: %1").arg(p));
        return;
    }
    if (ScriptHost *host = scriptHost())
        host->showFileInBrowser(file);
}

void ScriptFunc::setCursorPos(int x, int y)
{
    if (!ScriptPage::actsForPress(this, QStringLiteral("q.setCursorPos")))
        return;
    if (QGraphicsView *view = pagesView())
        QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(QPointF(x, y))));
}

int ScriptFunc::getCursorX()
{
    QGraphicsView *view = pagesView();
    return view ? int(view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos())).x()) : 0;
}

int ScriptFunc::getCursorY()
{
    QGraphicsView *view = pagesView();
    return view ? int(view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos())).y()) : 0;
}

bool ScriptFunc::isLoggedIn()
{
    ScriptHost *host = scriptHost();
    const QString login = host ? host->userLogin() : QString();
    return !login.isEmpty() && login.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) != 0;
}

QString ScriptFunc::getUserRole()
{
    ScriptHost *host = scriptHost();
    return host ? host->userRole() : QString();
}

int ScriptFunc::sendRes(QString)
{
    return -1004;
}

int ScriptFunc::getTestId()
{
    return 0;
}

void ScriptFunc::resetTestId() {}

int ScriptFunc::getTestPageOrd()
{
    return 0;
}

void ScriptFunc::resetTestPageOrd() {}

} // namespace zt
