// The window's commands around the download of a newer version of the open
// title, against nginx through the fault relay: the notice and the green
// arrow at the start, a download that cannot start or fails later, the hand
// over of a finished one, "Aktualizace" of the quick-launch panel, and the
// stop when another document is opened.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/webservicestandin.h"

#include "common/paths/documentpaths.h"
#include "document/content/titlefilesinfo.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "net/service/chktitleupdatecall.h"
#include "net/service/fieldencoding.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/download/registry.h"
#include "titles/download/titleupdatedownload.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zt;
using namespace zt::test;

namespace {

// The condition is tested before the clock, so one that already holds returns at once without
// running any events. Otherwise the event loop runs in slices of 5 ms, which lets timers, sockets
// and message boxes of this thread go on between two tests.
bool tucWaitUntil(const std::function<bool()> &done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// A file that cannot be opened gives a marker text, so it compares unequal to an empty file as
// well as to the expected content.
QByteArray tucReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A process of this test's own executable that holds the file open until it
// is ended (as a second instance of the program holds its open title).
class FileHolder {
public:
    // Returns after the child has reported through the pipe whether it could open the file. From
    // then on holding() is settled and a test needs no further wait.
    explicit FileHolder(const QString &path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        // Encoded before the fork, because the conversion allocates memory and another thread may
        // own the heap lock at the moment of the fork.
        const QByteArray name = QFile::encodeName(path);
        m_pid = ::fork();
        // The child never leaves this branch, so it runs none of the parent's destructors or
        // tests. pause() returns after a handled signal, hence the endless loop around it; SIGKILL
        // from end() is what stops the process.
        if (m_pid == 0) {
            // Only calls that are safe after a fork of a threaded process.
            const int fd = ::open(name.constData(), O_RDONLY);
            // A byte goes out in either case, so the parent's blocking read also ends when the
            // file could not be opened.
            const char byte = fd >= 0 ? '1' : '0';
            (void)!::write(ready[1], &byte, 1);
            for (;;)
                ::pause();
        }
        char byte = 0;
        // After a failed fork the read is skipped. The parent itself still has the write end open,
        // so the read would wait for a byte that nobody sends.
        if (m_pid > 0 && ::read(ready[0], &byte, 1) == 1)
            m_holding = byte == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~FileHolder() { end(); }
    bool holding() const { return m_holding; }
    // Waits for the killed child to be reaped, which means its descriptors are closed by the time
    // this returns and a test can look at once. The guard on the pid matters: kill() with -1 would
    // signal every process it may reach. Setting -1 afterwards makes a second call, such as the
    // destructor's, do nothing.
    void end()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
        m_holding = false;
    }

private:
    pid_t m_pid = -1;
    bool m_holding = false;
};

// Answers every message box while it lives with the chosen button (else Ok,
// then Yes) and records its title and text.
class UpdateDriver : public QObject {
public:
    // Has to exist before the call that shows a modal box, since that call comes back after the
    // box is closed. The timer goes on firing in the nested event loop of the box, and that is
    // where poll() finds it.
    UpdateDriver()
    {
        connect(&m_timer, &QTimer::timeout, this, &UpdateDriver::poll);
        m_timer.start(10);
    }
    QStringList titles;
    QStringList texts;
    // NoButton means that no choice was made, and the order Ok, Yes applies.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            // The click arrives later than the visit that orders it, so a box may still be visible
            // at the next tick. The property keeps it from being recorded and clicked twice.
            if (!box || !box->isVisible() || box->property("handled").toBool())
                continue;
            box->setProperty("handled", true);
            titles << box->windowTitle();
            texts << box->text();
            // A box that lacks the chosen button falls back to Ok, then to Yes. One chosen answer
            // can so serve a question and the notice that follows it.
            QAbstractButton *button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
            if (!button)
                button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->button(QMessageBox::Yes);
            // Queued rather than clicked here, so that the loop over the top level widgets ends
            // before a box closes. With the button as context, the click is dropped if the button
            // is deleted first.
            if (button)
                QTimer::singleShot(0, button, &QAbstractButton::click);
        }
    }
    QTimer m_timer;
};

// Both notices are compared with the text of the box character by character, so line breaks, tags
// and the leading newline count.
const QString startNotice = QStringLiteral(
    "Stahování bude v panelu indikováno zelenou šipkou.<br/>\nPo jeho dokočení bude aktualizace titulu spuštěna.<br/>\n");
const QString finishedNotice = QStringLiteral(
    "\nAktualizace titulu byla stažena\na nyní bude spuštěna.\nJejí aplikace může trvat delší dobu...\n");

} // namespace

// The servers live for the whole run, while each test gets a new window and a new copy of version
// 1. Documents are requested through the relay, which passes them on to nginx; web service calls
// go to nginx directly. Faults set on the relay thus hit the download but not the check for a
// newer version.
class TestTitleUpdateCommands : public QObject {
    Q_OBJECT

    QString m_www;
    QString m_build;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    std::unique_ptr<WebServiceStandIn> m_standIn;
    FixtureTitle m_installed; // version 1 on disk
    FixtureTitle m_served;    // version 2 on the server
    std::unique_ptr<QMainWindow> window;

    // local() and served() name the same title on the two sides. m_served starts as a copy of
    // m_installed, so the folder and file names agree.
    QString local() const { return dataDocumentsPath() + m_installed.relative(); }
    // This server path is also the key under which the relay is given its faults.
    QString served() const { return QStringLiteral("/documents/") + m_served.relative(); }
    // Besides preparing a test, a second call serves as the event of opening another document,
    // even though it is the same title.
    void openTitle()
    {
        QString path = local();
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        QVERIFY(currentDocument() && currentDocument()->isOpen());
    }
    // Asks isHidden() and not isVisible(), because the latter is also false while a parent of the
    // button is not on screen.
    bool arrowShown() const
    {
        QuickLaunchPanel *panel = zt::test::quickLaunch(window.get());
        return panel && panel->downloadButton() && !panel->downloadButton()->isHidden();
    }
    // A folder that does not exist gives an empty list too, so an empty result means that no file
    // is left, whether or not the folder is.
    QStringList tempFiles() const { return QDir(dataDocumentsPath() + QStringLiteral("temp")).entryList(QDir::Files); }
    // A closed window that still exists is found as well. A null result therefore means that the
    // object is gone, not merely hidden.
    TitleUpdateDownloadPD *progressWindow() const { return window->findChild<TitleUpdateDownloadPD *>(); }
    // Keeps a download running with some data in its file for as long as a test needs to look at
    // it. To be called before the download starts; init() takes the fault away again.
    void stallDownload()
    {
        FaultRelay::Faults faults;
        faults.stallAfterFirstChunk = true;
        m_relay->setFaults(served(), faults);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_build = TestEnv::freshDir(QStringLiteral("build"));
        m_installed.folder = QStringLiteral("ucebnice");
        m_installed.file = QStringLiteral("ucebnice.zt");
        m_installed.files = {{QStringLiteral("images/a.png"), QStringLiteral("picture"), fixtureBytes(3000, 1)}};
        makeFixtureDatabase(m_installed, m_build + QStringLiteral("/ucebnice.zt"));
        // Copied after the first database is made, so that the new version differs in its name and
        // database but keeps the path and the picture.
        m_served = m_installed;
        m_served.name = QStringLiteral("Nové vydání");
        makeFixtureDatabase(m_served, m_www + QStringLiteral("/documents/ucebnice/ucebnice.zt"),
                            QStringLiteral("2030-01-01 00:00:00"), 600000);
        serveFixtureTitle(m_www, m_served);
        // The title-update check of the web service announces a newer version.
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->startInOwnThread(&error), qPrintable(error));
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const WebServiceStandIn::Call &call) {
            QList<QByteArray> answers;
            for (int i = 0; i < decodeTextList(call.arguments.value(0)).size(); ++i)
                answers << QByteArray("21000123#104512");
            return encodeFields(answers, 5);
        });
        m_nginx.reset(new NginxServer(m_www));
        // Before start(), so that the running server already knows the location of the web
        // service.
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port())
                          + "\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        // init() deletes this folder with everything in it, so it must lie in the test's own area.
        // The slash at the end of the prefix counts: without it /tmp/run would also accept
        // /tmp/run2.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
    }

    void init()
    {
        m_relay->clearFaults();
        // A test that broke the connection must not influence how the next one treats the same
        // host.
        NetObjAlter::clearHostFailuresForTest();
        // Checked again right before the deletion, as the data root is a setting of the whole
        // process.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        // Also clears the plain file named temp that failuresAreShown() puts in the way of the
        // work folder.
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(dataDocumentsPath() + m_installed.folder);
        QVERIFY(QFile::copy(m_build + QStringLiteral("/ucebnice.zt"), local()));
        // QFile::copy() takes over the permissions of the source. They are set here so that the
        // title is writable whatever the built file allows.
        QFile::setPermissions(local(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        window = zt::test::makeWindow();
    }

    // Downloads are stopped while the window still exists. No event loop runs between two tests,
    // so objects waiting for deleteLater() are deleted by hand and do not reach into the next
    // test.
    void cleanup()
    {
        abortAllTitleDownloads();
        FilesFileDownload::abortAll();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "Aktualizace" in state 1 asks first; Cancel leaves the update offered
    // and nothing downloading.
    void actualizeCancelledStartsNothing()
    {
        openTitle();
        // Set by hand in place of the web service check: 1 means that an update is offered, and it
        // drops to 0 once the download runs.
        currentDocument()->titleUpdateState = 1;
        UpdateDriver driver;
        driver.answer = QMessageBox::Cancel;
        // The driver closes the boxes during this call, so the results can be compared directly
        // afterwards.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionActualize_triggered"));
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Nová verze titulu")));
        QCOMPARE(driver.texts, QStringList(QStringLiteral("Bude stažena nová verze titulu.")));
        QVERIFY(!zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QCOMPARE(currentDocument()->titleUpdateState, 1);
        QVERIFY(!arrowShown());
    }

    // "Aktualizace" in state 1, answered Ok, starts the download: the notice,
    // the arrow and the progress window; opening a document stops it and
    // removes its file.
    void actualizeStartsAndOpeningStops()
    {
        openTitle();
        stallDownload();
        currentDocument()->titleUpdateState = 1;
        // The state was changed directly in the document, so the panel is told to bring its
        // actions up to date.
        zt::test::quickLaunch(window.get())->updateDocumentActions();
        QVERIFY(zt::test::form(window.get())->actionActualize->isEnabled());
        QVERIFY(!arrowShown());
        UpdateDriver driver;
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionActualize_triggered"));
        // The question and the notice have the same title; the texts tell them apart and fix their
        // order.
        QCOMPARE(driver.titles, QStringList({QStringLiteral("Nová verze titulu"), QStringLiteral("Nová verze titulu")}));
        QCOMPARE(driver.texts, QStringList({QStringLiteral("Bude stažena nová verze titulu."), startNotice}));
        QVERIFY(zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QCOMPARE(currentDocument()->titleUpdateState, 0);
        QVERIFY(arrowShown());
        QVERIFY(progressWindow() && progressWindow()->isVisible());
        TitleUpdateDownload *download = zt::test::runningTitleUpdateDownload(window.get());
        // Waits for real content, so that the later check is about the removal of a partly written
        // file and not of one that was still empty.
        QVERIFY(tucWaitUntil([download] { return download->tempFile && download->tempFile->size() > 0; }));
        // The name is kept because the download object must not be used after it has been stopped.
        const QString tempName = download->tempFile->fileName();
        openTitle();
        QVERIFY(!zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QVERIFY(!progressWindow());
        QVERIFY(!arrowShown());
        QVERIFY(!QFileInfo::exists(tempName));
        // Still the two boxes from the start: stopping by opening a document is silent.
        QCOMPARE(driver.titles.size(), 2);
    }

    // Quitting has to stop the download and remove its file. The box about a finished update must
    // not appear, as that would mean the stop was taken for a completed download.
    void quitStopsTheDownload()
    {
        openTitle();
        stallDownload();
        UpdateDriver driver;
        // Goes straight to the start of the download, without the question that "Aktualizace" asks
        // first.
        zt::test::startTitleUpdateDownload(window.get());
        TitleUpdateDownload *download = zt::test::runningTitleUpdateDownload(window.get());
        QVERIFY(download);
        QVERIFY(tucWaitUntil([download] { return download->tempFile && download->tempFile->size() > 0; }));
        const QString tempName = download->tempFile->fileName();
        QVERIFY(zt::test::quitApplication(window.get(), 1));
        QVERIFY(!zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QVERIFY(!QFileInfo::exists(tempName));
        QVERIFY(!driver.titles.contains(QStringLiteral("Aktualizace stažena")));
    }

    void finishedDownloadIsHandedOver()
    {
        openTitle();
        // A marker that no database equals. It tells "not handed over yet" from an empty file and
        // from one that could not be read.
        QByteArray handed = "<none>";
        QByteArray listPath;
        // Stands in for the real update step. The file belongs to the applier from here on, so it
        // must delete the object; the content is read inside the callback because the file is
        // removed there as well.
        zt::test::setTitleUpdateApplier(window.get(), [&](QFile *database, TitleFilesInfo &filesInfo) {
            std::unique_ptr<QFile> owned(database);
            handed = tucReadAll(owned->fileName());
            listPath = filesInfo.databasePath;
            owned->close();
            owned->remove();
        });
        UpdateDriver driver;
        zt::test::startTitleUpdateDownload(window.get());
        QVERIFY(tucWaitUntil([&handed] { return handed != "<none>"; }));
        // The notice comes at the start and the second box before the hand over, so both are
        // recorded by the time the content arrives.
        QCOMPARE(driver.titles, (QStringList{QStringLiteral("Nová verze titulu"), QStringLiteral("Aktualizace stažena")}));
        QCOMPARE(driver.texts.value(1), finishedNotice);
        QCOMPARE(fixtureMd5(handed), fixtureMd5(m_served.database));
        QCOMPARE(listPath, QByteArray("ucebnice/ucebnice.zt"));
        QVERIFY(!zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QVERIFY(!arrowShown());
        QVERIFY(!progressWindow());
        // The applier removed the file it was given, so anything found here would be something the
        // download itself left behind.
        QVERIFY(tempFiles().isEmpty());
    }

    // The first row fails before any transfer and the second in the middle of it. Both must end in
    // the same state, with different messages.
    void failuresAreShown_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("cannot start") << true;
        QTest::newRow("fails later") << false;
    }
    void failuresAreShown()
    {
        QFETCH(bool, atStart);
        openTitle();
        const QByteArray before = fixtureMd5(tucReadAll(local()));
        if (atStart) {
            // The work folder cannot be made: a file stands in its place.
            QFile blocker(dataDocumentsPath() + QStringLiteral("temp"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        } else {
            FaultRelay::Faults faults;
            // The connection breaks after 4096 bytes of the body, so the error arrives from the
            // event loop when the download is already under way.
            faults.resetAfterBodyBytes = 4096;
            m_relay->setFaults(served(), faults);
        }
        bool applied = false;
        // Must not be reached in either row. It still deletes the file object, which it would own
        // if it were called.
        zt::test::setTitleUpdateApplier(window.get(), [&applied](QFile *database, TitleFilesInfo &) {
            applied = true;
            delete database;
        });
        UpdateDriver driver;
        zt::test::startTitleUpdateDownload(window.get());
        // In both rows the error is the second box, which is why the checks below read index 1.
        QVERIFY(tucWaitUntil([&driver] { return driver.titles.size() == 2; }));
        QCOMPARE(driver.titles.value(1), atStart ? QStringLiteral("Chyba") : QStringLiteral("Chyba aktualizace"));
        if (atStart)
            QCOMPARE(driver.texts.value(1), QStringLiteral("Nepodařilo se vytvořit složku %1 pro stažení aktualizace.")
                                                .arg(dataDocumentsPath() + QStringLiteral("temp")));
        else
            QVERIFY2(driver.texts.value(1).startsWith(QStringLiteral("Stahování souboru s aktualizací skončilo")),
                     qPrintable(driver.texts.value(1)));
        QVERIFY(!applied);
        QVERIFY(!zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QVERIFY(!arrowShown());
        // "Aktualizace" stays offered for another try.
        QCOMPARE(currentDocument()->titleUpdateState, 1);
        QVERIFY(zt::test::form(window.get())->actionActualize->isEnabled());
        QVERIFY(!progressWindow());
        // In the first row temp is the blocking file itself, so there is no work folder to list.
        if (!atStart)
            QVERIFY(tempFiles().isEmpty());
        // The title stays as it was.
        QCOMPARE(fixtureMd5(tucReadAll(local())), before);
    }

    // The download button of the quick-launch panel shows the progress window
    // again after the user closed it; without a download it shows nothing.
    void downloadButtonShowsTheProgressAgain()
    {
        openTitle();
        stallDownload();
        UpdateDriver driver;
        zt::test::startTitleUpdateDownload(window.get());
        QVERIFY(zt::test::panels(window.get()).titleUpdateDownloadRunning());
        // The pointer is kept to prove below that the button brings back this very window and does
        // not build another.
        TitleUpdateDownloadPD *progress = progressWindow();
        QVERIFY(progress && progress->isVisible());
        // Closing must only hide the window: neither the download nor the object may end with it,
        // since both are used further on.
        progress->close();
        QVERIFY(!progress->isVisible());
        QVERIFY(zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QVERIFY(arrowShown());
        zt::test::quickLaunch(window.get())->downloadButton()->click();
        QCOMPARE(progressWindow(), progress);
        QVERIFY(progress->isVisible());
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_abortUpdTitle"));
        // With the download aborted the action has nothing to show, and it must not create a
        // window either.
        zt::test::form(window.get())->actionDownload->trigger();
        QVERIFY(!progressWindow());
    }

    // A title that another process of the program holds open is refused
    // before anything is downloaded; once that process has gone it updates.
    void titleHeldElsewhereIsRefused()
    {
        openTitle();
        // Not needed for the refused attempt. It keeps the second one, after the holder has ended,
        // running long enough to be seen.
        stallDownload();
        FileHolder holder(local());
        QVERIFY(holder.holding());
        UpdateDriver driver;
        zt::test::startTitleUpdateDownload(window.get());
        // A single box: the refusal comes before the start notice.
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Chyba")));
        QCOMPARE(driver.texts, QStringList(QStringLiteral("Soubor %1 je otevřen v jiném programu.\nZavřete ho tam a "
                                                          "zkuste to znovu.")
                                               .arg(local())));
        QVERIFY(!zt::test::panels(window.get()).titleUpdateDownloadRunning());
        QVERIFY(!progressWindow());
        QVERIFY(tempFiles().isEmpty());
        // Still offered for later.
        QCOMPARE(currentDocument()->titleUpdateState, 1);
        QVERIFY(zt::test::form(window.get())->actionActualize->isEnabled());
        holder.end();
        zt::test::startTitleUpdateDownload(window.get());
        QVERIFY(zt::test::panels(window.get()).titleUpdateDownloadRunning());
        // Index 1, because the same driver already holds the refusal at index 0.
        QCOMPARE(driver.titles.value(1), QStringLiteral("Nová verze titulu"));
    }

    // Only processes of the same program count, and only while they hold it.
    void heldByAnotherProcess()
    {
        const QString path = local();
        QVERIFY(!titleHeldByAnotherProcess(path));
        // tail keeps the file open but is a different program, so it must not count as a holder.
        QProcess other;
        other.start(QStringLiteral("tail"), {QStringLiteral("-f"), path});
        QVERIFY(other.waitForStarted());
        // The links under /proc show resolved paths, so the path has to be resolved too before
        // they are compared.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // A started process need not have opened its file yet. Without this wait the next check
        // could pass simply because nobody held the file.
        QVERIFY(tucWaitUntil([&other, &canonical] {
            const QString fds = QStringLiteral("/proc/%1/fd/").arg(other.processId());
            for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (QFile::symLinkTarget(fds + fd) == canonical)
                    return true;
            return false;
        }));
        QVERIFY(!titleHeldByAnotherProcess(path));
        other.kill();
        other.waitForFinished();
        FileHolder holder(path);
        QVERIFY(holder.holding());
        QVERIFY(titleHeldByAnotherProcess(path));
        // A longer path with the held one as its beginning: the whole name must match, not a
        // prefix.
        QVERIFY(!titleHeldByAnotherProcess(path + QStringLiteral(".nic")));
        holder.end();
        QVERIFY(!titleHeldByAnotherProcess(path));
    }

    // After opening, once the page is on screen, a writable title with a
    // newer version asks; Yes starts the download, No leaves update state 1
    // with "Aktualizace" enabled.
    void questionAfterOpening_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void questionAfterOpening()
    {
        QFETCH(bool, yes);
        ChkTitleUpdateCall::clearCacheForTest();
        // For the Yes row, whose download must still be running when it is checked.
        stallDownload();
        openTitle();
        UpdateDriver driver;
        driver.answer = yes ? QMessageBox::Yes : QMessageBox::No;
        zt::test::afterDocumentOpened(window.get(), true, false);
        // Asked once the page is on screen, in the background: not yet.
        QVERIFY(driver.titles.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(driver.titles.value(0), QStringLiteral("Nová verze titulu"), 15000);
        QCOMPARE(driver.texts.value(0), QStringLiteral("Je k dispozici aktualizace titulu.\nPřejete si ji nyní provést?"));
        QCOMPARE(zt::test::panels(window.get()).titleUpdateDownloadRunning(), yes);
        QCOMPARE(arrowShown(), yes);
        // Yes uses the offer up (0), No keeps it (1).
        QCOMPARE(currentDocument()->titleUpdateState, yes ? 0 : 1);
        QVERIFY(zt::test::form(window.get())->actionActualize->isEnabled());
        if (yes) {
            QCOMPARE(driver.titles.size(), 2);
            QCOMPARE(driver.texts.value(1), startNotice);
        } else {
            // No brings no further box, and the offer stays visible as the update button of the
            // panel.
            QCOMPARE(driver.titles.size(), 1);
            QuickLaunchPanel *panel = zt::test::quickLaunch(window.get());
            QVERIFY(panel->updateButton() && !panel->updateButton()->isHidden());
        }
    }
};

ZT_TEST_MAIN(TestTitleUpdateCommands)
#include "tst_titleupdatecommands.moc"
