// test-needs: xvfb keyring
// The title list of a web service that lists 150,001 titles (some 13 MiB), in
// the staged program signed in as a teacher, against the web-service stand-in
// behind nginx: "Moje tituly" shows the first 1000 and says the list was cut,
// while the window answers. A program of its own, so that no download of the
// catalogue's tests has touched its data store.

#include "support/cataloguestandin.h"
#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSemaphore>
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

class TestTitleListCutProgram : public zt::xtest::ProgramTest {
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
    void startSignedIn(XClient &x, Keyboard &keys, QProcess &program)
    {
        QDir(documents() + m_title.folder).removeRecursively();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));
        // The warning for the administrator's account after an open would
        // stand in front of the window, which then takes no close.
        zt::xtest::suppressAdminWarning();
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
    void closeAndCheckTheType(XClient &x, QProcess &program)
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
        const QList<QVariantMap> type = zt::xtest::readRows(
            documents() + m_title.relative(), QStringLiteral("select val from preferences where key = 'downloadType'"));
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

    // The web service
    // lists 150,001 titles (some 13 MiB): "Moje tituly" shows
    // the first 1000 and says the list was cut. All the while the window
    // answers: the program's own 100 ms timer of the test channel counts the
    // turns of its event loop in which the window's thread worked a second or
    // more of processor time, and none comes from the list (its answer is held until the index is shown, so
    // that the count before it is known). The program's peak memory stays far
    // below what the whole list would take.
    void aHugeTitleListIsCutWhileTheWindowAnswers()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        auto reply = std::make_shared<QByteArray>();
        reply->reserve(150001 * 90);
        for (int i = 0; i < 150001; ++i) {
            if (i)
                *reply += '#';
            const QString folder = QStringLiteral("t%1").arg(i, 6, 10, QLatin1Char('0'));
            *reply += zt::test::catalogue::record(folder + QLatin1Char('/') + folder + QStringLiteral(".txt"),
                                                  QStringLiteral("Titul %1").arg(i),
                                                  QStringLiteral("<!-- 3:Matematika -->Sešit"));
        }
        QVERIFY(reply->size() > 12 * 1024 * 1024);
        auto gate = std::make_shared<QSemaphore>();
        m_standIn->setAnswer(QStringLiteral("getAllTitles"), [reply, gate](const zt::test::WebServiceStandIn::Call &) {
            gate->tryAcquire(1, 60000);
            return *reply;
        });
        QProcess program;
        startSignedIn(x, keys, program);
        if (QTest::currentTestFailed()) {
            gate->release();
            return;
        }
        const int before = stateNow().value(QStringLiteral("loopStalls")).toInt();
        gate->release();
        const QString cut = QStringLiteral("Seznam titulů ze serveru je delší než 1000 titulů. Zobrazuje se jen "
                                           "jeho začátek.");
        const unsigned long box = zt::xtest::waitForDialog(x, QStringLiteral("Seznam titulů"));
        QVERIFY2(box, "the cut list was not told");
        QCOMPARE(stateNow().value(QStringLiteral("loopStalls")).toInt(), before);
        const QStringList shown = waitForDescribedFront(m_described, QStringLiteral("Seznam titulů"));
        QVERIFY2(shown.contains(cut), qPrintable(shown.join('|')));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-list-cut.png"));
        QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Seznam titulů"), QString()));
        const QMap<QString, QString> state = stateWhen(
            [](const QMap<QString, QString> &s) { return s.value(QStringLiteral("titleIndexRows")).toInt() >= 1000; });
        QCOMPARE(state.value(QStringLiteral("titleIndexRows")).toInt(), 1000);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindex-huge-list.png"));
        // The peak of the program's memory.
        QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        qint64 peakKiB = -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peakKiB = line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        QVERIFY2(peakKiB > 0 && peakKiB < 1024 * 1024, qPrintable(QString::number(peakKiB)));

        zt::test::installCatalogueAnswer(*m_standIn);
        const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
        QVERIFY2(index, "no title index");
        QVERIFY(x.requestClose(index));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Ukončit?"), QString()), "no question before the end");
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its question was answered");
        QCOMPARE(program.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestTitleListCutProgram)
#include "tst_titlelistcutprogram.moc"
