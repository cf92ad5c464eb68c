// The servers every networked test runs against, checked with Qt Network alone:
// nginx serving a fixture folder over TLS with the test CA (Range, HEAD, 404,
// the fixed status locations, the access log), the fault relay in front of
// nginx's plain listener with each of its faults, and squid with Basic
// authentication tunnelling to nginx.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/squidproxy.h"
#include "support/testca.h"
#include "support/testenv.h"

#include <QAuthenticator>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

using namespace zt::test;

namespace {

struct Fetched {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray body;
    QByteArray contentRange;
    QByteArray lastModified;
    bool timedOut = false;
};

Fetched testserversFetch(const QString &url, const QByteArray &range = QByteArray(),
                         const QNetworkProxy &proxy = QNetworkProxy(QNetworkProxy::NoProxy),
                         bool trustCa = true, const QByteArray &method = "GET", int timeoutMs = 15000)
{
    QNetworkAccessManager manager;
    manager.setProxy(proxy);
    QNetworkRequest request{QUrl(url)};
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (trustCa)
        ssl.setCaCertificates(TestCa::instance().caCertificates());
    else
        ssl.setCaCertificates({});
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    request.setSslConfiguration(ssl);
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply *reply = manager.sendCustomRequest(request, method);
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, &manager,
                     [](const QNetworkProxy &, QAuthenticator *) {});
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    Fetched result;
    QTimer::singleShot(timeoutMs, &loop, [&] {
        result.timedOut = true;
        loop.quit();
    });
    loop.exec();
    if (result.timedOut)
        reply->abort();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.errorText = reply->errorString();
    result.body = reply->readAll();
    result.contentRange = reply->rawHeader("Content-Range");
    result.lastModified = reply->rawHeader("Last-Modified");
    delete reply;
    return result;
}

QByteArray testserversPattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

bool testserversWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestServers : public QObject {
    Q_OBJECT
    QString m_root;
    QByteArray m_file;
    std::unique_ptr<NginxServer> m_nginx;

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        m_root = TestEnv::freshDir(QStringLiteral("www"));
        m_file = testserversPattern(300000);
        QVERIFY(testserversWrite(m_root + QStringLiteral("/data.bin"), m_file));
        QVERIFY(testserversWrite(m_root + QStringLiteral("/empty.txt"), QByteArray()));
        m_nginx.reset(new NginxServer(m_root));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
    }

    void nginxServesFilesOverTls()
    {
        const Fetched whole = testserversFetch(m_nginx->url(QStringLiteral("/data.bin")));
        QCOMPARE(whole.status, 200);
        QVERIFY(whole.body == m_file);
        QVERIFY(!whole.lastModified.isEmpty());

        const Fetched part = testserversFetch(m_nginx->url(QStringLiteral("/data.bin")), "bytes=1000-");
        QCOMPARE(part.status, 206);
        QCOMPARE(part.contentRange, QByteArray("bytes 1000-299999/300000"));
        QVERIFY(part.body == m_file.mid(1000));

        const Fetched head = testserversFetch(m_nginx->url(QStringLiteral("/data.bin")), QByteArray(),
                                              QNetworkProxy(QNetworkProxy::NoProxy), true, "HEAD");
        QCOMPARE(head.status, 200);
        QVERIFY(head.body.isEmpty());

        const Fetched empty = testserversFetch(m_nginx->url(QStringLiteral("/empty.txt")));
        QCOMPARE(empty.status, 200);
        QVERIFY(empty.body.isEmpty());

        const QList<NginxServer::Request> log = m_nginx->requestsFor(QStringLiteral("/data.bin"));
        QCOMPARE(log.size(), 3);
        QCOMPARE(log.at(0).method, QStringLiteral("GET"));
        QCOMPARE(log.at(0).bytes, qint64(300000));
        QVERIFY(log.at(0).range.isEmpty());
        QCOMPARE(log.at(1).range, QStringLiteral("bytes=1000-"));
        QCOMPARE(log.at(1).status, 206);
        QCOMPARE(log.at(2).method, QStringLiteral("HEAD"));
    }

    void nginxStatuses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << QStringLiteral("/nothing-here.bin") << 404;
        QTest::newRow("204") << QStringLiteral("/status/204") << 204;
        QTest::newRow("302") << QStringLiteral("/status/302") << 302;
        QTest::newRow("403") << QStringLiteral("/status/403") << 403;
        QTest::newRow("500") << QStringLiteral("/status/500") << 500;
        QTest::newRow("503") << QStringLiteral("/status/503") << 503;
    }
    void nginxStatuses()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QCOMPARE(testserversFetch(m_nginx->url(path)).status, status);
        // nginx logs a request once its answer is sent, so the line may come
        // a moment after the answer.
        QTRY_COMPARE(m_nginx->requestsFor(path).value(0).status, status);
    }

    void untrustedWithoutTheCa()
    {
        const Fetched result = testserversFetch(m_nginx->url(QStringLiteral("/data.bin")), QByteArray(),
                                                QNetworkProxy(QNetworkProxy::NoProxy), false);
        QCOMPARE(result.error, QNetworkReply::SslHandshakeFailedError);
    }

    void changedFileGetsNewLastModified()
    {
        const QString path = m_root + QStringLiteral("/changing.txt");
        QVERIFY(testserversWrite(path, "first"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        file.close();
        const Fetched before = testserversFetch(m_nginx->url(QStringLiteral("/changing.txt")));
        QVERIFY(testserversWrite(path, "second"));
        const Fetched after = testserversFetch(m_nginx->url(QStringLiteral("/changing.txt")));
        QCOMPARE(after.body, QByteArray("second"));
        QVERIFY(before.lastModified != after.lastModified);
    }

    void relayPassesThrough()
    {
        FaultRelay relay(m_nginx->plainPort());
        QString error;
        QVERIFY2(relay.start(&error), qPrintable(error));
        const Fetched whole = testserversFetch(relay.url(QStringLiteral("/data.bin")));
        QCOMPARE(whole.status, 200);
        QVERIFY(whole.body == m_file);
        const Fetched part = testserversFetch(relay.url(QStringLiteral("/data.bin")), "bytes=5-");
        QCOMPARE(part.status, 206);
        QVERIFY(part.body == m_file.mid(5));
        QCOMPARE(relay.connections().size(), 2);
        QVERIFY(relay.connections().at(0).encrypted);
        QVERIFY(relay.connections().at(1).requestHead.contains("Range: bytes=5-"));
        QVERIFY(relay.connections().at(0).bytesPassed > 300000);
    }

    void relayFaults()
    {
        FaultRelay relay(m_nginx->plainPort());
        QString error;
        QVERIFY2(relay.start(&error), qPrintable(error));
        const QString url = relay.url(QStringLiteral("/data.bin"));

        FaultRelay::Faults strip;
        strip.stripRange = true;
        relay.setFaults(QStringLiteral("/data.bin"), strip);
        const Fetched stripped = testserversFetch(url, "bytes=100-");
        QCOMPARE(stripped.status, 200);
        QVERIFY(stripped.body == m_file);
        QVERIFY(m_nginx->requests().last().range.isEmpty());

        FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 70000;
        relay.setFaults(QStringLiteral("/data.bin"), reset);
        const Fetched cut = testserversFetch(url);
        QVERIFY(cut.error != QNetworkReply::NoError);
        QVERIFY(cut.body.size() <= 70000);
        QVERIFY(m_file.startsWith(cut.body));

        FaultRelay::Faults lie;
        lie.contentLengthExtra = 1000;
        lie.dropLastModified = true;
        relay.setFaults(QStringLiteral("/data.bin"), lie);
        const Fetched lying = testserversFetch(url);
        QVERIFY(lying.error != QNetworkReply::NoError);
        QVERIFY(lying.lastModified.isEmpty());

        FaultRelay::Faults shifted;
        shifted.contentRangeShift = 10;
        relay.setFaults(QStringLiteral("/data.bin"), shifted);
        QCOMPARE(testserversFetch(url, "bytes=1000-").contentRange, QByteArray("bytes 1010-300009/300000"));

        FaultRelay::Faults silent;
        silent.neverAnswer = true;
        relay.setFaults(QStringLiteral("/data.bin"), silent);
        QVERIFY(testserversFetch(url, QByteArray(), QNetworkProxy(QNetworkProxy::NoProxy), true, "GET", 1500)
                    .timedOut);

        relay.clearFaults();
        relay.setUntrustedCertificate(true);
        QCOMPARE(testserversFetch(url).error, QNetworkReply::SslHandshakeFailedError);
        QVERIFY(!relay.connections().last().encrypted);
        QVERIFY(relay.connections().last().requestHead.isEmpty());
    }

    void squidTunnelsWithBasicAuthentication()
    {
        SquidProxy squid(QStringLiteral("ucitel"), QStringLiteral("tajne-heslo"));
        QString error;
        QVERIFY2(squid.start(&error), qPrintable(error));

        QNetworkProxy good(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), squid.port(),
                           QStringLiteral("ucitel"), QStringLiteral("tajne-heslo"));
        const Fetched through = testserversFetch(m_nginx->url(QStringLiteral("/data.bin")), QByteArray(), good);
        QCOMPARE(through.status, 200);
        QVERIFY(through.body == m_file);

        QNetworkProxy bad(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), squid.port(),
                          QStringLiteral("ucitel"), QStringLiteral("spatne"));
        const Fetched refused = testserversFetch(m_nginx->url(QStringLiteral("/empty.txt")), QByteArray(), bad);
        QCOMPARE(refused.error, QNetworkReply::ProxyAuthenticationRequiredError);

        const QString target = QStringLiteral("127.0.0.1:") + QString::number(m_nginx->port());
        bool tunnelled = false;
        bool denied = false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && !(tunnelled && denied)) {
            for (const SquidProxy::Request &request : squid.requests()) {
                if (request.method == QLatin1String("CONNECT") && request.target == target) {
                    if (request.user == QLatin1String("ucitel") && request.result.endsWith(QLatin1String("/200")))
                        tunnelled = true;
                    if (request.result.endsWith(QLatin1String("/407")))
                        denied = true;
                }
            }
            if (!(tunnelled && denied))
                QTest::qWait(100);
        }
        QVERIFY2(tunnelled && denied, qPrintable(squid.cacheLog().right(2000)));
    }
};

ZT_TEST_MAIN(TestServers)
#include "tst_testservers.moc"
