// The web-service client: the field encoding as byte tables, the exchange
// against the stand-in behind nginx (success, the authentication retry after a
// clock correction, rejections, bad replies, time-outs and the server-down
// marker, refused and failing servers), the wait dialog with its buttons and
// clock, the operation builders and the list readers, and the connection error
// dialog with what a failed exchange shows.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/content/contentblocks.h"
#include "document/content/servernotes.h"
#include "net/service/chktitleupdatecall.h"
#include "net/service/dialogs/failedcall.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/dialogs/service2waitdialog.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/service/service2serverdown.h"
#include "net/transport/netobj.h"
#include "net/transport/proxycandidates.h"
#include "net/transport/tlstrust.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkProxyQuery>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Spaces only group the bytes for the reader: "02 01 00 00" becomes the four bytes 02 01 00 00.
QByteArray service2Hex(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// A part that is a lone "-" stands for an empty field, so "6162|-|63" gives the three fields "ab",
// "" and "c".
QList<QByteArray> service2Fields(const QString &text)
{
    // "61 04|(empty)|63" style: fields separated by '|', each in hex.
    QList<QByteArray> fields;
    for (const QString &part : text.split(QLatin1Char('|')))
        fields.append(part == QLatin1String("-") ? QByteArray() : service2Hex(part.toLatin1().constData()));
    return fields;
}

// Milliseconds that service2TestClock() adds to the real time. It lives at file level because the
// clock is handed over as a plain function, which has no captures to carry state.
qint64 g_service2ClockOffset = 0;
// A clock in milliseconds that stands still until titleCheckCache() moves it, so the two-hour life
// of a cached answer can be tested to the millisecond without waiting.
qint64 g_service2CacheClock = 1000000000;
qint64 service2CacheClock()
{
    return g_service2CacheClock;
}
qint64 service2TestClock()
{
    return QDateTime::currentMSecsSinceEpoch() + g_service2ClockOffset;
}

const QString kService2Login = QStringLiteral("ucitel@skola.cz");
const QString kService2Digest = QString::fromLatin1(md5Hex(QStringLiteral("heslo")));

// An echo record for the stand-in to see.
QByteArray service2Echo()
{
    return Service2::op_echo();
}

} // namespace

// Catches the FAQ address the dialog opens.
class Service2FaqCatcher : public QObject {
    Q_OBJECT
public:
    // Counts the clicks that reached the URL handler; connectionErrorDialog() expects one for each
    // FAQ label.
    int opened = 0;
public slots:
    // QDesktopServices finds this by its name "open" through the meta-object system, so it must
    // stay a slot taking one QUrl. It swallows the address, so no browser starts during the test.
    void open(const QUrl &) { ++opened; }
};

class TestService2 : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;

    // Writes the program's ini file with nginx as the service host. Tests that point the program
    // at another port rely on init() calling this again before the next test.
    void pointAtNginx()
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_standIn->addAccount(kService2Login, kService2Digest);
        m_nginx.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // A short limit of 1500 ms keeps the time-out tests quick. Tests that must outlast it
        // raise it to 20000 and set 1500 again before their checks, because a failing check
        // returns at once and would leave the long limit to later tests.
        NetObj::setTransferTimeoutForTest(1500);
    }

    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the fault, request log or down marker of the row before it.
    void init()
    {
        pointAtNginx();
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->setClockOffset(0);
        m_standIn->setRejectAll(false);
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        // Several tests install a hook that captures a local counter by reference. Dropping it
        // here keeps a later success from writing to a variable that no longer exists.
        Service2::setSuccessHook({});
    }

    // --- field encoding --------------------------------------------------

    void levelTwoExamples_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QByteArray>("encoded");
        // With level 3 the quote byte is 03 and the delimiter is 04. No bytes at all mean a list
        // without fields, so a single empty field needs a lone quote to be told apart from it.
        QTest::newRow("one empty field") << "-" << service2Hex("03");
        QTest::newRow("two empty") << "-|-" << service2Hex("04");
        // The empty expected value is a marker, not an encoding: levelTwoExamples() sees it and
        // compares with bytes written out there instead.
        QTest::newRow("echo hi") << "6563686F|6869" << QByteArray();
        QTest::newRow("a, empty") << "61|-" << service2Hex("61 04");
        QTest::newRow("ab, empty, c") << "6162|-|63" << service2Hex("61 62 04 04 63");
        // The first field holds a delimiter and is therefore quoted. Its closing quote already
        // ends the field, so 63 follows directly with no 04 in between.
        QTest::newRow("delimiter inside") << "610462|63" << service2Hex("03 61 04 62 03 63");
        // A field that starts with the quote byte is quoted and that byte is doubled: 03 opens, 03
        // 03 is one 03, then 78, then 03 closes. The 04 after it keeps the closing quote from
        // running into the next opening quote, where the two would look like a doubled one. The
        // last field ends with the data and has no closing quote.
        QTest::newRow("quotes first") << "0378|0379" << service2Hex("03 03 03 78 03 04 03 03 03 79");
        // The closing quote is written because another field follows, even though that field is
        // empty. Without it the bytes would read as the single field 61 04.
        QTest::newRow("quoted, empty last") << "6104|-" << service2Hex("03 61 04 03");
        // Here the empty middle field shows as two delimiters after the closing quote. The decoder
        // also takes a form with one, see decoderOnlyForms().
        QTest::newRow("quoted, empty, c") << "6104|-|63" << service2Hex("03 61 04 03 04 04 63");
        // A quote byte after the first byte, with no delimiter, needs no quoting.
        QTest::newRow("inner quote byte") << "6103|63" << service2Hex("61 03 04 63");
    }
    void levelTwoExamples()
    {
        QFETCH(QString, fields);
        QFETCH(QByteArray, encoded);
        // Only the "echo hi" row has no expected bytes; it is checked here with the seven bytes of
        // a real call record, in both directions.
        if (encoded.isEmpty()) {
            // "echo" and "hi"
            const QList<QByteArray> list{"echo", "hi"};
            QCOMPARE(encodeFields(list, 3), service2Hex("65 63 68 6F 04 68 69"));
            QCOMPARE(decodeFields(service2Hex("65 63 68 6F 04 68 69"), 3), list);
            return;
        }
        const QList<QByteArray> list = service2Fields(fields);
        // Compared as spaced hex so that a failure prints readable bytes rather than control
        // characters.
        QCOMPARE(encodeFields(list, 3).toHex(' '), encoded.toHex(' '));
        QCOMPARE(decodeFields(encoded, 3), list);
    }

    void decoderOnlyForms()
    {
        // A quoted "a" that needed no quotes, followed by a single delimiter: the closing quote
        // ends the first field, the 04 ends an empty second one and 78 is the third. The encoder
        // gives other bytes for such a list, but the decoder must still read these.
        QCOMPARE(decodeFields(service2Hex("03 61 03 04 78"), 3), QList<QByteArray>({"a", "", "x"}));
        QCOMPARE(decodeFields(service2Hex("03 61 03 04"), 3), QList<QByteArray>({"a", "", ""}));
        // Two delimiters separate three fields, all empty. An empty input, checked below, gives no
        // field at all rather than one empty field.
        QCOMPARE(decodeFields(service2Hex("04 04"), 3), QList<QByteArray>({"", "", ""}));
        QVERIFY(encodeFields({}, 3).isEmpty());
        QVERIFY(decodeFields(QByteArray(), 3).isEmpty());
    }

    void valueForms()
    {
        // Integers travel as four bytes with the lowest first: 258 is 0x0102 and becomes 02 01 00
        // 00, while -3 in two's complement becomes FD FF FF FF.
        QCOMPARE(int32Field(258), service2Hex("02 01 00 00"));
        QCOMPARE(int32Field(-3), service2Hex("FD FF FF FF"));
        // A null string and an empty one stay distinguishable: null gives an empty field, any
        // other text gets a leading "1", so "" becomes "1" and "ab" becomes "1ab".
        QCOMPARE(optionalTextField(QString()), QByteArray());
        QCOMPARE(optionalTextField(QStringLiteral("")), QByteArray("1"));
        QCOMPARE(optionalTextField(QStringLiteral("ab")), service2Hex("31 61 62"));
        bool ok = true;
        QCOMPARE(readInt32(int32Field(-3), ok), -3);
        QVERIFY(ok);
        // Three bytes are not an int32. The reader reports that through ok, so callers must look
        // at the flag and not only at the returned number.
        readInt32(service2Hex("01 02 03"), ok);
        QVERIFY(!ok);
        // Set to true again so that the check after the next call proves readBool() itself cleared
        // it. The byte 02 is neither false nor true.
        ok = true;
        QVERIFY(!readBool(service2Hex("02"), ok));
        QVERIFY(!ok);
    }

    void levelOneBodyAndReply()
    {
        // Level 1 uses 01 as quote and 02 as delimiter. Two empty fields give 02 02, and the
        // level-3 echo record follows unquoted because its own delimiter 04 means nothing at level
        // 1. Separate byte pairs for each level are what let records nest cheaply.
        QCOMPARE(encodeFields({QByteArray(), QByteArray(), Service2::op_echo(QStringLiteral("hi"))}, 1),
                 service2Hex("02 02 65 63 68 6F 04 68 69"));
        // Traced: nothing before 02 is an empty first field; 01 opens a quoted field, 01 01 is one
        // data byte 01, and 00 00 00 follow up to the end. The second field is thus the int32
        // value 1.
        const QList<QByteArray> reply = decodeFields(service2Hex("02 01 01 01 00 00 00"), 1);
        QCOMPARE(reply, QList<QByteArray>({QByteArray(), service2Hex("01 00 00 00")}));
        QCOMPARE(Service2::op_getTime(), QByteArray("getTime"));
    }

    void randomListsRoundTrip()
    {
        // The fixed seed repeats the same lists in each run, so a failure can be reproduced.
        QRandomGenerator random(1234);
        for (const char s : {char(1), char(3), char(5)}) {
            for (int round = 0; round < 500; ++round) {
                QList<QByteArray> fields;
                // bounded() excludes its upper limit: lists have 0 to 5 fields of 0 to 4 bytes. At
                // level 3 the bytes come from 2 to 5, so quotes, delimiters and empty fields turn
                // up often and next to each other.
                const int count = random.bounded(6);
                for (int i = 0; i < count; ++i) {
                    QByteArray field;
                    const int length = random.bounded(5);
                    for (int k = 0; k < length; ++k)
                        field += char(s - 1 + random.bounded(4)); // around the quote and delimiter
                    fields.append(field);
                }
                QCOMPARE(decodeFields(encodeFields(fields, s), s), fields);
            }
        }
    }

    // --- exchanges ---------------------------------------------------------

    void anonymousEcho()
    {
        int hookRuns = 0;
        Service2::setSuccessHook([&] { ++hookRuns; });
        Service2 service;
        service.calls << service2Echo();
        // The empty digest and login make the exchange anonymous. The -1 stands where other tests
        // give the milliseconds before the wait dialog appears; with it no dialog comes up.
        QVERIFY(service.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        // The end states these tests rely on: 3 cancelled, 4 skipped to offline work, 5 timed out,
        // 6 connection or server failure, 7 rejected login, 8 unusable reply, 9 success.
        QCOMPARE(service.state(), 9);
        QCOMPARE(service.results.size(), 1);
        QCOMPARE(hookRuns, 1);
        // The server writes its log line once the reply has gone out.
        QTRY_COMPARE(m_nginx->requestsFor(QStringLiteral("/ztws-0.1/service2")).size(), 1);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/ztws-0.1/service2")).first().method, QStringLiteral("POST"));
        // Finished: wait returns at once.
        QVERIFY(service.wait(0, nullptr, nullptr, nullptr, nullptr));
    }

    void retryAfterClockCorrection()
    {
        m_standIn->setClockOffset(86400000);
        Service2 service;
        service.calls << Service2::op_getAccount();
        QVERIFY(service.startAndWait(kService2Digest, kService2Login, -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(service.state(), 9);
        QCOMPARE(m_standIn->requestCount(), 2);

        // Rejected again after the retry: state 7, and no third request.
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        m_standIn->setRejectAll(true);
        Service2 rejected;
        rejected.calls << Service2::op_getAccount();
        QVERIFY(!rejected.startAndWait(kService2Digest, kService2Login, -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(rejected.state(), 7);
        QCOMPARE(rejected.errorText(), QStringLiteral("Uživatel je neznámý nebo má jiné heslo."));
        QVERIFY(m_standIn->requestCount() <= 2);

        // A rejection whose time gives the same hash sends nothing more.
        m_standIn->clearLog();
        m_standIn->setClockOffset(0);
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2 same;
        same.calls << Service2::op_getAccount();
        QVERIFY(!same.startAndWait(kService2Digest, kService2Login, -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(same.state(), 7);
        QCOMPARE(m_standIn->requestCount(), 1);
        // The error text is shown to the user, so it must not carry the password digest, in either
        // letter case.
        QVERIFY(!same.errorText().contains(kService2Digest, Qt::CaseInsensitive));
    }

    // getAccount needs a login. Without one there is no hash that a corrected time could change,
    // so the rejection is final after one request.
    void anonymousRejectionIsNotRetried()
    {
        Service2 service;
        service.calls << Service2::op_getAccount();
        QVERIFY(!service.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(service.state(), 7);
        QCOMPARE(m_standIn->requestCount(), 1);
    }

    void badReplies_data()
    {
        // Faults are stored as int so that the enum needs no metatype for the data table;
        // badReplies() casts them back.
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        // The numbers in the message come from the two echo calls that badReplies() queues: two
        // calls were sent and one result came back.
        QTest::newRow("one result too few")
            << int(WebServiceStandIn::Fault::OneResultTooFew) << 8 << "Server vrátil 1 výsledků pro 2 volání.";
        QTest::newRow("empty body") << int(WebServiceStandIn::Fault::EmptyBody) << 8 << "Server nevrátil žádná data.";
        QTest::newRow("error status") << int(WebServiceStandIn::Fault::ErrorStatus) << 8 << "Server vrátil chybu: bad";
        QTest::newRow("HTML page") << int(WebServiceStandIn::Fault::HtmlPage) << 8
                                   << "Server vrátil chybu: <html><body><h1>Přihlášení k síti</h1>";
        // A 503 ends in state 6 like a failed connection, not in state 8 with the unusable
        // replies. Texts are compared by their beginning, so the row gives only the common start.
        QTest::newRow("503") << int(WebServiceStandIn::Fault::Status503) << 6 << "Volání serveru skončilo";
    }
    void badReplies()
    {
        QFETCH(int, fault);
        QFETCH(int, state);
        QFETCH(QString, text);
        m_standIn->setFault(WebServiceStandIn::Fault(fault));
        int hookRuns = 0;
        Service2::setSuccessHook([&] { ++hookRuns; });
        Service2 service;
        service.calls << service2Echo() << service2Echo();
        QVERIFY(!service.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(service.state(), state);
        QVERIFY2(service.errorText().startsWith(text), qPrintable(service.errorText()));
        // The success hook must stay silent for a reply that arrived but could not be used.
        QCOMPARE(hookRuns, 0);
        // Even a bad reply shows that something answers, so none of these faults may set the down
        // marker; a silent server does that.
        QVERIFY(!Service2::serverDown());
    }

    void silentServerMarksItDown()
    {
        // The request is accepted but never answered, so the 1500 ms limit ends the exchange in
        // state 5 and marks the server as down.
        m_standIn->setFault(WebServiceStandIn::Fault::NoAnswer);
        Service2 first;
        first.calls << service2Echo();
        QVERIFY(!first.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(first.state(), 5);
        QVERIFY(first.errorText().startsWith(QStringLiteral("Volání serveru skončilo vypršením času.")));
        QVERIFY(Service2::serverDown());
        Service2ServerDown *marker = Service2::serverDownMarker();
        Service2 second;
        second.calls << service2Echo();
        QVERIFY(!second.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        // A second time-out must keep the existing marker object and not replace it, which is why
        // the pointers are compared.
        QCOMPARE(Service2::serverDownMarker(), marker);

        // The first data of any exchange end the down state.
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        Service2 back;
        back.calls << service2Echo();
        QVERIFY(back.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QVERIFY(!Service2::serverDown());
    }

    // A version check whose answer comes without a length at 64 bytes a
    // second never trips the time-out without data; the rate floor of every
    // transfer ends it as a time-out, and the next exchange works.
    void aCrawlingTitleCheckEndsAsATimeOut()
    {
        FaultRelay relay(m_nginx->plainPort());
        QString error;
        QVERIFY2(relay.start(&error), qPrintable(error));
        FaultRelay::Faults crawl;
        // Without a length the program cannot tell how much is still to come, and the steady
        // trickle keeps resetting any limit on silence. Only the average rate gives the stall
        // away.
        crawl.dropContentLength = true;
        crawl.trickleIntervalMs = 15;
        relay.setFaults(QStringLiteral("/ztws-0.1/service2"), crawl);
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(relay.port()) + "\n");
        // At about 64 bytes a second these 8000 bytes would take some two minutes, far longer than
        // the test may run, so the transfer must be cut off.
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const WebServiceStandIn::Call &) {
            return encodeFields({QByteArray(8000, '2')}, 5);
        });
        // Far above the trickle rate, so the floor is what ends this transfer.
        NetObj::setMinimumTransferRateForTest(1024, 1500);
        Service2 service;
        service.calls << Service2::op_chkTitleListUpdate({QStringLiteral("21000123#20190507")});
        const bool answered = service.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr);
        // The floor and the canned answer are put back before the first check, since a failing
        // check leaves the function at once and would pass both on to later tests.
        NetObj::setMinimumTransferRateForTest(0, 0);
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const WebServiceStandIn::Call &) { return QByteArray(); });
        QVERIFY(!answered);
        QCOMPARE(service.state(), 5);
        QVERIFY2(service.errorText().startsWith(QStringLiteral("Volání serveru skončilo vypršením času.")),
                 qPrintable(service.errorText()));
        QVERIFY(relay.connections().size() >= 1);
        // Fewer bytes than the answer holds went through, which proves that the transfer was
        // broken off and not merely judged too slow after it had finished.
        QVERIFY(relay.connections().constLast().bytesPassed < 8000);

        // The program goes on: the next exchange is answered.
        pointAtNginx();
        Service2::clearServerDown();
        Service2 echo;
        echo.calls << service2Echo();
        QVERIFY(echo.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
    }

    void refusedPortFails()
    {
        // A port on which nothing listens refuses the connection at once. That gives state 6,
        // unlike the silent server, which ends in state 5.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(ServerProcess::freePort()) + "\n");
        Service2 service;
        service.calls << service2Echo();
        QVERIFY(!service.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(service.state(), 6);
    }

    void probeWhileDown()
    {
        // Probing every 200 ms keeps the test short. The QTRY checks below also run the event
        // loop, which the timers and network replies need to make progress.
        Service2::setProbePeriodForTest(200);
        Service2::markServerDown();
        // Each period the probe sends one echo; with the server answering, its
        // data end the down state.
        QTRY_VERIFY_WITH_TIMEOUT(!m_standIn->callsOf(QStringLiteral("echo")).isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!Service2::serverDown(), 10000);
        Service2::setProbePeriodForTest(0);
    }

    // --- wait dialog ---------------------------------------------------------

    void noDialogForAReplyInTime()
    {
        // The reply takes 300 ms and the dialog would appear only after 1000 ms. The answerer
        // would close and count any dialog that showed up, so a count of 0 proves there was none.
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 300);
        ModalAnswerer answerer([](QWidget *dialog) { dialog->close(); }, 5000);
        Service2 service;
        service.calls << service2Echo();
        const QString cancel = QStringLiteral("Zrušit");
        QVERIFY(service.startAndWait(QString(), QString(), 1000, nullptr, &cancel, nullptr, nullptr));
        QCOMPARE(answerer.answered(), 0);
    }

    void dialogClosesWhenTheReplyComes()
    {
        // The reply is delayed by 1500 ms, as long as the usual limit, so that limit must be
        // raised or the exchange could time out instead of succeeding.
        NetObj::setTransferTimeoutForTest(20000);
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 1500);
        int shown = 0;
        // This handler only counts and presses nothing, so the dialog, due after 300 ms, has to
        // close by itself when the reply arrives. leftOpen() confirms that it did.
        ModalAnswerer answerer([&](QWidget *modal) { shown += qobject_cast<Service2WaitDialog *>(modal) ? 1 : 0; },
                               15000);
        Service2 service;
        service.calls << service2Echo();
        const QString cancel = QStringLiteral("Zrušit");
        const bool done = service.startAndWait(QString(), QString(), 300, nullptr, &cancel, nullptr, nullptr);
        NetObj::setTransferTimeoutForTest(1500);
        QVERIFY(done);
        QCOMPARE(service.state(), 9);
        QCOMPARE(shown, 1);
        QCOMPARE(answerer.leftOpen(), 0);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void dialogAfterAStall_data()
    {
        QTest::addColumn<bool>("afterChunk");
        QTest::addColumn<int>("button"); // 1 cancel, 2 skip, 0 escape then cancel
        QTest::newRow("cancel after a chunk") << true << 1;
        QTest::newRow("skip after sending") << false << 2;
        QTest::newRow("escape, then cancel") << false << 0;
    }
    void dialogAfterAStall()
    {
        QFETCH(bool, afterChunk);
        QFETCH(int, button);
        // The stall must end through a button and not through the usual 1500 ms limit.
        NetObj::setTransferTimeoutForTest(20000);
        m_standIn->setFault(afterChunk ? WebServiceStandIn::Fault::StallAfterFirstChunk
                                       : WebServiceStandIn::Fault::NoAnswer);
        // A reply long enough to arrive in two parts.
        m_standIn->setAnswer(QStringLiteral("echo"), [](const WebServiceStandIn::Call &) { return QByteArray(4000, 'x'); });
        g_service2ClockOffset = 0;
        // The dialog reads its time from this function, so elapsed seconds can be simulated. The
        // handler below runs while startAndWait() is still waiting.
        Service2WaitDialog::setClockForTest(service2TestClock);
        QStringList seen;
        int shown = 0;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<Service2WaitDialog *>(modal);
                QVERIFY(dialog);
                ++shown;
                seen << dialog->windowTitle() << dialog->labelWhat->text();
                // Five seconds of silence, as the dialog's clock sees them.
                g_service2ClockOffset += 4700;
                QMetaObject::invokeMethod(dialog, "slot_time");
                seen << dialog->labelTime->text();
                // A clock a minute back puts the present before the start of the wait. The dialog
                // must then report an invalid time rather than a negative number of seconds.
                g_service2ClockOffset = -60000;
                QMetaObject::invokeMethod(dialog, "slot_time");
                seen << dialog->labelTime->text();
                g_service2ClockOffset = 0;
                // Escape must not end the wait: in this row the handler meets the dialog a second
                // time and only then presses cancel, so shown reaches 2.
                if (button == 0 && shown == 1)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else if (button == 2)
                    dialog->butSkip->click();
                else
                    dialog->butCancel->click();
            },
            10000);
        // Without repeating, the answerer would not return to the dialog that is still there after
        // Escape.
        answerer.setRepeat(true);
        Service2 service;
        service.calls << service2Echo();
        const QString cancel = QStringLiteral("Zrušit");
        const QString skip = QStringLiteral("Pokračovat offline");
        QVERIFY(!service.startAndWait(QString(), QString(), 300, nullptr, &cancel, &skip, nullptr));
        Service2WaitDialog::setClockForTest(nullptr);
        NetObj::setTransferTimeoutForTest(1500);
        // init() does not reset answers, so the 4000-byte echo is replaced here before the checks
        // can leave the function.
        m_standIn->setAnswer(QStringLiteral("echo"), [](const WebServiceStandIn::Call &) { return QByteArray(); });
        QCOMPARE(service.state(), button == 2 ? 4 : 3);
        QCOMPARE(shown, button == 0 ? 2 : 1);
        QCOMPARE(seen.value(0), QStringLiteral("Čekáme na server"));
        QCOMPARE(seen.value(1), QStringLiteral("Čekáme na server."));
        // The label depends on what came last: the arrival of part of the data or the sending of
        // the request.
        QCOMPARE(seen.value(2), afterChunk ? QStringLiteral("Od přijetí části dat uplynulo 5 vteřin.")
                                           : QStringLiteral("Od odeslání požadavku uplynulo 5 vteřin."));
        QCOMPARE(seen.value(3), QStringLiteral("Chyba: Neplatný čas."));
        // Choosing to go on offline marks the server as down; cancelling this one exchange does
        // not.
        QCOMPARE(Service2::serverDown(), button == 2);
        // The user ended the wait, so there is no error to explain. reportFailedCall() meets the
        // same empty text in its "skipped" row.
        QVERIFY(service.errorText().isEmpty());
    }

    // --- builders and readers -----------------------------------------------

    void builders_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QList<QByteArray>>("fields");
        QTest::newRow("getSubAccList") << Service2::op_getSubAccList() << QList<QByteArray>{"getSubAccList"};
        QTest::newRow("changePasswd") << Service2::op_changePasswd(QStringLiteral(""), QStringLiteral("abc"))
                                      << QList<QByteArray>{"changePasswd", "", "abc"};
        // The caller gives seven values and the builder appends two empty fields, so the record
        // has nine arguments after the name.
        QTest::newRow("updateAccount")
            << Service2::op_updateAccount({"a", "b", "c", "d", "e", "f", "g"})
            << QList<QByteArray>{"updateAccount", "a", "b", "c", "d", "e", "f", "g", "", ""};
        // The int32 0 comes from the builder and not from the caller. Booleans travel as the
        // characters "0" and "1".
        QTest::newRow("getNews") << Service2::op_getNews(QStringLiteral("v"), QStringLiteral("p"), true)
                                 << QList<QByteArray>{"getNews", int32Field(0), "v", "p", "1"};
        QTest::newRow("updateNews") << Service2::op_updateNews(false, 7, true)
                                    << QList<QByteArray>{"updateNews", "0", int32Field(7), "1", ""};
        QTest::newRow("getAllTitles") << Service2::op_getAllTitles() << QList<QByteArray>{"getAllTitles", "", "Y", "Y"};
        // The path comes first and an empty field second; getTavikBlocks below has them the other
        // way round, so the two builders are not interchangeable.
        QTest::newRow("getNoteList") << Service2::op_getNoteList(QStringLiteral("t/t.zt"))
                                     << QList<QByteArray>{"getNoteList", "t/t.zt", ""};
        QTest::newRow("getTavikBlocks") << Service2::op_getTavikBlocks(QStringLiteral("t/t.zt"))
                                        << QList<QByteArray>{"getTavikBlocks", "", "t/t.zt"};
        // A list inside a record is encoded at level 5, and the result becomes one field of the
        // level-3 record.
        QTest::newRow("qrToken2URLInfoList")
            << Service2::op_qrToken2URLInfoList(QStringLiteral("t"), {"q1", "q2"})
            << QList<QByteArray>{"qrToken2URLInfoList", "t", encodeFields({"q1", "q2"}, 5)};
        // A list of one plain text encodes to that text itself, so the nesting does not show here.
        QTest::newRow("chkTitleListUpdate")
            << Service2::op_chkTitleListUpdate({QStringLiteral("21000123#20190507083000")})
            << QList<QByteArray>{"chkTitleListUpdate", "21000123#20190507083000"};
        QTest::newRow("createRecogData")
            << Service2::op_createRecogData(QStringLiteral("a"), 2, QStringLiteral("c"), 1, {"x", "y", "z"})
            << QList<QByteArray>{"createRecogData", "a", int32Field(2), "c", int32Field(1), "x", "y", "z"};
        QTest::newRow("sendNotif") << Service2::op_sendNotif(QStringLiteral("updateZT"), QStringLiteral("m"))
                                   << QList<QByteArray>{"sendNotif", "email", "updateZT", "m"};
        // Both optional-text forms appear in one record: the null string becomes an empty field
        // and "g" becomes "1g".
        QTest::newRow("pubTest")
            << Service2::op_pubTest(1, "b", 2, {"c", "d", "e", "f"}, QString(), QStringLiteral("g"), 3, "h")
            << QList<QByteArray>{"pubTest", int32Field(1), "b", int32Field(2), "c", "d", "e", "f", "", "1g",
                                 int32Field(3), "h"};
    }
    void builders()
    {
        QFETCH(QByteArray, record);
        QFETCH(QList<QByteArray>, fields);
        // Comparing with the encoder's output keeps the rows readable; the encoding itself is
        // checked against literal bytes in levelTwoExamples().
        QCOMPARE(record, encodeFields(fields, 3));
    }

    void subAccountList()
    {
        // The cache behind subAccountRole() outlives a single parse, so the test begins by
        // emptying it.
        clearSubAccountCacheForTest();
        // Builds one level-5 account record of 16 fields. A smaller count drops fields from the
        // end, which yields a record that is too short.
        auto account = [](qint32 id, const QByteArray &key, const QByteArray &online, int count = 16) {
            QList<QByteArray> f{int32Field(id), int32Field(0), key, "login" + QByteArray::number(id), "Jana",
                                "Nová", "teacher", "", "", "", "", "", "", "", "20260101", online};
            while (f.size() > count)
                f.removeLast();
            return encodeFields(f, 5);
        };
        QList<SubAccount> accounts;
        // The second online flag is made with QByteArray(1, 0), because a literal "\x00" would end
        // at its first byte and give an empty field.
        QVERIFY(Service2::parseSubAccList(accounts, QStringLiteral("admin"),
                                          encodeFields({account(1, "K1", "\x01"), account(2, "K2", QByteArray(1, 0))}, 3)));
        QCOMPARE(accounts.size(), 2);
        QVERIFY(accounts.first().online);
        QCOMPARE(accounts.at(1).login, QStringLiteral("login2"));

        // The second record has 15 fields and fails the parse. The list then holds the one account
        // read before it, and the two from the earlier call are gone.
        QVERIFY(!Service2::parseSubAccList(accounts, QStringLiteral("admin"),
                                           encodeFields({account(3, "K3", "\x01"), account(4, "K4", "\x01", 15)}, 3)));
        QCOMPARE(accounts.size(), 1);
        // An online byte of 02 fails the parse too, but the account stays in the list and counts
        // as offline. Callers must therefore check the return value and not just the size.
        QVERIFY(!Service2::parseSubAccList(accounts, QStringLiteral("admin"), encodeFields({account(5, "K5", "\x02")}, 3)));
        QCOMPARE(accounts.size(), 1);
        QVERIFY(!accounts.first().online);

        // Roles are found by account key, and only while the current user is the administrator the
        // list was read for. K1 is still known here although two later lists for "admin" did not
        // contain it.
        setCurrentUser(CurrentLogin{QStringLiteral("admin"), QString(), QString()});
        QCOMPARE(subAccountRole(QStringLiteral("K1")), QStringLiteral("teacher"));
        setCurrentUser(CurrentLogin{QStringLiteral("jiny"), QString(), QString()});
        QVERIFY(subAccountRole(QStringLiteral("K1")).isEmpty());
        // A list for another administrator empties the cache first.
        setCurrentUser(CurrentLogin{QStringLiteral("admin2"), QString(), QString()});
        QVERIFY(Service2::parseSubAccList(accounts, QStringLiteral("admin2"), encodeFields({account(9, "K9", "\x01")}, 3)));
        QVERIFY(subAccountRole(QStringLiteral("K1")).isEmpty());
        QCOMPARE(subAccountRole(QStringLiteral("K9")), QStringLiteral("teacher"));
        // The current user is shared by the whole program, so it is put back to an empty login for
        // the tests that follow.
        setCurrentUser(CurrentLogin());
    }

    void blockAndNoteReaders()
    {
        // A block record has eight fields. A seven-field record after a good one makes the reader
        // return false, and the list ends up with one entry, not two.
        QList<QByteArray> block{int32Field(1), int32Field(2), "a", "ucitel", "b", "t/t.zt", "KEY", "0,0;1,1"};
        QList<QByteArray> shortBlock = block.mid(0, 7);
        QList<ContentBlock> blocks;
        QVERIFY(parseTavikBlocks(blocks, encodeFields({encodeFields(block, 5)}, 3)));
        QCOMPARE(blocks.size(), 1);
        QVERIFY(!parseTavikBlocks(blocks, encodeFields({encodeFields(block, 5), encodeFields(shortBlock, 5)}, 3)));
        QCOMPARE(blocks.size(), 1);

        // The same rule for notes, whose records have 15 fields; the second call cuts one to 14.
        QList<QByteArray> note{int32Field(1), int32Field(0), "autor", "Jméno", "t/t.zt", int32Field(5), "text",
                               "s", "p", "st", "n", int32Field(10), int32Field(20), "x", "y"};
        QList<IncomingServerNote> notes;
        QVERIFY(parseNoteList(notes, encodeFields({encodeFields(note, 5)}, 3)));
        QCOMPARE(notes.size(), 1);
        QVERIFY(!parseNoteList(notes, encodeFields({encodeFields(note, 5), encodeFields(note.mid(0, 14), 5)}, 3)));
        QCOMPARE(notes.size(), 1);
    }

    void clientVersion()
    {
        // This expects a Linux build: the text ends with "#linux:" and the version that Qt reports
        // for the system.
        QVERIFY(Service2::clientVersionString().endsWith(QStringLiteral("#linux:") + QSysInfo::productVersion()));
        QCOMPARE(Service2::windowsVersionSuffix(0x0030), QStringLiteral(":xp"));
        QCOMPARE(Service2::windowsVersionSuffix(0x00b0), QStringLiteral(":8.1"));
        QCOMPARE(Service2::windowsVersionSuffix(0x00c0), QStringLiteral(":10"));
        // An unknown version code adds no suffix.
        QCOMPARE(Service2::windowsVersionSuffix(0x1234), QString());
    }

    // --- title-update check ---------------------------------------------------

    void titleQueryTexts()
    {
        // The query is the title id, "#" and the digits of the date: "2019-05-07 08:30:00" turns
        // into 20190507083000. Without a date the "#" goes too.
        QCOMPARE(ChkTitleUpdateCall::queryText(QStringLiteral("21000123"), QStringLiteral("2019-05-07 08:30:00")),
                 QStringLiteral("21000123#20190507083000"));
        QCOMPARE(ChkTitleUpdateCall::queryText(QStringLiteral("21000123"), QStringLiteral("2019-05-07")),
                 QStringLiteral("21000123#20190507"));
        QCOMPARE(ChkTitleUpdateCall::queryText(QStringLiteral("21000123"), QString()), QStringLiteral("21000123"));
    }

    void checkTitleIds_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("normalised");
        // The normalised form is the eight-digit id plus six version digits; the third part "x" is
        // ignored. A missing or too short version, as in the next two rows, counts as 000000.
        QTest::newRow("version") << "21000123#104512#x" << true << "21000123104512";
        QTest::newRow("id only") << "21000123" << true << "21000123000000";
        QTest::newRow("short version") << "21000123#3" << true << "21000123000000";
        QTest::newRow("not a title") << "31000123" << false << "";
        // An empty answer is valid and gives an empty result, whereas an id that is not a title's
        // is refused.
        QTest::newRow("empty") << "" << true << "";
    }
    void checkTitleIds()
    {
        QFETCH(QString, answer);
        QFETCH(bool, valid);
        QFETCH(QString, normalised);
        // Filled beforehand so that the "empty" row shows that checkTitleId() really cleared it.
        QString out = QStringLiteral("x");
        QCOMPARE(checkTitleId(answer, out), valid);
        if (valid)
            QCOMPARE(out, normalised);
    }

    void titleCheckCache()
    {
        ChkTitleUpdateCall::clearCacheForTest();
        ChkTitleUpdateCall::setClockForTest(service2CacheClock);
        QStringList asked;
        // Records what the program asked for and gives each title the version 104512. The lambda
        // refers to the local list asked, so it must be replaced before this function ends.
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [&](const WebServiceStandIn::Call &call) {
            const QStringList titles = decodeTextList(call.arguments.value(0));
            asked = titles;
            QList<QByteArray> answers;
            for (const QString &title : titles)
                answers << title.left(8).toUtf8() + "#104512";
            return encodeFields(answers, 5);
        });
        // Returns whether a request was sent: start() gives false when the cache can answer
        // everything, and then there is nothing to wait for. The answers are filled in either way.
        const auto check = [](const QHash<QString, QString> &titles, QHash<QString, QString> &answers) {
            ChkTitleUpdateCall call(QString(), QString(), titles);
            const bool sent = call.start();
            if (sent)
                call.waitForFinished();
            answers = call.answers();
            return sent;
        };
        QHash<QString, QString> answers;
        QVERIFY(check({{QStringLiteral("21000123"), QStringLiteral("2019-05-07 08:30:00")}}, answers));
        QCOMPARE(asked, QStringList{"21000123#20190507083000"});
        QCOMPARE(answers.value(QStringLiteral("21000123")), QStringLiteral("21000123#104512"));

        // Within two hours: from the cache, no request.
        m_standIn->clearLog();
        // One millisecond short of two hours (7200000 ms), the last moment tested at which the
        // answer still counts as fresh.
        g_service2CacheClock += 7200000 - 1;
        QVERIFY(!check({{QStringLiteral("21000123"), QStringLiteral("2019-05-07 08:30:00")}}, answers));
        QCOMPARE(answers.value(QStringLiteral("21000123")), QStringLiteral("21000123#104512"));
        QCOMPARE(m_standIn->requestCount(), 0);

        // A new title: one request for it and every cached title.
        QVERIFY(check({{QStringLiteral("22000001"), QStringLiteral("2020-01-02")}}, answers));
        QCOMPARE(asked, QStringList({"22000001#20200102", "21000123#20190507083000"}));
        // The request also refreshed the cached title, but the caller gets only the answer for the
        // title it asked about.
        QCOMPARE(answers.size(), 1);

        // Fewer answers than titles: the cache stays as it was.
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"),
                             [](const WebServiceStandIn::Call &) { return encodeFields({"23000001"}, 5); });
        // One answer for several titles cannot be matched to them, so the caller gets nothing and
        // nothing is cached. start() still returns true because a request did go out.
        QVERIFY(check({{QStringLiteral("23000001"), QString()}, {QStringLiteral("21000123"), QString()}}, answers));
        QVERIFY(answers.isEmpty());
        QString cached;
        QVERIFY(cachedTitleUpdateAnswer(QStringLiteral("22000001"), cached));
        QVERIFY(!cachedTitleUpdateAnswer(QStringLiteral("23000001"), cached));
        // The entry was last refreshed at the present clock value, so this step puts it one
        // millisecond past two hours and it must have expired.
        g_service2CacheClock += 7200000 + 1;
        QVERIFY(!cachedTitleUpdateAnswer(QStringLiteral("22000001"), cached));
        ChkTitleUpdateCall::setClockForTest(nullptr);
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const WebServiceStandIn::Call &) { return QByteArray(); });
    }

    // --- connection error dialog --------------------------------------------

    void connectionErrorDialog()
    {
        NetErrMsg dialog(QStringLiteral("Volání serveru skončilo vypršením času."), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Chyba spojení"));
        QCOMPARE(dialog.labelErr->text(), QStringLiteral("Volání serveru skončilo vypršením času."));
        QVERIFY(dialog.label->text().endsWith(
            QStringLiteral("Pokud je ve vaší síti proxy server, zadejte ho v konfiguračním souboru zt.ini.")));
        QVERIFY(dialog.label->text().contains(QStringLiteral("firewall")));
        // The critical picture as a message box shows it; the FAQ mark is the
        // program's own picture at the icon size.
        QCOMPARE(dialog.iconLabel->pixmap()->size(), QMessageBox::standardIcon(QMessageBox::Critical).size());
        QCOMPARE(dialog.labelFAQ1->pixmap()->size(), QSize(21, 21));
        // One pixel of the expected blue shows that the picture itself was loaded; the size alone
        // would also match a blank pixmap.
        QCOMPARE(dialog.labelFAQ1->pixmap()->toImage().pixelColor(4, 10), QColor(30, 110, 210));

        Service2FaqCatcher catcher;
        // Both schemes are caught, so the test does not depend on which one the FAQ address uses.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        dialog.show();
        QTest::mouseClick(dialog.labelFAQ1, Qt::LeftButton);
        QTest::mouseClick(dialog.labelFAQ2, Qt::LeftButton);
        QCOMPARE(catcher.opened, 2);
        // Opening the FAQ must leave the error on screen.
        QVERIFY(dialog.isVisible());
        // The catcher is a local object, so the handlers must be removed before it is destroyed or
        // a later link would be sent to a dead receiver.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

        // The preferences are set before the dialog is built, as its constructor must see them.
        // With a tool size of 64 the FAQ mark and the button font are half of that, 32, while the
        // critical picture keeps its normal size.
        prefs().setFlag(PrefTabletOpt, true);
        const int size = prefs().tabletToolsSize;
        prefs().tabletToolsSize = 64;
        NetErrMsg tablet(QString(), nullptr);
        QCOMPARE(tablet.labelFAQ1->pixmap()->size(), QSize(32, 32));
        QCOMPARE(tablet.iconLabel->pixmap()->size(), QMessageBox::standardIcon(QMessageBox::Critical).size());
        QCOMPARE(tablet.butOK->styleSheet(), QStringLiteral("font-size:32px"));
        QCOMPARE(tablet.labelFAQ2->font().pixelSize(), 26);
        QVERIFY(tablet.labelErr->text().isEmpty());
        // Preferences are shared by the whole program, so the earlier size and the flag are put
        // back.
        prefs().tabletToolsSize = size;
        prefs().setFlag(PrefTabletOpt, false);
    }

    // Each end of a failed exchange as the user sees it: nothing after a
    // cancel, the connection dialog for an unreachable or failing server, the
    // error text as plain text under the caller's title for the rest.
    void failedCallReport_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("button"); // wait dialog: 0 none, 1 cancel, 2 skip
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("state");
        // The expected text is only a beginning. For "Spojení|" it fixes just the title; the rest
        // is compared with errorText() in failedCallReport().
        QTest::addColumn<QString>("shown"); // "dialog|text" of what followed, "" for nothing
        const int noAnswer = int(WebServiceStandIn::Fault::NoAnswer);
        QTest::newRow("cancelled") << noAnswer << 1 << false << 3 << QString();
        QTest::newRow("skipped") << noAnswer << 2 << false << 4 << QStringLiteral("Spojení|");
        QTest::newRow("unreachable") << noAnswer << 0 << false << 5
                                     << QStringLiteral("Chyba spojení|Volání serveru skončilo vypršením času.");
        QTest::newRow("refused port") << int(WebServiceStandIn::Fault::None) << 0 << true << 6
                                      << QStringLiteral("Chyba spojení|Volání serveru skončilo");
        QTest::newRow("rejected") << int(WebServiceStandIn::Fault::None) << 0 << false << 7 << QStringLiteral("Spojení|");
        QTest::newRow("HTML page") << int(WebServiceStandIn::Fault::HtmlPage) << 0 << false << 8
                                   << QStringLiteral("Spojení|Server vrátil chybu: <html><body><h1>Přihlášení k síti</h1>");
    }
    void failedCallReport()
    {
        QFETCH(int, fault);
        QFETCH(int, button);
        QFETCH(bool, refused);
        QFETCH(int, state);
        QFETCH(QString, shown);
        if (refused)
            TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(ServerProcess::freePort()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault(fault));
        // When a button is to end the wait, the exchange must not time out before the dialog has
        // appeared and been answered.
        if (button)
            NetObj::setTransferTimeoutForTest(20000);
        QStringList seen;
        QList<int> formats;
        // One handler serves both phases: the wait dialog during the exchange and whatever
        // reportFailedCall() opens afterwards. Only the second kind goes into seen.
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *wait = qobject_cast<Service2WaitDialog *>(modal)) {
                    (button == 2 ? wait->butSkip : wait->butCancel)->click();
                } else if (auto *error = qobject_cast<NetErrMsg *>(modal)) {
                    seen << error->windowTitle() + QLatin1Char('|') + error->labelErr->text();
                    error->reject();
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    seen << box->windowTitle() + QLatin1Char('|') + box->text();
                    // The format is recorded because a reply may contain HTML, as in the "HTML
                    // page" row. As plain text its tags show as characters and are not rendered.
                    formats << int(box->textFormat());
                    box->reject();
                } else {
                    // An unknown dialog is noted and closed rather than left to block the test;
                    // its entry then fails the checks on seen.
                    seen << QStringLiteral("unexpected ") + modal->metaObject()->className();
                    modal->close();
                }
            },
            10000);
        answerer.setRepeat(true);
        Service2 service;
        // State 7 is reached by asking for the account without a login; the other rows need only
        // an echo.
        service.calls << (state == 7 ? Service2::op_getAccount() : service2Echo());
        const QString cancel = QStringLiteral("Zrušit");
        const QString skip = QStringLiteral("Pokračovat offline");
        // The dialog appears after 300 ms only in rows that press a button, and the skip button is
        // offered only to the row that uses it.
        QVERIFY(!service.startAndWait(QString(), QString(), button ? 300 : -1, nullptr, &cancel,
                                      button == 2 ? &skip : nullptr, nullptr));
        NetObj::setTransferTimeoutForTest(1500);
        QCOMPARE(service.state(), state);
        reportFailedCall(service, QStringLiteral("Spojení"), nullptr);
        QCOMPARE(seen.size(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QVERIFY2(seen.first().startsWith(shown), qPrintable(seen.first()));
            // The part after the first "|" must be the complete error text, which for a skipped
            // wait is empty.
            QCOMPARE(seen.first().mid(seen.first().indexOf(QLatin1Char('|')) + 1), service.errorText());
        }
        // A server's text never shows as rich text.
        for (int format : formats)
            QCOMPARE(format, int(Qt::PlainText));
        QCOMPARE(answerer.leftOpen(), 0);
    }

    // Clears the system proxy query and removes the ini file, so neither outlasts this test
    // program.
    void cleanupTestCase()
    {
        setSystemProxyQueryForTest({});
        TestEnv::removeIni();
    }
};

// The .moc include below must stay: both Q_OBJECT classes are defined in this source file, and
// without their generated code the program would not link.
ZT_TEST_MAIN(TestService2)
#include "tst_service2.moc"
