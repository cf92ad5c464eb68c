// test-needs: xvfb keyring
// The title catalogue of the staged program, signed in as a teacher through
// the account chooser, against the web-service stand-in behind nginx and the
// document server behind the fault relay (the test CA named by
// ZT_EXTRA_CA_FILE, a data store of the test's own). After the sign-in
// "Moje tituly" shows the server's title as a row of its own with its icon
// and "Stáhnout". " Katalog " in "Moje
// tituly" lists the fixture titles (the workbook record not among them); the
// search "cestina" keeps the Czech one. "Stáhnout" on the title opens "Stáhnout titul" with the sizes of the
// base and of the full title; the base is chosen. The action cell shows
// "Stahování  " and then "Zbývá …" while the relay stalls after the first
// chunk of the database; the pause button pauses, the resume goes on with a
// Range request; the shortcut offer is answered, and the row offers
// "Otevřít" (the index under the catalogue lists the title on disk now). The
// catalogue is closed, and the index lists the title, which opens.
// On disk: the database, the stored list and the base files with the listed
// MD5s, no full-level file, and "downloadType" is "base". The window's close
// ends the program.
// Two more starts: "Stáhnout" on the index's server row downloads the base
// through "Stáhnout titul" in the same way; and a catalogue download that the
// relay resets after 64 KiB offers "Chyba stahování, zkusit znovu", whose
// click downloads the title whole. Authoring into the home folder, the
// index's "Stáhnout" asks "Stáhnout titul" after the database, and the
// workbook ticked there comes after the title. A list of 150,001 titles is cut to the
// first 1000, said so, while the window answers. Two titles on the computer
// without a picture show the icons the document server has for them, also
// when the second one's comes first.

#include "support/cataloguestandin.h"
#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"
#include "documentserver.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QThread>
#include <X11/keysym.h>

#include <memory>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

QByteArray titlecatalogueprogramRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One record of the catalogue as the state file lists it.
struct CatalogueRow {
    QString path;
    bool hidden = false;
    int state = 0;
    QString button;
    QString cellText;
    QString download; // the state word in hex, "-" without a download
    QString progress;
    QRect cell;
    QRect pause;
};

QList<CatalogueRow> titlecatalogueprogramRows(const QMap<QString, QString> &probe)
{
    QList<CatalogueRow> rows;
    const int n = probe.value(QStringLiteral("catalogueRows")).toInt();
    for (int k = 0; k < n; ++k) {
        const QStringList f = probe.value(QStringLiteral("catalogueRow%1").arg(k)).split(QLatin1Char('|'));
        if (f.size() < 9)
            continue;
        CatalogueRow row;
        row.path = f[0];
        row.hidden = f[1] == QLatin1String("1");
        row.state = f[2].toInt();
        row.button = f[3];
        row.cellText = f[4];
        row.download = f[5];
        row.progress = f[6];
        row.cell = zt::xtest::probeRect(f[7]);
        row.pause = zt::xtest::probeRect(f[8]);
        rows << row;
    }
    return rows;
}

CatalogueRow titlecatalogueprogramRow(const QMap<QString, QString> &probe, const QString &path)
{
    for (const CatalogueRow &row : titlecatalogueprogramRows(probe))
        if (row.path == path)
            return row;
    return CatalogueRow();
}

// One row of "Moje tituly" as the state file lists it.
struct IndexRow {
    QString name;
    QString folder;
    int info = 1;
    QRect place;
    bool serverOnly = false;
    QSize icon;
    QRect downloadCell;
    QString button;
};

IndexRow titlecatalogueprogramIndexRow(const QMap<QString, QString> &probe, const QString &folder)
{
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int k = 0; k < n; ++k) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
        const QStringList s = probe.value(QStringLiteral("titleIndexServer%1").arg(k)).split(QLatin1Char('|'));
        if (f.size() < 5 || s.size() < 4 || f[1] != folder)
            continue;
        IndexRow row;
        row.name = f[0];
        row.folder = f[1];
        row.info = f[2].toInt();
        row.place = zt::xtest::probeRect(f[4]);
        row.serverOnly = s[0] == QLatin1String("1");
        const QStringList size = s[1].split(QLatin1Char(','));
        row.icon = QSize(size.value(0).toInt(), size.value(1).toInt());
        row.downloadCell = zt::xtest::probeRect(s[2]);
        row.button = s[3];
        return row;
    }
    return IndexRow();
}

// The icon cell (column 0) of the index's row of a folder, on the screen.
QRect titlecatalogueprogramIconCell(const QMap<QString, QString> &probe, const QString &folder)
{
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int k = 0; k < n; ++k) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
        if (f.size() >= 2 && f[1] == folder)
            return zt::xtest::probeRect(
                probe.value(QStringLiteral("titleIndexCells%1").arg(k)).section(QLatin1Char('|'), 0, 0));
    }
    return QRect();
}

QByteArray titlecatalogueprogramPng(const QColor &colour)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestTitleCatalogueProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    std::unique_ptr<zt::test::WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    zt::test::FaultRelay *m_relay = nullptr;
    QThread m_relayThread;
    QString m_www;
    QString m_store;
    QString m_program;
    QString m_described;
    FixtureTitle m_title;
    const QString m_path = QStringLiteral("cestina3/cestina3");

    QString documents() const { return m_store + QStringLiteral("/documents/"); }
    QString databaseUrlPath() const { return QStringLiteral("/documents/") + m_title.relative(); }
    void setRelayFaults(const zt::test::FaultRelay::Faults &faults)
    {
        const QString path = databaseUrlPath();
        QMetaObject::invokeMethod(
            m_relay, [this, path, faults] { m_relay->setFaults(path, faults); }, Qt::BlockingQueuedConnection);
    }
    // The request heads the relay passed on for the title's database.
    QList<QByteArray> databaseRequests()
    {
        QList<QByteArray> heads;
        const QString path = databaseUrlPath();
        QMetaObject::invokeMethod(
            m_relay,
            [&] {
                for (const zt::test::FaultRelay::Connection &c : m_relay->connections())
                    if (c.path == path)
                        heads << c.requestHead;
            },
            Qt::BlockingQueuedConnection);
        return heads;
    }
    // The title's record once the state holds for it.
    CatalogueRow rowWhen(const std::function<bool(const CatalogueRow &)> &holds, int timeoutMs = 30000)
    {
        const QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return holds(titlecatalogueprogramRow(s, m_path)); }, timeoutMs);
        return titlecatalogueprogramRow(state, m_path);
    }

    // The index's row of the title once the state holds for it.
    IndexRow indexRowWhen(const std::function<bool(const IndexRow &)> &holds, int timeoutMs = 30000)
    {
        const QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return holds(titlecatalogueprogramIndexRow(s, m_title.folder)); },
            timeoutMs);
        return titlecatalogueprogramIndexRow(state, m_title.folder);
    }

    // A fresh computer without the title: the program starts, and the
    // teacher signs in through the account chooser ("Jiný uživatel" is the
    // first row of a fresh computer's list); "Moje tituly" is shown.
    // With home set, the teacher authors into the home folder.
    void startSignedIn(XClient &x, Keyboard &keys, QProcess &program, bool home = false)
    {
        QDir(documents() + m_title.folder).removeRecursively();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));
        // The warning for the administrator's account after an open would
        // stand in front of the window, which then takes no close.
        zt::xtest::suppressAdminWarning();
        if (home) {
            QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                           QSettings::IniFormat);
            user.setValue(QStringLiteral("createItemInHome"), 1);
            user.sync();
        }
        setRelayFaults(zt::test::FaultRelay::Faults());
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        m_described = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        QVERIFY(zt::xtest::startStaged(program, {}, probePath, commandsPath, m_program));

        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                              zt::test::fixture::teacher.signIn));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                              zt::test::fixture::teacher.password));
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));

        const QMap<QString, QString> state =
            waitForProbe(QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("titleIndexHeading")), QStringLiteral("Moje tituly"));
        QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
    }

    // "Stáhnout titul" is open: once its sizes came, the base is chosen and
    // the download starts.
    // The relay's faults for the database are set once the sizes are there,
    // so that nothing the dialog asks meets them.
    void chooseTheBaseInTheDialog(XClient &x, const QString &screenshot = QString(),
                                  const zt::test::FaultRelay::Faults &faults = zt::test::FaultRelay::Faults())
    {
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout titul"));
        QVERIFY2(dialog, "no title download dialog");
        for (int waited = 0; waited < 30000 && !x.findWindows(QStringLiteral("Stáhnout titul (")).isEmpty(); waited += 50)
            QThread::msleep(50);
        QVERIFY2(x.findWindows(QStringLiteral("Stáhnout titul (")).isEmpty(), "the title's list did not come");
        const QStringList described = waitForDescribedFront(m_described, QStringLiteral("Stáhnout"));
        QString base;
        QString full;
        for (const QString &line : described) {
            if (line.startsWith(QStringLiteral("Základ titulu")))
                base = line;
            else if (line.startsWith(QStringLiteral("Plnou verzi titulu")))
                full = line;
        }
        QVERIFY2(base.startsWith(QStringLiteral("Základ titulu")) && base.contains(QStringLiteral("MB")),
                 qPrintable(described.join('|')));
        QVERIFY2(full.startsWith(QStringLiteral("Plnou verzi titulu")) && full.contains(QStringLiteral("MB")),
                 qPrintable(described.join('|')));
        QVERIFY2(base.mid(13) != full.mid(18), qPrintable(base + QLatin1Char('|') + full));
        if (!screenshot.isEmpty()) {
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, screenshot);
        }
        setRelayFaults(faults);
        QVERIFY(clickIndicator(x, QStringLiteral("downloadBase")));
        QVERIFY(clickNamed(x, QStringLiteral("butDownload")));
        if (!zt::xtest::waitUntilGone(x, QStringLiteral("Stáhnout titul"))) {
            zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-dialog-left-open.png"));
            QFAIL("\"Stáhnout titul\" stayed open");
        }
    }

    void declineTheShortcut(XClient &x, Keyboard &keys)
    {
        const unsigned long shortcut = zt::xtest::waitForDialog(x, QStringLiteral("Zástupce"));
        QVERIFY2(shortcut, "no shortcut offer");
        keys.press(shortcut, XK_n);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Zástupce")));
    }

    // On disk: the database, the stored list and the base files (the
    // exercises' "swfplay.html") with their MD5s; no full-level file and no
    // temporary database.
    void checkTheBaseOnDisk()
    {
        const QString folder = documents() + m_title.folder + QLatin1Char('/');
        QVERIFY2(QFileInfo::exists(folder + QStringLiteral("cestina3.files")), "no stored list");
        for (const zt::test::FixtureFile &file : m_title.files) {
            if (!file.path.endsWith(QLatin1String("/swfplay.html")))
                QVERIFY2(!QFileInfo::exists(folder + file.path), qPrintable(file.path));
            else
                QCOMPARE(zt::test::fixtureMd5(titlecatalogueprogramRead(folder + file.path)),
                         zt::test::fixtureMd5(file.bytes));
        }
        QVERIFY(!QFileInfo::exists(documents() + m_title.relative() + QStringLiteral(".tmp")));
    }

    // The title, open in the window: the program ends through the window
    // (no question while nothing runs or is unsaved); the title's download
    // type is "base".
    void closeAndCheckTheType(XClient &x, QProcess &program, const QString &database = QString())
    {
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - cestina3.zt"), 20000);
        QVERIFY(window);
        // The index that opened the title goes once the title is shown; a
        // window behind a modal one takes no close.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Quorvane - Dokumenty")));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(x.requestClose(window));
        if (!program.waitForFinished(30000)) {
            zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-close-left-open.png"));
            QFAIL("the program did not end");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QList<QVariantMap> type =
            zt::xtest::readRows(database.isEmpty() ? documents() + m_title.relative() : database,
                                QStringLiteral("select val from preferences where key = 'downloadType'"));
        QCOMPARE(type.value(0).value(QStringLiteral("val")).toString(), QStringLiteral("base"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        // The title of the catalogue's "cestina3" record: two exercise pages
        // of the base level, a picture and an exercise's data file of the
        // full level; a database large enough to be caught after its first
        // chunk.
        m_title.folder = QStringLiteral("cestina3");
        m_title.file = QStringLiteral("cestina3.zt");
        m_title.name = QStringLiteral("Čeština 3");
        m_title.files = {
            {QStringLiteral("swf/c1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>c1</html>")},
            {QStringLiteral("swf/c2/swfplay.html"), QStringLiteral("flash"), zt::test::fixtureBytes(20000, 3)},
            {QStringLiteral("swf/c2/data.bin"), QString(), zt::test::fixtureBytes(20000, 7)},
            {QStringLiteral("images/c1.png"), QStringLiteral("picture"), zt::test::fixtureBytes(900000, 5)},
        };
        zt::test::makeFixtureDatabase(m_title, TestEnv::freshDir(QStringLiteral("build")) + QStringLiteral("/c.zt"),
                                      QString(), 3000000);
        zt::test::serveFixtureTitle(m_www, m_title);
        QFile icon(m_www + QStringLiteral("/documents/cestina3/index.png"));
        QVERIFY(icon.open(QIODevice::WriteOnly));
        icon.write(titlecatalogueprogramPng(QColor(230, 40, 200)));
        icon.close();

        m_standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        zt::test::installFixtureAccounts(*m_standIn);
        zt::test::installCatalogueAnswer(*m_standIn);
        m_nginx.reset(new zt::test::NginxServer(m_www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // The relay serves from a thread of its own: the test waits without an
        // event loop.
        m_relayThread.start();
        m_relay = new zt::test::FaultRelay(m_nginx->plainPort());
        m_relay->moveToThread(&m_relayThread);
        bool started = false;
        QMetaObject::invokeMethod(
            m_relay, [&] { started = m_relay->start(&error); }, Qt::BlockingQueuedConnection);
        QVERIFY2(started, qPrintable(error));

        m_store = TestEnv::freshDir(QStringLiteral("store"));
        QDir().mkpath(documents());
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_program = zt::xtest::programTreeWithDataRoot(tree, m_store);
        QVERIFY(!m_program.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\r\ndocumentHost=127.0.0.1:"
                  + QByteArray::number(m_relay->port()) + "\r\n");
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));
        zt::xtest::startWithAccountChooser = true;
    }

    void cleanupTestCase()
    {
        zt::xtest::startWithAccountChooser = false;
        if (m_relay)
            QMetaObject::invokeMethod(m_relay, [this] { delete m_relay; }, Qt::BlockingQueuedConnection);
        m_relayThread.quit();
        m_relayThread.wait();
    }

    void downloadsTheBaseOfATitleFromTheCatalogue()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QProcess program;
        startSignedIn(x, keys, program);
        if (QTest::currentTestFailed())
            return;

        // The server's title the teacher may download: a row of its own in
        // "Moje tituly", with its icon and "Stáhnout".
        IndexRow indexRow = indexRowWhen([](const IndexRow &r) { return r.serverOnly && r.icon.width() > 0; });
        QVERIFY2(indexRow.serverOnly, "no server row in the index");
        QCOMPARE(indexRow.name, QStringLiteral("Čeština 3"));
        QCOMPARE(indexRow.icon, QSize(64, 64));
        QCOMPARE(indexRow.button, QStringLiteral("Stáhnout"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-serverrow.png"));
        QMap<QString, QString> state;

        // " Katalog ": the fixture titles with the web title, not the workbook.
        QVERIFY(clickNamed(x, QStringLiteral("butTitleCatalog")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Quorvane - Katalog titulů")), "no catalogue");
        state = stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("catalogueRows")) == "5"; });
        QStringList paths;
        for (const CatalogueRow &row : titlecatalogueprogramRows(state))
            paths << row.path;
        paths.sort();
        QCOMPARE(paths, (QStringList{QStringLiteral("cestina3/cestina3"), QStringLiteral("matematika5/matematika5"),
                                     QStringLiteral("priroda/priroda"), QStringLiteral("skolka/skolka"),
                                     QStringLiteral("webovy/webovy")}));
        CatalogueRow row = titlecatalogueprogramRow(state, m_path);
        QCOMPARE(row.button, QStringLiteral("Stáhnout"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-list.png"));

        // The search without diacritics keeps the Czech title.
        const unsigned long catalogue = x.waitForWindow(QStringLiteral("Quorvane - Katalog titulů"), 10000);
        QVERIFY(catalogue);
        QVERIFY(typeIntoNamed(x, keys, m_described, catalogue, QStringLiteral("searchPattern"),
                              QStringLiteral("cestina")));
        QVERIFY(clickNamed(x, QStringLiteral("butSearch")));
        state = stateWhen([](const QMap<QString, QString> &s) {
            int shown = 0;
            for (const CatalogueRow &r : titlecatalogueprogramRows(s))
                shown += r.hidden ? 0 : 1;
            return shown == 1;
        });
        QStringList shown;
        for (const CatalogueRow &r : titlecatalogueprogramRows(state))
            if (!r.hidden)
                shown << r.path;
        shown.sort();
        QCOMPARE(shown, QStringList{QStringLiteral("cestina3/cestina3")});
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-search.png"));

        // "Stáhnout": the dialog with the sizes of the base and the full title.
        row = titlecatalogueprogramRow(state, m_path);
        QVERIFY(!row.cell.isEmpty());
        // The relay stalls after the database's first chunk.
        zt::test::FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        QVERIFY(zt::xtest::clickOnScreen(x, row.cell.center()));
        chooseTheBaseInTheDialog(x, QStringLiteral("titlecatalogue-dialog.png"), stall);
        if (QTest::currentTestFailed())
            return;

        row = rowWhen([](const CatalogueRow &r) { return r.progress.startsWith(QStringLiteral("Stahování  ")); });
        QVERIFY2(row.progress.startsWith(QStringLiteral("Stahování  ")), qPrintable(row.progress));
        row = rowWhen([](const CatalogueRow &r) { return r.progress.startsWith(QStringLiteral("Zbývá ")); });
        QVERIFY2(row.progress.startsWith(QStringLiteral("Zbývá ")), qPrintable(row.progress));
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-progress.png"));
        QCOMPARE(databaseRequests().size(), 1);
        QVERIFY(!databaseRequests().first().contains("Range:"));

        // The pause button pauses; the resume asks for the rest.
        QVERIFY2(!row.pause.isEmpty(), "no pause button in the cell");
        QVERIFY(zt::xtest::clickOnScreen(x, row.pause.center()));
        row = rowWhen([](const CatalogueRow &r) { return r.download != QLatin1String("-") && (r.download.toUInt(nullptr, 16) & 1); });
        QVERIFY2(row.download.toUInt(nullptr, 16) & 1, qPrintable(row.download));
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-paused.png"));
        setRelayFaults(zt::test::FaultRelay::Faults());
        QVERIFY(zt::xtest::clickOnScreen(x, row.pause.center()));

        // The shortcut offer comes once the title is in place.
        declineTheShortcut(x, keys);
        if (QTest::currentTestFailed())
            return;
        // Installed: the title index, open under the catalogue, lists the
        // title on disk now, which gives the row its "Otevřít" button ahead
        // of the "Nainstalováno" of a title the index does not know.
        row = rowWhen([](const CatalogueRow &r) { return r.button == QLatin1String("Otevřít"); });
        QCOMPARE(row.button, QStringLiteral("Otevřít"));
        QCOMPARE(row.progress, QString());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-installed.png"));

        const QList<QByteArray> requests = databaseRequests();
        QCOMPARE(requests.size(), 2);
        QVERIFY2(requests[1].contains("Range: bytes="), requests[1].constData());
        QVERIFY(!requests[1].contains("Range: bytes=0-"));
        bool rangeServed = false;
        for (const zt::test::NginxServer::Request &r : m_nginx->requestsFor(databaseUrlPath()))
            rangeServed = rangeServed || (r.range.startsWith(QStringLiteral("bytes=")) && r.status == 206);
        QVERIFY2(rangeServed, "nginx served no part of the database");

        // Closing the catalogue: the index lists the title, and it opens.
        QVERIFY(x.requestClose(catalogue));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Katalog titulů")));
        const QString titlePath = documents() + m_title.relative();
        QRect place;
        state = stateWhen([&](const QMap<QString, QString> &s) {
            const int n = s.value(QStringLiteral("titleIndexRows")).toInt();
            for (int k = 0; k < n; ++k) {
                const QStringList f = s.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
                if (f.size() >= 5 && f[1] == QLatin1String("cestina3") && f[2] == QLatin1String("0")) {
                    place = zt::xtest::probeRect(f[4]);
                    return !place.isEmpty();
                }
            }
            return false;
        });
        QVERIFY2(!place.isEmpty(), "the index does not list the title installed");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-index.png"));
        QVERIFY(zt::xtest::clickOnScreen(x, place.center()));
        state = waitForProbe(QStringLiteral("document"), titlePath);
        QCOMPARE(state.value(QStringLiteral("document")), titlePath);

        checkTheBaseOnDisk();
        if (QTest::currentTestFailed())
            return;
        closeAndCheckTheType(x, program);
    }

    // "Stáhnout" on the server's row of "Moje tituly" downloads the title
    // through "Stáhnout titul" as the catalogue's row does; the row becomes
    // the installed title, which opens.
    void downloadsTheBaseFromTheIndexRow()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QProcess program;
        startSignedIn(x, keys, program);
        if (QTest::currentTestFailed())
            return;
        IndexRow row = indexRowWhen([](const IndexRow &r) { return r.serverOnly && r.button == "Stáhnout"; });
        QVERIFY2(row.serverOnly && !row.downloadCell.isEmpty(), "no server row in the index");
        QVERIFY(zt::xtest::clickOnScreen(x, row.downloadCell.center()));
        chooseTheBaseInTheDialog(x);
        if (QTest::currentTestFailed())
            return;
        declineTheShortcut(x, keys);
        if (QTest::currentTestFailed())
            return;
        row = indexRowWhen([](const IndexRow &r) { return !r.serverOnly && r.info == 0 && !r.place.isEmpty(); });
        QVERIFY2(!row.serverOnly && row.info == 0, "the index does not list the title installed");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-installed.png"));
        checkTheBaseOnDisk();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(zt::xtest::clickOnScreen(x, row.place.center()));
        const QString titlePath = documents() + m_title.relative();
        QCOMPARE(waitForProbe(QStringLiteral("document"), titlePath).value(QStringLiteral("document")), titlePath);
        closeAndCheckTheType(x, program);
    }

    // The relay resets the database after 64 KiB: the catalogue's cell
    // offers "Chyba stahování, zkusit znovu"; with the relay off, a click on
    // it downloads the title again, and it arrives whole.
    void retriesACatalogueDownloadAfterAReset()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QProcess program;
        startSignedIn(x, keys, program);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(clickNamed(x, QStringLiteral("butTitleCatalog")));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Quorvane - Katalog titulů")), "no catalogue");
        CatalogueRow row = rowWhen([](const CatalogueRow &r) { return r.button == QLatin1String("Stáhnout"); });
        QVERIFY(!row.cell.isEmpty());
        const int before = databaseRequests().size();
        zt::test::FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 64 * 1024;
        QVERIFY(zt::xtest::clickOnScreen(x, row.cell.center()));
        chooseTheBaseInTheDialog(x, QString(), reset);
        if (QTest::currentTestFailed())
            return;
        row = rowWhen([](const CatalogueRow &r) { return r.button == QLatin1String("Chyba stahování, zkusit znovu"); });
        QCOMPARE(row.button, QStringLiteral("Chyba stahování, zkusit znovu"));
        QCOMPARE(row.download, QStringLiteral("1004"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titlecatalogue-retry.png"));
        QCOMPARE(databaseRequests().size(), before + 1);
        QVERIFY(!QFileInfo::exists(documents() + m_title.relative()));

        QVERIFY(zt::xtest::clickOnScreen(x, row.cell.center()));
        chooseTheBaseInTheDialog(x);
        if (QTest::currentTestFailed())
            return;
        declineTheShortcut(x, keys);
        if (QTest::currentTestFailed())
            return;
        row = rowWhen([](const CatalogueRow &r) { return r.button == QLatin1String("Otevřít"); });
        QCOMPARE(row.button, QStringLiteral("Otevřít"));
        // The retry fetched the database from its start.
        const QList<QByteArray> requests = databaseRequests();
        QCOMPARE(requests.size(), before + 2);
        QVERIFY2(!requests.last().contains("Range:"), requests.last().constData());
        checkTheBaseOnDisk();
        if (QTest::currentTestFailed())
            return;
        const unsigned long catalogue = x.waitForWindow(QStringLiteral("Quorvane - Katalog titulů"), 10000);
        QVERIFY(catalogue);
        QVERIFY(x.requestClose(catalogue));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Katalog titulů")));
        const IndexRow installed =
            indexRowWhen([](const IndexRow &r) { return !r.serverOnly && r.info == 0 && !r.place.isEmpty(); });
        QVERIFY2(!installed.place.isEmpty(), "the index does not list the title installed");
        QVERIFY(zt::xtest::clickOnScreen(x, installed.place.center()));
        const QString titlePath = documents() + m_title.relative();
        QCOMPARE(waitForProbe(QStringLiteral("document"), titlePath).value(QStringLiteral("document")), titlePath);
        closeAndCheckTheType(x, program);
    }

    // The same reset of a download from the index's server row: its button
    // "Chyba stahování, zkusit znovu" (the reason in its tool tip) offers the
    // download again at once, without a box first, and the title then arrives.
    void anIndexDownloadRetriesAtOnce()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QProcess program;
        startSignedIn(x, keys, program);
        if (QTest::currentTestFailed())
            return;
        IndexRow row = indexRowWhen([](const IndexRow &r) { return r.serverOnly && r.button == "Stáhnout"; });
        QVERIFY2(row.serverOnly && !row.downloadCell.isEmpty(), "no server row in the index");
        zt::test::FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 64 * 1024;
        QVERIFY(zt::xtest::clickOnScreen(x, row.downloadCell.center()));
        chooseTheBaseInTheDialog(x, QString(), reset);
        if (QTest::currentTestFailed())
            return;
        row = indexRowWhen([](const IndexRow &r) { return r.button == "Chyba stahování, zkusit znovu"; });
        QCOMPARE(row.button, QStringLiteral("Chyba stahování, zkusit znovu"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-download-error.png"));
        QVERIFY(!QFileInfo::exists(documents() + m_title.relative()));
        setRelayFaults(zt::test::FaultRelay::Faults());
        QVERIFY(zt::xtest::clickOnScreen(x, row.downloadCell.center()));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout titul")), "the retry opened no title download dialog");
        QVERIFY2(x.findWindows(QStringLiteral("Chyba stahování titulu")).isEmpty(), "a box came before the retry");
        chooseTheBaseInTheDialog(x);
        if (QTest::currentTestFailed())
            return;
        declineTheShortcut(x, keys);
        if (QTest::currentTestFailed())
            return;
        row = indexRowWhen([](const IndexRow &r) { return !r.serverOnly && r.info == 0 && !r.place.isEmpty(); });
        QVERIFY2(!row.serverOnly && row.info == 0, "the index does not list the title installed");
        checkTheBaseOnDisk();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(zt::xtest::clickOnScreen(x, row.place.center()));
        const QString titlePath = documents() + m_title.relative();
        QCOMPARE(waitForProbe(QStringLiteral("document"), titlePath).value(QStringLiteral("document")), titlePath);
        closeAndCheckTheType(x, program);
    }

    // Authoring into the home folder, "Stáhnout" on the index's server row
    // fetches the title's database first and then asks "Stáhnout titul",
    // which offers the workbook the title names, ticked. The workbook comes
    // after the title, its database and its base file into the home folder,
    // and the title opens from there.
    void aHomeDownloadBringsTheTickedWorkbook()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        FixtureTitle workbook;
        workbook.folder = QStringLiteral("cestina3_ps");
        workbook.file = QStringLiteral("cestina3_PS.zt");
        workbook.files = {{QStringLiteral("swf/p1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>p1</html>")}};
        const QString build = TestEnv::freshDir(QStringLiteral("build-home"));
        zt::test::makeFixtureDatabase(workbook, build + QStringLiteral("/cestina3_PS.zt"));
        zt::test::serveFixtureTitle(m_www, workbook);
        // This title names the workbook; the other tests' title stays as it was.
        FixtureTitle named = m_title;
        QVERIFY(zt::xtest::writeFileBytes(build + QStringLiteral("/c.zt"), m_title.database));
        QVERIFY(zt::xtest::execStatements(build + QStringLiteral("/c.zt"),
                                          {QStringLiteral("update documents set assoc_zt_file = "
                                                          "'documents/cestina3_ps/cestina3_PS.zt'")}));
        named.database = zt::xtest::fileBytes(build + QStringLiteral("/c.zt"));
        zt::test::serveFixtureTitle(m_www, named, {workbook});
        const auto restore = qScopeGuard([this] { zt::test::serveFixtureTitle(m_www, m_title); });

        Keyboard keys;
        QProcess program;
        startSignedIn(x, keys, program, true);
        if (QTest::currentTestFailed())
            return;
        IndexRow row = indexRowWhen([](const IndexRow &r) { return r.serverOnly && r.button == "Stáhnout"; });
        QVERIFY2(row.serverOnly && !row.downloadCell.isEmpty(), "no server row in the index");
        QVERIFY(zt::xtest::clickOnScreen(x, row.downloadCell.center()));
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Stáhnout titul"));
        QVERIFY2(dialog, "no title download dialog after the database");
        const QStringList described = waitForDescribedFront(m_described, QStringLiteral("Pracovní sešity:"));
        QVERIFY2(described.contains(QStringLiteral("Pracovní sešity:")), qPrintable(described.join('|')));
        chooseTheBaseInTheDialog(x, QStringLiteral("titleindex-home-workbook.png"));
        if (QTest::currentTestFailed())
            return;
        declineTheShortcut(x, keys);
        if (QTest::currentTestFailed())
            return;
        // The workbook's database and its base file arrive in the home folder.
        QString installed;
        QVERIFY2(zt::xtest::waitUntil([&] {
                     for (QDirIterator it(QDir::homePath(), {QStringLiteral("cestina3_PS.zt")}, QDir::Files,
                                          QDirIterator::Subdirectories);
                          it.hasNext();)
                         installed = it.next();
                     return !installed.isEmpty()
                            && zt::xtest::fileBytes(QFileInfo(installed).path()
                                                    + QStringLiteral("/swf/p1/swfplay.html"))
                                   == QByteArray("<html>p1</html>");
                 }),
                 "the workbook did not come into the home folder");
        QCOMPARE(zt::xtest::fileBytes(installed), workbook.database);
        QVERIFY(!QFileInfo::exists(documents() + workbook.relative()));
        // The title itself opens from the home folder.
        const QString title =
            QDir::cleanPath(QFileInfo(installed).path() + QStringLiteral("/../") + m_title.relative());
        row = indexRowWhen([](const IndexRow &r) { return !r.serverOnly && r.info == 0 && !r.place.isEmpty(); });
        QVERIFY(zt::xtest::clickOnScreen(x, row.place.center()));
        const QString opened = stateWhen([](const QMap<QString, QString> &s) {
                                   return s.value(QStringLiteral("document")).endsWith(QStringLiteral("/cestina3.zt"));
                               }).value(QStringLiteral("document"));
        QCOMPARE(QFileInfo(opened).canonicalFilePath(), QFileInfo(title).canonicalFilePath());
        closeAndCheckTheType(x, program, title);
    }

    // Two titles on the computer without a picture of their own: "Moje
    // tituly" shows the icons the document server has for them. The second
    // one's comes first (the relay holds the first one's back until then),
    // and both are painted in their rows.
    void localTitlesShowTheServersIcons()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QList<QPair<QString, QColor>> titles{{QStringLiteral("ikona1"), QColor(220, 30, 30)},
                                                   {QStringLiteral("ikona2"), QColor(30, 30, 220)}};
        for (const auto &t : titles) {
            FixtureTitle title;
            title.folder = t.first;
            title.file = t.first + QStringLiteral(".zt");
            title.name = QStringLiteral("Titul ") + t.first;
            QDir().mkpath(documents() + t.first);
            zt::test::makeFixtureDatabase(title, documents() + title.relative());
            QDir().mkpath(m_www + QStringLiteral("/documents/") + t.first);
            QFile icon(m_www + QStringLiteral("/documents/") + t.first + QStringLiteral("/index.png"));
            QVERIFY(icon.open(QIODevice::WriteOnly));
            icon.write(titlecatalogueprogramPng(t.second));
        }
        const QString heldPath = QStringLiteral("/documents/ikona1/index.png");
        zt::test::FaultRelay::Faults hold;
        hold.holdHeadUntilReleased = true;
        QMetaObject::invokeMethod(
            m_relay, [this, heldPath, hold] { m_relay->setFaults(heldPath, hold); }, Qt::BlockingQueuedConnection);
        Keyboard keys;
        QProcess program;
        startSignedIn(x, keys, program);
        if (QTest::currentTestFailed())
            return;
        auto iconOf = [](const QMap<QString, QString> &s, const QString &folder) {
            return titlecatalogueprogramIndexRow(s, folder).icon;
        };
        stateWhen([&](const QMap<QString, QString> &s) { return iconOf(s, QStringLiteral("ikona2")).width() > 0; });
        QMetaObject::invokeMethod(
            m_relay, [this, heldPath] { m_relay->releaseHeld(); m_relay->setFaults(heldPath, {}); },
            Qt::BlockingQueuedConnection);
        const QMap<QString, QString> state = stateWhen([&](const QMap<QString, QString> &s) {
            return iconOf(s, QStringLiteral("ikona1")).width() > 0 && iconOf(s, QStringLiteral("ikona2")).width() > 0;
        });
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-local-icons.png"));
        for (const auto &t : titles) {
            const QRect cell = titlecatalogueprogramIconCell(state, t.first);
            QVERIFY2(!cell.isEmpty(), qPrintable(t.first));
            const QColor seen = screen.pixelColor(cell.center());
            QVERIFY2(qAbs(seen.red() - t.second.red()) < 40 && qAbs(seen.blue() - t.second.blue()) < 40,
                     qPrintable(t.first + QStringLiteral(": ") + seen.name()));
        }

        // The program ends through the first title, opened from its row.
        const IndexRow row = titlecatalogueprogramIndexRow(state, QStringLiteral("ikona1"));
        QVERIFY(zt::xtest::clickOnScreen(x, row.place.center()));
        const QString path = documents() + QStringLiteral("ikona1/ikona1.zt");
        QCOMPARE(waitForProbe(QStringLiteral("document"), path).value(QStringLiteral("document")), path);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ikona1.zt"), 20000);
        QVERIFY(window);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Quorvane - Dokumenty")));
        zt::xtest::waitForStillScreen(x);
        QVERIFY(x.requestClose(window));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        for (const auto &t : titles)
            QDir(documents() + t.first).removeRecursively();
    }
};

ZT_TEST_MAIN(TestTitleCatalogueProgram)
#include "tst_titlecatalogueprogram.moc"
