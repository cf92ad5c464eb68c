// The window's news driver against the web-service stand-in behind nginx:
// general and title news wanted together come as two windows, general first;
// a failed request shows nothing and the next news are asked for at once; an
// anonymous user gets none within half an hour of closing the window; the
// signed-in user's choice reaches the server only; an answer for a user who
// is no longer signed in is dropped.

#include "support/newsstandin.h"
#include "support/nginxserver.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "common/accounts/authhash.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/scrivosettings.h"
#include "dialogs/news/newsdialog.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "net/localserver/loginstate.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

LoginSession newsdriverSession(const FixtureAccount &account)
{
    return UserRecord(account.login, account.signIn, QString::fromLatin1(md5Hex(account.password)), account.id,
                      account.role, false);
}

const QByteArray kNewsdriverGeneral = "5#<p>obecné</p>";
const QByteArray kNewsdriverTitle = "9#<p>o titulu</p>";

} // namespace

class TestNewsDriver : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<QMainWindow> window;
    QList<QList<int>> m_windows; // the pages of each news window shown

    // Records each news window's pages and closes it (checking the box first
    // when asked).
    ModalAnswerer::Answer closeNews(bool check)
    {
        return [this, check](QWidget *modal) {
            auto *dialog = qobject_cast<NewsDialog *>(modal);
            if (!dialog) {
                qobject_cast<QDialog *>(modal)->reject();
                return;
            }
            QList<int> ids;
            for (const NewsPage &page : dialog->pages())
                ids << page.id;
            m_windows << ids;
            if (check)
                dialog->findChild<QCheckBox *>(QStringLiteral("cbDontShowNextTime"))->setChecked(true);
            dialog->close();
        };
    }

    // Waits until the driver has nothing running and nothing wanted.
    void waitForQuietDriver()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!zt::test::newsRequestPending(window.get()) && !zt::test::newsWindow(window.get())
                                     && zt::test::newsRequestFlags() == 0,
                                 20000);
        QTest::qWait(50);
    }

    void openTitle()
    {
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        setDataRoot(root);
        QString path = root + QStringLiteral("/documents/Novinky/novinky.zt");
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            DocumentRecord record;
            record.name = QStringLiteral("Novinky");
            ScrivoFile document(path, record);
            document.commit();
        }
        QVERIFY(zt::test::openFile(window.get(), path));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
    }

    void init()
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        installFixtureAccounts(*m_standIn);
        installNewsAnswers(*m_standIn, kNewsdriverGeneral, kNewsdriverTitle);
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        setCurrentUser(CurrentLogin());
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        settings()->remove(QStringLiteral("newsCloseAnon"));
        settings()->remove(QStringLiteral("newsShownCnt"));
        m_windows.clear();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        window.reset();
        detachLoginState();
    }

    void generalBeforeTitle()
    {
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::teacher));
        ModalAnswerer answerer(closeNews(false), 20000);
        answerer.setRepeat(true);
        openTitle();
        zt::test::queueShowNews(window.get());
        QTRY_COMPARE_WITH_TIMEOUT(m_windows.size(), 2, 20000);
        QCOMPARE(m_windows, (QList<QList<int>>{{5}, {9}}));
        const QList<WebServiceStandIn::Call> asked = m_standIn->callsOf(QStringLiteral("getNews"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(fieldText(asked.at(0).arguments.value(2)), QString());
        QCOMPARE(fieldText(asked.at(1).arguments.value(2)), QStringLiteral("Novinky/novinky.zt"));
        QCOMPARE(asked.at(1).login, fixture::teacher.login);
        // Signed in: nothing counted on this computer, the choice left to the server.
        QVERIFY(!settings()->contains(QStringLiteral("newsShownCnt")));
        QVERIFY(!settings()->contains(QStringLiteral("newsCloseAnon")));
    }

    void failedRequestAsksForTheNext()
    {
        // The general news end in an error status; the title's are asked for
        // at once and have nothing to show either.
        installNewsAnswers(*m_standIn, kNewsdriverGeneral, "<p>bez čísla</p>");
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        ModalAnswerer answerer(closeNews(false), 20000);
        answerer.setRepeat(true);
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::teacher));
        zt::test::queueShowNews(window.get());
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("getNews")).size(), 1, 20000);
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        openTitle();
        // The title's news are asked for once its page is on screen.
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("getNews")).size(), 2, 20000);
        waitForQuietDriver();
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNews")).size(), 2);
        QVERIFY(m_windows.isEmpty());
    }

    void anonymousQuietHalfHour_data()
    {
        QTest::addColumn<int>("minutesAgo");
        QTest::addColumn<bool>("asked");
        QTest::newRow("10 minutes") << 10 << false;
        QTest::newRow("30 minutes") << 30 << true;
    }
    void anonymousQuietHalfHour()
    {
        QFETCH(int, minutesAgo);
        QFETCH(bool, asked);
        settings()->setValue(QStringLiteral("newsCloseAnon"),
                             QDateTime::currentMSecsSinceEpoch() - qint64(minutesAgo) * 60000);
        ModalAnswerer answerer(closeNews(false), 20000);
        zt::test::queueShowNews(window.get());
        if (asked)
            QTRY_COMPARE_WITH_TIMEOUT(m_windows.size(), 1, 20000);
        waitForQuietDriver();
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNews")).size(), asked ? 1 : 0);
        if (asked) {
            const WebServiceStandIn::Call call = m_standIn->callsOf(QStringLiteral("getNews")).first();
            QCOMPARE(call.arguments.value(3), QByteArray("1"));
            // Closed again just now.
            QVERIFY(settings()->value(QStringLiteral("newsCloseAnon")).toLongLong()
                    > QDateTime::currentMSecsSinceEpoch() - 60000);
        }
    }

    void signedInChoiceGoesToTheServer()
    {
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::teacher));
        ModalAnswerer answerer(closeNews(true), 20000);
        zt::test::queueShowNews(window.get());
        // The teacher's own call: an anonymous closing of the test before may
        // still reach the stand-in after its log was cleared.
        const auto teacherCalls = [this] {
            QList<WebServiceStandIn::Call> calls;
            for (const WebServiceStandIn::Call &call : m_standIn->callsOf(QStringLiteral("updateNews")))
                if (call.login == fixture::teacher.login)
                    calls.append(call);
            return calls;
        };
        QTRY_COMPARE_WITH_TIMEOUT(teacherCalls().size(), 1, 20000);
        const WebServiceStandIn::Call call = teacherCalls().first();
        QCOMPARE(call.arguments.size(), 4);
        // "0" (signed in), the page, "1" (the box checked), "".
        bool ok = true;
        QCOMPARE(call.arguments.at(0), QByteArray("0"));
        QCOMPARE(readInt32(call.arguments.at(1), ok), 5);
        QVERIFY(ok);
        QCOMPARE(call.arguments.at(2), QByteArray("1"));
        QVERIFY(call.arguments.at(3).isEmpty());
        QVERIFY(!settings()->contains(QStringLiteral("newsShownCnt")));
    }

    // Once the start is complete, a new real user gets the general news; the
    // same user again and signing out ask for none.
    void newRealUserAfterStart()
    {
        startDone = true;
        ModalAnswerer answerer(closeNews(false), 20000);
        answerer.setRepeat(true);
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::teacher));
        QTRY_COMPARE_WITH_TIMEOUT(m_windows.size(), 1, 20000);
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::teacher));
        LoginSession anonymous;
        UserRecord::defaultUser(anonymous);
        zt::test::accounts(window.get()).setLoginSession(anonymous);
        waitForQuietDriver();
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNews")).size(), 1);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNews")).first().login, fixture::teacher.login);
        startDone = false;
    }

    void answerForAnotherUserDropped()
    {
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::teacher));
        m_standIn->setFault(WebServiceStandIn::Fault::Delay, 1500);
        ModalAnswerer answerer(closeNews(false), 20000);
        zt::test::queueShowNews(window.get());
        QTRY_COMPARE_WITH_TIMEOUT(m_standIn->callsOf(QStringLiteral("getNews")).size(), 1, 20000);
        QVERIFY(zt::test::newsRequestPending(window.get()));
        zt::test::accounts(window.get()).setLoginSession(newsdriverSession(fixture::secondTeacher));
        waitForQuietDriver();
        QVERIFY(m_windows.isEmpty());
        QCOMPARE(answerer.answered(), 0);
    }
};

ZT_TEST_MAIN(TestNewsDriver)
#include "tst_newsdriver.moc"
