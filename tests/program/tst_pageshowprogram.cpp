// test-needs: xvfb
// The staged program opens a document on its first page: the page shows its
// background colour with the page's rectangles and ellipses, and not the items
// of other pages. Closing the program leaves the document's rows as they were.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

void pageshowprogramItem(const QString &connection, int pageId, const QString &type, int left, int top,
                         const QString &brush)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                             "pen_color, pen_width) values(:page, :type, :left, :top, 160, 120, 10, :brush, "
                             "'#ff000000', 1)"));
    q.bindValue(QStringLiteral(":page"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":left"), left);
    q.bindValue(QStringLiteral(":top"), top);
    q.bindValue(QStringLiteral(":brush"), brush);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

int pageshowprogramCount(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c(line[x]);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8
                && qAbs(c.blue() - colour.blue()) < 8)
                ++count;
        }
    }
    return count;
}

// A document of the given number of pages whose first page colour is light
// orange; with colouredPages its pages are of that kind, otherwise plain.
bool pageshowprogramColourDocument(const QString &path, int pages, bool colouredPages)
{
    zt::DocumentRecord record;
    record.name = QFileInfo(path).baseName();
    record.bgcol1 = QStringLiteral("#ffffe0a0");
    zt::ScrivoFile document(path, record);
    for (int i = 1; i < pages; ++i)
        document.insertPageAfter(i);
    if (colouredPages) {
        QSqlQuery q;
        if (!q.exec(QStringLiteral("update pages set grid_type = 3")))
            return false;
    }
    return document.commit();
}

} // namespace

class TestPageShowProgram : public QObject {
    Q_OBJECT

private slots:
    void firstPageShowsItsShapes()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/tvary.zt");
        zt::DocumentRecord record;
        record.name = QStringLiteral("Tvary");
        record.bgcol1 = QStringLiteral("#ffffe0a0");
        {
            zt::ScrivoFile document(path, record);
            document.insertPageAfter(1);
            document.commit();
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("update pages set grid_type = 3 where ord = 1")));
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QList<int> pages;
            while (q.next())
                pages << q.value(0).toInt();
            QCOMPARE(pages.size(), 2);
            pageshowprogramItem(QStringLiteral("fixture"), pages.at(0), QStringLiteral("rect"), 40, 40, "#ffff0000");
            pageshowprogramItem(QStringLiteral("fixture"), pages.at(0), QStringLiteral("rect"), 300, 40, "#ffff0000");
            pageshowprogramItem(QStringLiteral("fixture"), pages.at(0), QStringLiteral("ellipse"), 40, 300,
                                "#ff0000ff");
            // The second page's shape must not appear on the first.
            pageshowprogramItem(QStringLiteral("fixture"), pages.at(1), QStringLiteral("ellipse"), 300, 300,
                                "#ff00c000");
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        zt::xtest::suppressAdminWarning();

        const QString probe = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe));

            // The state is written at several steps of opening; the start is over
            // once the page's items are counted too.
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probe);
        QElapsedTimer timer;
        QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QCOMPARE(state.value(QStringLiteral("pageItems")), QStringLiteral("ellipse:1,rect:2"));

        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - tvary.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        // What the user sees: the page colour, red rectangles, a blue ellipse and
        // nothing of the second page.
        QImage screen;
        timer.restart();
        while (timer.elapsed() < 10000) {
            QThread::msleep(300);
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            if (pageshowprogramCount(screen, QColor(0xff, 0xe0, 0xa0)) > 1000
                && pageshowprogramCount(screen, QColor(0, 0, 255)) > 100)
                break;
        }
        QVERIFY(!screen.isNull());
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            screen.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/pageshow.png"));
        QVERIFY(pageshowprogramCount(screen, QColor(0xff, 0xe0, 0xa0)) > 1000);
        const int red = pageshowprogramCount(screen, QColor(255, 0, 0));
        const int blue = pageshowprogramCount(screen, QColor(0, 0, 255));
        QVERIFY2(red > 2 * 100 && blue > 100, qPrintable(QStringLiteral("red %1, blue %2").arg(red).arg(blue)));
        // Two rectangles of the ellipse's box: about twice its painted area and more.
        QVERIFY2(red > blue, qPrintable(QStringLiteral("red %1, blue %2").arg(red).arg(blue)));
        QCOMPARE(pageshowprogramCount(screen, QColor(0, 0xc0, 0)), 0);

        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);

        // Showing the page changed no row.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("after"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select count(*), sum(left), sum(top) from items")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 4);
            QCOMPARE(q.value(1).toInt(), 40 + 300 + 40 + 300);
            QCOMPARE(q.value(2).toInt(), 40 + 40 + 300 + 300);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("after"));
    }

    // A document of one page shows its page colour as one of more pages does:
    // stored with the page, and chosen from the menu.
    void pageColourOfOneAndMorePages_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("one page, stored") << 1 << false;
        QTest::newRow("one page, from the menu") << 1 << true;
        QTest::newRow("two pages, stored") << 2 << false;
    }
    void pageColourOfOneAndMorePages()
    {
        QFETCH(int, pages);
        QFETCH(bool, fromMenu);
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("onedoc")) + QStringLiteral("/barva.zt");
        QVERIFY(pageshowprogramColourDocument(path, pages, !fromMenu));
        const QString probe = TestEnv::freshDir(QStringLiteral("oneprobe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("onecommands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe, commands));
        // The page has no items to count: the start is over when it says so.
        const QMap<QString, QString> state =
            zt::xtest::waitForProbe(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("pageCount")), QString::number(pages));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - barva.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        if (fromMenu)
            QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionGridBgCol1_triggered"));
        QImage screen;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QThread::msleep(300);
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            if (pageshowprogramCount(screen, QColor(0xff, 0xe0, 0xa0)) > 1000)
                break;
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("page-colour-%1-%2.png").arg(pages).arg(fromMenu));
        const int coloured = pageshowprogramCount(screen, QColor(0xff, 0xe0, 0xa0));
        QVERIFY2(coloured > 1000, qPrintable(QStringLiteral("%1 pixels of the page colour").arg(coloured)));
        QVERIFY(x.requestClose(window));
        // The kind chosen from the menu is a change that is saved.
        if (fromMenu) {
            QVERIFY2(x.waitForWindow(QStringLiteral("Uložení změn"), 10000), "no question about the unsaved change");
            QThread::msleep(300);
            QVERIFY(x.tapKey(XK_Return));
        }
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        // The file holds the page of the first colour, whether chosen or stored.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("colours"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select ord, grid_type from pages order by ord")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QCOMPARE(q.value(1).toInt(), 3);
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("colours"));
    }

    // In tablet mode the page view has an OpenGL viewport wherever the X server
    // offers OpenGL (the virtual one renders it in software): the page shows
    // its colour over the whole fitted page, not a black area, on the first
    // page and after a page turn.
    void tabletModeShowsThePage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 1;
        QTest::newRow("two pages, turned") << 2;
    }
    void tabletModeShowsThePage()
    {
        QFETCH(int, pages);
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString path = TestEnv::freshDir(QStringLiteral("tabletdoc")) + QStringLiteral("/tablet.zt");
        QVERIFY(pageshowprogramColourDocument(path, pages, true));
        // Tablet mode, without the question about the missing touch screen.
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        {
            QSettings user(settingsPath, QSettings::IniFormat);
            user.setValue(QStringLiteral("tabletOpt"), 1);
            user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
        }
        struct PlainModeAgain {
            QString path;
            ~PlainModeAgain()
            {
                QSettings user(path, QSettings::IniFormat);
                user.remove(QStringLiteral("tabletOpt"));
                user.remove(QStringLiteral("suppressTabletOptDialog"));
            }
        } plainModeAgain{settingsPath};

        const QString probe = TestEnv::freshDir(QStringLiteral("tabletprobe")) + QStringLiteral("/state.txt");
        const QString commands = TestEnv::freshDir(QStringLiteral("tabletcommands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probe, commands));
        QMap<QString, QString> state =
            zt::xtest::waitForProbe(probe, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("pageCount")), QString::number(pages));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - tablet.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        // The touch strip stands in for the graphics and colour tool bars: none
        // of their buttons and no colour chooser is on the screen.
        for (auto it = state.constBegin(); it != state.constEnd(); ++it)
            QVERIFY2(!it.key().startsWith(QLatin1String("toolButton")) && it.key() != QLatin1String("colourChooser"),
                     qPrintable(it.key() + QLatin1Char('=') + it.value()));
        if (pages > 1) {
            QVERIFY(zt::xtest::appendCommand(commands, "invoke on_actionNextPage_triggered"));
            state = zt::xtest::waitForProbe(probe, QStringLiteral("pageOrd"), QStringLiteral("2"), 20000);
            QCOMPARE(state.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        }
        // The virtual X server's OpenGL is Mesa's software renderer; the view
        // uses it as it would a graphics card's.
        qInfo("page viewport: %s", qPrintable(state.value(QStringLiteral("pageViewport"))));
        QVERIFY(!state.value(QStringLiteral("pageViewport")).isEmpty());
        const QStringList view = state.value(QStringLiteral("pageView")).split(QLatin1Char(','));
        QCOMPARE(view.size(), 4);
        const QRect pageView(view.at(0).toInt(), view.at(1).toInt(), view.at(2).toInt(), view.at(3).toInt());
        QVERIFY2(pageView.width() > 100 && pageView.height() > 100, qPrintable(state.value(QStringLiteral("pageView"))));

        // The fitted page fills the view's width or its height.
        const auto fills = [&](const QRect &coloured) {
            return coloured.width() > pageView.width() * 8 / 10 || coloured.height() > pageView.height() * 8 / 10;
        };
        QRect coloured;
        QImage screen;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            coloured = zt::xtest::findColour(screen.copy(pageView), QColor(0xff, 0xe0, 0xa0), 8);
            if (fills(coloured))
                break;
            QThread::msleep(200);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("tablet-%1.png").arg(pages));
        QVERIFY2(fills(coloured), qPrintable(QStringLiteral("page colour over %1x%2 of a %3x%4 view")
                                                 .arg(coloured.width())
                                                 .arg(coloured.height())
                                                 .arg(pageView.width())
                                                 .arg(pageView.height())));
        const QImage shown = screen.copy(pageView);
        const int black = pageshowprogramCount(shown, QColor(0, 0, 0));
        QVERIFY2(black < 50, qPrintable(QStringLiteral("%1 black pixels in the page view").arg(black)));

        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestPageShowProgram)
#include "tst_pageshowprogram.moc"
