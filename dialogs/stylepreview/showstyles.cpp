/*
 * Shows a style sheet's classes in a web view and passes clicks on to the parent widget. The
 * constructor first restricts the page, then loads the HTML built from the sheet and exposes
 * m_bridge to its script as "o". A click calls the bridge, whose signal is queued to the parent.
 * The slot puts the bridge back whenever the engine clears the page's window object.
 */
#include "dialogs/stylepreview/showstyles.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "dialogs/stylepreview/stylesheetpreview.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace zt {

ShowStyles::ShowStyles(const QString &styleSheet, QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShowStyles"));
    resize(800, 600);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_webView = new QWebView(this);
    closePageSockets(m_webView->page());
    m_webView->setObjectName(QStringLiteral("webView"));
    layout->addWidget(m_webView);

    QWebPage *page = m_webView->page();
    QWebSettings *settings = page->settings();
    // The click handlers are the page's only script; it reaches nothing.
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    // The limits are set before the preview is loaded, so its page runs under them from the start.
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    // The page is the manager's parent and deletes it.
    page->setNetworkAccessManager(new NoNetworkAccessManager(page));
    m_webView->setUrl(QUrl(QStringLiteral("about:blank")));
    setWindowTitle(tr("Náhled css stylů"));

    // An empty sheet leaves the blank page; m_bridgeShown stays false, so the slot would add no
    // bridge either.
    if (styleSheet.isEmpty())
        return;
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // Set before setHtml, because loading can clear the window object and the slot tests this
    // flag.
    m_bridgeShown = true;
    // The engine forgets window objects on every load.
    connect(page->mainFrame(), SIGNAL(javaScriptWindowObjectCleared()), this, SLOT(slot_windowObjectCleared()));
    m_webView->setHtml(stylePreviewHtml(styleSheet), QUrl());
    // Ownership stays on the Qt side by default, so the engine does not delete m_bridge, which is
    // a member of this dialog.
    page->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("o"), &m_bridge);
    // The slot is looked up by name at run time, so the parent's class need not be known here;
    // renaming the slot breaks the connection without a compile error.
    if (parent)
        connect(&m_bridge, SIGNAL(cssStyleSelected(QString)), parent, SLOT(cssStyleSelected(QString)),
                Qt::QueuedConnection);
}

ShowStyles::~ShowStyles() = default;

void ShowStyles::slot_windowObjectCleared()
{
    if (m_bridgeShown)
        m_webView->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("o"), &m_bridge);
}

} // namespace zt
