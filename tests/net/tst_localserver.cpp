// The local HTTP server, spoken to over real connections: the staged program
// started with "-server" and the key of a new segment serves the open
// document's files (GET, HEAD, byte ranges), refuses other folders, ".."
// components, links leading out of the folder and the posts it does not take,
// holds an answer back while the busy flag is set, and ends once its segment
// is dropped. With no document open there is no address and no server.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcestate.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/httptext.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

using namespace zt;

namespace {

QString localserverStaged()
{
    return qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/zt3/zt3");
}

// One request and everything the server sends until it closes.
QByteArray localserverAsk(quint16 port, const QByteArray &request, int timeoutMs = 10000)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return QByteArray("no connection");
    socket.write(request);
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < timeoutMs) {
        if (socket.waitForReadyRead(100))
            answer += socket.readAll();
    }
    answer += socket.readAll();
    return answer;
}

QByteArray localserverBody(const QByteArray &answer)
{
    const int end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

int localserverStatus(const QByteArray &answer)
{
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : -1;
}

bool localserverListening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(500);
}

// Whether a process runs with the key on its command line.
bool localserverProcessWithKey(const QString &key)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(key.toUtf8()))
            return true;
    }
    return false;
}

} // namespace

class TestLocalServer : public QObject {
    Q_OBJECT

    QString m_folder;
    QByteArray m_path; // request path prefix: "/0/<folder name>/"

private slots:
    void initTestCase()
    {
        if (!QFileInfo(localserverStaged()).isExecutable())
            QSKIP("no staged program");
        setLocalServerProgram(localserverStaged());
        installLocalServer();
        setDataRoot(test::TestEnv::freshDir(QStringLiteral("data")));
        initHomeAndCacheFolders();
        QVERIFY(!homeRoot().isEmpty());
        const QString base = test::TestEnv::freshDir(QStringLiteral("docs"));
        m_folder = base + QStringLiteral("/Můj titul");
        QDir().mkpath(m_folder + QStringLiteral("/sub"));
        QFile f(m_folder + QStringLiteral("/sub/a.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
        f.close();
        QFile secret(base + QStringLiteral("/secret.txt"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("secret");
        secret.close();
        QVERIFY(QFile::link(base + QStringLiteral("/secret.txt"), m_folder + QStringLiteral("/link.txt")));
        QDir().mkpath(base + QStringLiteral("/Můj titul2"));
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    void noDocumentNoServer()
    {
        dropLocalServerSegment();
        setCurrentDocumentDir(QString(), 0);
        QVERIFY(localServerUrl(0, QString(), QStringLiteral("a.txt")).isEmpty());
        QVERIFY(!localServerSegment());
        QCOMPARE(loopbackServerPort(), quint16(0));
    }

    void firstAddressStartsTheServer()
    {
        setCurrentDocumentDir(m_folder, 0);
        const QString url = localServerUrl(0, QString(), QStringLiteral("sub/a.txt"));
        QVERIFY(localServerSegment());
        const quint16 port = localServerSegment()->port();
        QVERIFY(port != 0);
        QCOMPARE(loopbackServerPort(), port);
        QCOMPARE(QUrl(url).port(), int(port));
        // The folder's name comes back as the server compares it.
        QCOMPARE(QUrl(url).path(), QStringLiteral("/0/Můj titul/sub/a.txt"));
        QVERIFY(localserverProcessWithKey(localServerSegment()->key()));
        m_path = QUrl(url).path(QUrl::FullyEncoded).toUtf8();
        m_path.chop(QByteArrayLiteral("sub/a.txt").size());
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("header");
        const QByteArray end = " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        const QByteArray prefix = "GET %P";
        QTest::newRow("GET") << prefix + "sub/a.txt" + end + "\r\n" << 200 << QByteArray("0123456789")
                             << QByteArray("Content-Type: text/plain");
        QTest::newRow("HEAD") << "HEAD %Psub/a.txt" + end + "\r\n" << 200 << QByteArray()
                              << QByteArray("Content-Length: 10");
        QTest::newRow("range") << prefix + "sub/a.txt" + end + "Range: bytes=2-5\r\n\r\n" << 206 << QByteArray("2345")
                               << QByteArray("Content-Range: bytes 2-5/10");
        QTest::newRow("open range") << prefix + "sub/a.txt" + end + "Range: bytes=7-\r\n\r\n" << 206
                                    << QByteArray("789") << QByteArray("Content-Length: 3");
        QTest::newRow("last bytes") << prefix + "sub/a.txt" + end + "range: bytes=-3\r\n\r\n" << 206
                                    << QByteArray("789") << QByteArray("Content-Range: bytes 7-9/10");
        QTest::newRow("beyond the end") << prefix + "sub/a.txt" + end + "Range: bytes=10-\r\n\r\n" << 416
                                        << QByteArray() << QByteArray("Connection: close");
        QTest::newRow("reversed range ignored") << prefix + "sub/a.txt" + end + "Range: bytes=5-2\r\n\r\n" << 200
                                                << QByteArray("0123456789") << QByteArray("Accept-Ranges: bytes");
        QTest::newRow("missing file") << prefix + "sub/b.txt" + end + "\r\n" << 404 << QByteArray() << QByteArray();
        QTest::newRow("other folder") << "GET /0/M%C5%AFj%20titul2/sub/a.txt" + end + "\r\n" << 404 << QByteArray()
                                      << QByteArray();
        QTest::newRow("letter case") << "GET /0/m%C5%AFj%20TITUL/sub/a.txt" + end + "\r\n" << 404 << QByteArray()
                                     << QByteArray();
        QTest::newRow("dot dot") << prefix + "sub/../../secret.txt" + end + "\r\n" << 404 << QByteArray()
                                 << QByteArray();
        QTest::newRow("encoded dot dot") << prefix + "sub/%2e%2e/%2E%2E/secret.txt" + end + "\r\n" << 404
                                         << QByteArray() << QByteArray();
        QTest::newRow("link out of the folder") << prefix + "link.txt" + end + "\r\n" << 404 << QByteArray()
                                                << QByteArray();
        QTest::newRow("post of another type") << "POST %Psub/a.txt" + end + "Content-Type: text/plain\r\n"
                                                   "Content-Length: 1\r\n\r\nx"
                                              << 501 << QByteArray() << QByteArray();
        QTest::newRow("post without length") << "POST %Psub/a.txt" + end
                                                  + "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                                             << 411 << QByteArray() << QByteArray();
        QTest::newRow("empty path") << "GET /" + end + "\r\n" << 404 << QByteArray() << QByteArray();
    }

    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, header);
        QVERIFY(localServerSegment());
        request.replace("%P", m_path);
        const QByteArray answer = localserverAsk(localServerSegment()->port(), request);
        QCOMPARE(localserverStatus(answer), status);
        QCOMPARE(localserverBody(answer), body);
        QVERIFY2(answer.contains("\r\nConnection: close\r\n"), answer.constData());
        if (!header.isEmpty())
            QVERIFY2(answer.contains("\r\n" + header + "\r\n"), answer.constData());
    }

    // While the busy flag is set the answer waits; it comes once it is clear.
    void busyHoldsTheAnswer()
    {
        LocalServerSegment *segment = localServerSegment();
        QVERIFY(segment);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, segment->port());
        QVERIFY(socket.waitForConnected(3000));
        segment->setBusy(1);
        socket.write("GET " + m_path + "sub/a.txt HTTP/1.1\r\n\r\n");
        QVERIFY(!socket.waitForReadyRead(700));
        segment->setBusy(0);
        QByteArray answer;
        while (socket.waitForReadyRead(3000))
            answer += socket.readAll();
        QCOMPARE(localserverStatus(answer), 200);
        QCOMPARE(localserverBody(answer), QByteArray("0123456789"));
    }

    // A new segment starts with the process's resources state; a merge through
    // one process's view of the segment is what the other one finds there.
    void resourceStateInTheSegment()
    {
        ResourceState &own = processResourceState();
        const ResourceState saved = own;
        own = ResourceState();
        own.stamp.kind = 2;
        own.stamp.timeLow = 40;
        own.stampTakenMs = 1000;
        own.dataListCheckedMs = 5;
        const QString key = QStringLiteral("serverZTtest$%1").arg(QCoreApplication::applicationPid());
        LocalServerSegment mainSide(key);
        QVERIFY(mainSide.create(QStringLiteral("/root"), QStringLiteral("/home"), m_folder));
        own = saved;
        LocalServerSegment serverSide(key);
        QString root, home;
        QVERIFY(serverSide.attachAsServer(root, home));

        ResourceState newer;
        newer.stamp.kind = 3;
        newer.stamp.timeLow = 41;
        newer.stampTakenMs = 2000;
        newer.homeListModifiedMs = 7;
        QVERIFY(serverSide.mergeResourceState(newer));
        QCOMPARE(newer.dataListCheckedMs, qint64(5));
        QCOMPARE(newer.stamp.kind, quint16(3));

        ResourceState empty;
        QVERIFY(mainSide.mergeResourceState(empty));
        QCOMPARE(empty.toBytes(), newer.toBytes());
    }

    // A second server for a segment that already has one refuses it.
    void oneServerPerSegment()
    {
        QVERIFY(localServerSegment());
        QProcess second;
        second.start(localserverStaged(), {QStringLiteral("-server"), localServerSegment()->key()});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 1);
    }

    // A document folder that no longer fits drops the segment; the old server
    // ends within about a second and the next address starts a new one.
    void folderOutgrowsTheSegment()
    {
        QVERIFY(localServerSegment());
        const quint16 oldPort = localServerSegment()->port();
        const QString oldKey = localServerSegment()->key();
        DocumentPathsHooks hooks;
        hooks.publishDocumentDir = publishDocumentDir;
        hooks.releaseLocalServerSegment = dropLocalServerSegment;
        setDocumentPathsHooks(hooks);
        const QString longer = m_folder + QStringLiteral("/") + QString(120, QLatin1Char('x'));
        QDir().mkpath(longer);
        setCurrentDocumentDir(longer, 0);
        setDocumentPathsHooks(DocumentPathsHooks());
        QVERIFY(!localServerSegment());
        QElapsedTimer timer;
        timer.start();
        while ((localserverListening(oldPort) || localserverProcessWithKey(oldKey)) && timer.elapsed() < 3000)
            QTest::qWait(50);
        QVERIFY2(!localserverProcessWithKey(oldKey), "the old server did not end");
        QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
        const QString url = localServerUrl(0, QString(), QStringLiteral("x.txt"));
        QVERIFY(!url.isEmpty());
        QVERIFY(localServerSegment()->key() != oldKey);
        setCurrentDocumentDir(m_folder, 0);
    }

    // Quitting drops the segment: the server ends and no process is left.
    void serverEndsWithItsSegment()
    {
        if (!localServerSegment())
            QVERIFY(!localServerUrl(0, QString(), QStringLiteral("a")).isEmpty());
        const QString key = localServerSegment()->key();
        QVERIFY(localserverProcessWithKey(key));
        dropLocalServerSegment();
        QCOMPARE(loopbackServerPort(), quint16(0));
        QElapsedTimer timer;
        timer.start();
        while (localserverProcessWithKey(key) && timer.elapsed() < 3000)
            QTest::qWait(50);
        QVERIFY2(!localserverProcessWithKey(key), "the server did not end");
    }

    void textHelpers()
    {
        QCOMPARE(percentDecode("a%41%4g%4%%2"), QByteArray("aA%4g%4%%2"));
        QCOMPARE(percentDecode("a+b%20"), QByteArray("a+b "));
        QCOMPARE(httpDate(QDateTime(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC)),
                 QByteArray("Sun, 06 Nov 1994 08:49:37 GMT"));
        QCOMPARE(mimeTypeForSuffix(QStringLiteral("a.PNG")), QByteArray("image/png"));
        QCOMPARE(mimeTypeForSuffix(QStringLiteral("a.tar.gz")), QByteArray("application/gzip"));
        QCOMPARE(mimeTypeForSuffix(QStringLiteral("noext")), QByteArray("application/octet-stream"));
        const QByteArray headers("\r\nx-range: no\r\nrange: bytes=1-2\r\nempty:\r\n");
        QCOMPARE(headerValue(headers, "range"), QByteArray("bytes=1-2"));
        QVERIFY(headerValue(headers, "missing").isNull());
        QVERIFY(!headerValue(headers, "empty").isNull());
        QHash<QByteArray, QList<QByteArray>> params;
        addFormParameters(params, "a=1&b&a=%32&=x&c=");
        QCOMPARE(params.value("a"), (QList<QByteArray>{"1", "2"}));
        QCOMPARE(params.value("b"), QList<QByteArray>{QByteArray()});
        QVERIFY(!params.contains(""));
    }
};

ZT_TEST_MAIN(TestLocalServer)
#include "tst_localserver.moc"
