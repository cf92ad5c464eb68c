// test-needs: xvfb
// The program updates itself from its window, in an installation made by
// scripts/install.sh in a folder of the test's own, against nginx (the newer
// program file under "/updates/latest/") and the web-service stand-in. The
// installed build is 6050; the stand-in offers 6100, a copy of the staged zt3
// with that number in its build label. The update run that an elevated start
// begins by itself finds nothing newer (the stand-in says so once), so the
// prompt "Aktualizace ZT" comes; "Aktualizovat nyní" swaps the new program in,
// which reports so with "-updated", and the next start is the new build.
// Afterwards the answers that stop the command (the server's error, a reply
// not taken, no newer build) are shown to the teacher, and nothing changes;
// so does a download whose digest does not match, twice.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/installscript.h"
#include "support/nginxserver.h"
#include "support/serviceactivation.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"
#include "config/buildinfo.h"
#include "net/service/fieldencoding.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <X11/keysym.h>

#include <atomic>
#include <memory>

using zt::test::TestEnv;
using zt::test::WebServiceStandIn;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The program file with its build label's number replaced (the label is in
// the file as UTF-16, the program's text, and may be as bytes too).
QByteArray programupdateRelabelled(QByteArray program, const QByteArray &number)
{
    QString relabelled = zt::buildLabel();
    relabelled.replace(0, relabelled.indexOf(QLatin1Char(' ')), QString::fromLatin1(number));
    relabelled = relabelled.leftJustified(zt::buildLabel().size(), QLatin1Char(' '), true);
    const auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    program.replace(utf16(zt::buildLabel()), utf16(relabelled));
    program.replace(zt::buildLabel().toLatin1(), relabelled.toLatin1());
    return program;
}

} // namespace

class TestProgramUpdateProgram : public zt::xtest::ProgramTest {
    Q_OBJECT
    std::unique_ptr<zt::test::OpenTemporaryDir> m_root;
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    QString m_target;
    QString m_document;
    QString m_described;
    QByteArray m_newer;

    QString program() const { return m_target + QStringLiteral("/zt3/zt3"); }

    void start(QProcess &process, const QString &name)
    {
        probePath = TestEnv::freshDir(name) + QStringLiteral("/state.txt");
        commandsPath = QFileInfo(probePath).absolutePath() + QStringLiteral("/commands.txt");
        m_described = QFileInfo(probePath).absolutePath() + QStringLiteral("/described.txt");
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), m_document}, probePath, commandsPath,
                                       program()));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
    }

    // The message box of that title once the line is in front; 0 when it
    // did not come.
    unsigned long boxInFront(XClient &x, const QString &title, const QString &line)
    {
        const QStringList front = waitForDescribedFront(m_described, line, 60000);
        if (!front.contains(line)) {
            qWarning("not in front: %s", qPrintable(front.join(QLatin1Char('|'))));
            return 0;
        }
        return describedWindow(x, m_described, title);
    }

    // Return for its default button, and the box goes.
    bool answer(XClient &x, Keyboard &keys, unsigned long box, const QString &title)
    {
        if (!box)
            return false;
        keys.press(box, XK_Return);
        return zt::xtest::waitUntilGone(x, title);
    }

    QStringList whoReported() const
    {
        QStringList who;
        for (const WebServiceStandIn::Call &call : m_standIn->callsOf(QStringLiteral("getLastUpdates")))
            who << zt::fieldText(call.arguments.value(3));
        return who;
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        m_root.reset(new zt::test::OpenTemporaryDir);
        QVERIFY(m_root->isValid());
        m_target = m_root->path() + QStringLiteral("/Quorvane 3");
        QCOMPARE(zt::test::runInstallScript(m_target, m_root->path()), 0);
        const QByteArray staged = zt::test::readTreeFile(program());
        QVERIFY(programupdateRelabelled(staged, "6050") != staged);
        QVERIFY(zt::test::writeTreeFile(program(), programupdateRelabelled(staged, "6050")));
        QVERIFY(QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther));
        m_newer = programupdateRelabelled(staged, "6100");

        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->startInOwnThread(&error), qPrintable(error));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QDir().mkpath(www + QStringLiteral("/updates/latest"));
        QVERIFY(zt::test::writeTreeFile(www + QStringLiteral("/updates/latest/zt3_teacher"), m_newer));
        m_nginx.reset(new zt::test::NginxServer(www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        const QByteArray host = "127.0.0.1:" + QByteArray::number(m_nginx->port());
        QFile ini(m_target + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nserviceHost=" + host + "\r\nupdateHost=" + host + "\r\n");
        ini.close();
        QVERIFY(zt::test::writeTreeFile(m_target + QStringLiteral("/zt3/zt_data.txt"),
                                        "; the data store of a program test\r\n"
                                            + QFile::encodeName(TestEnv::freshDir(QStringLiteral("store"))) + "\r\n"));
        m_document = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/aktualizace.zt");
        zt::test::writeEmptyDocument(m_document, QStringLiteral("Aktualizace"));
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        // The service's units and sockets of this installation stay below the test's root.
        qputenv("ZT_TEST_UNIT_DIR", QFile::encodeName(m_root->path() + QStringLiteral("/units")));
        qputenv("ZT_TEST_RUNTIME_DIR", QFile::encodeName(m_root->path() + QStringLiteral("/run")));
    }

    void executableRoute()
    {
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        const QByteArray md5 = QCryptographicHash::hash(m_newer, QCryptographicHash::Md5).toHex();
        const QByteArray newer = "6000#6100#" + QByteArray(32, 'a') + "#" + md5 + "#1#"
                                 + QByteArray::number(m_newer.size());
        // The second question (the update run of the elevated start) hears
        // that 6050 is current; every other one is offered 6100.
        auto asked = std::make_shared<std::atomic<int>>(0);
        m_standIn->setAnswer(QStringLiteral("getLastUpdates"), [asked, newer](const WebServiceStandIn::Call &) {
            return ++*asked == 2 ? QByteArray("6000#6050#" + QByteArray(32, 'a') + "#" + QByteArray(32, 'b') + "#1#1")
                                 : newer;
        });
        const QByteArray before = zt::test::readTreeFile(program());
        const qint64 time = QFileInfo(program()).lastModified().toMSecsSinceEpoch();

        // The installed program runs as root, as CI does: it updates itself.
        QProcess first;
        start(first, QStringLiteral("first"));
        const unsigned long prompt = boxInFront(x, QStringLiteral("Aktualizace ZT"), QStringLiteral("Aktualizovat nyní"));
        QVERIFY(prompt);
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("Neprovádět")).contains(QStringLiteral("Neprovádět")));
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("programupdate-prompt.png"));
        QVERIFY(answer(x, keys, prompt, QStringLiteral("Aktualizace ZT")));

        const unsigned long started = boxInFront(x, QStringLiteral("Aktualizace Quorvane"),
                                                 QStringLiteral("Bylo zahájeno stahování aktualizace Quorvane."));
        QVERIFY(answer(x, keys, started, QStringLiteral("Aktualizace Quorvane")));
        const unsigned long done = boxInFront(
            x, QStringLiteral("Aktualizace Quorvane"),
            QStringLiteral("Aktualizace Quorvane byla stažena. Při příštím spuštění už bude Quorvane nový."));
        QVERIFY(done);
        zt::xtest::saveScreenshot(x, QStringLiteral("programupdate-done.png"));
        QVERIFY(answer(x, keys, done, QStringLiteral("Aktualizace Quorvane")));

        // The served file is the program now; the former one is kept beside it.
        QCOMPARE(zt::test::readTreeFile(program()), m_newer);
        QVERIFY(QFileInfo(program()).isExecutable());
        const QString old = m_target + QStringLiteral("/zt3/zt3.old.") + QString::number(time);
        QCOMPARE(zt::test::readTreeFile(old), before);
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3.new")));
        // The new program, started with "-updated", reported so.
        QTRY_VERIFY_WITH_TIMEOUT(whoReported().contains(QStringLiteral("updated")), 60000);
        QCOMPARE(whoReported().value(0), QStringLiteral("inZTa"));

        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - aktualizace.zt"), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, first, window));

        // The next start, as an ordinary teacher, is the new build.
        qputenv("ZT_TEST_ELEVATED", "0");
        QProcess second;
        start(second, QStringLiteral("second"));
        qunsetenv("ZT_TEST_ELEVATED");
        command("invoke on_actionAboutZT_triggered");
        const QStringList about = waitForDescribedFront(m_described, QStringLiteral("O aplikaci"));
        QVERIFY(about.contains(QStringLiteral("O aplikaci")));
        QVERIFY2(about.join(QLatin1Char('\n')).contains(QStringLiteral("build 6100 ")),
                 qPrintable(about.join(QLatin1Char('|'))));
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("programupdate-about.png"));
        QVERIFY(QFileInfo::exists(old));
        second.terminate();
        QVERIFY(second.waitForFinished(20000));
    }

    // What the update command hears after "Aktualizovat nyní" is what the
    // teacher reads: the server's own error, a reply the program does not
    // take (a digest in capitals), or a build that is not newer. Nothing is
    // downloaded and the program file stays the one installed (6100 after
    // executableRoute).
    void queryAnswersAreShown_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QByteArray lower(32, 'c');
        QTest::newRow("server error") << QByteArray("Error:Údržba serveru") << QStringLiteral("Chyba")
                                      << QStringLiteral("Server vrátil chybu:Údržba serveru");
        QTest::newRow("digest in capitals") << QByteArray("6000#6200#" + lower + "#" + QByteArray(32, 'C') + "#1#100")
                                            << QStringLiteral("Chyba") << QStringLiteral("Server vrátil neplatná data.");
        QTest::newRow("not newer") << QByteArray("6000#6100#" + lower + "#" + lower + "#1#100")
                                   << QStringLiteral("ZT je aktuální") << QStringLiteral("Server vrátil, že jsme aktuální.");
    }

    void queryAnswersAreShown()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        QFETCH(QString, text);
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        const QByteArray lower(32, 'c');
        // The start hears of 6200 (the prompt comes); the update run of the
        // elevated start hears that 6100 is current; the command hears reply.
        auto asked = std::make_shared<std::atomic<int>>(0);
        m_standIn->setAnswer(QStringLiteral("getLastUpdates"), [asked, reply, lower](const WebServiceStandIn::Call &) {
            const int n = ++*asked;
            if (n == 1)
                return QByteArray("6000#6200#" + lower + "#" + lower + "#1#100");
            if (n == 2)
                return QByteArray("6000#6100#" + lower + "#" + lower + "#1#100");
            return reply;
        });
        const QByteArray before = zt::test::readTreeFile(program());

        QProcess running;
        start(running, QStringLiteral("answer-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        const unsigned long prompt = boxInFront(x, QStringLiteral("Aktualizace ZT"), QStringLiteral("Aktualizovat nyní"));
        QVERIFY(prompt);
        QVERIFY(answer(x, keys, prompt, QStringLiteral("Aktualizace ZT")));

        const unsigned long box = boxInFront(x, title, text);
        QVERIFY2(box, qPrintable(text));
        QCOMPARE(waitForDescribedFront(m_described, text).value(0), title);
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("programupdate-answer-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(answer(x, keys, box, title));
        QCOMPARE(asked->load(), 3);

        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - aktualizace.zt"), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, running, window));
        QCOMPARE(zt::test::readTreeFile(program()), before);
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3.new")));
    }

    // A download whose digest is not the one the service gave is taken
    // twice (the second time after a fresh question), then given up: the
    // service hears why, the teacher reads that the update could not be
    // downloaded, and the program file stays the one installed.
    void failedDownloadIsToldAndChangesNothing()
    {
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        const QByteArray lower(32, 'c');
        const QByteArray wrong(32, 'd');
        const QByteArray offer = "6000#6200#" + lower + "#" + wrong + "#1#" + QByteArray::number(m_newer.size());
        auto asked = std::make_shared<std::atomic<int>>(0);
        m_standIn->setAnswer(QStringLiteral("getLastUpdates"), [asked, offer, lower](const WebServiceStandIn::Call &) {
            return ++*asked == 2 ? QByteArray("6000#6100#" + lower + "#" + lower + "#1#100") : offer;
        });
        m_standIn->setAnswer(QStringLiteral("sendNotif"), [](const WebServiceStandIn::Call &) { return QByteArray("OK"); });
        QVERIFY(zt::test::writeTreeFile(m_target + QStringLiteral("/dbjob.key"), QByteArray(32, 'A')));
        const QByteArray before = zt::test::readTreeFile(program());
        m_standIn->clearLog();

        QProcess running;
        start(running, QStringLiteral("failed-download"));
        const unsigned long prompt = boxInFront(x, QStringLiteral("Aktualizace ZT"), QStringLiteral("Aktualizovat nyní"));
        QVERIFY(prompt);
        QVERIFY(answer(x, keys, prompt, QStringLiteral("Aktualizace ZT")));
        const unsigned long started = boxInFront(x, QStringLiteral("Aktualizace Quorvane"),
                                                 QStringLiteral("Bylo zahájeno stahování aktualizace Quorvane."));
        QVERIFY(answer(x, keys, started, QStringLiteral("Aktualizace Quorvane")));

        const QString failed = QStringLiteral("Aktualizaci Quorvane se nepodařilo stáhnout. Zkuste to, prosím, později.");
        const unsigned long box = boxInFront(x, QStringLiteral("Aktualizace Quorvane"), failed);
        QVERIFY2(box, "no message about the failed download");
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("programupdate-failed.png"));
        QVERIFY(answer(x, keys, box, QStringLiteral("Aktualizace Quorvane")));

        // Asked at the start, by the start's own run, by the command and once
        // more before the second download.
        QCOMPARE(asked->load(), 4);
        const QList<WebServiceStandIn::Call> reports = m_standIn->callsOf(QStringLiteral("sendNotif"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(zt::fieldText(reports.first().arguments.value(1)), QStringLiteral("ZTExeFileUpdate"));
        const QString why = zt::fieldText(reports.first().arguments.value(2));
        QVERIFY2(why.startsWith(QStringLiteral("MD5 součet staženého souboru je ")) && why.endsWith(QString::fromLatin1(wrong) + QLatin1Char('.')),
                 qPrintable(why));

        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - aktualizace.zt"), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, running, window));
        QCOMPARE(zt::test::readTreeFile(program()), before);
        QVERIFY(!QFileInfo::exists(m_target + QStringLiteral("/zt3/zt3.new")));
        QFile::remove(m_target + QStringLiteral("/dbjob.key"));
    }
};

ZT_TEST_MAIN(TestProgramUpdateProgram)
#include "tst_programupdateprogram.moc"
