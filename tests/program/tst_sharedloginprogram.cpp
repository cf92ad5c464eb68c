// test-needs: xvfb keyring
// The user signed in in one window of the staged program is the user of a
// second window of the same program started afterwards: the teacher signs in
// through the account chooser of the first, and the second starts on another
// title without any chooser, the teacher's name on its user command. After
// the first window has ended, a third start asks who is working again.

#include "support/emptydocument.h"

#include "servicewindow.h"

#include <QDir>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestSharedLoginProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_first;
    QString m_second;

    static QString sharedloginTitle(const QString &store, const QString &name)
    {
        const QString path = store + QStringLiteral("/documents/%1/%1.zt").arg(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        zt::test::writeEmptyDocument(path, name);
        return path;
    }

private slots:
    void initTestCase()
    {
        startService(QByteArray());
        if (QTest::currentTestFailed())
            return;
        m_first = sharedloginTitle(dataStore, QStringLiteral("prvni"));
        m_second = sharedloginTitle(dataStore, QStringLiteral("druhy"));
    }

    void secondWindowTakesTheSignedInUserOver()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess first;
        QString firstDescribed;
        const unsigned long firstWindow =
            startSignedIn(x, keys, first, m_first, zt::test::fixture::teacher, firstDescribed);
        QVERIFY(firstWindow);
        const QString firstProbe = probePath;
        const QString firstCommands = commandsPath;

        // The second start would show the chooser if nobody were signed in.
        zt::xtest::startWithAccountChooser = true;
        QProcess second;
        QString secondDescribed;
        const bool started = startOnTitle(second, m_second, QStringLiteral("second"), secondDescribed);
        zt::xtest::startWithAccountChooser = false;
        QVERIFY(started);
        const QMap<QString, QString> shown = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(shown.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
        const unsigned long secondWindow = x.waitForWindow(QStringLiteral("Quorvane - druhy.zt"), 20000);
        QVERIFY2(secondWindow, "no window of the second title");
        QCOMPARE(waitForDescribedFront(secondDescribed, QStringLiteral("-"), 3000), QStringList{QStringLiteral("-")});
        // Where the user looks: the user command in the menu bar names him,
        // and the user button shows a teacher.
        QCOMPARE(shown.value(QStringLiteral("userText")), zt::test::fixture::teacher.signIn);
        QCOMPARE(shown.value(QStringLiteral("userIcon")), QStringLiteral(":/general/resources/images/teacher.png"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("sharedlogin-second.png"));
        QVERIFY(x.requestClose(secondWindow));
        QVERIFY2(second.waitForFinished(30000), "the second window's program did not end");

        probePath = firstProbe;
        commandsPath = firstCommands;
        QVERIFY(closeUnchanged(x, first, firstWindow));

        // With the first window gone nobody is signed in: the chooser comes.
        zt::xtest::startWithAccountChooser = true;
        QProcess third;
        QString thirdDescribed;
        const bool again = startOnTitle(third, m_second, QStringLiteral("third"), thirdDescribed);
        zt::xtest::startWithAccountChooser = false;
        QVERIFY(again);
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser once the signed-in window has ended");
        QVERIFY(x.requestClose(chooser));
        QVERIFY2(third.waitForFinished(30000), "closing the chooser did not end the program");
    }
};

ZT_TEST_MAIN(TestSharedLoginProgram)
#include "tst_sharedloginprogram.moc"
