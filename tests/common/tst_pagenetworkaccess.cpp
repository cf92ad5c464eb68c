// What the pages of the program's web views reach on this machine: which
// addresses lead here, in every spelling the system's resolver reads, and
// which of them pages may still reach (the program's local server and the
// servers zt.ini names, by scheme, host and port). A web
// item's page of a stranger's document sends its frame by script, with no
// click, to a listener of the test (any spelling of this machine), or asks it
// for a picture, a frame or data; a server the page may ask (one zt.ini names,
// the program's local server) sends it on by a redirection; the user clicks a
// link to such a server. No connection reaches the listener; the servers the
// page may ask still answer it. A host name is looked up before a request
// goes out, and what the name's reply tells comes through.

#include "support/countinglistener.h"
#include "support/testenv.h"

#include "common/webviews/browser.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/hostcheckedreply.h"
#include "common/webviews/itemwebpage.h"
#include "common/webviews/localaddresses.h"
#include "common/webviews/loopbackserver.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

using zt::BrowserNetworkAccess;
using zt::test::CountingListener;
using zt::test::TestEnv;

namespace {

// A web item's page as the item makes it: its markup given with its folder as
// base, scripts on, the browser's access; what it was refused.
struct PagenetworkaccessItemPage {
    zt::ItemWebPage page;
    BrowserNetworkAccess *access = nullptr;
    QList<QUrl> refused;

    PagenetworkaccessItemPage()
    {
        access = new BrowserNetworkAccess(&page);
        page.setNetworkAccessManager(access);
        page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        QObject::connect(access, &BrowserNetworkAccess::refused, [this](const QUrl &url) { refused.append(url); });
        QObject::connect(&page, &zt::BrowserPage::navigationRefused,
                         [this](const QUrl &url) { refused.append(url); });
    }
    void show(const QString &html)
    {
        const QUrl base = QUrl::fromLocalFile(TestEnv::freshDir(QStringLiteral("itempage")) + QLatin1Char('/'));
        page.setGivenMarkup(base, html);
        page.mainFrame()->setHtml(html, base);
    }
    // Whether a request for that port was refused.
    bool refusedPort(int port) const
    {
        for (const QUrl &url : refused)
            if (url.port() == port)
                return true;
        return false;
    }
};

QByteArray pagenetworkaccessRedirect(const QString &target)
{
    return "HTTP/1.0 302 Found\r\nLocation: " + target.toUtf8()
           + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

} // namespace

class TestPageNetworkAccess : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        zt::setLoopbackServerPort(0);
        TestEnv::removeIni();
    }
    void cleanupTestCase()
    {
        zt::setLoopbackServerPort(0);
        TestEnv::removeIni();
    }

    void hostsOfThisMachine_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("here");
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:5000/x" << true;
        QTest::newRow("other 127/8") << "http://127.45.6.7:5000/x" << true;
        QTest::newRow("two parts") << "http://127.1:5000/x" << true;
        QTest::newRow("three parts") << "http://127.0.1:5000/x" << true;
        QTest::newRow("decimal") << "http://2130706433:5000/x" << true;
        QTest::newRow("hexadecimal") << "http://0x7f000001:5000/x" << true;
        QTest::newRow("hexadecimal parts") << "http://0x7f.0x0.0x0.0x1:5000/x" << true;
        QTest::newRow("octal") << "http://0177.0.0.01:5000/x" << true;
        QTest::newRow("octal whole") << "http://017700000001:5000/x" << true;
        QTest::newRow("0.0.0.0") << "http://0.0.0.0:5000/x" << true;
        QTest::newRow("0") << "http://0:5000/x" << true;
        QTest::newRow("0/8") << "http://0.1.2.3:5000/x" << true;
        QTest::newRow("trailing dot") << "http://127.0.0.1.:5000/x" << true;
        QTest::newRow("::1") << "http://[::1]:5000/x" << true;
        QTest::newRow("::1 written out") << "http://[0:0:0:0:0:0:0:1]:5000/x" << true;
        QTest::newRow("::") << "http://[::]:5000/x" << true;
        QTest::newRow("mapped") << "http://[::ffff:127.0.0.1]:5000/x" << true;
        QTest::newRow("mapped in hexadecimal") << "http://[::ffff:7f00:1]:5000/x" << true;
        QTest::newRow("mapped 0.0.0.0") << "http://[::ffff:0.0.0.0]:5000/x" << true;
        QTest::newRow("compatible") << "http://[::127.0.0.2]:5000/x" << true;
        QTest::newRow("localhost") << "http://localhost:5000/x" << true;
        QTest::newRow("LOCALHOST.") << "http://LOCALHOST.:5000/x" << true;
        QTest::newRow("under localhost") << "http://a.b.localhost:5000/x" << true;
        QTest::newRow("ftp") << "ftp://127.0.0.1/x" << true;
        QTest::newRow("https") << "https://127.0.0.1/x" << true;
        QTest::newRow("remote address") << "http://93.184.216.34/x" << false;
        QTest::newRow("128.0.0.1") << "http://128.0.0.1/x" << false;
        QTest::newRow("mapped remote") << "http://[::ffff:93.184.216.34]/x" << false;
        QTest::newRow("remote IPv6") << "http://[2001:db8::1]/x" << false;
        QTest::newRow("remote name") << "https://example.org/x" << false;
        QTest::newRow("name with localhost inside") << "https://localhost.example.org/x" << false;
        QTest::newRow("notlocalhost") << "https://notlocalhost/x" << false;
        QTest::newRow("five parts") << "http://127.0.0.0.1/x" << false;
        QTest::newRow("part too large") << "http://127.256.0.1/x" << false;
        QTest::newRow("local file") << "file:///tmp/x.html" << false;
        QTest::newRow("file with a host") << "file://127.0.0.1/tmp/x.html" << false;
        QTest::newRow("resource") << "qrc:/x.html" << false;
        QTest::newRow("inline data") << "data:text/html,x" << false;
    }
    // Every spelling is kept from pages; nothing else is.
    void hostsOfThisMachine()
    {
        QFETCH(QString, url);
        QFETCH(bool, here);
        QCOMPARE(zt::isClosedLocalAddress(QUrl(url)), here);
    }

    // The machine's own interface addresses lead here too.
    void interfaceAddressesLeadHere()
    {
        const QList<QHostAddress> own = QNetworkInterface::allAddresses();
        QVERIFY(!own.isEmpty());
        for (const QHostAddress &address : own) {
            QVERIFY2(zt::isThisMachinesAddress(address), qPrintable(address.toString()));
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                QVERIFY2(zt::namesThisMachine(address.toString()), qPrintable(address.toString()));
        }
        QVERIFY(!zt::isThisMachinesAddress(QHostAddress(QStringLiteral("93.184.216.34"))));
    }

    void namesAreLookedUp_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("lookup");
        QTest::newRow("name") << "example.org" << true;
        QTest::newRow("machine-like name") << "my-school-pc" << true;
        QTest::newRow("localhost") << "localhost" << false;
        QTest::newRow("address") << "127.0.0.1" << false;
        QTest::newRow("short address") << "127.1" << false;
        QTest::newRow("remote address") << "93.184.216.34" << false;
        QTest::newRow("IPv6") << "::1" << false;
        QTest::newRow("none") << "" << false;
    }
    void namesAreLookedUp()
    {
        QFETCH(QString, host);
        QFETCH(bool, lookup);
        QCOMPARE(zt::needsHostLookup(host), lookup);
    }

    void openAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("closed");
        // The program's local server (port 41234 here).
        QTest::newRow("local server") << "http://127.0.0.1:41234/abc/0/x" << false;
        QTest::newRow("local server by name") << "http://localhost:41234/abc/0/x" << false;
        QTest::newRow("local server over https") << "https://127.0.0.1:41234/x" << true;
        QTest::newRow("port beside the local server") << "http://127.0.0.1:41235/x" << true;
        // The servers of zt.ini below.
        QTest::newRow("document server") << "https://127.0.0.1:8443/documents/t/x.png" << false;
        QTest::newRow("document server over http") << "http://127.0.0.1:8443/documents/t/x.png" << true;
        QTest::newRow("web service") << "https://localhost:9443/ztws-0.1/service2" << false;
        QTest::newRow("web service by another spelling") << "https://127.0.0.1:9443/ztws-0.1/service2" << true;
        QTest::newRow("web site") << "http://127.0.0.1:8080/quorvane/napoveda.html" << false;
        QTest::newRow("web site, any path") << "http://127.0.0.1:8080/other" << false;
        QTest::newRow("web site's port over https") << "https://127.0.0.1:8080/quorvane" << true;
        QTest::newRow("default port of no server") << "https://127.0.0.1/x" << true;
    }
    void openAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, closed);
        zt::setLoopbackServerPort(41234);
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:8443\nserviceHost= localhost:9443 \n"
                          "webSite=http://127.0.0.1:8080/quorvane/\n");
        QCOMPARE(zt::isClosedLocalAddress(QUrl(url)), closed);
    }

    // Without servers of its own in zt.ini, the makers' servers are no
    // address of this machine.
    void defaultServersAreNotHere()
    {
        QVERIFY(zt::isClosedLocalAddress(QUrl(QStringLiteral("https://127.0.0.1/x"))));
        QVERIFY(!zt::isOpenLocalAddress(QUrl(QStringLiteral("https://127.0.0.1/x"))));
    }
    void scriptReachesNothingHere_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("script");
        const QString go = QStringLiteral("location.href = '%1';");
        QTest::newRow("127.0.0.1") << "127.0.0.1" << go;
        QTest::newRow("localhost") << "localhost" << go;
        QTest::newRow("127.1") << "127.1" << go;
        QTest::newRow("other 127/8") << "127.0.0.2" << go;
        QTest::newRow("decimal") << "2130706433" << go;
        QTest::newRow("hexadecimal") << "0x7f000001" << go;
        QTest::newRow("octal") << "0177.0.0.1" << go;
        QTest::newRow("0.0.0.0") << "0.0.0.0" << go;
        QTest::newRow("::1") << "[::1]" << go;
        QTest::newRow("IPv4-mapped") << "[::ffff:127.0.0.1]" << go;
        QTest::newRow("LOCALHOST.") << "LOCALHOST." << go;
        // A name of this machine, when it has one the resolver knows: looked
        // up, then refused.
        const QString name = QHostInfo::localHostName();
        if (!name.isEmpty() && !QHostInfo::fromName(name).addresses().isEmpty())
            QTest::newRow("the machine's name") << name << go;
        // An address of one of its network interfaces.
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
                QTest::newRow("an interface address") << address.toString() << go;
                break;
            }
        }
        QTest::newRow("location.replace") << "127.0.0.1" << "location.replace('%1');";
        QTest::newRow("a frame") << "127.0.0.1"
                                 << "var f = document.createElement('iframe'); f.src = '%1';"
                                    "document.body.appendChild(f);";
        QTest::newRow("a picture") << "127.0.0.1" << "var i = new Image(); i.src = '%1';";
        QTest::newRow("data in the background")
            << "127.0.0.1" << "var r = new XMLHttpRequest(); r.open('GET', '%1'); r.send();";
        QTest::newRow("a form") << "127.0.0.1"
                                << "var f = document.createElement('form'); f.method = 'POST'; f.action = '%1';"
                                   "document.body.appendChild(f); f.submit();";
        QTest::newRow("a link clicked by the script")
            << "127.0.0.1" << "var a = document.createElement('a'); a.href = '%1';"
                              "document.body.appendChild(a); a.click();";
    }
    // The page's own script, the address written in its markup as it is.
    void scriptReachesNothingHere()
    {
        QFETCH(QString, host);
        QFETCH(QString, script);
        CountingListener listener{CountingListener::OnEveryAddress()};
        const QString target = QStringLiteral("http://%1:%2/x").arg(host).arg(listener.serverPort());
        PagenetworkaccessItemPage item;
        item.show(QStringLiteral("<html><body><script>") + script.arg(target)
                  + QStringLiteral("</script></body></html>"));
        QTRY_VERIFY_WITH_TIMEOUT(item.refusedPort(listener.serverPort()) || listener.connections() > 0, 10000);
        QCOMPARE(listener.connections(), 0);
    }

    void redirectionReachesNothingHere_data()
    {
        QTest::addColumn<bool>("localServer");
        QTest::addColumn<QString>("targetHost");
        QTest::newRow("from a server zt.ini names") << false << "127.0.0.1";
        QTest::newRow("from the local server") << true << "127.0.0.1";
        QTest::newRow("from the local server by another spelling") << true << "localhost";
    }
    // The page goes to a server it may reach, which sends it on to another
    // port of this machine: the server answers, the second hop is refused.
    void redirectionReachesNothingHere()
    {
        QFETCH(bool, localServer);
        QFETCH(QString, targetHost);
        CountingListener listener{CountingListener::OnEveryAddress()};
        CountingListener server;
        const QString target = QStringLiteral("http://%1:%2/y").arg(targetHost).arg(listener.serverPort());
        server.setAnswer(pagenetworkaccessRedirect(target));
        if (localServer)
            zt::setLoopbackServerPort(server.serverPort());
        else
            TestEnv::writeIni("[ztcfg]\nwebSite=http://127.0.0.1:" + QByteArray::number(server.serverPort())
                              + "/quorvane\n");
        PagenetworkaccessItemPage item;
        item.show(QStringLiteral("<html><body><script>location.href = '%1';</script></body></html>")
                      .arg(server.url(QStringLiteral("start"))));
        QTRY_VERIFY_WITH_TIMEOUT(item.refusedPort(listener.serverPort()) || listener.connections() > 0, 10000);
        QCOMPARE(server.paths(), QStringList{QStringLiteral("/start")});
        QCOMPARE(listener.connections(), 0);
    }

    // The user's own click on a stored link goes to the server; the server's
    // redirection to another port of this machine does not.
    void usersLinkIsRedirectedNowhereHere()
    {
        CountingListener listener{CountingListener::OnEveryAddress()};
        CountingListener server;
        server.setAnswer(pagenetworkaccessRedirect(listener.url(QStringLiteral("y"))));
        const QString path = TestEnv::freshDir(QStringLiteral("userslink")) + QStringLiteral("/page.html");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body style=\"margin:0\"><a id=\"next\" href=\"" + server.url(QStringLiteral("start")).toUtf8()
                   + "\" style=\"display:block;width:200px;height:50px\">dál</a></body></html>");
        file.close();
        zt::Browser browser(nullptr, QUrl::fromLocalFile(path), QString());
        QList<QUrl> refused;
        connect(browser.networkAccess(), &BrowserNetworkAccess::refused, this,
                [&refused](const QUrl &url) { refused.append(url); });
        connect(qobject_cast<zt::BrowserPage *>(browser.currentView()->page()), &zt::BrowserPage::navigationRefused,
                this, [&refused](const QUrl &url) { refused.append(url); });
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QWebView *view = browser.currentView();
        QRect link;
        QTRY_VERIFY(
            !(link = view->page()->mainFrame()->findFirstElement(QStringLiteral("#next")).geometry()).isEmpty());
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, link.center());
        QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty() || listener.connections() > 0, 10000);
        QCOMPARE(server.paths(), QStringList{QStringLiteral("/start")});
        QCOMPARE(listener.connections(), 0);
        QCOMPARE(refused.last().port(), int(listener.serverPort()));
    }

    // A page still reaches the program's local server and the servers zt.ini
    // names, on this machine as the tests and a school's own servers have
    // them: a picture from the local server, and the web site the page goes
    // to, with the site's own picture.
    void ownServersAnswer()
    {
        CountingListener localServer;
        CountingListener site;
        site.setAnswer("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                       "<html><body><img src=\"/b.png\"></body></html>");
        zt::setLoopbackServerPort(localServer.serverPort());
        TestEnv::writeIni("[ztcfg]\nwebSite=http://localhost:" + QByteArray::number(site.serverPort()) + "/\n");
        PagenetworkaccessItemPage pictures;
        pictures.show(QStringLiteral("<html><body><img src=\"%1\"></body></html>")
                          .arg(localServer.url(QStringLiteral("abc/0/t/images/a.png"))));
        PagenetworkaccessItemPage visit;
        visit.show(QStringLiteral("<html><body><script>location.href = 'http://localhost:%1/index.html';"
                                  "</script></body></html>")
                       .arg(site.serverPort()));
        QTRY_VERIFY_WITH_TIMEOUT(!localServer.paths().isEmpty() && site.paths().size() >= 2, 10000);
        QCOMPARE(localServer.paths(), QStringList{QStringLiteral("/abc/0/t/images/a.png")});
        QCOMPARE(site.paths(), (QStringList{QStringLiteral("/index.html"), QStringLiteral("/b.png")}));
        QVERIFY(pictures.refused.isEmpty());
        QVERIFY(visit.refused.isEmpty());
    }

    // Through a proxy a name is not looked up here: the proxy does that (a
    // school's machines may know no names of their own). The machine's own
    // name, where it has one that leads here, would be refused after a
    // lookup.
    void nameGoesToTheProxyUnlooked()
    {
        QString name = QHostInfo::localHostName().toLower();
        const QList<QHostAddress> addresses = QHostInfo::fromName(name).addresses();
        if (name.isEmpty() || addresses.isEmpty() || !zt::isThisMachinesAddress(addresses.first()))
            name = QStringLiteral("skola.invalid");
        CountingListener proxy;
        PagenetworkaccessItemPage item;
        item.access->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.serverPort()));
        const QString target = QStringLiteral("http://%1/x").arg(name);
        item.show(QStringLiteral("<html><body><script>location.href = '%1';</script></body></html>").arg(target));
        QTRY_VERIFY_WITH_TIMEOUT(!proxy.paths().isEmpty() || !item.refused.isEmpty(), 10000);
        QCOMPARE(proxy.paths(), QStringList{target});
        QVERIFY(item.refused.isEmpty());
    }

    // A host name that leads here is refused after its lookup; the request
    // never goes out.
    void nameOfThisMachineIsRefused()
    {
        int sent = 0;
        QNetworkRequest request(QUrl(QStringLiteral("http://localhost:9/x")));
        zt::HostCheckedReply reply(QNetworkAccessManager::GetOperation, request, [&sent] {
            ++sent;
            return nullptr;
        });
        QSignalSpy refused(&reply, &zt::HostCheckedReply::hostRefused);
        QSignalSpy finished(&reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(sent, 0);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(reply.error(), QNetworkReply::ContentAccessDenied);
        QCOMPARE(finished.count(), 1);
    }

    // A name that passes: the reply of the request sent tells its status,
    // headers, body and end through the checked reply.
    void passedNameTellsTheReply()
    {
        CountingListener server;
        server.setAnswer("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nX-Zkouska: ano\r\nContent-Length: 5\r\n"
                         "Connection: close\r\n\r\nahoj!");
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(QStringLiteral("http://localhost:%1/data").arg(server.serverPort())));
        zt::HostCheckedReply reply(
            QNetworkAccessManager::GetOperation, request, [&manager, request] { return manager.get(request); },
            nullptr, [](const QHostAddress &) { return false; });
        QSignalSpy finished(&reply, &QNetworkReply::finished);
        QSignalSpy metaData(&reply, &QNetworkReply::metaDataChanged);
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 1);
        QVERIFY(metaData.count() >= 1);
        QCOMPARE(reply.error(), QNetworkReply::NoError);
        QCOMPARE(reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply.rawHeader("X-Zkouska"), QByteArray("ano"));
        QCOMPARE(reply.header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/plain"));
        QCOMPARE(reply.readAll(), QByteArray("ahoj!"));
        QCOMPARE(server.paths(), QStringList{QStringLiteral("/data")});
    }

    // Aborted while the name is looked up: it ends at once, nothing is sent.
    void abortDuringTheLookup()
    {
        int sent = 0;
        QNetworkRequest request(QUrl(QStringLiteral("http://localhost:9/x")));
        zt::HostCheckedReply reply(QNetworkAccessManager::GetOperation, request, [&sent] {
            ++sent;
            return nullptr;
        });
        QSignalSpy finished(&reply, &QNetworkReply::finished);
        reply.abort();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(reply.error(), QNetworkReply::OperationCanceledError);
        QVERIFY(reply.isFinished());
        QCOMPARE(sent, 0);
    }
};

ZT_TEST_MAIN(TestPageNetworkAccess)
#include "tst_pagenetworkaccess.moc"
