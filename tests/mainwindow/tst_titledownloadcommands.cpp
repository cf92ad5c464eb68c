// The window's commands around title downloads, against nginx with fixture
// titles made at test time: the workbook switch button and the workbook
// download, the quit while a title downloads, and the data-store move refused
// while one does.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "net/media/netutils.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "platform/elevation.h"
#include "titles/dialogs/assocztfiles.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace zt;
using namespace zt::test;

namespace {

// Tests the main window's commands while titles download, with real requests that go through a
// relay to a local nginx. The fixtures and servers are made once; each test then gets an empty
// documents folder and a new window. A test puts a title on disk with its workbook list, starts
// downloads through the window or directly, and compares dialogs, files and the download registry.
// Commands block in their modal windows, so a CommandDriver has to exist before the command is
// invoked. Downloads outlive the functions that start them, and cleanup aborts those still running
// before the window goes.
void setDocumentsRow(const QString &database, const QString &assoc, const QString &downloadType)
{
    {
        // The inner block ends the life of the connection object and its queries before
        // removeDatabase runs; Qt warns that a connection is still in use if one of them is left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_tdc_row"));
        db.setDatabaseName(database);
        QVERIFY(db.open());
        QSqlQuery q(db);
        // An update that matches no row still succeeds, so the database must already hold the row
        // with id 1.
        q.prepare(QStringLiteral("update documents set assoc_zt_file = :a where id = 1;"));
        q.bindValue(QStringLiteral(":a"), assoc);
        QVERIFY(q.exec());
        // A null string leaves the preference as the fixture has it, while an empty one that is
        // not null would be stored.
        if (!downloadType.isNull()) {
            QSqlQuery p(db);
            p.prepare(QStringLiteral("insert or replace into preferences (key, val) values ('downloadType', :v);"));
            p.bindValue(QStringLiteral(":v"), downloadType);
            QVERIFY2(p.exec(), qPrintable(p.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tst_tdc_row"));
}

// Answers every modal window while it lives: message boxes with the chosen
// button (else Ok, then Yes), the workbook chooser is rejected, and the
// download dialogs' titles are recorded.
class CommandDriver : public QObject {
public:
    // The timer also fires in the nested event loop of a modal window, which lets the driver
    // answer while the command that opened the window has not returned yet.
    CommandDriver()
    {
        connect(&m_timer, &QTimer::timeout, this, &CommandDriver::poll);
        m_timer.start(10);
    }
    QStringList titles;
    QStringList texts;
    QStringList progressTitles;
    int choosers = 0;
    // Holds for each box the driver meets. With Cancel chosen, a box that has just an Ok button is
    // still closed, through Ok.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // A window stays visible for some polls after it was dealt with, so the mark on the
            // widget keeps it from being recorded or answered twice.
            if (!widget->isVisible() || widget->property("handled").toBool())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                box->setProperty("handled", true);
                titles << box->windowTitle();
                texts << box->text();
                QAbstractButton *button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
                if (!button)
                    button = box->button(QMessageBox::Ok);
                if (!button)
                    button = box->button(QMessageBox::Yes);
                // The click is queued so that it runs after this loop is done with the widgets,
                // and the button as context drops it if the button is gone by then. A box with
                // none of the buttons tried is recorded but stays open.
                if (button)
                    QTimer::singleShot(0, button, &QAbstractButton::click);
            } else if (qobject_cast<ModalTitleDownload *>(widget)) {
                // Progress dialogs are just recorded; they are left to close by themselves, so the
                // download behind them runs its normal course.
                widget->setProperty("handled", true);
                progressTitles << widget->windowTitle();
            } else if (auto *chooser = qobject_cast<AssocZTFiles *>(widget)) {
                chooser->setProperty("handled", true);
                ++choosers;
                QTimer::singleShot(0, chooser, &QDialog::reject);
            }
        }
    }
    QTimer m_timer;
};

} // namespace

// The servers and fixture titles are shared by all tests, while the window and the documents
// folder are made anew in init, so a test must not count on files from another one.
class TestTitleDownloadCommands : public QObject {
    Q_OBJECT

    QString m_www;
    // The databases as built. openTitle copies from here before it edits, so each test starts from
    // the same rows.
    QString m_build;
    std::unique_ptr<NginxServer> m_nginx;
    // Stands between the program and nginx, since documentHost names its port. Faults are set per
    // path, so one title can hang while the others download. It is declared after the server it
    // forwards to and is therefore destroyed before it.
    std::unique_ptr<FaultRelay> m_relay;
    FixtureTitle m_title;
    QList<FixtureTitle> m_workbooks; // sesit1..3: base swf/wN/swfplay.html, full images/wN.png
    std::unique_ptr<QMainWindow> window;

    // Joins without a separator, so the documents path has to end in a slash.
    QString local(const QString &relative) const { return dataDocumentsPath() + relative; }
    // The server runs for the whole class, so tests compare this number with one taken before the
    // command instead of with zero.
    int databaseRequests(const FixtureTitle &title) const
    {
        return m_nginx->requestsFor(QStringLiteral("/documents/") + title.relative()).size();
    }
    // The title on disk with its workbook list and "downloadType", opened.
    void openTitle(const QString &assoc, const QString &downloadType = QString())
    {
        QDir().mkpath(local(m_title.folder));
        // QFile::copy refuses to overwrite, so a copy left by an earlier call has to go first.
        QFile::remove(local(m_title.relative()));
        QVERIFY(QFile::copy(m_build + QStringLiteral("/ucebnice.zt"), local(m_title.relative())));
        // The copy takes over the permissions of its source; the owner must be able to write
        // before the row is changed.
        QFile::setPermissions(local(m_title.relative()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The workbook list and the download type are written before the window opens the title,
        // so the window finds them already there.
        setDocumentsRow(local(m_title.relative()), assoc, downloadType);
        QString path = local(m_title.relative());
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), path, options));
    }
    void installWorkbook(const FixtureTitle &workbook)
    {
        // Counts on the folder emptied by init, because copying over an existing workbook would
        // fail.
        QDir().mkpath(local(workbook.folder));
        QVERIFY(QFile::copy(m_www + QStringLiteral("/documents/") + workbook.relative(), local(workbook.relative())));
    }
    QString entry(const FixtureTitle &workbook) const
    {
        // The form used in a title's workbook list, for example "documents/sesit1/sesit1_PS.zt";
        // several entries are joined with colons.
        return QStringLiteral("documents/") + workbook.relative();
    }

    // A download in its files step that never gets further (the window's
    // download manager holds its starts), or one in its database step whose
    // request the relay never answers.
    void startFilesStep(const QString &key)
    {
        // Held before the download is created, or its file could be requested at once and the step
        // might end before the test looks at it.
        zt::test::netUtils(window.get())->setStartsHeld(true);
        TitleFilesInfo part(key.toUtf8() + '/' + key.toUtf8() + ".zt", 0);
        part.inHome = false;
        part.entries << TitleFilesEntry{"swf/e1/swfplay.html", 30, QByteArray(), 2};
        // With no temporary database file the download begins in its files step, state 0x0008.
        // Given one, as in startDatabaseStep, it begins with the database, state 0x0004.
        auto *download = new TitleCatalogTitleDownload(key, nullptr, part, false, 2, false, true);
        QCOMPARE(download->state(), 0x0008u);
    }
    void startDatabaseStep(const QString &key)
    {
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        const QString relative = key + QLatin1Char('/') + key + QStringLiteral(".zt");
        // The key serves as both folder and file name: "q0" gives /documents/q0/q0.zt. The fault
        // is in place before the download is created, so its first request already meets it.
        m_relay->setFaults(QStringLiteral("/documents/") + relative, faults);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(relative) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        TitleFilesInfo list(relative.toUtf8(), 5000);
        list.inHome = false;
        auto *download = new TitleCatalogTitleDownload(key, tmp, list, false, 2, false, true);
        QCOMPARE(download->state(), 0x0004u);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_build = TestEnv::freshDir(QStringLiteral("build"));
        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        m_title.files = {{QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")}};
        makeFixtureDatabase(m_title, m_build + QStringLiteral("/ucebnice.zt"), QString(), 100000);
        serveFixtureTitle(m_www, m_title);
        for (int n = 1; n <= 3; ++n) {
            FixtureTitle workbook;
            workbook.folder = QStringLiteral("sesit%1").arg(n);
            workbook.file = QStringLiteral("sesit%1_PS.zt").arg(n);
            // Each workbook has one file of either level, so a test can tell from the picture
            // alone whether the full set was fetched. For n = 2 these are swf/w2/swfplay.html and
            // images/w2.png.
            workbook.files = {
                {QStringLiteral("swf/w%1/swfplay.html").arg(n), QStringLiteral("flash"), QByteArray("<html>w</html>")},
                {QStringLiteral("images/w%1.png").arg(n), QStringLiteral("picture"), fixtureBytes(3000, n)},
            };
            makeFixtureDatabase(workbook, m_build + QLatin1Char('/') + workbook.file);
            serveFixtureTitle(m_www, workbook);
            m_workbooks << workbook;
        }
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // The order is fixed by the ports: the relay needs that of the running nginx, and the ini
        // file written next needs that of the running relay.
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        // Everything the commands write lies below the test's own folder.
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        // init deletes the documents folder with all its content, so the paths are checked before
        // the first test. The slash at the end keeps a neighbouring folder whose name merely
        // begins the same from matching.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        QVERIFY(homeDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
    }

    void init()
    {
        m_relay->clearFaults();
        // All tests use the same relay address, so a failure remembered from one test could change
        // how the next one's requests are treated.
        NetObjAlter::clearHostFailuresForTest();
        prefs().setFlag(PrefCreateItemInHome, false);
        // Checked again right before the removal: a failed QVERIFY returns from init, so a folder
        // outside the test's own place is not deleted.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(dataDocumentsPath());
        window = zt::test::makeWindow();
    }

    void cleanup()
    {
        // Also runs after a failed test, which may leave downloads hanging on a fault. They are
        // ended while the window, whose download manager they may use, still exists.
        abortAllTitleDownloads();
        FilesFileDownload::abortAll();
        window.reset();
        // Takes back the override that the data store test sets, even when that test stops
        // halfway.
        setElevationOverrideForTest(-1);
        // No event loop is sure to run between tests, so objects waiting in deleteLater are
        // deleted here and do not reach into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- Workbook commands ----------------------------------------------

    void switchButtonWithoutWorkbooks_data()
    {
        QTest::addColumn<QString>("assoc");
        QTest::newRow("empty") << "";
        // A lone colon splits into empty entries, which must count as no workbook at all.
        QTest::newRow("colon only") << ":";
    }
    void switchButtonWithoutWorkbooks()
    {
        QFETCH(QString, assoc);
        openTitle(assoc);
        CommandDriver driver;
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_switchZTFileBtn_clicked"));
        // Gives the driver's 10 ms timer several turns, so a window opened only after the slot
        // returned would be seen too.
        QTest::qWait(50);
        QVERIFY(driver.titles.isEmpty());
        QCOMPARE(driver.choosers, 0);
    }

    void oneMissingOfThreeIsFetched()
    {
        installWorkbook(m_workbooks.at(0));
        installWorkbook(m_workbooks.at(1));
        openTitle(entry(m_workbooks.at(0)) + QLatin1Char(':') + entry(m_workbooks.at(1)) + QLatin1Char(':')
                  + entry(m_workbooks.at(2)));
        // Workbook 1 is already installed; an unchanged count afterwards shows that only what is
        // missing is fetched.
        const int before0 = databaseRequests(m_workbooks.at(0));
        CommandDriver driver;
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_switchZTFileBtn_clicked"));
        // The slot returns after the question, the download and the chooser, so the driver has
        // recorded all of them by now.
        QCOMPARE(driver.titles.value(0), QStringLiteral("Stáhnout"));
        QCOMPARE(driver.texts.value(0), QStringLiteral("Bude stažen pracovní sešit..."));
        QCOMPARE(driver.progressTitles, QStringList(QStringLiteral("Stahování pracovního sešitu")));
        QVERIFY(QFileInfo::exists(local(m_workbooks.at(2).relative())));
        QCOMPARE(databaseRequests(m_workbooks.at(0)), before0);
        // Then the chooser of the three.
        QCOMPARE(driver.choosers, 1);
    }

    void severalMissingCancelled()
    {
        openTitle(entry(m_workbooks.at(0)) + QLatin1Char(':') + entry(m_workbooks.at(1)));
        const int before = databaseRequests(m_workbooks.at(0)) + databaseRequests(m_workbooks.at(1));
        CommandDriver driver;
        driver.answer = QMessageBox::Cancel;
        QVERIFY(zt::test::invokeSlot(window.get(), "slot_switchZTFileBtn_clicked"));
        // With two workbooks missing the text speaks of all of them, unlike the text for a single
        // one. Cancel then ends the whole command: no download, no request and no chooser.
        QCOMPARE(driver.texts, QStringList(QStringLiteral("Všechny pracovní sešity budou staženy...")));
        QVERIFY(driver.progressTitles.isEmpty());
        QCOMPARE(databaseRequests(m_workbooks.at(0)) + databaseRequests(m_workbooks.at(1)), before);
        QCOMPARE(driver.choosers, 0);
    }

    void downloadTypeChoosesTheFiles_data()
    {
        QTest::addColumn<QString>("downloadType");
        QTest::addColumn<bool>("fullFiles");
        QTest::newRow("base") << "base" << false;
        // The value is compared with its case, so "Base" is not "base" and gives the full set,
        // just as a preference that was not written does.
        QTest::newRow("other case") << "Base" << true;
        QTest::newRow("none") << QString() << true;
    }
    void downloadTypeChoosesTheFiles()
    {
        QFETCH(QString, downloadType);
        QFETCH(bool, fullFiles);
        openTitle(entry(m_workbooks.at(0)), downloadType);
        CommandDriver driver;
        zt::test::downloadWorkbooks(window.get(), {entry(m_workbooks.at(0))});
        QVERIFY2(driver.titles.isEmpty(), qPrintable(driver.texts.join(QLatin1Char('|'))));
        QVERIFY(QFileInfo::exists(local(m_workbooks.at(0).relative())));
        // The base files are in place when the call returns, whatever the download type.
        QVERIFY(QFileInfo::exists(local(QStringLiteral("sesit1/swf/w1/swfplay.html"))));
        // The full-level files may still be on their way in the background.
        if (fullFiles)
            QVERIFY(waitUntil([this] { return QFileInfo::exists(local(QStringLiteral("sesit1/images/w1.png"))); }));
        else
            QVERIFY(!QFileInfo::exists(local(QStringLiteral("sesit1/images/w1.png"))));
    }

    void failedWorkbookReportedAndNextTried()
    {
        // No fixture is served under "chybi", so the first workbook fails while the second one can
        // be fetched.
        openTitle(QStringLiteral("documents/chybi/chybi.zt:") + entry(m_workbooks.at(1)));
        CommandDriver driver;
        zt::test::downloadWorkbooks(window.get(),
                                    {QStringLiteral("documents/chybi/chybi.zt"), entry(m_workbooks.at(1))});
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Chyba")));
        QVERIFY(!driver.texts.value(0).isEmpty());
        // One progress dialog for each workbook: the second starts although the first ended in an
        // error box.
        QCOMPARE(driver.progressTitles.size(), 2);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("chybi/chybi.zt"))));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("chybi/chybi.zt.tmp"))));
        QVERIFY(QFileInfo::exists(local(m_workbooks.at(1).relative())));
    }

    // A title that is not open: each file is held to the size and MD5 of the
    // title's own list. The list says 100 bytes for a file of 60 MiB.
    void titleFilesHeldToTheirOwnList()
    {
        const QString www = m_www + QStringLiteral("/documents/velky/images/");
        QDir().mkpath(www);
        {
            QFile huge(www + QStringLiteral("huge.png"));
            // Resizing gives the file its length without writing 60 MiB of content.
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(60 * 1024 * 1024));
        }
        const QByteArray ok = fixtureBytes(3000, 5);
        {
            QFile file(www + QStringLiteral("ok.png"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ok) == ok.size());
        }
        TitleFilesInfo part(QByteArray("velky/velky.zt"), 0);
        part.inHome = false;
        // The MD5 is that of 100 unrelated bytes, so the huge file fits neither the size nor the
        // sum of its entry, while the second entry matches its file in both.
        part.entries << TitleFilesEntry{"images/huge.png", 100, fixtureMd5(fixtureBytes(100, 3)), 1}
                     << TitleFilesEntry{"images/ok.png", ok.size(), fixtureMd5(ok), 1};
        // The pointer turns null if the download deletes itself, so the wait can end on that as
        // well as on an inactive download.
        QPointer<TitleCatalogTitleDownload> download =
            new TitleCatalogTitleDownload(QStringLiteral("velky"), nullptr, part, false, 1, false, true);
        QCOMPARE(download->state(), 0x0008u);
        QVERIFY(waitUntil([&download] { return !download || !download->isActive(); }, 60000));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("velky/images/huge.png"))));
        // The file that was turned down does not keep the other one in the list from being stored.
        QCOMPARE(QFileInfo(local(QStringLiteral("velky/images/ok.png"))).size(), qint64(ok.size()));
        // Hidden files are listed too, so a partial file with a leading dot would also be found.
        QVERIFY(QDir(local(QStringLiteral("temp"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The temporary database is private while it is written; the database,
    // its ".files" list and its files get one and the same mode in place.
    void modesOfADownload()
    {
        const auto mode = [](const QString &path) {
            struct stat st {};
            // Takes in the set-id and sticky bits besides the nine permission bits. A file that
            // cannot be examined gives -1, which equals no real mode.
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        // The request that is never answered keeps the temporary file in place long enough to
        // examine it.
        startDatabaseStep(QStringLiteral("soukromy"));
        QCOMPARE(mode(local(QStringLiteral("soukromy/soukromy.zt.tmp"))), 0600);
        abortAllTitleDownloads();

        openTitle(entry(m_workbooks.at(0)), QStringLiteral("full"));
        CommandDriver driver;
        zt::test::downloadWorkbooks(window.get(), {entry(m_workbooks.at(0))});
        QVERIFY2(driver.titles.isEmpty(), qPrintable(driver.texts.join(QLatin1Char('|'))));
        const QString picture = local(QStringLiteral("sesit1/images/w1.png"));
        QVERIFY(waitUntil([&picture] { return QFileInfo::exists(picture); }));
        // The mode of the title's files (the umask's, with the data store's
        // grant where the process is elevated, as the tests run).
        const int expected = mode(picture);
        // Compared as numbers: 0644 is 420 and 0600 is 384, so the mode must be more than the
        // private one of the temporary file. It also fails for -1, which would otherwise let the
        // comparisons below pass on missing files.
        QVERIFY(expected > 0600);
        QCOMPARE(mode(local(m_workbooks.at(0).relative())), expected);
        QCOMPARE(mode(storedFilesListPath(local(m_workbooks.at(0).relative()))), expected);
        QCOMPARE(mode(local(QStringLiteral("sesit1/swf/w1/swfplay.html"))), expected);
    }

    // ---- Quit and data-store guards --------------------------------------

    // The question of the quit follows the running title downloads; the user
    // stays, and every download goes on as it was.
    void quitQuestionFollowsTheDownloads_data()
    {
        QTest::addColumn<QString>("kinds"); // d database step, f files step
        // In these rows -1 puts the question whether to quit first, and 0 leaves just the lines on
        // what closing does to the downloads.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString sure = QStringLiteral("Opravdu ukončit aplikaci\nQuorvane?");
        const QString one = QStringLiteral("Pokud zavřete aplikaci,\nstahování titulu bude zrušeno.");
        const QString several = QStringLiteral("Pokud zavřete aplikaci,\nstahování titulů bude zrušeno.");
        const QString files = QStringLiteral(
            "Stahování souborů titulu bude ukončeno.\nChybějící soubory budou dotahovány\nběhem práce s titulem.");
        const QString filesSeveral = QStringLiteral(
            "Stahování souborů titulů bude ukončeno.\nChybějící soubory budou dotahovány\nběhem práce s tituly.");
        const QString quitting = QStringLiteral("Ukončení aplikace");
        QTest::newRow("asked, none") << "" << -1 << quitting << sure;
        QTest::newRow("asked, one database") << "d" << -1 << quitting << sure + QLatin1Char('\n') + one;
        QTest::newRow("asked, two databases") << "dd" << -1 << quitting << sure + QLatin1Char('\n') + several;
        QTest::newRow("asked, files") << "f" << -1 << quitting << sure + QLatin1Char('\n') + files;
        // One running download of each kind gives both lines, the database one first, each in the
        // singular because it counts its own kind.
        QTest::newRow("asked, both") << "df" << -1 << quitting
                                     << sure + QLatin1Char('\n') + one + QLatin1Char('\n') + files;
        QTest::newRow("closed, database") << "d" << 0 << quitting << one;
        QTest::newRow("closed, two files") << "ff" << 0 << quitting << filesSeveral;
    }
    void quitQuestionFollowsTheDownloads()
    {
        QFETCH(QString, kinds);
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, text);
        int n = 0;
        for (const QChar kind : kinds) {
            // Each download gets its own key, so "dd" starts q0 and q1 and the registry holds two
            // entries.
            const QString key = QStringLiteral("q%1").arg(n++);
            if (kind == QLatin1Char('d'))
                startDatabaseStep(key);
            else
                startFilesStep(key);
        }
        QHash<QString, unsigned> before;
        for (auto it = titleDownloadRegistry().constBegin(); it != titleDownloadRegistry().constEnd(); ++it)
            before.insert(it.key(), it.value()->state());
        CommandDriver driver;
        // Both answers mean staying. If the box lacked the chosen button, the driver would press
        // Ok or Yes, and the check that the quit is refused would be likely to catch it.
        driver.answer = mode == -1 ? QMessageBox::No : QMessageBox::Cancel;
        QVERIFY(!zt::test::quitApplication(window.get(), mode));
        QCOMPARE(driver.titles, QStringList(title));
        // Comparing whole lists also shows that one box was asked, not one for each download.
        QCOMPARE(driver.texts, QStringList(text));
        QHash<QString, unsigned> after;
        for (auto it = titleDownloadRegistry().constBegin(); it != titleDownloadRegistry().constEnd(); ++it)
            after.insert(it.key(), it.value()->state());
        // Equal hashes mean the same keys in the same states: none was dropped, added or left
        // paused by the question.
        QCOMPARE(after, before);
    }

    void quitNamesTheTitleDownload()
    {
        // A title on its way, its database step held by a relay that waits.
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/") + m_workbooks.at(2).relative(), faults);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(m_workbooks.at(2).relative()) + QStringLiteral(".tmp"), false,
                                      nullptr);
        QVERIFY(tmp);
        TitleFilesInfo list(m_workbooks.at(2).relative().toUtf8(), m_workbooks.at(2).database.size());
        list.inHome = false;
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("sesit3"), tmp, list, false, 2, true, true);
        QCOMPARE(download->state(), 0x0004u);
        {
            // The block ends this driver before the second quit, where its No would compete with
            // the answer of the next one.
            CommandDriver driver;
            driver.answer = QMessageBox::No;
            QVERIFY(!zt::test::quitApplication(window.get(), -1));
            QCOMPARE(driver.texts, QStringList(QStringLiteral(
                                       "Opravdu ukončit aplikaci\nQuorvane?\nPokud zavřete aplikaci,\nstahování titulu "
                                       "bude zrušeno.")));
        }
        // Staying resumes it; with the relay answering again it finishes.
        QCOMPARE(findRunningTitleDownload(QStringLiteral("sesit3")), download);
        QCOMPARE(download->state(), 0x0004u);
        m_relay->clearFaults();
        // The request already sent stays without an answer even though the fault is cleared.
        // Pausing and resuming makes the download ask again, and this time the relay passes the
        // request on.
        QVERIFY(download->togglePause());
        QVERIFY(download->togglePause());
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QVERIFY(QFileInfo::exists(local(m_workbooks.at(2).relative())));

        // A second one is aborted by the confirmed quit, leaving no temporary file.
        m_relay->setFaults(QStringLiteral("/documents/") + m_workbooks.at(1).relative(), faults);
        tmp = openTitleTmpFile(error, local(m_workbooks.at(1).relative()) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        TitleFilesInfo second(m_workbooks.at(1).relative().toUtf8(), m_workbooks.at(1).database.size());
        second.inHome = false;
        new TitleCatalogTitleDownload(QStringLiteral("sesit2"), tmp, second, false, 2, true, true);
        // No answer is chosen here, so the driver falls back to Ok or Yes and thereby confirms the
        // quit.
        CommandDriver driver;
        QVERIFY(zt::test::quitApplication(window.get(), -1));
        QCOMPARE(driver.texts.value(0), QStringLiteral("Opravdu ukončit aplikaci\nQuorvane?\nPokud zavřete aplikaci,\n"
                                                      "stahování titulu bude zrušeno."));
        // Checked without waiting: the abort has to be complete when the quit returns, with the
        // registry empty and the temporary file removed.
        QVERIFY(titleDownloadRegistry().isEmpty());
        QVERIFY(!QFileInfo::exists(local(m_workbooks.at(1).relative()) + QStringLiteral(".tmp")));
    }

    void dataStoreRefusedWhileTitleDownloads()
    {
        // Set so that the action runs as if elevated and the refusal can be traced to the running
        // download, not to missing rights.
        setElevationOverrideForTest(1);
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/") + m_workbooks.at(0).relative(), faults);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(m_workbooks.at(0).relative()) + QStringLiteral(".tmp"), false,
                                      nullptr);
        QVERIFY(tmp);
        TitleFilesInfo list(m_workbooks.at(0).relative().toUtf8(), m_workbooks.at(0).database.size());
        list.inHome = false;
        new TitleCatalogTitleDownload(QStringLiteral("sesit1"), tmp, list, false, 2, true, true);
        const QString root = dataRoot();
        CommandDriver driver;
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionZTData_triggered"));
        QCOMPARE(driver.titles, QStringList(QStringLiteral("Akci nelze nyní provést")));
        QCOMPARE(driver.texts,
                 QStringList(QStringLiteral("Tuto akci nelze provést, protože není dokončeno stahování titulu.")));
        // The refusal comes before anything is changed, so the data root is the one noted before
        // the command.
        QCOMPARE(dataRoot(), root);
    }
};

ZT_TEST_MAIN(TestTitleDownloadCommands)
#include "tst_titledownloadcommands.moc"
