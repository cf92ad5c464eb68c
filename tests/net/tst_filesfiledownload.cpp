// The shared download of a title's ".files" list against nginx behind the fault
// relay: the stored copy with its header lines, demands sharing one download,
// pause and ranged resumption, the faults of the transfer and of the received
// list (each keeping the old stored copy), the remembered error and its retry
// modes, cancellation, and the UTC times of the header.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/dialogs/linkedmessage.h"
#include "common/paths/cancelfilesfiledownload.h"
#include "common/paths/documentpaths.h"
#include "common/parsing/utcdatetime.h"
#include "document/content/titlefilesinfo.h"
#include "net/titlefiles/filesfiledownload.h"
#include "net/transport/netobjalter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// QVERIFY and QCOMPARE only return from this helper when they fail, so the test is marked failed
// but its caller carries on. The file is closed, and so flushed, on return.
void filesfiledownloadWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The marker keeps a missing file apart from an empty one, which also reads as no bytes, and shows
// up readably in a failed comparison.
QByteArray filesfiledownloadRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A list of the title with enough lines to arrive in several chunks.
QByteArray filesfiledownloadList(const QString &title, int lines)
{
    // The first line gives the database path and is not an entry, while index.png is one, so a
    // list made with n lines parses to n + 1 entries: 20 gives 21.
    QByteArray body = title.toUtf8() + '/' + title.toUtf8() + ".zt x/20k\nindex.png 100\n";
    // A line takes 57 bytes plus the digits of i, so 4000 lines make about 240 KB, while the lists
    // of 40 lines or fewer stay below 3 KB.
    for (int i = 0; i < lines; ++i)
        body += "images/obrazek" + QByteArray::number(i) + ".png " + QByteArray::number(1000 + i)
                + " 0123456789abcdef0123456789abcdef\n";
    return body;
}

// A complete header with an empty time, closed by its blank line. Tests append a list to it to get
// a stored copy that is accepted as valid.
const QByteArray filesfiledownloadOldCopy = "Host: old\nLast-Modified: \n\n";

} // namespace

// One nginx and one relay serve the whole run, and request counts and stored copies pile up per
// title. Each test function or data row therefore uses a title of its own; a new test that reuses
// one would start with foreign requests and files.
class TestFilesFileDownload : public QObject {
    Q_OBJECT

    QString m_www;
    QString m_documents; // local documents folder, ends with "/"
    // Declared before the relay, so it is destroyed after it: the relay never outlives the server
    // it passes requests to.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;

    // Serves both as the URL path and as the path below the web root, hence the leading slash:
    // "prvni" gives "/documents/prvni/prvni.files".
    QString serverPath(const QString &title) const
    {
        return QStringLiteral("/documents/%1/%1.files").arg(title);
    }
    void serve(const QString &title, const QByteArray &body)
    {
        filesfiledownloadWrite(m_www + serverPath(title), body);
    }
    // The stored copy of the title, whose folder (holding the database) is there.
    QString local(const QString &title) const
    {
        // Asking for the path creates the folder, even in a test that only reads the copy. Tests
        // that must not have the folder build the path from m_documents themselves.
        QDir().mkpath(m_documents + title);
        return m_documents + QStringLiteral("%1/%1.files").arg(title);
    }
    // Requests of the title's list as the relay received them: the relay sees a
    // request before it is answered, while nginx logs it only after the answer has
    // gone out, so its log can still lack the last one when the download is done.
    int requests(const QString &title) const
    {
        // Counts over the relay's whole life, since clearing the faults between tests is not
        // relied on to forget connections.
        int count = 0;
        for (const FaultRelay::Connection &connection : m_relay->connections()) {
            if (connection.path == serverPath(title))
                ++count;
        }
        return count;
    }
    // nginx's log lines of the title's list, once it holds every request the relay
    // passed on.
    QList<NginxServer::Request> served(const QString &title) const
    {
        QList<NginxServer::Request> logged = m_nginx->requestsFor(serverPath(title));
        QElapsedTimer waited;
        waited.start();
        // The wait is bounded, so a request that never reaches the log yields a short list and a
        // failed size check in the caller instead of a hang. qWait keeps events running meanwhile.
        while (logged.size() < requests(title) && waited.elapsed() < 10000) {
            QTest::qWait(20);
            logged = m_nginx->requestsFor(serverPath(title));
        }
        return logged;
    }
    // The temp folder is common to all titles, and several tests require it to be empty, so a test
    // that leaves a file there must remove it itself. A folder not yet created counts as empty.
    QStringList tempFiles() const { return QDir(m_documents + QStringLiteral("temp")).entryList(QDir::Files); }

    // Starts the demand and, while its download runs, waits for its end and
    // starts it again; the last result.
    static int run(SharedFilesFileDemand &demand, LinkedMessage &error, TitleFilesInfo &info, int mode = 1)
    {
        // start() answers 0 with the list in info, -1 with the text in error, or 1 while a
        // download runs. A timeout returns 99, which no test expects, so it cannot pass for a real
        // result.
        bool localFailure = false;
        // The spy is attached before start(), so a signal sent early is recorded too.
        QSignalSpy finished(&demand, &FilesFileDemand::ffdFinished);
        int result = demand.start(error, localFailure, info, mode);
        while (result == 1) {
            if (!finished.wait(20000))
                return 99;
            finished.clear();
            // The later looks use mode 0, which only collects the outcome. Repeating mode 2 here
            // would ask the server again after a failure instead of reporting it. The loop allows
            // for start() answering 1 once more.
            result = demand.start(error, localFailure, info, 0);
        }
        return result;
    }

private slots:
    // The order matters: nginx gets its extra lines before it starts, the relay needs nginx's
    // port, and the settings need the relay's port. If a check fails here, Qt Test runs none of
    // the test functions.
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_nginx.reset(new NginxServer(m_www));
        // A server that ignores Range for the titles below "norange".
        m_nginx->addServerLines(QStringLiteral("location /documents/norange/ { max_ranges 0; }"));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // The document host is the relay, not nginx, so each download passes the place where
        // requests are counted and faults applied.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        m_documents = TestEnv::freshDir(QStringLiteral("data")) + QStringLiteral("/documents/");
    }

    // Qt Test calls this before every test function and every data row. All titles come from the
    // same host, so a host failure remembered from one row could otherwise affect the next.
    void init()
    {
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
    }

    void storedCopyIsWrittenOnce()
    {
        const QString title = QStringLiteral("prvni");
        const QByteArray body = filesfiledownloadList(title, 20);
        serve(title, body);
        // nginx sends the file's modification time as Last-Modified, so a fixed time makes the
        // stored header predictable to the second.
        const QDateTime modified(QDate(2024, 3, 4), QTime(5, 6, 7), Qt::UTC);
        {
            // The time is set after the content is written, as writing would move it again. The
            // block closes the file before the first request.
            QFile served(m_www + serverPath(title));
            QVERIFY(served.open(QIODevice::ReadWrite));
            QVERIFY(served.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        SharedFilesFileDemand demand(local(title));
        LinkedMessage error;
        TitleFilesInfo info;
        QVERIFY2(run(demand, error, info) == 0, qPrintable(error.text));
        QCOMPARE(info.databasePath, QByteArray("prvni/prvni.zt"));
        QCOMPARE(info.entries.size(), 21);
        // The port is left out of the Host line, the time is stored in the plain UTC form instead
        // of the HTTP one, and the body follows the blank line unchanged.
        QCOMPARE(filesfiledownloadRead(local(title)),
                 "Host: 127.0.0.1\nLast-Modified: 2024-03-04 05:06:07\n\n" + body);
        QVERIFY(tempFiles().isEmpty());

        // A second demand without a time limit takes the stored copy.
        SharedFilesFileDemand second(local(title));
        bool localFailure = false;
        TitleFilesInfo again;
        // start() is called directly rather than through run(): an immediate 0 shows that no
        // download was begun.
        QCOMPARE(second.start(error, localFailure, again, 1), 0);
        QCOMPARE(again.entries.size(), 21);
        QCOMPARE(requests(title), 1);
        QCOMPARE(served(title).value(0).range, QString());
    }

    void demandsShareOneDownload()
    {
        const QString title = QStringLiteral("sdilena");
        serve(title, filesfiledownloadList(title, 4000));
        FaultRelay::Faults stall;
        // The stall keeps the first run unfinished, so the later demands are sure to find it still
        // going.
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(title), stall);
        SharedFilesFileDemand first(local(title));
        SharedFilesFileDemand second(local(title));
        QSignalSpy firstDone(&first, &FilesFileDemand::ffdFinished);
        QSignalSpy secondDone(&second, &FilesFileDemand::ffdFinished);
        LinkedMessage error;
        bool localFailure = false;
        TitleFilesInfo info;
        QCOMPARE(first.start(error, localFailure, info, 1), 1);
        QCOMPARE(second.start(error, localFailure, info, 1), 1);
        QCOMPARE(first.download, second.download);
        QTRY_VERIFY_WITH_TIMEOUT(first.bytesReceived() > 0, 20000);
        // Once the answer's length is known, it replaces the 1000000 that is reported before.
        QCOMPARE(first.bytesTotal(), QFileInfo(m_www + serverPath(title)).size());

        // A demand that needs a list newer than the running run starts it anew.
        SharedFilesFileDemand newer(local(title), QDateTime::currentMSecsSinceEpoch() + 1);
        QSignalSpy newerDone(&newer, &FilesFileDemand::ffdFinished);
        // The demand asks for a list from 1 ms after its creation. Waiting 5 ms puts the new run
        // past that moment; a run begun earlier would still count as too old.
        QTest::qWait(5);
        // Cleared before the restart, or the new run would stall as the first did.
        m_relay->clearFaults();
        QCOMPARE(newer.start(error, localFailure, info, 1), 1);
        // The restart happens inside the same download object, so the two earlier demands stay
        // attached and finish with the new run.
        QCOMPARE(newer.download, first.download);
        QTRY_COMPARE_WITH_TIMEOUT(newerDone.size(), 1, 20000);
        // One signal each, although two runs were begun: the abandoned run is not announced to the
        // demands waiting on it.
        QCOMPARE(firstDone.size(), 1);
        QCOMPARE(secondDone.size(), 1);
        QCOMPARE(requests(title), 2);
        QCOMPARE(first.start(error, localFailure, info, 0), 0);
        QCOMPARE(info.entries.size(), 4001);
        QCOMPARE(newer.start(error, localFailure, info, 0), 0);
        // Leaves time for a surplus signal or a late third request to show itself before the
        // counts are checked again.
        QTest::qWait(50);
        QCOMPARE(firstDone.size(), 1);
        QCOMPARE(requests(title), 2);
    }

    // Pause after the first chunk, then resume: with Range, or from byte 0 when
    // the server ignores Range or the list changed in between.
    void pauseAndResume_data()
    {
        // "touch" changes the list's time on the server during the pause; "ranged" tells whether
        // the resumed request is expected to be answered with the rest only.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<bool>("ranged");
        QTest::newRow("resumed") << QStringLiteral("pauza") << false << true;
        QTest::newRow("range ignored") << QStringLiteral("norange") << false << false;
        QTest::newRow("list touched") << QStringLiteral("zmenena") << true << false;
    }
    void pauseAndResume()
    {
        QFETCH(QString, title);
        QFETCH(bool, touch);
        QFETCH(bool, ranged);
        const QByteArray body = filesfiledownloadList(title, 4000);
        serve(title, body);
        FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(title), stall);
        SharedFilesFileDemand demand(local(title));
        LinkedMessage error;
        bool localFailure = false;
        TitleFilesInfo info;
        QCOMPARE(demand.start(error, localFailure, info, 1), 1);
        QTRY_VERIFY_WITH_TIMEOUT(demand.bytesReceived() > 0, 20000);
        // Taken before the pause, because the resumed request must start at exactly this offset.
        const qint64 held = demand.bytesReceived();
        demand.pause();
        // Pausing keeps the partial file on disk, and the byte count below stays as it was.
        QCOMPARE(tempFiles().size(), 1);
        QCOMPARE(demand.bytesReceived(), held);
        m_relay->clearFaults();
        if (touch) {
            QFile served(m_www + serverPath(title));
            QVERIFY(served.open(QIODevice::ReadWrite));
            // HTTP times have whole seconds, so a shift of five seconds is sure to give another
            // Last-Modified. The content is unchanged; the time alone has to prevent the
            // continuation.
            QVERIFY(served.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-5),
                                       QFileDevice::FileModificationTime));
        }
        QVERIFY2(run(demand, error, info) == 0, qPrintable(error.text));
        // Only the part after the header is compared, since the stored time differs from run to
        // run. The 2 skips the two newlines that end the header.
        QCOMPARE(filesfiledownloadRead(local(title)).mid(filesfiledownloadRead(local(title)).indexOf("\n\n") + 2),
                 body);
        QVERIFY(tempFiles().isEmpty());
        const QList<NginxServer::Request> asked = served(title);
        QVERIFY(asked.size() >= 2);
        // The first request is the stalled one. With 5000 bytes held, the second must ask for
        // "bytes=5000-".
        QCOMPARE(asked.at(1).range, QStringLiteral("bytes=%1-").arg(held));
        if (ranged) {
            QCOMPARE(asked.size(), 2);
            QCOMPARE(asked.at(1).status, 206);
        } else {
            // The ranged request comes first here too, but its answer cannot be joined to the held
            // bytes, so a third request fetches the whole list without Range.
            QCOMPARE(asked.size(), 3);
            QCOMPARE(asked.at(2).range, QString());
        }
    }

    // A partial file that something else changed while the download was paused
    // is not continued, and not deleted either: it is no longer the download's.
    void changedPartialFileIsLeftAlone()
    {
        const QString title = QStringLiteral("cizi");
        const QByteArray body = filesfiledownloadList(title, 4000);
        serve(title, body);
        FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(title), stall);
        SharedFilesFileDemand demand(local(title));
        LinkedMessage error;
        bool localFailure = false;
        TitleFilesInfo info;
        QCOMPARE(demand.start(error, localFailure, info, 1), 1);
        QTRY_VERIFY_WITH_TIMEOUT(demand.bytesReceived() > 0, 20000);
        demand.pause();
        QCOMPARE(tempFiles().size(), 1);
        const QString partial = m_documents + QStringLiteral("temp/") + tempFiles().at(0);
        {
            // Appending 9 bytes changes the partial file's size. The block closes it, so the
            // change is on disk before the download resumes.
            QFile other(partial);
            QVERIFY(other.open(QIODevice::Append));
            QCOMPARE(other.write("cizi data"), qint64(9));
        }
        const QByteArray changed = filesfiledownloadRead(partial);
        m_relay->clearFaults();
        QVERIFY2(run(demand, error, info) == 0, qPrintable(error.text));
        const QByteArray stored = filesfiledownloadRead(local(title));
        QCOMPARE(stored.mid(stored.indexOf("\n\n") + 2), body);
        const QList<NginxServer::Request> asked = served(title);
        // Two requests, not the three of a list touched on the server: the change is noticed
        // locally, so no ranged request is sent at all.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(1).range, QString());
        // The new run wrote under another temporary name and cleaned up after itself; only the
        // changed file is left.
        QCOMPARE(tempFiles(), QStringList{QFileInfo(partial).fileName()});
        QCOMPARE(filesfiledownloadRead(partial), changed);
        // Removed by hand because later tests expect an empty temp folder.
        QVERIFY(QFile::remove(partial));
    }

    // Each fault ends the run with its text and keeps the old stored copy.
    void faults_data()
    {
        // The "fault" number is translated in faults(). "page" marks the row whose received body
        // must be handed over with the error.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("served"); // "<none>": nothing served
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("page");
        // Only the beginning of the message, as the check uses startsWith and the rest depends on
        // the failure.
        const QString transfer = QStringLiteral("Stahování informací o titulu skončilo");
        QTest::newRow("404") << QStringLiteral("chybi") << QByteArray("<none>") << 0 << transfer << false;
        QTest::newRow("empty body") << QStringLiteral("prazdny") << QByteArray() << 0
                                    << QStringLiteral("Stažené informace o titulu mají neznámý formát.") << false;
        QTest::newRow("html page") << QStringLiteral("proxy")
                                   << QByteArray("<html><body>Přihlášení k síti</body></html>") << 0
                                   << QStringLiteral("Místo informací o titulu se stáhl neznámý html soubor. Prosím "
                                                     "prověřte konfiguraci firewallu/proxy.")
                                   << true;
        QTest::newRow("other title") << QStringLiteral("jiny") << filesfiledownloadList(QStringLiteral("cizi"), 3) << 0
                                     << QStringLiteral("Stažené informace patří jinému titulu.") << false;
        QTest::newRow("length lies high") << QStringLiteral("delsi") << QByteArray() << 2 << transfer << false;
        QTest::newRow("reset after 100 bytes") << QStringLiteral("preruseny") << QByteArray() << 3 << transfer
                                               << false;
        QTest::newRow("above the cap") << QStringLiteral("velky") << QByteArray() << 4
                                       << QStringLiteral("Soubor s informacemi o titulu je příliš velký.") << false;
        QTest::newRow("untrusted certificate") << QStringLiteral("certifikat") << QByteArray() << 5 << transfer
                                               << false;
    }
    void faults()
    {
        QFETCH(QString, title);
        QFETCH(QByteArray, served);
        QFETCH(int, fault);
        QFETCH(QString, text);
        QFETCH(bool, page);
        // With fault 0 the received content is itself the error, so the row's bytes are served as
        // they are. With the other numbers a proper list of 40 lines is served, so only the
        // transfer can be at fault.
        if (served != "<none>")
            serve(title, fault == 0 ? served : filesfiledownloadList(title, 40));
        // One line instead of the 40 served, so an overwritten stored copy would be noticed.
        const QByteArray old = filesfiledownloadOldCopy + filesfiledownloadList(title, 1);
        filesfiledownloadWrite(local(title), old);
        FaultRelay::Faults faults;
        // Fault 2 announces 50 bytes that never come, so the transfer ends short. Fault 4
        // announces 200000000 bytes too many while the body stays small, so the refusal rests on
        // the announced length.
        if (fault == 1)
            faults.contentLengthExtra = -50;
        else if (fault == 2)
            faults.contentLengthExtra = 50;
        else if (fault == 3)
            faults.resetAfterBodyBytes = 100;
        else if (fault == 4)
            faults.contentLengthExtra = 200000000;
        m_relay->setFaults(serverPath(title), faults);
        m_relay->setUntrustedCertificate(fault == 5);
        // A list newer than the stored copy is asked for.
        SharedFilesFileDemand demand(local(title), QDateTime::currentMSecsSinceEpoch());
        LinkedMessage error;
        TitleFilesInfo info;
        const int result = run(demand, error, info);
        // Switched back before the first check, because a failed check leaves the function at once
        // and would pass the untrusted certificate on to later tests.
        m_relay->setUntrustedCertificate(false);
        QCOMPARE(result, -1);
        QVERIFY2(error.text.startsWith(text), qPrintable(error.text));
        QCOMPARE(error.page, page ? served : QByteArray());
        // The old copy stays on disk but is not offered in place of the requested newer list.
        QVERIFY(!info.isValid());
        QCOMPARE(filesfiledownloadRead(local(title)), old);
        QVERIFY(tempFiles().isEmpty());
        // The connection fails at the TLS handshake, before any request path is sent, so the relay
        // has nothing to count.
        if (fault == 5)
            QCOMPARE(requests(title), 0);
    }

    void rememberedErrorAndRetryModes()
    {
        // Nothing is served for this title at first, so the first run ends with a 404.
        const QString title = QStringLiteral("opakovani");
        SharedFilesFileDemand demand(local(title));
        LinkedMessage error;
        TitleFilesInfo info;
        QCOMPARE(run(demand, error, info), -1);
        // (The transport tries its next proxy candidate after a 404 too.)
        const int asked = requests(title);
        QVERIFY(asked >= 1);
        const QString remembered = error.text;
        // Within a minute mode 1 (and mode 0) tell the error without asking.
        bool localFailure = false;
        // A fresh message object, so the text compared must come from this call and not from the
        // earlier run.
        LinkedMessage again;
        QCOMPARE(demand.start(again, localFailure, info, 1), -1);
        QCOMPARE(again.text, remembered);
        QCOMPARE(demand.start(again, localFailure, info, 0), -1);
        QTest::qWait(50);
        QCOMPARE(requests(title), asked);
        // Mode 2 asks again, and now the list is there.
        serve(title, filesfiledownloadList(title, 2));
        QCOMPARE(run(demand, error, info, 2), 0);
        // Exactly one request more than before: the two calls that told the remembered error sent
        // none.
        QCOMPARE(requests(title), asked + 1);
        QCOMPARE(info.entries.size(), 3);
    }

    void invalidPaths_data()
    {
        // The rows break the expected form in turn: no name before the ending, too short a path,
        // another ending, and "." as the title's folder.
        QTest::addColumn<QString>("path");
        QTest::newRow("no folder") << QStringLiteral("a/.files");
        QTest::newRow("short") << QStringLiteral("/x/a.files");
        QTest::newRow("other ending") << m_documents + QStringLiteral("t/t.list");
        QTest::newRow("dot folder") << m_documents + QStringLiteral("./t.files");
    }
    void invalidPaths()
    {
        QFETCH(QString, path);
        // An invalid path is accepted by the constructor and refused only by start(), without a
        // download. The total then stays at its default of 1000000.
        SharedFilesFileDemand demand(path);
        LinkedMessage error;
        bool localFailure = false;
        TitleFilesInfo info;
        QCOMPARE(demand.start(error, localFailure, info, 1), -1);
        QCOMPARE(error.text, QStringLiteral("Parametr není platná cesta k souboru .files."));
        QCOMPARE(demand.bytesTotal(), qint64(1000000));
    }

    // A stored copy with a broken header is deleted and fetched again; an empty
    // time is accepted.
    void storedCopyChecks()
    {
        const QString title = QStringLiteral("kontrola");
        const QByteArray body = filesfiledownloadList(title, 2);
        serve(title, body);
        // The blank line is missing: a single newline follows the time, so the list would run
        // straight on from the header.
        filesfiledownloadWrite(local(title), "Host: h\nLast-Modified: \n" + body);
        SharedFilesFileDemand demand(local(title));
        LinkedMessage error;
        TitleFilesInfo info;
        QCOMPARE(run(demand, error, info), 0);
        QCOMPARE(requests(title), 1);
        filesfiledownloadWrite(local(title), "Host: h\nLast-Modified: \n\n" + body);
        QCOMPARE(run(demand, error, info), 0);
        // Still one request, so the copy with the blank line and the empty time was taken as it
        // stands.
        QCOMPARE(requests(title), 1);
    }

    void cancelDuringDownload()
    {
        const QString title = QStringLiteral("zruseni");
        serve(title, filesfiledownloadList(title, 4000));
        // An old copy is put in place so that its deletion can be seen. The time given to the
        // demand below forces a download in spite of it.
        filesfiledownloadWrite(local(title), filesfiledownloadOldCopy + filesfiledownloadList(title, 1));
        FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(title), stall);
        SharedFilesFileDemand demand(local(title), QDateTime::currentMSecsSinceEpoch());
        QSignalSpy finished(&demand, &FilesFileDemand::ffdFinished);
        LinkedMessage error;
        bool localFailure = false;
        TitleFilesInfo info;
        QCOMPARE(demand.start(error, localFailure, info, 1), 1);
        QTRY_VERIFY_WITH_TIMEOUT(demand.bytesReceived() > 0, 20000);
        QVERIFY(cancelFilesFileDownload(local(title)));
        // Checked without waiting for events, so the signal must be sent within the cancelling
        // call itself.
        QCOMPARE(finished.size(), 1);
        // Unlike a failed transfer, a cancellation removes the old stored copy too.
        QVERIFY(!QFile::exists(local(title)));
        QVERIFY(tempFiles().isEmpty());
        // Told on the demand's next look; the cancellation holds no retry back.
        QCOMPARE(demand.start(error, localFailure, info, 0), -1);
        QCOMPARE(error.text, QStringLiteral("Stahování zrušeno."));
        // A path with no download only loses its stored copy.
        filesfiledownloadWrite(m_documents + QStringLiteral("nikdy/nikdy.files"), "x");
        QVERIFY(cancelFilesFileDownload(m_documents + QStringLiteral("nikdy/nikdy.files")));
        QVERIFY(!QFile::exists(m_documents + QStringLiteral("nikdy/nikdy.files")));
    }

    // Demands meet in one download when their paths name the same file, as the
    // platform compares paths (exactly here, without case in the Windows mode).
    void pathsNameOneDownload()
    {
        SharedFilesFileDemand demand(local(QStringLiteral("pripad")));
        QCOMPARE(demand.bytesTotal(), qint64(1000000));
        // The demand is tied to its download from construction on, before any start().
        QVERIFY(demand.download);
        const QString other = m_documents + QStringLiteral("Pripad/PRIPAD.files");
        // The "./" is dropped before paths are compared. No such file has been stored, so the
        // match rests on the path alone.
        QCOMPARE(FilesFileDownload::findDownload(m_documents + QStringLiteral("pripad/./pripad.files"), 0),
                 demand.download);
        QVERIFY(!FilesFileDownload::findDownload(other, 0));
        caseInsensitivePathsForTest() = true;
        FilesFileDownload *found = FilesFileDownload::findDownload(other, 0);
        // The switch is global, so it is set back before the result is checked; a failed check
        // would otherwise leave it on for the tests that follow.
        caseInsensitivePathsForTest() = false;
        QCOMPARE(found, demand.download);
    }

    void utcTimes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        // Only the exact form "yyyy-MM-dd hh:mm:ss" with an existing date is valid; the other rows
        // each break one part of it.
        QTest::newRow("valid") << QByteArray("2020-01-01 10:00:00") << true;
        QTest::newRow("no such day") << QByteArray("2020-02-30 10:00:00") << false;
        QTest::newRow("T between") << QByteArray("2020-01-01T10:00:00") << false;
        QTest::newRow("no seconds") << QByteArray("2020-01-01 10:00") << false;
    }
    void utcTimes()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        const QDateTime time = parseDateTimeUtc(text);
        QCOMPARE(time.isValid(), valid);
        if (valid) {
            QCOMPARE(time, QDateTime(QDate(2020, 1, 1), QTime(10, 0), Qt::UTC));
            // The same moment is passed with an offset of one hour, as 11:00:00 at +01:00. The
            // text must still say 10:00:00, so the formatter has to convert to UTC and not just
            // print the clock fields.
            QCOMPARE(formatDateTimeUtc(time.toOffsetFromUtc(3600)), text);
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc has to be included
// here, after the class definition.
ZT_TEST_MAIN(TestFilesFileDownload)
#include "tst_filesfiledownload.moc"
