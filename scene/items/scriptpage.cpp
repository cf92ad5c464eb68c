#include "scene/items/scriptpage.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "scene/scenehost.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

ScriptPage::ScriptPage(int itemId, QObject *parent) : QObject(parent), m_itemId(itemId)
{
    m_page = new QWebPage(this);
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
    m_page->mainFrame()->evaluateJavaScript(script);
}

} // namespace zt
