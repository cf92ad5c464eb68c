// test-needs: xvfb
// The program's update as an ordinary teacher runs it (the elevation seam
// makes the installed zt3 act as one while the test runs as root), each case in
// an installation of its own made by scripts/install.sh at build 6050, against
// nginx (the newer program file and the newer package under
// "/updates/latest/", reached through the fault relay), the web-service
// stand-in and the installed zt3_updater under socket activation, which is
// given the test CA's file as ZT_EXTRA_CA_FILE and passes it on to the zt3 it
// starts. The newer program is a copy of the staged zt3 whose build label says
// 6100; the newer package is a zip of the program folder with that zt3 in it.
// The elevation front-end refuses the elevated restart of the program (unless
// a case lets it through) and runs everything else (run_update at quit) as the
// test's root.
//   - Through the service, the program file: "Aktualizovat nyní", the service
//     swaps the file in, the next start is 6100.
//   - Without the service, the elevated restart let through: the elevated copy
//     writes the service's units and swaps the program file in.
//   - Through the service, the package: the service hands it to run_update,
//     the window asks to quit, run_update swaps the program folder, the next
//     start is 6100 with the installation's own files unchanged.
//   - Without the service and with the front-end refused: the package download
//     with its progress window, run_update at quit, the next start is 6100.
//   - The same with the package reset half-way: nothing changes, and the
//     program still starts.

#include "support/emptydocument.h"
#include "support/faultrelay.h"
#include "support/filetree.h"
#include "support/installscript.h"
#include "support/nginxserver.h"
#include "support/serviceactivation.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"
#include "buildlabel.h"
#include "common/update/helpercall.h"
#include "config/buildinfo.h"
#include "net/service/fieldencoding.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <X11/keysym.h>
#include <zip.h>

#include <atomic>
#include <memory>

using zt::test::FaultRelay;
using zt::test::TestEnv;
using zt::test::WebServiceStandIn;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QString kServiceUpdatePrompt = QStringLiteral("Aktualizace ZT");
const QString kServiceUpdateStarted = QStringLiteral("Bylo zahájeno stahování aktualizace Quorvane.");
// The box shows the text's line break as a blank.
const QString kServiceUpdateDone =
    QStringLiteral("Aktualizace Quorvane byla stažena. Při příštím spuštění už bude Quorvane nový.");

// The program file with its build label's number replaced (the label is in
// the file as UTF-16, the program's text, and may be as bytes too).
QByteArray serviceupdateRelabelled(QByteArray program, const QByteArray &number)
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

// A zip of the staged program folder (without its zt_data.txt) with the given
// program file as zt3/zt3, packed fast.
bool serviceupdateWritePackage(const QString &path, const QString &stagedFolder, const QByteArray &program)
{
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;
    bool ok = true;
    const auto add = [&](const QString &name, const QByteArray &bytes) {
        zip_fileinfo info{};
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mday = 1;
        ok = ok
             && zipOpenNewFileInZip4(archive, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, 1, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                     0x800)
                    == ZIP_OK
             && (bytes.isEmpty() || zipWriteInFileInZip(archive, bytes.constData(), unsigned(bytes.size())) == ZIP_OK)
             && zipCloseFileInZip(archive) == ZIP_OK;
    };
    QDirIterator files(stagedFolder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(stagedFolder).relativeFilePath(file);
        if (relative == QLatin1String("zt_data.txt"))
            continue;
        add(QStringLiteral("zt3/") + relative,
            relative == QLatin1String("zt3") ? program : zt::test::readTreeFile(file));
    }
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

} // namespace

class TestServiceUpdateProgram : public zt::xtest::ProgramTest {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::test::NginxServer> m_nginx;
    QThread m_relayThread;
    FaultRelay *m_relay = nullptr;
    QString m_frontEnd;
    QString m_frontEndLog;
    QString m_refuseRestart; // while it exists, the front-end refuses the restart
    QByteArray m_newer;
    QByteArray m_newerMd5;
    qint64 m_packageSize = 0;
    QByteArray m_packageMd5;
    // The installation of the running case.
    std::unique_ptr<zt::test::OpenTemporaryDir> m_root;
    std::unique_ptr<zt::test::ServiceActivation> m_service;
    QString m_target;
    QString m_document;
    QString m_described;

    QString program() const { return m_target + QStringLiteral("/zt3/zt3"); }
    QString programFolder() const { return m_target + QStringLiteral("/zt3"); }

    // "A#B#md5A#md5B#sizeA#sizeB": the package of 6100 (needed by 6050 when
    // A is above it) and the program file of 6100.
    QByteArray offer(int installerBuild) const
    {
        return QByteArray::number(installerBuild) + "#6100#" + m_packageMd5 + "#" + m_newerMd5 + "#"
               + QByteArray::number(m_packageSize) + "#" + QByteArray::number(m_newer.size());
    }
    static QByteArray current() { return "6000#6050#" + QByteArray(32, 'a') + "#" + QByteArray(32, 'b') + "#1#1"; }

    static QString who(const WebServiceStandIn::Call &call) { return zt::fieldText(call.arguments.value(3)); }
    QStringList whoAsked() const
    {
        QStringList asked;
        for (const WebServiceStandIn::Call &call : m_standIn->callsOf(QStringLiteral("getLastUpdates")))
            asked << who(call);
        return asked;
    }

    void setRelayFaults(const QString &path, const FaultRelay::Faults &faults)
    {
        QMetaObject::invokeMethod(
            m_relay, [&] { m_relay->setFaults(path, faults); }, Qt::BlockingQueuedConnection);
    }

    // A fresh installation at build 6050 whose zt.ini names nginx as the web
    // service, the relay as the update server and the test's front-end.
    void install()
    {
        m_service.reset();
        m_root.reset(new zt::test::OpenTemporaryDir);
        QVERIFY(m_root->isValid());
        m_target = m_root->path() + QStringLiteral("/Quorvane 3");
        QCOMPARE(zt::test::runInstallScript(m_target, m_root->path()), 0);
        const QByteArray staged = zt::test::readTreeFile(program());
        QVERIFY(serviceupdateRelabelled(staged, "6050") != staged);
        QVERIFY(zt::test::writeTreeFile(program(), serviceupdateRelabelled(staged, "6050")));
        QVERIFY(QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                     | QFile::ExeOther));
        QFile ini(m_target + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\r\nupdateHost=127.0.0.1:"
                  + QByteArray::number(m_relay->port()) + "\r\nelevationProgram=" + QFile::encodeName(m_frontEnd)
                  + "\r\n");
        ini.close();
        QVERIFY(zt::test::writeTreeFile(programFolder() + QStringLiteral("/zt_data.txt"),
                                        "; the data store of a program test\r\n"
                                            + QFile::encodeName(TestEnv::freshDir(QStringLiteral("store"))) + "\r\n"));
        // The service's units and sockets of this installation stay below its root.
        qputenv("ZT_TEST_UNIT_DIR", QFile::encodeName(m_root->path() + QStringLiteral("/units")));
        qputenv("ZT_TEST_RUNTIME_DIR", QFile::encodeName(m_root->path() + QStringLiteral("/run")));
        QFile::remove(m_frontEndLog);
        m_standIn->clearLog();
    }

    // The installed service, listening on its request socket.
    void listen()
    {
        const QString socket = m_root->path() + QStringLiteral("/run/zt3-updater.sock");
        m_service.reset();
        QFile::remove(socket);
        m_service.reset(new zt::test::ServiceActivation(m_root->path()));
        m_service->setEnvironment(QStringLiteral("ZT_EXTRA_CA_FILE"), zt::test::TestCa::instance().caFile());
        QVERIFY(m_service->start(programFolder() + QStringLiteral("/zt3_updater")));
    }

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
    unsigned long boxInFront(XClient &x, const QString &title, const QString &line, int timeoutMs = 60000)
    {
        const QStringList front = waitForDescribedFront(m_described, line, timeoutMs);
        if (!front.contains(line)) {
            qWarning("not in front: %s", qPrintable(front.join(QLatin1Char('|'))));
            return 0;
        }
        return describedWindow(x, m_described, title);
    }

    // The key pressed in the box (Return: its default button, Escape: its
    // reject button), and the box goes.
    bool answer(XClient &x, Keyboard &keys, unsigned long box, const QString &title,
                unsigned long key = XK_Return)
    {
        if (!box)
            return false;
        keys.press(box, key);
        return zt::xtest::waitUntilGone(x, title);
    }

    // The calls the front-end was given, each its arguments.
    QList<QStringList> frontEndCalls() const
    {
        QList<QStringList> calls;
        QFile log(m_frontEndLog);
        if (!log.open(QIODevice::ReadOnly))
            return calls;
        for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            if (line == QLatin1String("--call--"))
                calls << QStringList();
            else if (!calls.isEmpty() && !line.isEmpty())
                calls.last() << line;
        }
        return calls;
    }

    // A second start as the teacher: "O aplikaci" names the build.
    void aboutShowsBuild(XClient &x, const QString &build, const QString &screenshot)
    {
        QProcess next;
        start(next, QStringLiteral("next"));
        command("invoke on_actionAboutZT_triggered");
        const QStringList about = waitForDescribedFront(m_described, QStringLiteral("O aplikaci"));
        QVERIFY(about.contains(QStringLiteral("O aplikaci")));
        QVERIFY2(about.join(QLatin1Char('\n')).contains(QStringLiteral("build ") + build + QLatin1Char(' ')),
                 qPrintable(about.join(QLatin1Char('|'))));
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, screenshot);
        next.terminate();
        QVERIFY(next.waitForFinished(20000));
    }

    // The route of a teacher without the service: the prompt at start,
    // "Aktualizovat nyní", the refused elevated restart, and the package
    // download's start told; whether all came.
    bool answerStartedDownload(XClient &x, Keyboard &keys)
    {
        const unsigned long prompt = boxInFront(x, kServiceUpdatePrompt, QStringLiteral("Aktualizovat nyní"));
        if (!answer(x, keys, prompt, kServiceUpdatePrompt))
            return false;
        const unsigned long started = boxInFront(
            x, QStringLiteral("Stahování aktualizace ZT"),
            QStringLiteral("Stahování aktualizace programu Quorvane bylo úspěšně zahájeno. Program prosím nezavírejte "
                           "před zobrazením informace o úspěšném stažení."));
        return answer(x, keys, started, QStringLiteral("Stahování aktualizace ZT"));
    }

    // Waits until run_update has put the new program in place.
    bool waitForNewProgram(int timeoutMs = 120000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (zt::test::readTreeFile(program()) == m_newer)
                return true;
            QThread::msleep(200);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        const QString staged = zt::xtest::stageDir() + QStringLiteral("/zt3");
        m_newer = serviceupdateRelabelled(zt::test::readTreeFile(staged + QStringLiteral("/zt3")), "6100");
        m_newerMd5 = QCryptographicHash::hash(m_newer, QCryptographicHash::Md5).toHex();

        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->startInOwnThread(&error), qPrintable(error));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QDir().mkpath(www + QStringLiteral("/updates/latest"));
        QVERIFY(zt::test::writeTreeFile(www + QStringLiteral("/updates/latest/zt3_teacher"), m_newer));
        const QString package = www + QStringLiteral("/updates/latest/update_qt5");
        QVERIFY(serviceupdateWritePackage(package, staged, m_newer));
        QFile packed(package);
        QVERIFY(packed.open(QIODevice::ReadOnly));
        m_packageSize = packed.size();
        QCryptographicHash md5(QCryptographicHash::Md5);
        QVERIFY(md5.addData(&packed));
        m_packageMd5 = md5.result().toHex();
        m_nginx.reset(new zt::test::NginxServer(www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));

        // The relay serves from a thread of its own: the test waits without
        // running its event loop.
        m_relayThread.start();
        m_relay = new FaultRelay(m_nginx->plainPort());
        m_relay->moveToThread(&m_relayThread);
        bool started = false;
        QMetaObject::invokeMethod(
            m_relay, [&] { started = m_relay->start(&error); }, Qt::BlockingQueuedConnection);
        QVERIFY2(started, qPrintable(error));

        // The front-end writes down each call; unless a case says otherwise
        // it refuses the program's elevated restart (which asks to create the
        // service) as a user who cancels the password question does, and runs
        // everything else.
        const QString bin = TestEnv::freshDir(QStringLiteral("bin"));
        m_frontEnd = bin + QStringLiteral("/frontend");
        m_frontEndLog = bin + QStringLiteral("/frontend.log");
        m_refuseRestart = bin + QStringLiteral("/refuse-restart");
        QVERIFY(zt::test::writeTreeFile(m_refuseRestart, "while this file is there\n"));
        QVERIFY(zt::test::writeTreeFile(m_frontEnd,
                                        "#!/bin/sh\n{ echo --call--; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> \""
                                            + QFile::encodeName(m_frontEndLog)
                                            + "\"\nif [ -e \"" + QFile::encodeName(m_refuseRestart)
                                            + "\" ]; then case \" $* \" in *\" createService \"*) exit 126 ;; esac; fi\n"
                                              "exec \"$@\"\n"));
        QVERIFY(QFile::setPermissions(m_frontEnd, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        m_document = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/aktualizace.zt");
        zt::test::writeEmptyDocument(m_document, QStringLiteral("Aktualizace"));
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        qputenv("ZT_TEST_ELEVATED", "0");
    }

    void cleanupTestCase()
    {
        m_service.reset();
        if (m_relay)
            QMetaObject::invokeMethod(m_relay, [this] { delete m_relay; }, Qt::BlockingQueuedConnection);
        m_relay = nullptr;
        m_relayThread.quit();
        m_relayThread.wait();
    }

    void cleanup()
    {
        QVERIFY(zt::test::writeTreeFile(m_refuseRestart, "while this file is there\n"));
        setRelayFaults(QStringLiteral("/updates/latest/zt3_teacher"), FaultRelay::Faults());
        setRelayFaults(QStringLiteral("/updates/latest/update_qt5"), FaultRelay::Faults());
        m_relay->releaseHeld();
        m_relay->releaseStalled();
    }

    // The start hears of 6100 and asks the service for a run, which finds
    // nothing newer (the stand-in says so to that run), so the prompt comes.
    // "Aktualizovat nyní": the service's updater mode downloads the program
    // file (held by the relay until the window said the download started),
    // swaps it in and starts it with "-updated", which reports so. The next
    // start is 6100; the service removed the former program once its run ended.
    void programFileThroughService()
    {
        install();
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        auto serviceRuns = std::make_shared<std::atomic<int>>(0);
        const QByteArray newer = offer(6000);
        m_standIn->setAnswer(QStringLiteral("getLastUpdates"), [serviceRuns, newer](const WebServiceStandIn::Call &call) {
            return who(call) == QLatin1String("fromZT") && ++*serviceRuns == 1 ? current() : newer;
        });
        FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        setRelayFaults(QStringLiteral("/updates/latest/zt3_teacher"), held);
        listen();
        const qint64 time = QFileInfo(program()).lastModified().toMSecsSinceEpoch();

        QProcess first;
        start(first, QStringLiteral("first"));
        // The start's own run through the service, which ends with its zt3.
        QVERIFY(m_service->waitForEnd(60000));
        QCOMPARE(whoAsked(), (QStringList{QStringLiteral("inZT"), QStringLiteral("fromZT")}));
        listen();
        const unsigned long prompt = boxInFront(x, kServiceUpdatePrompt, QStringLiteral("Aktualizovat nyní"));
        QVERIFY(prompt);
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-prompt.png"));
        QVERIFY(answer(x, keys, prompt, kServiceUpdatePrompt));

        const unsigned long started = boxInFront(x, QStringLiteral("Aktualizace Quorvane"), kServiceUpdateStarted);
        QVERIFY(started);
        QVERIFY(QFileInfo::exists(programFolder() + QStringLiteral("/zt3.new")));
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-started.png"));
        QVERIFY(answer(x, keys, started, QStringLiteral("Aktualizace Quorvane")));
        m_relay->releaseHeld();
        const unsigned long done = boxInFront(x, QStringLiteral("Aktualizace Quorvane"), kServiceUpdateDone);
        QVERIFY(done);
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-done.png"));
        QVERIFY(answer(x, keys, done, QStringLiteral("Aktualizace Quorvane")));

        QCOMPARE(zt::test::readTreeFile(program()), m_newer);
        QVERIFY(QFileInfo(program()).isExecutable());
        QVERIFY(!QFileInfo::exists(programFolder() + QStringLiteral("/zt3.new")));
        QVERIFY(m_service->waitForEnd(60000));
        QVERIFY(!QFileInfo::exists(programFolder() + QStringLiteral("/zt3.old.") + QString::number(time)));
        QCOMPARE(whoAsked().mid(2, 2), (QStringList{QStringLiteral("inZT"), QStringLiteral("fromZT")}));
        QTRY_VERIFY_WITH_TIMEOUT(whoAsked().contains(QStringLiteral("updated")), 60000);
        QVERIFY(frontEndCalls().isEmpty());

        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - aktualizace.zt"), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, first, window));
        aboutShowsBuild(x, QStringLiteral("6100"), QStringLiteral("serviceupdate-about.png"));
    }

    // No service, and the administrator lets the program restart elevated:
    // the elevated copy writes the service's units and swaps the program file
    // in, which the window follows until it reports the download done.
    void programFileThroughElevatedRestart()
    {
        install();
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        QVERIFY(QFile::remove(m_refuseRestart));
        const QString units = m_root->path() + QStringLiteral("/units");
        QVERIFY(QDir(units).removeRecursively());
        m_standIn->setLatestBuilds(offer(6000));
        FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        setRelayFaults(QStringLiteral("/updates/latest/zt3_teacher"), held);

        QProcess first;
        start(first, QStringLiteral("first"));
        const unsigned long prompt = boxInFront(x, kServiceUpdatePrompt, QStringLiteral("Aktualizovat nyní"));
        QVERIFY(answer(x, keys, prompt, kServiceUpdatePrompt));
        const unsigned long started = boxInFront(x, QStringLiteral("Aktualizace Quorvane"), kServiceUpdateStarted);
        QVERIFY(started);
        QVERIFY(answer(x, keys, started, QStringLiteral("Aktualizace Quorvane")));
        m_relay->releaseHeld();
        const unsigned long done = boxInFront(x, QStringLiteral("Aktualizace Quorvane"), kServiceUpdateDone);
        QVERIFY(answer(x, keys, done, QStringLiteral("Aktualizace Quorvane")));

        QCOMPARE(zt::test::readTreeFile(program()), m_newer);
        QCOMPARE(frontEndCalls().size(), 1);
        QCOMPARE(frontEndCalls().value(0),
                 (QStringList{program(), QString::fromLatin1(ZT_UPDATER_MODE_TOKEN), QStringLiteral("ignorePref"),
                              QStringLiteral("createService")}));
        QVERIFY(!zt::test::filesBelow(units).isEmpty());
        QCOMPARE(whoAsked().mid(0, 3),
                 (QStringList{QStringLiteral("inZT"), QStringLiteral("inZT"), QStringLiteral("fromZT")}));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - aktualizace.zt"), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, first, window));
        aboutShowsBuild(x, QStringLiteral("6100"), QStringLiteral("serviceupdate-restart-about.png"));
    }

    // The offer needs the package. The start's run through the service
    // downloads it into the program folder as "update_zt" and hands it to
    // run_update, which waits for the program to end; the window asks to quit
    // ("Ukončit aplikaci a minutu počkat" quits). run_update then swaps the
    // program folder: the next start is 6100, and zt.ini, zt_data.txt and the
    // guide title below documents/ are as they were.
    void packageThroughService()
    {
        install();
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        m_standIn->setLatestBuilds(offer(6100));
        listen();
        const QStringList guideFiles = zt::test::filesBelow(m_target + QStringLiteral("/documents"));
        QVERIFY(!guideFiles.isEmpty());
        const QString guide = m_target + QStringLiteral("/documents/") + guideFiles.first();
        const QByteArray guideBefore = zt::test::readTreeFile(guide);
        const QByteArray iniBefore = zt::test::readTreeFile(m_target + QStringLiteral("/zt.ini"));
        const QByteArray dataBefore = zt::test::readTreeFile(programFolder() + QStringLiteral("/zt_data.txt"));
        const QByteArray before = zt::test::readTreeFile(program());

        QProcess first;
        start(first, QStringLiteral("first"));
        const unsigned long quit = boxInFront(x, QStringLiteral("Ukončit aplikaci"),
                                              QStringLiteral("Ukončit aplikaci a minutu počkat"), 120000);
        QVERIFY(quit);
        QVERIFY(waitForDescribedFront(m_described, QStringLiteral("Instalovat později"))
                    .contains(QStringLiteral("Instalovat později")));
        QCOMPARE(zt::test::readTreeFile(programFolder() + QStringLiteral("/update_zt")).size(), int(m_packageSize));
        QCOMPARE(zt::test::readTreeFile(program()), before);
        QCOMPARE(whoAsked(), (QStringList{QStringLiteral("inZT"), QStringLiteral("fromZT")}));
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-quit.png"));
        keys.press(quit, XK_Return);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);

        QVERIFY(waitForNewProgram());
        QVERIFY(m_service->waitForEnd(60000));
        QVERIFY(QFileInfo(program()).isExecutable());
        QCOMPARE(zt::test::readTreeFile(m_target + QStringLiteral("/zt.ini")), iniBefore);
        QCOMPARE(zt::test::readTreeFile(programFolder() + QStringLiteral("/zt_data.txt")), dataBefore);
        QCOMPARE(zt::test::readTreeFile(guide), guideBefore);
        QVERIFY(frontEndCalls().isEmpty());
        aboutShowsBuild(x, QStringLiteral("6100"), QStringLiteral("serviceupdate-package-about.png"));
    }

    // No service (no request socket) and the elevated restart refused: the
    // package download with its progress window (the relay holds the reply,
    // then stalls it after its first chunk, until the test has looked), then
    // "Aktualizace programu stažena"; "Ukončit program a spustit aktualizaci"
    // ends the program and hands the package to run_update through the
    // front-end. The next start is 6100.
    void packageWithoutServiceFrontEndRefused()
    {
        install();
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        m_standIn->setLatestBuilds(offer(6100));
        FaultRelay::Faults slow;
        slow.holdHeadUntilReleased = true;
        slow.stallAfterFirstChunk = true;
        slow.stallUntilReleased = true;
        setRelayFaults(QStringLiteral("/updates/latest/update_qt5"), slow);

        QProcess first;
        start(first, QStringLiteral("first"));
        QVERIFY(answerStartedDownload(x, keys));
        QCOMPARE(frontEndCalls().size(), 1);
        QVERIFY(frontEndCalls().value(0).contains(QStringLiteral("createService")));
        m_relay->releaseHeld();
        QVERIFY(x.waitForWindow(QStringLiteral("Stahování aktualizace ZT"), 20000));
        QVERIFY(zt::xtest::waitForStillScreen(x).width() > 0);
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-progress.png"));
        QVERIFY(x.findWindows(QStringLiteral("Aktualizace programu stažena")).isEmpty());
        m_relay->releaseStalled();

        const unsigned long ready = boxInFront(x, QStringLiteral("Aktualizace programu stažena"),
                                               QStringLiteral("Ukončit program a spustit aktualizaci"));
        QVERIFY(ready);
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-ready.png"));
        keys.press(ready, XK_Return);
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);

        QVERIFY(waitForNewProgram());
        const QList<QStringList> calls = frontEndCalls();
        QCOMPARE(calls.size(), 2);
        const QStringList installer = calls.value(1);
        QCOMPARE(installer.value(0), m_target + QStringLiteral("/run_update"));
        QCOMPARE(QFileInfo(installer.value(2)).fileName(), QStringLiteral("update_zt"));
        QCOMPARE(installer.mid(1), zt::helperInstallerArguments(installer.value(2), m_packageSize, m_packageMd5,
                                                                programFolder()));
        QVERIFY(!QFileInfo::exists(m_root->path() + QStringLiteral("/run/zt3-updater.sock")));
        aboutShowsBuild(x, QStringLiteral("6100"), QStringLiteral("serviceupdate-frontend-about.png"));
    }

    // The same with the package reset half-way: the manual-download offer
    // ("Později" taken), nothing is handed over at quit, the installation is
    // unchanged and the program still starts.
    void packageResetHalfWay()
    {
        install();
        XClient x;
        QVERIFY(x.isOpen());
        Keyboard keys;
        m_standIn->setLatestBuilds(offer(6100));
        FaultRelay::Faults reset;
        reset.holdHeadUntilReleased = true;
        reset.resetAfterBodyBytes = m_packageSize / 2;
        setRelayFaults(QStringLiteral("/updates/latest/update_qt5"), reset);
        const QStringList installed = zt::test::treeSnapshot(programFolder());

        QProcess first;
        start(first, QStringLiteral("first"));
        QVERIFY(answerStartedDownload(x, keys));
        m_relay->releaseHeld();
        const unsigned long offer = boxInFront(x, QStringLiteral("Stahování aktualizace ZT"),
                                               QStringLiteral("Stáhnout aktualizaci nyní"));
        QVERIFY(offer);
        const QString front = waitForDescribedFront(m_described, QStringLiteral("Později")).join(QLatin1Char('\n'));
        QVERIFY2(front.contains(QStringLiteral("Automatické stahování aktualizace programu se nepodařilo, skončilo")),
                 qPrintable(front));
        // The progress window went with the download: the offer is the one
        // window of that title left.
        QTRY_COMPARE_WITH_TIMEOUT(x.findWindows(QStringLiteral("Stahování aktualizace ZT")).size(), 1, 5000);
        zt::xtest::saveScreenshot(x, QStringLiteral("serviceupdate-reset.png"));
        QVERIFY(answer(x, keys, offer, QStringLiteral("Stahování aktualizace ZT"), XK_Escape));

        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - aktualizace.zt"), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, first, window));
        QCOMPARE(frontEndCalls().size(), 1);
        QCOMPARE(zt::test::treeSnapshot(programFolder()), installed);
        // Told that 6050 is current, the next start asks nothing before "O aplikaci".
        m_standIn->setLatestBuilds(current());
        aboutShowsBuild(x, QStringLiteral("6050"), QStringLiteral("serviceupdate-reset-about.png"));
    }
};

ZT_TEST_MAIN(TestServiceUpdateProgram)
#include "tst_serviceupdateprogram.moc"
