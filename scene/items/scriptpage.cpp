#include "scene/items/scriptpage.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "scene/scenehost.h"

#include <QList>
#include <QPair>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

namespace {
int scriptpageRunningTotal = 0;
QList<QPair<QPointer<QObject>, std::function<void()>>> scriptpageIdleCalls;

void scriptpageQueue(QObject *context, std::function<void()> call)
{
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}
} // namespace

ScriptPage::ScriptPage(int itemId, QObject *parent) : QObject(parent), m_itemId(itemId)
{
    m_page = new QWebPage(this);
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
}

ScriptPage::~ScriptPage() = default;

void ScriptPage::exposeScriptObject()
{
    if (m_scriptObject)
        m_page->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), m_scriptObject);
}

void ScriptPage::evaluate(const QString &script)
{
    Running running(this);
    m_page->mainFrame()->evaluateJavaScript(script);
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
}

bool ScriptPage::anyRunning()
{
    return scriptpageRunningTotal > 0;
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

} // namespace zt
