/*
 * Builds a window around a web view and points the view at one local page. The constructor has
 * setupUi create the view on a blank page, then gives that page a network manager limited to one
 * folder, then its settings, and loads the file last. That order matters: the page's first request
 * already meets the limits.
 */
#include "dialogs/utilities/flashwebutil.h"

#include "common/webviews/itemnetworkaccess.h"
#include "common/webviews/pagesockets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace zt {

void Ui_FlashWebUtil::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("FlashWebUtil"));
    dialog->resize(818, 618);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    webView = new QWebView(dialog);
    // Done before the view gets its first address, so no page has run a script in it yet.
    closePageSockets(webView->page());
    webView->setObjectName(QStringLiteral("webView"));
    webView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    webView->setUrl(QUrl(QStringLiteral("about:blank")));
    verticalLayout->addWidget(webView);
    dialog->setWindowTitle(QCoreApplication::translate("zt::FlashWebUtil", "Webová pomůcka"));
    QMetaObject::connectSlotsByName(dialog);
}

FlashWebUtil::FlashWebUtil(const QString &pagePath, QWidget *parent, const QString &baseFolder)
    : QDialog(parent, Qt::WindowStaysOnTopHint), ui(new Ui_FlashWebUtil)
{
    ui->setupUi(this);
    showMaximized();
    // The join can produce a double slash, which cleanPath folds: "C:/app" and "/util/clock.html"
    // give "C:/app/util/clock.html".
    m_pageFile = QDir::cleanPath(baseFolder + QLatin1Char('/') + pagePath);
    const QString folder = QFileInfo(m_pageFile).absolutePath();
    QWebPage *page = ui->webView->page();
    // The page reads its own folder and nothing else; plug-ins stay off.
    page->setNetworkAccessManager(new ItemNetworkAccess({folder}, page));
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    ui->webView->load(QUrl::fromLocalFile(m_pageFile));
}

FlashWebUtil::~FlashWebUtil()
{
    // Frees only the struct; the view and the layout are children of the dialog and go with it.
    delete ui;
}

} // namespace zt
