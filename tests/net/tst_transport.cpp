// test-needs: keyring
// The program's network road against real servers: NetObj's chunks and error
// codes against nginx, time-outs and resets from the fault relay, the trust of
// the test CA, mirror fall-over and host failure counts, and the proxy
// candidates through squid with Basic authentication.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/squidproxy.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "config/debuglog.h"
#include "config/proxysettings.h"
#include "net/transport/netobj.h"
#include "net/transport/netobjall.h"
#include "net/transport/netobjalter.h"
#include "net/transport/proxycandidates.h"
#include "net/transport/tlstrust.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkProxyQuery>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Reads a request to its end as an owner does, checking the chunk protocol.
struct TransportReader : QObject {
    // Holds each value that notif carried, in order of arrival: a positive value is the length of
    // a chunk, 0 is the regular end of the body and a negative value is a failure. Tests compare
    // the list as a whole, so an extra or missing notification shows.
    QList<int> notifications;
    QByteArray body;
    // True only while the handler's own call of continueRead() is on the stack. A notif that
    // arrives in that time is a nested one, and the next flag keeps a record of it.
    bool insideContinueRead = false;
    bool notifiedInsideContinueRead = false;
    // Set by a notification of 0 or less, or by continueRead() answering false. A stop through
    // chunksBeforeStop does not set it, so wait() would then run to its limit and answer false.
    bool ended = false;
    int chunksBeforeStop = -1; // stop reading after so many chunks

    // A template because NetObj and NetObjAlter name their chunk accessor differently; the
    // bufferOf() overloads below hide that difference. The request stays the caller's and must
    // outlive the reading.
    template<class Request>
    void attach(Request *request)
    {
        // The reader is given as context object, so its destruction drops the connection and the
        // lambda cannot run on a reader that is gone.
        QObject::connect(request, &Request::notif, this, [this, request](int n) {
            notifications << n;
            if (insideContinueRead)
                notifiedInsideContinueRead = true;
            // The end and a failure carry no chunk, so the handler leaves before it touches the
            // buffer or asks for more.
            if (n <= 0) {
                ended = true;
                return;
            }
            // The bytes are copied before continueRead() asks for the next chunk; after that call
            // this chunk's buffer is not looked at again.
            body.append(bufferOf(request), n);
            // The current notification is already in the list. With a limit of 1 the first chunk
            // is kept and continueRead() is never called; with -1 the condition never holds.
            if (chunksBeforeStop >= 0 && notifications.size() >= chunksBeforeStop)
                return;
            insideContinueRead = true;
            const bool ok = request->continueRead();
            insideContinueRead = false;
            // A refused continueRead() may bring no further notification, so it has to end the
            // wait itself.
            if (!ok)
                ended = true;
        });
    }
    static const char *bufferOf(NetObj *request) { return request->buffer(); }
    static const char *bufferOf(NetObjAlter *request) { return request->data(); }

    // Runs the event loop from here, because notif is delivered through it. Answers true once the
    // reading has ended, at once if it already had, and false when the limit passes first.
    bool wait(int ms = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!ended && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return ended;
    }
};

// The bytes depend on size and seed alone, so a test can rebuild a served file instead of keeping
// it. A shorter pattern is a prefix of a longer one, which the broken transfers are compared by.
QByteArray transportPattern(int size, int seed = 7)
{
    QByteArray bytes(size, '\0');
    // The i / 253 term keeps the pattern from repeating every 256 bytes. With seed 7, byte 0 is 0,
    // but byte 65536 gives 458752 + 259, whose low byte is 3. A chunk that was delivered twice or
    // left out at a 64 KiB border therefore changes the comparison.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * seed + i / 253) & 0xff);
    return bytes;
}

// True only if the file opened and the write took all the bytes. The file is closed when the
// function returns, before a server is asked for it.
bool transportWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QNetworkRequest transportRequest(const QString &url)
{
    return QNetworkRequest{QUrl(url)};
}

// One GET read to its end (or to its failure) as an owner reads it.
struct TransportRun {
    // Declared before the reader and so destroyed after it: the reader's connection is gone by the
    // time the request is torn down.
    std::unique_ptr<NetObj> request;
    // Held by pointer because the handler has captured the reader's address. The run is returned
    // by value, and the reader itself must not move with it.
    std::unique_ptr<TransportReader> reader{new TransportReader};
    // Stays false both when no request was made and when the wait ran out, so tests check it
    // before they use the request.
    bool ended = false;
};

// Returns after the reading is over but keeps the request alive, so that the caller can still ask
// it for error(), errorText() or contentLength(). The text from a refused creation is dropped; the
// caller sees a null request and ended as false.
TransportRun transportGet(const QString &url)
{
    TransportRun run;
    QString error;
    run.request.reset(NetObj::createGet(error, transportRequest(url)));
    if (!run.request)
        return run;
    // Connected before wait() starts to process events, so what the loop delivers finds the
    // handler in place.
    run.reader->attach(run.request.get());
    run.ended = run.reader->wait();
    return run;
}

} // namespace

// The servers, the trusted test CA and the short transfer time-out are set up once and shared by
// all tests, while init() resets proxy state, relay faults and host failure counts before each
// test function and data row. Tests mark their URLs with a query such as "?noca" to find their own
// requests in the log of the shared nginx.
class TestTransport : public QObject {
    Q_OBJECT
    QString m_root;
    // Declared before the relay, which forwards to this server, so the relay is destroyed first.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;

    // Puts back the proxy state that lives outside the test object: stored settings, their cached
    // copy and the remembered good candidate. If one of them survived, a later test could be sent
    // through a squid that has already stopped.
    void noProxy()
    {
        TestEnv::clearSettings();
        resetProxySettingsCacheForTest();
        forgetGoodCandidateForTest();
        // The environment of the test names no proxy: the system answers none.
        setSystemProxyQueryForTest([](const QNetworkProxyQuery &) {
            return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::NoProxy)};
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        // The HTTPS requests to nginx depend on this list; testCaOnlyThroughTheCaFile() empties it
        // for a moment and sees the handshake fail.
        overrideExtraCaCertificatesForTest(TestCa::instance().caCertificates());
        m_root = TestEnv::freshDir(QStringLiteral("www"));
        QVERIFY(transportWrite(m_root + QStringLiteral("/empty.txt"), QByteArray()));
        QVERIFY(transportWrite(m_root + QStringLiteral("/64k.bin"), transportPattern(65536)));
        QVERIFY(transportWrite(m_root + QStringLiteral("/big.bin"), transportPattern(400000)));
        m_nginx.reset(new NginxServer(m_root));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // The relay is built from the port of an nginx that is already running, so the order of
        // the two starts matters.
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // Well below the 20000 ms that a reader waits, so a silent server ends as an error of the
        // request and not as a failed wait().
        NetObj::setTransferTimeoutForTest(1500);
    }

    // Runs before each test function and each data row. The tests compare host failure counts with
    // absolute numbers such as 1 or 2, which hold only from a cleared start.
    void init()
    {
        noProxy();
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
    }

    void emptyBodyGivesOneEnd()
    {
        QString error;
        std::unique_ptr<NetObj> request(NetObj::createGet(error, transportRequest(m_nginx->url("/empty.txt"))));
        QVERIFY(request);
        TransportReader reader;
        reader.attach(request.get());
        QVERIFY(reader.wait());
        // A body without bytes must not announce an empty chunk first: the single 0 is both the
        // first and the last notification.
        QCOMPARE(reader.notifications, QList<int>({0}));
        QCOMPARE(request->httpStatus(), 200);
    }

    void chunksOfAtMost64KiB()
    {
        QString error;
        std::unique_ptr<NetObj> exact(NetObj::createGet(error, transportRequest(m_nginx->url("/64k.bin"))));
        TransportReader whole;
        whole.attach(exact.get());
        // Let the whole body arrive before the first read.
        QTest::qWait(300);
        QVERIFY(whole.wait());
        // At least one chunk and the final 0. The network may split the body, so the number is a
        // lower bound and not an exact count.
        QVERIFY(whole.notifications.size() >= 2);
        QCOMPARE(whole.notifications.last(), 0);
        QVERIFY(whole.body == transportPattern(65536));

        TransportRun readerRun = transportGet(m_nginx->url("/big.bin"));
        QVERIFY(readerRun.ended);
        std::unique_ptr<NetObj> &big = readerRun.request;
        TransportReader &reader = *readerRun.reader;
        QVERIFY(reader.body == transportPattern(400000));
        // Six chunks of 65536 bytes make 393216 and leave 6784 of the 400000, so at least seven
        // chunks are needed, and the final 0 makes eight.
        QVERIFY(reader.notifications.size() >= 8);
        for (int n : reader.notifications)
            QVERIFY(n <= NetObj::kBufferSize);
        // The next chunk has to come from the event loop and never from inside continueRead();
        // otherwise an owner's handler would be entered again before it had returned.
        QVERIFY(!reader.notifiedInsideContinueRead);
        QCOMPARE(big->contentLength(), qint64(400000));
        QVERIFY(big->lastModified().isValid());
    }

    void oneChunkUntilAskedForMore()
    {
        QString error;
        std::unique_ptr<NetObj> request(NetObj::createGet(error, transportRequest(m_nginx->url("/big.bin"))));
        TransportReader reader;
        reader.chunksBeforeStop = 1;
        reader.attach(request.get());
        // reader.wait() is of no use here: a reader that stops after one chunk never sets ended.
        QTRY_VERIFY_WITH_TIMEOUT(!reader.notifications.isEmpty(), 20000);
        // However long the rest of the body has been waiting, nothing more comes.
        QTest::qWait(300);
        QCOMPARE(reader.notifications.size(), 1);
        QCOMPARE(reader.notifications.first(), NetObj::kBufferSize);
    }

    void statuses_data()
    {
        // Each row gives a path, the expected error() and the part of the sentence that follows
        // the caller's own beginning. The codes separate missing data (2), another unexpected
        // status (3) and a network error (4).
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("404") << "/missing.bin" << 2 << " nenalezením požadovaných dat na serveru.";
        // A redirect is not followed: it ends the request as an error that names the status.
        QTest::newRow("302") << "/status/302" << 3 << " stavovým kódem 302 síťového komunikačního protokolu HTTP.";
        QTest::newRow("500") << "/status/500" << 4 << " chybou síťového spojení \"Internal Server Error\".";
        QTest::newRow("503") << "/status/503" << 4 << " chybou síťového spojení \"Service Unavailable\".";
    }
    void statuses()
    {
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(QString, fragment);
        TransportRun readerRun = transportGet(m_nginx->url(path));
        QVERIFY(readerRun.ended);
        std::unique_ptr<NetObj> &request = readerRun.request;
        TransportReader &reader = *readerRun.reader;
        // The single -1 also shows that the body of an error page is not handed to the owner as
        // data.
        QCOMPARE(reader.notifications, QList<int>({-1}));
        QCOMPARE(request->error(), code);
        // The argument replaces the beginning of the sentence. An empty one, as in
        // silentServerTimesOut(), gives "Požadavek", the URL and "skončil" instead.
        QCOMPARE(request->errorText(QStringLiteral("X")), QStringLiteral("X") + fragment);
    }

    void silentServerTimesOut()
    {
        FaultRelay::Faults silent;
        silent.neverAnswer = true;
        m_relay->setFaults(silent);
        const QString url = m_relay->url(QStringLiteral("/big.bin"));
        TransportRun readerRun = transportGet(url);
        QVERIFY(readerRun.ended);
        std::unique_ptr<NetObj> &request = readerRun.request;
        TransportReader &reader = *readerRun.reader;
        QCOMPARE(reader.notifications, QList<int>({-1}));
        QCOMPARE(request->error(), 1);
        QCOMPARE(request->errorText(QString()), QStringLiteral("Požadavek %1 skončil vypršením času.").arg(url));

        // Asking a failed request for more is an error of its own. It answers false and replaces
        // code 1 with 5, so the time-out has to be checked before this call. The new text is a
        // whole sentence and ignores the given beginning.
        QVERIFY(!request->continueRead());
        QCOMPARE(request->error(), 5);
        QCOMPARE(request->errorText(QStringLiteral("X")),
                 QStringLiteral("Pokus číst data internetové komunikace z neplatného požadavku."));
    }

    void crawlingTransferTimesOut()
    {
        // A byte every 100 ms keeps the time-out without data away; the
        // minimum rate (here 1 KiB/s over 1.2 s) ends it as a time-out.
        NetObj::setMinimumTransferRateForTest(1024, 1200);
        FaultRelay::Faults crawl;
        // Ten bytes a second against a floor of 1024: a window of 1200 ms would need about 1229
        // bytes and gets about 12.
        crawl.trickleIntervalMs = 100;
        m_relay->setFaults(crawl);
        const QString url = m_relay->url(QStringLiteral("/big.bin"));
        QElapsedTimer clock;
        clock.start();
        TransportRun run = transportGet(url);
        const qint64 spent = clock.elapsed();
        // Switched off before the first check, because a failing QVERIFY leaves the function at
        // once and the rule would then apply to the tests after it.
        NetObj::setMinimumTransferRateForTest(0, 0);
        QVERIFY(run.ended);
        QVERIFY2(run.reader->notifications.size() > 2, "some bytes arrived first");
        QCOMPARE(run.reader->notifications.last(), -1);
        QCOMPARE(run.request->error(), 1);
        // Only the beginning is compared, since more text may follow once data have been read.
        QVERIFY(run.request->errorText(QString())
                    .startsWith(QStringLiteral("Požadavek %1 skončil vypršením času.").arg(url)));
        // Never before a whole window was measured.
        QVERIFY2(spent >= 1200, qPrintable(QString::number(spent)));

        // At the rule's rate or above, the same file arrives whole.
        NetObj::setMinimumTransferRateForTest(1024, 1200);
        // Same file and same rule as before; only the fault is gone, so the rate alone decides
        // between the two outcomes.
        m_relay->clearFaults();
        TransportRun whole = transportGet(url);
        NetObj::setMinimumTransferRateForTest(0, 0);
        QVERIFY(whole.ended);
        QCOMPARE(whole.reader->notifications.last(), 0);
        QCOMPARE(whole.reader->body, transportPattern(400000));
    }

    void resetAfterBytes()
    {
        FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 100000;
        m_relay->setFaults(reset);
        QString error;
        std::unique_ptr<NetObjAll> all(
            NetObjAll::createGet(error, transportRequest(m_relay->url(QStringLiteral("/big.bin")))));
        QVERIFY(all);
        QSignalSpy finished(all.get(), &NetObjAll::finished);
        QVERIFY(finished.wait(20000));
        // Gives a second finished() time to arrive, so that the count of 1 below means exactly one
        // signal and not merely the first.
        QTest::qWait(200);
        QCOMPARE(finished.count(), 1);
        QVERIFY(all->hasError());
        // The bytes received before the break stay available next to the error, so an owner must
        // check hasError() and not judge by the presence of data.
        QCOMPARE(all->data().size(), 100000);
        QVERIFY(all->data() == transportPattern(400000).left(100000));
    }

    void lyingContentLength()
    {
        FaultRelay::Faults lie;
        // The reply announces 401000 bytes for a body of 400000. The close after the last real
        // byte must therefore count as a broken transfer, although the whole file has arrived.
        lie.contentLengthExtra = 1000;
        m_relay->setFaults(lie);
        TransportRun run = transportGet(m_relay->url(QStringLiteral("/big.bin")));
        QVERIFY(run.ended);
        QCOMPARE(run.reader->notifications.last(), -1);
        QCOMPARE(run.request->error(), 4);
        QVERIFY(run.request->errorText(QStringLiteral("X")).startsWith(
            QStringLiteral("X chybou síťového spojení \"Remote Host Closed\".")));
    }

    void replyAboveTheCapIsRefused()
    {
        QString error;
        std::unique_ptr<NetObjAll> all(
            NetObjAll::createGet(error, transportRequest(m_nginx->url(QStringLiteral("/big.bin"))), 70000));
        QSignalSpy finished(all.get(), &NetObjAll::finished);
        QVERIFY(finished.wait(20000));
        QVERIFY(all->tooLarge());
        QVERIFY(all->hasError());
        // The data are cut exactly at the cap and not at a chunk border: 70000 lies inside the
        // second chunk of 65536.
        QCOMPARE(all->data().size(), 70000);
    }

    void untrustedCertificateFails()
    {
        m_relay->setUntrustedCertificate(true);
        TransportRun readerRun = transportGet(m_relay->url(QStringLiteral("/empty.txt?untrusted")));
        QVERIFY(readerRun.ended);
        std::unique_ptr<NetObj> &request = readerRun.request;
        TransportReader &reader = *readerRun.reader;
        QCOMPARE(request->error(), 4);
        QVERIFY(request->errorText(QStringLiteral("X")).startsWith(
            QStringLiteral("X chybou síťového spojení \"SSL Handshake Failed\".")));
        // The handshake fails before anything is forwarded, so nginx never sees this path.
        QVERIFY(m_nginx->requestsFor(QStringLiteral("/empty.txt?untrusted")).isEmpty());
        // A connection that was not encrypted must have carried no request head. This would reveal
        // a retry in plain text after the failed handshake.
        for (const FaultRelay::Connection &connection : m_relay->connections())
            QVERIFY(connection.encrypted || connection.requestHead.isEmpty());
    }

    void testCaOnlyThroughTheCaFile()
    {
        overrideExtraCaCertificatesForTest({});
        TransportRun failedRun = transportGet(m_nginx->url(QStringLiteral("/empty.txt?noca")));
        QVERIFY(failedRun.ended);
        std::unique_ptr<NetObj> &without = failedRun.request;
        TransportReader &failed = *failedRun.reader;
        // Restored before the checks, because a failing one returns at once and would leave the
        // later tests without the CA.
        overrideExtraCaCertificatesForTest(TestCa::instance().caCertificates());
        QCOMPARE(without->error(), 4);
        QVERIFY(without->errorText(QStringLiteral("X")).contains(QStringLiteral("SSL Handshake Failed")));
        QVERIFY(m_nginx->requestsFor(QStringLiteral("/empty.txt?noca")).isEmpty());

        // The counterpart with the CA back in place: the same file now arrives, so the missing
        // certificate was the cause of the failure above.
        TransportRun passedRun = transportGet(m_nginx->url(QStringLiteral("/empty.txt?ca")));
        QVERIFY(passedRun.ended);
        std::unique_ptr<NetObj> &with = passedRun.request;
        TransportReader &passed = *passedRun.reader;
        QCOMPARE(passed.notifications, QList<int>({0}));
    }

    void mirrorChoice_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("chosen");
        // The lowest count wins, and among equal counts the earliest entry: 2 0 0 gives index 1,
        // and 0 0 0 gives index 0.
        QTest::newRow("2 0 0") << QList<int>({2, 0, 0}) << 1;
        QTest::newRow("3 1 1") << QList<int>({3, 1, 1}) << 1;
        QTest::newRow("0 0 0") << QList<int>({0, 0, 0}) << 0;
    }
    void mirrorChoice()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, chosen);
        // Each host's failures counted for real: a closed port on its own
        // loopback address, asked as the only alternative.
        const quint16 closed = ServerProcess::freePort();
        QList<QNetworkRequest> alternatives;
        for (int i = 0; i < counts.size(); ++i) {
            const QString url = QStringLiteral("https://127.0.0.%1:%2/x").arg(i + 2).arg(closed);
            alternatives << transportRequest(url);
            for (int k = 0; k < counts.at(i); ++k) {
                QString error;
                // With a single alternative nothing can be tried next, so each round adds exactly
                // one failure to this host. For 3 1 1 the inner loop runs three times, then once,
                // then once.
                std::unique_ptr<NetObjAlter> failing(NetObjAlter::createGet(error, {transportRequest(url)}, 0));
                TransportReader reader;
                reader.attach(failing.get());
                QVERIFY(reader.wait());
            }
            QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("127.0.0.%1").arg(i + 2)), quint64(counts.at(i)));
        }
        QString error;
        std::unique_ptr<NetObjAlter> request(NetObjAlter::createGet(error, alternatives, 0));
        // The choice is made in createGet() already, so the URL can be read without running the
        // event loop.
        QCOMPARE(request->url().host(), QStringLiteral("127.0.0.%1").arg(chosen + 2));
        // A last argument of 1 keeps the order of the list whatever the counts are, so the first
        // host is taken even when it has failed most.
        std::unique_ptr<NetObjAlter> inOrder(NetObjAlter::createGet(error, alternatives, 1));
        QCOMPARE(inOrder->url().host(), QStringLiteral("127.0.0.2"));
    }

    void refusedMirrorFallsOver()
    {
        const quint16 closed = ServerProcess::freePort();
        const QList<QNetworkRequest> alternatives{
            transportRequest(QStringLiteral("https://localhost:%1/big.bin").arg(closed)),
            transportRequest(m_nginx->url(QStringLiteral("/big.bin")))};
        QString error;
        std::unique_ptr<NetObjAlter> request(NetObjAlter::createGet(error, alternatives, 1));
        TransportReader reader;
        reader.attach(request.get());
        QVERIFY(reader.wait());
        // The refused attempt stays hidden from the owner, who sees only the chunks and the end of
        // the attempt that worked.
        QVERIFY(!reader.notifications.contains(-1));
        QVERIFY(reader.body == transportPattern(400000));
        QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("localhost")), quint64(1));
    }

    void mirrorsFailInTurn()
    {
        // Two hosts that refuse, then the first host again on nginx: the
        // counts order the choice but never exclude a host, and the owner sees
        // only the request that ran.
        const quint16 closed = ServerProcess::freePort();
        const QString first = QStringLiteral("https://127.0.0.1:%1/big.bin").arg(closed);
        const QString second = QStringLiteral("https://127.0.0.2:%1/big.bin").arg(closed);
        QString error;
        std::unique_ptr<NetObjAlter> request(NetObjAlter::createGet(
            error, {transportRequest(first), transportRequest(second), transportRequest(m_nginx->url("/big.bin"))},
            1));
        TransportReader reader;
        reader.attach(request.get());
        QVERIFY(reader.wait());
        QVERIFY(!reader.notifications.contains(-1));
        QVERIFY(reader.body == transportPattern(400000));
        // Still 1 although this host delivered the file in the end: a success neither adds to the
        // count nor clears it.
        QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("127.0.0.1")), quint64(1));
        QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("127.0.0.2")), quint64(1));

        // Every alternative fails: one notif(-1) after the last, whose URL the
        // text names.
        std::unique_ptr<NetObjAlter> failing(
            NetObjAlter::createGet(error, {transportRequest(second), transportRequest(first)}, 1));
        // A fresh reader is needed, because the first one has already ended and its wait() would
        // return at once.
        TransportReader failed;
        failed.attach(failing.get());
        QVERIFY(failed.wait());
        QCOMPARE(failed.notifications, QList<int>({-1}));
        // Both hosts go from 1 to 2, as the counts carry over from one request to the next within
        // the process.
        QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("127.0.0.1")), quint64(2));
        QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("127.0.0.2")), quint64(2));
        QCOMPARE(failing->errorText(QString()),
                 QStringLiteral("Požadavek %1 skončil chybou síťového spojení \"Connection Refused\".").arg(first));
    }

    void failureAfterDataIsNotRetried()
    {
        FaultRelay::Faults reset;
        // Some data must reach the owner before the break. A second mirror would begin the file
        // again, and the owner would append its start to the 70000 bytes already taken.
        reset.resetAfterBodyBytes = 70000;
        m_relay->setFaults(reset);
        const QList<QNetworkRequest> alternatives{transportRequest(m_relay->url(QStringLiteral("/big.bin"))),
                                                  transportRequest(m_nginx->url(QStringLiteral("/big.bin?2")))};
        QString error;
        std::unique_ptr<NetObjAlter> request(NetObjAlter::createGet(error, alternatives, 1));
        TransportReader reader;
        reader.attach(request.get());
        QVERIFY(reader.wait());
        QCOMPARE(reader.notifications.last(), -1);
        // The query marks the second mirror's request, so an empty list proves that it was never
        // asked.
        QVERIFY(m_nginx->requestsFor(QStringLiteral("/big.bin?2")).isEmpty());
        QCOMPARE(NetObjAlter::hostFailures(QStringLiteral("127.0.0.1")), quint64(1));
    }

    void emptyMirrorList()
    {
        QString error;
        // With no alternative there is no request to report through notif, so the failure comes
        // back as a null pointer and a text.
        QVERIFY(!NetObjAlter::createGet(error, {}, 0));
        QCOMPARE(error, QStringLiteral("Není specifikován žádný požadavek."));
    }

    void throughSquid()
    {
        SquidProxy squid(QStringLiteral("ucitel"), QStringLiteral("tajne-heslo"));
        QString error;
        QVERIFY2(squid.start(&error), qPrintable(error));
        // The debug log is switched on so that the end of the test can check that no password was
        // written to it.
        const QString debugFile = TestEnv::freshDir(QStringLiteral("log")) + QStringLiteral("/debug.log");
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugFile=" + debugFile.toUtf8() + "\n");
        resetDebugLogForTest();
        // A CONNECT names host and port only, without scheme or path, so squid's entries are
        // matched in this form.
        const QString target = QStringLiteral("127.0.0.1:") + QString::number(m_nginx->port());
        // Counts tunnels to nginx by the end of their result. A "/200" must also carry the
        // configured user, while a "/407" counts with or without one, since the first attempt is
        // made without credentials.
        auto tunnels = [&](const QString &resultEnd) {
            int count = 0;
            for (const SquidProxy::Request &r : squid.requests()) {
                if (r.method == QLatin1String("CONNECT") && r.target == target && r.result.endsWith(resultEnd)
                    && (resultEnd != QLatin1String("/200") || r.user == QLatin1String("ucitel")))
                    ++count;
            }
            return count;
        };
        // Polls for up to ten seconds, since squid's entries may appear after the request has
        // ended. More entries than asked for are accepted too.
        auto waitFor = [&](const QString &resultEnd, int count) {
            QElapsedTimer clock;
            clock.start();
            while (tunnels(resultEnd) < count && clock.elapsed() < 10000)
                QTest::qWait(50);
            return tunnels(resultEnd) >= count;
        };

        // The configured user and password: through squid.
        QVERIFY(saveProxySettings(true, QStringLiteral("127.0.0.1"), squid.port(), QStringLiteral("ucitel"),
                                  QStringLiteral("tajne-heslo")));
        {
            TransportRun readerRun = transportGet(m_nginx->url(QStringLiteral("/empty.txt?squid1")));
            QVERIFY(readerRun.ended);
            std::unique_ptr<NetObj> &request = readerRun.request;
            TransportReader &reader = *readerRun.reader;
            QCOMPARE(reader.notifications, QList<int>({0}));
            // squid writes a tunnel's line when it closes.
            request.reset();
            QVERIFY2(waitFor(QStringLiteral("/200"), 1), qPrintable(squid.cacheLog().right(1500)));
            QCOMPARE(m_nginx->requestsFor(QStringLiteral("/empty.txt?squid1")).size(), 1);
        }
        // The next request starts with the remembered candidate: the settings
        // are no longer read.
        QVERIFY(saveProxySettings(false, QString(), 8080, QString(), QString()));
        {
            TransportRun readerRun = transportGet(m_nginx->url(QStringLiteral("/empty.txt?squid2")));
            QVERIFY(readerRun.ended);
            std::unique_ptr<NetObj> &request = readerRun.request;
            TransportReader &reader = *readerRun.reader;
            request.reset();
            // The count covers the whole run of squid: one tunnel from the first request and one
            // from this one.
            QVERIFY(waitFor(QStringLiteral("/200"), 2));
        }

        // A wrong password: the named candidates end with the 407 sentence and
        // the request falls over to the default candidate, which goes direct.
        forgetGoodCandidateForTest();
        QVERIFY(saveProxySettings(true, QStringLiteral("127.0.0.1"), squid.port(), QStringLiteral("ucitel"),
                                  QStringLiteral("spatne-heslo")));
        // The successful requests may already have left "/407" entries from their challenges, so
        // the check below counts from here.
        const int refusedBefore = tunnels(QStringLiteral("/407"));
        {
            TransportRun readerRun = transportGet(m_nginx->url(QStringLiteral("/empty.txt?wrong")));
            QVERIFY(readerRun.ended);
            std::unique_ptr<NetObj> &request = readerRun.request;
            TransportReader &reader = *readerRun.reader;
            QCOMPARE(reader.notifications, QList<int>({0}));
            QCOMPARE(m_nginx->requestsFor(QStringLiteral("/empty.txt?wrong")).size(), 1);
            // The named proxy is asked twice with the credentials (once without
            // them, once with), then once without: the wrong password is
            // offered a single time.
            QVERIFY(waitFor(QStringLiteral("/407"), refusedBefore + 3));
            // Adds 1 for each refusal that carried the user name. The accepted tunnels end in
            // "/200" and do not count, even though they named the same user.
            int offered = 0;
            for (const SquidProxy::Request &r : squid.requests())
                offered += r.result.endsWith(QLatin1String("/407")) && r.user == QLatin1String("ucitel");
            QCOMPARE(offered, 1);
        }

        // Failing everywhere: every candidate was asked, the last one direct,
        // so the text names no proxy.
        forgetGoodCandidateForTest();
        {
            TransportRun readerRun = transportGet(m_nginx->url(QStringLiteral("/missing?everywhere")));
            QVERIFY(readerRun.ended);
            std::unique_ptr<NetObj> &request = readerRun.request;
            TransportReader &reader = *readerRun.reader;
            QCOMPARE(reader.notifications, QList<int>({-1}));
            QCOMPARE(request->error(), 2);
            // The proxy refuses the wrong password; the default candidates (the
            // system names no proxy) and the direct one each ask nginx.
            QCOMPARE(m_nginx->requestsFor(QStringLiteral("/missing?everywhere")).size(), 3);
            const QString text = request->errorText(QString());
            QVERIFY2(text.endsWith(QStringLiteral(" nenalezením požadovaných dat na serveru.")), qPrintable(text));
        }

        // Broken off through the proxy after data: the text gives the bytes read
        // and the proxy by its host and port only; the answered challenge
        // counts as the one send.
        QVERIFY(saveProxySettings(true, QStringLiteral("127.0.0.1"), squid.port(), QStringLiteral("ucitel"),
                                  QStringLiteral("tajne-heslo")));
        forgetGoodCandidateForTest();
        {
            FaultRelay::Faults reset;
            reset.resetAfterBodyBytes = 100000;
            m_relay->setFaults(reset);
            TransportRun readerRun = transportGet(m_relay->url(QStringLiteral("/big.bin?squid3")));
            // Cleared as soon as the run is over, so that a failing check below cannot leave the
            // fault set.
            m_relay->clearFaults();
            QVERIFY(readerRun.ended);
            QCOMPARE(readerRun.reader->notifications.last(), -1);
            QCOMPARE(readerRun.reader->body.size(), 100000);
            const QString text = readerRun.request->errorText(QStringLiteral("X"));
            QVERIFY2(text.endsWith(QStringLiteral(" Přečteno bylo 100000 bytů. Byla použita proxy 127.0.0.1:%1.")
                                       .arg(squid.port())),
                     qPrintable(text));
            // Both the right and the wrong password contain this part, so one search covers either
            // of them here and in the log below.
            QVERIFY(!text.contains(QStringLiteral("heslo")));
        }
        QFile log(debugFile);
        if (log.open(QIODevice::ReadOnly))
            QVERIFY(!log.readAll().contains("heslo"));
        TestEnv::removeIni();
        resetDebugLogForTest();
    }

    void cleanupTestCase()
    {
        // An empty function takes the test's answer out again, so the system query no longer
        // depends on this class.
        setSystemProxyQueryForTest({});
        TestEnv::clearSettings();
    }
};

ZT_TEST_MAIN(TestTransport)
#include "tst_transport.moc"
