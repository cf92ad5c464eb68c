/*
 * Runs a window of web view tabs that share one network access. The tab widget's currentChanged
 * signal drives the state: tabChanged moves m_currentView and the signal connections to the tab in
 * front, so address line, title and status follow that tab alone. Loading from the address line,
 * back, forward and reload first grant the address to the tab's main frame, because BrowserPage
 * keeps a local page from leaving for a remote address without a grant. Closing the last tab
 * brings up a new one.
 */
#include "common/webviews/browser.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/pagereads.h"
#include "common/webviews/pagesockets.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>
#include <QWebView>

namespace zt {

namespace {
Browser::NetworkAccessFactory &browserAccessFactory()
{
    static Browser::NetworkAccessFactory factory;
    return factory;
}

// The folders a local page opened in the window may read: the media folders of
// the open document (or of its home copy) when the page is one of its media
// files; none for any other local page, which then reads only the program's
// resources (a page beside a document would otherwise read the document and the
// documents around it).
QStringList browserReadableFolders(const QUrl &url)
{
    if (!url.isLocalFile() || currentDocumentDir().isEmpty())
        return {};
    // Cleaned first, so that "/d/media/../x.html" is judged as "/d/x.html".
    const QString page = QDir::cleanPath(url.toLocalFile());
    // The document's own media folders are tried before those of its home copy; the first set that
    // holds the page is given alone, never both joined.
    for (bool home : {false, true}) {
        const QStringList folders = pageReadableFolders(mediaBaseDir(home));
        if (isFileReadableByPage(page, folders))
            return folders;
    }
    return {};
}
} // namespace

struct Browser::Form {
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutToolBar = nullptr;
    QHBoxLayout *horizontalLayoutCenter = nullptr;
    QHBoxLayout *horizontalLayoutStatusBar = nullptr;
    QToolBar *toolBar = nullptr;
    QLineEdit *addressLine = nullptr;
    QTabWidget *tabWidget = nullptr;
    QPushButton *newTabButton = nullptr;
    QStatusBar *statusBar = nullptr;
    QLabel *statusLabel = nullptr;
    QProgressBar *progressBar = nullptr;
};

void Browser::setNetworkAccessFactoryForTest(const NetworkAccessFactory &factory)
{
    browserAccessFactory() = factory;
}

Browser::Browser(QWidget *parent, const QUrl &url, const QString &html)
    : QDialog(parent, Qt::Window), form(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Browser"));
    resize(800, 600);
    setWindowTitle(QString());

    // Needed before the first tab, as addNewTab hands it to each page. The default one is the
    // window's child, so it outlives the views, which the destructor's body deletes.
    const NetworkAccessFactory &factory = browserAccessFactory();
    m_access = factory ? factory(this) : new BrowserNetworkAccess(this);

    form->verticalLayout = new QVBoxLayout(this);
    form->verticalLayout->setSpacing(0);
    form->verticalLayout->setContentsMargins(0, 0, 0, 0);
    form->horizontalLayoutToolBar = new QHBoxLayout();
    form->horizontalLayoutCenter = new QHBoxLayout();
    form->horizontalLayoutStatusBar = new QHBoxLayout();
    form->verticalLayout->addLayout(form->horizontalLayoutToolBar);
    form->verticalLayout->addLayout(form->horizontalLayoutCenter);
    form->verticalLayout->addLayout(form->horizontalLayoutStatusBar);

    form->toolBar = new QToolBar(tr("Controls"), this);
    form->horizontalLayoutToolBar->addWidget(form->toolBar);
    form->addressLine = new QLineEdit(form->toolBar);
    form->tabWidget = new QTabWidget(this);
    form->horizontalLayoutCenter->addWidget(form->tabWidget);
    form->newTabButton = new QPushButton(form->tabWidget);
    form->newTabButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    // The window's only push button: as the dialog's default button it would take
    // every Return typed in the address line and open an empty tab over the page
    // just asked for.
    form->newTabButton->setAutoDefault(false);
    form->statusBar = new QStatusBar(this);
    // Ignored across, so that a long hovered link in the label cannot force the window wider.
    form->statusBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    form->horizontalLayoutStatusBar->addWidget(form->statusBar);
    form->statusLabel = new QLabel(form->statusBar);
    form->progressBar = new QProgressBar(form->statusBar);

    QAction *action = form->toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
    connect(action, &QAction::triggered, this, &Browser::goBack);
    action = form->toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"));
    connect(action, &QAction::triggered, this, &Browser::goForward);
    action = form->toolBar->addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("Reload"));
    connect(action, &QAction::triggered, this, &Browser::reload);
    action = form->toolBar->addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Stop"));
    connect(action, &QAction::triggered, this, &Browser::stop);
    action = form->toolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), tr("New tab"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(action, &QAction::triggered, this, &Browser::addNewTab);
    form->toolBar->addWidget(form->addressLine);
    action = form->toolBar->addAction(style()->standardIcon(QStyle::SP_CommandLink), tr("Go"));
    connect(action, &QAction::triggered, this, &Browser::loadUrl);

    connect(form->newTabButton, &QPushButton::clicked, this, &Browser::addNewTab);
    // Has to be connected before addNewTab runs below: the first tab becomes current as it is
    // added, and only this signal sets m_currentView. Otherwise the first load would find no view.
    connect(form->tabWidget, &QTabWidget::currentChanged, this, &Browser::tabChanged);
    connect(form->tabWidget, &QTabWidget::tabCloseRequested, this, &Browser::closeTab);
    connect(form->addressLine, &QLineEdit::returnPressed, this, &Browser::loadUrl);

    form->tabWidget->setMovable(true);
    form->tabWidget->setCornerWidget(form->newTabButton, Qt::TopRightCorner);
    form->progressBar->setFixedWidth(100);
    form->statusBar->addWidget(form->statusLabel, 0);
    form->statusBar->addPermanentWidget(form->progressBar);

    QMetaObject::connectSlotsByName(this);

    addNewTab();

    // Set before anything loads, or the page's first requests would be judged against an empty
    // list. The folders follow from the opening address alone; HTML text shown without a url gets
    // none.
    m_access->setReadableFolders(browserReadableFolders(url));
    // A url wins over html. It goes through the address line, so what loads is the text shown
    // there, without user information.
    if (!url.isEmpty()) {
        setUrl(url);
        loadUrl();
    } else if (!html.isEmpty()) {
        m_currentView->setHtml(html, QUrl());
    }
}

Browser::~Browser()
{
    // The views go with the tab widget; no tab change may reach this window while
    // they do.
    disconnect(form->tabWidget, nullptr, this, nullptr);
    m_currentView = nullptr;
    delete form->toolBar;
    delete form->tabWidget;
    delete form->statusBar;
    delete form;
}

void Browser::setUrl(const QUrl &url)
{
    form->addressLine->setText(url.toString(QUrl::RemoveUserInfo));
}

void Browser::loadUrl()
{
    if (!m_currentView)
        return;
    static const QRegularExpression schemePrefix(QStringLiteral("^[a-z]+://"));
    QString text = form->addressLine->text();
    if (!schemePrefix.match(text).hasMatch())
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::TolerantMode);
    // An address the user gives may leave a local page.
    grantMainFrame(url);
    m_currentView->load(url);
}

void Browser::addNewTab()
{
    auto *view = new QWebView();
    // (Qt 5.15 folds high-quality antialiasing into Antialiasing.)
    view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    auto *page = new BrowserPage(view);
    page->setNetworkAccessManager(m_access);
    // What the browser's pages need, for its own views only: exercise previews run
    // scripts and ask the loopback server for their files.
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::PluginsEnabled, true);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, true);
    // Pages that do not name their encoding are the program's own Czech texts.
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    // The page must be in place before addTab: adding the first tab runs tabChanged at once, which
    // connects signals of view->page().
    view->setPage(page);
    closePageSockets(view->page());

    form->tabWidget->addTab(view, tr("New tab"));
    // The tab widget makes the first tab current by itself; later ones are brought forward here.
    // Close buttons show from the second tab on.
    if (form->tabWidget->count() > 1) {
        form->tabWidget->setCurrentWidget(view);
        form->tabWidget->setTabsClosable(true);
    }
    form->addressLine->clear();
    form->progressBar->reset();
    // Comes after the switch, because tabChanged has just made the tab's text the window title.
    setWindowTitle(tr("Quorvane Web Browser"));
}

// Each connection here needs its counterpart in disconnectView, or a tab left behind would go on
// writing to the shared bars, and coming back to it would connect it twice.
void Browser::connectView(QWebView *view)
{
    connect(view, &QWebView::urlChanged, this, &Browser::setUrl);
    connect(view, &QWebView::titleChanged, this, &Browser::changeTitle);
    connect(view, &QWebView::loadProgress, form->progressBar, &QProgressBar::setValue);
    connect(view, &QWebView::loadFinished, this, &Browser::setLoadingStatus);
    connect(view->page(), &QWebPage::linkHovered, form->statusLabel, &QLabel::setText);
}

void Browser::disconnectView(QWebView *view)
{
    disconnect(view, &QWebView::urlChanged, this, &Browser::setUrl);
    disconnect(view, &QWebView::titleChanged, this, &Browser::changeTitle);
    disconnect(view, &QWebView::loadProgress, form->progressBar, &QProgressBar::setValue);
    disconnect(view, &QWebView::loadFinished, this, &Browser::setLoadingStatus);
    disconnect(view->page(), &QWebPage::linkHovered, form->statusLabel, &QLabel::setText);
}

void Browser::tabChanged(int index)
{
    // The index is -1 when the last tab has gone. Adding a tab raises the signal again with index
    // 0, and that inner call does the rest.
    if (index < 0) {
        addNewTab();
        return;
    }
    if (m_currentView)
        disconnectView(m_currentView);
    m_currentView = qobject_cast<QWebView *>(form->tabWidget->widget(index));
    if (m_currentView)
        connectView(m_currentView);
    setUrl(m_currentView ? m_currentView->url() : QUrl());
    form->statusLabel->clear();
    setWindowTitle(form->tabWidget->tabText(form->tabWidget->currentIndex()));
}

void Browser::closeTab(int index)
{
    QWidget *tab = form->tabWidget->widget(index);
    if (!tab)
        return;
    // Deleting the current tab runs tabChanged, which must not disconnect from a view that is
    // being destroyed.
    if (tab == m_currentView)
        m_currentView = nullptr;
    delete tab;
    // A last tab has been replaced through tabChanged by now, so the count is 1 again. Closing one
    // of two also leaves 1, and the close button goes.
    if (form->tabWidget->count() <= 1)
        form->tabWidget->setTabsClosable(false);
}

void Browser::setLoadingStatus(bool ok)
{
    form->statusLabel->setText(ok ? tr("OK") : tr("Loading failed"));
}

void Browser::changeTitle(const QString &title)
{
    QString shown = title;
    if (shown.isEmpty() && m_currentView)
        shown = m_currentView->url().toString(QUrl::RemoveUserInfo);
    setWindowTitle(shown);
    // Only the view in front is connected to this slot, so the current index is the tab whose
    // title changed.
    form->tabWidget->setTabText(form->tabWidget->currentIndex(), shown);
}

// BrowserPage drops the grant once the frame's address changes or its load ends, so call this
// right before the navigation it is meant for. Without a current view nothing is granted.
void Browser::grantMainFrame(const QUrl &url)
{
    if (auto *page = m_currentView ? qobject_cast<BrowserPage *>(m_currentView->page()) : nullptr)
        page->grantNavigation(page->mainFrame(), url);
}

void Browser::goBack()
{
    if (!m_currentView)
        return;
    // A click on the tool bar does not pass through the page's event(), so the page cannot tell
    // that this step is the user's; the grant has to come from here.
    grantMainFrame(m_currentView->history()->backItem().url());
    m_currentView->back();
}

void Browser::goForward()
{
    if (!m_currentView)
        return;
    grantMainFrame(m_currentView->history()->forwardItem().url());
    m_currentView->forward();
}

void Browser::reload()
{
    if (!m_currentView)
        return;
    // The grant of the first load ended when the page arrived, so asking for the same address
    // again needs a new one.
    grantMainFrame(m_currentView->url());
    m_currentView->reload();
}

void Browser::stop()
{
    if (m_currentView)
        m_currentView->stop();
}

} // namespace zt
