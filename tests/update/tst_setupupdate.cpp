// The update package route against nginx ("/updates/latest/update_qt5"), the
// fault relay and the web-service stand-in: a package already in the program
// folder, the download into the temporary folder and its hand-over at quit to
// a recording elevation front-end, the checks at quit, a reset half-way and a
// 302 (the manual-download offer), the retry after a wrong MD5 or a reply
// without a length (applied from the data received, reported after the second
// failure, or ended silently when the service names no newer build), the progress
// window's cancel, and the two questions.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "common/files/progressdialogdownload.h"
#include "common/update/helpercall.h"
#include "config/programpaths.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "update/latestbuild.h"
#include "update/setupupdate.h"
#include "update/updatehost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>

#include <limits>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString kSetupJobKey = QStringLiteral("00112233445566778899AABBCCDDEEFF");

// Counts or keeps what the updater asks of its host instead of acting on it, so a test can compare
// the numbers afterwards. init() resets it by assignment, which leaves the address registered with
// setUpdateHost() unchanged.
class SetupRecordingHost : public UpdateHost {
public:
    int refreshes = 0;
    int exits = 0;
    QList<QUrl> links;
    void refreshDownloadIndicator() override { ++refreshes; }
    void openLink(const QUrl &url) override { links << url; }
    void exitProgram() override { ++exits; }
    QWidget *hostWindow() override { return nullptr; }
    // The largest value the type holds puts the resource update as far into the future as it can
    // be.
    qint64 resourceUpdateDueTime() override { return std::numeric_limits<qint64>::max(); }
};

// Answers every message box by the button with that text (the OK button when
// the text is empty), keeping titles and texts.
ModalAnswerer::Answer setupClick(const QStringList &buttons)
{
    // The counter is shared because the answerer may copy the returned function; copies then go on
    // with one count instead of each starting at 0.
    auto index = std::make_shared<int>(0);
    return [buttons, index](QWidget *modal) {
        // A modal window that is no message box is closed and uses up no entry of the list.
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        // value() gives an empty string past the end of the list, so surplus boxes are answered by
        // OK. With a list of an empty text and "Instalovat později", the first box gets OK, the
        // second that button, and a third OK again.
        const QString wanted = buttons.value((*index)++);
        for (QAbstractButton *button : box->buttons()) {
            // The text must match exactly, including any mnemonic ampersand the button carries.
            if (wanted.isEmpty() ? box->buttonRole(button) == QMessageBox::AcceptRole : button->text() == wanted) {
                button->click();
                return;
            }
        }
        // No button matched. Rejecting ends the box's modal loop, so a renamed button shows up as
        // a failed comparison and not as a test that hangs.
        box->reject();
    };
}

// Keeps the order in which the box lists its buttons; questions() compares whole lists, so the
// order counts.
QStringList setupButtons(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons())
        texts << button->text();
    return texts;
}

} // namespace

// initTestCase() starts the servers once, and init() brings settings, logs and files back to the
// same state before each test function and data row. A test picks the server for the package with
// pointAt(), runs a ZTSetupUpdate while a ModalAnswerer clicks its boxes, then checks the files,
// the requests, the recording host and the front-end's log.
class TestSetupUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<NginxServer> m_moved;
    // Forwards to m_nginx and is declared after it, so it is destroyed first. Keep the declaration
    // order of the servers.
    std::unique_ptr<FaultRelay> m_relay;
    QByteArray m_package;
    QByteArray m_md5;
    QString m_frontEnd;
    QString m_frontEndLog;
    QString m_tmp;
    SetupRecordingHost m_host;

    // Rewrites the whole settings file. The service queries go to m_nginx whatever the argument
    // is, so a fault on the relay hits the package download and leaves the query for the newest
    // build working. Call it before startDownload().
    void pointAt(quint16 updatePort)
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\nupdateHost=127.0.0.1:" + QByteArray::number(updatePort)
                          + "\ndownloadHost=download.example\nelevationProgram=" + m_frontEnd.toUtf8() + "\n");
    }

    // Returns one entry per argument, or an empty list while the log does not exist, which lets
    // the tests poll it until the front-end has run.
    QStringList frontEndArguments()
    {
        QFile log(m_frontEndLog);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        // Each argument is written with a newline after it, so the split leaves an empty last
        // entry: "a\nb\n" gives "a", "b" and "", and the last one goes.
        lines.removeLast();
        return lines;
    }

    // Holds as long as TMPDIR points to m_tmp, which initTestCase() sets.
    QString downloaded() const { return m_tmp + QStringLiteral("/update_zt"); }

    // The download runs to its end: every box on the way answered as given.
    void runDownload(ZTSetupUpdate &update, ModalAnswerer &answerer, int boxes)
    {
        answerer.setRepeat(true);
        update.startDownload();
        // Both conditions are needed: the last box may still be due when the transfer is over, and
        // a box may be answered while the transfer still runs. A timeout marks the test as failed
        // but returns from this helper alone, so the caller's next lines still run.
        QTRY_VERIFY_WITH_TIMEOUT(answerer.answered() >= boxes && !update.isBusy(), 30000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        QString error;
        m_standIn.reset(new WebServiceStandIn);
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_standIn->addAccount(QStringLiteral("dbjob"), kSetupJobKey);
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QDir().mkpath(www + QStringLiteral("/updates/latest"));
        // The size is twice the 150000 bytes after which transportFailures() lets the relay reset,
        // so that reset falls in the middle of the body.
        m_package.resize(300000);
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
        m_moved.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("moved"))));
        // The exact path of the package answers with a redirect. The 302 row expects this status
        // to be reported to the user, not followed.
        m_moved->addServerLines(QStringLiteral("    location = /updates/latest/update_qt5 { return 302 /elsewhere; }"));
        QVERIFY2(m_moved->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));

        // The elevation front-end of the tests writes down what it was given.
        const QString bin = TestEnv::freshDir(QStringLiteral("bin"));
        m_frontEnd = bin + QStringLiteral("/frontend");
        m_frontEndLog = bin + QStringLiteral("/frontend.log");
        QFile script(m_frontEnd);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The quoted "$@" keeps an argument with blanks in one piece. The log is written under
        // another name and then moved into place, so a polling test sees either no log or a
        // complete one.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + m_frontEndLog.toUtf8()
                     + ".part\"\nmv \"" + m_frontEndLog.toUtf8() + ".part\" \"" + m_frontEndLog.toUtf8() + "\"\n");
        // Closing flushes the script to disk before anything can start it.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        // A temporary folder with blanks in its name; the test's home has no
        // download folder.
        m_tmp = TestEnv::freshDir(QStringLiteral("tmp with blanks"));
        // On Unix Qt takes the temporary folder from this variable, so it must be set before the
        // first download.
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
        QFile key(TestEnv::root() + QStringLiteral("/dbjob.key"));
        QVERIFY(key.open(QIODevice::WriteOnly));
        key.write(kSetupJobKey.toLatin1());
        key.close();
        // A short pause before the retry keeps the retry rows well inside their 30000 ms wait.
        ZTSetupUpdate::setRetryDelayForTest(200);
        // The value all tests but cancelProgress() run with; that one raises it and sets it back.
        NetObj::setTransferTimeoutForTest(3000);
        setUpdateHost(&m_host);
    }

    // The registered host is a member of this object, so the pointer is withdrawn before the
    // object goes away.
    void cleanupTestCase() { setUpdateHost(nullptr); }

    void init()
    {
        pointAt(m_nginx->port());
        m_relay->clearFaults();
        m_standIn->clearLog();
        m_host = SetupRecordingHost();
        // An empty label ends the override, also when a row of retries() failed before it could do
        // so itself.
        setOwnBuildLabelForTest(QString());
        QFile::remove(m_frontEndLog);
        QFile::remove(downloaded());
        // A package left here would be taken in place of a download, as packageAlreadyPresent()
        // shows, and the later tests would never reach a server.
        QFile::remove(programFolder() + QStringLiteral("/update_zt"));
    }

    // With a matching package in the program folder, startDownload() asks its question and is
    // finished when it returns, so the checks follow without waiting.
    void packageAlreadyPresent()
    {
        const QString present = programFolder() + QStringLiteral("/update_zt");
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(m_package);
        file.close();
        // The request list of nginx is not cleared between tests, so the difference counts and not
        // the total.
        const int requests = m_nginx->requests().size();
        ModalAnswerer answerer(setupClick({QStringLiteral("Instalovat později")}));
        ZTSetupUpdate update(m_md5, m_package.size());
        update.startDownload();
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Aktualizace programu stažena")});
        QCOMPARE(update.installerPath(), present);
        QCOMPARE(m_nginx->requests().size(), requests);
        QCOMPARE(m_host.exits, 0);

        update.runInstaller();
        QTRY_VERIFY_WITH_TIMEOUT(!frontEndArguments().isEmpty(), 10000);
        // The first argument is run_update next to the program folder: for a program in /opt/app,
        // cleanPath() turns /opt/app/../run_update into /opt/run_update.
        const QStringList expected = QStringList{QDir::cleanPath(programFolder() + QStringLiteral("/../run_update"))}
                                     + helperInstallerArguments(present, m_package.size(), m_md5,
                                                                QDir(programFolder()).absolutePath());
        QCOMPARE(frontEndArguments(), expected);
        // The expected list is built with helperInstallerArguments() itself and would follow a
        // change there; the fixed number does not.
        QCOMPARE(frontEndArguments().size(), 6);
    }

    void downloadAndHandOver()
    {
        // One object serves the whole test, so the three quits below hand over the same download:
        // intact, changed and removed. Each runInstaller() looks at the file again.
        ZTSetupUpdate update(m_md5, m_package.size());
        {
            ModalAnswerer answerer(setupClick({QString(), QStringLiteral("Instalovat později")}));
            runDownload(update, answerer, 2);
            QCOMPARE(answerer.titles(), (QStringList{QStringLiteral("Stahování aktualizace ZT"),
                                                     QStringLiteral("Aktualizace programu stažena")}));
            QCOMPARE(answerer.texts().value(0),
                     QStringLiteral("Stahování aktualizace programu Quorvane bylo úspěšně zahájeno.\nProgram prosím "
                                    "nezavírejte před zobrazením informace o úspěšném stažení."));
        }
        QCOMPARE(update.installerPath(), downloaded());
        QFile file(downloaded());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_package);
        file.close();
        // A lower bound, as the test does not fix how often the indicator is refreshed on the way.
        QVERIFY(m_host.refreshes >= 2);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/updates/latest/update_qt5")).size() >= 1, true);

        // At quit: the path with its blanks as one argument.
        update.runInstaller();
        QTRY_VERIFY_WITH_TIMEOUT(!frontEndArguments().isEmpty(), 10000);
        QCOMPARE(frontEndArguments().value(2), downloaded());
        QCOMPARE(frontEndArguments().value(3), QString::number(m_package.size()));
        QCOMPARE(frontEndArguments().value(4), QString::fromLatin1(m_md5));

        // Changed after the download: nothing starts, the check is named.
        // The first byte turned into another one (the package is random: a
        // fixed byte would be the one already there once in 256 runs).
        QFile::remove(m_frontEndLog);
        // ReadWrite keeps the content and starts at byte 0, so one byte is replaced, for example
        // 0x41 by 0xBE. The size stays 300000, and a check of the size alone would not notice the
        // change. WriteOnly would cut the file to nothing first.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(1, char(~m_package.at(0))));
        file.close();
        {
            ModalAnswerer changed(clickButton(QMessageBox::Ok));
            update.runInstaller();
            QCOMPARE(changed.titles(), QStringList{QStringLiteral("Chyba aktualizace ZT")});
            QCOMPARE(changed.texts().value(0),
                     QStringLiteral("Aktualizaci ZT se nepodařilo spustit.\nObsah souboru %1 se změnil.").arg(downloaded()));
        }
        QFile::remove(downloaded());
        ModalAnswerer missing(clickButton(QMessageBox::Ok));
        update.runInstaller();
        QCOMPARE(missing.texts().value(0),
                 QStringLiteral("Aktualizaci ZT se nepodařilo spustit.\nSoubor %1 neexistuje.").arg(downloaded()));
        // The front-end is a process of its own. The pause gives one started by mistake the time
        // to write its log before the log's absence is checked.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(m_frontEndLog));
    }

    void transportFailures_data()
    {
        QTest::addColumn<int>("server"); // 0 the relay resetting half-way, 1 the 302
        QTest::addColumn<QString>("start");
        // Compared as the beginning of the text: the reason that follows a reset is left open,
        // while the 302 row also names the status.
        QTest::newRow("reset half-way") << 0 << "Automatické stahování aktualizace programu se nepodařilo, skončilo";
        QTest::newRow("302") << 1
                             << "Automatické stahování aktualizace programu se nepodařilo, skončilo HTTP-statusem 302.";
    }
    void transportFailures()
    {
        QFETCH(int, server);
        QFETCH(QString, start);
        if (server == 0) {
            FaultRelay::Faults faults;
            faults.resetAfterBodyBytes = 150000;
            m_relay->setFaults(faults);
            pointAt(m_relay->port());
        } else {
            pointAt(m_moved->port());
        }
        // The start's information, then the offer of the manual download.
        ModalAnswerer both(setupClick({QString(), QStringLiteral("Stáhnout aktualizaci nyní")}));
        both.setRepeat(true);
        ZTSetupUpdate update(m_md5, m_package.size());
        update.startDownload();
        QTRY_VERIFY_WITH_TIMEOUT(both.answered() >= 2 && !update.isBusy(), 30000);
        // A reset may also end the body short, which is tried once more (a
        // second start's information) before the offer; a quick failure
        // brings the offer over the start's information, answered first.
        const QString link = QStringLiteral("Stažení aktualizace prosím proveďte přes následující odkaz.");
        QStringList offers;
        // The number and order of the boxes vary, so the offer is found by its link sentence and
        // not by its position.
        for (const QString &text : both.texts()) {
            if (text.contains(link))
                offers << text;
        }
        QCOMPARE(offers.size(), 1);
        // Titles and texts are kept in step, so the index of the offer's text also finds its
        // title.
        QCOMPARE(both.titles().value(both.texts().indexOf(offers.first())), QStringLiteral("Stahování aktualizace ZT"));
        QVERIFY2(offers.first().startsWith(start), qPrintable(both.texts().join(QLatin1String(" | "))));
        QCOMPARE(m_host.links.size(), 1);
        // The host is the downloadHost that pointAt() wrote. The recording host keeps the link
        // instead of opening it.
        QCOMPARE(m_host.links.first().toString(),
                 QStringLiteral("https://download.example/download?cert=1&user=teacher&update=1"));
        QVERIFY(!QFile::exists(downloaded()));
        QVERIFY(update.installerPath().isEmpty());
    }

    void retries_data()
    {
        // The first download fails (a wrong MD5 offered, or a reply without a
        // length); the fresh query names the data received, the same wrong
        // MD5 again, or no newer build at all.
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<int>("second"); // 0 applied, 1 reported, 2 no newer build
        QTest::addColumn<QString>("report");
        QTest::newRow("applied from the data received") << false << 0 << QString();
        QTest::newRow("reported after the second failure")
            << false << 1 << QStringLiteral("MD5 součet staženého souboru je %1, má být %2.");
        // -1 stands for a missing length here. This text has no placeholders and is compared as it
        // is.
        QTest::newRow("no length, reported") << true << 1
                                             << QStringLiteral("Velikost souboru na serveru je -1, má být 300000.");
        QTest::newRow("no newer build on the retry") << false << 2 << QString();
    }
    void retries()
    {
        QFETCH(bool, noLength);
        QFETCH(int, second);
        QFETCH(QString, report);
        const QByteArray wrong = "0123456789abcdef0123456789abcdef";
        // Without a length the offered MD5 is the right one, so the missing length is the one
        // cause of the failure. In the other rows the length is fine and the MD5 is not.
        const QByteArray offered = noLength ? m_md5 : wrong;
        // A build of 6100 hears that 6100 is the newest: nothing to do.
        if (second == 2)
            setOwnBuildLabelForTest(QStringLiteral("6100 Quorvane"));
        // The third field is the MD5 that the retry compares with. For "applied" it is that of the
        // data already received, so the file is accepted without a second download; for "reported"
        // it repeats the MD5 first offered, and the second attempt fails like the first.
        if (second == 2)
            m_standIn->setLatestBuilds("6000#6100#" + wrong + "#" + wrong + "#1#1");
        else
            m_standIn->setLatestBuilds("6000#6100#" + (second == 0 ? m_md5 : offered) + "#" + wrong + "#"
                                       + QByteArray::number(m_package.size()) + "#1");
        if (noLength) {
            FaultRelay::Faults faults;
            faults.dropContentLength = true;
            m_relay->setFaults(faults);
            pointAt(m_relay->port());
        }
        const int before = m_nginx->requestsFor(QStringLiteral("/updates/latest/update_qt5")).size();
        // Rows without a length download through the relay, where a connection stands for a
        // download; the others count requests at nginx.
        const int connections = int(m_relay->connections().size());
        ModalAnswerer answerer(setupClick({QString(), QStringLiteral("Instalovat později")}));
        ZTSetupUpdate update(offered, m_package.size());
        runDownload(update, answerer, second == 2 ? 1 : 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("getLastUpdates")).size(), 1, 10000);
        // The retry's query may still run: its end removes the partial file.
        if (second == 2)
            QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(downloaded()), 10000);
        // Not before the query has been answered, as the retry weighs the newest build against
        // this label.
        setOwnBuildLabelForTest(QString());
        const int gets = noLength ? int(m_relay->connections().size()) - connections
                                  : m_nginx->requestsFor(QStringLiteral("/updates/latest/update_qt5")).size() - before;
        if (second == 0) {
            QCOMPARE(gets, 1);
            QCOMPARE(answerer.titles().value(1), QStringLiteral("Aktualizace programu stažena"));
            QCOMPARE(update.installerPath(), downloaded());
            QVERIFY(m_standIn->callsOf(QStringLiteral("sendNotif")).isEmpty());
            return;
        }
        QVERIFY(!QFile::exists(downloaded()));
        // Nothing is left that the window could take for a downloaded
        // package, and the quit starts nothing and says nothing.
        QVERIFY(update.installerPath().isEmpty());
        // The answerer is still active, so a box shown by runInstaller() would raise this number.
        const int shown = answerer.answered();
        update.runInstaller();
        QCOMPARE(answerer.answered(), shown);
        QVERIFY(!QFile::exists(m_frontEndLog));
        if (second == 2) {
            // Ended silently after the start's information.
            QCOMPARE(gets, 1);
            QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Stahování aktualizace ZT")});
            QVERIFY(m_standIn->callsOf(QStringLiteral("sendNotif")).isEmpty());
            return;
        }
        QCOMPARE(gets, 2);
        QCOMPARE(answerer.titles().value(1), QStringLiteral("Aktualizace Quorvane"));
        QCOMPARE(answerer.texts().value(1),
                 QStringLiteral("Aktualizaci Quorvane se nepodařilo stáhnout.\nZkuste to, prosím, později."));
        // The report to the service goes out on its own and may arrive after the user has seen the
        // box, hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("sendNotif")).size(), 1, 10000);
        const WebServiceStandIn::Call call = m_standIn->callsOf(QStringLiteral("sendNotif")).first();
        QCOMPARE(call.login, QStringLiteral("dbjob"));
        QCOMPARE(fieldText(call.arguments.value(1)), QStringLiteral("updateZT"));
        // With a wrong MD5 the text names the received sum first and the expected one second.
        QCOMPARE(fieldText(call.arguments.value(2)),
                 noLength ? report : report.arg(QString::fromLatin1(m_md5), QString::fromLatin1(wrong)));
    }

    void cancelProgress()
    {
        FaultRelay::Faults faults;
        // The transfer stops after its first data, so the progress window stays open and there is
        // a running download to cancel.
        faults.stallAfterFirstChunk = true;
        m_relay->setFaults(faults);
        pointAt(m_relay->port());
        // Longer than the 20000 ms wait for the window, so the stalled transfer does not time out
        // before the button is clicked.
        NetObj::setTransferTimeoutForTest(30000);
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        ZTSetupUpdate update(m_md5, m_package.size());
        update.startDownload();
        QTRY_VERIFY_WITH_TIMEOUT(update.progressDialog() && update.progressDialog()->isVisible(), 20000);
        QCOMPARE(update.progressDialog()->windowTitle(), QStringLiteral("Stahování aktualizace ZT"));
        // The partial file exists at this point, which makes its absence after the cancel
        // meaningful.
        QVERIFY(QFile::exists(downloaded()));
        // Searched by type alone, so this relies on the cancel button being the first push button
        // in the window.
        QPushButton *cancel = update.progressDialog()->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
        // The setting outlives this test and init() does not touch it, so it is put back here.
        NetObj::setTransferTimeoutForTest(3000);
        // No waiting: the click itself ends the transfer, closes the window and removes the file.
        QVERIFY(!update.isBusy());
        QVERIFY(!update.progressDialog());
        QVERIFY(!QFile::exists(downloaded()));
        QVERIFY(update.installerPath().isEmpty());
        // The quit then starts nothing and says nothing.
        ModalAnswerer none(clickButton(QMessageBox::Ok));
        update.runInstaller();
        QCOMPARE(none.answered(), 0);
        QTest::qWait(200);
        QVERIFY(!QFile::exists(m_frontEndLog));
    }

    void questions_data()
    {
        QTest::addColumn<bool>("quitQuestion");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        // The order carries meaning: questions() clicks entry 0 to accept and entry 1 to postpone.
        const QStringList quit{QStringLiteral("Ukončit aplikaci a minutu počkat"), QStringLiteral("Instalovat později")};
        const QStringList install{QStringLiteral("Ukončit program a spustit aktualizaci"),
                                  QStringLiteral("Instalovat později")};
        QTest::newRow("quit, accepted") << true << true << "Ukončit aplikaci" << quit;
        QTest::newRow("quit, later") << true << false << "Ukončit aplikaci" << quit;
        QTest::newRow("install, accepted") << false << true << "Aktualizace programu stažena" << install;
        QTest::newRow("install, later") << false << false << "Aktualizace programu stažena" << install;
    }
    void questions()
    {
        QFETCH(bool, quitQuestion);
        QFETCH(bool, accept);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QStringList seen;
        QString text;
        // Capturing by reference works because the question returns only after its box has been
        // answered, while these locals still exist.
        ModalAnswerer answerer([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            seen = setupButtons(box);
            text = box->text();
            // A fresh setupClick() starts at its first entry, so the one text given applies to
            // this box.
            setupClick({buttons.value(accept ? 0 : 1)})(modal);
        });
        const bool answer = quitQuestion ? ZTSetupUpdate::askQuitForUpdate() : ZTSetupUpdate::askInstallDownloadedUpdate();
        QCOMPARE(answer, accept);
        QCOMPARE(answerer.titles(), QStringList{title});
        QCOMPARE(seen, buttons);
        // Accepting must end the program exactly once, and postponing must leave it running.
        QCOMPARE(m_host.exits, accept ? 1 : 0);
        QVERIFY(text.startsWith(quitQuestion ? QStringLiteral("Aktualizace čeká, až aplikaci Quorvane ukončíte")
                                             : QStringLiteral("Aktualizace Quorvane byla úspěšně stažena")));
    }
};

// The moc include that follows brings in the meta-object code for the Q_OBJECT class declared in
// this source file; without it the test does not link.
ZT_TEST_MAIN(TestSetupUpdate)
#include "tst_setupupdate.moc"
