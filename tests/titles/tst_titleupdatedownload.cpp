// The download of a newer version of an installed title, against nginx through
// the fault relay: the checks of the title's path, where the temporary file
// lies, the list estimate, the fresh list fetched before the database, pause
// and resume with and without a usable range answer, the size checks (the
// database held to the size the list gives), the progress figures and the
// progress window.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"
#include "titles/download/titleupdatedownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Polls the condition every 5 ms. QTest::qWait runs the event loop in between, which the download
// needs to go on in this thread. The condition is tested before the clock, so one that already
// holds returns at once, and one met during the last wait still counts. Returns false once more
// than ms milliseconds have passed.
bool tudlWaitUntil(const std::function<bool()> &done, int ms = 20000)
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

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file
// cannot pass for an empty one when digests are compared.
QByteArray tudlReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// All tests share one nginx and one relay, started once. Requests for titles go to the relay,
// which passes them on to nginx; faults are set by served path, so a test can disturb the database
// and leave the list alone, or the reverse. The relay is declared after nginx and is therefore
// destroyed before it.
class TestTitleUpdateDownload : public QObject {
    Q_OBJECT

    QString m_www;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    FixtureTitle m_title; // served as version 2 below "ucebnice"
    FixtureTitle m_whole; // the same below "whole", where nginx ignores Range

    // Both paths are built on title.relative(): this one names the database in the data store,
    // served() names it in the address. served() is also the key for the relay's faults and for
    // nginx's record of requests, so the two agree.
    QString local(const FixtureTitle &title) const { return dataDocumentsPath() + title.relative(); }
    QString served(const FixtureTitle &title) const { return QStringLiteral("/documents/") + title.relative(); }
    // The record runs through the whole test program. A test that looks at its own requests notes
    // the size first and skips that many with mid().
    QList<NginxServer::Request> requestsOf(const FixtureTitle &title) const
    {
        return m_nginx->requestsFor(served(title));
    }
    // Waits until some bytes of the database have arrived (the relay stalls
    // after its first chunk).
    bool waitForBytes(TitleUpdateDownload *download)
    {
        // tempFile is tested first because a failed download sets it to null. The wait then runs
        // out and returns false instead of reading through a null pointer.
        return tudlWaitUntil([download] { return download->tempFile && download->tempFile->size() > 0; });
    }
    // Makes a title on the server only; the store gets its empty folder and no database, which is
    // enough for a download that needs just the path. The returned title carries the database's
    // bytes, the measure for later sizes and digests.
    FixtureTitle makeTitle(const QString &folder)
    {
        FixtureTitle title;
        title.folder = folder;
        title.file = folder + QStringLiteral(".zt");
        title.files = {{QStringLiteral("images/a.png"), QStringLiteral("picture"), fixtureBytes(4000, 3)}};
        // Large enough that a pause meets it half way.
        makeFixtureDatabase(title, m_www + QStringLiteral("/documents/") + title.relative(),
                            QStringLiteral("2030-01-01 00:00:00"), 600000);
        serveFixtureTitle(m_www, title);
        QDir().mkpath(dataDocumentsPath() + folder);
        return title;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        // The data root has to be set before makeTitle(), which creates folders below
        // dataDocumentsPath().
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        // Stops the run before anything is written to the store, should its path lie outside the
        // directory that holds the test root.
        QVERIFY(dataDocumentsPath().startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
        m_title = makeTitle(QStringLiteral("ucebnice"));
        m_whole = makeTitle(QStringLiteral("whole"));
        m_nginx.reset(new NginxServer(m_www));
        // With max_ranges 0 nginx answers a Range request with status 200 and the whole body
        // instead of 206. The location covers one folder, so the other titles can still be
        // resumed.
        m_nginx->addServerLines(QStringLiteral("location /documents/whole/ { max_ranges 0; }"));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // Written last because it needs the relay's port. Naming the relay here, and not nginx, is
        // what makes the faults reach the program's requests.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
    }

    // Undoes what an earlier test may leave: faults on a path, remembered host failures and lists
    // already fetched into the store. A leftover list would break the row that expects an estimate
    // of 0 without one.
    void init()
    {
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        QFile::remove(dataDocumentsPath() + m_title.folder + QStringLiteral("/ucebnice.files"));
        QFile::remove(dataDocumentsPath() + m_whole.folder + QStringLiteral("/whole.files"));
    }

    // Objects given to deleteLater() wait for the event loop. Delivering those events here
    // destroys them now, so none of them lives on into the next test.
    void cleanup()
    {
        FilesFileDownload::abortAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rows differ in what the path lacks: any slash, enough characters ("/a/c.zt" has seven),
    // the .zt ending, a title folder, a folder above the title folder, or a name before the
    // ending.
    void invalidPathsFailAtConstruction_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("no folder") << QStringLiteral("abc.zt");
        QTest::newRow("seven characters") << QStringLiteral("/a/c.zt");
        QTest::newRow("not a database") << QStringLiteral("x/abc.txt");
        QTest::newRow("no title folder") << QStringLiteral("/abcdef.zt");
        QTest::newRow("title folder only") << QStringLiteral("/ucebnice/abc.zt");
        QTest::newRow("no file name") << QStringLiteral("/store/docs/ucebnice/.zt");
    }
    void invalidPathsFailAtConstruction()
    {
        QFETCH(QString, path);
        // Counts the requests for all paths. The refusal has to happen inside the constructor, and
        // the 50 ms wait below gives a stray request the time to show up in the count.
        const int before = m_nginx->requests().size();
        TitleUpdateDownload download(path);
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::Failed));
        QCOMPARE(download.errorText, QStringLiteral("\"%1\" není platná cesta k databázi.").arg(path));
        QVERIFY(!download.tempFile);
        QVERIFY(!download.request);
        QTest::qWait(50);
        QCOMPARE(m_nginx->requests().size(), before);
        // An upper-case ending is a database.
        TitleUpdateDownload upper(dataDocumentsPath() + QStringLiteral("ucebnice/UCEBNICE.ZT"));
        // The first step is under way as soon as the constructor returns. relativePath is made of
        // the last two parts of the path and keeps their case.
        QCOMPARE(upper.state, unsigned(TitleUpdateDownload::FetchingFilesList));
        QCOMPARE(upper.relativePath, QStringLiteral("ucebnice/UCEBNICE.ZT"));
        upper.cancel();
    }

    void downloadsIntoTempAndFetchesTheList_data()
    {
        // A length of -1 means that no list is written. The estimate is the local list's size, but
        // below 100 bytes it counts as nothing: 99 gives 0, 100 gives 100. The content is just the
        // letter x, so only the size can matter.
        QTest::addColumn<int>("localListBytes");
        QTest::addColumn<int>("estimate");
        QTest::newRow("no local list") << -1 << 0;
        QTest::newRow("99 bytes") << 99 << 0;
        QTest::newRow("100 bytes") << 100 << 100;
    }
    void downloadsIntoTempAndFetchesTheList()
    {
        QFETCH(int, localListBytes);
        QFETCH(int, estimate);
        const QString list = dataDocumentsPath() + QStringLiteral("ucebnice/ucebnice.files");
        if (localListBytes >= 0) {
            QFile file(list);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(localListBytes, 'x'));
        }
        // Back slashes are read as slashes.
        QString path = local(m_title);
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        TitleUpdateDownload download(path);
        // The fresh list comes first.
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::FetchingFilesList));
        QCOMPARE(download.relativePath, QStringLiteral("ucebnice/ucebnice.zt"));
        QCOMPARE(download.filesListPath, list);
        QCOMPARE(download.filesListSizeEstimate, estimate);
        QVERIFY(download.tempFile);
        // The name is kept now because the file object is taken out of the download further down.
        const QString tempName = download.tempFile->fileName();
        QCOMPARE(QFileInfo(tempName).absolutePath(), QDir(dataDocumentsPath() + QStringLiteral("temp")).absolutePath());
        QSignalSpy changes(&download, &TitleUpdateDownload::chng);
        QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
        QVERIFY2(download.state == TitleUpdateDownload::Finished, qPrintable(download.errorText));
        QVERIFY(changes.size() > 0);
        // In an undisturbed download the expected size, the size from the list and the bytes
        // received are the same number. sizeChecksFail() makes them disagree.
        QCOMPARE(download.expectedSize, qint64(m_title.database.size()));
        QCOMPARE(download.listedSize, qint64(m_title.database.size()));
        QCOMPARE(download.downloadedSize, qint64(m_title.database.size()));
        QCOMPARE(fixtureMd5(tudlReadAll(tempName)), fixtureMd5(m_title.database));
        QCOMPARE(download.filesInfo.databasePath, QByteArray("ucebnice/ucebnice.zt"));
        QVERIFY(!download.filesInfo.entries.isEmpty());
        // The file stays until its owner takes it over or deletes the download.
        QVERIFY(QFileInfo::exists(tempName));
        // Takes over ownership. tempFile must be set to null along with it, or the download and
        // the unique_ptr would both hold the same file; stop() then has nothing to remove. From
        // here on the test itself must delete the file on disk.
        std::unique_ptr<QFile> taken(download.tempFile);
        download.tempFile = nullptr;
        download.stop();
        QVERIFY(QFileInfo::exists(tempName));
        taken->close();
        QVERIFY(QFile::remove(tempName));
    }

    // The list's bytes and the database's, against the list's bytes and the
    // database's size in the list (25,000,000 bytes assumed while none is
    // known).
    void progressFigures_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("listed");
        QTest::addColumn<qint64>("listBytes");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        // The value is the fraction done, scaled to 2147483647 and rounded: 5000000 of 10000000 is
        // 1073741823.5, which gives 1073741824. The text counts in units of 1024, so 5000000 bytes
        // are 4.77 MB, shown as 5.
        QTest::newRow("half") << qint64(5000000) << qint64(10000000) << qint64(0) << 1073741824
                              << QStringLiteral("Stahování 5 MB");
        QTest::newRow("nothing yet") << qint64(0) << qint64(10000000) << qint64(0) << 0
                                     << QStringLiteral("Stahování 0 B");
        // The list's bytes are added on both sides: (1000000 + 1000000) of (3000000 + 1000000) is
        // one half, and the text shows 2000000 bytes as 2 MB.
        QTest::newRow("the list counts") << qint64(1000000) << qint64(3000000) << qint64(1000000) << 1073741824
                                         << QStringLiteral("Stahování 2 MB");
        // Measured against the assumed 25000000 bytes, 1000000 is 4 percent, or 85899346. In the
        // text 1000000 / 1024 is 976.6, shown as 977 KB.
        QTest::newRow("size unknown") << qint64(1000000) << qint64(0) << qint64(0) << 85899346
                                      << QStringLiteral("Stahování 977 KB");
        // With every byte there the bar still stands one below its maximum of 2147483647.
        QTest::newRow("all of it") << qint64(2000) << qint64(2000) << qint64(0) << 2147483646
                                   << QStringLiteral("Stahování 2 KB");
    }
    void progressFigures()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, listed);
        QFETCH(qint64, listBytes);
        QFETCH(int, value);
        QFETCH(QString, text);
        FaultRelay::Faults silent;
        // The database request stays without an answer, so no real bytes arrive to change the
        // figures set by hand below.
        silent.neverAnswer = true;
        m_relay->setFaults(served(m_title), silent);
        TitleUpdateDownload download(local(m_title));
        QVERIFY(tudlWaitUntil([&download] { return download.state == TitleUpdateDownload::DownloadingDatabase; }));
        // The bytes received are read from the temporary file's size, so resizing the file stands
        // for having downloaded that much.
        QVERIFY(download.tempFile->resize(received));
        // Leaves the list's size as the only one that can be known, so that a listed size of 0
        // really means an unknown size.
        download.expectedSize = -1;
        download.listedSize = listed;
        download.listBytes = listBytes;
        QProgressBar bar;
        bar.setMaximum(2147483647);
        download.showProgress(&bar);
        QCOMPARE(bar.value(), value);
        QCOMPARE(bar.format(), text);
        const QString tempName = download.tempFile->fileName();
        // cancel() removes the file before it returns; the name had to be read beforehand.
        download.cancel();
        QVERIFY(!QFileInfo::exists(tempName));
    }

    void pauseAndResume_data()
    {
        QTest::addColumn<bool>("wholeAgain");
        QTest::addColumn<bool>("dropLastModified");
        QTest::newRow("resumed with a range") << false << false;
        QTest::newRow("server answers the whole file again") << true << false;
        QTest::newRow("no Last-Modified: from zero") << false << true;
    }
    void pauseAndResume()
    {
        QFETCH(bool, wholeAgain);
        QFETCH(bool, dropLastModified);
        // The title decides how the server treats a range: the one below "whole" gets the complete
        // file again, the other gets the rest.
        const FixtureTitle &title = wholeAgain ? m_whole : m_title;
        FaultRelay::Faults faults;
        // The stall leaves the download part way, so the pause meets a file that has some bytes
        // but is not complete.
        faults.stallAfterFirstChunk = true;
        faults.dropLastModified = dropLastModified;
        m_relay->setFaults(served(title), faults);
        const int earlier = requestsOf(title).size();
        TitleUpdateDownload download(local(title));
        QVERIFY(waitForBytes(&download));
        download.togglePause();
        // Paused is a flag added to the current phase, not a state in its place. The phase is kept
        // so that the next toggle can go on from it.
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::DownloadingDatabase | TitleUpdateDownload::Paused));
        QVERIFY(!download.request);
        const qint64 kept = download.tempFile->size();
        // Without Last-Modified the pause records no remote file and empties the temporary one, so
        // the resume starts at zero. With it the bytes stay, and their number becomes the start of
        // the range asked for.
        QCOMPARE(kept == 0, dropLastModified);
        QCOMPARE(bool(download.expectedRemote), !dropLastModified);
        // The recorded size is that of the whole file on the server, although only a part of it
        // has arrived.
        if (download.expectedRemote)
            QCOMPARE(download.expectedRemote->size, qint64(title.database.size()));
        m_relay->clearFaults();
        download.togglePause();
        QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
        QVERIFY2(download.state == TitleUpdateDownload::Finished, qPrintable(download.errorText));
        QCOMPARE(fixtureMd5(tudlReadAll(download.tempFile->fileName())), fixtureMd5(title.database));
        const QList<NginxServer::Request> requests = requestsOf(title).mid(earlier);
        QStringList ranges;
        for (const NginxServer::Request &request : requests)
            ranges << request.range;
        // An empty string stands for a request without a Range header. If 65536 bytes were kept, a
        // resume would show as "" followed by "bytes=65536-".
        if (dropLastModified) {
            QCOMPARE(ranges, (QStringList{QString(), QString()}));
        } else if (wholeAgain) {
            // The range was asked, the whole file came, and it started afresh.
            QCOMPARE(ranges, (QStringList{QString(), QStringLiteral("bytes=%1-").arg(kept), QString()}));
            // Status 200 tells that the range was ignored. The body of that answer is not used: a
            // third request, without a range, brings the file.
            QCOMPARE(requests.at(1).status, 200);
        } else {
            QCOMPARE(ranges, (QStringList{QString(), QStringLiteral("bytes=%1-").arg(kept)}));
            QCOMPARE(requests.at(1).status, 206);
        }
    }

    void pauseBeforeAnyByteRecordsNothing()
    {
        FaultRelay::Faults held;
        // The answer is held back before its head, so the download learns neither size nor date
        // before the pause.
        held.holdHeadUntilReleased = true;
        m_relay->setFaults(served(m_title), held);
        const int earlier = requestsOf(m_title).size();
        TitleUpdateDownload download(local(m_title));
        // Waits until the relay has read the head of the database request. Only then is the pause
        // sure to meet a request that is sent and unanswered.
        QVERIFY(tudlWaitUntil([this] {
            for (const FaultRelay::Connection &connection : m_relay->connections())
                if (connection.path == served(m_title) && !connection.requestHead.isEmpty())
                    return true;
            return false;
        }));
        download.togglePause();
        QVERIFY(!download.expectedRemote);
        QCOMPARE(download.tempFile->size(), qint64(0));
        // The faults go first and the held connection second; in the other order a new request
        // could still run into the hold.
        m_relay->clearFaults();
        m_relay->releaseHeld();
        download.togglePause();
        QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
        QVERIFY2(download.state == TitleUpdateDownload::Finished, qPrintable(download.errorText));
        // With no byte kept and no remote file recorded, neither the first request nor the one
        // after the pause may carry a range.
        for (const NginxServer::Request &request : requestsOf(m_title).mid(earlier))
            QCOMPARE(request.range, QString());
    }

    void pauseWhileTheListComes()
    {
        const QString listPath = QStringLiteral("/documents/ucebnice/ucebnice.files");
        FaultRelay::Faults held;
        held.holdHeadUntilReleased = true;
        m_relay->setFaults(listPath, held);
        TitleUpdateDownload download(local(m_title));
        QVERIFY(tudlWaitUntil([this, &listPath] {
            for (const FaultRelay::Connection &connection : m_relay->connections())
                if (connection.path == listPath && !connection.requestHead.isEmpty())
                    return true;
            return false;
        }));
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::FetchingFilesList));
        // request belongs to the database and stays null as long as the list is being fetched.
        QVERIFY(!download.request);
        download.togglePause();
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::FetchingFilesList | TitleUpdateDownload::Paused));
        // A paused download still counts as downloading, so the waits for !isDownloading() end on
        // a finish, a failure or a cancel, but not on a pause.
        QVERIFY(download.isDownloading());
        m_relay->clearFaults();
        m_relay->releaseHeld();
        download.togglePause();
        QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
        QVERIFY2(download.state == TitleUpdateDownload::Finished, qPrintable(download.errorText));
        QCOMPARE(download.filesInfo.databasePath, QByteArray("ucebnice/ucebnice.zt"));
        QCOMPARE(download.downloadedSize, qint64(m_title.database.size()));
        QCOMPARE(fixtureMd5(tudlReadAll(download.tempFile->fileName())), fixtureMd5(m_title.database));
        // Neither a finished nor a cancelled download pauses.
        QSignalSpy changes(&download, &TitleUpdateDownload::chng);
        download.togglePause();
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::Finished));
        QCOMPARE(changes.size(), 0);
    }

    // Three cases, each caught by a different check: the announced total changes between two
    // requests, the body ends before its announced length, and the body grows past the size in the
    // list. In each the download fails and its temporary file is gone.
    void sizeChecksFail()
    {
        // The total changes between two requests of the same download.
        FaultRelay::Faults faults;
        faults.stallAfterFirstChunk = true;
        // Without a date the pause drops the bytes, so the second request asks for the whole file
        // and its Content-Length can be held against the first one: size against size + 1000.
        faults.dropLastModified = true;
        m_relay->setFaults(served(m_title), faults);
        {
            TitleUpdateDownload download(local(m_title));
            const QString tempName = download.tempFile->fileName();
            QVERIFY(waitForBytes(&download));
            download.togglePause();
            FaultRelay::Faults bigger;
            bigger.contentLengthExtra = 1000;
            m_relay->setFaults(served(m_title), bigger);
            download.togglePause();
            QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
            const qint64 size = m_title.database.size();
            QCOMPARE(download.state, unsigned(TitleUpdateDownload::Failed));
            QCOMPARE(download.errorText, QStringLiteral("Velikost stahovaného souboru se změnila z %1 na %2 bytů.")
                                             .arg(size)
                                             .arg(size + 1000));
            QVERIFY(!download.tempFile);
            QVERIFY(!QFileInfo::exists(tempName));
        }
        // A Content-Length that lies high: the connection closes short of it.
        {
            FaultRelay::Faults lying;
            // Here no earlier answer exists to compare with. The announced length differs from the
            // list's size, yet the download goes on and fails only when the body stops 1000 bytes
            // short.
            lying.contentLengthExtra = 1000;
            m_relay->setFaults(served(m_title), lying);
            TitleUpdateDownload download(local(m_title));
            const QString tempName = download.tempFile->fileName();
            QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
            QCOMPARE(download.state, unsigned(TitleUpdateDownload::Failed));
            QVERIFY2(download.errorText.startsWith(QStringLiteral("Stahování souboru s aktualizací skončilo")),
                     qPrintable(download.errorText));
            QVERIFY(!QFileInfo::exists(tempName));
        }
        // The file grew on the server while the download was paused, and the
        // answer that restarts it has no Content-Length: reading stops where
        // the body passes the size the list gives.
        FixtureTitle growing = makeTitle(QStringLiteral("roste"));
        m_relay->setFaults(served(growing), faults);
        TitleUpdateDownload download(local(growing));
        const QString tempName = download.tempFile->fileName();
        QVERIFY(waitForBytes(&download));
        download.togglePause();
        QCOMPARE(download.tempFile->size(), qint64(0));
        {
            QFile file(m_www + served(growing));
            QVERIFY(file.open(QIODevice::Append));
            // The list was made before these 1000 bytes were added and still gives the old size.
            file.write(QByteArray(1000, 'x'));
        }
        FaultRelay::Faults noLength;
        // Without a Content-Length there is no new total to compare, so the size from the list is
        // the one limit left to stop the reading.
        noLength.dropContentLength = true;
        m_relay->setFaults(served(growing), noLength);
        download.togglePause();
        QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
        // Taken from the bytes the title was made with, not from the grown file, which makes it
        // the size the list gives and the message names.
        const qint64 size = growing.database.size();
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::Failed));
        QCOMPARE(download.errorText,
                 QStringLiteral("Stahovaná databáze je větší, než udává seznam souborů titulu (%1 bytů).").arg(size));
        QVERIFY(!QFileInfo::exists(tempName));
    }

    void listFailureFailsTheDownload()
    {
        FaultRelay::Faults gone;
        // The connection is reset before the first byte of the list's body. The temporary file
        // exists from construction on, so it has to be removed even though the failure comes at
        // the list.
        gone.resetAfterBodyBytes = 0;
        m_relay->setFaults(QStringLiteral("/documents/ucebnice/ucebnice.files"), gone);
        TitleUpdateDownload download(local(m_title));
        const QString tempName = download.tempFile->fileName();
        QVERIFY(tudlWaitUntil([&download] { return !download.isDownloading(); }));
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::Failed));
        // The wording is left open; it matters that there is a reason to show.
        QVERIFY(!download.errorText.isEmpty());
        QVERIFY(!QFileInfo::exists(tempName));
    }

    void progressWindowHidesAndCancels()
    {
        FaultRelay::Faults faults;
        faults.stallAfterFirstChunk = true;
        m_relay->setFaults(served(m_title), faults);
        TitleUpdateDownload download(local(m_title));
        // The window works on the download through a pointer. Declared after it, the window is
        // destroyed first.
        TitleUpdateDownloadPD window(&download, nullptr);
        QCOMPARE(window.objectName(), QStringLiteral("TitleUpdateDownloadPD"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Stahování aktualizace titulu"));
        QCOMPARE(window.progressBar->maximum(), 2147483647);
        QCOMPARE(window.butCancel->text(), QStringLiteral("Zrušit"));
        window.show();
        QVERIFY(waitForBytes(&download));
        // The test does not call showProgress() here: the window has to refresh the bar by itself
        // within 3 seconds.
        QVERIFY2(tudlWaitUntil([&window] { return window.progressBar->format().startsWith(QStringLiteral("Stahování ")); }, 3000),
                 qPrintable(window.progressBar->format() + QString::number(download.state) + download.errorText));
        // Closing only hides: the download goes on.
        window.close();
        QVERIFY(!window.isVisible());
        // An exact comparison, so it would also catch a Paused flag set by closing the window.
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::DownloadingDatabase));
        window.show();
        const QString tempName = download.tempFile->fileName();
        QSignalSpy changes(&download, &TitleUpdateDownload::chng);
        // The click does all its work before it returns: the checks below run without the event
        // loop in between. The signal comes once, and the second cancel() changes nothing and
        // sends none.
        window.butCancel->click();
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::Cancelled));
        QVERIFY(!QFileInfo::exists(tempName));
        QVERIFY(!window.isVisible());
        QCOMPARE(changes.size(), 1);
        download.cancel();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(download.state, unsigned(TitleUpdateDownload::Cancelled));
    }
};

// The class with Q_OBJECT is declared in a source file, so its .moc has to be included after it;
// without that the program does not link.
ZT_TEST_MAIN(TestTitleUpdateDownload)
#include "tst_titleupdatedownload.moc"
