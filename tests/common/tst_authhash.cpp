/*
 * Checks the server-time offset, the MD5 helpers, the salt setting and the daily login hash
 * against a clock that the tests move by hand. initTestCase installs that clock and writes an ini
 * with a known salt, on which the expected hashes rest. Tests that need a certain server day set
 * authhashTestNow before calling setServerTime, because the offset comes from the two together.
 * The offset and its flag live outside the test object and carry over between slots, which Qt Test
 * runs in the order of their declaration.
 */
#include "support/testenv.h"

#include "common/accounts/authhash.h"

#include <QDateTime>

using namespace zt;
using zt::test::TestEnv;

namespace {

// Milliseconds since the epoch in UTC, as the installed clock reports them. Time stands still
// until a test assigns a new value.
qint64 authhashTestNow = 0;
qint64 authhashTestClock() { return authhashTestNow; }

qint64 utcMs(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toMSecsSinceEpoch();
}

// Filled by the handler below. It sits at file level because qInstallMessageHandler takes a plain
// function, which cannot capture a list.
QStringList authhashTestMessages;
void authhashTestHandler(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    authhashTestMessages << msg;
}

} // namespace

class TestAuthHash : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setAuthClockForTest(&authhashTestClock);
        TestEnv::writeIni("[ztcfg]\nauthSalt=Ab12Cd34Ef56\n");
    }
    void cleanupTestCase() { setAuthClockForTest(nullptr); }

    // Runs first: the flag starts false and only a readable time sets it.
    void serverTimeFlag()
    {
        authhashTestNow = utcMs(2024, 3, 1, 10, 0);
        QVERIFY(!serverTimeKnown());
        // Four ways to be unreadable: a null string, no date at all, month 13, and a date without
        // a time.
        for (const QString &bad : {QString(), QStringLiteral("garbage"), QStringLiteral("2024-13-01 00:00:00"),
                                   QStringLiteral("2024-03-01")})
            setServerTime(bad);
        QVERIFY(!serverTimeKnown());

        setServerTime(QStringLiteral("2024-03-01 12:34:56"));
        QVERIFY(serverTimeKnown());
        const QString hash = zt::dailyAuthHash(QStringLiteral("teacher1"), QStringLiteral("x"));

        // An unreadable text later keeps both the flag and the offset.
        authhashTestNow += 3600 * 1000;
        const QString hourLater = zt::dailyAuthHash(QStringLiteral("teacher1"), QStringLiteral("x"));
        setServerTime(QStringLiteral("not a time"));
        QVERIFY(serverTimeKnown());
        QCOMPARE(zt::dailyAuthHash(QStringLiteral("teacher1"), QStringLiteral("x")), hourLater);
        QCOMPARE(hourLater, hash); // still the same server day
    }

    void md5Hex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QString() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("a") << "a" << QByteArray("0cc175b9c0f1b6a831c399e269772661");
        QTest::newRow("abc") << "abc" << QByteArray("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("message digest") << "message digest" << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz" << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
        // Latin-1 has no ř or ž, so this digest can only come from the UTF-8 bytes of the text.
        QTest::newRow("utf-8") << QStringLiteral("Příliš žluťoučký kůň") << QByteArray("7f940131395ca5cd8dab278f23293d20");
    }
    void md5Hex()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, digest);
        QCOMPARE(zt::md5Hex(text), digest);
        QVERIFY(md5HexEquals(QString::fromLatin1(digest), text));
        // The comparison is exact about case, although dailyAuthHash takes the same digest in
        // either case.
        QVERIFY(!md5HexEquals(QString::fromLatin1(digest).toUpper(), text));
        // One trailing space has to break the match, so the text may not be trimmed before
        // hashing.
        QVERIFY(!md5HexEquals(QString::fromLatin1(digest), text + QLatin1Char(' ')));
    }

    void saltIsASetting()
    {
        QCOMPARE(authSalt(), QStringLiteral("Ab12Cd34Ef56"));
        TestEnv::removeIni();
        const QString builtIn = authSalt();
        // The ini goes back before the checks: a failing QCOMPARE leaves the slot at once, and the
        // later hashes need the known salt.
        TestEnv::writeIni("[ztcfg]\nauthSalt=Ab12Cd34Ef56\n");
        QCOMPARE(builtIn.size(), 12);
        for (QChar c : builtIn)
            QVERIFY(c.unicode() < 128 && c.isLetterOrNumber());
        QVERIFY(builtIn != QStringLiteral("Ab12Cd34Ef56"));
    }

    // Expected values: MD5 of salt + login + "-" + upper-case digest + "-" + server date,
    // computed outside the program. The digest is md5Hex("heslo").
    void dailyAuthHash_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<qint64>("localNow");
        QTest::addColumn<QString>("serverTime");
        QTest::addColumn<QString>("hash");
        const QString digest = QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6");
        // 09:00 here against 12:34:56 on the server makes an offset of 3:34:56, with both times on
        // 1 March.
        const qint64 morning = utcMs(2024, 3, 1, 9, 0);
        QTest::newRow("teacher1 1 March 2024") << "teacher1" << digest << morning << "2024-03-01 12:34:56"
                                               << "FD35DE15EC9E7F8827BA5F55767B5DB2";
        QTest::newRow("digest case ignored") << "teacher1" << digest.toUpper() << morning << "2024-03-01 12:34:56"
                                             << "FD35DE15EC9E7F8827BA5F55767B5DB2";
        QTest::newRow("login case kept") << "Teacher1" << digest << morning << "2024-03-01 12:34:56"
                                         << "4995D5715F0700C331B1D13E98391476";
        // Empty parts are hashed like any others: the text is then the salt, two dashes and the
        // date.
        QTest::newRow("empty login and digest") << "" << "" << morning << "2024-03-01 12:34:56"
                                                << "DA2ED6BAB39C422FA9103142F1A993B5";
        // Local clock at 23:30 UTC, server an hour ahead: already the next day.
        QTest::newRow("server past midnight") << "teacher1" << digest << utcMs(2024, 3, 1, 23, 30)
                                              << "2024-03-02 00:30:00" << "C804D2283748B4E6602674E7B1D06696";
        // Server behind a local clock that is past midnight: still the previous day.
        QTest::newRow("server before midnight") << "teacher1" << digest << utcMs(2024, 3, 2, 0, 10)
                                                << "2024-03-01 23:50:00" << "FD35DE15EC9E7F8827BA5F55767B5DB2";
    }
    void dailyAuthHash()
    {
        QFETCH(QString, login);
        QFETCH(QString, digest);
        QFETCH(qint64, localNow);
        QFETCH(QString, serverTime);
        QFETCH(QString, hash);
        // The clock has to be set first, since setServerTime measures the offset from what it
        // shows at that moment.
        authhashTestNow = localNow;
        setServerTime(serverTime);
        authhashTestMessages.clear();
        // The handler surrounds this one call and is taken out before the checks, because a
        // failing check would leave it installed. An empty list then shows that computing the hash
        // logs nothing.
        QtMessageHandler old = qInstallMessageHandler(authhashTestHandler);
        const QString got = zt::dailyAuthHash(login, digest);
        qInstallMessageHandler(old);
        QCOMPARE(got, hash);
        QVERIFY(authhashTestMessages.isEmpty());
    }

    // The offset is server minus local time: it moves on with the local clock.
    void offsetFollowsLocalClock()
    {
        const QString digest = QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6");
        // The local clock is over six years ahead, so the offset is large and negative, and the
        // hash must still carry the server's date.
        authhashTestNow = utcMs(2030, 6, 15, 8, 0);
        setServerTime(QStringLiteral("2024-03-01 12:34:56"));
        QCOMPARE(zt::dailyAuthHash(QStringLiteral("teacher1"), digest), QStringLiteral("FD35DE15EC9E7F8827BA5F55767B5DB2"));
        // Eleven hours and a half later the server has passed its midnight (00:04:56).
        authhashTestNow += qint64(11 * 3600 + 30 * 60) * 1000;
        QCOMPARE(zt::dailyAuthHash(QStringLiteral("teacher1"), digest), QStringLiteral("C804D2283748B4E6602674E7B1D06696"));
    }
};

ZT_TEST_MAIN(TestAuthHash)
#include "tst_authhash.moc"
