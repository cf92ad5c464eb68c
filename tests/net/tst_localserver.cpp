// The local HTTP server, spoken to over real connections: the staged program
// started with "-server" and the key of a new segment answers only the
// program (the run's secret in its header, its own address as the Host) and
// serves the open document's media files (GET, HEAD, byte ranges) to the
// addresses that carry that document's identity; it refuses pages of an
// earlier document, the home copy of a folder name that is not the document's
// own, other folders, the top of the document's folder, databases, ".." components,
// links leading out of the media and the posts it does not take, holds an
// answer back while the busy flag is set, and ends once its segment is
// dropped. With no document open there is no address and no server.

#include "support/localserverfixture.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/httptext.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <unistd.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
    return test::askLocalServer(port, request, timeoutMs);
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

// The process that runs with the key on its command line; empty for none.
QString localserverProcessOfKey(const QString &key)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(key.toUtf8()))
            return entry;
    }
    return QString();
}

bool localserverProcessWithKey(const QString &key)
{
    return !localserverProcessOfKey(key).isEmpty();
}

void localserverWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

// The answer without its Date line, which differs between two answers.
QByteArray localserverWithoutDate(QByteArray answer)
{
    const int date = answer.indexOf("\r\nDate: ");
    if (date >= 0)
        answer.remove(date, answer.indexOf("\r\n", date + 2) - date);
    return answer;
}

} // namespace

class TestLocalServer : public QObject {
    Q_OBJECT

    QString m_folder;
    QByteArray m_path; // request path prefix: "/<identity>/0/<folder name>/"

    // The request with its placeholders filled in: %P the path prefix, %I the
    // open document's identity, %O the server's port, %K the run's secret.
    QByteArray filled(QByteArray request) const
    {
        request.replace("%P", m_path);
        request.replace("%I", m_path.mid(1, m_path.indexOf('/', 1) - 1));
        request.replace("%O", QByteArray::number(localServerSegment() ? localServerSegment()->port() : 0));
        request.replace("%K", loopbackServerSecret());
        return request;
    }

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
        // A folder of two documents with their databases, a private text and a
        // backup beside them, a second document folder and a secret outside.
        const QString base = test::TestEnv::freshDir(QStringLiteral("docs"));
        m_folder = base + QStringLiteral("/Můj titul");
        const QByteArray database = QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'd');
        localserverWrite(m_folder + QStringLiteral("/images/a.txt"), "0123456789");
        localserverWrite(m_folder + QStringLiteral("/images/renamed.png"), database);
        localserverWrite(m_folder + QStringLiteral("/titul.zt"), database);
        localserverWrite(m_folder + QStringLiteral("/titul.zt-journal"), "journal");
        localserverWrite(m_folder + QStringLiteral("/druhy.zt"), database);
        localserverWrite(m_folder + QStringLiteral("/private.txt"), "private");
        localserverWrite(m_folder + QStringLiteral("/bak/20240105/titul.zt"), database);
        localserverWrite(base + QStringLiteral("/secret.txt"), "secret");
        localserverWrite(base + QStringLiteral("/Můj titul2/images/a.txt"), "neighbour");
        QVERIFY(QFile::link(base + QStringLiteral("/secret.txt"), m_folder + QStringLiteral("/images/link.txt")));
        QVERIFY(QFile::link(m_folder, m_folder + QStringLiteral("/images/up")));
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
        // The document's identity, then the folder's name as the server compares it.
        const QString path = QUrl(url).path();
        QVERIFY2(QRegularExpression(QStringLiteral("^/[0-9a-f]{32}/0/Můj titul/sub/a.txt$")).match(path).hasMatch(),
                 qPrintable(path));
        QVERIFY(localserverProcessWithKey(localServerSegment()->key()));
        m_path = QUrl(url).path(QUrl::FullyEncoded).toUtf8();
        m_path.chop(QByteArrayLiteral("sub/a.txt").size());
        // A secret of the run, from the system's random source.
        QCOMPARE(loopbackServerSecret().size(), 64);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(QString::fromLatin1(loopbackServerSecret())).hasMatch());
        // This process keeps it out of its own environment.
        QVERIFY(qgetenv(localServerSecretVariable().toLatin1().constData()).isEmpty());
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("header");
        const QByteArray end = " HTTP/1.1\r\nHost: 127.0.0.1:%O\r\nX-Quorvane-Key: %K\r\n";
        const QByteArray prefix = "GET %P";
        const QByteArray file = prefix + "images/a.txt";
        QTest::newRow("GET") << file + end + "\r\n" << 200 << QByteArray("0123456789")
                             << QByteArray("Content-Type: text/plain");
        QTest::newRow("HEAD") << "HEAD %Pimages/a.txt" + end + "\r\n" << 200 << QByteArray()
                              << QByteArray("Content-Length: 10");
        QTest::newRow("range") << file + end + "Range: bytes=2-5\r\n\r\n" << 206 << QByteArray("2345")
                               << QByteArray("Content-Range: bytes 2-5/10");
        QTest::newRow("open range") << file + end + "Range: bytes=7-\r\n\r\n" << 206
                                    << QByteArray("789") << QByteArray("Content-Length: 3");
        QTest::newRow("last bytes") << file + end + "range: bytes=-3\r\n\r\n" << 206
                                    << QByteArray("789") << QByteArray("Content-Range: bytes 7-9/10");
        QTest::newRow("beyond the end") << file + end + "Range: bytes=10-\r\n\r\n" << 416
                                        << QByteArray() << QByteArray("Connection: close");
        QTest::newRow("reversed range ignored") << file + end + "Range: bytes=5-2\r\n\r\n" << 200
                                                << QByteArray("0123456789") << QByteArray("Accept-Ranges: bytes");
        QTest::newRow("host by name") << file + " HTTP/1.1\r\nHost: LocalHost:%O\r\nX-Quorvane-Key: %K\r\n\r\n"
                                      << 200 << QByteArray("0123456789") << QByteArray();
        // Whoever does not have the run's secret, or names another host.
        QTest::newRow("without the secret") << file + " HTTP/1.1\r\nHost: 127.0.0.1:%O\r\n\r\n" << 403
                                            << QByteArray() << QByteArray();
        QTest::newRow("a wrong secret") << file + " HTTP/1.1\r\nHost: 127.0.0.1:%O\r\nX-Quorvane-Key: 0%K\r\n\r\n"
                                        << 403 << QByteArray() << QByteArray();
        QTest::newRow("an empty secret") << file + " HTTP/1.1\r\nHost: 127.0.0.1:%O\r\nX-Quorvane-Key:\r\n\r\n"
                                         << 403 << QByteArray() << QByteArray();
        QTest::newRow("secret in the address")
            << QByteArray("GET %Pimages/a.txt?key=%K HTTP/1.1\r\nHost: 127.0.0.1:%O\r\n\r\n") << 403 << QByteArray()
            << QByteArray();
        QTest::newRow("foreign host") << file + " HTTP/1.1\r\nHost: evil.example.com\r\nX-Quorvane-Key: %K\r\n\r\n"
                                      << 403 << QByteArray() << QByteArray();
        QTest::newRow("foreign host with the port")
            << file + " HTTP/1.1\r\nHost: evil.example.com:%O\r\nX-Quorvane-Key: %K\r\n\r\n" << 403
            << QByteArray() << QByteArray();
        QTest::newRow("another port") << file + " HTTP/1.1\r\nHost: 127.0.0.1:1%O\r\nX-Quorvane-Key: %K\r\n\r\n"
                                      << 403 << QByteArray() << QByteArray();
        QTest::newRow("host without a port") << file + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Quorvane-Key: %K\r\n\r\n"
                                             << 403 << QByteArray() << QByteArray();
        QTest::newRow("no host") << file + " HTTP/1.0\r\nX-Quorvane-Key: %K\r\n\r\n" << 403 << QByteArray()
                                 << QByteArray();
        // The program's icon, with its body also for HEAD.
        QFile iconFile(qEnvironmentVariable("ZT_SOURCE_DIR") + QStringLiteral("/resources/images/favicon.ico"));
        QVERIFY(iconFile.open(QIODevice::ReadOnly));
        const QByteArray icon = iconFile.readAll();
        QVERIFY(icon.startsWith(QByteArray("\0\0\1\0", 4)));
        QTest::newRow("icon") << "GET /favicon.ico" + end + "\r\n" << 200 << icon
                              << QByteArray("Content-Type: image/vnd.microsoft.icon");
        QTest::newRow("icon, HEAD") << "HEAD /favicon.ico" + end + "\r\n" << 200 << icon
                                    << "Content-Length: " + QByteArray::number(icon.size());
        QTest::newRow("icon without the secret") << QByteArray("GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1:%O\r\n\r\n")
                                                 << 403 << QByteArray() << QByteArray();
        // Each kind of path, asked with the secret.
        QTest::newRow("missing file") << prefix + "images/b.txt" + end + "\r\n" << 404 << QByteArray() << QByteArray();
        QTest::newRow("the document's database") << prefix + "titul.zt" + end + "\r\n" << 404 << QByteArray()
                                                 << QByteArray();
        QTest::newRow("its journal") << prefix + "titul.zt-journal" + end + "\r\n" << 404 << QByteArray()
                                     << QByteArray();
        QTest::newRow("a backup") << prefix + "bak/20240105/titul.zt" + end + "\r\n" << 404 << QByteArray()
                                  << QByteArray();
        QTest::newRow("the neighbour document") << prefix + "druhy.zt" + end + "\r\n" << 404 << QByteArray()
                                                << QByteArray();
        QTest::newRow("a database under a picture's name") << prefix + "images/renamed.png" + end + "\r\n" << 404
                                                           << QByteArray() << QByteArray();
        QTest::newRow("a private text at the top") << prefix + "private.txt" + end + "\r\n" << 404 << QByteArray()
                                                   << QByteArray();
        QTest::newRow("the top of the folder") << prefix + end + "\r\n" << 404 << QByteArray() << QByteArray();
        QTest::newRow("a media folder") << prefix + "images" + end + "\r\n" << 404 << QByteArray() << QByteArray();
        QTest::newRow("other folder") << "GET /%I/0/M%C5%AFj%20titul2/images/a.txt" + end + "\r\n" << 404
                                      << QByteArray() << QByteArray();
        QTest::newRow("letter case") << "GET /%I/0/m%C5%AFj%20TITUL/images/a.txt" + end + "\r\n" << 404
                                     << QByteArray() << QByteArray();
        // A page that names no document, or another one.
        QTest::newRow("without the identity") << "GET /0/M%C5%AFj%20titul/images/a.txt" + end + "\r\n" << 404
                                              << QByteArray() << QByteArray();
        QTest::newRow("another identity")
            << "GET /0123456789abcdef0123456789abcdef/0/M%C5%AFj%20titul/images/a.txt" + end + "\r\n" << 404
            << QByteArray() << QByteArray();
        QTest::newRow("dot dot") << prefix + "images/../../secret.txt" + end + "\r\n" << 404 << QByteArray()
                                 << QByteArray();
        QTest::newRow("dot dot to the top") << prefix + "images/../private.txt" + end + "\r\n" << 404
                                            << QByteArray() << QByteArray();
        QTest::newRow("encoded dot dot") << prefix + "images/%2e%2e/%2E%2E/secret.txt" + end + "\r\n" << 404
                                         << QByteArray() << QByteArray();
        QTest::newRow("encoded slash") << prefix + "images%2f..%2fprivate.txt" + end + "\r\n" << 404 << QByteArray()
                                       << QByteArray();
        QTest::newRow("link out of the folder") << prefix + "images/link.txt" + end + "\r\n" << 404 << QByteArray()
                                                << QByteArray();
        QTest::newRow("linked folder to the top") << prefix + "images/up/private.txt" + end + "\r\n" << 404
                                                  << QByteArray() << QByteArray();
        QTest::newRow("post of another type") << "POST %Pimages/a.txt" + end + "Content-Type: text/plain\r\n"
                                                   "Content-Length: 1\r\n\r\nx"
                                              << 501 << QByteArray() << QByteArray();
        QTest::newRow("post without length") << "POST %Pimages/a.txt" + end
                                                  + "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
                                             << 411 << QByteArray() << QByteArray();
        QTest::newRow("length with transfer encoding")
            << "POST %Pimages/a.txt" + end
                   + "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1\r\n"
                     "Transfer-Encoding: chunked\r\n\r\nx"
            << 501 << QByteArray() << QByteArray();
        QTest::newRow("empty path, no sign-in waiting") << "GET /" + end + "\r\n" << 403 << QByteArray() << QByteArray();
        // A head too long is closed without an answer.
        QTest::newRow("head of 20 KB") << file + end + "X-Fill: " + QByteArray(20480, 'a') + "\r\n\r\n" << -1
                                       << QByteArray() << QByteArray();
    }

    void answers()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, header);
        QVERIFY(localServerSegment());
        const QByteArray answer = localserverAsk(localServerSegment()->port(), filled(request));
        QCOMPARE(localserverStatus(answer), status);
        QCOMPARE(localserverBody(answer), body);
        if (status < 0) {
            QVERIFY(answer.isEmpty());
            return;
        }
        QVERIFY2(answer.contains("\r\nConnection: close\r\n"), answer.constData());
        if (!header.isEmpty())
            QVERIFY2(answer.contains("\r\n" + header + "\r\n"), answer.constData());
    }

    // Without the secret, an existing file, a missing one, a database and the
    // server's icon get one and the same answer: asking finds nothing out.
    void refusalsLookTheSame()
    {
        QVERIFY(localServerSegment());
        const quint16 port = localServerSegment()->port();
        const QByteArray tail = " HTTP/1.1\r\nHost: 127.0.0.1:%O\r\n\r\n";
        const QByteArray first = localserverWithoutDate(localserverAsk(port, filled("GET %Pimages/a.txt" + tail)));
        QCOMPARE(localserverStatus(first), 403);
        const QList<QByteArray> requests{
            "GET %Pimages/none.txt" + tail, "GET %Ptitul.zt" + tail, "GET /favicon.ico" + tail,
            "GET /9x/nothing" + tail,
            QByteArray("GET %Pimages/a.txt HTTP/1.1\r\nHost: evil.example.com\r\nX-Quorvane-Key: %K\r\n\r\n")};
        for (const QByteArray &request : requests)
            QCOMPARE(localserverWithoutDate(localserverAsk(port, filled(request))), first);
    }

    // Another user of the machine reaches the port but gets nothing, and can
    // learn the secret neither from the server's command line nor from its
    // environment.
    void anotherUserGetsNothing()
    {
        if (geteuid() != 0)
            QSKIP("another user's connection needs root to switch users");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
        if (setpriv.isEmpty() || curl.isEmpty())
            QSKIP("setpriv or curl missing");
        QVERIFY(localServerSegment());
        const QString port = QString::number(localServerSegment()->port());
        const QString url = QStringLiteral("http://127.0.0.1:") + port + QString::fromUtf8(m_path)
            + QStringLiteral("images/a.txt");
        const QStringList asNobody{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                   QStringLiteral("--clear-groups")};
        QProcess ask;
        ask.start(setpriv, asNobody + QStringList{curl, QStringLiteral("-s"), QStringLiteral("-o"),
                                                  QStringLiteral("/dev/null"), QStringLiteral("-w"),
                                                  QStringLiteral("%{http_code}"), url});
        QVERIFY(ask.waitForFinished(30000));
        QCOMPARE(ask.readAllStandardOutput(), QByteArray("403"));
        // The program itself, with the secret, is answered at the same address.
        QProcess own;
        own.start(curl, {QStringLiteral("-s"), QStringLiteral("-H"),
                         QStringLiteral("X-Quorvane-Key: ") + QString::fromLatin1(loopbackServerSecret()), url});
        QVERIFY(own.waitForFinished(30000));
        QCOMPARE(own.readAllStandardOutput(), QByteArray("0123456789"));

        const QString pid = localserverProcessOfKey(localServerSegment()->key());
        QVERIFY(!pid.isEmpty());
        QFile cmdline(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        QVERIFY(cmdline.open(QIODevice::ReadOnly));
        QVERIFY(!cmdline.readAll().contains(loopbackServerSecret()));
        QProcess environment;
        environment.start(setpriv, asNobody + QStringList{QStringLiteral("cat"), QStringLiteral("/proc/") + pid
                                                              + QStringLiteral("/environ")});
        QVERIFY(environment.waitForFinished(30000));
        QVERIFY(environment.exitCode() != 0);
        QVERIFY(!environment.readAllStandardOutput().contains(loopbackServerSecret()));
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
        socket.write(filled("GET %Pimages/a.txt HTTP/1.1\r\nHost: 127.0.0.1:%O\r\nX-Quorvane-Key: %K\r\n\r\n"));
        QVERIFY(!socket.waitForReadyRead(700));
        segment->setBusy(0);
        QByteArray answer;
        while (socket.waitForReadyRead(3000))
            answer += socket.readAll();
        QCOMPARE(localserverStatus(answer), 200);
        QCOMPARE(localserverBody(answer), QByteArray("0123456789"));
    }

    // The request for the address the program gives a page.
    QByteArray requestFor(const QString &url) const
    {
        return filled("GET " + QUrl(url).path(QUrl::FullyEncoded).toUtf8()
                      + " HTTP/1.1\r\nHost: 127.0.0.1:%O\r\nX-Quorvane-Key: %K\r\n\r\n");
    }

    int statusOf(const QString &url, QByteArray *body = nullptr) const
    {
        const QByteArray answer = localserverAsk(localServerSegment()->port(), requestFor(url));
        if (body)
            *body = localserverBody(answer);
        return localserverStatus(answer);
    }

    // A browser window of document A left open after document B opened: its
    // addresses, and B's files asked with A's identity, get nothing; B's own
    // pages are served. Each document opened gets a new identity.
    void pagesAreServedOnlyTheirOwnDocument()
    {
        DocumentPathsHooks hooks;
        hooks.publishDocumentDir = publishDocumentDir;
        hooks.releaseLocalServerSegment = dropLocalServerSegment;
        setDocumentPathsHooks(hooks);
        const QString other = QFileInfo(m_folder).absolutePath() + QStringLiteral("/Můj titul2");
        setCurrentDocumentDir(m_folder, 0);
        const QString pageOfA = localServerUrl(0, QString(), QStringLiteral("images/a.txt"));
        QVERIFY(localServerSegment());
        QByteArray body;
        QCOMPARE(statusOf(pageOfA, &body), 200);
        QCOMPARE(body, QByteArray("0123456789"));

        setCurrentDocumentDir(other, 0);
        const QString pageOfB = localServerUrl(0, QString(), QStringLiteral("images/a.txt"));
        const QString identityOfA = QUrl(pageOfA).path().section(QLatin1Char('/'), 1, 1);
        const QString identityOfB = QUrl(pageOfB).path().section(QLatin1Char('/'), 1, 1);
        QVERIFY(identityOfA != identityOfB);
        QCOMPARE(statusOf(pageOfB, &body), 200);
        QCOMPARE(body, QByteArray("neighbour"));
        // A's window asks for its own file and for B's by B's folder name.
        QCOMPARE(statusOf(pageOfA), 404);
        QString bByA = pageOfB;
        bByA.replace(identityOfB, identityOfA);
        QCOMPARE(statusOf(bByA), 404);
        QCOMPARE(statusOf(QString(pageOfB).replace(QLatin1Char('/') + identityOfB, QString())), 404);

        // A opened again is a new document for the server, too.
        setCurrentDocumentDir(m_folder, 0);
        const QString again = localServerUrl(0, QString(), QStringLiteral("images/a.txt"));
        QCOMPARE(statusOf(again), 200);
        QCOMPARE(statusOf(pageOfB), 404);
        setDocumentPathsHooks(DocumentPathsHooks());
        m_path = QUrl(again).path(QUrl::FullyEncoded).toUtf8();
        m_path.chop(QByteArrayLiteral("images/a.txt").size());
    }

    // The home copy of a title is read for the title opened from the data
    // store, never for another document that merely has a folder of the same
    // name (from a stick, a download).
    void homeCopyOnlyForItsOwnTitle()
    {
        DocumentPathsHooks hooks;
        hooks.publishDocumentDir = publishDocumentDir;
        hooks.releaseLocalServerSegment = dropLocalServerSegment;
        setDocumentPathsHooks(hooks);
        const QString title = dataDocumentsPath() + QStringLiteral("pub_math");
        const QString stray = test::TestEnv::freshDir(QStringLiteral("stick")) + QStringLiteral("/pub_math");
        localserverWrite(homeTitlePath(title) + QStringLiteral("/images/layer.txt"), "TEACHERS LAYER");
        localserverWrite(title + QStringLiteral("/images/shared.txt"), "title");
        localserverWrite(stray + QStringLiteral("/images/shared.txt"), "stick");
        QCOMPARE(homeTitlePath(stray), homeTitlePath(title));

        struct Case {
            int mode;
            const char *file;
            int status;
            QByteArray body;
        };
        // The stray folder, opened as a document of its own.
        setCurrentDocumentDir(stray, 0);
        for (const Case &c : {Case{1, "images/layer.txt", 404, QByteArray()},
                              Case{-1, "images/layer.txt", 404, QByteArray()},
                              Case{-1, "images/shared.txt", 200, "stick"},
                              Case{0, "images/shared.txt", 200, "stick"}}) {
            QByteArray body;
            QCOMPARE(statusOf(localServerUrl(c.mode, QString(), QLatin1String(c.file)), &body), c.status);
            QCOMPARE(body, c.body);
        }
        // The title itself, opened from the data store with its home copy.
        setCurrentDocumentDir(title, 1);
        for (const Case &c : {Case{1, "images/layer.txt", 200, "TEACHERS LAYER"},
                              Case{-1, "images/layer.txt", 200, "TEACHERS LAYER"},
                              Case{-1, "images/shared.txt", 200, "title"}}) {
            QByteArray body;
            QCOMPARE(statusOf(localServerUrl(c.mode, QString(), QLatin1String(c.file)), &body), c.status);
            QCOMPARE(body, c.body);
        }
        setCurrentDocumentDir(m_folder, 0);
        setDocumentPathsHooks(DocumentPathsHooks());
        const QString url = localServerUrl(0, QString(), QStringLiteral("images/a.txt"));
        m_path = QUrl(url).path(QUrl::FullyEncoded).toUtf8();
        m_path.chop(QByteArrayLiteral("images/a.txt").size());
    }

    // A new segment starts with the process's resources state; a merge through
    // one process's view of the segment is what the other one finds there.
    void resourceStateInTheSegment()
    {
        ResourcesSyncRecord &own = processResourceState();
        const ResourcesSyncRecord saved = own;
        own = ResourcesSyncRecord();
        own.stamp.kind = 2;
        own.stamp.version.build = 40;
        own.stampTakenMs = 1000;
        own.dataListCheckedMs = 5;
        const QString key = QStringLiteral("serverZTtest$%1").arg(QCoreApplication::applicationPid());
        LocalServerSegment mainSide(key);
        PublishedDocument document;
        document.folder = m_folder;
        document.identity = QByteArray(documentIdentityUnits, 'a');
        QVERIFY(mainSide.create(QStringLiteral("/root"), QStringLiteral("/home"), document));
        own = saved;
        LocalServerSegment serverSide(key);
        QString root, home;
        QVERIFY(serverSide.attachAsServer(root, home));

        ResourcesSyncRecord newer;
        newer.stamp.kind = 3;
        newer.stamp.version.build = 41;
        newer.stampTakenMs = 2000;
        newer.homeListModifiedMs = 7;
        QVERIFY(serverSide.mergeResourceState(newer));
        QCOMPARE(newer.dataListCheckedMs, qint64(5));
        QCOMPARE(newer.stamp.kind, quint16(3));

        ResourcesSyncRecord empty;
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

    // A server started ahead does not hold the program up: its port is read
    // from the event loop, and an address asked for before then waits for
    // that same server rather than starting another. Without a document, or
    // with a server running, nothing is started.
    void serverStartedAhead()
    {
        dropLocalServerSegment();
        setCurrentDocumentDir(QString(), 0);
        startLocalServerAhead();
        QVERIFY(!localServerSegment());
        setCurrentDocumentDir(m_folder, 0);

        for (const bool askAtOnce : {false, true}) {
            dropLocalServerSegment();
            startLocalServerAhead();
            QVERIFY(localServerSegment());
            const QString key = localServerSegment()->key();
            QCOMPARE(loopbackServerPort(), quint16(0));
            QVERIFY(localserverProcessWithKey(key));
            if (!askAtOnce)
                QTRY_VERIFY_WITH_TIMEOUT(loopbackServerPort() != 0, 10000);
            startLocalServerAhead();
            QCOMPARE(localServerSegment()->key(), key);
            const QUrl url(localServerUrl(0, QString(), QStringLiteral("images/a.txt")));
            QCOMPARE(localServerSegment()->key(), key);
            QVERIFY(loopbackServerPort() != 0);
            QCOMPARE(url.port(), int(loopbackServerPort()));
            const QByteArray answer = localserverAsk(
                loopbackServerPort(), "GET " + url.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:"
                                          + QByteArray::number(loopbackServerPort()) + "\r\n"
                                          + loopbackServerSecretHeader() + ": " + loopbackServerSecret() + "\r\n\r\n");
            QCOMPARE(localserverStatus(answer), 200);
            QCOMPARE(localserverBody(answer), QByteArray("0123456789"));
        }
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
