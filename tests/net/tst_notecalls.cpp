// The background calls of the open title against the web-service stand-in
// behind nginx: the note-list call with its two or three calls, the own notes
// it drops, its outcome flags and its start while running; the content-block
// call, which hands its blocks to the window only while the login and the
// title are still those it asked for, and deletes itself in every case.

#include "support/nginxserver.h"
#include "support/recordinghost.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "net/service/fieldencoding.h"
#include "net/service/getnotelistcall.h"
#include "net/service/gettavikblockscall.h"
#include "net/service/service2.h"
#include "net/service/servicecallshost.h"
#include "net/transport/netobj.h"
#include "net/transport/proxycandidates.h"
#include "net/transport/tlstrust.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkProxyQuery>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString kNoteCallsLogin = QStringLiteral("ucitel@skola.cz");
const QString kNoteCallsDigest = QString::fromLatin1(md5Hex(QStringLiteral("heslo")));
// Relative to the documents folder and with a non-ASCII letter, so the comparisons with toUtf8()
// below also cover the encoding of the path.
const QString kNoteCallsTitle = QStringLiteral("Dějepis/dejepis.zt");

// Builds one note record. Fields are read by position: the author is the third and decides whether
// the note counts as the user's own, the title path is the fifth. The record is encoded at level 5
// because it is nested in a list that the answer encodes at level 3.
QByteArray noteCallsNote(int id, const QByteArray &author)
{
    return encodeFields({int32Field(id), int32Field(0), author, "Jméno", kNoteCallsTitle.toUtf8(), int32Field(5),
                         "note", "s", "p", "st", "n", int32Field(10), int32Field(20), "x", "y"},
                        5);
}

// The sixth field is the title path, which comes back as titleKey in the decoded block.
QByteArray noteCallsBlock()
{
    return encodeFields({int32Field(1), int32Field(2), "a", "ucitel", "b", kNoteCallsTitle.toUtf8(), "KEY", "0,0;1,1"},
                        5);
}

} // namespace

// The window's side as a recorder.
class NoteCallsHost : public ServiceCallsHost {
public:
    QList<QList<ContentBlock>> blocksTaken;
    // Gets one entry per finished call, together with notesCounts, so its size is also the number
    // of finished calls that waitForFinishedCalls counts.
    QList<quint8> noteListFlags;
    QList<int> notesCounts;
    int retries = 0;
    // May stay empty. The host lives until cleanup(), longer than a test's locals, so a test that
    // captures locals here clears it before they go.
    std::function<void()> onRetry;

    // Keeps the blocks themselves and not the call, which deletes itself afterwards.
    void takeTavikBlocks(GetTavikBlocksCall *call) override { blocksTaken.append(call->blocks()); }
    void onNoteListCallFinished(GetNoteListCall *call) override
    {
        noteListFlags.append(call->flags());
        notesCounts.append(call->notes().size());
    }
    void retryNoteListCall() override
    {
        ++retries;
        if (onRetry)
            onRetry();
    }
};

// The servers, the data folder and the hooks are set up once for the whole class. The host, the
// ini file, the fault and the log are renewed by init() before every test and every data row.
class TestNoteCalls : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<NoteCallsHost> m_host;
    // The documents-path hook reads this on each call, so assigning another path here amounts to
    // opening another title.
    QString m_openFile;

    // Until the window has heard of the count-th finished note-list call.
    bool waitForFinishedCalls(int count)
    {
        // The count is the total since init(), not the number of new calls: a test that has
        // already waited for 1 waits for 2 next. Gives false after 20 seconds.
        return QTest::qWaitFor([&] { return m_host->noteListFlags.size() >= count; }, 20000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_standIn.reset(new WebServiceStandIn);
        QString error;
        QVERIFY2(m_standIn->start(&error), qPrintable(error));
        m_standIn->addAccount(kNoteCallsLogin, kNoteCallsDigest);
        // One own note and one foreign note, so the size of the result shows whether the own one
        // was dropped: 1 left if so, otherwise 2.
        m_standIn->setAnswer(QStringLiteral("getNoteList"), [](const WebServiceStandIn::Call &) {
            return encodeFields({noteCallsNote(1, kNoteCallsLogin.toUtf8()), noteCallsNote(2, "zak@skola.cz")}, 3);
        });
        m_standIn->setAnswer(QStringLiteral("getTavikBlocks"), [](const WebServiceStandIn::Call &) {
            return encodeFields({noteCallsBlock()}, 3);
        });
        // Answers with one address per token, in the order asked. The tokens arrive as a level 5
        // list in the second argument.
        m_standIn->setAnswer(QStringLiteral("qrToken2URLInfoList"), [](const WebServiceStandIn::Call &call) {
            QList<QByteArray> infos;
            for (const QByteArray &token : decodeFields(call.arguments.value(1), 5))
                infos.append("https://example.org/" + token);
            return encodeFields(infos, 5);
        });
        m_nginx.reset(new NginxServer(TestEnv::freshDir(QStringLiteral("www"))));
        m_nginx->addServerLines(m_standIn->nginxLocation());
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // Keeps the silent-server cases short, yet stays above the 400 ms delay of
        // runningCallSendsNothing, whose call must still succeed.
        NetObj::setTransferTimeoutForTest(1500);

        // The open title lies in the data store's documents folder.
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        setDataRoot(root);
        QDir().mkpath(root + QStringLiteral("/documents/Dějepis"));
        // Below the documents folder the path is exactly kNoteCallsTitle, which is what the calls
        // are expected to send. Only the folder is created, not the file.
        m_openFile = root + QStringLiteral("/documents/") + kNoteCallsTitle;
        DocumentPathsHooks hooks;
        hooks.openDocumentFile = [this] { return m_openFile; };
        setDocumentPathsHooks(hooks);
        setCurrentUser({kNoteCallsLogin, QStringLiteral("Učitel"), kNoteCallsDigest});
    }

    void init()
    {
        // The port is known only once nginx runs, so the file is written here and not prepared
        // beforehand.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        // The request counts in the tests are absolute, so each row has to start from an empty
        // log.
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        m_host.reset(new NoteCallsHost);
        setServiceCallsHost(m_host.get());
    }

    void cleanup()
    {
        // The registered pointer is a raw one, so it is withdrawn before the host is destroyed.
        setServiceCallsHost(nullptr);
        m_host.reset();
    }

    void noteListCalls_data()
    {
        QTest::addColumn<QList<QByteArray>>("tokens");
        QTest::addColumn<qint32>("otherUserId");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<int>("notes");
        const QStringList two{QStringLiteral("getNoteList"), QStringLiteral("getTavikBlocks")};
        QTest::newRow("own, no QR codes") << QList<QByteArray>() << 0 << two << 1;
        // Only tokens add the third operation; without them the call sends two.
        QTest::newRow("own, QR codes") << QList<QByteArray>{"T1", "T2"} << 0
                                       << (two + QStringList{QStringLiteral("qrToken2URLInfoList")}) << 1;
        // A user id other than 0 asks for somebody else's notes. Nothing is dropped then, so both
        // notes stay.
        QTest::newRow("another user's") << QList<QByteArray>() << 7 << two << 2;
    }
    void noteListCalls()
    {
        QFETCH(QList<QByteArray>, tokens);
        QFETCH(qint32, otherUserId);
        QFETCH(QStringList, operations);
        QFETCH(int, notes);
        GetNoteListCall call(kNoteCallsLogin, kNoteCallsDigest, otherUserId, kNoteCallsTitle, tokens);
        QVERIFY(call.start());
        QVERIFY(waitForFinishedCalls(1));
        // All operations travel in a single request: one request here, but two or three entries in
        // calls().
        QCOMPARE(m_standIn->requestCount(), 1);
        QStringList sent;
        for (const WebServiceStandIn::Call &c : m_standIn->calls())
            sent << c.operation;
        QCOMPARE(sent, operations);
        QCOMPARE(m_standIn->calls().first().arguments.value(0), kNoteCallsTitle.toUtf8());
        // The flags add up to 67 in every row; the QR code operation adds no bit of its own. The
        // cast is needed because QCOMPARE wants equal types and the expression is an int.
        QCOMPARE(call.flags(), quint8(64 | 1 | 2));
        QCOMPARE(call.notes().size(), notes);
        // The own note is the one dropped.
        for (const IncomingServerNote &note : call.notes()) {
            if (otherUserId == 0)
                QVERIFY(note.authorLogin != kNoteCallsLogin);
        }
        QCOMPARE(call.blocks().size(), 1);
        QCOMPARE(call.urlInfos().size(), tokens.size());
        if (!tokens.isEmpty())
            QCOMPARE(call.urlInfos().last(), QStringLiteral("https://example.org/T2"));
        // The service is gone once the call has finished, and the window has heard of it exactly
        // once, with the final flags.
        QVERIFY(!call.service());
        QCOMPARE(m_host->noteListFlags, QList<quint8>{call.flags()});
    }

    void runningCallSendsNothing()
    {
        // The delay holds the first request open while start() is called again.
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 400);
        GetNoteListCall call(kNoteCallsLogin, kNoteCallsDigest, 0, kNoteCallsTitle, {});
        QVERIFY(call.start());
        Service2 *running = call.service();
        QVERIFY(running);
        // A second start also returns true, but keeps the same service and sends nothing, hence
        // one request and one report below.
        QVERIFY(call.start());
        QCOMPARE(call.service(), running);
        QVERIFY(waitForFinishedCalls(1));
        QCOMPARE(m_standIn->requestCount(), 1);
        QCOMPARE(m_host->noteListFlags.size(), 1);
    }

    void failureFlags()
    {
        // The server silent: 16, and the success of any later exchange reaches
        // the window's retry, where start sends the call again.
        m_standIn->setFault(WebServiceStandIn::Fault::NoAnswer);
        GetNoteListCall call(kNoteCallsLogin, kNoteCallsDigest, 0, kNoteCallsTitle, {});
        QVERIFY(call.start());
        QVERIFY(waitForFinishedCalls(1));
        QCOMPARE(call.flags(), quint8(16));
        QCOMPARE(m_host->retries, 0);

        m_standIn->setFault(WebServiceStandIn::Fault::None);
        // The check for 16 ends the chain. The repeated call's own success runs this hook again,
        // and by then the flags are 67, so nothing more is started.
        m_host->onRetry = [&] {
            if (call.flags() == 16)
                call.start();
        };
        // An unrelated exchange that succeeds; its success alone triggers the first retry.
        Service2 echo;
        echo.calls << Service2::op_echo();
        QVERIFY(echo.startAndWait(QString(), QString(), -1, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(m_host->retries, 1);
        QVERIFY(waitForFinishedCalls(2));
        QCOMPARE(call.flags(), quint8(64 | 1 | 2));
        // Its own success ran the retry too, which found nothing to do.
        QCOMPARE(m_host->retries, 2);
        // The lambda refers to the local call, which is gone before the host is.
        m_host->onRetry = {};

        // Any other failure: 32, and nothing is retried by the flags' rule.
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        // A finished call can be started again, even after a success. This is the third report,
        // after the silent one and the repeated one.
        QVERIFY(call.start());
        QVERIFY(waitForFinishedCalls(3));
        QCOMPARE(call.flags(), quint8(32));
        QCOMPARE(m_host->retries, 2);
    }

    void blocksOnlyWhileSameIdentity_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("otherTitleMeanwhile");
        QTest::addColumn<bool>("handed");
        QTest::newRow("same identity") << int(WebServiceStandIn::Fault::None) << false << true;
        // The server answers properly here, yet the blocks are not handed over, because the title
        // differs when the answer arrives.
        QTest::newRow("another title opened") << int(WebServiceStandIn::Fault::None) << true << false;
        QTest::newRow("error status") << int(WebServiceStandIn::Fault::ErrorStatus) << false << false;
        QTest::newRow("silent server") << int(WebServiceStandIn::Fault::NoAnswer) << false << false;
    }
    void blocksOnlyWhileSameIdentity()
    {
        QFETCH(int, fault);
        QFETCH(bool, otherTitleMeanwhile);
        QFETCH(bool, handed);
        m_standIn->setFault(WebServiceStandIn::Fault(fault));
        bool sent = false;
        // The constructor already sends the request and reports that through the flag. The call
        // has to be on the heap since it deletes itself; the QPointer turns null at that moment
        // and so serves as the sign that it is done.
        QPointer<GetTavikBlocksCall> call = new GetTavikBlocksCall(&sent);
        QVERIFY(sent);
        QCOMPARE(call->identity().login, kNoteCallsLogin);
        QCOMPARE(call->identity().titlePath, kNoteCallsTitle);
        QVERIFY(call->sameIdentity());
        const QString opened = m_openFile;
        // Changed after sending but before the event loop runs again, so the answer is certain to
        // meet the other title.
        if (otherTitleMeanwhile)
            m_openFile = dataDocumentsDir() + QStringLiteral("/Zeměpis/zemepis.zt");
        QTRY_VERIFY_WITH_TIMEOUT(call.isNull(), 20000);
        // init() does not reset the open file, so the next row would otherwise start with the
        // wrong title.
        m_openFile = opened;
        QCOMPARE(m_host->blocksTaken.size(), handed ? 1 : 0);
        if (handed)
            QCOMPARE(m_host->blocksTaken.first().first().titleKey, kNoteCallsTitle);
        const QList<WebServiceStandIn::Call> asked = m_standIn->callsOf(QStringLiteral("getTavikBlocks"));
        // (A silent server is asked once more by the transport's next way out.)
        QVERIFY(!asked.isEmpty());
        // The first argument is empty and the title comes second, unlike getNoteList, where the
        // title is first.
        QCOMPARE(asked.first().arguments, (QList<QByteArray>{QByteArray(), kNoteCallsTitle.toUtf8()}));
        QCOMPARE(asked.first().login, kNoteCallsLogin);
    }

    void signedInUserAsksFirst()
    {
        // The window's signed-in user asks instead of the current login, unless
        // that record is anonymous or has no id.
        RecordingHost window;
        window.loginSessionAnswer = LoginSession(QStringLiteral("zak@skola.cz"), QString(), QStringLiteral("d1"), 4,
                                                 QStringLiteral("student"), false);
        QCOMPARE(currentLoginOrAnonymous().login, QStringLiteral("zak@skola.cz"));
        QCOMPARE(currentLoginOrAnonymous().passwordDigest, QStringLiteral("d1"));
        // The odd capitals show that the anonymous login is recognised regardless of case.
        window.loginSessionAnswer.login = QStringLiteral("AnonyMous");
        QCOMPARE(currentLoginOrAnonymous().login, kNoteCallsLogin);
        // The login is made valid again so that the id of 0 alone causes the fallback.
        window.loginSessionAnswer.login = QStringLiteral("zak@skola.cz");
        window.loginSessionAnswer.id = 0;
        QCOMPARE(currentLoginOrAnonymous().login, kNoteCallsLogin);
        // The digest falls back together with the login, so the two never come from different
        // users.
        QCOMPARE(currentLoginOrAnonymous().passwordDigest, kNoteCallsDigest);
    }

    void cleanupTestCase()
    {
        // The hook installed in initTestCase() captures this object, so it is replaced before the
        // object goes away.
        setDocumentPathsHooks(DocumentPathsHooks());
        setCurrentUser(CurrentLogin());
        setSystemProxyQueryForTest({});
        TestEnv::removeIni();
    }
};

ZT_TEST_MAIN(TestNoteCalls)
#include "tst_notecalls.moc"
