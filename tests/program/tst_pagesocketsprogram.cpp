// test-needs: xvfb
// The staged program opens no socket from any web view a document reaches, with
// a listener on this machine watching: a web item's page, the hidden script
// page of a script item pressed by the user, the browser window that the next
// script item opens with q.openWebFile, and the rich-text editor "Upravit
// text..." opens on a text whose HTML holds a script. Each page tries WebSocket
// connections from its frames and a worker; when every attempt has failed it
// shows a colour of its own (the script moves a rectangle), and the listener
// has seen no connection. A second web item's page has video and audio
// elements (and a video's source) whose addresses the media library would open
// with connections of its own (rtsp, icy): once every one has failed it shows
// its colour, and the listener has seen nothing.

#include "document/scrivofile.h"
#include "support/socketprobe.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>
#include <QtTest/QtTest>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor pagesocketsprogramReference(40, 60, 220);
const QColor pagesocketsprogramGreen(32, 192, 64);
const QColor pagesocketsprogramItemDone(200, 30, 160);
const QColor pagesocketsprogramBrowserDone(0, 200, 220);
const QColor pagesocketsprogramEditorDone(230, 160, 0);
const QColor pagesocketsprogramMediaDone(250, 90, 20);
const QRect pagesocketsprogramReferenceBox(600, 400, 40, 40);

int pagesocketsprogramRow(int pageId, const QString &type, const QString &src, const QRect &box)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                             "values(?, ?, ?, ?, ?, ?, ?, 65)"));
    for (const QVariant &v : {QVariant(pageId), QVariant(type), QVariant(src), QVariant(box.left()),
                              QVariant(box.top()), QVariant(box.width()), QVariant(box.height())})
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

// A finish that paints the page's body in the colour when no attempt opened.
QString pagesocketsprogramPaint(const QColor &colour)
{
    return QStringLiteral("if (ok) document.body.style.background = '%1';").arg(colour.name());
}

} // namespace

class TestPageSocketsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;
    QTcpServer listener;
    int connections = 0;

    void countConnections()
    {
        while (listener.waitForNewConnection(0)) {
            while (QTcpSocket *s = listener.nextPendingConnection()) {
                ++connections;
                s->setParent(&listener);
            }
        }
    }

    // Looks at the screen until the colour is there in the area (true), a
    // connection came or timeoutMs passed.
    bool waitForColourOrConnection(const QColor &colour, const QRect &area, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            countConnections();
            if (connections > 0)
                return false;
            const QRect found = zt::xtest::findColour(x.grabScreen(), colour, 10);
            if (!found.isEmpty() && (area.isEmpty() || area.intersects(found)))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // Media elements to the listener on every host; the body takes the colour
    // once each has reported its error.
    QString mediaPage(const QColor &colour)
    {
        QString page = QStringLiteral(
            "<html><head><script>var failed = 0, expected = 0;"
            "function fail() { if (++failed >= expected) document.body.style.background = '%1'; }"
            "</script></head><body style=\"margin:0\"><p>.</p>")
                           .arg(colour.name());
        for (const QString &host : zt::test::socketProbeHosts()) {
            const QString at = QStringLiteral("%1:%2").arg(host).arg(listener.serverPort());
            page += QStringLiteral("<video autoplay style=\"width:1px;height:1px\" src=\"rtsp://%1/v\"></video>"
                                   "<audio autoplay src=\"icy://%1/a\"></audio>"
                                   "<video autoplay style=\"width:1px;height:1px\">"
                                   "<source src=\"rtspt://%1/s\" type=\"video/mp4\"></video>")
                        .arg(at);
        }
        page += QStringLiteral("<script>var all = document.querySelectorAll('video[src], audio[src], source');"
                               "expected = all.length;"
                               "Array.prototype.forEach.call(all, function (e) { e.addEventListener('error', fail); });"
                               "</script></body></html>");
        return page;
    }

    QString probePage(const QColor &colour)
    {
        return QStringLiteral("<html><body style=\"margin:0\"><p>.</p><script>")
            + zt::test::socketProbe(listener.serverPort(), zt::test::socketProbeHosts(),
                                    pagesocketsprogramPaint(colour))
            + QStringLiteral("</script></body></html>");
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QVERIFY(listener.listen(QHostAddress::Any, 0));
    }

    void noWebViewOpensASocket()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/sockety.zt");
        const QString pages = folder + QStringLiteral("/swf/sockety/");
        QVERIFY(QDir().mkpath(pages));
        for (const auto &file : {qMakePair(QStringLiteral("polozka.html"), pagesocketsprogramItemDone),
                                 qMakePair(QStringLiteral("prohlizec.html"), pagesocketsprogramBrowserDone)}) {
            QFile f(pages + file.first);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(probePage(file.second).toUtf8());
        }
        {
            QFile f(pages + QStringLiteral("media.html"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(mediaPage(pagesocketsprogramMediaDone).toUtf8());
        }
        const QRect webBox(40, 40, 200, 150);
        const QRect scriptBox(300, 40, 80, 80);
        const QRect browserScriptBox(420, 40, 80, 80);
        const QRect textBox(40, 300, 300, 40);
        const QRect mediaBox(540, 40, 200, 150);
        int rect = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Sockety");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.actPageId();
            QString error;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), pageId, pagesocketsprogramReferenceBox,
                                           QStringLiteral("#ff283cdc"), QStringLiteral("#ff283cdc"), &error)
                         > 0,
                     qPrintable(error));
            rect = zt::xtest::addRectRow(QSqlDatabase::database(), pageId, QRect(40, 450, 60, 60),
                                         QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &error);
            QVERIFY2(rect > 0, qPrintable(error));
            QVERIFY(pagesocketsprogramRow(pageId, QStringLiteral("web"), QStringLiteral("swf/sockety/polozka.html"),
                                          webBox)
                    > 0);
            QVERIFY(pagesocketsprogramRow(pageId, QStringLiteral("web"), QStringLiteral("swf/sockety/media.html"),
                                          mediaBox)
                    > 0);
            // The hidden script page: the rectangle moves once every attempt failed.
            const QString script = zt::test::socketProbe(listener.serverPort(), zt::test::socketProbeHosts(),
                                                         QStringLiteral("if (ok) q.move(%1, 360, 0);").arg(rect));
            QVERIFY(pagesocketsprogramRow(pageId, QStringLiteral("script"), script, scriptBox) > 0);
            QVERIFY(pagesocketsprogramRow(pageId, QStringLiteral("script"),
                                          QStringLiteral("q.openWebFile('swf/sockety/prohlizec.html');"),
                                          browserScriptBox)
                    > 0);
            // A text whose HTML holds a script: it runs in the editor only.
            QVERIFY(pagesocketsprogramRow(pageId, QStringLiteral("text"),
                                          QStringLiteral("<html><body><div>Text se skriptem</div><script>")
                                              + zt::test::socketProbe(listener.serverPort(),
                                                                      zt::test::socketProbeHosts(),
                                                                      pagesocketsprogramPaint(
                                                                          pagesocketsprogramEditorDone))
                                              + QStringLiteral("</script></body></html>"),
                                          textBox)
                    > 0);
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForShownPage(probePath);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - sockety.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, pagesocketsprogramReference, pagesocketsprogramReferenceBox);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        auto onScreen = [&page](const QRect &box) { return QRect(page.at(box.left(), box.top()), page.at(box.right(), box.bottom())); };

        // The web items' pages, which load together: the WebSocket probe and
        // the media elements.
        QVERIFY2(waitForColourOrConnection(pagesocketsprogramItemDone, onScreen(webBox)),
                 qPrintable(QStringLiteral("web items (probe, media): %1 connections").arg(connections)));
        QVERIFY2(waitForColourOrConnection(pagesocketsprogramMediaDone, onScreen(mediaBox)),
                 qPrintable(QStringLiteral("web item with media elements: %1 connections").arg(connections)));

        // The script page, started by the user's press.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(scriptBox.center().x(), scriptBox.center().y())));
        QVERIFY2(waitForColourOrConnection(pagesocketsprogramGreen, onScreen(QRect(400, 450, 60, 60))),
                 qPrintable(QStringLiteral("script page: %1 connections").arg(connections)));

        // "Upravit text..." on the text with the script.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(textBox.left() + 20, textBox.top() + 8), 3));
        const QRect entry = locateOnScreen(QStringLiteral("Upravit text..."));
        QVERIFY2(!entry.isEmpty(), "no \"Upravit text...\" in the text's menu");
        QVERIFY(zt::xtest::clickOnScreen(x, entry.center()));
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Psaní"));
        QVERIFY2(dialog, "no editor for the text");
        QVERIFY2(waitForColourOrConnection(pagesocketsprogramEditorDone, QRect()),
                 qPrintable(QStringLiteral("editor: %1 connections").arg(connections)));
        zt::xtest::saveScreenshot(x, QStringLiteral("pagesockets-editor.png"));
        const QRect cancel = locateOnScreen(QStringLiteral("butCancel"));
        QVERIFY2(!cancel.isEmpty(), "no Cancel in the editor");
        QVERIFY(zt::xtest::clickOnScreen(x, cancel.center()));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Psaní")), "the editor stayed");

        // The browser window that a script opens.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(browserScriptBox.center().x(), browserScriptBox.center().y())));
        QVERIFY2(waitForColourOrConnection(pagesocketsprogramBrowserDone, QRect()),
                 qPrintable(QStringLiteral("browser window: %1 connections").arg(connections)));

        countConnections();
        QCOMPARE(connections, 0);

        // Quitting is not what this test is about: the browser window may keep
        // the program open after its main window closed.
        QVERIFY(x.requestClose(window));
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        if (!program.waitForFinished(10000)) {
            program.terminate();
            if (!program.waitForFinished(10000))
                program.kill();
            program.waitForFinished(10000);
        }
    }
};

ZT_TEST_MAIN(TestPageSocketsProgram)
#include "tst_pagesocketsprogram.moc"
