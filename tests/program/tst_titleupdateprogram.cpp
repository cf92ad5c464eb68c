// test-needs: xvfb
// The staged program updates a title of the data store while a pupil works in
// it. Version 1 lies on the data store with the pupil's item, a teacher's
// answer and a teacher's item (his user layer); nginx (behind the fault relay)
// serves version 2: a publisher rectangle of another colour, a changed
// question, a page dropped, a page added, a new picture, the video gone and a
// new workbook, with its ".files" list; the web-service stand-in announces it.
// Signed in as the pupil through the chooser, the window asks "Nová verze
// titulu", Yes shows the download's progress window (closed, the quick-launch
// panel's download arrow shows it again), the upgrade runs, "hned"
// of "Aktualizace" fetches the new picture and the new workbook comes; the
// navigation panel names the page's chapter by version 2's name. After
// the program ended and started again the title is version 2 with the pupil's
// and the teacher's rows unchanged. A second instance on the title that the
// first holds open is refused before it downloads. A damaged version 2 (not
// SQLite) is refused and version 1 stays with every row. An update put off
// leaves "Aktualizace" in the quick-launch panel, and the page strip of a
// title of eight pages still shows all eight on the 1280 px screen. On a
// full data store the update's box names the full disk after its own words,
// and version 1 stays with every row.

#include "support/fixturetitles.h"
#include "support/smalldisk.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"
#include "document/records/byteforms.h"
#include "net/service/fieldencoding.h"
#include "documentserver.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/keysym.h>

#include <memory>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor titleupdateprogramRed(192, 32, 32);
const QColor titleupdateprogramGreen(32, 192, 64);
const QColor titleupdateprogramBlue(32, 64, 192);

// The first column of every row of the select, in the select's order.
QStringList titleupdateprogramColumn(const QString &database, const QString &sql)
{
    QStringList values;
    for (const QVariantMap &row : zt::xtest::readRows(database, sql))
        values << row.value(QStringLiteral("v")).toString();
    return values;
}

// The rows both versions share: the publisher's page, his picture, his
// rectangle (red) with a question and its right answer.
const QStringList titleupdateprogramPublisherRows = {
    QStringLiteral("update documents set created_by = 'vydavatel', created_on = '2019-01-01 00:00:00', "
                   "updated_on = '2020-01-01 00:00:00'"),
    QStringLiteral("update pages set created_by = 'vydavatel', created_on = '2019-06-01 00:00:00', sync_id = 'p1'"),
    QStringLiteral("update items set created_by = 'vydavatel', created_on = '2019-06-01 00:00:00', layer = 65, "
                   "sync_id = src, type = replace(type, 'picture', 'image')"),
    QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, pen_color, "
                   "pen_width, created_by, created_on, sync_id) select min(id), 'rect', 40, 40, 60, 60, 65, "
                   "'#ffc02020', '#ffc02020', 0, 'vydavatel', '2019-06-01 00:00:00', 'barva' from pages"),
    QStringLiteral("insert into questions(text, item_id, created_by, created_on, sync_id) select 'Kolik je 2+2?', "
                   "id, 'vydavatel', '2019-06-01 00:00:00', 'q1' from items where sync_id = 'barva'"),
    QStringLiteral("insert into answers(quest_id, ord, text, right, created_by, created_on, sync_id) select id, 1, "
                   "'čtyři', 1, 'vydavatel', '2019-06-01 00:00:00', 'a1' from questions where sync_id = 'q1'"),
};

// The labels of the main page strip's cells as the window reports them
// ("label@x,y,w,h" entries; "*" marks the highlighted one).
QString titleupdateprogramStrip(const QMap<QString, QString> &state)
{
    QStringList labels;
    for (const QString &entry : state.value(QStringLiteral("pageScroll")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        labels << entry.section(QLatin1Char('@'), 0, 0);
    return labels.join(QLatin1Char(' '));
}

} // namespace

class TestTitleUpdateProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    QString m_www;
    QString m_build;
    QString m_store;
    QString m_tree;
    QString m_program;
    QString m_described;
    std::unique_ptr<zt::test::WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::xtest::RelayedDocumentServer> m_server;
    FixtureTitle m_v1;
    FixtureTitle m_v2;
    FixtureTitle m_workbook;
    QByteArray m_video = zt::test::fixtureBytes(5000, 7);

    QString documents() const { return m_store + QStringLiteral("/documents/"); }
    QString titlePath() const { return documents() + m_v1.relative(); }
    QString dbUrl() const { return QStringLiteral("/documents/") + m_v2.relative(); }

    // Version 1 on the data store as the pupil and the teacher left it: the
    // publisher's rows, the page that version 2 drops, the video, and their
    // own rows.
    void installVersion1()
    {
        QDir(documents()).removeRecursively();
        zt::test::makeFixtureDatabase(m_v1, titlePath());
        QVERIFY(zt::xtest::execStatements(
            titlePath(),
            QStringList(titleupdateprogramPublisherRows)
                << QStringLiteral("insert into pages(ord, name, doc_id, created_by, created_on, sync_id) values(2, "
                                  "'Stará', 1, 'vydavatel', '2019-06-01 00:00:00', 'p2')")
                << QStringLiteral("insert into items(pg_id, type, left, top, width, height, src, layer, created_by, "
                                  "sync_id) select min(id), 'video', 300, 300, 100, 80, 'video/klip.webm', 65, "
                                  "'vydavatel', 'vid' from pages")
                << QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                  "pen_color, pen_width, created_by, created_on, sync_id) select min(id), 'rect', "
                                  "200, 40, 60, 60, 65, '#ff2040c0', '#ff2040c0', 0, 'zak01', "
                                  "'2020-02-01 08:00:00', 'zak' from pages")
                << QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                  "pen_color, pen_width, created_by, created_on, sync_id) select min(id), 'rect', "
                                  "40, 200, 60, 60, 65, '#ff808080', '#ff808080', 0, 'ucitel01', "
                                  "'2020-02-02 08:00:00', 'ucitel' from pages")
                << QStringLiteral("insert into answers(quest_id, ord, text, right, created_by, created_on, "
                                  "sync_id) select id, 2, 'pět', 0, 'ucitel01', '2020-02-03 08:00:00', 'uc-a' "
                                  "from questions where sync_id = 'q1'")
                << QStringLiteral("insert into users(login, passwd, color, role, share) values('ucitel01', '', "
                                  "'#ff808080', 'teacher', 1)")
                << QStringLiteral("insert or ignore into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                  "page_id) values(1, NULL, 'root', 0, 0, 0)")
                << QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, right_part, page_id) select 1, "
                                  "'Kapitola jedna', 1, 0, id from pages where sync_id = 'p1'")));
        for (const zt::test::FixtureFile &file : qAsConst(m_v1.files))
            QVERIFY(zt::xtest::writeFileBytes(documents() + m_v1.folder + QLatin1Char('/') + file.path, file.bytes));
        QVERIFY(zt::xtest::writeFileBytes(documents() + QStringLiteral("ucebnice/video/klip.webm"), m_video));
    }

    // Version 2 on the server: made from the shared rows, then changed, with
    // the given time of its last change.
    void serveVersion2(bool damaged, const QString &updatedOn = QStringLiteral("2030-01-23 10:45:12"))
    {
        zt::test::makeFixtureDatabase(m_v2, m_build + QStringLiteral("/v2.zt"));
        QVERIFY(zt::xtest::execStatements(
            m_build + QStringLiteral("/v2.zt"),
            QStringList(titleupdateprogramPublisherRows)
                << QStringLiteral("update documents set updated_on = '%1', assoc_zt_file = "
                                  "'documents/sesit/sesit_PS.zt'")
                       .arg(updatedOn)
                << QStringLiteral("update items set brush_color = '#ff20c040', pen_color = '#ff20c040' where "
                                  "sync_id = 'barva'")
                << QStringLiteral("update questions set text = 'Kolik je 3+3?' where sync_id = 'q1'")
                << QStringLiteral("insert into pages(ord, name, doc_id, created_by, created_on, sync_id) values(2, "
                                  "'Nová', 1, 'vydavatel', '2030-01-01 00:00:00', 'p3')")
                << QStringLiteral("insert or ignore into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                  "page_id) values(1, NULL, 'root', 0, 0, 0)")
                << QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, right_part, page_id) select 1, "
                                  "'Kapitola jedna (nová)', 1, 0, id from pages where sync_id = 'p1'")));
        m_v2.database = damaged ? QByteArray(zt::xtest::fileBytes(m_build + QStringLiteral("/v2.zt")).size(), 'g')
                                : zt::xtest::fileBytes(m_build + QStringLiteral("/v2.zt"));
        zt::test::serveFixtureTitle(m_www, m_v2, {m_workbook});
    }

    // Whether the screen shows a solid square of the colour, 20 pixels or
    // more (a rectangle of the page, not a toolbar icon), within the time.
    static bool shownSquare(XClient &x, const QColor &colour, int timeoutMs = 15000)
    {
        const auto near = [&colour](QRgb pixel) {
            return qAbs(qRed(pixel) - colour.red()) < 10 && qAbs(qGreen(pixel) - colour.green()) < 10
                   && qAbs(qBlue(pixel) - colour.blue()) < 10;
        };
        const auto found = [&] {
            const QImage screen = x.grabScreen().convertToFormat(QImage::Format_RGB32);
            for (int top = 0; top + 20 <= screen.height(); top += 4) {
                for (int left = 0; left + 20 <= screen.width(); left += 4) {
                    bool solid = true;
                    for (int y = top; solid && y < top + 20; ++y)
                        for (int x0 = left; solid && x0 < left + 20; ++x0)
                            solid = near(screen.pixel(x0, y));
                    if (solid)
                        return true;
                }
            }
            return false;
        };
        return zt::xtest::waitUntil(found, timeoutMs);
    }

    unsigned long front(XClient &x, const QString &title, const QString &line)
    {
        const QStringList shown = waitForDescribedFront(m_described, line, 30000);
        if (!shown.contains(line)) {
            qWarning() << "waited for" << title << line << "in front:" << shown;
            zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-missing.png"));
            return 0;
        }
        return describedWindow(x, m_described, title);
    }

    // The dialog titled title in front with the line, answered with the key;
    // false when it did not come.
    bool answerFront(XClient &x, Keyboard &keys, const QString &title, const QString &line,
                     unsigned long key = XK_Return)
    {
        const unsigned long dialog = front(x, title, line);
        if (dialog)
            keys.press(dialog, key);
        return dialog != 0;
    }

    // "Nová verze titulu" answered Yes, then its notice of the download;
    // false when one did not come.
    bool acceptUpdate(XClient &x, Keyboard &keys)
    {
        if (!answerFront(x, keys, QStringLiteral("Nová verze titulu"),
                         QStringLiteral("Je k dispozici aktualizace titulu. Přejete si ji nyní provést?"))) {
            qWarning("no question about the new version");
            return false;
        }
        if (!answerFront(x, keys, QStringLiteral("Nová verze titulu"),
                         QStringLiteral("Stahování bude v panelu indikováno zelenou šipkou.<br/> Po jeho dokočení "
                                        "bude aktualizace titulu spuštěna.<br/> "))) {
            qWarning("no notice of the download");
            return false;
        }
        return true;
    }

    // Starts the program on the title and signs the pupil in through the chooser.
    bool startAsPupil(XClient &x, Keyboard &keys, QProcess &program, const QString &tag)
    {
        freshChannels(tag);
        m_described = describedPath();
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), titlePath()}, probePath, commandsPath, m_program))
            return false;
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        if (!chooser)
            return false;
        // "Jiný uživatel" is the first row of a fresh computer's list.
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        return !list.isEmpty() && zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30))
               && typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                                zt::test::fixture::pupil.signIn)
               && typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                                zt::test::fixture::pupil.password)
               && clickNamed(x, QStringLiteral("butLogin"));
    }

    // Starts the program on the title as the anonymous user (nobody asked to sign in).
    bool startPlain(QProcess &program, const QString &tag)
    {
        freshChannels(tag);
        m_described = describedPath();
        zt::xtest::startWithAccountChooser = false;
        const bool started =
            zt::xtest::startStaged(program, {QStringLiteral("-d"), titlePath()}, probePath, commandsPath, m_program);
        zt::xtest::startWithAccountChooser = true;
        return started;
    }

    // "Nová verze titulu" answered Yes, then its notice; the progress window
    // of the download while the relay holds the database, then released.
    // reshow: the window closed and shown again by the panel's download button.
    void startUpdate(XClient &x, Keyboard &keys, const QString &shot, bool reshow = false)
    {
        zt::test::FaultRelay::Faults hold;
        hold.holdHeadUntilReleased = true;
        m_server->setFaults(dbUrl(), hold);
        QVERIFY(acceptUpdate(x, keys));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stahování aktualizace titulu")),
                 "no progress window of the download");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, shot);
        if (reshow) {
            // Closed, it only hides; the panel's green arrow shows it again
            // (the window fitted to the screen has the room for the button).
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ucebnice.zt"), 20000);
            QVERIFY(window && x.fitToScreenAsAsked(window));
            const QList<unsigned long> shown = x.findWindows(QStringLiteral("Stahování aktualizace titulu"));
            QVERIFY(!shown.isEmpty() && x.requestClose(shown.last()));
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Stahování aktualizace titulu")));
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-hidden.png"));
            // The arrow the notice names is green.
            const QRect arrow = locateOnScreen(QStringLiteral("quickLaunch_actionDownload"));
            QVERIFY(!arrow.isEmpty());
            QVERIFY2(!zt::xtest::findColour(x.grabScreen().copy(arrow), QColor(30, 160, 50), 12).isEmpty(),
                     "the download arrow is not green");
            QVERIFY(clickNamed(x, QStringLiteral("quickLaunch_actionDownload")));
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stahování aktualizace titulu")),
                     "the download button did not show the progress again");
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-reshown.png"));
        }
        m_server->setFaults(dbUrl(), zt::test::FaultRelay::Faults());
        m_server->releaseHeld();
        QVERIFY2(answerFront(x, keys, QStringLiteral("Aktualizace stažena"),
                             QStringLiteral(" Aktualizace titulu byla stažena a nyní bude spuštěna. Její aplikace "
                                            "může trvat delší dobu... ")),
                 "no notice that the update came");
    }

    void quit(XClient &x, Keyboard &keys, QProcess &program)
    {
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
    }

    // Rows of the title that are the same whatever version the publisher's are.
    void checkUsersRows()
    {
        const QString title = titlePath();
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral(
                                                     "select created_by || ':' || left || ',' || top || ':' || "
                                                     "brush_color || ':' || created_on as v from items where "
                                                     "created_by <> 'vydavatel' order by sync_id")),
                 QStringList({QStringLiteral("ucitel01:40,200:#ff808080:2020-02-02 08:00:00"),
                              QStringLiteral("zak01:200,40:#ff2040c0:2020-02-01 08:00:00")}));
        QCOMPARE(titleupdateprogramColumn(
                     title, QStringLiteral("select a.created_by || ':' || a.text || ':' || a.right || ':' || "
                                           "q.sync_id as v from answers a left join questions q on q.id = "
                                           "a.quest_id order by a.sync_id")),
                 QStringList({QStringLiteral("vydavatel:čtyři:1:q1"), QStringLiteral("ucitel01:pět:0:q1")}));
        // Both users' items still lie on the publisher's first page.
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select p.sync_id as v from items i join pages p on "
                                                                "p.id = i.pg_id where i.created_by <> 'vydavatel'")),
                 QStringList({QStringLiteral("p1"), QStringLiteral("p1")}));
    }

    // No temporary database is left in the work folder beside the titles.
    QStringList temporaries() const
    {
        QStringList found;
        QDirIterator it(documents() + QStringLiteral("temp"), QDir::Files | QDir::Hidden);
        while (it.hasNext())
            found << it.next();
        return found;
    }

private slots:
    void initTestCase()
    {
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_build = TestEnv::freshDir(QStringLiteral("build"));
        m_v1.folder = m_v2.folder = QStringLiteral("ucebnice");
        m_v1.file = m_v2.file = QStringLiteral("ucebnice.zt");
        m_v1.name = m_v2.name = QStringLiteral("Učebnice");
        const zt::test::FixtureFile kept{QStringLiteral("images/a.png"), QStringLiteral("picture"),
                                         zt::test::fixtureBytes(3000, 2)};
        m_v1.files = {kept};
        m_v2.files = {kept,
                      {QStringLiteral("images/nova.png"), QStringLiteral("picture"), zt::test::fixtureBytes(4000, 3)},
                      {QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")}};
        m_workbook.folder = QStringLiteral("sesit");
        m_workbook.file = QStringLiteral("sesit_PS.zt");
        m_workbook.files = {
            {QStringLiteral("swf/w1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>w1</html>")}};
        zt::test::makeFixtureDatabase(m_workbook, m_build + QStringLiteral("/sesit_PS.zt"));
        zt::test::serveFixtureTitle(m_www, m_workbook);

        // The service knows the pupil and announces version 2 of the title
        // (its own time stamp, so that the updated title is not asked about again).
        m_standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        zt::test::installFixtureAccounts(*m_standIn);
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const zt::test::WebServiceStandIn::Call &call) {
            QList<QByteArray> answers;
            for (const QString &asked : zt::decodeTextList(call.arguments.value(0)))
                answers << (asked.startsWith(QStringLiteral("ucebnice/")) ? QByteArray("20300123#104512")
                                                                          : QByteArray());
            return zt::encodeFields(answers, 5);
        });
        m_server.reset(new zt::xtest::RelayedDocumentServer(m_www));
        m_server->nginx().addServerLines(m_standIn->nginxLocation());
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        m_tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = m_server->programTree(m_tree, m_store,
                                          {"serviceHost=127.0.0.1:" + QByteArray::number(m_server->nginx().port())});
        QVERIFY(!m_program.isEmpty());
        zt::xtest::startWithAccountChooser = true;
    }

    void init() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config")))); }

    void cleanupTestCase()
    {
        zt::xtest::startWithAccountChooser = false;
        m_server.reset();
    }

    void updateKeepsThePupilsAndTeachersWork()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1();
        serveVersion2(false);
        QProcess program;
        QVERIFY(startAsPupil(x, keys, program, QStringLiteral("update")));
        startUpdate(x, keys, QStringLiteral("titleupdate-download.png"), true);
        if (QTest::currentTestFailed())
            return;

        // The new picture is not a base file: "hned" fetches it now.
        const unsigned long level =
            front(x, QStringLiteral("Aktualizace"), QStringLiteral("hned"));
        QVERIFY2(level, "no question how to fetch the new files");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-choice.png"));
        QVERIFY(clickIndicator(x, QStringLiteral("rbNow")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nové pracovní sešity"),
                             QStringLiteral("Upgrade proběhl úspěšně. Budou staženy nové pracovní sešity...")),
                 "no notice of the new workbook");
        const QString workbookPath = documents() + m_workbook.relative();
        QVERIFY2(zt::xtest::waitUntil([&] { return zt::xtest::fileBytes(workbookPath) == m_workbook.database; }),
                 "the workbook did not come");

        // The window shows the new version's rectangle and the pupil's own.
        QVERIFY2(shownSquare(x, titleupdateprogramGreen), "the new rectangle is not shown");
        QVERIFY2(shownSquare(x, titleupdateprogramBlue), "the pupil's item is not shown");
        QVERIFY2(!shownSquare(x, titleupdateprogramRed, 0), "the old rectangle is still shown");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-updated.png"));
        // The teacher's layer is still offered, and the title has version 2's two pages.
        const QMap<QString, QString> updated = stateWhen([](const QMap<QString, QString> &state) {
            return state.value(QStringLiteral("userLayers")).split(QLatin1Char(',')).contains(QStringLiteral("ucitel01"))
                   && state.value(QStringLiteral("pageCount")) == QLatin1String("2");
        });
        QVERIFY2(updated.value(QStringLiteral("userLayers")).split(QLatin1Char(',')).contains(QStringLiteral("ucitel01")),
                 qPrintable(updated.value(QStringLiteral("userLayers"))));
        QCOMPARE(updated.value(QStringLiteral("pageCount")), QStringLiteral("2"));
        // The navigation panel names the first page's chapter as version 2 calls it.
        const QString renamed = QStringLiteral("Kapitola jedna (nová)");
        const QString shownName = QStringLiteral("&nbsp;") + renamed;
        QCOMPARE(stateWhen([&shownName](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("chapterName")) == shownName;
                 }).value(QStringLiteral("chapterName")),
                 shownName);
        const QString media = documents() + QStringLiteral("ucebnice/");
        QVERIFY(zt::xtest::waitUntil([&] {
            return zt::xtest::fileBytes(media + QStringLiteral("swf/e1/swfplay.html")) == "<html>e1</html>";
        }));
        // The upgraded title is saved: its window's title bears no mark of
        // unsaved work, whatever page previews are written after it.
        zt::xtest::waitForStillScreen(x);
        QCOMPARE(stateNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - ucebnice.zt"));
        quit(x, keys, program);
        // The first page's stored preview is not the old version's picture
        // (the red rectangle): the page strip shows the title as it now is.
        const QList<QVariantMap> previews = zt::xtest::readRows(
            titlePath(), QStringLiteral("select r.pixmap as v from page_previews r join pages p on p.id = r.page_id "
                                        "where p.sync_id = 'p1'"));
        for (const QVariantMap &row : previews) {
            QImage preview;
            QVERIFY(preview.loadFromData(zt::blobFromText(row.value(QStringLiteral("v")).toString())));
            QVERIFY2(zt::xtest::findColour(preview, titleupdateprogramRed, 12).isEmpty(),
                     "the page's preview still shows version 1");
        }

        // Started again (nobody asked to sign in): the title is version 2,
        // and nothing is asked about it.
        QProcess again;
        QVERIFY(startPlain(again, QStringLiteral("again")));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("document")), titlePath());
        QVERIFY2(shownSquare(x, titleupdateprogramGreen), "the new rectangle is not shown");
        QCOMPARE(stateNow().value(QStringLiteral("titleUpdate")).left(1), QStringLiteral("0"));
        quit(x, keys, again);

        const QString title = titlePath();
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select updated_on || '|' || assoc_zt_file as v from "
                                                                "documents")),
                 QStringList(QStringLiteral("2030-01-23 10:45:12|documents/sesit/sesit_PS.zt")));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select sync_id as v from pages order by ord")),
                 QStringList({QStringLiteral("p1"), QStringLiteral("p3")}));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select sync_id || ':' || ifnull(brush_color, '') as "
                                                                "v from items where created_by = 'vydavatel' "
                                                                "order by sync_id")),
                 QStringList({QStringLiteral("barva:#ff20c040"), QStringLiteral("images/a.png:"),
                              QStringLiteral("images/nova.png:"), QStringLiteral("swf/e1/swfplay.html:")}));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select text as v from questions")),
                 QStringList(QStringLiteral("Kolik je 3+3?")));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select desc as v from chapters where parent_id > 0")),
                 QStringList(renamed));
        checkUsersRows();
        // The new picture with its listed MD5, the video only version 1 used gone.
        QCOMPARE(zt::test::fixtureMd5(zt::xtest::fileBytes(media + QStringLiteral("images/nova.png"))),
                 zt::test::fixtureMd5(m_v2.files.at(1).bytes));
        QVERIFY(QFileInfo::exists(media + QStringLiteral("images/a.png")));
        QVERIFY(!QFileInfo::exists(media + QStringLiteral("video/klip.webm")));
        QCOMPARE(temporaries(), QStringList());
    }

    // Version 2 changed a picture the page shows, and the user leaves the
    // files for later: the old copy does not stay, the page fetches the new one.
    void changedPictureComesWhenFilesAreLeftForLater()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QList<zt::test::FixtureFile> served = m_v2.files;
        m_v2.files[0].bytes = zt::test::fixtureBytes(3000, 5);
        const QByteArray changed = m_v2.files.at(0).bytes;
        struct Restore {
            FixtureTitle &title;
            QList<zt::test::FixtureFile> files;
            ~Restore() { title.files = files; }
        } restore{m_v2, served};
        installVersion1();
        serveVersion2(false);
        QProcess program;
        QVERIFY(startAsPupil(x, keys, program, QStringLiteral("later")));
        startUpdate(x, keys, QStringLiteral("titleupdate-later-download.png"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(front(x, QStringLiteral("Aktualizace"), QStringLiteral("hned")),
                 "no question how to fetch the new files");
        QVERIFY(clickIndicator(x, QStringLiteral("rbLater")));
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-later-choice.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nové pracovní sešity"),
                             QStringLiteral("Upgrade proběhl úspěšně. Budou staženy nové pracovní sešity..."),
                             XK_Escape),
                 "no notice of the new workbook");
        const QString picture = documents() + QStringLiteral("ucebnice/images/a.png");
        QVERIFY2(zt::xtest::waitUntil([&] { return zt::xtest::fileBytes(picture) == changed; }),
                 "the page does not have version 2's picture");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-later-updated.png"));
        quit(x, keys, program);
        QCOMPARE(zt::xtest::fileBytes(picture), changed);
    }

    // A second instance on the same title: its update is refused before
    // anything is downloaded, since the first one holds the title open.
    void titleOpenInAnotherInstanceIsRefused()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1();
        serveVersion2(false);
        const QString question = QStringLiteral("Je k dispozici aktualizace titulu. Přejete si ji nyní provést?");
        QProcess first;
        QVERIFY(startPlain(first, QStringLiteral("first")));
        const QString firstProbe = probePath;
        const QString firstCommands = commandsPath;
        // Not now: the first instance keeps the title open.
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nová verze titulu"), question, XK_Escape),
                 "the first instance did not ask");
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("document")), titlePath());
        const int firstCommandsSent = commandsSent;
        QProcess second;
        QVERIFY(startPlain(second, QStringLiteral("second")));
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nová verze titulu"), question),
                 "the second instance did not ask");
        const unsigned long refused =
            front(x, QStringLiteral("Chyba"),
                  QStringLiteral("Soubor %1 je otevřen v jiném programu. Zavřete ho tam a zkuste to znovu.")
                      .arg(titlePath()));
        QVERIFY2(refused, "the update was not refused");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-held-elsewhere.png"));
        keys.press(refused, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        QCOMPARE(stateNow().value(QStringLiteral("titleUpdate")).left(1), QStringLiteral("1"));
        QCOMPARE(temporaries(), QStringList());
        quit(x, keys, second);
        probePath = firstProbe;
        commandsPath = firstCommands;
        commandsSent = firstCommandsSent;
        quit(x, keys, first);
        QCOMPARE(titleupdateprogramColumn(titlePath(), QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2020-01-01 00:00:00")));
    }

    // The update offered and put off: the quick-launch panel shows
    // "Aktualizace" in full, and on the 1280 px screen the page strip of a
    // title of eight pages still shows all eight.
    void offeredUpdateLeavesTheStripItsPages()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1();
        serveVersion2(false);
        QStringList pages;
        for (int ord = 3; ord <= 8; ++ord)
            pages << QStringLiteral("insert into pages(ord, name, doc_id, created_by, created_on, sync_id) values(%1, "
                                    "'Strana %1', 1, 'vydavatel', '2019-06-01 00:00:00', 'p%1')")
                         .arg(ord);
        QVERIFY(zt::xtest::execStatements(titlePath(), pages));
        QProcess program;
        QVERIFY(startPlain(program, QStringLiteral("strip")));
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nová verze titulu"),
                             QStringLiteral("Je k dispozici aktualizace titulu. Přejete si ji nyní provést?"),
                             XK_Escape),
                 "the update was not offered");
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("document")), titlePath());
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ucebnice.zt"), 20000);
        QVERIFY(window && x.fitToScreenAsAsked(window));
        const QRect update = locateOnScreen(QStringLiteral("quickLaunch_actionActualize"));
        QVERIFY2(!update.isEmpty(), "no \"Aktualizace\" button");
        QVERIFY(update.width() >= 158 && update.right() < x.grabScreen().width());
        const QString all = QStringLiteral("*1 2 3 4 5 6 7 8");
        const QMap<QString, QString> shown =
            stateWhen([&](const QMap<QString, QString> &state) { return titleupdateprogramStrip(state) == all; });
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-offered-strip.png"));
        QCOMPARE(titleupdateprogramStrip(shown), all);
        QCOMPARE(stateNow().value(QStringLiteral("titleUpdate")).left(1), QStringLiteral("1"));
        // "Aktualizace" asks before it fetches; Cancel keeps the update offered.
        QVERIFY(zt::xtest::clickOnScreen(x, update.center()));
        const unsigned long asked =
            front(x, QStringLiteral("Nová verze titulu"), QStringLiteral("Bude stažena nová verze titulu."));
        QVERIFY2(asked, "\"Aktualizace\" did not ask");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-asked.png"));
        keys.press(asked, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Nová verze titulu")));
        QCOMPARE(stateNow().value(QStringLiteral("titleUpdate")).left(1), QStringLiteral("1"));
        QVERIFY(x.findWindows(QStringLiteral("Stahování aktualizace titulu")).isEmpty());
        quit(x, keys, program);
        QCOMPARE(titleupdateprogramColumn(titlePath(), QStringLiteral("select count(*) as v from pages")),
                 QStringList(QStringLiteral("8")));
    }

    // The data store's work folder on a disk that is full: "Aktualizace"
    // says that the downloaded data could not be written and why, in Czech,
    // and the title stays version 1 with every row.
    void aFullDataStoreIsNamedAndTheTitleKept()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1();
        serveVersion2(false);
        const QString work = documents() + QStringLiteral("temp");
        QVERIFY(QDir().mkpath(work));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(work, "size=1m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        const QString filler = work + QStringLiteral("/vypln");
        zt::test::fillDisk(filler);

        QProcess program;
        QVERIFY(startPlain(program, QStringLiteral("full")));
        QVERIFY(acceptUpdate(x, keys));
        const unsigned long failed = zt::xtest::waitForDialog(x, QStringLiteral("Chyba aktualizace"));
        QVERIFY2(failed, "no message that the update failed");
        const QString said =
            answeredLines("describe-modal", QStringLiteral("full-disk.txt")).join(QLatin1Char('|'));
        QVERIFY2(said.contains(QStringLiteral("Chyba při zapisování stahovaných dat. Disk se složkou \"%1\" je plný. "
                                              "Uvolněte na něm místo")
                                   .arg(work)),
                 qPrintable(said));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-full-disk.png"));
        keys.press(failed, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba aktualizace")));
        // The title as it was, its update still offered.
        QVERIFY2(shownSquare(x, titleupdateprogramRed), "the old rectangle is not shown");
        QCOMPARE(stateNow().value(QStringLiteral("titleUpdate")).left(1), QStringLiteral("1"));
        quit(x, keys, program);

        QVERIFY(QFile::remove(filler));
        QCOMPARE(temporaries(), QStringList());
        QCOMPARE(titleupdateprogramColumn(titlePath(), QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2020-01-01 00:00:00")));
        QCOMPARE(titleupdateprogramColumn(titlePath(), QStringLiteral("select sync_id as v from pages order by ord")),
                 QStringList({QStringLiteral("p1"), QStringLiteral("p2")}));
        checkUsersRows();
    }

    // A downloaded version changed no later than the title on the disk is
    // refused with both times under "Chyba"; the title stays as it was and the
    // download is gone.
    void updateNoNewerIsRefused()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1();
        serveVersion2(false, QStringLiteral("2020-01-01 00:00:00"));
        QProcess program;
        QVERIFY(startAsPupil(x, keys, program, QStringLiteral("same-time")));
        startUpdate(x, keys, QStringLiteral("titleupdate-same-time-download.png"));
        if (QTest::currentTestFailed())
            return;
        const unsigned long refused = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(refused, "no refusal of the update that is not newer");
        const QStringList said = answeredLines("describe-modal", QStringLiteral("same-time.txt"));
        // The box's lines as one (its line breaks read as blanks).
        QVERIFY2(said.contains(QStringLiteral("Aktualizace neproběhne, protože stažená databáze není novější než "
                                              "stávající. Čas změny stávající databáze: 2020-01-01 00:00:00 Čas "
                                              "změny stažené databáze: 2020-01-01 00:00:00")),
                 qPrintable(said.join(QLatin1Char('|'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-same-time.png"));
        keys.press(refused, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        QVERIFY2(shownSquare(x, titleupdateprogramRed), "the old rectangle is not shown");
        QVERIFY2(shownSquare(x, titleupdateprogramBlue), "the pupil's item is not shown");
        QCOMPARE(temporaries(), QStringList());
        quit(x, keys, program);

        const QString title = titlePath();
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select sync_id as v from pages order by ord")),
                 QStringList({QStringLiteral("p1"), QStringLiteral("p2")}));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select brush_color as v from items where sync_id = "
                                                                "'barva'")),
                 QStringList(QStringLiteral("#ffc02020")));
        checkUsersRows();
    }

    void damagedUpdateLeavesVersion1()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1();
        serveVersion2(true);
        QProcess program;
        QVERIFY(startAsPupil(x, keys, program, QStringLiteral("damaged")));
        startUpdate(x, keys, QStringLiteral("titleupdate-damaged-download.png"));
        if (QTest::currentTestFailed())
            return;
        const unsigned long refused = front(x, QStringLiteral("Chybná databáze"),
                                            QStringLiteral("Nepodařilo se otevřít databázi s aktualizací titulu."));
        QVERIFY2(refused, "no refusal of the damaged update");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleupdate-damaged.png"));
        keys.press(refused, XK_Return);
        QVERIFY2(shownSquare(x, titleupdateprogramRed), "the old rectangle is not shown");
        QVERIFY2(shownSquare(x, titleupdateprogramBlue), "the pupil's item is not shown");
        QCOMPARE(temporaries(), QStringList());
        quit(x, keys, program);

        // Started again: version 1, whose update is still offered.
        QProcess again;
        QVERIFY(startPlain(again, QStringLiteral("damaged-again")));
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nová verze titulu"),
                             QStringLiteral("Je k dispozici aktualizace titulu. Přejete si ji nyní provést?"),
                             XK_Escape),
                 "version 1 was not offered its update again");
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("document")), titlePath());
        QVERIFY2(shownSquare(x, titleupdateprogramRed), "the old rectangle is not shown");
        quit(x, keys, again);

        const QString title = titlePath();
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2020-01-01 00:00:00")));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select sync_id as v from pages order by ord")),
                 QStringList({QStringLiteral("p1"), QStringLiteral("p2")}));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select sync_id || ':' || ifnull(brush_color, '') as "
                                                                "v from items where created_by = 'vydavatel' "
                                                                "order by sync_id")),
                 QStringList({QStringLiteral("barva:#ffc02020"), QStringLiteral("images/a.png:"), QStringLiteral("vid:")}));
        QCOMPARE(titleupdateprogramColumn(title, QStringLiteral("select text as v from questions")),
                 QStringList(QStringLiteral("Kolik je 2+2?")));
        checkUsersRows();
        QCOMPARE(zt::xtest::fileBytes(documents() + QStringLiteral("ucebnice/video/klip.webm")), m_video);
        QVERIFY(!QFileInfo::exists(documents() + QStringLiteral("ucebnice/images/nova.png")));
    }
};

ZT_TEST_MAIN(TestTitleUpdateProgram)
#include "tst_titleupdateprogram.moc"
