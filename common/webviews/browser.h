#pragma once
// The program's own small tabbed web browser: local files (exercise previews,
// documents handed to it), web pages that messages link to, and HTML text given
// directly. One web view per tab, a tool bar with the navigation actions and the
// address line, a status bar with the hovered link, the load result and the
// progress.
//
// Its views run scripts and plug-ins and let local pages reach the program's own
// loopback server; these settings belong to its own views only. Requests go
// through BrowserNetworkAccess, one per window: a local page reads only the
// media folder of the open document it lies in (or else its own folder).

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QWebView;

namespace zt {

class BrowserNetworkAccess;

class Browser : public QDialog {
    Q_OBJECT
public:
    // One tab; a non-empty url is put into the address line and loaded, else a
    // non-empty html text is shown in the first tab (with an empty base URL).
    Browser(QWidget *parent, const QUrl &url, const QString &html);
    ~Browser() override;

    QWebView *currentView() const { return m_currentView; }
    BrowserNetworkAccess *networkAccess() const { return m_access; }

    // Test seam: windows created afterwards take their network access from the
    // factory (an empty factory restores the default).
    using NetworkAccessFactory = std::function<BrowserNetworkAccess *(QObject *parent)>;
    static void setNetworkAccessFactoryForTest(const NetworkAccessFactory &factory);

public slots:
    // The address line shows the URL without user information.
    void setUrl(const QUrl &url);
    // Loads the address line's text in the current tab; without a scheme of
    // lower-case letters and "://" it is taken as an https address.
    void loadUrl();

private slots:
    void addNewTab();
    void tabChanged(int index);
    void closeTab(int index);
    void setLoadingStatus(bool ok);
    void changeTitle(const QString &title);
    void goBack();
    void goForward();
    void reload();
    void stop();

private:
    struct Form;
    void connectView(QWebView *view);
    // The user sends the current tab's main frame to the address.
    void grantMainFrame(const QUrl &url);
    void disconnectView(QWebView *view);

    Form *form = nullptr;
    QWebView *m_currentView = nullptr;
    BrowserNetworkAccess *m_access = nullptr;
};

} // namespace zt
