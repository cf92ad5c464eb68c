// test-needs: xvfb
// The staged program with a stranger's document whose web items send their
// pages on by script, with no click: one to a port of this machine where a
// listener of the test waits (another user's server, say), one to the school's
// web site that zt.ini names (the test's nginx on loopback) at an address that
// answers with a redirection to that listener, and one to a page of that web
// site. Nothing reaches the listener, and the program's debug log tells both
// refusals; the web site answers both of its pages, and its page shows in
// the third item.

#include "document/scrivofile.h"
#include "support/countinglistener.h"
#include "support/nginxserver.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor pagenavigationprogramBlue(40, 60, 220);
const QColor pagenavigationprogramWaiting(90, 90, 90);
const QColor pagenavigationprogramSite(20, 200, 120);
const QRect pagenavigationprogramReference(600, 400, 40, 40);

void pagenavigationprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// A web item's page that goes on to the address by itself.
QByteArray pagenavigationprogramPage(const QByteArray &address)
{
    return "<html><body style=\"margin:0;background:rgb(90,90,90)\"><script>"
           "location.href = '" + address + "';"
           "</script></body></html>";
}

} // namespace

class TestPageNavigationProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_log;

    int logged(const QString &text) const
    {
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return QString::fromUtf8(f.readAll()).count(text);
    }
    bool waitForLogged(const QString &text, int timeoutMs = 30000) const
    {
        QElapsedTimer timer;
        timer.start();
        while (logged(text) < 1) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

private slots:
    void scriptsAndRedirectionsReachNothingHere()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        zt::test::CountingListener listener{zt::test::CountingListener::OnEveryAddress()};
        const QByteArray neighbour = "http://127.0.0.1:" + QByteArray::number(listener.serverPort());

        // The school's web site: a page of its own and an address that sends
        // the page on to the listener.
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        pagenavigationprogramWrite(www + QStringLiteral("/strana.html"),
                                   "<html><body style=\"margin:0;background:rgb(20,200,120)\">"
                                   "<img src=\"/obrazek.png\"></body></html>");
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(pagenavigationprogramSite);
        QVERIFY(picture.save(www + QStringLiteral("/obrazek.png")));
        zt::test::NginxServer nginx(www);
        nginx.addServerLines(QStringLiteral("location = /dal { return 302 %1/presmerovano; }")
                                 .arg(QString::fromLatin1(neighbour)));
        QString error;
        QVERIFY2(nginx.start(&error), qPrintable(error));
        // The items' pages reach it over plain HTTP (their views trust no
        // test certificate).
        const QByteArray site = "http://127.0.0.1:" + QByteArray::number(nginx.plainPort());

        const QString store = TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        const QString program = zt::xtest::programTreeWithDataRoot(tree, store);
        QVERIFY(!program.isEmpty());
        m_log = tree + QStringLiteral("/debug.log");
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nwebSite=" + site + "/quorvane\r\ndebug=1\r\ndebugFile=" + QFile::encodeName(m_log) + "\r\n");
        ini.close();

        const QString folder = store + QStringLiteral("/documents/cizi");
        pagenavigationprogramWrite(folder + QStringLiteral("/swf/user_swf/soused/index.html"),
                                   pagenavigationprogramPage(neighbour + "/x"));
        pagenavigationprogramWrite(folder + QStringLiteral("/swf/user_swf/presmeruj/index.html"),
                                   pagenavigationprogramPage(site + "/dal"));
        pagenavigationprogramWrite(folder + QStringLiteral("/swf/user_swf/web/index.html"),
                                   pagenavigationprogramPage(site + "/strana.html"));
        const QString path = folder + QStringLiteral("/cizi.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Cizí");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int page = document.actPageId();
            QSqlDatabase db = QSqlDatabase::database();
            QVERIFY(zt::xtest::addRectRow(db, page, pagenavigationprogramReference, QStringLiteral("#ff283cdc"),
                                          QStringLiteral("#ff283cdc"))
                    > 0);
            const QStringList pages{QStringLiteral("soused"), QStringLiteral("presmeruj"), QStringLiteral("web")};
            for (int i = 0; i < pages.size(); ++i)
                QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("web"),
                                              QStringLiteral("swf/user_swf/%1/index.html").arg(pages.at(i)),
                                              QRect(40 + i * 180, 40, 160, 120), 60)
                        > 0);
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath, program));
        zt::xtest::waitForShownPage(probePath);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - cizi.zt"), 30000);
        QVERIFY2(window, "no window with the document's title");
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, pagenavigationprogramBlue, pagenavigationprogramReference, 30000);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        // The page of the web site shows in its item, with the site's picture.
        QVERIFY2(zt::xtest::waitForColourPresence(x, pagenavigationprogramSite, true, 30000),
                 "the web site's page does not show");
        QTRY_VERIFY_WITH_TIMEOUT(!nginx.requestsFor(QStringLiteral("/obrazek.png")).isEmpty(), 20000);
        // Both ways to the listener were refused.
        QVERIFY2(waitForLogged(QStringLiteral("refused: ") + QString::fromLatin1(neighbour) + QStringLiteral("/x")),
                 "the script's way to the listener is not in the log");
        QVERIFY2(waitForLogged(QStringLiteral("refused: ") + QString::fromLatin1(neighbour)
                               + QStringLiteral("/presmerovano")),
                 "the redirection to the listener is not in the log");
        QCOMPARE(nginx.requestsFor(QStringLiteral("/dal")).size(), 1);
        QCOMPARE(nginx.requestsFor(QStringLiteral("/dal")).first().status, 302);
        QCOMPARE(nginx.requestsFor(QStringLiteral("/strana.html")).size(), 1);
        // The items that were kept show their own page.
        const QImage screen = zt::xtest::waitForStillScreen(x, 20000);
        const QRect first(page.at(40, 40), page.at(200, 160));
        QVERIFY2(!zt::xtest::findColour(screen.copy(first), pagenavigationprogramWaiting, 6).isEmpty(),
                 "the first item does not show its own page");
        zt::xtest::saveScreenshot(x, QStringLiteral("page-navigation-refused.png"));
        // A connection waiting to be taken would be taken here.
        QCoreApplication::processEvents();
        listener.waitForNewConnection(0);
        QCOMPARE(listener.connections(), 0);

        QVERIFY(closeUnchanged(x, process, window));
        QCoreApplication::processEvents();
        listener.waitForNewConnection(0);
        QCOMPARE(listener.connections(), 0);
    }
};

ZT_TEST_MAIN(TestPageNavigationProgram)
#include "tst_pagenavigationprogram.moc"
