// The one-time addresses that carry a secret address to the system browser:
// one 302 to the full address, then 404; other hosts, methods and late
// requests get nothing; another local user's fetch gets 404 and leaves the
// token to the program's own user.

#include "support/loopbackask.h"
#include "support/testenv.h"

#include "net/localserver/onetimeredirect.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

using namespace zt;
using zt::test::askLoopback;
using zt::test::replyLocation;
using zt::test::replyStatus;

namespace {

const QUrl kOnetimeredirectTarget(QStringLiteral(
    "https://ucebnice.example/tavik/index.php?groupPanel&opentitle=Bloky%2Fbloky.zt&login=jana%26novak&hash="
    "0123456789ABCDEF0123456789ABCDEF"));

} // namespace

class TestOneTimeRedirect : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setOneTimeRedirectLifetimeForTest(0); }

    void answersOnceThenForgets()
    {
        const QUrl address = oneTimeRedirectAddress(kOnetimeredirectTarget);
        QCOMPARE(address.scheme(), QStringLiteral("http"));
        QCOMPARE(address.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(!address.toString().contains(QStringLiteral("hash")));
        QVERIFY(!address.toString().contains(QStringLiteral("0123456789ABCDEF")));
        // The token: 128 random bits.
        QCOMPARE(address.path().size(), 33);
        QVERIFY(oneTimeRedirectAddress(kOnetimeredirectTarget) != address);

        const QByteArray first = askLoopback(address);
        QCOMPARE(replyStatus(first), QByteArray("HTTP/1.1 302 Found"));
        QCOMPARE(replyLocation(first), kOnetimeredirectTarget.toEncoded());
        QVERIFY(first.contains("\r\nCache-Control: no-store\r\n"));
        QCOMPARE(replyStatus(askLoopback(address)), QByteArray("HTTP/1.1 404 Not Found"));
    }

    // Requests that do not take the token: the right one afterwards still does.
    void otherRequestsLeaveTheToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QString>("path");
        QTest::newRow("another host name") << QByteArray("GET") << QByteArray("evil.example") << QString();
        QTest::newRow("localhost by name") << QByteArray("GET") << QByteArray("localhost:@PORT@") << QString();
        QTest::newRow("no host") << QByteArray("GET") << QByteArray("") << QString();
        QTest::newRow("HEAD") << QByteArray("HEAD") << QByteArray() << QString();
        QTest::newRow("POST") << QByteArray("POST") << QByteArray() << QString();
        QTest::newRow("another token") << QByteArray("GET") << QByteArray() << QStringLiteral("/0123456789abcdef");
        QTest::newRow("the token with more") << QByteArray("GET") << QByteArray() << QStringLiteral("@PATH@x");
    }
    void otherRequestsLeaveTheToken()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, host);
        QFETCH(QString, path);
        const QUrl address = oneTimeRedirectAddress(kOnetimeredirectTarget);
        QVERIFY(address.isValid());
        host.replace("@PORT@", QByteArray::number(address.port()));
        QUrl other = address;
        if (!path.isEmpty())
            other.setPath(QString(path).replace(QStringLiteral("@PATH@"), address.path()));
        QCOMPARE(replyStatus(askLoopback(other, method, host)), QByteArray("HTTP/1.1 404 Not Found"));
        QCOMPARE(replyLocation(askLoopback(address)), kOnetimeredirectTarget.toEncoded());
    }

    void lateRequestGetsNothing()
    {
        setOneTimeRedirectLifetimeForTest(300);
        const QUrl early = oneTimeRedirectAddress(kOnetimeredirectTarget);
        const QUrl late = oneTimeRedirectAddress(kOnetimeredirectTarget);
        QCOMPARE(replyStatus(askLoopback(early)), QByteArray("HTTP/1.1 302 Found"));
        QTest::qWait(600);
        // Forgotten, and the listener is gone with its last token.
        const QByteArray reply = askLoopback(late);
        QVERIFY2(reply.isEmpty() || replyStatus(reply) == "HTTP/1.1 404 Not Found", reply.constData());
        // A new address opens it again.
        setOneTimeRedirectLifetimeForTest(0);
        const QUrl again = oneTimeRedirectAddress(kOnetimeredirectTarget);
        QCOMPARE(replyStatus(askLoopback(again)), QByteArray("HTTP/1.1 302 Found"));
    }

    // A neighbour who read the address in the process list and fetches it
    // first gets what an unknown token gets; the browser of the user still
    // gets the redirect afterwards.
    void anotherUserIsRefused()
    {
        if (geteuid() != 0)
            QSKIP("another user's connection needs root to switch users");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
        QVERIFY2(!setpriv.isEmpty() && !curl.isEmpty(), "setpriv and curl are installed by the set-up script");
        const QUrl address = oneTimeRedirectAddress(kOnetimeredirectTarget);
        QVERIFY(address.isValid());
        QProcess neighbour;
        neighbour.start(setpriv, {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                  QStringLiteral("--clear-groups"), curl, QStringLiteral("-s"),
                                  QStringLiteral("-D"), QStringLiteral("-"), QStringLiteral("-o"),
                                  QStringLiteral("/dev/null"), address.toString()});
        // The listener answers from this process's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(neighbour.state() == QProcess::NotRunning, 20000);
        const QByteArray taken = neighbour.readAllStandardOutput();
        QVERIFY2(taken.startsWith("HTTP/1.1 404"), taken.constData());
        QVERIFY(!taken.contains("0123456789ABCDEF"));
        QCOMPARE(replyLocation(askLoopback(address)), kOnetimeredirectTarget.toEncoded());
    }

    void onlyWebAddressesAreCarried()
    {
        QVERIFY(oneTimeRedirectAddress(QUrl(QStringLiteral("file:///etc/passwd"))).isEmpty());
        QVERIFY(oneTimeRedirectAddress(QUrl(QStringLiteral("javascript:alert(1)"))).isEmpty());
        QVERIFY(oneTimeRedirectAddress(QUrl()).isEmpty());
    }
};

ZT_TEST_MAIN(TestOneTimeRedirect)
#include "tst_onetimeredirect.moc"
