// q.pubTest past its role and login checks, against the web-service stand-in
// behind nginx: the groups asked for, the assignment's choice and the page's
// id and sync text in the publishing call, the service's answer handed to the
// script, and the codes of every way it can end early.

#include "scene/scenefixture.h"

#include "support/nginxserver.h"
#include "support/recordingscripthost.h"
#include "support/teacherservicefixture.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "common/parsing/packedtext.h"
#include "config/currentlogin.h"
#include "document/records/pagecacherecord.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "scripting/scriptfunc.h"

#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

class TestPubTest : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<scenefixture::Page> m_page;
    std::unique_ptr<RecordingScriptHost> m_host;
    std::shared_ptr<TeacherServiceAnswers> m_answers = std::make_shared<TeacherServiceAnswers>();

    // The title, the answer string and the text are fixed here and reappear literally in the
    // expected argument list, so a change here must be made there too.
    int publish(int ord = 1)
    {
        return ScriptFunc(0).pubTest(QStringLiteral("titul-res"), ord, QStringLiteral("1;2;x"),
                                     QStringLiteral("Test sčítání"));
    }

private slots:
    // If the servers fail to start, Qt Test runs no test function, which is why init may use
    // m_nginx->port() unchecked.
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        // Set once and not restored in cleanup, so it holds for the whole run; it matters for the
        // silent row of endsEarly, where no answer comes.
        NetObj::setTransferTimeoutForTest(1500);
        installTeacherServiceAnswers(*m_standIn, m_answers);
    }

    void init()
    {
        m_page = std::make_unique<scenefixture::Page>(QStringLiteral("pubtest"));
        // The port is known only once nginx runs, so the settings file is written here and not
        // kept as a fixed text.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        // A silent row leaves its fault behind, and the call counts below must cover one test
        // alone, so fault, log and the static server-down state are reset each time.
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->clearLog();
        Service2::clearServerDown();
        // The signed-in user and the script host get the same digest, so both describe one
        // teacher.
        const QString digest = QString::fromLatin1(md5Hex(fixture::teacher.password));
        setCurrentUser(CurrentLogin{fixture::teacher.login, fixture::teacher.signIn, digest});
        m_host = std::make_unique<RecordingScriptHost>();
        m_host->login = fixture::teacher.login;
        m_host->role = QStringLiteral("teacher");
        m_host->digest = digest;
        // Cut at "#", this gives 12:6.A, x:y, :z, an empty piece and 15:Skupina: B. Just the
        // pieces with a numeric id reach the dialog, and the last keeps the second colon in its
        // name.
        m_answers->groups = "12:6.A#x:y#:z##15:Skupina: B";
        m_answers->published = int32Field(77);
    }

    void cleanup()
    {
        m_host.reset();
        m_page.reset();
    }

    // The longest path: group request, dialog, publishing call, result.
    void publishesTheChosenGroupWithThePage()
    {
        m_page->doc->pageCache().value(m_page->pageId)->syncId = "sync-17";
        // Taken from the cache record, so the number passed to publish surely belongs to the page
        // whose id and sync text are expected below.
        const int ord = m_page->doc->pageCache().value(m_page->pageId)->ord;
        m_host->assignAnswer = [](const QList<UserGroup> &, int &group, QString &start, QString &duration) {
            // The second group is chosen, so sending the first one of the list by mistake would
            // show up.
            group = 15;
            start = QStringLiteral("2016-09-01 08:00:00");
            duration = QStringLiteral("01:59:59");
            return true;
        };
        QCOMPARE(publish(ord), 77);

        QCOMPARE(m_host->log.filter(QStringLiteral("assignTest")),
                 QStringList{QStringLiteral("assignTest 12:6.A#15:Skupina: B")});
        const QList<WebServiceStandIn::Call> asked = m_standIn->callsOf(QStringLiteral("getUserGroups"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().login, fixture::teacher.login);
        QCOMPARE(asked.first().arguments, QList<QByteArray>{fixture::teacher.login.toUtf8()});
        const QList<WebServiceStandIn::Call> sent = m_standIn->callsOf(QStringLiteral("pubTest"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().login, fixture::teacher.login);
        // The position of each argument is part of the call: group at 0, start at 5, duration at
        // 6, page id at 9, packed sync text at 10. The next test reads single arguments by these
        // indexes.
        const QList<QByteArray> expected{int32Field(15),
                                         "titul-res",
                                         int32Field(ord),
                                         "1;2;x",
                                         QStringLiteral("Test sčítání").toUtf8(),
                                         "2016-09-01 08:00:00",
                                         "01:59:59",
                                         "",
                                         "",
                                         int32Field(m_page->pageId),
                                         packText6("sync-17")};
        QCOMPARE(sent.first().arguments, expected);
    }

    void aPageNumberNotInTheDocumentSendsNoPage()
    {
        // The start parameter is left unnamed and untouched, as when the user keeps the offered
        // start.
        m_host->assignAnswer = [](const QList<UserGroup> &, int &group, QString &, QString &duration) {
            group = 12;
            duration = QStringLiteral("02:00:00");
            return true;
        };
        QCOMPARE(publish(99), 77);
        const QList<WebServiceStandIn::Call> sent = m_standIn->callsOf(QStringLiteral("pubTest"));
        QCOMPARE(sent.size(), 1);
        // A kept start travels as an empty text; no page: id 0, no sync text.
        QCOMPARE(sent.first().arguments.value(5), QByteArray());
        QCOMPARE(sent.first().arguments.value(9), int32Field(0));
        QCOMPARE(sent.first().arguments.value(10), QByteArray());
    }

    void endsEarly_data()
    {
        QTest::addColumn<QByteArray>("groups");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("published");
        QTest::newRow("no group in the reply") << QByteArray("##x:y#:z") << true << false << int32Field(1) << -1004
                                               << 0 << 0;
        QTest::newRow("dialog cancelled") << QByteArray("3:A") << false << false << int32Field(1) << -1005 << 1 << 0;
        // The request for the groups already goes unanswered, so neither the dialog nor the
        // publishing call is reached.
        QTest::newRow("silent service") << QByteArray("3:A") << true << true << int32Field(1) << -1000005 << 0 << 0;
        QTest::newRow("no integer in the answer")
            << QByteArray("3:A") << true << false << QByteArray("xy") << -2999999 << 1 << 1;
        // A negative number from the service is handed on unchanged: -7 in, -7 out.
        QTest::newRow("the service's own code") << QByteArray("3:A") << true << false << int32Field(-7) << -7 << 1 << 1;
    }

    void endsEarly()
    {
        QFETCH(QByteArray, groups);
        QFETCH(bool, accept);
        QFETCH(bool, silent);
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(int, dialogs);
        QFETCH(int, published);
        m_answers->groups = groups;
        m_answers->published = answer;
        if (silent)
            m_standIn->setFault(WebServiceStandIn::Fault::NoAnswer);
        // Calling first() needs a non-empty list; the row without groups ends before the dialog,
        // so this is not run for it.
        m_host->assignAnswer = [accept](const QList<UserGroup> &groups, int &group, QString &, QString &duration) {
            group = groups.first().id;
            duration = QStringLiteral("00:10:00");
            return accept;
        };
        QCOMPARE(publish(), result);
        QCOMPARE(m_host->log.filter(QStringLiteral("assignTest")).size(), dialogs);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("pubTest")).size(), published);
    }

    // The role is put back before the login is spoiled, so each code has a single cause. The final
    // count shows that not even the groups were requested.
    void rolesAndLoginAskNothing()
    {
        m_host->role = QStringLiteral("student");
        QCOMPARE(publish(), -1002);
        m_host->role = QStringLiteral("teacher");
        m_host->login = QStringLiteral("ANONYMOUS");
        QCOMPARE(publish(), -1003);
        QCOMPARE(m_standIn->requestCount(), 0);
    }
};

ZT_TEST_MAIN(TestPubTest)
#include "tst_pubtest.moc"
