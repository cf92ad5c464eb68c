#include "scene/items/scriptpage.h"

#include "common/dialogs/modaldialogs.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "document/scrivofile.h"
#include "scene/items/scriptwatchdog.h"
#include "scene/scenehost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QThread>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

// One run of page scripts: an evaluation with the calls it makes, or a timer
// or handler of a page that calls the script object. Runs are kept innermost
// last, each with the event loop level it runs at.
struct ScriptRunState {
    int level = 0;
    bool pressed = false;
    bool implicit = false;
    bool spent = false;
    int depth = 0;
    int busy = 0;
    int itemId = 0;
    int messages = 0;
    qint64 pausedMs = 0;
    QElapsedTimer clock;
    QPointer<ScriptPage> page;
};

namespace {
int scriptpageRunningTotal = 0;
QList<QPair<QPointer<QObject>, std::function<void()>>> scriptpageIdleCalls;
QList<ScriptRunState *> scriptpageRuns;
QList<QPointer<ScriptPage>> scriptpageLivePages;
// The event loop level of the press a page view delivers, -1 while none.
int scriptpagePressLevel = -1;
bool scriptpageStopped = false;
// Messages of page scripts open now.
int scriptpageOpenMessages = 0;
// The document whose page scripts are off for this program run.
QString scriptpageOffDocument;
bool scriptpageAsking = false;

// Whether the open document is the one whose page scripts are off.
bool scriptpageDocumentScriptsOff()
{
    ScrivoFile *document = currentDocument();
    if (scriptpageOffDocument.isEmpty() || !document || document->fileName().isEmpty())
        return false;
    const QFileInfo open(document->fileName());
    return open.absoluteFilePath() == scriptpageOffDocument || open.canonicalFilePath() == scriptpageOffDocument;
}

void scriptpageQueue(QObject *context, std::function<void()> call)
{
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

int scriptpageLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

ScriptPage *scriptpageOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *page = qobject_cast<ScriptPage *>(o))
            return page;
    }
    return nullptr;
}

// The item's name for messages: its name and id, or the id alone.
QString scriptpageItemLabel(int itemId)
{
    const FileItem row = currentDocument() ? ScrivoFile::selectItemsById(itemId) : FileItem();
    if (row.id == itemId && !row.name.isEmpty())
        return QStringLiteral("„%1“ (%2)").arg(row.name).arg(itemId);
    return QString::number(itemId);
}

// The page's load scripts run when it is shown, never for a press.
bool scriptpageIsLoadScript(int itemId)
{
    if (!currentDocument())
        return false;
    const FileItem row = ScrivoFile::selectItemsById(itemId);
    return row.id == itemId && row.type == QLatin1String("script")
        && (row.name == QLatin1String("onPageLoad") || row.name == QLatin1String("onPageReload"));
}

void scriptpageStopAll()
{
    scriptpageStopped = true;
    debugLog(QStringLiteral("Skripty stránky vypnuty do jejího opuštění"));
    for (const QPointer<ScriptPage> &page : qAsConst(scriptpageLivePages)) {
        if (page && page->page())
            page->page()->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    }
}

// Once every script has returned, the user is asked whether the scripts of the
// page stay off; one question at a time.
void scriptpageAskToStop(int itemId)
{
    if (scriptpageStopped || scriptpageAsking || !QCoreApplication::instance())
        return;
    scriptpageAsking = true;
    ScriptPage::whenIdle(QCoreApplication::instance(), [itemId] {
        const QString text
            = QCoreApplication::translate("zt::ScriptPage",
                                          "Skript položky %1 vyčerpal svůj čas (%2 s) a byl zastaven.\n\n"
                                          "Vypnout skripty této stránky, dokud ji neopustíte?")
                  .arg(scriptpageItemLabel(itemId))
                  .arg(scriptRunTimeMs() / 1000.0, 0, 'g', 3);
        const QMessageBox::StandardButton answer
            = modalQuestion(dialogParentWindow(), QCoreApplication::translate("zt::ScriptPage", "Skript zastaven"),
                            text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        scriptpageAsking = false;
        if (answer == QMessageBox::Yes)
            scriptpageStopAll();
    });
}

void scriptpageEndRun(ScriptRunState *run)
{
    scriptpageRuns.removeOne(run);
    if (run->spent)
        scriptpageAskToStop(run->itemId);
    delete run;
}

// A run of a timer or handler ends once the event loop it was called from
// goes on and none of its calls is under way.
void scriptpageWatchImplicit(ScriptRunState *run, int delayMs)
{
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [run] {
        if (!scriptpageRuns.contains(run))
            return;
        if (scriptpageLoopLevel() <= run->level && run->busy == 0)
            scriptpageEndRun(run);
        else
            scriptpageWatchImplicit(run, 50);
    });
}

// The run a call of the script object belongs to: the innermost run at the
// call's event loop level, else a new run of a timer or handler of its page.
ScriptRunState *scriptpageCurrentRun(QObject *scriptObject)
{
    ScriptPage *page = scriptpageOf(scriptObject);
    const int level = scriptpageLoopLevel();
    const bool press = scriptpagePressLevel == level;
    if (!scriptpageRuns.isEmpty()) {
        ScriptRunState *top = scriptpageRuns.last();
        // A press delivered at this level comes after every timer of it.
        if (press && top->level == level && top->implicit && top->busy == 0)
            scriptpageEndRun(top);
        else if (top->level == level && (!top->implicit || top->busy > 0 || top->page == page))
            return top;
    }
    auto *run = new ScriptRunState;
    run->level = level;
    run->implicit = true;
    run->pressed = press;
    run->itemId = page ? page->itemId() : 0;
    run->page = page;
    run->clock.start();
    scriptpageRuns.append(run);
    if (QCoreApplication::instance())
        scriptpageWatchImplicit(run, 0);
    return run;
}

// The page's own messages (window.alert, confirm and prompt) go the way of
// q.alert: shown through the window, counted in the run's bound and refused
// past it, which the engine's own message boxes would not be. A refused
// confirm answers false and a refused prompt nothing.
class ScriptpageWebPage : public QWebPage {
public:
    explicit ScriptpageWebPage(ScriptPage *owner) : QWebPage(owner), m_owner(owner) {}

protected:
    void javaScriptAlert(QWebFrame *, const QString &message) override
    {
        ScriptWatchdog::InProgram inProgram(m_owner->itemId());
        QObject *q = scriptObject(QStringLiteral("alert"));
        if (q && !QMetaObject::invokeMethod(q, "alert", Qt::DirectConnection, Q_ARG(QString, message)))
            debugLog(QStringLiteral("Skript položky %1: alert nezobrazen").arg(m_owner->itemId()));
    }

    bool javaScriptConfirm(QWebFrame *, const QString &message) override
    {
        bool yes = false;
        asked(QStringLiteral("confirm"), [&] {
            yes = modalQuestion(dialogParentWindow(), QCoreApplication::translate("zt::ScriptPage", "Otázka"), message,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                  == QMessageBox::Yes;
        });
        return yes;
    }

    bool javaScriptPrompt(QWebFrame *, const QString &message, const QString &defaultValue, QString *result) override
    {
        bool ok = false;
        asked(QStringLiteral("prompt"), [&] {
            const QString text = modalGetText(dialogParentWindow(),
                                              QCoreApplication::translate("zt::ScriptPage", "Zadání"), message,
                                              QLineEdit::Normal, defaultValue, &ok);
            if (ok && result)
                *result = text;
        });
        return ok;
    }

private:
    // The page's script object; without one (no window) nothing is shown.
    QObject *scriptObject(const QString &function) const
    {
        QObject *q = m_owner->scriptObject();
        if (!q)
            debugLog(QStringLiteral("Skript položky %1: %2 bez okna nezobrazen").arg(m_owner->itemId()).arg(function));
        return q;
    }
    // Runs the question when the run may still show a message; the time it
    // is open does not count in the run's time.
    void asked(const QString &function, const std::function<void()> &question) const
    {
        ScriptWatchdog::InProgram inProgram(m_owner->itemId());
        QObject *q = scriptObject(function);
        if (!q)
            return;
        ScriptPage::Running running(q);
        if (!ScriptPage::mayShowMessage(q))
            return;
        QElapsedTimer open;
        open.start();
        question();
        ScriptPage::messageClosed(q, open.elapsed());
    }

    ScriptPage *m_owner;
};
} // namespace

ScriptPage::ScriptPage(int itemId, QObject *parent) : QObject(parent), m_itemId(itemId)
{
    ScriptWatchdog::ensureStarted();
    m_page = new ScriptpageWebPage(this);
    closePageSockets(m_page);
    m_page->setNetworkAccessManager(new NoNetworkAccessManager(m_page));
    QWebSettings *settings = m_page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    settings->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
    if (SceneHost *host = sceneHost())
        m_scriptObject = host->createScriptObject(itemId, this);
    // Objects added to the window are gone after every load: add them again.
    connect(m_page->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &ScriptPage::exposeScriptObject);
    m_page->mainFrame()->setHtml(QStringLiteral("<html><body></body></html>"), QUrl(QStringLiteral("about:blank")));
    exposeScriptObject();
    scriptpageLivePages.append(this);
}

ScriptPage::~ScriptPage()
{
    scriptpageLivePages.removeAll(QPointer<ScriptPage>(this));
    scriptpageLivePages.removeAll(QPointer<ScriptPage>());
}

void ScriptPage::exposeScriptObject()
{
    if (m_scriptObject)
        m_page->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), m_scriptObject);
}

void ScriptPage::evaluate(const QString &script)
{
    if (scriptpageStopped) {
        debugLog(QStringLiteral("Skript položky %1 nespuštěn: skripty stránky jsou vypnuté").arg(m_itemId));
        return;
    }
    if (scriptpageDocumentScriptsOff()) {
        debugLog(QStringLiteral("Skript položky %1 nespuštěn: skripty dokumentu jsou vypnuté").arg(m_itemId));
        return;
    }
    Running running(this);
    const int level = scriptpageLoopLevel();
    ScriptRunState *run = scriptpageRuns.isEmpty() ? nullptr : scriptpageRuns.last();
    // A call of a run at this level (another item's action) goes on in it;
    // a run of a timer that has returned is over.
    if (run && run->level == level && run->implicit && run->busy == 0) {
        scriptpageEndRun(run);
        run = nullptr;
    }
    if (!run || run->level != level) {
        run = new ScriptRunState;
        run->level = level;
        run->pressed = scriptpagePressLevel == level && !scriptpageIsLoadScript(m_itemId);
        run->itemId = m_itemId;
        run->page = this;
        run->clock.start();
        scriptpageRuns.append(run);
    }
    ++run->depth;
    {
        ScriptWatchdog::InScript watched(m_itemId);
        m_page->mainFrame()->evaluateJavaScript(script);
    }
    if (--run->depth == 0 && !run->implicit)
        scriptpageEndRun(run);
}

void ScriptPage::stopRun()
{
    // The script's next call of q fails and ends it.
    m_page->mainFrame()->evaluateJavaScript(QStringLiteral("try { delete window.q; } catch (e) {} window.q = undefined;"));
}

void ScriptPage::release(ScriptPage *page)
{
    if (!page)
        return;
    if (page->m_running > 0)
        page->m_released = true;
    else
        delete page;
}

ScriptPage::Running::Running(QObject *scriptObject)
{
    for (QObject *o = scriptObject; o && !m_page; o = o->parent())
        m_page = qobject_cast<ScriptPage *>(o);
    if (m_page)
        ++m_page->m_running;
    ++scriptpageRunningTotal;
    if (!qobject_cast<ScriptPage *>(scriptObject)) {
        m_run = scriptpageCurrentRun(scriptObject);
        ++m_run->busy;
    }
}

void ScriptPage::whenIdle(QObject *context, std::function<void()> call)
{
    if (scriptpageRunningTotal > 0)
        scriptpageIdleCalls.append(qMakePair(QPointer<QObject>(context), std::move(call)));
    else
        scriptpageQueue(context, std::move(call));
}

ScriptPage::Running::~Running()
{
    if (m_run)
        --m_run->busy;
    if (--scriptpageRunningTotal == 0) {
        const auto calls = scriptpageIdleCalls;
        scriptpageIdleCalls.clear();
        for (const auto &call : calls) {
            if (call.first)
                scriptpageQueue(call.first, call.second);
        }
    }
    if (!m_page || --m_page->m_running > 0 || !m_page->m_released)
        return;
    // Script frames of the page (a timer's callback) may still be below this
    // call: the page goes once control is back in the event loop.
    m_page->m_released = false;
    m_page->deleteLater();
}

ScriptPage::UserPress::UserPress() : m_previousLevel(scriptpagePressLevel)
{
    scriptpagePressLevel = scriptpageLoopLevel();
}

ScriptPage::UserPress::~UserPress()
{
    scriptpagePressLevel = m_previousLevel;
}

bool ScriptPage::isPressRun(QObject *scriptObject)
{
    const ScriptRunState *run = scriptpageCurrentRun(scriptObject);
    return run->pressed && !run->spent;
}

bool ScriptPage::actsForPress(QObject *scriptObject, const QString &function)
{
    const ScriptRunState *run = scriptpageCurrentRun(scriptObject);
    if (run->pressed && !run->spent)
        return true;
    debugLog(QStringLiteral("Skript položky %1: %2 jen ve skriptu spuštěném stiskem, nic neprovedeno")
                 .arg(run->itemId)
                 .arg(function));
    return false;
}

int ScriptPage::runTimeLeft(QObject *scriptObject, const QString &function)
{
    ScriptRunState *run = scriptpageCurrentRun(scriptObject);
    const qint64 left = run->spent ? 0 : scriptRunTimeMs() - (run->clock.elapsed() - run->pausedMs);
    if (left > 0)
        return int(left);
    if (!run->spent) {
        run->spent = true;
        debugLog(QStringLiteral("Skript položky %1 zastaven u %2: vyčerpal svůj čas (%3 ms)")
                     .arg(run->itemId)
                     .arg(function)
                     .arg(scriptRunTimeMs()));
        if (run->page)
            run->page->stopRun();
    }
    return 0;
}

bool ScriptPage::mayShowMessage(QObject *scriptObject)
{
    ScriptRunState *run = scriptpageCurrentRun(scriptObject);
    if (scriptpageOpenMessages > 0) {
        debugLog(QStringLiteral("Skript položky %1: hlášení nezobrazeno, jiné hlášení skriptu je otevřené")
                     .arg(run->itemId));
        return false;
    }
    if (!run->spent && ++run->messages <= scriptRunMessages()) {
        ++scriptpageOpenMessages;
        return true;
    }
    debugLog(QStringLiteral("Skript položky %1: hlášení nezobrazeno, běh jich smí ukázat nejvýš %2")
                 .arg(run->itemId)
                 .arg(scriptRunMessages()));
    return false;
}

void ScriptPage::messageClosed(QObject *scriptObject, qint64 openMs)
{
    if (scriptpageOpenMessages > 0)
        --scriptpageOpenMessages;
    scriptpageCurrentRun(scriptObject)->pausedMs += openMs;
}

bool ScriptPage::pageScriptsStopped()
{
    return scriptpageStopped;
}

void ScriptPage::switchOffScriptsOf(const QString &documentPath)
{
    scriptpageOffDocument = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath();
}

void ScriptPage::newPageVisit()
{
    scriptpageStopped = false;
}

} // namespace zt
