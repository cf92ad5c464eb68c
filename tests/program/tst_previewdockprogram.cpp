// test-needs: xvfb
// The staged program with its preview dock, driven like a user: a five-page
// document without stored thumbnails opens with the dock on "Stránky" and a
// thumbnail made for every page; a click on page 4's thumbnail shows page 4;
// "Přidat doplňkovou stránku" on it makes a sub-page that page 4's caption
// names; on page 2 the media tab with "Jen ikony" unticked lists its two
// pictures, a click on one starts the slide show, Page Down steps to the
// other, a stroke drawn on the slide changes nothing of the document, Escape
// brings the page back; "Odstranit" on page 5 answered Yes deletes it. The
// saved file, opened again, holds the pages and a 212 pixel wide thumbnail of
// each remaining page. At start the dock is in place before the first page is
// fitted: the page's picture is made at one size only. A run of thumbnails
// goes on through quick page turns: "Vytváření náhledů" stays on the dock,
// off the page view, and once the user is idle every page's thumbnail is
// stored. Two pictures joined vanish from the media tab at once: it lists
// the joined picture alone, nothing once that is deleted, and it again after
// the undo button. A right click on a row offers "Vložit do stránky", which
// puts a copy of that picture into the page the dialog picks.

#include "document/records/embeddedsource.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "support/tinyglb.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <X11/X.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

struct PreviewdockprogramCell {
    QRect rect;
    QString text;
};

// "x y w h text|..." of a probe line.
QList<PreviewdockprogramCell> previewdockprogramCells(const QString &line)
{
    QList<PreviewdockprogramCell> cells;
    for (const QString &entry : line.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(' '));
        if (parts.size() < 4)
            continue;
        cells.append({QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()),
                      parts.mid(4).join(QLatin1Char(' '))});
    }
    return cells;
}

} // namespace

class TestPreviewDockProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // The dock pinned as a last start leaves it (flag 15).
    static void pinPreviewDock()
    {
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                       QSettings::IniFormat);
        user.setValue(QStringLiteral("showPreviewDock"), 1);
        user.sync();
    }

    QList<PreviewdockprogramCell> thumbnails(const QMap<QString, QString> &probe) const
    {
        return previewdockprogramCells(probe.value(QStringLiteral("pageThumbnails")));
    }

private slots:
    // Every test starts its own program, whose commands count from zero.
    void init() { commandsSent = 0; }

    // The dock takes its room before the first page is fitted: the page's
    // picture is made at the one size it is shown at, not first for the wider
    // view without the dock and again for the view beside it.
    void startFitsTheFirstPageOnce()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("oncedoc"));
        const QString path = folder + QStringLiteral("/jednou.zt");
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QImage green(400, 300, QImage::Format_RGB32);
            green.fill(QColor(30, 170, 60));
            QVERIFY(green.save(folder + QStringLiteral("/images/zelena.png")));
            zt::DocumentRecord record;
            record.name = QStringLiteral("Jednou");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            const int pageId = document.pageIdByOrd(1);
            QSqlQuery q(document.connection());
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, "
                                             "layer) values(?, 'image', 'images/zelena.png', 'zelena.png', 100, 100, "
                                             "400, 300, 65)")));
            q.addBindValue(pageId);
            QVERIFY(q.exec());
            // With its thumbnail stored, no thumbnail of the page is made at start.
            QImage thumbnail(212, 159, QImage::Format_RGB32);
            thumbnail.fill(Qt::white);
            document.setPagePreview(pageId, thumbnail);
            QVERIFY(document.commit());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        probePath = TestEnv::freshDir(QStringLiteral("onceprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("oncecommands")) + QStringLiteral("/commands.txt");
        zt::xtest::startWithPreviewDock = true;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::startWithPreviewDock = false;
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - jednou.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        // The window keeps the size it opened at: only the dock changes the view.
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")) == QLatin1String("0 1 1 0 0");
        });
        QCOMPARE(probe.value(QStringLiteral("previewDock")), QStringLiteral("0 1 1 0 0"));
        zt::xtest::waitForStillScreen(x, 10000);

        command("invoke probePictureCounts");
        ++commandsSent;
        QStringList copies;
        probe = stateWhen([&copies](const QMap<QString, QString> &s) {
            copies = s.value(QStringLiteral("pictureCache"))
                         .split(QLatin1Char(','))
                         .filter(QRegularExpression(QStringLiteral("^zelena\\.png@")));
            return !copies.isEmpty();
        });
        QCOMPARE(copies.size(), 1);
        QVERIFY(probe.value(QStringLiteral("pictureCache")).split(QLatin1Char(',')).contains(
            QStringLiteral("zelena.png:1")));

        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == before);
    }

    // Twenty quick page turns while the thumbnails of sixty pages are to be
    // made: the progress window stands on the dock and never over the page
    // view; once the user is idle, the run makes every thumbnail, and the
    // saved file, opened again, holds one for each page.
    void quickTurnsThenIdleStoreEveryThumbnail()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const int pageCount = 60;
        const QString folder = TestEnv::freshDir(QStringLiteral("turnsdoc"));
        const QString path = folder + QStringLiteral("/obraty.zt");
        QList<int> pageIds;
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QImage orange(600, 400, QImage::Format_RGB32);
            orange.fill(QColor(230, 130, 20));
            QVERIFY(orange.save(folder + QStringLiteral("/images/oranzova.png")));
            zt::DocumentRecord record;
            record.name = QStringLiteral("Obraty");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            for (int i = 1; i < pageCount; ++i)
                document.insertPageAfter(i);
            QSqlQuery q(document.connection());
            for (int ord = 1; ord <= pageCount; ++ord) {
                pageIds << document.pageIdByOrd(ord);
                QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, "
                                                 "height, layer) values(?, 'image', 'images/oranzova.png', "
                                                 "'oranzova.png', ?, 100, 300, 200, 65)")));
                q.addBindValue(pageIds.last());
                q.addBindValue(40 + 7 * ord);
                QVERIFY(q.exec());
            }
            QVERIFY(document.commit());
        }

        QString described;
        QProcess process;
        zt::xtest::startWithPreviewDock = true;
        const unsigned long window =
            startOnDocument(x, process, path, QStringLiteral("Quorvane - obraty.zt"), described, QStringLiteral("turns"), true);
        zt::xtest::startWithPreviewDock = false;
        QVERIFY(window);
        zt::xtest::Keyboard keys;
        QVERIFY(keys.isOpen());

        // The run is on from the opening: its window on the dock, beside the page.
        QMap<QString, QString> probe = stateNow();
        QVERIFY2(probe.value(QStringLiteral("previewDock")).startsWith(QLatin1String("0 1 60 ")),
                 qPrintable(probe.value(QStringLiteral("previewDock"))));
        const auto checkProgressBesideView = [&](const char *when) {
            const QRect view = locateOnScreen(QStringLiteral("view"));
            const QRect progress = locateOnScreen(QStringLiteral("pagePreviewProgress"));
            const QRect dock = locateOnScreen(QStringLiteral("previewDock"));
            QVERIFY2(!view.isEmpty() && !progress.isEmpty() && !dock.isEmpty(), when);
            QVERIFY2(!progress.intersects(view),
                     qPrintable(QStringLiteral("%1: progress %2,%3 %4x%5 over the view %6,%7 %8x%9")
                                    .arg(QLatin1String(when))
                                    .arg(progress.x()).arg(progress.y()).arg(progress.width()).arg(progress.height())
                                    .arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height())));
            QVERIFY2(dock.contains(progress.topLeft()), when);
        };
        checkProgressBesideView("at the start");
        if (QTest::currentTestFailed())
            return;

        // Twenty turns, each as soon as the one before has shown its page.
        for (int ord = 2; ord <= 21; ++ord) {
            keys.press(window, XK_Next, 0);
            probe = stateWhen([ord](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("pageOrd")) == QString::number(ord);
            });
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QString::number(ord));
            if (ord == 11) {
                checkProgressBesideView("amid the turns");
                if (QTest::currentTestFailed())
                    return;
                zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-turns.png"));
            }
        }

        // Idle: the run makes the rest and ends.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")) == QLatin1String("0 1 60 0 0");
        }, 180000);
        QCOMPARE(probe.value(QStringLiteral("previewDock")), QStringLiteral("0 1 60 0 0"));
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("21"));

        command("invoke on_actionSave_triggered");
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
        QVERIFY(!probe.value(QStringLiteral("title")).contains(QLatin1Char('*')));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("previewturns"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QStringList without;
            for (int ord = 1; ord <= pageCount; ++ord)
                if (zt::ScrivoFile::pagePreview(pageIds[ord - 1], &db).size() != QSize(212, 159))
                    without << QString::number(ord);
            db.close();
            QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("no thumbnail of pages ") + without.join(QLatin1Char(' '))));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("previewturns"));
    }

    void thumbnailsMenuMediaSlideShowAndDelete()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        // The dock is pinned from the last start (flag 15).
        pinPreviewDock();
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/nahledy.zt");
        QList<int> pageIds;
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QImage green(200, 150, QImage::Format_RGB32);
            green.fill(QColor(30, 170, 60));
            QVERIFY(green.save(folder + QStringLiteral("/images/zelena.png")));
            QImage blue(150, 200, QImage::Format_RGB32);
            blue.fill(QColor(40, 60, 200));
            QVERIFY(blue.save(folder + QStringLiteral("/images/modra.png")));
            zt::DocumentRecord record;
            record.name = QStringLiteral("Náhledy");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            for (int i = 1; i < 5; ++i)
                document.insertPageAfter(i);
            for (int ord = 1; ord <= 5; ++ord)
                pageIds << document.pageIdByOrd(ord);
            QSqlQuery q(document.connection());
            int left = 60;
            for (const char *src : {"images/zelena.png", "images/modra.png"}) {
                QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, "
                                                 "layer) values(?, 'image', ?, ?, ?, 80, 200, 150, 65)")));
                q.addBindValue(pageIds[1]);
                q.addBindValue(QString::fromLatin1(src));
                q.addBindValue(QString::fromLatin1(src).section(QLatin1Char('/'), 1));
                q.addBindValue(left);
                QVERIFY(q.exec());
                left += 300;
            }
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/front.txt");
        zt::xtest::startWithPreviewDock = true;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::startWithPreviewDock = false;
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - nahledy.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        zt::xtest::Keyboard keys;

        // At start: the dock on "Stránky" with a thumbnail of each of the
        // five pages, all made, the run over.
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")) == QLatin1String("0 1 5 0 0");
        }, 60000);
        QCOMPARE(probe.value(QStringLiteral("previewDock")), QStringLiteral("0 1 5 0 0"));
        QList<PreviewdockprogramCell> cells = thumbnails(probe);
        QCOMPARE(cells.size(), 5);
        QCOMPARE(cells.at(0).text, QStringLiteral("Strana 1"));
        QCOMPARE(cells.at(4).text, QStringLiteral("Strana 5"));
        zt::xtest::waitForStillScreen(x, 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-start"));
        // A thumbnail cell is framed on all four edges, the stored picture
        // drawn inside at its own size: a thumbnail stretched a pixel too far
        // covers the cell's right and bottom edges with the white page.
        {
            const QImage screen = x.grabScreen();
            QVERIFY(!screen.isNull());
            // The first page's cell, at the top of the list.
            {
                const PreviewdockprogramCell &cell = cells.at(0);
                const QRect r = cell.rect;
                QCOMPARE(r.width(), 214);
                const QPoint edges[] = {{r.left(), r.center().y()},
                                        {r.right(), r.center().y()},
                                        {r.center().x(), r.top()},
                                        {r.center().x(), r.bottom()}};
                for (const QPoint &edge : edges)
                    QVERIFY2(qGray(screen.pixel(edge)) < 100,
                             qPrintable(cell.text + QStringLiteral(": no frame at %1,%2").arg(edge.x()).arg(edge.y())));
                QCOMPARE(qGray(screen.pixel(r.right() - 1, r.center().y())), 255);
                QCOMPARE(qGray(screen.pixel(r.center().x(), r.bottom() - 1)), 255);
            }
        }

        // A click on page 4's thumbnail shows page 4.
        QVERIFY(zt::xtest::clickOnScreen(x, cells.at(3).rect.center()));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "4"; });
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("4"));
        cells = thumbnails(probe);

        // "Přidat doplňkovou stránku" on it: a sub-page, shown, named in the caption.
        QVERIFY(chooseFromContextMenu(x, described, cells.at(3).rect.center(),
                                      QStringLiteral("Přidat doplňkovou stránku")));
        probe = stateWhen([](const QMap<QString, QString> &s) {
            const QList<PreviewdockprogramCell> c = previewdockprogramCells(s.value(QStringLiteral("pageThumbnails")));
            return s.value(QStringLiteral("pageCount")) == "6" && c.size() == 5
                   && c.at(3).text == QLatin1String("Strana 4 - a");
        });
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("6"));
        QCOMPARE(thumbnails(probe).at(3).text, QStringLiteral("Strana 4 - a"));

        // Page 2 and its media: "Jen ikony" unticked lists both pictures.
        cells = thumbnails(probe);
        QVERIFY(zt::xtest::clickOnScreen(x, cells.at(1).rect.center()));
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageOrd")) == "2"; });
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        command("invoke on_actionShowMediaPreviews_triggered");
        ++commandsSent;
        const QRect iconsOnly = locateOnScreen(QStringLiteral("cbJustUnderSymb"));
        QVERIFY2(!iconsOnly.isEmpty(), "no \"Jen ikony\" in the media tab");
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(iconsOnly.left() + 8, iconsOnly.center().y())));
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")).startsWith(QLatin1String("1 "))
                   && previewdockprogramCells(s.value(QStringLiteral("mediaRows"))).size() == 2;
        });
        const QList<PreviewdockprogramCell> media = previewdockprogramCells(probe.value(QStringLiteral("mediaRows")));
        QCOMPARE(media.size(), 2);

        // A click on the first row starts the slide show; Page Down steps on.
        QVERIFY(zt::xtest::clickOnScreen(x, media.at(0).rect.center()));
        probe = stateWhen([&media](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("slideShow")) == media.at(0).text;
        });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), media.at(0).text);
        const QString titleBefore = probe.value(QStringLiteral("title"));
        keys.press(window, XK_Next, 0);
        probe = stateWhen([&media](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("slideShow")) == media.at(1).text;
        });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), media.at(1).text);
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-slide"));
        // The navigation panel shows the slide-show controls in place of its
        // working buttons; its arrows step back and on.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(QStringLiteral("prevSlideBtn"));
        });
        {
            const QMap<QString, QRect> shown = zt::xtest::navigationButtons(probe);
            for (const char *name : {"closeSlideShowBtn", "prevSlideBtn", "playSlideShowBtn", "nextSlideBtn"})
                QVERIFY2(shown.contains(QLatin1String(name)), name);
            for (const char *name : {"undoBtn", "redoBtn", "resetActPageBtn", "helpBtn", "addSubPageBtn"})
                QVERIFY2(!shown.contains(QLatin1String(name)), name);
            QVERIFY(zt::xtest::clickOnScreen(x, shown.value(QStringLiteral("prevSlideBtn")).center()));
        }
        probe = stateWhen([&media](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("slideShow")) == media.at(0).text;
        });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), media.at(0).text);
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::navigButtonRect(probe, QStringLiteral("nextSlideBtn")).center()));
        probe = stateWhen([&media](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("slideShow")) == media.at(1).text;
        });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), media.at(1).text);

        // A stroke with the pen on the slide: nothing of the document changes.
        command("invoke selectToolById 3");
        ++commandsSent;
        const QString view = probe.value(QStringLiteral("pageView"));
        const QRect viewRect(view.section(QLatin1Char(','), 0, 0).toInt(), view.section(QLatin1Char(','), 1, 1).toInt(),
                             view.section(QLatin1Char(','), 2, 2).toInt(), view.section(QLatin1Char(','), 3, 3).toInt());
        const QPoint from = viewRect.isEmpty() ? QPoint(200, 200) : viewRect.center() - QPoint(80, 40);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, from + QPoint(160, 80))));
        probe = stateNow();
        QCOMPARE(probe.value(QStringLiteral("title")), titleBefore);

        // Escape: the page is back, the slide show gone.
        keys.press(window, XK_Escape, 0);
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("slideShow")) == "-2"; });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), QStringLiteral("-2"));
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("2"));
        // The panel's working buttons are back.
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return zt::xtest::navigationButtons(s).contains(QStringLiteral("undoBtn"));
        });
        QVERIFY(zt::xtest::navigationButtons(probe).contains(QStringLiteral("undoBtn")));
        QVERIFY(!zt::xtest::navigationButtons(probe).contains(QStringLiteral("prevSlideBtn")));

        // Pages turned to page 5 the ordinary way: the list centres on it.
        // "Odstranit" on its thumbnail, answered Yes.
        command("invoke on_actionShowPagePreviews_triggered");
        ++commandsSent;
        for (int i = 0; i < 3; ++i) {
            command("invoke on_actionNextPage_triggered");
            ++commandsSent;
        }
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")).startsWith(QLatin1String("0 1 5 0"))
                   && s.value(QStringLiteral("pageOrd")) == "5";
        });
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("5"));
        cells = thumbnails(probe);
        QVERIFY2(cells.size() == 5 && cells.at(4).rect.bottom() < x.grabScreen().height(),
                 qPrintable(probe.value(QStringLiteral("pageThumbnails"))));
        QCOMPARE(cells.size(), 5);
        QVERIFY(chooseFromContextMenu(x, described, cells.at(4).rect.center(), QStringLiteral("Odstranit")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Odstranění stránky"), QString()),
                 "no question before the page went");
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageCount")) == "5"; });
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("5"));

        command("invoke on_actionSave_triggered");
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
        QVERIFY(!probe.value(QStringLiteral("title")).contains(QLatin1Char('*')));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);

        // Opened again: pages 1 to 4 and the sub-page of page 4, page 5 gone,
        // a 212 pixel wide thumbnail of every master page, no item added.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("previewdock"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id, master_id, sub from pages order by ord, sub")));
            QStringList pages;
            while (q.next())
                pages << QStringLiteral("%1:%2:%3").arg(pageIds.indexOf(q.value(0).toInt()) + 1)
                             .arg(pageIds.indexOf(q.value(1).toInt()) + 1)
                             .arg(q.value(2).toString());
            QCOMPARE(pages.size(), 5);
            QVERIFY2(pages.contains(QStringLiteral("0:4:a")), qPrintable(pages.join(QLatin1Char(' '))));
            QVERIFY(!pages.join(QLatin1Char(' ')).contains(QStringLiteral("5:0:")));
            for (int ord = 0; ord < 4; ++ord) {
                const QImage stored = zt::ScrivoFile::pagePreview(pageIds[ord], &db);
                QCOMPARE(stored.size(), QSize(212, 159));
            }
            QVERIFY(q.exec(QStringLiteral("select count(*) from items")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("previewdock"));
    }

    // A 3D model in the media tab ("3D modely"): its slide shows the model
    // in the real viewer, fitted above its caption with the entry's
    // proportions, as large as the view allows; Escape brings the page back
    // and the document is unchanged.
    void modelSlideShowsTheModel()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        pinPreviewDock();
        const QColor back(32, 160, 240);
        const QString folder = TestEnv::freshDir(QStringLiteral("modeldoc"));
        const QString path = folder + QStringLiteral("/model.zt");
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QFile model(folder + QStringLiteral("/images/ctverec.glb"));
            QVERIFY(model.open(QIODevice::WriteOnly));
            model.write(zt::test::tinyGlb(Qt::red));
            model.close();
            zt::DocumentRecord record;
            record.name = QStringLiteral("Model");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // Small on the page (120 x 80), three to two like its slide; its
            // list preview is stored at the size the viewer makes (96 x 64),
            // so showing the model changes no row.
            QImage preview(96, 64, QImage::Format_RGB32);
            preview.fill(back);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(preview.save(&buffer, "PNG"));
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, left, top, width, height, "
                                             "layer, brush_color, prev_img) values(?, 'model3d', "
                                             "'images/ctverec.glb', 'Kostka', 600, 480, 120, 80, 60, '#ff20a0f0', ?)")));
            q.addBindValue(document.pageIdByOrd(1));
            q.addBindValue(zt::pngEmbeddedSource(png));
            QVERIFY(q.exec());
            QImage thumbnail(212, 159, QImage::Format_RGB32);
            thumbnail.fill(Qt::white);
            document.setPagePreview(document.pageIdByOrd(1), thumbnail);
            QVERIFY(document.commit());
        }
        const QList<QVariantMap> rowsBefore = zt::xtest::readItemRows(path);

        QString described;
        QProcess process;
        zt::xtest::startWithPreviewDock = true;
        const unsigned long window =
            startOnDocument(x, process, path, QStringLiteral("Quorvane - model.zt"), described, QStringLiteral("model"), true);
        zt::xtest::startWithPreviewDock = false;
        QVERIFY(window);
        zt::xtest::Keyboard keys;

        command("invoke on_actionShowMediaPreviews_triggered");
        ++commandsSent;
        QVERIFY2(clickIndicator(x, QStringLiteral("cbJustUnderSymb")), "no \"Jen ikony\" in the media tab");
        // "3D modely", one entry below "Obrázky" in the type box's list.
        QVERIFY2(clickNamed(x, QStringLiteral("cbType")), "no type box in the media tab");
        keys.press(window, XK_Down);
        keys.press(window, XK_Return);
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")).startsWith(QLatin1String("1 "))
                   && previewdockprogramCells(s.value(QStringLiteral("mediaRows"))).size() == 1;
        });
        const QList<PreviewdockprogramCell> media = previewdockprogramCells(probe.value(QStringLiteral("mediaRows")));
        QCOMPARE(media.size(), 1);

        // The row's id is the model's: a click on it shows its slide.
        QVERIFY(zt::xtest::clickOnScreen(x, media.at(0).rect.center()));
        probe = stateWhen([&media](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("slideShow")) == media.at(0).text;
        });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), media.at(0).text);
        const QStringList view = probe.value(QStringLiteral("pageView")).split(QLatin1Char(','));
        QCOMPARE(view.size(), 4);
        const QRect viewRect(view[0].toInt(), view[1].toInt(), view[2].toInt(), view[3].toInt());

        // The viewer's background fills the fitted place, three to two, with
        // the lit red square in it; the caption stands below it.
        QRect model;
        QRect inside;
        QImage screen;
        int red = 0;
        // Pixels of the lit red square in the model's place.
        const auto redIn = [&screen](const QRect &area) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int xx = area.left(); xx <= area.right(); ++xx) {
                    const QRgb p = screen.pixel(xx, y);
                    if (qRed(p) > 100 && qGreen(p) < 70 && qBlue(p) < 70)
                        ++n;
                }
            return n;
        };
        QElapsedTimer waiting;
        waiting.start();
        while (waiting.elapsed() < 30000) {
            screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            model = zt::xtest::findColour(screen.copy(viewRect), back, 12);
            inside = model.translated(viewRect.topLeft());
            red = model.isEmpty() ? 0 : redIn(inside);
            if (model.width() > viewRect.width() / 2 && red > inside.width() * inside.height() / 10)
                break;
            QThread::msleep(100);
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-model-slide.png"));
        QVERIFY2(model.width() > viewRect.width() / 2,
                 qPrintable(QStringLiteral("model %1x%2 in a view %3x%4").arg(model.width()).arg(model.height())
                                .arg(viewRect.width()).arg(viewRect.height())));
        QVERIFY2(std::abs(model.width() * 2 - model.height() * 3) <= 12,
                 qPrintable(QStringLiteral("model %1x%2").arg(model.width()).arg(model.height())));
        // As large as the view allows: the full width or the full height
        // above the caption.
        QVERIFY(model.width() >= viewRect.width() - 6 || model.bottom() >= viewRect.height() - 120);
        QVERIFY2(red > inside.width() * inside.height() / 10, "no lit model on the slide");
        int darkBelow = 0;
        for (int y = inside.bottom() + 2; y < viewRect.bottom(); ++y)
            for (int xx = inside.left(); xx <= inside.right(); ++xx)
                if (qGray(screen.pixel(xx, y)) < 90)
                    ++darkBelow;
        QVERIFY2(darkBelow > 20, "no caption under the model");

        keys.press(window, XK_Escape, 0);
        probe = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("slideShow")) == "-2"; });
        QCOMPARE(probe.value(QStringLiteral("slideShow")), QStringLiteral("-2"));
        QVERIFY2(closeUnchanged(x, process, window), "closing asked or did not end");
        QCOMPARE(zt::xtest::readItemRows(path), rowsBefore);
    }

    // Two pictures listed in the media tab, all selected with Ctrl+A and
    // joined: the tab lists the joined picture alone at once, without a
    // change of its scope; deleted with the Delete key, it leaves the tab
    // too, and the undo button brings it back there; the saved file holds it
    // alone.
    // A right click on a row of the media tab with nothing selected offers
    // "Vložit do stránky" for that item alone; the insert-into-page dialog
    // answered with the current page puts a copy of that picture there.
    void mediaRowGoesIntoThePageFromItsMenu()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        pinPreviewDock();
        const QString folder = TestEnv::freshDir(QStringLiteral("menudoc"));
        const QString path = folder + QStringLiteral("/vlozit.zt");
        QList<int> originals;
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QImage picture(200, 150, QImage::Format_RGB32);
            picture.fill(QColor(30, 170, 60));
            QVERIFY(picture.save(folder + QStringLiteral("/images/zelena.png")));
            picture.fill(QColor(40, 60, 200));
            QVERIFY(picture.save(folder + QStringLiteral("/images/modra.png")));
            zt::DocumentRecord record;
            record.name = QStringLiteral("Vložit");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            int left = 60;
            for (const char *src : {"images/zelena.png", "images/modra.png"}) {
                QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, prev_img, left, top, "
                                                 "width, height, layer) values(?, 'image', ?, ?, 'N', ?, 80, 200, "
                                                 "150, 65)")));
                q.addBindValue(document.pageIdByOrd(1));
                q.addBindValue(QString::fromLatin1(src));
                q.addBindValue(QString::fromLatin1(src).section(QLatin1Char('/'), 1));
                q.addBindValue(left);
                QVERIFY(q.exec());
                originals << q.lastInsertId().toInt();
                left += 300;
            }
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("menuprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("menucommands")) + QStringLiteral("/commands.txt");
        const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/front.txt");
        zt::xtest::startWithPreviewDock = true;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::startWithPreviewDock = false;
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const QString title = QStringLiteral("Quorvane - vlozit.zt");
        const unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        zt::xtest::Keyboard keys;

        command("invoke on_actionShowMediaPreviews_triggered");
        ++commandsSent;
        const QRect iconsOnly = locateOnScreen(QStringLiteral("cbJustUnderSymb"));
        QVERIFY2(!iconsOnly.isEmpty(), "no \"Jen ikony\" in the media tab");
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(iconsOnly.left() + 8, iconsOnly.center().y())));
        QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")).startsWith(QLatin1String("1 "))
                   && previewdockprogramCells(s.value(QStringLiteral("mediaRows"))).size() == 2;
        });
        const QList<PreviewdockprogramCell> media = previewdockprogramCells(probe.value(QStringLiteral("mediaRows")));
        QCOMPARE(media.size(), 2);
        QCOMPARE(media.at(1).text, QString::number(originals[1]));

        QVERIFY(chooseFromContextMenu(x, described, media.at(1).rect.center(), QStringLiteral("Vložit do stránky")));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Quorvane - Vložení na stránku"), QString()),
                 "no insert-into-page dialog");
        probe = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
        });
        QVERIFY(probe.value(QStringLiteral("title")).endsWith(QLatin1Char('*')));
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-media-inserted.png"));
        command("invoke on_actionSave_triggered");
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
        QCOMPARE(probe.value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);

        // Reopened: page 1 holds the two pictures and a copy of the blue one.
        QStringList sources;
        {
            zt::ScrivoFile reopened(path, true);
            QSqlQuery q(reopened.connection());
            QVERIFY(q.prepare(QStringLiteral("select src from items where type = 'image' and pg_id = ? order by id")));
            q.addBindValue(reopened.pageIdByOrd(1));
            QVERIFY(q.exec());
            while (q.next())
                sources << q.value(0).toString();
        }
        QCOMPARE(sources, (QStringList{QStringLiteral("images/zelena.png"), QStringLiteral("images/modra.png"),
                                       QStringLiteral("images/modra.png")}));
    }

    void joinedPicturesLeaveTheMediaTab()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        pinPreviewDock();
        const QString folder = TestEnv::freshDir(QStringLiteral("joindoc"));
        const QString path = folder + QStringLiteral("/spojit.zt");
        const QColor green(30, 170, 60);
        QList<int> originals;
        {
            QDir(folder).mkpath(QStringLiteral("images"));
            QImage picture(200, 150, QImage::Format_RGB32);
            picture.fill(green);
            QVERIFY(picture.save(folder + QStringLiteral("/images/zelena.png")));
            picture.fill(QColor(40, 60, 200));
            QVERIFY(picture.save(folder + QStringLiteral("/images/modra.png")));
            zt::DocumentRecord record;
            record.name = QStringLiteral("Spojit");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            int left = 60;
            for (const char *src : {"images/zelena.png", "images/modra.png"}) {
                // Pictures shown as pictures ("N"), as the insert command makes them.
                QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, name, prev_img, left, top, "
                                                 "width, height, layer) values(?, 'image', ?, ?, 'N', ?, 80, 200, "
                                                 "150, 65)")));
                q.addBindValue(document.pageIdByOrd(1));
                q.addBindValue(QString::fromLatin1(src));
                q.addBindValue(QString::fromLatin1(src).section(QLatin1Char('/'), 1));
                q.addBindValue(left);
                QVERIFY(q.exec());
                originals << q.lastInsertId().toInt();
                left += 300;
            }
            QVERIFY(document.commit());
        }

        probePath = TestEnv::freshDir(QStringLiteral("joinprobe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("joincommands")) + QStringLiteral("/commands.txt");
        zt::xtest::startWithPreviewDock = true;
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::startWithPreviewDock = false;
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - spojit.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        QVERIFY(x.fitToScreenAsAsked(window));
        zt::xtest::Keyboard keys;

        command("invoke on_actionShowMediaPreviews_triggered");
        ++commandsSent;
        const QRect iconsOnly = locateOnScreen(QStringLiteral("cbJustUnderSymb"));
        QVERIFY2(!iconsOnly.isEmpty(), "no \"Jen ikony\" in the media tab");
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(iconsOnly.left() + 8, iconsOnly.center().y())));
        const auto listed = [](const QMap<QString, QString> &s) {
            QStringList ids;
            for (const PreviewdockprogramCell &cell : previewdockprogramCells(s.value(QStringLiteral("mediaRows"))))
                ids << cell.text;
            return ids;
        };
        QMap<QString, QString> probe = stateWhen([&](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("previewDock")).startsWith(QLatin1String("1 ")) && listed(s).size() == 2;
        });
        QCOMPARE(listed(probe), (QStringList{QString::number(originals[0]), QString::number(originals[1])}));

        // A click on the page between the pictures gives it the keys; Ctrl+A
        // selects both.
        const zt::xtest::PageOnScreen page = zt::xtest::findPageOnScreen(x, green, QRect(60, 80, 200, 150));
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(400, 450)));
        keys.press(window, XK_a, ControlMask);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-selected.png"));
        command("invoke on_actionJoinImages_triggered");
        ++commandsSent;
        probe = stateWhen([&](const QMap<QString, QString> &s) {
            const QStringList ids = listed(s);
            return ids.size() == 1 && !originals.contains(ids.first().toInt());
        });
        const QStringList joined = listed(probe);
        QVERIFY2(joined.size() == 1, qPrintable(joined.join(QLatin1Char(' ')) + QStringLiteral(" / ")
                                                + probe.value(QStringLiteral("title"))));
        QVERIFY2(!originals.contains(joined.first().toInt()), qPrintable(joined.first()));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-joined.png"));

        // The joined picture, selected, deleted with the Delete key and the
        // question answered "Ano": the tab lists nothing.
        keys.press(window, XK_Delete);
        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Mazání"));
        QVERIFY2(question, "no question before the delete");
        // "Ne" has the keyboard; "Ano" lies before it.
        keys.press(question, XK_Tab, ShiftMask);
        keys.press(question, XK_space);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Mazání")));
        probe = stateWhen([&](const QMap<QString, QString> &s) { return listed(s).isEmpty(); });
        QCOMPARE(listed(probe), QStringList());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-deleted.png"));

        // The navigation bar's undo button brings it back, on the page and in the tab.
        const QRect undo = zt::xtest::navigationButtons(stateNow()).value(QStringLiteral("undoBtn"));
        QVERIFY2(!undo.isEmpty(), "no undo button");
        QVERIFY(zt::xtest::clickOnScreen(x, undo.center()));
        probe = stateWhen([&](const QMap<QString, QString> &s) { return listed(s) == joined; });
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-undone.png"));
        QCOMPARE(listed(probe), joined);

        command("invoke on_actionSave_triggered");
        probe = waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
        QVERIFY(!probe.value(QStringLiteral("title")).contains(QLatin1Char('*')));
        QVERIFY(x.requestClose(window));
        QVERIFY2(process.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process.exitCode(), 0);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("joined"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id, src, left, top, width, height from items")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), joined.first());
            QCOMPARE(q.value(1).toString(), QStringLiteral("images/user_images/j2i.png"));
            QCOMPARE(QRect(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()),
                     QRect(60, 80, 500, 150));
            QVERIFY(!q.next());
            QCOMPARE(QImage(folder + QStringLiteral("/images/user_images/j2i.png")).size(), QSize(500, 150));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("joined"));
    }

    // A document made with "Nový..." and left untouched while the dock makes
    // the thumbnail of its one page: closing asks nothing, and the thumbnail
    // is kept, so the document opened again shows it and closes without a
    // question too.
    void newUntouchedDocumentClosesWithoutAQuestion()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        pinPreviewDock();
        // The document the program starts on has its thumbnail already.
        const QString folder = TestEnv::freshDir(QStringLiteral("startdoc"));
        const QString path = folder + QStringLiteral("/start.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Start");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QImage thumbnail(212, 159, QImage::Format_RGB32);
            thumbnail.fill(Qt::white);
            document.setPagePreview(document.pageIdByOrd(1), thumbnail);
            QVERIFY(document.commit());
        }
        const QString newPath = TestEnv::freshDir(QStringLiteral("novy")) + QStringLiteral("/novy.zt");
        const auto start = [&](QProcess &process, const QString &document, const QString &tag) -> unsigned long {
            probePath = TestEnv::freshDir(tag + QStringLiteral("probe")) + QStringLiteral("/state.txt");
            commandsPath = TestEnv::freshDir(tag + QStringLiteral("commands")) + QStringLiteral("/commands.txt");
            commandsSent = 0;
            zt::xtest::startWithPreviewDock = true;
            const bool started = zt::xtest::startStaged(process, {QStringLiteral("-d"), document}, probePath, commandsPath);
            zt::xtest::startWithPreviewDock = false;
            if (!started)
                return 0;
            zt::xtest::waitForShownPage(probePath);
            return x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(document).fileName(), 20000);
        };
        // The dock with the one page's thumbnail made and its run over.
        const auto thumbnailShown = [&]() {
            const QMap<QString, QString> probe = stateWhen([](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("previewDock")) == QLatin1String("0 1 1 0 0");
            }, 60000);
            QCOMPARE(probe.value(QStringLiteral("previewDock")), QStringLiteral("0 1 1 0 0"));
            QCOMPARE(thumbnails(probe).size(), 1);
        };

        QProcess process;
        unsigned long window = start(process, path, QStringLiteral("first"));
        QVERIFY2(window, "no window with the document's title");
        const QString described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/front.txt");
        zt::xtest::Keyboard keys;
        QVERIFY(newDocumentThroughDialogs(x, keys, described, newPath));
        QCOMPARE(waitForProbe(QStringLiteral("document"), newPath, 60000).value(QStringLiteral("document")), newPath);
        thumbnailShown();
        if (QTest::currentTestFailed())
            return;
        zt::xtest::waitForStillScreen(x, 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("previewdock-new-document.png"));
        QCOMPARE(stateNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - novy.zt"));
        QVERIFY2(closeUnchanged(x, process, window), "closing the untouched new document asked or did not end");

        // Opened again: the kept thumbnail, and again no question.
        QProcess again;
        window = start(again, newPath, QStringLiteral("second"));
        QVERIFY2(window, "no window with the new document's title");
        thumbnailShown();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(closeUnchanged(x, again, window), "closing the reopened document asked or did not end");
    }
};

QTEST_MAIN(TestPreviewDockProgram)
#include "tst_previewdockprogram.moc"
