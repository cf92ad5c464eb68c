// test-needs: xvfb
// The staged program on the network, against nginx over TLS with the test CA
// (named by ZT_EXTRA_CA_FILE, zt.ini's webSite pointing at nginx): a network
// video gets its chapters from the ".vtt" beside it, fetched once; the About
// box shows the change list from the product web site inside its tab
// "Aktualizace" instead of the link (its Czech letters written as bytes of
// code page 1250 and as Unicode escapes after "uc1"), and with nginx stopped
// it keeps the link and says nothing. Opening a title asks the web-service stand-in (behind the
// same nginx) once whether a newer version exists, shows the quick-launch
// panel's update action for it, asks nothing more within the run for the
// titles it knows, and opens titles without a wait once the service is down or
// nginx is gone. The connection test against a service that refuses the
// connection shows "Chyba spojení" with its hints and the FAQ line.

#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/nginxserver.h"
#include "support/serverprocess.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"
#include "net/service/fieldencoding.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// A change list as the web site keeps it: a small RTF document.
const char networkprogramChanges[] =
    "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\uc1 Novinky sestaven\\'ed 3120\\par "
    "Opraveno ukl\\u225?d\\u225?n\\u237? n\\'e1hledu\\par}";

const char networkprogramChapters[] = "WEBVTT\n\n00:00.000 --> 00:02.000\nÚvod\n\n00:02.500 --> 00:04.000\n"
                                      "Střed\n\n00:04.000 --> 00:06.000\nZávěr\n";

bool networkprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestNetworkProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    std::unique_ptr<zt::test::NginxServer> m_nginx;
    std::unique_ptr<zt::test::WebServiceStandIn> m_standIn;
    QString m_program;
    QString m_store;
    QString m_described;

    // A title of the data store whose installed version is 2019-05-07 08:30:00.
    QString makeTitle(const QString &name)
    {
        const QString path = m_store + QStringLiteral("/documents/") + name + QLatin1Char('/') + name + ".zt";
        QDir().mkpath(QFileInfo(path).absolutePath());
        zt::test::writeEmptyDocument(path, name);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("title"));
        db.setDatabaseName(path);
        bool ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("update documents set updated_on = '2019-05-07 08:30:00'"));
        db.close();
        q = QSqlQuery();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("title"));
        return ok ? path : QString();
    }

    // The titles asked by each chkTitleListUpdate the stand-in got.
    QList<QStringList> titleChecks() const
    {
        QList<QStringList> checks;
        for (const auto &call : m_standIn->callsOf(QStringLiteral("chkTitleListUpdate")))
            checks << zt::decodeTextList(call.arguments.value(0));
        return checks;
    }

    // The checks the stand-in got, once there are count of them (or after 20 s).
    int waitForChecks(int count) const
    {
        for (int waited = 0; waited < 20000 && titleChecks().size() < count; waited += 50)
            QThread::msleep(50);
        return titleChecks().size();
    }

    bool startOn(QProcess &program, XClient &x, const QString &path, const QString &tag)
    {
        probePath = TestEnv::freshDir(tag + QStringLiteral("-probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(tag + QStringLiteral("-commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, m_program)
            || zt::xtest::waitForShownPage(probePath).isEmpty())
            return false;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(), 20000);
        // Fitted to the screen as a teacher's window is, so that the quick-launch
        // panel has the room for its buttons.
        return window && x.fitToScreenAsAsked(window);
    }

    // The question after opening a title with a newer version, answered No
    // (Escape), once it has gone.
    bool declineTitleUpdate(XClient &x, Keyboard &keys)
    {
        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Nová verze titulu"));
        if (!question)
            return false;
        keys.press(question, XK_Escape);
        return zt::xtest::waitUntilGone(x, QStringLiteral("Nová verze titulu"));
    }

    // "Soubor › Otevřít..." with the path typed into the dialog.
    bool openThroughDialog(XClient &x, Keyboard &keys, const QString &path)
    {
        command("invoke on_actionOpenFile_triggered");
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Otevření souboru Quorvanu"));
        if (!dialog)
            return false;
        keys.type(dialog, path);
        keys.press(dialog, XK_Return);
        const QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return s.value(QStringLiteral("document")) == path; });
        return state.value(QStringLiteral("document")) == path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        // A newer version of every title asked about.
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const zt::test::WebServiceStandIn::Call &call) {
            QList<QByteArray> answers;
            for (int i = 0; i < zt::decodeTextList(call.arguments.value(0)).size(); ++i)
                answers << QByteArray("21000123#104512");
            return zt::encodeFields(answers, 5);
        });
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QVERIFY(networkprogramWrite(www + QStringLiteral("/setups/changes.rtf"), networkprogramChanges));
        QVERIFY(networkprogramWrite(www + QStringLiteral("/video/klip.vtt"), networkprogramChapters));
        m_nginx.reset(new zt::test::NginxServer(www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        // A program tree of the test's own whose web site is nginx.
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, m_store);
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nwebSite=" + m_nginx->url(QStringLiteral("/quorvane")).toUtf8() + "\r\nserviceHost=127.0.0.1:"
                  + QByteArray::number(m_nginx->port()) + "\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        qputenv("ZT_TEST_TRANSFER_TIMEOUT_MS", "2000");
    }

    void titleUpdateCheck()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString first = makeTitle(QStringLiteral("titulA"));
        const QString second = makeTitle(QStringLiteral("titulB"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        // The stand-in announces a newer version: one check with the title's
        // key and version, the question "Nová verze titulu" (answered No), and
        // the update action shows, enabled.
        QProcess program;
        QVERIFY(startOn(program, x, first, QStringLiteral("update")));
        QVERIFY(declineTitleUpdate(x, keys));
        QMap<QString, QString> state =
            stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("titleUpdate")) == "1/1/1"; });
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("network-title-update.png"));
        QCOMPARE(state.value(QStringLiteral("titleUpdate")), QStringLiteral("1/1/1"));
        QCOMPARE(titleChecks(), QList<QStringList>({{"titulA/titulA.zt#20190507083000"}}));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("network-title-update.png"));

        // Another title: one request for both; the first one again: none.
        QVERIFY(openThroughDialog(x, keys, second));
        QCOMPARE(waitForChecks(2), 2);
        QCOMPARE(titleChecks().last().size(), 2);
        QVERIFY(declineTitleUpdate(x, keys));
        QVERIFY(stateWhen([](const QMap<QString, QString> &s) {
                    return s.value(QStringLiteral("titleUpdate")) == "1/1/1";
                }).value(QStringLiteral("titleUpdate")) == QLatin1String("1/1/1"));
        QVERIFY(openThroughDialog(x, keys, first));
        QVERIFY(declineTitleUpdate(x, keys));
        QVERIFY(stateWhen([](const QMap<QString, QString> &s) {
                    return s.value(QStringLiteral("titleUpdate")) == "1/1/1";
                }).value(QStringLiteral("titleUpdate")) == QLatin1String("1/1/1"));
        QCOMPARE(titleChecks().size(), 2);
        program.terminate();
        QVERIFY(program.waitForFinished(20000));

        // A silent service: the check of the first opening times out with no
        // dialog and marks the service down; the next title opens unasked.
        m_standIn->clearLog();
        m_standIn->setFault(zt::test::WebServiceStandIn::Fault::NoAnswer);
        QProcess silent;
        QVERIFY(startOn(silent, x, first, QStringLiteral("silent")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));
        QVERIFY(waitForChecks(1) >= 1);
        // The check runs in the background once the page is shown: the next
        // title is opened once it has ended.
        QCOMPARE(stateWhen([](const QMap<QString, QString> &s) {
                     return s.value(QStringLiteral("openingWork")) == QLatin1String("0");
                 }, 60000).value(QStringLiteral("openingWork")),
                 QStringLiteral("0"));
        const int asked = titleChecks().size();
        QVERIFY(openThroughDialog(x, keys, second));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));
        QCOMPARE(titleChecks().size(), asked);
        QCOMPARE(stateNow().value(QStringLiteral("titleUpdate")).left(1), QStringLiteral("0"));
        silent.terminate();
        QVERIFY(silent.waitForFinished(20000));
        m_standIn->setFault(zt::test::WebServiceStandIn::Fault::None);
    }

    void chaptersAndChangeList()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));

        // A document whose video lies on the server.
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/sit.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Síť"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
            QVERIFY(q.next());
            const int page = q.value(0).toInt();
            QVERIFY(q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, "
                                             "layer) values(?, 'video2', ?, '', 100, 100, 640, 360, 65)")));
            q.addBindValue(page);
            q.addBindValue(m_nginx->url(QStringLiteral("/video/klip.webm")));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, m_program));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        QVERIFY2(x.waitForWindow(QStringLiteral("Quorvane - sit.zt"), 20000), "no window with the document");

        // The item's chapters are the cues of the ".vtt" on the server, asked once.
        const QString expected = QStringLiteral("0:%C3%9Avod|2500:St%C5%99ed|4000:Z%C3%A1v%C4%9Br");
        // The cues come over the network beside the video's own start, which
        // a loaded machine may hold up for a while.
        const QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return s.value(QStringLiteral("videoChapters")) == expected; },
            60000);
        QCOMPARE(state.value(QStringLiteral("videoChapters")), expected);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/video/klip.vtt")).size(), 1);

        // "O programu" on its tab "Aktualizace": the change list inside the box,
        // the link row gone.
        command("invoke slot_aboutActualisation");
        const QString shown = QStringLiteral("web:changeListView=Novinky sestavení 3120 Opraveno ukládání náhledu");
        QStringList front = waitForDescribedFront(m_described, shown);
        QVERIFY2(front.contains(shown), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY(!front.join(QLatin1Char('\n')).contains(QStringLiteral("Seznam změn")));
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/setups/changes.rtf")).size(), 1);
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("network-about-changes.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));

        // The web site away: the box keeps its link and shows no error.
        m_nginx->stop();
        command("invoke slot_aboutActualisation");
        front = waitForDescribedFront(m_described, QStringLiteral("O aplikaci"));
        QVERIFY(front.contains(QStringLiteral("O aplikaci")));
        // Looked at again and again while the refused request comes back: the
        // link stays and no change list comes.
        for (int look = 0; look < 10; ++look) {
            front = waitForDescribedFront(m_described, QStringLiteral("O aplikaci"));
            QVERIFY2(front.join(QLatin1Char('\n')).contains(QStringLiteral("Seznam změn")),
                     qPrintable(front.join(QLatin1Char('\n'))));
            for (const QString &line : front)
                QVERIFY(!line.startsWith(QStringLiteral("web:changeListView")));
        }
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));

        // A title opens without a dialog and without waiting for the service.
        Keyboard keys;
        const QString title = m_store + QStringLiteral("/documents/titulA/titulA.zt");
        QVERIFY(QFileInfo::exists(title));
        QVERIFY(openThroughDialog(x, keys, title));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));

        program.terminate();
        QVERIFY(program.waitForFinished(20000));
    }

    // "Uživatel › Síť › Test spojení" against a service that refuses the
    // connection: "Chyba spojení" with the sentence, the standing text with
    // the firewall and proxy hints, and the FAQ line led by the program's own
    // information mark at the dialog's icon size; Return (OK) closes it.
    void connectionTestAgainstARefusedService()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString tree = TestEnv::freshDir(QStringLiteral("refused-tree"));
        const QString program = zt::xtest::programTreeWithDataRoot(tree, m_store);
        QVERIFY(!program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nserviceHost=127.0.0.1:" + QByteArray::number(zt::test::ServerProcess::freePort()) + "\r\n");
        ini.close();
        const QString title = makeTitle(QStringLiteral("titulC"));
        QVERIFY(!title.isEmpty());
        const QString saved = m_program;
        m_program = program;
        QProcess zt3;
        const bool started = startOn(zt3, x, title, QStringLiteral("refused"));
        m_program = saved;
        QVERIFY(started);

        // The menu bar's first menu, then Left to the last one, "Uživatel".
        const QRect bar = locateOnScreen(QStringLiteral("menuBar"));
        QVERIFY(!bar.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(bar.left() + 15, bar.center().y())));
        QStringList menu = waitForDescribedFront(m_described, QStringLiteral("popup"));
        for (int step = 0; step < 12 && !menu.contains(QStringLiteral("Síť")); ++step) {
            const QStringList before = menu;
            x.tapKey(XK_Left);
            for (int i = 0; i < 50 && menu == before; ++i)
                menu = waitForDescribedFront(m_described, QStringLiteral("popup"));
        }
        QVERIFY2(menu.contains(QStringLiteral("Síť")), qPrintable(menu.join(QLatin1Char('|'))));
        // "Síť" opens its submenu, whose first entry is "Test spojení".
        QVERIFY(clickNamed(x, QStringLiteral("Síť")));
        for (int i = 0; i < 50 && !menu.contains(QStringLiteral("Test spojení")); ++i)
            menu = waitForDescribedFront(m_described, QStringLiteral("popup"));
        QVERIFY2(menu.contains(QStringLiteral("Test spojení")), qPrintable(menu.join(QLatin1Char('|'))));
        QVERIFY(clickNamed(x, QStringLiteral("Test spojení")));

        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("Chyba spojení"));
        QCOMPARE(front.value(0), QStringLiteral("Chyba spojení"));
        const QString text = front.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("\nVolání serveru skončilo")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Aplikace Quorvane nemá přístup do internetu. Prověřte prosím prostup "
                                              "přes firewall")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Pokud je ve vaší síti proxy server, zadejte ho v konfiguračním "
                                              "souboru zt.ini.")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Často kladené otázky (FAQ)")), qPrintable(text));
        QVERIFY(front.contains(QStringLiteral("OK")));

        // The mark beside the FAQ text: the blue disc of the program's picture,
        // 21 pixels across (its edge blends into the dialog).
        const QRect mark = locateOnScreen(QStringLiteral("labelFAQ1"));
        QVERIFY(!mark.isEmpty());
        const QImage screen = zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("network-connection-error.png"));
        const QRect disc = zt::xtest::findColour(screen.copy(mark), QColor(30, 110, 210));
        QVERIFY2(disc.width() >= 17 && disc.width() <= 21 && disc.height() >= 17 && disc.height() <= 21,
                 qPrintable(QStringLiteral("%1 x %2").arg(disc.width()).arg(disc.height())));

        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Chyba spojení"));
        QVERIFY(dialog);
        keys.press(dialog, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba spojení")));
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("-")).contains(QStringLiteral("-")));
        zt3.terminate();
        QVERIFY(zt3.waitForFinished(20000));
    }
};

ZT_TEST_MAIN(TestNetworkProgram)
#include "tst_networkprogram.moc"
