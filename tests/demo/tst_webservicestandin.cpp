// The web-service stand-in of the demo school and the tests listens on a
// loopback port any local user reaches without nginx: it reads no more of a
// request than nginx would pass on, answers a larger one with its refusal and
// closes the connection, so that a client announcing a body of 4,000,000,000
// bytes, or sending a head without end, cannot make it hold more.

#include "support/testenv.h"

#include "demo/support/webservicestandin.h"
#include "net/service/fieldencoding.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QtTest/QtTest>

using zt::test::WebServiceStandIn;

class TestWebServiceStandIn : public QObject {
    Q_OBJECT

    std::unique_ptr<WebServiceStandIn> m_standIn;

private slots:
    void initTestCase()
    {
        m_standIn = std::make_unique<WebServiceStandIn>();
        QVERIFY(m_standIn->startInOwnThread());
    }

    void requestsBeyondNginxsLimitsAreRefused_data()
    {
        const QByteArray post = "POST /ztws-0.1/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n";
        const qint64 limit = WebServiceStandIn::maxBodyBytes;
        // A call of getTime, padded to the size with an argument.
        const auto body = [](qint64 size) {
            const auto call = [](const QByteArray &argument) {
                return zt::encodeFields({QByteArray(), QByteArray(), zt::encodeFields({"getTime", argument}, 3)}, 1);
            };
            return call(QByteArray(int(size - call(QByteArray()).size()), 'a'));
        };
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("status");
        QTest::newRow("a call") << post + "Content-Length: 40\r\n\r\n" << body(40) << QByteArray("200");
        QTest::newRow("a body at the limit") << post + "Content-Length: " + QByteArray::number(limit) + "\r\n\r\n"
                                             << body(limit) << QByteArray("200");
        QTest::newRow("one byte more") << post + "Content-Length: " + QByteArray::number(limit + 1) + "\r\n\r\n"
                                       << QByteArray() << QByteArray("413");
        QTest::newRow("4,000,000,000 bytes announced") << post + "Content-Length: 4000000000\r\n\r\n" << QByteArray()
                                                       << QByteArray("413");
        QTest::newRow("a negative length") << post + "Content-Length: -5\r\n\r\n" << QByteArray() << QByteArray("400");
        QTest::newRow("a head without end") << post + "X-Filler: " + QByteArray(WebServiceStandIn::maxHeadBytes + 10, 'a')
                                            << QByteArray() << QByteArray("431");
    }

    void requestsBeyondNginxsLimitsAreRefused()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, status);
        m_standIn->clearLog();
        QTcpSocket socket;
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(QHostAddress::LocalHost, m_standIn->serverPort());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(head + body);
        QByteArray reply;
        QElapsedTimer clock;
        clock.start();
        while (!reply.contains("\r\n") && clock.elapsed() < 20000) {
            socket.waitForBytesWritten(100);
            socket.waitForReadyRead(100);
            reply += socket.readAll();
        }
        QVERIFY2(reply.startsWith("HTTP/1.1 " + status), reply.left(200).constData());
        if (status == "200") {
            QCOMPARE(m_standIn->calls().size(), 1);
            return;
        }
        QCOMPARE(m_standIn->calls().size(), 0);
        QCOMPARE(m_standIn->requestCount(), 0);

        // The client goes on sending its 4 GB: the connection is closed long
        // before 64 MiB have gone, nothing of it kept.
        const QByteArray chunk(1024 * 1024, 'x');
        qint64 sent = 0;
        while (sent < 64 * 1024 * 1024 && socket.state() == QAbstractSocket::ConnectedState) {
            if (socket.write(chunk) < 0)
                break;
            while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState)
                socket.waitForBytesWritten(200);
            sent += chunk.size();
        }
        QVERIFY2(socket.state() != QAbstractSocket::ConnectedState,
                 qPrintable(QStringLiteral("still connected after %1 bytes").arg(sent)));
        QVERIFY2(sent < 64 * 1024 * 1024, qPrintable(QString::number(sent)));
        QCOMPARE(m_standIn->calls().size(), 0);
    }
};

ZT_TEST_MAIN(TestWebServiceStandIn)
#include "tst_webservicestandin.moc"
