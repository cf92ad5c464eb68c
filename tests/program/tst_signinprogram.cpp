// test-needs: xvfb keyring
// Signing in to the staged program against the web-service stand-in behind
// nginx (TLS with the test CA): a fresh settings folder shows the account
// chooser at start; "Jiný uživatel" with a teacher's e-mail and password signs
// him in (his display name, the teacher's icon, his entry in "Vrstvy" and
// that of the author of a note the service shares with him); the
// second process takes him over without asking; the quit signs him out at
// the service; closing the chooser at the next start
// ends the program with code 0.

#include "support/emptydocument.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "net/service/fieldencoding.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestSignInProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;
    QString m_described;

private slots:
    void initTestCase()
    {
        startService();
        if (QTest::currentTestFailed())
            return;
        // A note of a pupil on the title, shared with whoever asks.
        standIn->setAnswer(QStringLiteral("getNoteList"), [](const zt::test::WebServiceStandIn::Call &) {
            using zt::int32Field;
            return zt::encodeFields({zt::encodeFields({int32Field(7), int32Field(0), "zak02", "Žák",
                                                       "prihlaseni/prihlaseni.zt", int32Field(1), "note", "s", "p",
                                                       "st", "n", int32Field(10), int32Field(20), "x", "y"},
                                                      5)},
                                    3);
        });
        m_title = dataStore + QStringLiteral("/documents/prihlaseni/prihlaseni.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        zt::test::writeEmptyDocument(m_title, QStringLiteral("Přihlášení"));
        zt::xtest::startWithAccountChooser = true;
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void signInAsTeacherAndOutAtQuit()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("first"), m_described));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("signin-chooser.png"));

        // "Jiný uživatel" is the first row of a fresh computer's list.
        QVERIFY(signInAsOther(x, keys, chooser, m_described, zt::test::fixture::teacher.signIn,
                              zt::test::fixture::teacher.password));

        QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
        state = stateNow();
        QCOMPARE(state.value(QStringLiteral("userText")), zt::test::fixture::teacher.signIn);
        QCOMPARE(state.value(QStringLiteral("userIcon")), QStringLiteral(":/general/resources/images/teacher.png"));
        // His own entry first, then the note's author once the list has come.
        state = waitForProbe(QStringLiteral("userLayers"), zt::test::fixture::teacher.login + QStringLiteral(",zak02"));
        QCOMPARE(state.value(QStringLiteral("userLayers")), zt::test::fixture::teacher.login + QStringLiteral(",zak02"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("signin-window.png"));

        // A second process of the program takes the signed-in user over and
        // asks nobody.
        {
            const QString firstProbe = probePath;
            const QString firstCommands = commandsPath;
            QProcess second;
            QVERIFY(startOnTitle(second, m_title, QStringLiteral("again"), m_described));
            const QMap<QString, QString> taken = zt::xtest::waitForShownPage(probePath);
            QCOMPARE(taken.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
            QCOMPARE(taken.value(QStringLiteral("userText")), zt::test::fixture::teacher.signIn);
            second.terminate();
            QVERIFY(second.waitForFinished(30000));
            probePath = firstProbe;
            commandsPath = firstCommands;
        }

        // The quit signs him out at the service.
        standIn->clearLog();
        QVERIFY(closeUnchanged(x, program, window));
        const QList<zt::test::WebServiceStandIn::Call> logouts = standIn->callsOf(QStringLiteral("logout"));
        QCOMPARE(logouts.size(), 1);
        QCOMPARE(logouts.first().login, zt::test::fixture::teacher.login);
    }

    // The remembered teacher: signed in with "Zapamatovat", then again with the
    // service answering nothing but errors, offline from the remembered data.
    void rememberedTeacherSignsInOffline()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        for (const bool offline : {false, true}) {
            standIn->setFault(offline ? zt::test::WebServiceStandIn::Fault::Status503
                                      : zt::test::WebServiceStandIn::Fault::None);
            QProcess program;
            QVERIFY(startOnTitle(program, m_title, offline ? QStringLiteral("offline") : QStringLiteral("remember"),
                                 m_described));
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení")), "no account chooser at start");
            // "Anonymous" first (his administrator is known now), then him.
            const QRect list = locateOnScreen(QStringLiteral("listWidget"));
            QVERIFY(!list.isEmpty());
            QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30 + 66)));
            const QStringList front = waitForDescribedFront(m_described, QStringLiteral("focus=lineEditPasswd"));
            QVERIFY2(front.contains(QStringLiteral("focus=lineEditPasswd")), qPrintable(front.join(QLatin1Char('|'))));
            const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
            if (!offline) {
                keys.type(dialog, zt::test::fixture::teacher.password);
                QVERIFY(clickIndicator(x, QStringLiteral("cbRemember")));
            }
            QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
            const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
            QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
            QVERIFY(window);
            QVERIFY(closeUnchanged(x, program, window));
        }
        standIn->setFault(zt::test::WebServiceStandIn::Fault::None);
    }

    void closingTheChooserEndsTheProgram()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("second"), m_described));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        QVERIFY(x.requestClose(chooser));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

ZT_TEST_MAIN(TestSignInProgram)
#include "tst_signinprogram.moc"
