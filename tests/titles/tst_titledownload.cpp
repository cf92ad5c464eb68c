// Background title downloads against nginx (through the fault relay) with
// fixture titles made at test time: the registry and its summary, the texts
// the lists show, the order of parts and steps, the database step with its
// checks, pause and resume, the files step's queue, and the cleaning of a
// title folder.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/smallfiles.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "document/scrivofile.h"
#include "net/media/netutils.h"
#include "net/media/netutilsdownload.h"
#include "net/media/netutilshost.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/cleantitlefolder.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// The arguments after the database size and the zero are the announced bytes of the base, full and
// video levels. Callers pass -1 for a level the title does not offer, so titleList(m_title, 100,
// -1, -1) describes a title with base files alone. The database size comes from the fixture, so
// title.database has to be filled before this is called.
TitleFilesInfo titleList(const FixtureTitle &title, qint64 base, qint64 full, qint64 video)
{
    // The path handed over is relative, folder and file such as ucebnice/ucebnice.zt. The same
    // path is appended to the documents folder on disk and to /documents/ on the server.
    TitleFilesInfo list =
        TitleFilesInfo(title.relative().toUtf8(), title.database.size(), 0, base, full, video);
    // With inHome false the part belongs below dataDocumentsPath(), which init() empties.
    // dataStoreCopyGivesTheList sets the flag to true to install into the home folder instead.
    list.inHome = false;
    return list;
}

// A part already on disk whose files are to come: the given entries.
TitleFilesInfo presentPart(const QByteArray &databasePath, const QList<TitleFilesEntry> &entries)
{
    // The size 0 says that no database is left to fetch. Together with a null temporary file this
    // lets a download start directly in its files step.
    TitleFilesInfo part(databasePath, 0);
    part.inHome = false;
    part.entries = entries;
    return part;
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around every test and every data row, so
// the server, the relay and NetUtils are shared while the documents folder starts empty each time.
// States are compared as numbers: 0x0004 is the database step, 0x0008 the files step, 0x0001 is
// added by a pause, 0x0100 while a workbook is being fetched, 0x1000 by a failure, and 0 means
// finished. A paused database step is therefore 0x0005 and a workbook's files step 0x0108.
class TestTitleDownload : public QObject {
    Q_OBJECT

    QString m_www;
    // Requests go from NetUtils to the relay and from there to nginx. Faults are set on the relay,
    // while the requests that really arrived are read from nginx.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    // NetUtils keeps working with a pointer to this host, so the host is declared before m_net and
    // outlives it.
    NoPageNetHost m_host;
    std::unique_ptr<NetUtils> m_net;
    FixtureTitle m_title;  // base: swf/e1/swfplay.html; full: images/a.png; video: video/v.webm
    FixtureTitle m_wb1;
    FixtureTitle m_wb2;

    // The relative path is appended without a separator, so it must not begin with a slash.
    QString local(const QString &relative) const { return dataDocumentsPath() + relative; }
    // This is the path part of the URL. It serves both as the key for the relay's faults and for
    // looking up requests at nginx, so the two must be spelled alike.
    QString dbPath(const FixtureTitle &title) const
    {
        return QStringLiteral("/documents/") + title.relative();
    }
    // The list grows over the whole run, because nginx is not restarted between tests. A test that
    // shares a path with an earlier row has to remember the earlier count and skip that many.
    QList<NginxServer::Request> requestsOf(const FixtureTitle &title) const
    {
        return m_nginx->requestsFor(dbPath(title));
    }
    // Opens the temporary file next to the final database name and starts a download that does not
    // ask for the extent, since the fourth constructor argument is false. With silent left at true
    // no announcement is shown, so a test needs no ModalAnswerer. Download type 2 stands for the
    // base level, 1 for the full one, and 0 leaves the database without a type.
    TitleCatalogTitleDownload *startTitle(const FixtureTitle &title, int downloadType, qint64 base, qint64 full,
                                          qint64 video, bool silent = true)
    {
        // The error text is dropped here. A failed open shows up as a null result, which is why
        // callers check the pointer before they use it.
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(title.relative()) + QStringLiteral(".tmp"), false, nullptr);
        if (!tmp)
            return nullptr;
        return new TitleCatalogTitleDownload(title.folder, tmp, titleList(title, base, full, video), false,
                                             downloadType, true, silent);
    }
    // Makes a download that stays at 0x0008: the single file is queued, but the held starts keep
    // its request from going out. The hold stays on after the return, and init() lifts it for the
    // next test.
    TitleCatalogTitleDownload *filesStepDownload(const QString &key)
    {
        m_net->setStartsHeld(true);
        // The key is used both as folder and as file name, so key t0 gives t0/t0.zt.
        const QByteArray path = key.toUtf8() + '/' + key.toUtf8() + ".zt";
        return new TitleCatalogTitleDownload(
            key, nullptr, presentPart(path, {TitleFilesEntry{"swf/e1/swfplay.html", 30, QByteArray(), 2}}), false, 2,
            false, true);
    }
    // A database step that waits for a reply the relay never sends.
    TitleCatalogTitleDownload *databaseStepDownload(const QString &key)
    {
        // The fault is in place before the download exists, so even its first request meets it.
        // The download then stays at 0x0004 until it is paused, removed or aborted.
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/") + key + QLatin1Char('/') + key + QStringLiteral(".zt"),
                           faults);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(key + QLatin1Char('/') + key + QStringLiteral(".zt.tmp")), false,
                                      nullptr);
        // The 5000 bytes are an announced size that nothing checks here, since no reply ever
        // comes.
        TitleFilesInfo list(key.toUtf8() + '/' + key.toUtf8() + ".zt", 5000);
        list.inHome = false;
        return new TitleCatalogTitleDownload(key, tmp, list, false, 2, false, true);
    }
    // A title whose database the server does not have: it fails at once.
    TitleCatalogTitleDownload *failedDownload(const QString &key)
    {
        // No fault is needed: the server has no folder with this name, so the request for the
        // database is answered with an error.
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(key + QLatin1Char('/') + key + QStringLiteral(".zt.tmp")), false,
                                      nullptr);
        TitleFilesInfo list(key.toUtf8() + '/' + key.toUtf8() + ".zt", 5000);
        list.inHome = false;
        auto *download = new TitleCatalogTitleDownload(key, tmp, list, false, 2, false, true);
        // The result of the wait is not looked at. If the failure does not come in time, the
        // download is returned in another state and the caller's comparison with 0x1004 reports
        // it.
        waitUntil([download] { return download->state() == 0x1004; });
        return download;
    }
    TitleCatalogTitleDownload *finishedDownload(const QString &key)
    {
        // Without a temporary file, entries or workbooks there is nothing to do, so the
        // constructor leaves the state at 0. The object still stands in the registry, which lets a
        // test check that finished downloads are not counted.
        return new TitleCatalogTitleDownload(key, nullptr, TitleFilesInfo(key.toUtf8() + "/x.zt", 0), false, 0,
                                             false, true);
    }

    // Answers the extent dialog asked after a title's database: 0 rejects
    // it, 1 picks the base level, 2 the full one (without videos), once the
    // dialog has read the title; the state of the download of the key is
    // noted meanwhile.
    static ModalAnswerer::Answer extentAnswer(const QString &key, int answer, unsigned *stateWhileAsked)
    {
        // The pointer is captured as it is, so the variable behind it must outlive the answerer.
        // The callers declare it before the answerer for that reason.
        return [key, answer, stateWhileAsked](QWidget *modal) {
            auto *dialog = qobject_cast<DownloadTitle2 *>(modal);
            // The state is taken before the dialog is answered, because the answer lets the
            // download go on. If no download runs under the key, the caller's 0 stays and its
            // comparison with 0x0005 fails.
            if (TitleCatalogTitleDownload *download = findRunningTitleDownload(key))
                *stateWhileAsked = download->state();
            // A rejection does not wait for the dialog to load. Any other modal widget is closed
            // as well, so an unexpected box cannot block the test in its event loop.
            if (!dialog || answer == 0) {
                modal->close();
                return;
            }
            // The dialog reads the title while its event loop runs, so the button cannot be
            // pressed right away. The timer is a child of the dialog and the dialog is also the
            // context of the connection, so the polling ends with the dialog.
            auto *poll = new QTimer(dialog);
            QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, answer] {
                // The dialog is ready once the button exists and is enabled and the window title
                // no longer says that it is loading. Until then each tick returns and the next
                // one, 10 ms later, looks again.
                auto *button = dialog->findChild<QPushButton *>(QStringLiteral("butDownload"));
                if (!button || !button->isEnabled() || dialog->windowTitle().contains(QStringLiteral("načítá")))
                    return;
                // Stopped before the click, so that a later tick cannot press the button a second
                // time.
                poll->stop();
                dialog->findChild<QRadioButton *>(answer == 1 ? QStringLiteral("downloadBase")
                                                              : QStringLiteral("downloadAll"))
                    ->setChecked(true);
                // The box is looked up with a check, so a dialog that has none is still answered.
                // Unticking it is what lets the tests expect that the video is absent even at the
                // full level.
                if (auto *video = dialog->findChild<QCheckBox *>(QStringLiteral("cbVideo")))
                    video->setChecked(false);
                button->click();
            });
            poll->start(10);
        };
    }

private slots:
    void initTestCase()
    {
        // The certificate is checked first, so that a broken setup is reported with its own text
        // and not as a row of failed downloads.
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        const QString build = TestEnv::freshDir(QStringLiteral("build"));
        m_title.folder = QStringLiteral("ucebnice");
        m_title.file = QStringLiteral("ucebnice.zt");
        // One file for each level: the player page for base, the picture for full, the video for
        // video. Later tests reach the picture as files.at(1), so new files belong at the end of
        // this list.
        m_title.files = {
            {QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")},
            {QStringLiteral("images/a.png"), QStringLiteral("picture"), fixtureBytes(40000, 3)},
            {QStringLiteral("video/v.webm"), QStringLiteral("video"), fixtureBytes(9000, 5)},
        };
        // Large enough that a pause meets it half way.
        for (int i = 0; i < 40; ++i)
            m_title.files.append({QStringLiteral("images/pad%1.png").arg(i), QStringLiteral("picture"),
                                  fixtureBytes(10, 7 + i)});
        // Called after the padding files are appended, so that they are among the title's files
        // when the database is made.
        makeFixtureDatabase(m_title, build + QStringLiteral("/ucebnice.zt"));
        m_wb1.folder = QStringLiteral("sesit1");
        m_wb1.file = QStringLiteral("sesit1_PS.zt");
        m_wb1.files = {{QStringLiteral("swf/w1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>w1</html>")}};
        m_wb2.folder = QStringLiteral("sesit2");
        m_wb2.file = QStringLiteral("sesit2_PS.zt");
        m_wb2.files = {{QStringLiteral("swf/w2/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>w2</html>")}};
        // The workbooks are served before the title that refers to them. Each is also fetched by
        // itself in the workbook tests, which compare the installed bytes with the database
        // member.
        serveFixtureTitle(m_www, m_wb1);
        serveFixtureTitle(m_www, m_wb2);
        serveFixtureTitle(m_www, m_title, {m_wb1, m_wb2});
        // Served bytes that are no database, and a database without its row.
        QDir().mkpath(m_www + QStringLiteral("/documents/nodb"));
        QFile junk(m_www + QStringLiteral("/documents/nodb/nodb.zt"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // A full 5000 bytes arrive without any transport error, so a download of this file can be
        // refused only for its content.
        junk.write(fixtureBytes(5000, 11));
        junk.close();
        FixtureTitle norow;
        norow.folder = QStringLiteral("norow");
        norow.file = QStringLiteral("norow.zt");
        makeFixtureDatabase(norow, m_www + QStringLiteral("/documents/norow/norow.zt"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_norow"));
            db.setDatabaseName(m_www + QStringLiteral("/documents/norow/norow.zt"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The file stays a valid SQLite database with its tables and loses just the row that
            // describes the title. This separates the error for a damaged database from the one
            // for a file that cannot be opened.
            QVERIFY(q.exec(QStringLiteral("delete from documents;")));
            db.close();
        }
        // The connection may be removed only after the QSqlDatabase and QSqlQuery objects that use
        // it are gone, hence the block above. Qt otherwise warns that the connection is still in
        // use.
        QSqlDatabase::removeDatabase(QStringLiteral("tst_norow"));

        // The order matters: nginx has to listen before the relay is given its port, and the relay
        // has to listen before its own port is written to the settings.
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // The document host is the relay and not nginx, so every document request can meet a
        // fault.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        // The data root has to be set before the folders are created and before any test asks for
        // a documents path.
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        // Everything the downloads write lies below the test's own folder.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        QVERIFY(homeDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        m_net.reset(new NetUtils(&m_host));
    }

    // Puts the shared objects back to a known state, since a hold, a fault or a noted host failure
    // left by one test would otherwise reach the next. Downloads are aborted first, so that none
    // of them still has a file open in the folder that is emptied at the end.
    void init()
    {
        abortAllTitleDownloads();
        m_net->setStartsHeld(false);
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        // Checked again immediately before the recursive delete. A failing QVERIFY returns from
        // the function, so with a wrong root nothing is removed.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(dataDocumentsPath());
    }

    void cleanup()
    {
        abortAllTitleDownloads();
        FilesFileDownload::abortAll();
        // Objects given to deleteLater are destroyed here and not at some point during the next
        // test, where their signals or file removals could interfere.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        // NetUtils goes first, while the host it points to, the relay and the server still exist.
        m_net.reset();
    }

    // ---- Registry and texts ---------------------------------------------

    void summaryCountsActiveDownloads_data()
    {
        QTest::addColumn<QString>("kinds"); // f files step, d database step, p paused files, 0 finished, x failed
        QTest::addColumn<int>("summary");
        // Each letter of a row makes one download. The summary is 0x2000 for one files step and
        // 0x3000 for two, and a database step beside a files step adds 0x0200, giving 0x2200.
        QTest::newRow("none") << "" << 0;
        QTest::newRow("one files step") << "f" << 0x2000;
        QTest::newRow("two files steps") << "ff" << 0x3000;
        QTest::newRow("files and database") << "fd" << 0x2200;
        QTest::newRow("paused counts") << "p" << 0x2000;
        // The string is read letter by letter: a finished download followed by a failed one, not a
        // number prefix.
        QTest::newRow("finished and failed do not") << "0x" << 0;
    }
    // Builds the downloads one by one, checks that each really is in the state its letter stands
    // for, and then compares the summary of all of them. The keys are t0, t1 and so on in the
    // order of the letters.
    void summaryCountsActiveDownloads()
    {
        QFETCH(QString, kinds);
        QFETCH(int, summary);
        int n = 0;
        for (const QChar kind : kinds) {
            const QString key = QStringLiteral("t%1").arg(n++);
            if (kind == QLatin1Char('f')) {
                QCOMPARE(filesStepDownload(key)->state(), 0x0008u);
            } else if (kind == QLatin1Char('p')) {
                TitleCatalogTitleDownload *download = filesStepDownload(key);
                // A successful toggle returns true. The paused files step becomes 0x0009 and still
                // counts as active in the summary.
                QVERIFY(download->togglePause());
                QCOMPARE(download->state(), 0x0009u);
            } else if (kind == QLatin1Char('d')) {
                QCOMPARE(databaseStepDownload(key)->state(), 0x0004u);
            } else if (kind == QLatin1Char('0')) {
                QCOMPARE(finishedDownload(key)->state(), 0u);
            } else {
                QCOMPARE(failedDownload(key)->state(), 0x1004u);
            }
        }
        QCOMPARE(runningTitleDownloadsSummary(), summary);
        QCOMPARE(findRunningTitleDownload(QStringLiteral("nothing")), nullptr);
        // Only the first download is looked up, so this holds for rows whose first letter is
        // active whenever the summary is not 0. A row such as a finished download followed by a
        // files step would need another check.
        if (kinds.isEmpty())
            QVERIFY(!isBeingDownloaded(QStringLiteral("t0")));
        else
            QCOMPARE(isBeingDownloaded(QStringLiteral("t0")), summary != 0);
    }

    void stateAndErrorTexts()
    {
        // A workbook's files on their way, then paused.
        TitleFilesInfo onlyWorkbook(QByteArray(), 0);
        onlyWorkbook.inHome = false;
        // The workbook is the only part with work to do, because the title itself has neither a
        // database path nor entries. The download therefore begins with the workbook.
        onlyWorkbook.workbooks
            << presentPart("pracovni/sesit.zt", {TitleFilesEntry{"swf/e1/swfplay.html", 30, QByteArray(), 2}});
        m_net->setStartsHeld(true);
        auto *workbook = new TitleCatalogTitleDownload(QStringLiteral("kniha"), nullptr, onlyWorkbook, false, 2,
                                                       false, true);
        // This is 0x0008 for the files step plus 0x0100 because the part is a workbook.
        QCOMPARE(workbook->state(), 0x0108u);
        // The text starts out filled, so the check shows that state() clears it when there is no
        // error, and does not merely leave it alone.
        QString text = QStringLiteral("stale");
        workbook->state(&text);
        QVERIFY(text.isEmpty());
        QCOMPARE(workbook->stateText(), QStringLiteral("Stahování souborů pracovního sešitu pracovni"));
        // The state text names the folder of the workbook, pracovni, and not the key of the
        // download. A pause adds one word at the end.
        QVERIFY(workbook->togglePause());
        QCOMPARE(workbook->stateText(), QStringLiteral("Stahování souborů pracovního sešitu pracovni pozastaveno"));
        QVERIFY(workbook->errorTitle().isEmpty());
        QVERIFY(workbook->partCounterText().isEmpty()); // workbooks only, one workbook

        TitleCatalogTitleDownload *failed = failedDownload(QStringLiteral("chybi"));
        failed->state(&text);
        QVERIFY(text.startsWith(QStringLiteral("Stahování skončilo")));
        QCOMPARE(failed->stateText(), text);
        QCOMPARE(failed->errorTitle(), QStringLiteral("Chyba stahování titulu"));
        // A failed download cannot be paused or resumed, so the toggle reports false.
        QVERIFY(!failed->togglePause());
        // A failure takes back what the start had put on disk: first the temporary file and then
        // the folder, which holds nothing else here.
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("chybi/chybi.zt.tmp"))));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("chybi"))));
    }

    void partCounterAndPendingWorkbooks()
    {
        // The title's files come; two workbooks wait, one of them in a folder
        // written in capitals.
        TitleFilesInfo list = presentPart("kniha/kniha.zt", {TitleFilesEntry{"swf/e1/swfplay.html", 30, {}, 2}});
        // The size 4000 means that the database of this workbook is still to be fetched, which
        // makes it a waiting part.
        TitleFilesInfo pending("WB/x.zt", 4000);
        pending.inHome = false;
        TitleFilesInfo other("sešit/y.zt", 4000);
        other.inHome = false;
        list.workbooks << pending << other;
        m_net->setStartsHeld(true);
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("kniha"), nullptr, list, false, 2, false, true);
        QCOMPARE(download->state(), 0x0008u);
        // The title counts as the first part and the two workbooks as the others, so the first of
        // three is under way.
        QCOMPARE(download->partCounterText(), QStringLiteral("1/3"));
        QVERIFY(isBeingDownloaded(QStringLiteral("kniha")));
        // The folder WB is known under the key wb. The key asked for is not converted itself, so
        // callers must pass it in lower case, and WB finds nothing.
        QVERIFY(isBeingDownloaded(QStringLiteral("wb")));
        QVERIFY(isBeingDownloaded(QStringLiteral("sešit")));
        QVERIFY(!isBeingDownloaded(QStringLiteral("WB")));
        // A section that is done no longer counts.
        QVERIFY(!download->addWorkbook(pending));
        // With size 0 and no entries this workbook has nothing to fetch. The title part of the
        // reused list keeps its file, so the download is active and yet its finished workbook is
        // not reported as being downloaded.
        TitleFilesInfo done("hotovo/z.zt", 0);
        list.workbooks = {done};
        list.databasePath = "jina/jina.zt";
        new TitleCatalogTitleDownload(QStringLiteral("jina"), nullptr, list, false, 2, false, true);
        QVERIFY(!isBeingDownloaded(QStringLiteral("hotovo")));
        // The title's files still come: its list cannot be taken over now.
        QVERIFY(!download->adoptTitleFiles(presentPart("kniha/kniha.zt", {})));

        // A paused bar shows the size done, never the remaining time.
        QVERIFY(download->togglePause());
        QProgressBar bar;
        // The range goes to the largest int, which is the scale on which updateProgressBar sets
        // its values.
        bar.setRange(0, 2147483647);
        download->updateProgressBar(&bar);
        QVERIFY2(bar.format().startsWith(QStringLiteral("Stahování  ")), qPrintable(bar.format()));
    }

    // ---- Files step -------------------------------------------------------

    void filesAreQueuedByPriority()
    {
        // Nothing may start, because the test reads the priorities from entries that are still in
        // the queue.
        m_net->setStartsHeld(true);
        // A local file that cannot be removed (a folder in its place) is not fetched.
        QDir().mkpath(local(QStringLiteral("kniha/img/locked.png/inside")));
        // The last number of an entry is its level: 2 for base, 1 for full and 0 for video. The
        // entries are deliberately not in the order in which they should be fetched.
        TitleFilesInfo list = presentPart("kniha/kniha.zt", {
                                                               {"a.png", 10, {}, 2},
                                                               {"swf/e1/swfplay.html", 10, {}, 2},
                                                               {"swf/e1/x.js", 10, {}, 2},
                                                               {"swf/e2/y.js", 10, {}, 2},
                                                               {"img/b.png", 10, {}, 1},
                                                               {"img/locked.png", 10, {}, 1},
                                                               {"v/movie.mp4", 10, {}, 0},
                                                           });
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("kniha"), nullptr, list, false, 2, false, true);
        QCOMPARE(download->state(), 0x0008u);
        // The map is keyed by path, so the order in which the queue holds its records does not
        // matter and the priorities alone are compared.
        QMap<QString, unsigned> priorities;
        for (const FolderDownloads *record : m_net->queuedFolders())
            for (const NetUtilsDownload *queued : record->downloads)
                priorities.insert(queued->relativePath(), queued->priority);
        // Numbers fall by one from 99 in the order of fetching. The base level comes first, led by
        // the script of e1 and its player page, and the remaining base files keep their list
        // order: a.png gets 97, e2/y.js gets 96. Then the full level follows with 95 and the video
        // with 94. The locked picture is not queued and takes no number, so there is no gap.
        const QMap<QString, unsigned> expected{
            {QStringLiteral("swf/e1/x.js"), 99u},  {QStringLiteral("swf/e1/swfplay.html"), 98u},
            {QStringLiteral("a.png"), 97u},        {QStringLiteral("swf/e2/y.js"), 96u},
            {QStringLiteral("img/b.png"), 95u},    {QStringLiteral("v/movie.mp4"), 94u},
        };
        QCOMPARE(priorities, expected);

        // Deleting the download in its files step cancels its queued files.
        const QString folder = dataDocumentsPath() + QStringLiteral("kniha");
        // Six of the seven entries are queued, since the locked one is left out.
        QCOMPARE(m_net->countDownloads(folder, true), 6);
        // Deleted directly and not through the registry, to show that the destructor itself
        // cancels the queued files and takes the download out of the registry.
        delete download;
        QCOMPARE(m_net->countDownloads(folder, true), 0);
        QCOMPARE(findRunningTitleDownload(QStringLiteral("kniha")), nullptr);
    }

    // The one file of the part has a folder in its place, so nothing can be queued. The download
    // must then finish inside the constructor, because no later event would come to end the step.
    // That is why the state is compared without waiting.
    void partWithNothingToFetchEndsAtOnce()
    {
        m_net->setStartsHeld(true);
        QDir().mkpath(local(QStringLiteral("kniha/img/locked.png")));
        auto *download = new TitleCatalogTitleDownload(
            QStringLiteral("kniha"), nullptr, presentPart("kniha/kniha.zt", {{"img/locked.png", 10, {}, 2}}), false,
            2, false, true);
        QCOMPARE(download->state(), 0u);
    }

    // ---- Whole downloads --------------------------------------------------

    void titleIsInstalled_data()
    {
        QTest::addColumn<int>("downloadType");
        QTest::addColumn<QString>("preference");
        QTest::addColumn<QStringList>("fetched");
        QTest::addColumn<QStringList>("notFetched");
        // Type 2 has to store the preference base and type 1 the preference full. The video is
        // expected in neither row, because its size is given as -1.
        QTest::newRow("base") << 2 << "base" << QStringList{"swf/e1/swfplay.html"}
                              << QStringList{"images/a.png", "video/v.webm"};
        QTest::newRow("full") << 1 << "full" << QStringList{"swf/e1/swfplay.html", "images/a.png"}
                              << QStringList{"video/v.webm"};
    }
    // Follows one download from the database to its last file and compares the states it passed
    // through, the number of row refreshes, the stored preference and the files on disk.
    void titleIsInstalled()
    {
        QFETCH(int, downloadType);
        QFETCH(QString, preference);
        QFETCH(QStringList, fetched);
        QFETCH(QStringList, notFetched);
        int rowRefreshes = 0;
        QObject view;
        // The counter is captured by reference and the hooks are registered under the view object,
        // so they are removed below before both go out of scope.
        installTitleDownloadViewHooks(&view, [] {}, [&rowRefreshes] { ++rowRefreshes; });
        // The base row announces no full size, the full row announces 1000 bytes. The figures need
        // not match the real sizes of the files.
        TitleFilesInfo list = titleList(m_title, 100, downloadType == 1 ? 1000 : -1, -1);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(m_title.relative()) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        auto *download = new TitleCatalogTitleDownload(m_title.folder, tmp, list, false, downloadType, true, true);
        // The list begins with the state after construction, since a change signalled by the
        // constructor comes before the connection below exists.
        QList<unsigned> states{download->state()};
        // The signal may come several times in one state, so a state is noted only when it differs
        // from the last one.
        connect(download, &TitleCatalogTitleDownload::changed, this, [&states, download] {
            if (states.last() != download->state())
                states << download->state();
        });
        QVERIFY2(waitUntil([download] { return download->state() == 0; }),
                 qPrintable(QString::number(download->state(), 16) + QLatin1Char(' ') + download->stateText()));
        // Leaves time for a second refresh to arrive before the hooks are removed. Without it the
        // count of 1 could be read too early.
        QTest::qWait(20);
        removeTitleDownloadViewHooks(&view);
        // Database step, files step, finished, and nothing in between. An extra pause or a return
        // to an earlier step would lengthen this list.
        QCOMPARE(states, (QList<unsigned>{0x0004, 0x0008, 0}));
        QCOMPARE(rowRefreshes, 1);
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), preference);
        QVERIFY(QFileInfo::exists(local(QStringLiteral("ucebnice/ucebnice.files"))));
        // The padding files stand in neither list and are passed over. Fetched files are compared
        // by content, the others must not exist at all.
        for (const FixtureFile &file : m_title.files) {
            const QString path = local(QStringLiteral("ucebnice/") + file.path);
            if (fetched.contains(file.path))
                QCOMPARE(fixtureMd5(readSmallFile(path)), fixtureMd5(file.bytes));
            if (notFetched.contains(file.path))
                QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        }
        QVERIFY(!QFileInfo::exists(local(m_title.relative()) + QStringLiteral(".tmp")));
    }

    // Runs the same installation twice over an existing database: first while that database is the
    // current document, which must fail and leave it untouched, then after it is closed, which
    // must replace it.
    void installedDatabaseIsReplacedButNeverTheOpenOne()
    {
        const QString installed = local(m_title.relative());
        QDir().mkpath(QFileInfo(installed).absolutePath());
        {
            DocumentRecord record;
            record.name = QStringLiteral("Otevřený");
            auto open = std::make_unique<ScrivoFile>(installed, record);
            // The current document is set as a plain pointer that does not keep the object alive.
            // It is set back to null before the block ends and the object is destroyed.
            setCurrentDocument(open.get());
            // Read before the download starts, so the comparison after the failure covers every
            // byte of the open database.
            const QByteArray before = readSmallFile(installed);
            TitleCatalogTitleDownload *download = startTitle(m_title, 2, 100, -1, -1);
            QVERIFY(download);
            QVERIFY(waitUntil([download] { return download->state() == 0x1004; }));
            QString text;
            download->state(&text);
            QCOMPARE(text, QStringLiteral("Nepodařilo se smazat existující databázi."));
            QCOMPARE(readSmallFile(installed), before);
            QVERIFY(!QFileInfo::exists(installed + QStringLiteral(".tmp")));
            setCurrentDocument(nullptr);
        }
        // Closed, the older database gives way and leaves nothing beside it.
        removeRunningTitleDownload(m_title.folder);
        // The failed download was taken out of the registry first, because the new one uses the
        // same key.
        TitleCatalogTitleDownload *download = startTitle(m_title, 2, 100, -1, -1);
        QVERIFY(download);
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QCOMPARE(databasePreference(installed, QStringLiteral("downloadType")), QStringLiteral("base"));
        // Folders are not listed, so swf does not appear. The exact comparison would show a
        // leftover temporary file or a second copy of the old database.
        QStringList names = QDir(QFileInfo(installed).absolutePath()).entryList(QDir::Files);
        names.sort();
        QCOMPARE(names, (QStringList{"ucebnice.files", "ucebnice.zt"}));
    }

    void newTitleIsAnnouncedAndOffersItsShortcut()
    {
        // Every message box is answered with No, which declines the shortcut, so the test creates
        // none outside its own folder. For the announcement the answer simply closes the box.
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->done(QMessageBox::No);
            else
                modal->close();
        });
        // Two boxes come one after the other, so the answerer has to go on after the first.
        answerer.setRepeat(true);
        TitleCatalogTitleDownload *download = startTitle(m_title, 2, 100, -1, -1, false);
        QVERIFY(download);
        QVERIFY(waitUntil([&answerer] { return answerer.answered() >= 2; }));
        QCOMPARE(download->state(), 0u);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Titul stažen"));
        QCOMPARE(answerer.texts().value(0), QStringLiteral("Titul byl stažen. Pro otevření zvolte Soubor > Moje tituly."));
        // Gives a third box the time to appear before the count is compared for equality. The wait
        // above is satisfied with two or more.
        QTest::qWait(50);
        QCOMPARE(answerer.answered(), 2); // the announcement and the shortcut offer
    }

    // Dropping a title ends only the part that is under way. The download moves on to the waiting
    // workbook, and a second drop under the workbook's folder name ends the whole download.
    void droppedTitleMovesOn()
    {
        // With the starts held both parts stay in their files step, so each change of state comes
        // from a drop and not from a finished file.
        m_net->setStartsHeld(true);
        TitleFilesInfo list = presentPart("kniha/kniha.zt", {{"swf/e1/swfplay.html", 10, {}, 2}});
        TitleFilesInfo workbook = presentPart("sesit/sesit.zt", {{"swf/w1/swfplay.html", 10, {}, 2}});
        list.workbooks << workbook;
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("kniha"), nullptr, list, false, 2, false, true);
        QCOMPARE(download->state(), 0x0008u);
        // Another title's key changes nothing.
        dropPendingDownloadsOfTitle(QStringLiteral("jina"));
        QCOMPARE(download->state(), 0x0008u);
        dropPendingDownloadsOfTitle(QStringLiteral("kniha"));
        QCOMPARE(m_net->countDownloads(local(QStringLiteral("kniha")), true), 0);
        // The queued file of the title is gone and the workbook's files are next, hence 0x0008
        // with 0x0100 added. The registry key remains kniha although the current part is sesit.
        QCOMPARE(download->state(), 0x0108u);
        QCOMPARE(download->currentPartFolderName(), QStringLiteral("sesit"));
        dropPendingDownloadsOfTitle(QStringLiteral("sesit"));
        QCOMPARE(m_net->countDownloads(local(QStringLiteral("sesit")), true), 0);
        QCOMPARE(download->state(), 0u);
    }

    void workbooksComeOneAfterTheOther()
    {
        TitleFilesInfo list(QByteArray(), 0);
        list.inHome = false;
        // Each workbook brings its own database and an announced base level of 10 bytes. They are
        // fetched in the order in which they are added here.
        for (const FixtureTitle *wb : {&m_wb1, &m_wb2}) {
            TitleFilesInfo section(wb->relative().toUtf8(), wb->database.size(), 0, 10, -1, -1);
            section.inHome = false;
            list.workbooks << section;
        }
        // The download is not silent, so this answerer is what notices an announcement. The check
        // at the end expects that a download of workbooks alone shows none.
        ModalAnswerer answerer([](QWidget *modal) { modal->close(); });
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("ucebnice"), nullptr, list, false, 2, false, false);
        // The first counter is taken directly, because the connection is made after the
        // constructor has already started the first workbook.
        QStringList counters{download->partCounterText()};
        connect(download, &TitleCatalogTitleDownload::changed, this, [&counters, download] {
            // The finished state is left out, so the list holds counters of running parts only.
            if (download->state() && counters.last() != download->partCounterText())
                counters << download->partCounterText();
        });
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        // A box shown late would still be counted before the final comparison with 0.
        QTest::qWait(50);
        QCOMPARE(counters, (QStringList{"1/2", "2/2"}));
        QCOMPARE(readSmallFile(local(m_wb1.relative())), m_wb1.database);
        QCOMPARE(readSmallFile(local(m_wb2.relative())), m_wb2.database);
        QCOMPARE(readSmallFile(local(QStringLiteral("sesit2/swf/w2/swfplay.html"))), QByteArray("<html>w2</html>"));
        // The workbook's own database gets no download type.
        QCOMPARE(databasePreference(local(m_wb1.relative()), QStringLiteral("downloadType")), QStringLiteral("<none>"));
        QCOMPARE(answerer.answered(), 0);
    }

    void workbookErrorsAreShownTogether_data()
    {
        QTest::addColumn<QStringList>("broken"); // "exists" or a folder served damaged
        QTest::addColumn<QString>("boxTitle");
        // The title of the box is singular for one error and plural for two. The word exists
        // describes the row but is not looked up: sesit1 is installed beforehand in both rows, and
        // only norow adds a workbook.
        QTest::newRow("one exists") << QStringList{"exists"} << "Chyba stahování pracovního sešitu";
        QTest::newRow("exists and damaged") << QStringList{"exists", "norow"} << "Chyba stahování pracovních sešitů";
    }
    // One or two workbooks that must fail stand before one that must succeed. Errors are collected
    // while the download goes on, and are shown in a single box at the end.
    void workbookErrorsAreShownTogether()
    {
        QFETCH(QStringList, broken);
        QFETCH(QString, boxTitle);
        TitleFilesInfo list(QByteArray(), 0);
        list.inHome = false;
        QDir().mkpath(local(QStringLiteral("sesit1")));
        QFile existing(local(m_wb1.relative()));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        // These bytes are no database. They are there to be recognised afterwards, which proves
        // that the existing file was not replaced.
        existing.write("installed");
        existing.close();
        TitleFilesInfo first(m_wb1.relative().toUtf8(), 100, 0, 10, -1, -1);
        first.inHome = false;
        list.workbooks << first;
        if (broken.contains(QStringLiteral("norow"))) {
            TitleFilesInfo damaged("norow/norow.zt", 100, 0, 10, -1, -1);
            damaged.inHome = false;
            list.workbooks << damaged;
        }
        // The good workbook comes last, so it is reached only if the errors before it did not stop
        // the download.
        TitleFilesInfo last(m_wb2.relative().toUtf8(), m_wb2.database.size(), 0, 10, -1, -1);
        last.inHome = false;
        list.workbooks << last;
        ModalAnswerer answerer([](QWidget *modal) { modal->close(); });
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("kniha"), nullptr, list, false, 2, false, false);
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        // The state may become 0 before the box is up, so the box is waited for separately.
        QVERIFY(waitUntil([&answerer] { return answerer.answered() > 0; }));
        QCOMPARE(answerer.titles().value(0), boxTitle);
        // The message shows the path in the notation of the platform, so the expected text is
        // converted in the same way.
        const QString exists =
            QStringLiteral("Pracovní sešit %1 už existuje.").arg(QDir::toNativeSeparators(local(m_wb1.relative())));
        // The messages follow the order of the workbooks and are separated by an empty line.
        QString expected = exists;
        if (broken.contains(QStringLiteral("norow")))
            expected += QStringLiteral("\n\nStažená databáze pracovního sešitu norow je poškozená.");
        QCOMPARE(answerer.texts().value(0), expected);
        QCOMPARE(readSmallFile(local(m_wb1.relative())), QByteArray("installed"));
        // The download went on past the errors.
        QCOMPARE(readSmallFile(local(m_wb2.relative())), m_wb2.database);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("norow/norow.zt.tmp"))));
    }

    // Two different failures end up in one box: a workbook that exists already and one whose
    // temporary file cannot be created. The second message carries a link, so the whole text is
    // shown as rich text and the path in the first message has to be escaped.
    void workbookWithoutRightsKeepsItsLink()
    {
        // One workbook is installed already (its folder name needs escaping),
        // the other cannot get its temporary file (its folder is a file).
        TitleFilesInfo list(QByteArray(), 0);
        list.inHome = false;
        QDir().mkpath(local(QStringLiteral("a&b")));
        QFile existing(local(QStringLiteral("a&b/x_PS.zt")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // A plain file named blok stands where the folder would have to be made, so creating
        // blok/y_PS.zt.tmp fails on any platform, whatever rights the user has.
        QFile blocker(local(QStringLiteral("blok")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        for (const QByteArray &path : {QByteArray("a&b/x_PS.zt"), QByteArray("blok/y_PS.zt")}) {
            TitleFilesInfo section(path, 100, 0, 10, -1, -1);
            section.inHome = false;
            list.workbooks << section;
        }
        QString shown;
        ModalAnswerer answerer([&shown](QWidget *modal) {
            // This is the object name Qt gives the text label of a QMessageBox. Other modal
            // widgets have no such label, and the text stays empty.
            if (auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                QTextDocument document;
                // Follows the rule by which a QLabel in its automatic format chooses between rich
                // and plain text, so the result is what a reader would see and not the source of
                // the message.
                if (Qt::mightBeRichText(label->text()))
                    document.setHtml(label->text());
                else
                    document.setPlainText(label->text());
                shown = document.toPlainText();
            }
            modal->close();
        });
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("kniha"), nullptr, list, false, 2, false, false);
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QVERIFY(waitUntil([&answerer] { return answerer.answered() > 0; }));
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Chyba stahování pracovních sešitů"));
        // The reader sees the link's words and the path as it is, no markup.
        QVERIFY2(shown.contains(QDir::toNativeSeparators(local(QStringLiteral("a&b/x_PS.zt")))), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Spusťte aplikaci Quorvane jako správce")), qPrintable(shown));
        QVERIFY2(!shown.contains(QLatin1Char('<')), qPrintable(shown));
        // The raw text is checked as well, since the rendered one no longer shows whether the
        // words are a link.
        QVERIFY(answerer.texts().value(0).contains(QStringLiteral("<a href=")));
    }

    void damagedDatabaseIsRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("error");
        // The two rows part at different checks: the first file cannot be read as a database at
        // all, the second opens but has no row in documents.
        QTest::newRow("not SQLite") << "nodb" << "Staženou databázi se nepodařilo otevřít.";
        QTest::newRow("no documents row") << "norow" << "Stažená databáze je poškozená.";
    }
    // Both files arrive complete, so the refusal comes from the checks made on the temporary file.
    // They must take place before the installed database is touched.
    void damagedDatabaseIsRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, error);
        const QString rel = folder + QLatin1Char('/') + folder + QStringLiteral(".zt");
        // The size is read from the served file, so a wrong announced length cannot be the cause
        // of the failure.
        const qint64 size = QFileInfo(m_www + QStringLiteral("/documents/") + rel).size();
        // An installed database of that name stays as it was.
        QDir().mkpath(local(folder));
        QFile installed(local(rel));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write("installed");
        installed.close();
        QString text;
        QFile *tmp = openTitleTmpFile(text, local(rel) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        TitleFilesInfo list(rel.toUtf8(), size, 0, 10, -1, -1);
        list.inHome = false;
        auto *download = new TitleCatalogTitleDownload(folder, tmp, list, false, 2, true, true);
        QVERIFY(waitUntil([download] { return download->state() == 0x1004; }));
        download->state(&text);
        QCOMPARE(text, error);
        // The folder stays this time, because the installed database is still in it. What has to
        // go is the temporary file.
        QVERIFY(!QFileInfo::exists(local(rel) + QStringLiteral(".tmp")));
        QCOMPARE(readSmallFile(local(rel)), QByteArray("installed"));
    }

    void resetEndsTheTitleAndARetryWorks_data()
    {
        QTest::addColumn<bool>("lyingLength");
        QTest::newRow("reset after 4 KiB") << false;
        QTest::newRow("a Content-Length that lies") << true;
    }
    // Breaks the transfer of the database in one of two ways and expects the same result: state
    // 0x1004, a text with a reason, and no file left. Then it starts again under the same key
    // without the fault.
    void resetEndsTheTitleAndARetryWorks()
    {
        QFETCH(bool, lyingLength);
        // With contentLengthExtra the reply ends 1000 bytes short of its announced length, with
        // resetAfterBodyBytes the connection breaks after 4096 bytes of the body. Either way the
        // bytes received must not pass for a whole database.
        FaultRelay::Faults faults;
        if (lyingLength)
            faults.contentLengthExtra = 1000;
        else
            faults.resetAfterBodyBytes = 4096;
        m_relay->setFaults(dbPath(m_title), faults);
        TitleCatalogTitleDownload *download = startTitle(m_title, 2, 100, -1, -1);
        QVERIFY(download);
        QVERIFY(waitUntil([download] { return download->state() == 0x1004; }));
        QString text;
        download->state(&text);
        // The fixed beginning is 18 characters long, so a length above 20 requires that some
        // reason follows it.
        QVERIFY2(text.startsWith(QStringLiteral("Stahování skončilo")) && text.size() > 20, qPrintable(text));
        QVERIFY(!QFileInfo::exists(local(m_title.relative()) + QStringLiteral(".tmp")));
        QVERIFY(!QFileInfo::exists(local(m_title.relative())));
        // The list's retry: the owner removes the failed download and starts anew.
        removeRunningTitleDownload(m_title.folder);
        m_relay->clearFaults();
        TitleCatalogTitleDownload *retry = startTitle(m_title, 2, 100, -1, -1);
        QVERIFY(retry);
        QVERIFY(waitUntil([retry] { return retry->state() == 0; }));
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), QStringLiteral("base"));
    }

    // The rows differ in what the client can know about the half it has. Without Last-Modified it
    // cannot tell whether the file is still the same, and with a changed file it must not join two
    // editions.
    void pauseResumesWithRange_data()
    {
        QTest::addColumn<bool>("dropLastModified");
        QTest::addColumn<bool>("changeOnServer");
        QTest::newRow("resumed with a range") << false << false;
        QTest::newRow("no Last-Modified: from zero") << true << false;
        QTest::newRow("changed on the server: from zero") << false << true;
    }
    // Pauses the database in the middle, resumes it and compares the installed file with what the
    // server holds at the end. The requests nginx has seen tell whether the resumption used a
    // range.
    void pauseResumesWithRange()
    {
        QFETCH(bool, dropLastModified);
        QFETCH(bool, changeOnServer);
        // A copy under its own folder name, so that the shared title on the server stays unchanged
        // for other tests even when this one replaces the file.
        FixtureTitle title = m_title;
        title.folder = QStringLiteral("pauza");
        title.file = QStringLiteral("pauza.zt");
        makeFixtureDatabase(title, m_www + QStringLiteral("/documents/") + title.relative(), QString(), 600000);
        serveFixtureTitle(m_www, title);
        FaultRelay::Faults faults;
        // The relay stops after the first piece, so the pause meets a file that has begun but
        // cannot finish, however fast the machine is.
        faults.stallAfterFirstChunk = true;
        faults.dropLastModified = dropLastModified;
        m_relay->setFaults(dbPath(title), faults);
        const int earlier = requestsOf(title).size(); // the rows before served the same path
        // No download type: the installed database is the served one byte for byte.
        TitleCatalogTitleDownload *download = startTitle(title, 0, 100, -1, -1);
        QVERIFY(download);
        QFileInfo tmp(local(title.relative()) + QStringLiteral(".tmp"));
        // QFileInfo caches the size, so without refresh() the loop would see the first value again
        // and again.
        QVERIFY(waitUntil([&tmp] {
            tmp.refresh();
            return tmp.size() > 0;
        }));
        QVERIFY(download->togglePause());
        QCOMPARE(download->state(), 0x0005u);
        tmp.refresh();
        const qint64 kept = tmp.size();
        // Without Last-Modified the pause must discard what has arrived, so the file is empty
        // exactly in that row. In the others some bytes must be left to continue from.
        QCOMPARE(kept == 0, dropLastModified);
        QByteArray expected = title.database;
        if (changeOnServer) {
            // Another edition: other bytes, a later time.
            FixtureTitle changed = title;
            changed.name = QStringLiteral("Jiné vydání");
            makeFixtureDatabase(changed, m_www + QStringLiteral("/documents/") + title.relative(),
                                QStringLiteral("2030-01-01 00:00:00"), 600000);
            QFile served(m_www + QStringLiteral("/documents/") + title.relative());
            QVERIFY(served.open(QIODevice::ReadWrite));
            // HTTP dates count whole seconds, so a file rewritten within the same second could
            // look unchanged. An hour is added to make the difference certain. The file is opened
            // before because setFileTime works on an open file.
            served.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime);
            served.close();
            expected = changed.database;
        }
        // Cleared before the resumption, since the next request would stall in the same way.
        m_relay->clearFaults();
        QVERIFY(download->togglePause());
        // Waits for a failure too, so that the check below can show its text and does not end in a
        // mere timeout.
        QVERIFY(waitUntil([download] { return download->state() == 0 || (download->state() & 0x1000); }));
        QString failure;
        download->state(&failure);
        QVERIFY2(download->state() == 0, qPrintable(failure));
        QCOMPARE(fixtureMd5(readSmallFile(local(title.relative()))), fixtureMd5(expected));
        QStringList ranges;
        // Requests of earlier rows are skipped by their count, because all rows use the same path
        // on the server.
        for (const NginxServer::Request &request : requestsOf(title).mid(earlier))
            if (!request.range.isEmpty())
                ranges << request.range;
        // Exactly one request with a range is expected, and it begins at the first missing byte:
        // with 16384 bytes kept it reads bytes=16384-.
        if (!dropLastModified && !changeOnServer)
            QCOMPARE(ranges, QStringList{QStringLiteral("bytes=%1-").arg(kept)});
        if (dropLastModified)
            QVERIFY(ranges.isEmpty());
        // A first attempt with a range is allowed here, as the client may learn of the change only
        // from the reply. What counts is that the last request asks for the whole file.
        if (changeOnServer)
            QCOMPARE(requestsOf(title).last().range, QString());
    }

    // The database step covers the list as well. While the list is on its way the state is still
    // 0x0004, and the database has not yet taken its final name. A pause at this point must leave
    // nothing installed, and the resumption must fetch the list again.
    void pauseWhileTheListComes()
    {
        FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        m_relay->setFaults(QStringLiteral("/documents/ucebnice/ucebnice.files"), held);
        TitleCatalogTitleDownload *download = startTitle(m_title, 2, 100, -1, -1);
        QVERIFY(download);
        // The database is there; its list is on its way.
        QVERIFY(waitUntil([this] {
            for (const FaultRelay::Connection &connection : m_relay->connections())
                if (connection.path == QLatin1String("/documents/ucebnice/ucebnice.files"))
                    return true;
            return false;
        }));
        QCOMPARE(download->state(), 0x0004u);
        QVERIFY(download->togglePause());
        QCOMPARE(download->state(), 0x0005u);
        QVERIFY(!QFileInfo::exists(local(m_title.relative())));
        // The fault is cleared before the held reply is released, so that the request made by the
        // resumption is not held in turn.
        m_relay->clearFaults();
        m_relay->releaseHeld();
        QVERIFY(download->togglePause());
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), QStringLiteral("base"));
        QCOMPARE(readSmallFile(local(QStringLiteral("ucebnice/swf/e1/swfplay.html"))), QByteArray("<html>e1</html>"));
    }

    void barCountsTheListAtItsAnnouncedLength()
    {
        // The list's length is unknown before it is asked for; once the server
        // announces it, the bar measures against it, so a database that is
        // in place fills nearly the whole bar while the list trickles in.
        FaultRelay::Faults slow;
        slow.trickleIntervalMs = 50;
        m_relay->setFaults(QStringLiteral("/documents/ucebnice/ucebnice.files"), slow);
        TitleCatalogTitleDownload *download = startTitle(m_title, 2, 100, -1, -1);
        QVERIFY(download);
        const qint64 database = m_title.database.size();
        const qint64 list = QFileInfo(m_www + QStringLiteral("/documents/ucebnice/ucebnice.files")).size();
        QVERIFY(list > 0 && list < 1000000);
        // The smallest value accepted, on the scale of the bar. With a database of 20000 bytes and
        // a list of 5000 it is 20000 / 26000, about 77 percent of the range. The additional 1000
        // in the divisor puts the limit a little below the exact share.
        const int least = int(double(database) * 2147483647.0 / double(database + list + 1000));
        QProgressBar bar;
        bar.setRange(0, 2147483647);
        // The state is part of the condition, because a full bar in a later step would say nothing
        // about how the list is counted. The list trickles slowly enough for this moment to be
        // seen.
        QVERIFY2(waitUntil([&] {
                     download->updateProgressBar(&bar);
                     return download->state() == 0x0004u && bar.value() >= least;
                 }),
                 qPrintable(QStringLiteral("%1 < %2").arg(bar.value()).arg(least)));
    }

    // A suspension pauses the downloads that are in their database step and remembers them, and
    // the resumption wakes just those. Files steps are left running throughout.
    void suspendPausesDatabaseStepsOnly()
    {
        resumeSuspendedTitleDownloads(); // without a suspension: nothing
        TitleCatalogTitleDownload *database = databaseStepDownload(QStringLiteral("db1"));
        TitleCatalogTitleDownload *gone = databaseStepDownload(QStringLiteral("db2"));
        TitleCatalogTitleDownload *files = filesStepDownload(QStringLiteral("soubory"));
        // Downloads are running now but none was suspended, so this call must not change any of
        // them.
        resumeSuspendedTitleDownloads();
        QCOMPARE(database->state(), 0x0004u);
        suspendRunningTitleDownloads();
        QCOMPARE(database->state(), 0x0005u);
        QCOMPARE(gone->state(), 0x0005u);
        QCOMPARE(files->state(), 0x0008u);
        // One suspended download is removed, and the posted deletion is carried out at once, so
        // the resumption meets a remembered download that no longer exists.
        removeRunningTitleDownload(QStringLiteral("db2"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resumeSuspendedTitleDownloads();
        QCOMPARE(database->state(), 0x0004u);
        QCOMPARE(files->state(), 0x0008u);
        // The remembered downloads are used up by the first resumption. If the second call toggled
        // them again, the state would be 0x0005.
        resumeSuspendedTitleDownloads();
        QCOMPARE(database->state(), 0x0004u);
    }

    void deletedDatabaseStepLeavesNoTemporaryFile()
    {
        TitleCatalogTitleDownload *download = databaseStepDownload(QStringLiteral("smazat"));
        const QString tmp = local(QStringLiteral("smazat/smazat.zt.tmp"));
        // Confirms that the file was there at all, since otherwise its absence at the end would
        // prove nothing.
        QVERIFY(QFileInfo::exists(tmp));
        removeRunningTitleDownload(QStringLiteral("smazat"));
        // The download is still alive here, because its removal from the registry deletes it only
        // later in the event loop. The guarded pointer becomes null at that moment, and only then
        // is the disk looked at.
        QPointer<TitleCatalogTitleDownload> watch(download);
        QVERIFY(waitUntil([&watch] { return watch.isNull(); }));
        QVERIFY(!QFileInfo::exists(tmp));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("smazat"))));
    }

    // A paused files step must not go on by itself, even when the queue is free again and
    // announces finished files. The file stays in the queue during the pause and is fetched after
    // the resumption.
    void pausedFilesStepWaits()
    {
        m_net->setStartsHeld(true);
        const FixtureFile &picture = m_title.files.at(1);
        auto *download = new TitleCatalogTitleDownload(
            QStringLiteral("ucebnice"), nullptr,
            presentPart("ucebnice/ucebnice.zt",
                        {{picture.path.toUtf8(), picture.bytes.size(), fixtureMd5(picture.bytes), 1}}),
            false, 2, false, true);
        QCOMPARE(download->state(), 0x0008u);
        QVERIFY(download->togglePause());
        QCOMPARE(download->state(), 0x0009u);
        const QString folder = local(QStringLiteral("ucebnice"));
        // With false the paused file is not counted, with true it is. The entry is therefore still
        // there and merely waiting.
        QCOMPARE(m_net->countDownloads(folder, false), 0);
        QCOMPARE(m_net->countDownloads(folder, true), 1);
        m_net->setStartsHeld(false);
        // Sent by hand, since with nothing running no file would finish and the signal would not
        // come by itself. The download must ignore it while it is paused.
        emit m_net->downloadOfSomeFileMayBeFinished();
        QTest::qWait(20);
        QCOMPARE(download->state(), 0x0009u);
        QVERIFY(download->togglePause());
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QCOMPARE(fixtureMd5(readSmallFile(local(QStringLiteral("ucebnice/") + picture.path))), fixtureMd5(picture.bytes));
    }

    // A file that came into its place while the title's download of it
    // waited (a local mirror's older copy) gives way to the title's own.
    void resumedFilesStepEstimatesAgain()
    {
        // A part whose list size is known: after a pause the estimate starts
        // from the bytes done then, so the remaining time shows again.
        FaultRelay::Faults slow;
        // The picture comes in small pieces with pauses between them, so the files step lasts long
        // enough for a remaining time to be worked out and shown.
        slow.trickleIntervalMs = 5;
        m_relay->setFaults(QStringLiteral("/documents/ucebnice/images/a.png"), slow);
        TitleFilesInfo part = presentPart("ucebnice/ucebnice.zt", {TitleFilesEntry{"images/a.png", 40000, {}, 1}});
        // The estimate is made for a part whose list size is known, so the size is set here by
        // hand, as no list is fetched in this test.
        part.listBytes = 1000000;
        auto *download = new TitleCatalogTitleDownload(QStringLiteral("ucebnice"), nullptr, part, false, 1, false,
                                                       true);
        QCOMPARE(download->state(), 0x0008u);
        // Paused and resumed at once: what matters is that the estimate has been started anew, not
        // how long the pause took.
        QVERIFY(download->togglePause());
        QVERIFY(download->togglePause());
        QCOMPARE(download->state(), 0x0008u);
        QProgressBar bar;
        bar.setRange(0, 2147483647);
        QVERIFY2(waitUntil([&] {
                     download->updateProgressBar(&bar);
                     // The text changes from the size done to the remaining time only after some
                     // bytes have arrived since the resumption, hence the repeated update.
                     return bar.format().startsWith(QStringLiteral("Zbývá "));
                 }),
                 qPrintable(bar.format()));
    }

    void fileThatCameMeanwhileIsReplaced()
    {
        // The hold makes the order certain: the file is queued while its place is empty, and the
        // older copy appears before the request goes out.
        m_net->setStartsHeld(true);
        const FixtureFile &picture = m_title.files.at(1);
        auto *download = new TitleCatalogTitleDownload(
            QStringLiteral("ucebnice"), nullptr,
            presentPart("ucebnice/ucebnice.zt",
                        {{picture.path.toUtf8(), picture.bytes.size(), fixtureMd5(picture.bytes), 1}}),
            false, 2, false, true);
        QCOMPARE(download->state(), 0x0008u);
        const QString target = local(QStringLiteral("ucebnice/") + picture.path);
        QVERIFY(QDir().mkpath(QFileInfo(target).path()));
        QFile stale(target);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // These few bytes differ from the picture in size and checksum, so a copy that was kept by
        // mistake cannot pass the comparison.
        stale.write("an older edition");
        stale.close();
        m_net->setStartsHeld(false);
        // Called after the hold is lifted, so that the queue is looked at again now.
        m_net->processFinishedDownloads();
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QCOMPARE(fixtureMd5(readSmallFile(target)), fixtureMd5(picture.bytes));
    }

    void extentIsAskedAfterTheDatabase_data()
    {
        QTest::addColumn<int>("answer"); // 0 reject, 1 base, 2 full
        QTest::addColumn<QString>("preference");
        QTest::addColumn<bool>("pictureFetched");
        // A rejection does not cancel the title. The base level is fetched all the same, but no
        // download type is stored, so the choice stays open.
        QTest::newRow("rejected: base level") << 0 << "<none>" << false;
        QTest::newRow("base chosen") << 1 << "base" << false;
        QTest::newRow("full chosen") << 2 << "full" << true;
    }
    // The fourth constructor argument is true, so the download pauses after its database and asks
    // for the extent. The answer then decides which files follow and which preference is stored.
    void extentIsAskedAfterTheDatabase()
    {
        QFETCH(int, answer);
        QFETCH(QString, preference);
        QFETCH(bool, pictureFetched);
        // The free space is fixed at 2 to the power of 40 bytes, one tebibyte, so that the dialog
        // does not refuse on a machine with a full disk. The cast comes before the shift because
        // an int is too narrow for it.
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        unsigned stateWhileAsked = 0;
        ModalAnswerer answerer(extentAnswer(m_title.folder, answer, &stateWhileAsked), 15000);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(m_title.relative()) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        auto *download = new TitleCatalogTitleDownload(m_title.folder, tmp, titleList(m_title, 100, 1000, 1000), true,
                                                       1, true, true);
        // The guarded pointer lets the wait end as a plain failure if the download is deleted
        // while the dialog's own event loop runs.
        QPointer<TitleCatalogTitleDownload> watch(download);
        QVERIFY(waitUntil([&watch] { return watch && watch->state() == 0; }));
        // The override is global and is taken back before the comparisons, so a failing one cannot
        // leave it on for other tests.
        DownloadTitle2::setFreeDiskBytesForTest({});
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.leftOpen(), 0);
        // The download counts as a paused database step while the dialog is open, so it does not
        // go on behind the question.
        QCOMPARE(stateWhileAsked, 0x0005u);
        QCOMPARE(databasePreference(local(m_title.relative()), QStringLiteral("downloadType")), preference);
        QCOMPARE(readSmallFile(local(QStringLiteral("ucebnice/swf/e1/swfplay.html"))), QByteArray("<html>e1</html>"));
        QCOMPARE(QFileInfo::exists(local(QStringLiteral("ucebnice/images/a.png"))), pictureFetched);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("ucebnice/video/v.webm"))));
    }

    void extentDialogBringsTheTickedWorkbook()
    {
        // A title that names its workbook: the extent dialog asked after the
        // title's database offers the workbook ticked, and it comes after the
        // title.
        FixtureTitle named;
        named.folder = QStringLiteral("sesity");
        named.file = QStringLiteral("sesity.zt");
        named.files = {{QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")}};
        const QString made = TestEnv::freshDir(QStringLiteral("named")) + QStringLiteral("/sesity.zt");
        makeFixtureDatabase(named, made);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_named"));
            db.setDatabaseName(made);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The path begins with the documents folder, unlike the relative paths used elsewhere
            // in these tests. It is written into the finished file because the fixture has no
            // field set for it here.
            QVERIFY(q.exec(QStringLiteral("update documents set assoc_zt_file = 'documents/sesit1/sesit1_PS.zt';")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tst_named"));
        // The update changed the file, so the bytes kept in the fixture are read anew. Their size
        // goes into the title's list, and they are what the server hands out.
        named.database = readSmallFile(made);
        serveFixtureTitle(m_www, named, {m_wb1});

        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        unsigned stateWhileAsked = 0;
        ModalAnswerer answerer(extentAnswer(named.folder, 2, &stateWhileAsked), 15000);
        QString error;
        QFile *tmp = openTitleTmpFile(error, local(named.relative()) + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        auto *download = new TitleCatalogTitleDownload(named.folder, tmp, titleList(named, 100, 1000, 1000), true, 1,
                                                       true, true);
        QPointer<TitleCatalogTitleDownload> watch(download);
        // A longer wait than usual, since it covers the dialog and two parts, each with a database
        // and files.
        QVERIFY(waitUntil([&watch] { return watch && watch->state() == 0; }, 15000));
        DownloadTitle2::setFreeDiskBytesForTest({});
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(stateWhileAsked, 0x0005u);
        QCOMPARE(readSmallFile(local(QStringLiteral("sesity/swf/e1/swfplay.html"))), QByteArray("<html>e1</html>"));
        // The download was given no workbook at the start. That this one is installed shows that
        // it was added by the dialog and fetched after the title.
        QCOMPARE(readSmallFile(local(m_wb1.relative())), m_wb1.database);
        QCOMPARE(readSmallFile(local(QStringLiteral("sesit1/swf/w1/swfplay.html"))), QByteArray("<html>w1</html>"));
    }

    // Installs the title in the data store, removes one file there and then installs the same
    // edition in the home folder. The second download has to take its list from the copy in the
    // data store and fetch the one missing file.
    void dataStoreCopyGivesTheList()
    {
        // The same edition lies in the data store, one of its files missing.
        TitleCatalogTitleDownload *first = startTitle(m_title, 1, 100, 1000, -1);
        QVERIFY(first);
        QVERIFY(waitUntil([first] { return first->state() == 0; }));
        QVERIFY(QFile::remove(local(QStringLiteral("ucebnice/images/a.png"))));
        removeRunningTitleDownload(m_title.folder);
        // Counted after the first download, so equal numbers at the end mean that the second one
        // sent no request for the list or for the player page.
        const int listRequests = m_nginx->requestsFor(QStringLiteral("/documents/ucebnice/ucebnice.files")).size();
        const int playerRequests =
            m_nginx->requestsFor(QStringLiteral("/documents/ucebnice/swf/e1/swfplay.html")).size();

        const QString home = homeDocumentsPath() + m_title.relative();
        // init() empties only the data store, so this test clears its title from the home folder
        // before it starts and again at the end.
        QDir(homeDocumentsPath() + m_title.folder).removeRecursively();
        QString error;
        QFile *tmp = openTitleTmpFile(error, home + QStringLiteral(".tmp"), false, nullptr);
        QVERIFY(tmp);
        TitleFilesInfo list = titleList(m_title, 100, 1000, -1);
        list.inHome = true;
        auto *download = new TitleCatalogTitleDownload(m_title.folder, tmp, list, false, 1, false, true);
        QVERIFY(waitUntil([download] { return download->state() == 0; }));
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/documents/ucebnice/ucebnice.files")).size(), listRequests);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/documents/ucebnice/swf/e1/swfplay.html")).size(),
                 playerRequests);
        QCOMPARE(fixtureMd5(readSmallFile(homeDocumentsPath() + QStringLiteral("ucebnice/images/a.png"))),
                 fixtureMd5(m_title.files.at(1).bytes));
        // A file that the data store has is neither fetched nor copied. The home folder gets only
        // what was missing.
        QVERIFY(!QFileInfo::exists(homeDocumentsPath() + QStringLiteral("ucebnice/swf/e1/swfplay.html")));
        QDir(homeDocumentsPath() + m_title.folder).removeRecursively();
    }

    // ---- Cleaning a title folder -------------------------------------------

    void cleanTitleFolderKeepsTheTitle()
    {
        const QString folder = local(QStringLiteral("cisty"));
        const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
        QDir().mkpath(folder + QStringLiteral("/old/deep"));
        QDir().mkpath(outside + QStringLiteral("/keep"));
        for (const QString &name : {QStringLiteral("cisty.zt"), QStringLiteral("cisty.files"),
                                    QStringLiteral("stary.png"), QStringLiteral(".skryty"),
                                    QStringLiteral("old/deep/x.png"), QStringLiteral("jiny_PS.zt"),
                                    QStringLiteral("jiny_PS.files")}) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile target(outside + QStringLiteral("/keep/file.txt"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        // Links to a folder and to a file outside the title: the cleaning must remove the links
        // themselves and not follow them. The file behind them is checked after each step.
        QVERIFY(QFile::link(outside + QStringLiteral("/keep"), folder + QStringLiteral("/link")));
        QVERIFY(QFile::link(outside + QStringLiteral("/keep/file.txt"), folder + QStringLiteral("/filelink")));

        // Only a direct child of a documents folder, never a link.
        QVERIFY(!cleanTitleFolder(folder + QStringLiteral("/old"), QString(), QString()));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/old/deep/x.png")));
        QVERIFY(!cleanTitleFolder(outside, QString(), QString()));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep/file.txt")));
        // This link lies directly in the documents folder, so its position alone would be
        // accepted. It must be refused because it is a link.
        QVERIFY(QFile::link(outside, local(QStringLiteral("odkaz"))));
        QVERIFY(!cleanTitleFolder(local(QStringLiteral("odkaz")), QString(), QString()));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep/file.txt")));

        QVERIFY(cleanTitleFolder(folder, QStringLiteral("cisty.zt"), QStringLiteral("cisty.files")));
        // Hidden and system entries are listed too, since otherwise a hidden file or a broken link
        // could be left behind without being noticed.
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        QCOMPARE(left, (QStringList{"cisty.files", "cisty.zt", "jiny_PS.files", "jiny_PS.zt"}));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep/file.txt")));
    }
};

// The moc file is included after the class because a class with Q_OBJECT declared in a .cpp file
// needs its meta-object code in the same translation unit.
ZT_TEST_MAIN(TestTitleDownload)
#include "tst_titledownload.moc"
