// test-needs: xvfb
// The staged program with a page of web rows: a plain page of the document's
// media (a picture and a text, shown from an offset), an imported animation
// whose runtime is written beside its page while it is shown, and a row whose
// files are missing, which shows the checkerboard; and a link to an exercise,
// whose page a click opens in the browser window from the local server. The
// plain page's item is made larger with its corner handle; the save at closing
// keeps the new size, and after quitting the runtime copy beside the animation
// page is gone and no server process is left.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>
#include <cmath>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor webitemsprogramPlain(200, 30, 160);
const QColor webitemsprogramPicture(255, 200, 0);
const QColor webitemsprogramAnimation(30, 180, 90);
const QColor webitemsprogramLinkIcon(0, 200, 220);

// Whether a local server process of the staged program runs for the main
// program of that process id (its segment key ends with the id).
bool webitemsprogramServerRuns(qint64 mainPid)
{
    const QByteArray program = zt::xtest::stagedProgram().toUtf8();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = cmdline.readAll();
        if (line.startsWith(program + '\0') && line.contains("\0-server\0")
            && line.endsWith('$' + QByteArray::number(mainPid) + '\0'))
            return true;
    }
    return false;
}

void webitemsprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int webitemsprogramRow(int pageId, const QString &src, const QRect &box, const QString &script,
                       const QString &region)
{
    return zt::xtest::addItemRow(QSqlDatabase::database(), pageId, QStringLiteral("web"), src, box, 60,
                                 {{QStringLiteral("script"), script}, {QStringLiteral("region"), region}});
}

// The dark pixels in the rectangle of the screen.
int webitemsprogramDark(const QImage &screen, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestWebItemsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void webRowsOnThePage()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        const QString folder = TestEnv::freshDir(QStringLiteral("webdoc"));
        const QString path = folder + QStringLiteral("/web.zt");
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(webitemsprogramPicture);
        QDir().mkpath(folder + QStringLiteral("/swf/stranky"));
        QVERIFY(picture.save(folder + QStringLiteral("/swf/stranky/obr.png")));
        webitemsprogramWrite(folder + QStringLiteral("/swf/stranky/plain.html"),
                             "<html><body style=\"margin:0;background:rgb(200,30,160)\">"
                             "<div style=\"width:2000px;height:2000px\">"
                             "<div style=\"height:30px\"></div><img src=\"obr.png\" style=\"margin-left:60px\">"
                             "<p style=\"margin-left:60px\">Dobrý den</p></div></body></html>");
        // The animation's page turns green only once its runtime has loaded.
        webitemsprogramWrite(folder + QStringLiteral("/swf/anim/a.html"),
                             "<html><head><script src=\"createjs.min.js\"></script></head>"
                             "<body style=\"margin:0\"><script>if (window.createjs) "
                             "document.body.style.background = 'rgb(30,180,90)';</script></body></html>");
        // The exercise's page names where it was served from.
        webitemsprogramWrite(folder + QStringLiteral("/swf/exc1/tmpl16.html"),
                             "<html><head><script>document.title = 'CVICENI ' + location.hostname;</script></head>"
                             "<body>cviceni</body></html>");
        QImage icon(60, 60, QImage::Format_RGB32);
        icon.fill(webitemsprogramLinkIcon);
        QDir().mkpath(folder + QStringLiteral("/images"));
        QVERIFY(icon.save(folder + QStringLiteral("/images/cvic.png")));
        int plainId = -1;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Web");
            zt::ScrivoFile document(path, record);
            const int page = document.actPageId();
            plainId = webitemsprogramRow(page, QStringLiteral("swf/stranky/plain.html"), QRect(60, 60, 240, 160),
                                         QString(), QStringLiteral("x=20|y=10"));
            QVERIFY(plainId > 0);
            QVERIFY(webitemsprogramRow(page, QStringLiteral("swf/anim/a.html"), QRect(360, 60, 200, 120),
                                       QStringLiteral("createjs.min.js"), QString())
                    > 0);
            QVERIFY(webitemsprogramRow(page, QStringLiteral("chybi/x.html"), QRect(60, 300, 200, 100), QString(),
                                       QString())
                    > 0);
            QSqlQuery link;
            link.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer) "
                                        "values(?, 'link', 'swf/exc1/tmpl16.html', 'images/cvic.png', 360, 300, 80, 80, 60)"));
            link.addBindValue(page);
            QVERIFY2(link.exec(), qPrintable(link.lastError().text()));
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/front.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        const qint64 mainPid = process.processId();
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - web.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");

        // The plain page in its box, its picture inside it (shown from the
        // offset: 40 page units left and 20 down of the page's own place).
        const QRect shown = zt::xtest::waitForColourChange(x, webitemsprogramPlain, QRect(), 20000);
        QVERIFY2(!shown.isEmpty(), "the plain page is not on the screen");
        const double scale = shown.width() / 240.0;
        QVERIFY2(std::abs(shown.height() - 160 * scale) <= 2, qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        const QRect pic = zt::xtest::waitForColourChange(x, webitemsprogramPicture, QRect(), 10000);
        QVERIFY2(!pic.isEmpty(), "the page's picture is not shown");
        QVERIFY(shown.contains(pic));
        QVERIFY2(std::abs(pic.left() - (shown.left() + 40 * scale)) <= 2
                     && std::abs(pic.top() - (shown.top() + 20 * scale)) <= 2,
                 qPrintable(QStringLiteral("picture at %1,%2, page at %3,%4")
                                .arg(pic.left()).arg(pic.top()).arg(shown.left()).arg(shown.top())));

        // The animation with its runtime beside the page.
        const QRect anim = zt::xtest::waitForColourChange(x, webitemsprogramAnimation, QRect(), 20000);
        QVERIFY2(!anim.isEmpty(), "the animation did not find its runtime");
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/anim/createjs.min.js")));

        // The missing row's box holds the checkerboard, the page below it nothing dark.
        const QImage screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("webitems.png"));
        const QPoint origin(int(shown.left() - 60 * scale), int(shown.top() - 60 * scale));
        const QRect missing(origin + QPoint(int(62 * scale), int(302 * scale)), QSize(int(196 * scale), int(96 * scale)));
        const QRect below(origin + QPoint(int(62 * scale), int(420 * scale)), QSize(int(196 * scale), int(60 * scale)));
        QVERIFY2(webitemsprogramDark(screen, missing) > missing.width() * missing.height() / 20,
                 "no checkerboard where the files are missing");
        QCOMPARE(webitemsprogramDark(screen, below), 0);

        // The exercise link opens its page from the local server.
        const QRect linkIcon = zt::xtest::findColour(screen.convertToFormat(QImage::Format_RGB32), webitemsprogramLinkIcon, 10);
        QVERIFY2(!linkIcon.isEmpty(), "the exercise link is not on the screen");
        QVERIFY(x.movePointer(linkIcon.center().x(), linkIcon.center().y()) && x.pressButton(true)
                && x.pressButton(false));
        const unsigned long browser = x.waitForWindow(QStringLiteral("CVICENI"), 30000);
        QVERIFY2(browser, "the exercise did not open in the browser window");
        QCOMPARE(x.windowTitle(browser), QStringLiteral("CVICENI 127.0.0.1"));
        QVERIFY(webitemsprogramServerRuns(mainPid));
        QVERIFY(x.requestClose(browser));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("CVICENI")));
        zt::xtest::waitForStillScreen(x);

        // A click selects the plain page; its bottom-right handle, just outside
        // the corner, is dragged 40 and 30 screen pixels further.
        const QPoint centre = shown.center();
        QVERIFY(x.drag(centre, {centre}));
        // The window writes its state after each command it ran: once the
        // selection holds the page, its handles are there.
        QMap<QString, QString> state;
        for (int i = 0; i < 100 && state.value(QStringLiteral("selectedItems")) != QLatin1String("1"); ++i) {
            const int before = state.value(QStringLiteral("commandsRun")).toInt();
            command("invoke slot_unsavedChangeChanged");
            state = waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1), 10000);
        }
        QCOMPARE(state.value(QStringLiteral("selectedItems")), QStringLiteral("1"));
        const QPoint handle(shown.right() + 4, shown.bottom() + 4);
        QList<QPoint> steps;
        for (int i = 1; i <= 10; ++i)
            steps << handle + QPoint(4 * i, 3 * i);
        QVERIFY(x.drag(handle, steps));
        const QRect larger = zt::xtest::waitForColourChange(x, webitemsprogramPlain, shown, 10000);
        QVERIFY2(larger.width() > shown.width() + 30,
                 qPrintable(QStringLiteral("%1 -> %2").arg(shown.width()).arg(larger.width())));

        QVERIFY(x.requestClose(window));
        const unsigned long question = x.waitForWindow(QStringLiteral("Uložení změn"), 20000);
        QVERIFY2(question, "no question about the unsaved changes");
        // Return goes to the question once the window says it is in front.
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Uložení změn")).contains(QStringLiteral("Uložení změn")));
        QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);

        // The server ended with the program.
        QElapsedTimer ending;
        ending.start();
        while (webitemsprogramServerRuns(mainPid) && ending.elapsed() < 5000)
            QThread::msleep(50);
        QVERIFY2(!webitemsprogramServerRuns(mainPid), "a server process is left");

        // The runtime copy went with the item; the page and its folder stay.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/swf/anim/createjs.min.js")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/swf/anim/a.html")));

        // The file opened again holds the new size.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reopened"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select left, top, width, height from items where id = ?"));
            q.addBindValue(plainId);
            QVERIFY(q.exec() && q.next());
            const QString row = QStringLiteral("%1,%2 %3x%4")
                                    .arg(q.value(0).toInt()).arg(q.value(1).toInt())
                                    .arg(q.value(2).toInt()).arg(q.value(3).toInt());
            QVERIFY2(std::abs(q.value(2).toInt() - (240 + 40 / scale)) <= 2 / scale + 1, qPrintable(row));
            QVERIFY2(std::abs(q.value(3).toInt() - (160 + 30 / scale)) <= 2 / scale + 1, qPrintable(row));
            QCOMPARE(q.value(0).toInt(), 60);
            QCOMPARE(q.value(1).toInt(), 60);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
    }

    // A main program that is killed takes its server with it: the segment it
    // held goes, and the server ends within about a second.
    void serverEndsWhenTheProgramIsKilled()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("killdoc"));
        const QString path = folder + QStringLiteral("/kill.zt");
        webitemsprogramWrite(folder + QStringLiteral("/swf/exc2/tmpl16.html"),
                             "<html><head><title>CVICENI KILL</title></head><body>x</body></html>");
        QImage icon(60, 60, QImage::Format_RGB32);
        icon.fill(webitemsprogramLinkIcon);
        QDir().mkpath(folder + QStringLiteral("/images"));
        QVERIFY(icon.save(folder + QStringLiteral("/images/cvic.png")));
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Kill");
            zt::ScrivoFile document(path, record);
            QSqlQuery link;
            link.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer) "
                                        "values(?, 'link', 'swf/exc2/tmpl16.html', 'images/cvic.png', 100, 100, 80, 80, 60)"));
            link.addBindValue(document.actPageId());
            QVERIFY2(link.exec(), qPrintable(link.lastError().text()));
            document.commit();
        }
        const QString probePath = TestEnv::freshDir(QStringLiteral("killprobe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath));
        const qint64 mainPid = process.processId();
        zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - kill.zt"), 20000));
        const QRect linkIcon = zt::xtest::waitForColourChange(x, webitemsprogramLinkIcon, QRect(), 20000);
        QVERIFY2(!linkIcon.isEmpty(), "the exercise link is not on the screen");
        QVERIFY(x.movePointer(linkIcon.center().x(), linkIcon.center().y()) && x.pressButton(true)
                && x.pressButton(false));
        QVERIFY2(x.waitForWindow(QStringLiteral("CVICENI KILL"), 30000), "the exercise did not open");
        QVERIFY(webitemsprogramServerRuns(mainPid));
        process.kill();
        QVERIFY(process.waitForFinished(10000));
        QElapsedTimer ending;
        ending.start();
        while (webitemsprogramServerRuns(mainPid) && ending.elapsed() < 5000)
            QThread::msleep(50);
        QVERIFY2(!webitemsprogramServerRuns(mainPid), "a server process is left");
        QVERIFY2(ending.elapsed() < 2500, qPrintable(QString::number(ending.elapsed())));
    }
};

ZT_TEST_MAIN(TestWebItemsProgram)
#include "tst_webitemsprogram.moc"
