// Solution buttons against the web-service stand-in behind nginx: who asks,
// the document's key, the periods in which a teacher switched the solutions
// off, the answer kept for 20 hours per login, the wait dialog that cancels,
// and failures that let the script run.

#include "support/nginxserver.h"
#include "support/teacherservicefixture.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "net/service/dialogs/service2waitdialog.h"
#include "net/service/service2.h"
#include "net/service/solutionswitches.h"
#include "net/transport/netobj.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString solutionswitchesDocument = QStringLiteral("C:\\Tituly\\Matika 5\\Sešit.ZT");
const QString solutionswitchesKey = QStringLiteral("matika 5/sešit.zt");

QString solutionswitchesAt(qint64 secondsFromNow)
{
    return QDateTime::currentDateTime().addSecs(secondsFromNow).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

class TestSolutionSwitches : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::shared_ptr<TeacherServiceAnswers> m_answers = std::make_shared<TeacherServiceAnswers>();
    QString m_digest;

    SolutionButtonVerdict click(const QString &role = QStringLiteral("student"),
                                const QString &login = fixture::teacher.login,
                                const QString &path = solutionswitchesDocument)
    {
        return solutionButtonVerdict(role, login, m_digest, path, nullptr);
    }
    int asked() const { return m_standIn->callsOf(QStringLiteral("getSolutionSwitches")).size(); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
        installTeacherServiceAnswers(*m_standIn, m_answers);
        m_digest = QString::fromLatin1(md5Hex(fixture::teacher.password));
    }

    void init()
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->clearLog();
        Service2::clearServerDown();
        forgetSolutionSwitchesForTest();
        setSolutionSwitchClockOffsetForTest(0);
        m_answers->solutionSwitches.clear();
    }

    void keyOfTheDocument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("Windows path") << solutionswitchesDocument << solutionswitchesKey;
        QTest::newRow("Linux path") << "/home/ucitel/Tituly/Fyzika/Test.zt" << "fyzika/test.zt";
        QTest::newRow("one slash") << "Fyzika/Test.zt" << "fyzika/test.zt";
        QTest::newRow("a slash first only") << "/Test.zt" << "";
        QTest::newRow("no slash") << "Test.zt" << "";
    }
    void keyOfTheDocument()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(solutionSwitchKey(path), key);
    }

    void periods_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("off");
        const QString now = QStringLiteral("2026-03-10 10:00:00");
        QTest::newRow("no entry") << "" << "" << "" << false;
        QTest::newRow("open both ways") << "S" << "" << "" << true;
        QTest::newRow("started, no end") << "S" << "2026-03-01 08:00:00" << "" << true;
        QTest::newRow("starts later") << "S" << "2026-03-10 10:00:01" << "" << false;
        QTest::newRow("starts now") << "S" << now << "" << true;
        QTest::newRow("ends now") << "S" << "" << now << true;
        QTest::newRow("ended") << "S" << "2026-03-01 08:00:00" << "2026-03-10 09:59:59" << false;
        QTest::newRow("another kind") << "X" << "" << "" << false;
    }
    void periods()
    {
        QFETCH(QString, kind);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, off);
        QCOMPARE(solutionSwitchedOff(SolutionSwitch{kind, start, end}, QStringLiteral("2026-03-10 10:00:00")), off);
    }

    // Only a teacher's or a student's real login asks.
    void whoAsks_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("calls");
        QTest::newRow("student") << "student" << fixture::teacher.login << solutionswitchesDocument
                                 << int(SolutionButtonVerdict::SwitchedOff) << 1;
        QTest::newRow("teacher") << "teacher" << fixture::teacher.login << solutionswitchesDocument
                                 << int(SolutionButtonVerdict::SwitchedOff) << 1;
        QTest::newRow("administrator") << "admin" << fixture::teacher.login << solutionswitchesDocument
                                       << int(SolutionButtonVerdict::Run) << 0;
        QTest::newRow("anonymous") << "student" << "Anonymous" << solutionswitchesDocument
                                   << int(SolutionButtonVerdict::Run) << 0;
        QTest::newRow("nobody") << "student" << "" << solutionswitchesDocument << int(SolutionButtonVerdict::Run) << 0;
        QTest::newRow("a path without a key") << "student" << fixture::teacher.login << "Sešit.zt"
                                              << int(SolutionButtonVerdict::Run) << 0;
    }
    void whoAsks()
    {
        QFETCH(QString, role);
        QFETCH(QString, login);
        QFETCH(QString, path);
        QFETCH(int, verdict);
        QFETCH(int, calls);
        m_answers->solutionSwitches.insert(solutionswitchesKey, SolutionSwitch{QStringLiteral("S"), {}, {}});
        QCOMPARE(int(click(role, login, path)), verdict);
        QCOMPARE(asked(), calls);
        if (calls)
            QCOMPARE(m_standIn->callsOf(QStringLiteral("getSolutionSwitches")).first().login, fixture::teacher.login);
    }

    // The entry of the document counts, by today's time; the answer is kept
    // for the login for 20 hours.
    void answerKeptForTwentyHours()
    {
        m_answers->solutionSwitches.insert(QStringLiteral("jiny/titul.zt"), SolutionSwitch{QStringLiteral("S"), {}, {}});
        m_answers->solutionSwitches.insert(
            solutionswitchesKey, SolutionSwitch{QStringLiteral("S"), solutionswitchesAt(-3 * 86400), solutionswitchesAt(-2 * 86400)});
        QCOMPARE(click(), SolutionButtonVerdict::Run);
        QCOMPARE(asked(), 1);
        // The teacher switches it off now: the kept answer still holds.
        m_answers->solutionSwitches.insert(solutionswitchesKey, SolutionSwitch{QStringLiteral("S"), {}, {}});
        setSolutionSwitchClockOffsetForTest(qint64(19) * 3600 * 1000);
        QCOMPARE(click(), SolutionButtonVerdict::Run);
        QCOMPARE(asked(), 1);
        // Another login asks for itself.
        QCOMPARE(solutionButtonVerdict(QStringLiteral("student"), fixture::pupil.login,
                                       QString::fromLatin1(md5Hex(fixture::pupil.password)), solutionswitchesDocument,
                                       nullptr),
                 SolutionButtonVerdict::SwitchedOff);
        QCOMPARE(asked(), 2);
        // After 20 hours the first login asks again.
        setSolutionSwitchClockOffsetForTest(qint64(20) * 3600 * 1000 + 1000);
        QCOMPARE(click(), SolutionButtonVerdict::SwitchedOff);
        QCOMPARE(asked(), 3);
    }

    // A silent service brings the wait dialog after 5 s; "Zrušit akci" runs
    // nothing and keeps nothing.
    void cancelledWaitRunsNothing()
    {
        m_answers->solutionSwitches.insert(solutionswitchesKey, SolutionSwitch{QStringLiteral("S"), {}, {}});
        m_standIn->setFault(WebServiceStandIn::Fault::NoAnswer);
        NetObj::setTransferTimeoutForTest(20000);
        QString text;
        QString button;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *wait = qobject_cast<Service2WaitDialog *>(modal)) {
                    text = wait->labelWhat->text();
                    button = wait->butCancel->text();
                    wait->butCancel->click();
                } else {
                    modal->close();
                }
            },
            15000);
        const SolutionButtonVerdict verdict = click();
        NetObj::setTransferTimeoutForTest(1500);
        QCOMPARE(verdict, SolutionButtonVerdict::Cancelled);
        QCOMPARE(text, QStringLiteral("Čekáme na informaci, jestli řešení učitel dočasně nevypnul."));
        QCOMPARE(button, QStringLiteral("Zrušit akci"));
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        QCOMPARE(click(), SolutionButtonVerdict::SwitchedOff);
    }

    // Whatever else goes wrong, the script runs, and the next click asks again.
    void failuresRunTheScript_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("no answer") << int(WebServiceStandIn::Fault::NoAnswer);
        QTest::newRow("error status") << int(WebServiceStandIn::Fault::ErrorStatus);
        QTest::newRow("503") << int(WebServiceStandIn::Fault::Status503);
        QTest::newRow("HTML page") << int(WebServiceStandIn::Fault::HtmlPage);
    }
    void failuresRunTheScript()
    {
        QFETCH(int, fault);
        m_answers->solutionSwitches.insert(solutionswitchesKey, SolutionSwitch{QStringLiteral("S"), {}, {}});
        m_standIn->setFault(WebServiceStandIn::Fault(fault));
        QCOMPARE(click(), SolutionButtonVerdict::Run);
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        Service2::clearServerDown();
        QCOMPARE(click(), SolutionButtonVerdict::SwitchedOff);
    }

    void replyReadBack()
    {
        QHash<QString, SolutionSwitch> table;
        table.insert(QStringLiteral("a/b.zt"), SolutionSwitch{QStringLiteral("S"), QStringLiteral("2026-01-01 00:00:00"), {}});
        table.insert(QStringLiteral("č/ř.zt"), SolutionSwitch{QStringLiteral("X"), {}, QStringLiteral("2026-02-01 00:00:00")});
        const QHash<QString, SolutionSwitch> read = parseSolutionSwitches(encodeSolutionSwitches(table));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.value(QStringLiteral("a/b.zt")).start, QStringLiteral("2026-01-01 00:00:00"));
        QCOMPARE(read.value(QStringLiteral("č/ř.zt")).kind, QStringLiteral("X"));
        QCOMPARE(read.value(QStringLiteral("č/ř.zt")).end, QStringLiteral("2026-02-01 00:00:00"));
        QVERIFY(parseSolutionSwitches(QByteArray("garbage")).isEmpty());
    }
};

ZT_TEST_MAIN(TestSolutionSwitches)
#include "tst_solutionswitches.moc"
