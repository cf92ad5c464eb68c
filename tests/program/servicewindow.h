#pragma once
// Program tests of the window against the web-service stand-in: the stand-in
// with the fixture accounts behind nginx (TLS with the test CA), a program
// tree of the test's own whose zt.ini names that service and whose data store
// holds the test's titles, and the staged program started on a title with a
// fixture account signed in through the account chooser ("Jiný uživatel").

#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "net/service/fieldencoding.h"

#include "programprobe.h"
#include "xwindows.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest/QtTest>

#include <memory>

namespace zt::xtest {

class ServiceWindowTest : public ProgramTest {
protected:
    std::unique_ptr<zt::test::WebServiceStandIn> standIn;
    std::unique_ptr<zt::test::NginxServer> nginx;
    QString programPath; // the tree's zt3
    QString dataStore;   // the data root: titles go below its "documents"

    // The servers and the tree; a failed step fails the running test. The
    // note list of every title is empty unless the test answers it.
    // iniLines: further lines for the tree's zt.ini ("key=value\r\n").
    void startService(const QByteArray &iniLines = QByteArray())
    {
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(standIn->startInOwnThread());
        zt::test::installFixtureAccounts(*standIn);
        standIn->setAnswer(QStringLiteral("getNoteList"),
                           [](const zt::test::WebServiceStandIn::Call &) { return zt::encodeFields({}, 3); });
        nginx.reset(new zt::test::NginxServer(zt::test::TestEnv::freshDir(QStringLiteral("www"))));
        nginx->addServerLines(standIn->nginxLocation());
        QString error;
        QVERIFY2(nginx->start(&error), qPrintable(error));

        dataStore = zt::test::TestEnv::freshDir(QStringLiteral("store"));
        const QString tree = zt::test::TestEnv::freshDir(QStringLiteral("tree"));
        programPath = programTreeWithDataRoot(tree, dataStore);
        QVERIFY(!programPath.isEmpty());
        QFile ini(tree + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("\r\nserviceHost=127.0.0.1:" + QByteArray::number(nginx->port()) + "\r\n" + iniLines);
        ini.close();
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
    }

    // Starts the tree's program on the title with fresh state, command and
    // description files (their folders named after tag); whether it started.
    bool startOnTitle(QProcess &program, const QString &title, const QString &tag, QString &describedPath)
    {
        probePath = zt::test::TestEnv::freshDir(tag + QStringLiteral("-probe")) + QStringLiteral("/state.txt");
        commandsPath = zt::test::TestEnv::freshDir(tag + QStringLiteral("-commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        commandsSent = 0;
        return startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath, programPath);
    }

    // In the account chooser: the login and the password typed into its
    // form, then "Přihlásit"; false when a field or the button did not come.
    bool signInWithForm(XClient &x, Keyboard &keys, unsigned long chooser, const QString &describedPath,
                        const QString &login, const QString &password)
    {
        return typeIntoNamed(x, keys, describedPath, chooser, QStringLiteral("lineEditLogin"), login)
               && typeIntoNamed(x, keys, describedPath, chooser, QStringLiteral("lineEditPasswd"), password)
               && clickNamed(x, QStringLiteral("butLogin"));
    }
    // The same after a click on "Jiný uživatel", the first row of a fresh
    // computer's list.
    bool signInAsOther(XClient &x, Keyboard &keys, unsigned long chooser, const QString &describedPath,
                       const QString &login, const QString &password)
    {
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        return !list.isEmpty() && clickOnScreen(x, QPoint(list.center().x(), list.top() + 30))
               && signInWithForm(x, keys, chooser, describedPath, login, password);
    }

    // Starts the tree's program on the title with fresh state, command and
    // description files and signs the account in through the chooser (an
    // administrator also past the warning that he makes no content); the
    // window once the page shows, or 0 with the test failed.
    unsigned long startSignedIn(XClient &x, Keyboard &keys, QProcess &program, const QString &title,
                                const zt::test::FixtureAccount &account, QString &describedPath)
    {
        unsigned long window = 0;
        const bool chooser = startWithAccountChooser;
        startWithAccountChooser = true;
        [&] {
            probePath = zt::test::TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
            commandsPath = zt::test::TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
            describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
            commandsSent = 0;
            QVERIFY(startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath, programPath));
            const unsigned long accounts = waitForDialog(x, QStringLiteral("Přihlášení"));
            QVERIFY2(accounts, "no account chooser at start");
            QVERIFY(signInAsOther(x, keys, accounts, describedPath, account.signIn, account.password));
            if (account.role == QLatin1String("admin")) {
                const QStringList warned = waitForDescribedFront(describedPath, QStringLiteral("Varování"));
                QVERIFY2(warned.contains(QStringLiteral("Varování")), qPrintable(warned.join(QLatin1Char('|'))));
                QVERIFY(answerDialog(x, keys, QStringLiteral("Varování"), QString()));
            }
            const QMap<QString, QString> shown = waitForShownPage(probePath);
            QCOMPARE(shown.value(QStringLiteral("user")), account.login);
            window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
            QVERIFY2(window, "no window with the title");
        }();
        startWithAccountChooser = chooser;
        return QTest::currentTestFailed() ? 0 : window;
    }
};

} // namespace zt::xtest
