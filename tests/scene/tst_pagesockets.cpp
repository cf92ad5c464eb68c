// No web page of the program opens a socket of its own. Each kind of page the
// program makes (a web item's page, the hidden script page, the rich-text
// editor, the browser window) runs a page that tries WebSocket connections to a
// listener on this machine, from its main frame, from child frames (a blank one
// made and used at once by the parent's script, a srcdoc one, a data: one) and
// from a worker started from a blob: address: the listener sees no connection,
// and every attempt fails quietly. The process's proxy rule refuses sockets made
// outside the program's network managers while those managers still reach the
// network. A scan of the sources holds that every place that makes a page
// closes its sockets.

#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/browser.h"
#include "common/webviews/gstheaders.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/mediasources.h"
#include "common/webviews/pagesockets.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/htmledit/htmleditwv.h"
#include "scene/items/media/webitem.h"
#include "scene/items/scriptpage.h"
#include "scene/loading/pageitemfactory.h"
#include "support/socketprobe.h"
#include "support/testenv.h"

#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <memory>

using namespace zt;
using zt::test::TestEnv;

namespace {

// Counts the connections that reach it, on every address of the machine.
class SocketListener : public QTcpServer {
public:
    SocketListener()
    {
        listen(QHostAddress::Any, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                ++connections;
                s->setParent(this);
            }
        });
    }
    int connections = 0;
};

QString pagesocketsProbePage(int port, const QStringList &hosts)
{
    return QStringLiteral("<html><body><p>x</p><script>") + zt::test::socketProbe(port, hosts)
        + QStringLiteral("</script></body></html>");
}

QStringList pagesocketsReports(QWebFrame *frame)
{
    return frame->evaluateJavaScript(QStringLiteral("window.ztProbe ? window.ztProbe.join('\\n') : ''"))
        .toString()
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A web item of a document showing the probe page from its media folder.
struct pagesocketsItemPage : scenefixture::Page {
    QGraphicsItem *item = nullptr;
    explicit pagesocketsItemPage(const QString &html) : Page(QStringLiteral("item"))
    {
        const QString media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media);
        setCurrentDocumentDir(media, 0);
        QFile f(media + QStringLiteral("/probe.html"));
        if (f.open(QIODevice::WriteOnly))
            f.write(html.toUtf8());
        f.close();
        const int id = scenefixture::insertRow(pageId, {{QStringLiteral("type"), QStringLiteral("web")},
                                                        {QStringLiteral("src"), QStringLiteral("probe.html")},
                                                        {QStringLiteral("width"), 300},
                                                        {QStringLiteral("height"), 300}});
        FileItem row = ScrivoFile::selectItemsById(id);
        item = makeItem(scene.get(), row);
    }
    ~pagesocketsItemPage() { setCurrentDocumentDir(QString(), 0); }
};

} // namespace

class TestPageSockets : public QObject {
    Q_OBJECT
private slots:
    void init() { setLoopbackServerPort(0); }

    void noPageOpensASocket_data();
    void noPageOpensASocket();
    void noMediaElementOpensASocket_data();
    void noMediaElementOpensASocket();
    void mediaSourcesPerScheme_data();
    void mediaSourcesPerScheme();
    void scriptsSwitchedOnLaterFindNoSocket();
    void socketsOutsideTheNetworkManagersFail();
    void everyPlaceThatMakesAPageClosesItsSockets();
};

void TestPageSockets::noPageOpensASocket_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("web item") << QStringLiteral("item");
    QTest::newRow("script page") << QStringLiteral("script");
    QTest::newRow("rich-text editor") << QStringLiteral("editor");
    QTest::newRow("browser window") << QStringLiteral("browser");
}

void TestPageSockets::noPageOpensASocket()
{
    QFETCH(QString, kind);
    SocketListener listener;
    QVERIFY(listener.isListening());
    const QStringList hosts = zt::test::socketProbeHosts();
    const QString page = pagesocketsProbePage(listener.serverPort(), hosts);

    std::unique_ptr<pagesocketsItemPage> item;
    std::unique_ptr<ScriptPage> script;
    std::unique_ptr<HtmlEdit> editor;
    std::unique_ptr<Browser> browser;
    QWebFrame *frame = nullptr;
    if (kind == QLatin1String("item")) {
        item = std::make_unique<pagesocketsItemPage>(page);
        auto *web = dynamic_cast<WebItem *>(item->item);
        QVERIFY(web);
        frame = web->page()->mainFrame();
    } else if (kind == QLatin1String("script")) {
        // As a page item's script runs: evaluated in the hidden page.
        script = std::make_unique<ScriptPage>(1);
        frame = script->page()->mainFrame();
        script->evaluate(zt::test::socketProbe(listener.serverPort(), hosts));
    } else if (kind == QLatin1String("editor")) {
        // The text of an item, with a script of its own, opened for editing.
        editor = std::make_unique<HtmlEdit>(page, false);
        frame = editor->editView()->page()->mainFrame();
    } else {
        const QString file = TestEnv::freshDir(QStringLiteral("browser")) + QStringLiteral("/probe.html");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(page.toUtf8());
        f.close();
        browser = std::make_unique<Browser>(nullptr, QUrl::fromLocalFile(file), QString());
        auto *view = browser->findChild<QWebView *>();
        QVERIFY(view);
        frame = view->page()->mainFrame();
    }

    // Every attempt reports; a socket that got through stops waiting at once.
    const int expected = zt::test::socketProbeAttemptsPerHost * hosts.size();
    QTRY_VERIFY_WITH_TIMEOUT(listener.connections > 0 || pagesocketsReports(frame).size() >= expected, 20000);
    const QStringList reports = pagesocketsReports(frame);
    QCOMPARE(listener.connections, 0);
    // (The editor loads the text more than once, and its script runs each time.)
    QVERIFY2(reports.size() >= expected, qPrintable(reports.join(QLatin1Char('\n'))));
    for (const QString &r : reports)
        QVERIFY2(r.endsWith(QLatin1String(":closed")) || r.endsWith(QLatin1String(":failed")), qPrintable(r));
}

void TestPageSockets::noMediaElementOpensASocket_data()
{
    // The markup per host (%1) and port (%2). The media library has sources of
    // its own for these schemes, which connect without asking anyone.
    QTest::addColumn<QString>("markup");
    QTest::newRow("video rtsp") << QStringLiteral("<video autoplay preload=auto src=\"rtsp://%1:%2/x\"></video>");
    QTest::newRow("video rtspt") << QStringLiteral("<video autoplay preload=auto src=\"rtspt://%1:%2/x\"></video>");
    QTest::newRow("audio icy") << QStringLiteral("<audio autoplay preload=auto src=\"icy://%1:%2/x\"></audio>");
    QTest::newRow("audio icyx") << QStringLiteral("<audio autoplay preload=auto src=\"icyx://%1:%2/x\"></audio>");
    QTest::newRow("video source rtsp")
        << QStringLiteral("<video autoplay preload=auto><source src=\"rtsp://%1:%2/x\" type=\"video/mp4\"></video>");
    QTest::newRow("audio source icy")
        << QStringLiteral("<audio autoplay preload=auto><source src=\"icy://%1:%2/x\" type=\"audio/mpeg\"></audio>");
    QTest::newRow("video http") << QStringLiteral("<video autoplay preload=auto src=\"http://%1:%2/x.mp4\"></video>");
    QTest::newRow("video made by script")
        << QStringLiteral("<script>var v = document.createElement('video'); v.onerror = ztFailed;"
                          " v.src = 'rtsp://%1:%2/y'; document.body.appendChild(v); v.play();</script>");
}

void TestPageSockets::noMediaElementOpensASocket()
{
    QFETCH(QString, markup);
    SocketListener listener;
    QVERIFY(listener.isListening());
    const QStringList hosts = zt::test::socketProbeHosts();
    // Every media element and source reports its error; a media element that
    // reached the listener has a connection there at once.
    QString page = QStringLiteral("<html><head><script>window.ztMediaFailed = 0;"
                                  "function ztFailed() { ++window.ztMediaFailed; }</script></head><body><p>x</p>");
    for (const QString &host : hosts)
        page += QString(markup).arg(host).arg(listener.serverPort());
    page += QStringLiteral("<script>Array.prototype.forEach.call(document.querySelectorAll('video[src], audio[src], source'),"
                           " function (e) { e.addEventListener('error', ztFailed); });</script></body></html>");
    pagesocketsItemPage item(page);
    auto *web = dynamic_cast<WebItem *>(item.item);
    QVERIFY(web);
    QWebFrame *frame = web->page()->mainFrame();
    auto failed = [frame] { return frame->evaluateJavaScript(QStringLiteral("window.ztMediaFailed")).toInt(); };
    QTRY_VERIFY_WITH_TIMEOUT(listener.connections > 0 || failed() >= hosts.size(), 20000);
    QCOMPARE(listener.connections, 0);
}

void TestPageSockets::mediaSourcesPerScheme_data()
{
    // Every source the media library picks for an address, whoever asks.
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("refused");
    QTest::newRow("rtsp") << QStringLiteral("rtsp://127.0.0.1:1/x") << true;
    QTest::newRow("rtsps") << QStringLiteral("rtsps://127.0.0.1:1/x") << true;
    QTest::newRow("icy") << QStringLiteral("icy://127.0.0.1:1/x") << true;
    QTest::newRow("udp") << QStringLiteral("udp://127.0.0.1:1") << true;
    QTest::newRow("fd") << QStringLiteral("fd://0") << true;
    QTest::newRow("v4l2") << QStringLiteral("v4l2:///dev/video0") << true;
    QTest::newRow("radio") << QStringLiteral("radio://100.1") << true;
    QTest::newRow("cdda") << QStringLiteral("cdda://1") << true;
    QTest::newRow("rtmp, no source here") << QStringLiteral("rtmp://127.0.0.1:1/x") << true;
    QTest::newRow("srt, no source here") << QStringLiteral("srt://127.0.0.1:1") << true;
    QTest::newRow("multifile") << QStringLiteral("multifile:///tmp/x%05d") << true;
    QTest::newRow("upper case") << QStringLiteral("RTSP://127.0.0.1:1/x") << true;
    QTest::newRow("file") << QUrl::fromLocalFile(QStringLiteral("/tmp/x.mp4")).toString() << false;
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1:1/x.mp4") << false;
    QTest::newRow("https") << QStringLiteral("https://127.0.0.1:1/x.mp4") << false;
    QTest::newRow("appsrc") << QStringLiteral("appsrc://") << false;
    QTest::newRow("data") << QStringLiteral("data:audio/wav;base64,AAAA") << false;
}

void TestPageSockets::mediaSourcesPerScheme()
{
    QFETCH(QString, uri);
    QFETCH(bool, refused);
    QVERIFY(closeMediaSources());
    GstElement *source = gst_element_make_from_uri(GST_URI_SRC, uri.toUtf8().constData(), nullptr, nullptr);
    QString name;
    if (source) {
        name = QString::fromUtf8(GST_OBJECT_NAME(gst_element_get_factory(source)));
        gst_object_unref(source);
    }
    if (refused) {
        QCOMPARE(name, QStringLiteral("ztrefusedsource"));
    } else {
        QVERIFY2(!name.isEmpty(), "the library has a source of its own");
        QVERIFY(name != QLatin1String("ztrefusedsource"));
    }
}

void TestPageSockets::scriptsSwitchedOnLaterFindNoSocket()
{
    // Off-screen pages load their content without JavaScript and switch it on
    // for a script of the program's own afterwards.
    QWebPage page;
    closePageSockets(&page);
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page.mainFrame()->setHtml(QStringLiteral("<p>x</p>"));
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("typeof WebSocket + ' ' + typeof Worker")).toString(),
             QStringLiteral("undefined undefined"));
}

void TestPageSockets::socketsOutsideTheNetworkManagersFail()
{
    const QString own = zt::test::socketProbeOwnAddress();
    if (own.isEmpty())
        QSKIP("this machine has no address but loopback ones");
    installSocketRule();
    SocketListener listener;

    // A socket made without a proxy of its own fails at once, sending nothing.
    QTcpSocket raw;
    raw.connectToHost(own, listener.serverPort());
    QCOMPARE(raw.error(), QAbstractSocket::UnsupportedSocketOperationError);
    QCOMPARE(raw.state(), QAbstractSocket::UnconnectedState);

    // So does the engine's WebSocket in a page not handed to closePageSockets.
    QWebPage bare;
    bare.mainFrame()->setHtml(QStringLiteral("<p>x</p>"));
    bare.mainFrame()->evaluateJavaScript(
        QStringLiteral("window.done = ''; var s = new WebSocket('ws://%1:%2/');"
                       "s.onerror = s.onclose = function () { window.done = 'failed'; };")
            .arg(own)
            .arg(listener.serverPort()));
    QTRY_VERIFY(listener.connections > 0
                || bare.mainFrame()->evaluateJavaScript(QStringLiteral("window.done")).toString() == QLatin1String("failed"));
    QCOMPARE(listener.connections, 0);

    // The program's network managers still reach the machine's addresses.
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(QStringLiteral("http://%1:%2/").arg(own).arg(listener.serverPort())))));
    QTRY_COMPARE(listener.connections, 1);
}

void TestPageSockets::everyPlaceThatMakesAPageClosesItsSockets()
{
    // A page is made by "new", a local or member object, a class's constructor
    // that builds on one, or a class derived from one; each such place in a
    // source file goes with a closePageSockets call in the same file, and a
    // derived class closes its pages in its own source.
    const QString root = qEnvironmentVariable("ZT_SOURCE_DIR");
    QVERIFY2(!root.isEmpty(), "ZT_SOURCE_DIR names the checkout");
    const QString webClass = QStringLiteral("(?:QWebPage|QWebView|QGraphicsWebView)");
    const QList<QRegularExpression> makers{
        QRegularExpression(QStringLiteral("\\bnew\\s+%1\\b").arg(webClass)),
        QRegularExpression(QStringLiteral("make_unique<%1>").arg(webClass)),
        QRegularExpression(QStringLiteral("^\\s*%1\\s+\\w+\\s*[;({]").arg(webClass),
                           QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral("(?:^|\\))\\s*:\\s*%1\\s*\\(").arg(webClass),
                           QRegularExpression::MultilineOption),
    };
    const QRegularExpression derived(QStringLiteral("public\\s+%1\\b").arg(webClass));
    const QRegularExpression call(QStringLiteral("\\bclosePageSockets\\("));
    const QRegularExpression proxySetter(QStringLiteral("\\bsetApplicationProxy(?:Factory)?\\("));

    QStringList breaches;
    int scanned = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        const QString top = rel.section(QLatin1Char('/'), 0, 0);
        if (top == QLatin1String("tests") || top.startsWith(QLatin1String("build")) || top.startsWith(QLatin1Char('.')))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        ++scanned;
        if (rel != QLatin1String("common/webviews/pagesockets.cpp") && text.contains(proxySetter))
            breaches << rel + QStringLiteral(": sets the application's proxy past setProgramProxy");
        if (rel.endsWith(QLatin1String(".h"))) {
            if (!text.contains(derived))
                continue;
            QFile source(path.left(path.size() - 2) + QStringLiteral(".cpp"));
            if (!source.open(QIODevice::ReadOnly) || !QString::fromUtf8(source.readAll()).contains(call))
                breaches << rel + QStringLiteral(": a page class whose source does not close its sockets");
            continue;
        }
        int made = 0;
        for (const QRegularExpression &maker : makers) {
            auto matches = maker.globalMatch(text);
            while (matches.hasNext()) {
                matches.next();
                ++made;
            }
        }
        int closed = 0;
        auto calls = call.globalMatch(text);
        while (calls.hasNext()) {
            calls.next();
            ++closed;
        }
        if (closed < made)
            breaches << QStringLiteral("%1: %2 pages made, %3 closePageSockets calls").arg(rel).arg(made).arg(closed);
    }
    QVERIFY(scanned > 100);
    QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
}

ZT_TEST_MAIN(TestPageSockets)
#include "tst_pagesockets.moc"
