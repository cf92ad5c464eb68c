// The main window's program-update commands against nginx, the fault relay and
// the web-service stand-in: the update prompt (its buttons, the skipped build,
// the important update, the link to the About box), which reported builds are
// newer, a server error, the route of an ordinary teacher without the service
// and without elevation (the package download, its quick-launch indicator,
// the question at quit, the hand-over at quit), the elevated route, the start's
// report of the newest builds and the prompt once per run, and the reaction to
// the reported builds.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/webservicestandin.h"

#include "common/update/helpercall.h"
#include "config/buildinfo.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/scrivosettings.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"
#include "update/exefileupdate.h"
#include "update/latestbuild.h"
#include "update/setupupdate.h"
#include "update/updatehost.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>

#include <limits>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Answers each message box by the button with the next text of the list (the
// accept button for an empty text); records every box's button texts.
struct CommandsClicks {
    QStringList wanted;
    QList<QStringList> buttons;
    int next = 0;
};

ModalAnswerer::Answer commandsClick(const std::shared_ptr<CommandsClicks> &clicks)
{
    return [clicks](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        QStringList texts;
        for (QAbstractButton *button : box->buttons())
            texts << button->text();
        clicks->buttons << texts;
        const QString wanted = clicks->wanted.value(clicks->next++);
        for (QAbstractButton *button : box->buttons()) {
            if (wanted.isEmpty() ? box->buttonRole(button) == QMessageBox::AcceptRole : button->text() == wanted) {
                button->click();
                return;
            }
        }
        box->reject();
    };
}

std::shared_ptr<CommandsClicks> commandsAnswers(const QStringList &wanted)
{
    auto clicks = std::make_shared<CommandsClicks>();
    clicks->wanted = wanted;
    return clicks;
}

const QString kUpdateNow = QStringLiteral("Aktualizovat nyní");
const QString kLater = QStringLiteral("Později");
const QString kSkip = QStringLiteral("Neprovádět");

} // namespace

class TestUpdateCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    std::unique_ptr<QMainWindow> m_window;
    QByteArray m_package;
    QByteArray m_md5;
    QString m_frontEnd;
    QString m_frontEndLog;
    QList<bool> m_aboutRuns;

    void pointAt(quint16 updatePort)
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\nupdateHost=127.0.0.1:" + QByteArray::number(updatePort)
                          + "\nelevationProgram=" + m_frontEnd.toUtf8() + "\n");
    }

    // The package route: this build (3100) is older than the package's build.
    QByteArray packageOffer() const
    {
        return "6000#6100#" + m_md5 + "#0123456789abcdef0123456789abcdef#" + QByteArray::number(m_package.size())
               + "#1";
    }

    QStringList frontEndArguments() const
    {
        QFile log(m_frontEndLog);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

    QToolButton *downloadButton() const
    {
        for (QToolButton *button : m_window->findChildren<QToolButton *>())
            if (button->defaultAction() == zt::test::form(m_window.get())->actionDownload)
                return button;
        return nullptr;
    }

    static int ownBuild() { return buildLabel().section(QLatin1Char(' '), 0, 0).toInt(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QDir().mkpath(www + QStringLiteral("/updates/latest"));
        m_package.resize(250000);
        for (int i = 0; i < m_package.size(); ++i)
            m_package[i] = char(QRandomGenerator::global()->bounded(256));
        m_md5 = QCryptographicHash::hash(m_package, QCryptographicHash::Md5).toHex();
        QFile served(www + QStringLiteral("/updates/latest/update_qt5"));
        QVERIFY(served.open(QIODevice::WriteOnly));
        served.write(m_package);
        served.close();
        m_nginx.reset(new NginxServer(www));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));

        // The elevation front-end writes down what it was given and refuses
        // nothing; it is reached only at quit (the running file is no "zt3").
        const QString bin = TestEnv::freshDir(QStringLiteral("bin"));
        m_frontEnd = bin + QStringLiteral("/frontend");
        m_frontEndLog = bin + QStringLiteral("/frontend.log");
        QFile script(m_frontEnd);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + m_frontEndLog.toUtf8()
                     + ".part\"\nmv \"" + m_frontEndLog.toUtf8() + ".part\" \"" + m_frontEndLog.toUtf8() + "\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("TMPDIR", QFile::encodeName(TestEnv::freshDir(QStringLiteral("tmp"))));
        // No updater service: its unit folder and run-time folder are empty.
        qputenv("ZT_TEST_UNIT_DIR", QFile::encodeName(TestEnv::freshDir(QStringLiteral("units"))));
        qputenv("ZT_TEST_RUNTIME_DIR", QFile::encodeName(TestEnv::freshDir(QStringLiteral("run"))));
        qputenv("ZT_TEST_NO_ACCOUNT_CHOOSER", "1");
        ZTSetupUpdate::setRetryDelayForTest(200);
        ZTExeFileUpdate::setRetryDelayForTest(200);
        NetObj::setTransferTimeoutForTest(5000);
        setAboutDialogRunner([this](bool showUpdates) { m_aboutRuns << showUpdates; });
    }

    void init()
    {
        QCOMPARE(QDir(programFolder()).dirName(), QStringLiteral("zt3"));
        pointAt(m_nginx->port());
        m_relay->clearFaults();
        m_standIn->clearLog();
        m_standIn->setLatestBuilds(packageOffer());
        m_aboutRuns.clear();
        QFile::remove(m_frontEndLog);
        for (const QString &name : QDir(programFolder()).entryList({QStringLiteral("zt3.*"), QStringLiteral("update_zt"),
                                                                    QStringLiteral("tmp_update_*")},
                                                                   QDir::AllEntries | QDir::Hidden | QDir::System)) {
            QDir(programFolder() + QLatin1Char('/') + name).removeRecursively();
            QFile::remove(programFolder() + QLatin1Char('/') + name);
        }
        QFile::remove(QDir::tempPath() + QStringLiteral("/update_zt"));
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        Service2::clearServerDown();
        settings()->remove(QStringLiteral("msgActualZTBuildNo"));
        prefs().setFlag(PrefUpdate, true);
        m_window = zt::test::makeWindow();
        m_window->show();
    }

    void cleanup()
    {
        m_window.reset();
        setElevationOverrideForTest(-1);
        QTRY_VERIFY_WITH_TIMEOUT(QDir(programFolder()).entryList({QStringLiteral("zt3.new")}).isEmpty(), 10000);
    }

    // The window is what the update objects ask: it parents their progress
    // window and holds no resource-file update; it goes with the window.
    void windowIsTheUpdateHost()
    {
        UpdateHost *host = updateHost();
        QVERIFY(host);
        QCOMPARE(host->hostWindow(), static_cast<QWidget *>(m_window.get()));
        QCOMPARE(host->resourceUpdateDueTime(), std::numeric_limits<qint64>::max());
        m_window.reset();
        QVERIFY(!updateHost());
        m_window = zt::test::makeWindow();
    }

    // A newer build is offered with its three buttons; "Neprovádět" keeps the
    // build, and the next prompt that honours it stays away, while the About
    // command asks again without the skip button. The link of the box opens
    // the About box on its update section.
    void promptSkipAndLink()
    {
        const int build = ownBuild() + 1;
        setLatestBuildInfo(QString::number(build));
        auto clicks = commandsAnswers({kSkip});
        {
            ModalAnswerer answerer(commandsClick(clicks));
            QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), true), 0);
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Aktualizace ZT")});
            QVERIFY(answerer.texts().value(0).startsWith(QStringLiteral("<div>Je k dispozici aktualizace programu Quorvane.")));
            QVERIFY(answerer.texts().value(0).contains(QStringLiteral("/setups/changes.rtf")));
        }
        QCOMPARE(clicks->buttons.value(0), (QStringList{kUpdateNow, kLater, kSkip}));
        QCOMPARE(settings()->value(QStringLiteral("msgActualZTBuildNo")).toInt(), build);
        {
            ModalAnswerer none(commandsClick(commandsAnswers({})));
            QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), true), 0);
            QTest::qWait(100);
            QCOMPARE(none.answered(), 0);
        }

        // "O aplikaci": the prompt without "Neprovádět"; its link, then
        // "Později", and the About box opens after it.
        bool linkWasExternal = true;
        ModalAnswerer about([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QStringList texts;
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            QCOMPARE(texts, (QStringList{kUpdateNow, kLater}));
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->text().contains(QStringLiteral("<a href"))) {
                    linkWasExternal = label->openExternalLinks();
                    emit label->linkActivated(QStringLiteral("https://www.harbek.cz/setups/changes.rtf"));
                }
            }
            for (QAbstractButton *button : box->buttons())
                if (button->text() == kLater)
                    button->click();
        });
        QVERIFY(zt::test::invokeSlot(m_window.get(), "on_actionAboutZT_triggered"));
        QCOMPARE(about.answered(), 1);
        QVERIFY(!linkWasExternal);
        QCOMPARE(m_aboutRuns, (QList<bool>{true, false}));
    }

    // An important build never offers the skip and never reads it.
    void importantPrompt()
    {
        settings()->setValue(QStringLiteral("msgActualZTBuildNo"), 999999);
        setPendingBuildText(QString::number(ownBuild() + 5));
        auto clicks = commandsAnswers({kLater});
        ModalAnswerer answerer(commandsClick(clicks));
        QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), true), 0);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Důležitá aktualizace ZT")});
        QVERIFY(answerer.texts().value(0).contains(QStringLiteral("<b>důležitá aktualizace</b>")));
        QCOMPARE(clicks->buttons.value(0), (QStringList{kUpdateNow, kLater}));
    }

    // Which reported builds bring the prompt (this build is 3100).
    void newerBuilds_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("prompted");
        QTest::newRow("one more") << QStringLiteral("3101") << true;
        QTest::newRow("same") << QStringLiteral("3100") << false;
        QTest::newRow("older") << QStringLiteral("3099") << false;
        QTest::newRow("one digit more, smaller first digit") << QStringLiteral("10000") << true;
        QTest::newRow("one digit less") << QStringLiteral("999") << false;
        QTest::newRow("text after a blank is cut") << QStringLiteral("3101 beta") << true;
        QTest::newRow("same length sorting before, with text") << QStringLiteral("3099 x9999") << false;
        QTest::newRow("not a number") << QStringLiteral("31a1") << false;
        QTest::newRow("unknown") << QString() << false;
    }
    void newerBuilds()
    {
        QFETCH(QString, latest);
        QFETCH(bool, prompted);
        setLatestBuildInfo(latest);
        ModalAnswerer answerer(commandsClick(commandsAnswers({kLater})));
        const int result = zt::test::compareBuildWithLatest(m_window.get(), false);
        QTest::qWait(50);
        QCOMPARE(answerer.answered(), prompted ? 1 : 0);
        QCOMPARE(result, prompted ? 0 : -1);
    }

    // A server error after "Aktualizovat nyní" is shown under "Chyba" and
    // changes nothing.
    void serverError()
    {
        m_standIn->setLatestBuilds("Error:xyz");
        setLatestBuildInfo(QString::number(ownBuild() + 1));
        ModalAnswerer answerer(commandsClick(commandsAnswers({kUpdateNow, QString()})));
        answerer.setRepeat(true);
        QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), false), 0);
        QCOMPARE(answerer.titles(), (QStringList{QStringLiteral("Aktualizace ZT"), QStringLiteral("Chyba")}));
        QCOMPARE(answerer.texts().value(1), QStringLiteral("Server vrátil chybu:xyz"));
        QVERIFY(!zt::test::setupUpdateObject(m_window.get()));
        QVERIFY(!zt::test::exeUpdateObject(m_window.get()));
    }

    // Answers that only builds above 5999 get (this one's number comes through
    // the test seam): the service finds the build current, or offers the
    // program file while the running file is not named zt3. Nothing starts.
    void answersOfNewerBuilds_data()
    {
        QTest::addColumn<QString>("ownLabel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("current") << QStringLiteral("6100 Quorvane 2026-12-30") << QStringLiteral("ZT je aktuální")
                                 << QStringLiteral("Server vrátil, že jsme aktuální.");
        QTest::newRow("program file under another name")
            << QStringLiteral("6050 Quorvane 2026-12-30") << QStringLiteral("Špatné jméno souboru")
            << QStringLiteral("Aktualizaci nelze provést, protože spuštěný soubor se nejmenuje zt3.exe.");
    }
    void answersOfNewerBuilds()
    {
        QFETCH(QString, ownLabel);
        QFETCH(QString, title);
        QFETCH(QString, text);
        setOwnBuildLabelForTest(ownLabel);
        m_standIn->setLatestBuilds("6000#6100#" + m_md5 + "#" + m_md5 + "#" + QByteArray::number(m_package.size())
                                   + "#" + QByteArray::number(m_package.size()));
        setLatestBuildInfo(QString::number(ownBuild() + 1));
        ModalAnswerer answerer(commandsClick(commandsAnswers({kUpdateNow, QString()})));
        answerer.setRepeat(true);
        const int result = zt::test::compareBuildWithLatest(m_window.get(), false);
        setOwnBuildLabelForTest(QString());
        QCOMPARE(result, 0);
        QCOMPARE(answerer.titles(), (QStringList{QStringLiteral("Aktualizace ZT"), title}));
        QCOMPARE(answerer.texts().value(1), text);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 1);
        QVERIFY(!zt::test::setupUpdateObject(m_window.get()));
        QVERIFY(!zt::test::exeUpdateObject(m_window.get()));
        QVERIFY(m_nginx->requestsFor(QStringLiteral("/updates/latest/zt3_teacher")).isEmpty());
    }

    // An ordinary teacher without the updater service, whose program cannot
    // restart itself elevated: the package download. While it runs, the
    // quick-launch download button shows and the quit asks whether to keep
    // it; once it is ready, the quit hands the package to run_update through
    // the elevation front-end.
    void packageDownloadWithoutService()
    {
        FaultRelay::Faults faults;
        faults.holdHeadUntilReleased = true;
        m_relay->setFaults(faults);
        pointAt(m_relay->port());
        setLatestBuildInfo(QStringLiteral("6100"));
        auto clicks = commandsAnswers({kUpdateNow, QString(), QStringLiteral("Pokračovat ve stahování aktualizace"),
                                       QStringLiteral("Instalovat později")});
        ModalAnswerer answerer(commandsClick(clicks));
        answerer.setRepeat(true);
        QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), false), 1);
        QCOMPARE(answerer.titles(),
                 (QStringList{QStringLiteral("Aktualizace ZT"), QStringLiteral("Stahování aktualizace ZT")}));
        QVERIFY(zt::test::setupUpdateObject(m_window.get()));
        QVERIFY(zt::test::panels(m_window.get()).isDownloadRunning());
        QTRY_VERIFY(downloadButton() && !downloadButton()->isHidden());
        QCOMPARE(zt::test::form(m_window.get())->actionDownload->toolTip(),
                 QStringLiteral("Probíhá stahování aktualizace"));
        QVERIFY(zt::test::invokeSlot(m_window.get(), "on_actionDownload_triggered"));

        // Quitting now asks; keeping the download cancels the quit.
        QVERIFY(!zt::test::quitApplication(m_window.get(), 0));
        QVERIFY(!quittingApplication);
        QCOMPARE(answerer.titles().value(2), QStringLiteral("Probíhá stahování aktualizace ZT"));
        QCOMPARE(clicks->buttons.value(2), (QStringList{QStringLiteral("Pokračovat ve stahování aktualizace"),
                                                        QStringLiteral("Ukončit a zrušit stahování aktualizace")}));

        // The progress window may come and be closed on the way; the download
        // goes on to its end (a reply not held yet is no longer held).
        m_relay->clearFaults();
        m_relay->releaseHeld();
        QTRY_VERIFY2_WITH_TIMEOUT(answerer.titles().contains(QStringLiteral("Aktualizace programu stažena")),
                                  qPrintable(answerer.texts().value(3) + QStringLiteral(" running=")
                                             + QString::number(zt::test::panels(m_window.get()).isDownloadRunning())),
                                  30000);
        QVERIFY(!zt::test::panels(m_window.get()).isDownloadRunning());
        QTRY_VERIFY(downloadButton() && downloadButton()->isHidden());
        const QString package = zt::test::setupUpdateObject(m_window.get())->installerPath();
        QCOMPARE(package, QDir::tempPath() + QStringLiteral("/update_zt"));
        QVERIFY(frontEndArguments().isEmpty());

        QVERIFY(zt::test::quitApplication(m_window.get(), 0));
        QTRY_VERIFY_WITH_TIMEOUT(!frontEndArguments().isEmpty(), 10000);
        QCOMPARE(frontEndArguments(),
                 QStringList{QDir::cleanPath(programFolder() + QStringLiteral("/../run_update"))}
                     + helperInstallerArguments(package, m_package.size(), m_md5, QDir(programFolder()).absolutePath()));
        QVERIFY(!zt::test::setupUpdateObject(m_window.get()));
    }

    // Cancelling the download at quit leaves nothing to hand over.
    void quitCancelsDownload()
    {
        FaultRelay::Faults faults;
        faults.holdHeadUntilReleased = true;
        m_relay->setFaults(faults);
        pointAt(m_relay->port());
        setLatestBuildInfo(QStringLiteral("6100"));
        ModalAnswerer answerer(commandsClick(
            commandsAnswers({kUpdateNow, QString(), QStringLiteral("Ukončit a zrušit stahování aktualizace")})));
        answerer.setRepeat(true);
        QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), false), 1);
        QVERIFY(zt::test::panels(m_window.get()).isDownloadRunning());
        QVERIFY(zt::test::quitApplication(m_window.get(), 0));
        m_relay->releaseHeld();
        QTest::qWait(500);
        QVERIFY(frontEndArguments().isEmpty());
        QVERIFY(!QFile::exists(QDir::tempPath() + QStringLiteral("/update_zt")));
    }

    // The elevated program updates itself: the update starts at once and the
    // window follows it until it has ended.
    void elevatedRoute()
    {
        setElevationOverrideForTest(1);
        setLatestBuildInfo(QStringLiteral("6100"));
        ModalAnswerer answerer(commandsClick(commandsAnswers({kUpdateNow, QString()})));
        answerer.setRepeat(true);
        QCOMPARE(zt::test::compareBuildWithLatest(m_window.get(), false), 1);
        QCOMPARE(answerer.titles().value(1), QStringLiteral("Aktualizace Quorvane"));
        QCOMPARE(answerer.texts().value(1), QStringLiteral("Bylo zahájeno stahování aktualizace Quorvane."));
        // The download from the local server may already have ended while
        // that message was shown; either way the update object goes once it
        // has ended, and the server saw the package asked for.
        QTRY_VERIFY_WITH_TIMEOUT(!zt::test::exeUpdateObject(m_window.get()), 30000);
        QVERIFY(!m_nginx->requestsFor(QStringLiteral("/updates/latest/update_qt5")).isEmpty());
    }

    // The start asks once, quietly, for the newest builds; the prompt follows
    // once in the run, and "O aplikaci" then shows the latest build. With the
    // flag off nothing is sent.
    void startReport()
    {
        zt::test::startReportedBuildsQuery(m_window.get());
        ModalAnswerer answerer(commandsClick(commandsAnswers({kLater})));
        QTRY_VERIFY_WITH_TIMEOUT(answerer.answered() == 1, 15000);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Aktualizace ZT")});
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 1);
        QCOMPARE(latestBuildInfo(), QStringLiteral("6100"));
        QVERIFY(pendingBuildText().isEmpty());
        QVERIFY(!zt::test::isUpdatePromptPending(m_window.get()));
        QVERIFY(zt::test::invokeSlot(m_window.get(), "slot_zt_actual"));
        QTest::qWait(200);
        QCOMPARE(answerer.answered(), 1);

        m_window.reset();
        m_standIn->clearLog();
        resetStartValuesForTest();
        prefs().setFlag(PrefUpdate, false);
        m_window = zt::test::makeWindow();
        zt::test::startReportedBuildsQuery(m_window.get());
        QTest::qWait(500);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 0);
        QVERIFY(latestBuildInfo().isEmpty());
    }

    // The reported builds: the About command's icon follows the important
    // build; an elevated process starts its update unless the flag is off or
    // one exists already.
    void reportedBuilds()
    {
        const QImage before = zt::test::form(m_window.get())->actionAboutZT->icon().pixmap(64, 64).toImage();
        setElevationOverrideForTest(1);
        setLatestBuildInfo(QStringLiteral("6100"));
        prefs().setFlag(PrefUpdate, false);
        zt::test::applyReportedBuilds(m_window.get(), QStringLiteral("6100 important"), QStringLiteral("6000"));
        QCOMPARE(pendingBuildText(), QStringLiteral("6100"));
        QVERIFY(zt::test::form(m_window.get())->actionAboutZT->icon().pixmap(64, 64).toImage() != before);
        QVERIFY(!zt::test::exeUpdateObject(m_window.get()));

        prefs().setFlag(PrefUpdate, true);
        zt::test::applyReportedBuilds(m_window.get(), QString(), QStringLiteral("6000"));
        ZTExeFileUpdate *started = zt::test::exeUpdateObject(m_window.get());
        QVERIFY(started);
        zt::test::applyReportedBuilds(m_window.get(), QString(), QStringLiteral("6000"));
        QCOMPARE(zt::test::exeUpdateObject(m_window.get()), started);
    }
};

ZT_TEST_MAIN(TestUpdateCommands)
#include "tst_updatecommands.moc"
