// The external sign-in through the local server: the hand-over record between
// the main program's functions (this process) and the real server process
// (the staged program started with "-server"), the provider's redirect with
// its state checks and result pages, the refusals of requests without the
// run's secret, and the registration of a user the web service does not know
// yet, which the server process makes through nginx and the web-service
// stand-in with the same serviceHost and trust as the program.

#include "support/localserverfixture.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "net/localserver/signinhandover.h"
#include "net/localserver/signinpages.h"
#include "net/service/fieldencoding.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <thread>
#include <unistd.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

using namespace zt;
using zt::test::WebServiceStandIn;

namespace {

// One request to the local server that stays open while this process plays
// the main program's part.
class externalsigninExchange {
public:
    // Connects, writes the request and returns without reading, so the caller can act as the main
    // program while the server holds the answer back. False means no connection or no write within
    // three seconds.
    bool send(quint16 port, const QByteArray &request)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(3000))
            return false;
        socket.write(request);
        // No event loop runs here, so the written bytes sit in the socket's own buffer until this
        // wait pushes them out. Without it the server might see no request while the test polls
        // for its effect.
        return socket.waitForBytesWritten(3000);
    }
    // Everything the server sends until it closes.
    QByteArray finish(int timeoutMs = 20000) { return test::readUntilClosed(socket, timeoutMs); }

private:
    // Destroying the exchange closes the connection, which browserLeavesDuringTheHandOver() uses
    // to play a browser that goes away.
    QTcpSocket socket;
};

int externalsigninStatus(const QByteArray &answer)
{
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : -1;
}

// The four bytes of the blank line are skipped. An answer without a complete header gives an empty
// body, so a later contains() check fails instead of matching header text.
QByteArray externalsigninBody(const QByteArray &answer)
{
    const int end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

// Without a segment the port is 0; the request then fails to connect rather than crashing the test
// on a null pointer.
quint16 externalsigninPort()
{
    return localServerSegment() ? localServerSegment()->port() : 0;
}

// The query goes into the request line as it is, so callers must percent-encode whatever a URL
// cannot hold. The host parameter exists for the tests that send a Host header the server must
// refuse.
QByteArray externalsigninGet(const QByteArray &query, const QByteArray &host = QByteArray())
{
    const QByteArray h = host.isEmpty() ? "127.0.0.1:" + QByteArray::number(externalsigninPort()) : host;
    return "GET /?" + query + " HTTP/1.1\r\nHost: " + h + "\r\n\r\n";
}

// The body must already be form-encoded. Its length is taken from the byte array, so it counts
// bytes and not characters, as Content-Length requires.
QByteArray externalsigninPost(const QByteArray &body)
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(externalsigninPort())
        + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The main program's polling: every 5 ms until the text is complete (1) or
// the token is gone (-1); 0 when nothing came in time.
int externalsigninTake(QByteArray &text, quint32 &owner, const QByteArray &token, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // A 0 can mean that nothing was offered or that one chunk was taken and more follow. The
        // text grows over the calls, so the same variable has to be passed until the result is 1.
        const int r = takeSignInCode(text, owner, token);
        if (r != 0)
            return r;
        QThread::msleep(5);
    }
    return 0;
}

// Hands the result over part by part, as the chooser does; the number of calls
// that wrote a part (1 or 0), or -1 when the server did not take a part in time.
int externalsigninPut(const QByteArray &token, int code, QByteArray text = QByteArray())
{
    // The text is a copy of the caller's because each written part is cut off its front. A text of
    // 127 bytes goes out as 105 and then 22 bytes, which makes two parts; an empty text still
    // takes one final part.
    QElapsedTimer timer;
    timer.start();
    int parts = 0;
    while (timer.elapsed() < 15000) {
        const int r = putSignInResult(token, code, text);
        // A 0 ends the hand-over, and the part of this last call is added to the count. The call
        // also gives 0 on a record the server side has cancelled, so tests read the browser's page
        // as well to see that the result arrived.
        if (r == 0)
            return parts + 1;
        if (r == 1) {
            // Only a 1 means that a full part was written and the text may move on. While the
            // server has not taken the previous part the call gives 2, and the same part is tried
            // again after the pause.
            ++parts;
            text.remove(0, SignInHandOver::ChunkSize);
        }
        QThread::msleep(5);
    }
    return -1;
}

// Gives for example "41/", the token, "/" and the owner. Tests compare a prefix to check the
// status, or the whole string before and after a request to show that the record was left alone.
// It is empty when there is no segment.
QByteArray externalsigninRecord()
{
    // The status, the token and the owner as the segment holds them.
    QByteArray copy;
    if (localServerSegment())
        localServerSegment()->withSignInRecord([&copy](SignInHandOver &record) {
        copy = QByteArray::number(record.status()) + '/' + record.token() + '/'
            + QByteArray::number(record.owner());
    });
    return copy;
}

// A web service that takes the connection and drops it at once.
class externalsigninDropper {
public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname() reads
    // it back. The thread starts last, when the listener it uses is open and listening.
    externalsigninDropper()
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname() reads the length as the room available and writes the real size back, so
        // it has to be set beforehand.
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(listener, 8);
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this] {
            while (!stop) {
                pollfd wait{listener, POLLIN, 0};
                // The wait is cut into slices of 50 ms so that the loop looks at the stop flag
                // again even when nobody connects. A plain accept() would block, and the
                // destructor's join() would wait with it.
                if (::poll(&wait, 1, 50) > 0) {
                    const int connection = ::accept(listener, nullptr, nullptr);
                    // The connection is closed without reading a byte, so the client never gets an
                    // HTTP answer. A failed accept() gives a negative number and is passed over.
                    if (connection >= 0)
                        ::close(connection);
                }
            }
        });
    }
    // The order matters: the flag ends the loop, join() waits for the thread, and only then is the
    // listener closed. Closed earlier, its descriptor number could be given to another file while
    // the thread still polls it.
    ~externalsigninDropper()
    {
        stop = true;
        worker.join();
        ::close(listener);
    }
    quint16 port = 0;

private:
    int listener = -1;
    // Atomic because the test's thread writes it while the worker reads it. It is declared before
    // the thread object and so is ready when the worker starts.
    std::atomic<bool> stop{false};
    std::thread worker;
};

// The bridge the chooser gives the button page.
class externalsigninBridge : public QObject {
    Q_OBJECT
public:
    int calls = 0;
public slots:
    // A slot, because the web view lets page scripts call the slots of an object added to the
    // window. It only counts, so a test can see that one click made exactly one call.
    void f() { ++calls; }
};

// A page in a web view of the size the chooser gives it, loaded as it does
// (no base address, JavaScript on, no plug-ins), with the bridge added on every
// clearing of the window object; an image of it goes to ZT_SCREENSHOT_DIR when
// that names a folder.
bool externalsigninShow(QWebView &view, const QString &html, externalsigninBridge *bridge, const QSize &size,
                        const QString &shot)
{
    // The settings are made before the page is loaded, since its scripts run during the load.
    view.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
    view.settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    // Connected before setHtml(), so that the first load already finds the object. The bridge is
    // also the context of the connection: when it is destroyed before the view, the connection
    // goes with it and the lambda cannot use a dead pointer. A page that needs no bridge passes
    // null.
    if (bridge)
        QObject::connect(view.page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, bridge,
                         [&view, bridge] { view.page()->mainFrame()->addToJavaScriptWindowObject("objectZT", bridge); });
    view.resize(size);
    // The view is never shown, so the viewport is given its size explicitly. The geometry checks
    // of the button depend on this layout size.
    view.page()->setViewportSize(size);
    // The spy must exist before setHtml(), which may finish the load within the call itself. For
    // the same reason the wait below is skipped when a signal was already recorded; waiting then
    // would need a second one.
    QSignalSpy loaded(&view, &QWebView::loadFinished);
    view.setHtml(html, QUrl());
    if (loaded.isEmpty() && !loaded.wait(10000))
        return false;
    const QString dir = qEnvironmentVariable("ZT_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QImage image(view.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is painted white before the page is drawn
        // over it.
        image.fill(Qt::white);
        view.render(&image);
        image.save(dir + QLatin1Char('/') + shot);
    }
    // The first argument of loadFinished tells whether the load succeeded, so a page that finished
    // with an error counts as not shown.
    return loaded.first().value(0).toBool();
}

} // namespace

// Qt Test runs the slots in the order of their declaration, against one server process and one
// sign-in record that they share. A test that leaves a token behind would change what the next one
// sees, so those using the segment end with a forced reset, and the test that spoils the web
// service for the server stands last.
class TestExternalSignIn : public QObject {
    Q_OBJECT

    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<test::NginxServer> m_nginx;
    // The company name carries angle brackets so that registrationForm() can see it escaped in the
    // page. The administrator's address is the one a student's account is expected to be created
    // with. The file is written again in the middle of the run by registrationDroppedConnection(),
    // to point the server process at another host.
    void writeServerIni(const QByteArray &serviceHost)
    {
        test::TestEnv::writeIni("[ztcfg]\nserviceHost=" + serviceHost
                                + "\nselfRegistrationAdmin=skola@example.cz\ncompanyName=Harbek <Testovací>\n");
    }

    // A token and the code text "C..." the server offered for it; the
    // redirect's exchange is left open.
    QByteArray redirectTaken(externalsigninExchange &exchange, QByteArray &token, const QByteArray &code)
    {
        token.clear();
        // Any failure on the way gives an empty text, which differs from every expected "C..."
        // text, so callers need only one comparison.
        if (!beginExternalSignIn(token))
            return QByteArray();
        // The exchange belongs to the caller because the server answers this request only after a
        // result was put. Were it local here, its end would close the connection and cancel the
        // sign-in.
        if (!exchange.send(externalsigninPort(), externalsigninGet("state=" + token + "&code=" + code)))
            return QByteArray();
        QByteArray text;
        quint32 owner = 0;
        return externalsigninTake(text, owner, token) == 1 ? text : QByteArray();
    }

    // A sign-in the web service did not know, answered with the registration
    // form for the address: the token of that form.
    bool registrationOffered(QByteArray &token, const QByteArray &email)
    {
        externalsigninExchange exchange;
        // Nothing is asked of the web service here. The code's text has no meaning of its own; the
        // test, as the chooser, decides that the user is unknown by answering 69.
        if (redirectTaken(exchange, token, "unknown") != "Cunknown")
            return false;
        // The text of a 69 is the address, the first name and the surname, joined with '#'. At
        // least one written part is required, which also turns the -1 of a timeout into a failure.
        if (externalsigninPut(token, 69, email + "#Jana#Nová") < 1)
            return false;
        // Reading until the server closes also makes sure that this connection is done with the
        // record before the form is posted on a new one.
        return externalsigninBody(exchange.finish()).contains("Zaregistrovat se");
    }

private slots:
    void initTestCase()
    {
        // Comes first, since every later step that talks to the server process needs the staged
        // program.
        QVERIFY(test::useStagedLocalServer());
        QVERIFY2(test::TestCa::instance().isValid(), qPrintable(test::TestCa::instance().error()));
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        m_nginx.reset(new test::NginxServer(test::TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // The server process reads the program's zt.ini (the same working
        // folder) and inherits the test CA from the environment.
        writeServerIni("127.0.0.1:" + QByteArray::number(m_nginx->port()));
        // A child process gets a copy of the environment when it starts, so these are set before
        // the first beginExternalSignIn(). Set later, they would not reach a server process that
        // already runs.
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(test::TestCa::instance().caFile()));
        qputenv("ZT_TEST_TRANSFER_TIMEOUT_MS", "3000");
        QByteArray token;
        QVERIFY(beginExternalSignIn(token) != 0);
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
    }

    // The record's own steps, both sides played here on a record in memory.
    void chunks_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("chunks");
        // The lengths include the leading letter of the text. A chunk shorter than 105 bytes marks
        // the end, so a text that fills its last chunk needs an empty one after it: 210 bytes go
        // as 105, 105 and 0, while 300 go as 105, 105 and 90.
        QTest::newRow("104 bytes: one chunk") << 104 << 1;
        QTest::newRow("105 bytes: a full chunk and an empty one") << 105 << 2;
        QTest::newRow("210 bytes: two full chunks and an empty one") << 210 << 3;
        QTest::newRow("300 bytes: three chunks") << 300 << 3;
    }

    // Calls the server's and the main program's steps in turn on one record, with the time passed
    // in as a number, so neither a process nor a real wait is involved.
    void chunks()
    {
        QFETCH(int, length);
        QFETCH(int, chunks);
        // The record works on memory that the caller owns, so the array must live as long as the
        // record object. All bytes zero is the state without a token.
        uchar bytes[SignInHandOver::Size] = {};
        SignInHandOver record(bytes);
        record.newToken();
        const QByteArray token = record.token();
        QCOMPARE(token.size(), 10);
        QByteArray data = "C";
        // The letter depends on the position, starting with 'b' at position 1. As 105 is no
        // multiple of 26, the same place in two neighbouring chunks holds different letters, and a
        // chunk taken twice or in the wrong order shows up in the comparison.
        while (data.size() < length)
            data += char('a' + data.size() % 26);
        QByteArray reply, text;
        int progress = 0;
        quint32 owner = 0;
        int offered = 0;
        // The first step offers the first chunk. The 40 says that the exchange is still open, and
        // it is returned until a result has come in completely.
        QCOMPARE(record.serverStep(reply, progress, token, 7, data, 0), 40);
        for (int i = 0; i < 20; ++i) {
            // Status 41 means that a chunk lies ready. It is counted before takeCode(), which
            // takes the chunk away. With 105 bytes the first take gives 0, the next step offers
            // the empty chunk, and the second take gives 1, so two were offered.
            if (record.status() == 41)
                ++offered;
            const int r = record.takeCode(text, owner, token);
            if (r == 1)
                break;
            QCOMPARE(r, 0);
            QCOMPARE(record.serverStep(reply, progress, token, 7, data, 0), 40);
        }
        QCOMPARE(text, data);
        QCOMPARE(offered, chunks);
        QCOMPARE(owner, quint32(7));

        // A result of 105 bytes: one full part, then an empty final one once
        // the server has taken the first.
        const QByteArray result(105, 'r');
        QCOMPARE(record.putResult(token, 69, result, 1000), 1);
        // The 2 says that the earlier part still lies in the record. Nothing may be written over
        // it until a server step has taken it, after which the same call succeeds with 0.
        QCOMPARE(record.putResult(token, 69, QByteArray(), 1000), 2);
        QCOMPARE(record.serverStep(reply, progress, token, 7, data, 1000), 40);
        QCOMPARE(record.putResult(token, 69, QByteArray(), 1000), 0);
        // Only with the final part does the step give the chooser's code instead of 40, and the
        // reply then holds the parts joined together.
        QCOMPARE(record.serverStep(reply, progress, token, 7, data, 1000), 69);
        QCOMPARE(reply, result);
        // Taking the complete result puts the record back to status 1: free for another offer
        // under the same token, which is what the registration form needs.
        QCOMPARE(record.status(), 1);
    }

    void finalResults()
    {
        uchar bytes[SignInHandOver::Size] = {};
        SignInHandOver record(bytes);
        QVERIFY(!record.hasToken());
        record.newToken();
        const QByteArray token = record.token();
        QByteArray reply, text;
        int progress = 0;
        quint32 owner = 0;
        // Each token is the system's: ten symbols of the 64-symbol alphabet, another every time.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9@A-Z_a-z]{10}$")).match(QString::fromLatin1(token)).hasMatch());
        // A second record in its own memory, so that its token can be compared with the first
        // one's.
        uchar other[SignInHandOver::Size] = {};
        SignInHandOver second(other);
        second.newToken();
        QVERIFY(second.token() != token);

        // A result the connection that asked for it never took holds a new
        // offer back for 999 ms and no longer.
        QCOMPARE(record.serverStep(reply, progress, token, 1, "Cx", 5000), 40);
        QCOMPARE(record.takeCode(text, owner, token), 1);
        QCOMPARE(record.putResult(token, 66, QByteArray(), 5000), 0);
        // Each connection keeps its own progress, and 0 means that it has offered nothing so far.
        // This one plays a second browser request with owner 2.
        int fresh = 0;
        QCOMPARE(record.serverStep(reply, fresh, token, 2, "Cy", 5999), 40);
        // The result was put at 5000, so at 5999 it is 999 ms old: the step leaves it in place and
        // the progress stays 0. At 6000 it is 1000 ms old and gives way to the new offer.
        QCOMPARE(record.status(), 66);
        QCOMPARE(fresh, 0);
        QCOMPARE(record.serverStep(reply, fresh, token, 2, "Cy", 6000), 40);
        QCOMPARE(record.status(), 41);
        QCOMPARE(record.owner(), quint32(2));

        // After success an unforced reset keeps the token (a second redirect
        // is then a duplicate), a forced one clears it.
        QCOMPARE(record.takeCode(text, owner, token), 1);
        QCOMPARE(record.putResult(token, 128, QByteArray(), 7000), 0);
        QCOMPARE(record.serverStep(reply, fresh, token, 2, "Cy", 7000), 128);
        // Cancelling after the success changes nothing, even for the owner of the record. A
        // browser that closes its connection after the answer therefore does not wipe out the mark
        // that the sign-in took place.
        record.cancel(token, 2);
        QCOMPARE(record.status(), 128);
        record.reset(false);
        QVERIFY(record.tokenMatches(token));
        int again = 0;
        // Two seconds after the success the new connection still gets 22 and offers nothing.
        // Unlike the untaken 66 above, a success does not give way with time.
        QCOMPARE(record.serverStep(reply, again, token, 3, "Cz", 9000), 22);
        record.reset(true);
        QVERIFY(!record.hasToken());
        // With the token gone the main program's poll gets -1, which tells it to stop, where 0
        // would tell it to go on polling.
        QCOMPARE(record.takeCode(text, owner, token), -1);

        // Before any final result an unforced reset clears it as well.
        record.newToken();
        const QByteArray third = record.token();
        // The progress is set back to 0 within the call, because this step plays yet another new
        // connection. The offer is left untaken, so the status is not a final one when the reset
        // comes.
        QCOMPARE(record.serverStep(reply, again = 0, third, 3, "Cz", 0), 40);
        record.reset(false);
        QVERIFY(!record.hasToken());
    }

    void pagesEscapeWhatTheyShow()
    {
        // Only the first two '#' separate the fields; what follows the second belongs to the
        // surname. Each of the three fields and the state carries characters that would break out
        // of the HTML if they were written as they are.
        const QByteArray form = localServerResultPage(69, "a<b>@x.cz#<script>alert(1)</script>#Nov\"á'k#&x",
                                                      "<script>\"");
        QVERIFY(!form.contains("<script>"));
        QVERIFY(form.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
        QVERIFY(form.contains("value=\"a&lt;b&gt;@x.cz\" readonly"));
        // The surname keeps its further parts, joined again with '#'.
        QVERIFY(form.contains("value=\"Nov&quot;á&apos;k#&amp;x\""));
        QVERIFY(form.contains("name=\"reg_state\" value=\"&lt;script&gt;&quot;\""));
        // Code 0 carries the error's own text, which is shown in red and must be escaped like the
        // form's fields.
        const QByteArray error = localServerResultPage(0, "<script>x</script>", QByteArray());
        QVERIFY(!error.contains("<script>"));
        QVERIFY(error.contains("color:red"));
        QVERIFY(error.endsWith("<br>Toto okno můžete zavřít.</body></html>"));
        QVERIFY(localServerResultPage(70, QByteArray(), QByteArray()).contains("Registrace proběhla úspěšně."));
        QVERIFY(localServerResultPage(72, "-4", QByteArray()).contains("Registrace skončila chybou -4."));
        // A code without a page of its own still gives the user a message, with the number in it.
        QVERIFY(localServerResultPage(99, QByteArray(), QByteArray()).contains("Přihlášení skončilo chybou 99."));
    }

    void buttonPageCallsTheBridge()
    {
        QFile file(QStringLiteral(":/web/resources/web/googlelogin.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QWebView view;
        externalsigninBridge bridge;
        // The expected centre follows from this size: 360 by 64 gives 180 and 32.
        QVERIFY(externalsigninShow(view, QString::fromUtf8(file.readAll()), &bridge, QSize(360, 64),
                                   QStringLiteral("signin-button.png")));
        const QWebElement button = view.page()->mainFrame()->findFirstElement(QStringLiteral("#signin"));
        QVERIFY(!button.isNull());
        QCOMPARE(button.toPlainText().trimmed(), QStringLiteral("Přihlásit se pomocí Googlu"));
        QCOMPARE(button.geometry().height(), 40);
        // Centred in the item.
        QVERIFY(qAbs(button.geometry().center().x() - 180) <= 1);
        // One pixel of tolerance is needed because QRect::center() rounds down. A button 40 high
        // in 64 covers the rows 12 to 51, and its centre comes out as 31.
        QVERIFY(qAbs(button.geometry().center().y() - 32) <= 1);
        QTest::mouseClick(view.page()->view(), Qt::LeftButton, Qt::NoModifier, button.geometry().center());
        // The click reaches the bridge through the page's script, so the check keeps the event
        // loop running until the count arrives.
        QTRY_COMPARE(bridge.calls, 1);
        // The bridge again after another load.
        view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("location.reload();"));
        QTRY_COMPARE(view.page()->mainFrame()->evaluateJavaScript(QStringLiteral("typeof objectZT")).toString(),
                     QStringLiteral("object"));
    }

    void registrationFormInAPage()
    {
        QWebView view;
        const QByteArray html = localServerResultPage(69, "nova+x@example.cz#Jana#Nováková", "abcdefghij");
        QVERIFY(externalsigninShow(view, QString::fromUtf8(html), nullptr, QSize(800, 420),
                                   QStringLiteral("registration-form.png")));
        QWebFrame *frame = view.page()->mainFrame();
        // Everything is compared as text, so the scripts wrap booleans in String(), and a script
        // that fails gives an empty text rather than a false that might match.
        const auto value = [frame](const char *script) {
            return frame->evaluateJavaScript(QString::fromLatin1(script)).toString();
        };
        QCOMPARE(value("document.getElementsByName('email')[0].value"), QStringLiteral("nova+x@example.cz"));
        QCOMPARE(value("String(document.getElementsByName('email')[0].readOnly)"), QStringLiteral("true"));
        QCOMPARE(value("String(document.getElementById('regbtn').disabled)"), QStringLiteral("true"));
        frame->evaluateJavaScript(QStringLiteral("document.getElementById('agrchk').click();"));
        // The button follows the licence check box in both directions: a second click has to
        // disable it again, not merely leave it enabled once the box was ticked.
        QCOMPARE(value("String(document.getElementById('regbtn').disabled)"), QStringLiteral("false"));
        frame->evaluateJavaScript(QStringLiteral("document.getElementById('agrchk').click();"));
        QCOMPARE(value("String(document.getElementById('regbtn').disabled)"), QStringLiteral("true"));
    }

    // Between this process and the real server process.
    void codeTravelsToTheMainProgram_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("104 bytes") << 104;
        QTest::newRow("105 bytes") << 105;
        QTest::newRow("300 bytes") << 300;
    }

    void codeTravelsToTheMainProgram()
    {
        QFETCH(int, length);
        QByteArray code;
        // One less than the length, because the server puts the letter 'C' in front. The row with
        // 105 bytes thus sends a code of 104 and fills a chunk exactly.
        while (code.size() < length - 1)
            code += char('A' + code.size() % 26);
        externalsigninExchange exchange;
        QByteArray token;
        const QByteArray text = redirectTaken(exchange, token, code);
        QCOMPARE(text, "C" + code);
        // A result without text is a single final part. It has to be put before finish(), since
        // the server keeps the browser's request open until it has a result.
        QCOMPARE(externalsigninPut(token, 128), 1);
        const QByteArray answer = exchange.finish();
        QCOMPARE(externalsigninStatus(answer), 200);
        QVERIFY(answer.contains("Content-Type: text/html"));
        QVERIFY(externalsigninBody(answer).contains("Přihlášení úspěšně proběhlo."));

        // The chooser closes: the token stays for the duplicate's page.
        resetExternalSignIn(false);
        // This page depends on the 128 above: after a success the kept token lets the server tell
        // a repeated redirect from a foreign one.
        const QByteArray duplicate = test::askLocalServer(externalsigninPort(),
                                                          externalsigninGet("state=" + token + "&code=again"));
        QVERIFY(externalsigninBody(duplicate).contains(
            "Tento požadavek na přihlášení je duplicitní, přihlášení už proběhlo."));
        // A forced reset ends it; the browser then gets nothing.
        resetExternalSignIn(true);
        QCOMPARE(externalsigninStatus(test::askLocalServer(externalsigninPort(),
                                                           externalsigninGet("state=" + token + "&code=again"))),
                 403);
    }

    void stateChecks()
    {
        QByteArray token;
        QVERIFY(beginExternalSignIn(token));
        const quint16 port = externalsigninPort();
        // A state of nine characters, like one of eleven below, is turned away with 404 by its
        // form alone. One of ten characters that is not the token gets a page that explains the
        // mismatch.
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, externalsigninGet("state=" + token.left(9) + "&code=x"))), 404);
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, externalsigninGet("state=" + token + "a&code=x"))), 404);
        QByteArray wrong = token;
        // Picks a letter that differs from the one present, so the state is wrong for whatever
        // token the run drew.
        wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
        const QByteArray mismatch = test::askLocalServer(port, externalsigninGet("state=" + wrong + "&code=x"));
        QCOMPARE(externalsigninStatus(mismatch), 200);
        QVERIFY(mismatch.contains("Přihlášení neproběhlo protože se změnil parametr state."));
        // A redirect with neither a code nor an error is no answer from the provider. None of
        // these refusals uses up the token, as the valid redirect below shows.
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, externalsigninGet("state=" + token))), 404);

        // A second redirect while the first is handled.
        externalsigninExchange first;
        QVERIFY(first.send(port, externalsigninGet("state=" + token + "&code=first")));
        QByteArray text;
        quint32 owner = 0;
        // The code is taken first, so the second redirect surely arrives while the first one still
        // waits for its result.
        QCOMPARE(externalsigninTake(text, owner, token), 1);
        QCOMPARE(text, QByteArray("Cfirst"));
        const QByteArray second = test::askLocalServer(port, externalsigninGet("state=" + token + "&code=second"));
        QVERIFY(externalsigninBody(second).contains("Tento požadavek na přihlášení je duplicitní."));
        // Both duplicate messages begin alike. The longer one may appear only after a success, and
        // here no result has been put yet.
        QVERIFY(!externalsigninBody(second).contains("už proběhlo"));
        // The first one ends with the chooser's refusal.
        QCOMPARE(externalsigninPut(token, 66), 1);
        QVERIFY(externalsigninBody(first.finish()).contains("Přihlášení nebylo ověřeno serverem."));
        resetExternalSignIn(true);
    }

    void browserLeavesDuringTheHandOver()
    {
        QByteArray token;
        QVERIFY(beginExternalSignIn(token));
        {
            externalsigninExchange exchange;
            QVERIFY(exchange.send(externalsigninPort(), externalsigninGet("state=" + token + "&code=left")));
            // Waits until a chunk lies in the record and takes nothing, so that the block ends,
            // and the socket closes, in the middle of the hand-over.
            QTRY_COMPARE(externalsigninRecord().left(3), QByteArray("41/"));
        }
        // The server's connection cancels; the main program takes nothing.
        QTRY_COMPARE(externalsigninRecord().left(2), QByteArray("3/"));
        QByteArray text = "partial";
        quint32 owner = 5;
        // The text and the owner were filled beforehand to show that the call clears them: a part
        // taken before the cancellation must not be used as a code. The result is 0 and not -1,
        // because the token itself is still valid.
        QCOMPARE(takeSignInCode(text, owner, token), 0);
        QVERIFY(text.isEmpty());
        QCOMPARE(owner, quint32(0));
        // The 0 ends the chooser's loop although nothing was written; the status below is still 3.
        QCOMPARE(putSignInResult(token, 128), 0);
        QCOMPARE(externalsigninRecord().left(2), QByteArray("3/"));
        resetExternalSignIn(true);
    }

    void providerErrors()
    {
        QByteArray token;
        QVERIFY(beginExternalSignIn(token));
        // Taken before the provider's errors to show that they are answered by the server process
        // alone and leave the sign-in waiting.
        const QByteArray before = externalsigninRecord();
        const QByteArray denied = test::askLocalServer(externalsigninPort(),
                                                       externalsigninGet("state=" + token + "&error=access_denied"));
        QCOMPARE(externalsigninStatus(denied), 200);
        QVERIFY(externalsigninBody(denied).contains("Přihlášení bylo zrušeno."));
        QCOMPARE(externalsigninRecord(), before);
        // Decoded, the state is "<script>ab", which has the ten characters of a token but is not
        // this run's. The error is shown all the same, so its text may come from anyone and must
        // be escaped.
        const QByteArray failed = test::askLocalServer(
            externalsigninPort(), externalsigninGet("state=%3Cscript%3Eab&error=%3Cscript%3Ealert(1)%3C/script%3E"));
        QVERIFY(externalsigninBody(failed).contains(
            "Přihlášení pomocí Google skončilo chybou &lt;script&gt;alert(1)&lt;/script&gt;."));
        QVERIFY(!failed.contains("<script>"));
        QCOMPARE(externalsigninRecord(), before);
        resetExternalSignIn(true);
    }

    void refusals()
    {
        QByteArray token;
        QVERIFY(beginExternalSignIn(token));
        const quint16 port = externalsigninPort();
        const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
        // The browser gets the program's icon beside the sign-in's pages; any
        // other path still needs the run's secret, also while a sign-in waits.
        const QByteArray iconRequest = "GET /favicon.ico HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, iconRequest)), 200);
        QCOMPARE(externalsigninStatus(test::askLocalServer(
                     port, "GET /favicon.ico HTTP/1.1\r\nHost: evil.example:" + QByteArray::number(port) + "\r\n\r\n")),
                 403);
        // A valid state opens only the sign-in entry. On another path it does not replace the
        // secret.
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, "GET /x/0/f/a.txt?state=" + token + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n")), 403);
        // The sign-in entry only under the server's own name.
        QCOMPARE(externalsigninStatus(test::askLocalServer(
                     port, externalsigninGet("state=" + token + "&code=x", "evil.example:" + QByteArray::number(port)))),
                 403);
        QCOMPARE(externalsigninStatus(test::askLocalServer(
                     port, externalsigninGet("state=" + token + "&code=x", "127.0.0.1:1"))),
                 403);
        // No token, no sign-in entry and no icon.
        resetExternalSignIn(true);
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, iconRequest)), 403);
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, externalsigninGet("state=" + token + "&code=x"))), 403);
        // The posted form depends on the token as well, so a form left open in the browser is
        // worthless after a forced reset.
        QCOMPARE(externalsigninStatus(test::askLocalServer(port, externalsigninPost("reg_state=" + token + "&email=a%40b.cz&role=teacher"))), 403);
    }

    // The registration form, from the chooser's answer 69.
    void registrationForm()
    {
        externalsigninExchange exchange;
        QByteArray token;
        QCOMPARE(redirectTaken(exchange, token, "unknown"), QByteArray("Cunknown"));
        // The length is counted in UTF-8 bytes: 37 up to the bold tag, where each accented letter
        // takes two, and 90 for the filling make 127. That is one full part of 105 and a rest of
        // 22, hence the two parts expected below.
        const QByteArray person = "nova+x@example.cz#Jana#Nováková <b>" + QByteArray(90, 'y');
        QVERIFY(person.size() > 105);
        QCOMPARE(externalsigninPut(token, 69, person), 2);
        const QByteArray page = externalsigninBody(exchange.finish());
        QVERIFY(page.contains("<form method=\"post\" action=\"/\" accept-charset=\"UTF-8\">"));
        QVERIFY(page.contains("name=\"reg_state\" value=\"" + token + "\""));
        QVERIFY(page.contains("<td>E-mail:</td><td><input type=\"text\" name=\"email\" size=\"30\" "
                              "value=\"nova+x@example.cz\" readonly>"));
        QVERIFY(page.contains("<td>Jméno:</td><td><input type=\"text\" name=\"name\" size=\"30\" value=\"Jana\">"));
        QVERIFY(page.contains("<td>Příjmení:</td>"));
        QVERIFY(page.contains("value=\"Nováková &lt;b&gt;" + QByteArray(90, 'y') + "\""));
        QVERIFY(page.contains("name=\"role\" value=\"student\" checked>Student"));
        QVERIFY(page.contains("name=\"role\" value=\"teacher\">Učitel"));
        QVERIFY(page.contains("id=\"regbtn\" style=\"font-size:2em\" disabled>&nbsp;Zaregistrovat se&nbsp;"));
        QVERIFY(page.contains("id=\"agrchk\""));
        QVERIFY(page.contains("target=\"agr\">Licenční smlouvou</a>"));
        QVERIFY(page.contains("společnosti Harbek &lt;Testovací&gt;"));
        // The chooser's result is taken: the record is free for the form.
        QCOMPARE(externalsigninRecord().left(2), QByteArray("1/"));
    }

    void registrationCreatesTheAccount_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("admin");
        // A teacher's account is created without an administrator, a student's with the address
        // from the ini file. The letter is the one that begins the text offered to the main
        // program.
        QTest::newRow("teacher") << QByteArray("teacher") << 'T' << QString();
        QTest::newRow("student") << QByteArray("student") << 'S' << QStringLiteral("skola@example.cz");
    }

    void registrationCreatesTheAccount()
    {
        QFETCH(QByteArray, role);
        QFETCH(char, letter);
        QFETCH(QString, admin);
        // Static, so that it lasts from the first row to the second: two registrations of the same
        // address must not get the same digest.
        static QByteArray previousDigest;
        // Three values joined with colons. After the account's number, digest and address they
        // make up the six fields checked below.
        const QByteArray adminAccount = "spravce:0123456789abcdef0123456789abcdef:Správce Školy";
        m_standIn->setSelfRegistration(1234, adminAccount);
        m_standIn->clearLog();
        QByteArray token;
        QVERIFY(registrationOffered(token, "nova+x@example.cz"));
        // A new connection, since the one that delivered the form is closed. It stays open while
        // this process takes the new account.
        externalsigninExchange exchange;
        QVERIFY(exchange.send(externalsigninPort(),
                              externalsigninPost("reg_state=" + token + "&email=nova%2Bx%40example.cz&name=x+y"
                                                 "&surname=Nov%C3%A1kov%C3%A1&role=" + role)));
        QByteArray text;
        quint32 owner = 0;
        QCOMPARE(externalsigninTake(text, owner, token), 1);
        // The first character is the role's letter and is skipped before the split, which leaves
        // 1234 as the first field.
        const QList<QByteArray> fields = text.mid(1).split(':');
        QCOMPARE(text.at(0), letter);
        QCOMPARE(fields.size(), 6);
        QCOMPARE(fields.at(0), QByteArray("1234"));
        const QByteArray digest = fields.at(1);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(QString::fromLatin1(digest)).hasMatch());
        QVERIFY(digest != previousDigest);
        previousDigest = digest;
        QCOMPARE(fields.mid(2), QByteArray("nova+x@example.cz:" + adminAccount).split(':'));
        // The chooser signs in with it and ends the hand-over.
        abortExternalSignIn(token);
        const QByteArray answer = exchange.finish();
        QCOMPARE(externalsigninStatus(answer), 200);
        const QByteArray page = externalsigninBody(answer);
        QVERIFY(page.contains("Registrace proběhla úspěšně."));
        // The digest goes to the main program through the record and to the web service, but the
        // browser must not get to see it.
        QVERIFY(!page.contains(digest));

        const QList<WebServiceStandIn::Call> created = m_standIn->callsOf(QStringLiteral("createAccount"));
        QCOMPARE(created.size(), 1);
        // The user has no account yet, so the call is made without a login.
        QVERIFY(created.first().login.isEmpty());
        const QList<QByteArray> arguments = created.first().arguments;
        QCOMPARE(arguments.size(), 15);
        QCOMPARE(fieldText(arguments.at(1)), QStringLiteral("nova+x@example.cz"));
        QCOMPARE(fieldText(arguments.at(2)), admin);
        QCOMPARE(arguments.at(3), digest);
        QCOMPARE(fieldText(arguments.at(4)), QStringLiteral("x y"));
        QCOMPARE(fieldText(arguments.at(5)), QStringLiteral("Nováková"));
        QCOMPARE(fieldText(arguments.at(6)), QString::fromLatin1(role));
        for (int i = 7; i < 14; ++i)
            QVERIFY(arguments.at(i).isEmpty());
        QCOMPARE(fieldText(arguments.at(14)), QStringLiteral("Y"));
        QCOMPARE(fieldText(arguments.at(0)).size(), 32);
        const QList<WebServiceStandIn::Call> adminCalls = m_standIn->callsOf(QStringLiteral("getAdminAccount"));
        QCOMPARE(adminCalls.size(), 1);
        // Both calls carry the same first argument, a text of 32 characters.
        QCOMPARE(adminCalls.first().arguments.value(0), arguments.at(0));
        QCOMPARE(fieldText(adminCalls.first().arguments.value(1)), QStringLiteral("nova+x@example.cz"));
        // The log was cleared at the start, so this total also rules out calls to other functions
        // of the web service.
        QCOMPARE(m_standIn->calls().size(), 2);
        resetExternalSignIn(true);
    }

    void registrationRefusals_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("createResult");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("serviceCalls");
        QTest::addColumn<int>("fault");
        // Stored as a number because the column has the type int; the test turns it back into the
        // enumeration.
        const int none = int(WebServiceStandIn::Fault::None);
        const QByteArray rest = "&email=nova%40example.cz&name=Jana&surname=Nov%C3%A1";
        // %T stands for the form's token and %W for a wrong one of the same length. Both are
        // filled in by the test, because the token is drawn only when the row runs. No service
        // calls means that the form was refused before the web service was asked.
        QTest::newRow("admin role") << QByteArray("reg_state=%T" + rest + "&role=admin") << 1 << 404 << QByteArray() << 0 << none;
        QTest::newRow("no role") << QByteArray("reg_state=%T" + rest) << 1 << 404 << QByteArray() << 0 << none;
        QTest::newRow("two e-mails") << QByteArray("reg_state=%T" + rest + "&email=b%40c.cz&role=teacher") << 1 << 404
                                     << QByteArray() << 0 << none;
        // Only the address the sign-in gave: the read-only field edited in the
        // browser registers nobody.
        QTest::newRow("another e-mail") << QByteArray("reg_state=%T&email=jina%40example.cz&name=Jana&role=teacher") << 1
                                        << 404 << QByteArray() << 0 << none;
        QTest::newRow("empty e-mail") << QByteArray("reg_state=%T&email=&role=teacher") << 1 << 404 << QByteArray() << 0 << none;
        QTest::newRow("short state") << QByteArray("reg_state=abc" + rest + "&role=teacher") << 1 << 404 << QByteArray()
                                     << 0 << none;
        // A state of the right length but with another value gets the explaining page, where the
        // short one above gets a plain 404; the redirect makes the same distinction.
        QTest::newRow("another state") << QByteArray("reg_state=%W" + rest + "&role=teacher") << 1 << 200
                                       << QByteArray("Přihlášení neproběhlo protože se změnil parametr state.") << 0 << none;
        // Both service calls are made, as in a successful registration, and the negative number
        // from the service reaches the user in the message.
        QTest::newRow("service error") << QByteArray("reg_state=%T" + rest + "&role=teacher") << -4 << 200
                                       << QByteArray("Registrace skončila chybou -4.") << 2 << none;
        // The client refuses a reply short of a result: the error of the exchange.
        QTest::newRow("one result") << QByteArray("reg_state=%T" + rest + "&role=teacher") << 1 << 200
                                    << QByteArray("Registrace skončila chybou vzdáleného serveru: Server vrátil") << 2
                                    << int(WebServiceStandIn::Fault::OneResultTooFew);
    }

    void registrationRefusals()
    {
        QFETCH(QByteArray, form);
        QFETCH(int, createResult);
        QFETCH(int, status);
        QFETCH(QByteArray, page);
        QFETCH(int, serviceCalls);
        QFETCH(int, fault);
        m_standIn->setFault(WebServiceStandIn::Fault(fault));
        m_standIn->setSelfRegistration(createResult, "spravce:0123456789abcdef0123456789abcdef:Správce");
        QByteArray token;
        QVERIFY(registrationOffered(token, "nova@example.cz"));
        // Cleared after the form was offered, so that only calls caused by the post are counted.
        m_standIn->clearLog();
        // Taken once the form is out and its result was collected, so any offer made by the post
        // would change the status or the owner.
        const QByteArray before = externalsigninRecord();
        QByteArray wrong = token;
        // Changes the last character only, so that a comparison which stops short of the full
        // length would be noticed.
        wrong[9] = wrong[9] == 'a' ? 'b' : 'a';
        form.replace("%T", token);
        form.replace("%W", wrong);
        const QByteArray answer = test::askLocalServer(externalsigninPort(), externalsigninPost(form), 20000);
        QCOMPARE(externalsigninStatus(answer), status);
        // An empty page in the row means that only the status is checked, as for the 404 answers.
        if (!page.isEmpty())
            QVERIFY2(externalsigninBody(answer).contains(page), answer.constData());
        QCOMPARE(m_standIn->calls().size(), serviceCalls);
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        // Nothing was offered to the main program.
        QCOMPARE(externalsigninRecord(), before);
        resetExternalSignIn(true);
    }

    // Last: the server process then counts the web service as down.
    void registrationDroppedConnection()
    {
        QByteArray token;
        // The form is fetched before the service is swapped, so that the failure falls on the
        // registration itself.
        QVERIFY(registrationOffered(token, "nova@example.cz"));
        // Created before the ini file is written, because its port goes into serviceHost, and kept
        // alive until the answer has arrived.
        externalsigninDropper dropper;
        writeServerIni("127.0.0.1:" + QByteArray::number(dropper.port));
        const QByteArray answer = test::askLocalServer(
            externalsigninPort(),
            externalsigninPost("reg_state=" + token + "&email=nova%40example.cz&role=teacher"), 30000);
        // Put back directly after the answer and ahead of the checks, because a failing check
        // leaves the function at once.
        writeServerIni("127.0.0.1:" + QByteArray::number(m_nginx->port()));
        const QByteArray page = externalsigninBody(answer);
        const QByteArray lead = "Registrace skončila chybou vzdáleného serveru: ";
        QVERIFY2(page.contains(lead), answer.constData());
        // The search starts right behind the lead, so a closing tag found further on proves that
        // at least one byte of error text stands between. A missing tag gives -1 and fails as
        // well.
        const int from = page.indexOf(lead) + lead.size();
        QVERIFY2(page.indexOf("</span>", from) > from, page.constData());
        resetExternalSignIn(true);
    }
};

// The moc output is included after this because classes with Q_OBJECT are defined in this source
// file and not in a header; the generated code needs their definitions above it.
ZT_TEST_MAIN(TestExternalSignIn)
#include "tst_externalsignin.moc"
