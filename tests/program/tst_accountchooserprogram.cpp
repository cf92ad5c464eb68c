// test-needs: xvfb keyring
// The account chooser at start in a school whose zt.ini names its
// administrator, against the web-service stand-in behind nginx: on a fresh
// computer it lists the school (anonymous use, the administrator, his teachers,
// "Jiný uživatel", the registration and the external sign-in button);
// "Anonymous" signs in under the administrator; "Jiný uživatel"
// brings the name-and-password page, "Zpět" the school again, and Return in
// the password field signs the teacher in. A remembered password fills the
// password dialog of his row until a sign-in through "Jiný uživatel" with his
// name, even one the service refuses, drops it, and his row's menu takes him
// off the list. The registration row and the external sign-in button hand
// their pages to the system's handler; the provider's return to the local
// server with a known user's code signs him in, and an unknown address gets
// the registration form, whose posting signs the new teacher in. In tablet
// mode the chooser comes in the program's frame; with "anonymouslogin=1" it
// does not come at all.

#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"
#include "support/emptydocument.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSettings>
#include <QTcpSocket>
#include <QUrlQuery>

#include <X11/keysym.h>

using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestAccountChooserProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;
    QString m_described;
    QString m_handed; // the addresses the system's handler was given, one a line

    QStringList handed() const
    {
        QFile file(m_handed);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The addresses once there are count of them.
    QStringList waitForHanded(int count)
    {
        QDeadlineTimer deadline(20000);
        while (handed().size() < count && !deadline.hasExpired())
            QThread::msleep(100);
        return handed();
    }

    QStringList front(const QString &line, int timeoutMs = 20000)
    {
        return zt::xtest::ProgramTest::waitForDescribedFront(m_described, line, timeoutMs);
    }
    // One request of the browser to the program's local server, and its
    // whole answer.
    static QByteArray askLocalServer(quint16 port, const QByteArray &request)
    {
        QTcpSocket browser;
        browser.connectToHost(QHostAddress::LocalHost, port);
        if (!browser.waitForConnected(5000))
            return QByteArray("no connection");
        browser.write(request);
        QByteArray answer;
        QDeadlineTimer deadline(30000);
        while (browser.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired())
            if (browser.waitForReadyRead(200))
                answer += browser.readAll();
        return answer + browser.readAll();
    }

    // The external sign-in button clicked and the page it hands to the
    // system's handler, as the browser then asks the provider for it.
    QUrl authorizationPage(XClient &x)
    {
        const int before = handed().size();
        const QRect button = locateOnScreen(QStringLiteral("googleLoginView"));
        if (button.isEmpty() || !zt::xtest::clickOnScreen(x, button.center()))
            return QUrl();
        return QUrl(waitForHanded(before + 1).value(before));
    }

    // The provider's redirect back to the program with the code.
    static QByteArray providerReturns(const QUrl &authorization, const QString &code)
    {
        const QUrlQuery query(authorization);
        const quint16 port =
            quint16(QUrl(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).port());
        return askLocalServer(port, "GET /?state=" + query.queryItemValue(QStringLiteral("state")).toLatin1() + "&code="
                                        + QUrl::toPercentEncoding(code) + " HTTP/1.1\r\nHost: 127.0.0.1:"
                                        + QByteArray::number(port) + "\r\nConnection: close\r\n\r\n");
    }

    // The school's list as the description gives it, below its first row:
    // the administrator, his teachers by the names he sees them under, and
    // the external sign-in button last, a row without text.
    static QString schoolList(const QString &first)
    {
        return QStringLiteral("list:listWidget=%1|%2|%3|%4|Jiný uživatel|Zaregistrovat nového uživatele|")
            .arg(first, zt::test::fixture::admin.signIn, zt::test::fixture::secondTeacher.signIn,
                 zt::test::fixture::teacher.signIn);
    }
    // Whether the window in front comes to show the line.
    bool shows(const QString &line) { return front(line).contains(line); }

    // A click on the row the given number of rows above the external sign-in
    // button (the rows above it are 64 pixels high, 66 with the spacing).
    bool clickRowAboveExternal(XClient &x, int rows)
    {
        const QRect external = locateOnScreen(QStringLiteral("googleLoginView"));
        return !external.isEmpty()
               && zt::xtest::clickOnScreen(x, QPoint(external.center().x(), external.top() - 66 * (rows - 1) - 33));
    }

    // The password dialog of the remembered row below "Anonymous"; its
    // description once its password field has the keyboard.
    QStringList openRememberedRow(XClient &x)
    {
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        if (list.isEmpty() || !zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30 + 66)))
            return {};
        const QStringList lines = front(QStringLiteral("focus=lineEditPasswd"));
        return lines.contains(QStringLiteral("focus=lineEditPasswd")) ? lines : QStringList();
    }

private slots:
    void initTestCase()
    {
        const QByteArray admin = "admin=" + zt::test::fixture::admin.login.toUtf8() + ':'
                                 + zt::md5Hex(zt::test::fixture::admin.password) + "\r\nadmin_login="
                                 + zt::test::fixture::admin.signIn.toUtf8()
                                 + "\r\ntextbookSiteHost=ucebnice.example\r\ngoogleAuthHost=prihlaseni.example\r\n"
                                   "googleClientId=123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com\r\n";
        startService(admin);
        if (QTest::currentTestFailed())
            return;
        m_title = dataStore + QStringLiteral("/documents/vyber/vyber.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        zt::test::writeEmptyDocument(m_title, QStringLiteral("Výběr účtu"));
        zt::xtest::startWithAccountChooser = true;

        // The system's handler: a recording xdg-open before any other.
        const QString bin = zt::test::TestEnv::freshDir(QStringLiteral("handler"));
        m_handed = bin + QStringLiteral("/handed.txt");
        QFile script(bin + QStringLiteral("/xdg-open"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_handed.toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void schoolListAndAnonymousUse()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("anonymous"), m_described));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení")), "no account chooser at start");
        const QString school = schoolList(QStringLiteral("Anonymous"));
        const QStringList listed = front(school);
        QVERIFY2(listed.contains(school), qPrintable(listed.join(QLatin1Char('\n'))));
        QVERIFY2(listed.contains(QStringLiteral("web:googleLoginView=Přihlásit se pomocí Googlu")),
                 qPrintable(listed.join(QLatin1Char('\n'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accountchooser-school.png"));

        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 20)));
        const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), QStringLiteral("Anonymous"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, program, window));
    }

    void otherUserPageBackAndReturn()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("other"), m_described));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");

        // "Jiný uživatel": the list keeps only "Zpět", the login field has the keyboard.
        QVERIFY(clickRowAboveExternal(x, 2));
        QStringList page = front(QStringLiteral("focus=lineEditLogin"));
        QVERIFY2(page.contains(QStringLiteral("list:listWidget=Zpět")), qPrintable(page.join(QLatin1Char('\n'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accountchooser-other.png"));
        // "Zpět": the school again.
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 20)));
        QVERIFY(shows(schoolList(QStringLiteral("Anonymous"))));

        // Again, and Return in the password field signs in.
        QVERIFY(clickRowAboveExternal(x, 2));
        QVERIFY(shows(QStringLiteral("focus=lineEditLogin")));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                              zt::test::fixture::teacher.signIn));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                              zt::test::fixture::teacher.password));
        keys.press(chooser, XK_Return);
        const QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::teacher.login);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, program, window));
    }

    void otherUserPageDropsTheRememberedPassword()
    {
        const zt::test::FixtureAccount &teacher = zt::test::fixture::teacher;
        // Anonymous use under the school's administrator, then him.
        const QString accounts =
            QStringLiteral("list:listWidget=Anonymous|%1|Jiný uživatel|Zaregistrovat nového uživatele|").arg(teacher.signIn);
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        // His row (remembered by the test before), the password with
        // "Zapamatovat", signed in.
        {
            QProcess program;
            QVERIFY(startOnTitle(program, m_title, QStringLiteral("remember"), m_described));
            QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení")), "no account chooser at start");
            QVERIFY2(shows(accounts), "not the remembered accounts");
            QVERIFY(!openRememberedRow(x).isEmpty());
            const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
            keys.type(dialog, teacher.password);
            QVERIFY(clickIndicator(x, QStringLiteral("cbRemember")));
            QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
            QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("user")), teacher.login);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
            QVERIFY(window);
            QVERIFY(closeUnchanged(x, program, window));
        }
        // The dialog of his row offers the remembered password; then
        // "Jiný uživatel" with his name and a mistyped password is refused.
        {
            QProcess program;
            QVERIFY(startOnTitle(program, m_title, QStringLiteral("refused"), m_described));
            const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
            QVERIFY2(chooser, "no account chooser at start");
            const QStringList offered = openRememberedRow(x);
            QVERIFY2(offered.contains(QStringLiteral("edit:lineEditPasswd=") + teacher.password)
                         && offered.contains(QStringLiteral("checked:cbRemember")),
                     qPrintable(offered.join(QLatin1Char('\n'))));
            // The forgotten-password link names his address.
            QVERIFY2(offered.contains(QStringLiteral("<a href=\"https://ucebnice.example/tavik/krnl/reset_passwd.php?"
                                                     "login=petr.ucitel%40skola.cz\">Zapomenuté heslo</a>")),
                     qPrintable(offered.join(QLatin1Char('\n'))));
            QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
            QVERIFY(shows(accounts));
            // From the accounts to the school, then its "Jiný uživatel".
            QVERIFY(clickRowAboveExternal(x, 2));
            // The school's list reached from the accounts starts with "Zpět".
            const QString school = schoolList(QStringLiteral("Zpět"));
            QVERIFY2(shows(school), "not the school's list");
            QVERIFY(clickRowAboveExternal(x, 2));
            QVERIFY(shows(QStringLiteral("focus=lineEditLogin")));
            QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"), teacher.signIn));
            QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                                  QStringLiteral("preklep")));
            keys.press(chooser, XK_Return);
            QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Chyba přihlášení"), QString()));
            QVERIFY(x.requestClose(chooser));
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 0);
        }
        // His row now opens with an empty password, "Zapamatovat" off.
        {
            QProcess program;
            QVERIFY(startOnTitle(program, m_title, QStringLiteral("forgotten"), m_described));
            const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
            QVERIFY2(chooser, "no account chooser at start");
            const QStringList offered = openRememberedRow(x);
            QVERIFY2(offered.contains(QStringLiteral("edit:lineEditPasswd="))
                         && !offered.contains(QStringLiteral("checked:cbRemember")),
                     qPrintable(offered.join(QLatin1Char('\n'))));
            zt::xtest::saveScreenshot(x, QStringLiteral("accountchooser-forgotten.png"));
            QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
            QVERIFY(shows(accounts));
            // "Odstranit účet" from his row's menu takes him off the list.
            const QRect list = locateOnScreen(QStringLiteral("listWidget"));
            QVERIFY(!list.isEmpty());
            QVERIFY(chooseFromContextMenu(x, m_described, QPoint(list.center().x(), list.top() + 30 + 66),
                                          QStringLiteral("Odstranit účet")));
            const QString left = QStringLiteral("list:listWidget=Anonymous|Jiný uživatel|Zaregistrovat nového uživatele|");
            QVERIFY2(shows(left), "still listed");
            QVERIFY(x.requestClose(chooser));
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 0);
        }
    }

    void registrationAndExternalSignIn()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("external"), m_described));
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení")), "no account chooser at start");
        QFile::remove(m_handed);

        // "Zaregistrovat nového uživatele", the row right above the button.
        QVERIFY(clickRowAboveExternal(x, 1));
        QCOMPARE(waitForHanded(1).value(0), QStringLiteral("https://ucebnice.example/tavik/krnl/register.php?regonly"));

        // The button twice before the browser comes back: one hand-over, the
        // same page twice.
        const QUrl authorization = authorizationPage(x);
        QCOMPARE(authorizationPage(x), authorization);
        QCOMPARE(authorization.scheme() + QStringLiteral("://") + authorization.host() + authorization.path(),
                 QStringLiteral("https://prihlaseni.example/o/oauth2/v2/auth"));
        QVERIFY2(authorization.query(QUrl::FullyEncoded)
                     .contains(QLatin1String("&response_type=code&scope=openid%20profile%20email&state=")),
                 qPrintable(authorization.toString()));
        const QUrlQuery query(authorization);
        QCOMPARE(query.queryItemValue(QStringLiteral("client_id")),
                 QStringLiteral("123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com"));
        QCOMPARE(QUrl(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).host(),
                 QStringLiteral("127.0.0.1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("state")).size(), 10);

        // The browser's return from the provider with the code of a known user.
        const QByteArray answer = providerReturns(authorization, zt::test::fixture::knownCode);
        QVERIFY2(answer.contains("Přihlášení úspěšně proběhlo."), answer.constData());
        const QMap<QString, QString> shown = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(shown.value(QStringLiteral("user")), zt::test::fixture::externalTeacher.login);
        QCOMPARE(shown.value(QStringLiteral("userText")), zt::test::fixture::externalTeacher.signIn);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accountchooser-external.png"));
        QVERIFY(closeUnchanged(x, program, window));
    }

    // An address the service does not know: the browser gets the
    // registration form, the chooser stays, and the posted form signs the new
    // teacher in.
    void unknownExternalUserRegisters()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("register"), m_described));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QUrl authorization = authorizationPage(x);
        QVERIFY(authorization.isValid());
        const QByteArray form = providerReturns(authorization, zt::test::fixture::unknownCode);
        QVERIFY2(form.contains("Zaregistrovat se") && form.contains(zt::test::fixture::unknownEmail.toUtf8()),
                 form.constData());
        QVERIFY(shows(QStringLiteral("web:googleLoginView=Přihlásit se pomocí Googlu")));

        standIn->setSelfRegistration(1234, zt::test::fixture::admin.login.toUtf8() + ':'
                                               + zt::md5Hex(zt::test::fixture::admin.password) + ':'
                                               + zt::test::fixture::admin.signIn.toUtf8());
        const QUrlQuery query(authorization);
        const quint16 port =
            quint16(QUrl(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).port());
        const QByteArray body = "reg_state=" + query.queryItemValue(QStringLiteral("state")).toLatin1() + "&email="
                                + QUrl::toPercentEncoding(zt::test::fixture::unknownEmail)
                                + "&name=Nov%C3%A1&surname=U%C4%8Ditelka&role=teacher";
        const QByteArray done = askLocalServer(
            port, "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                      + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        QVERIFY2(done.contains("Registrace proběhla úspěšně."), done.constData());
        const QMap<QString, QString> shown = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(shown.value(QStringLiteral("user")), QStringLiteral("1234"));
        QCOMPARE(shown.value(QStringLiteral("userText")), zt::test::fixture::unknownEmail);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, program, window));
    }

    // In tablet mode the chooser comes in the program's own frame, and works
    // there the same.
    void chooserInTabletMode()
    {
        const QString settingsPath = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
        struct DesktopAgain {
            QString path;
            ~DesktopAgain()
            {
                QSettings user(path, QSettings::IniFormat);
                for (const char *key : {"tabletOpt", "suppressTabletOptDialog"})
                    user.remove(QLatin1String(key));
            }
        } desktopAgain{settingsPath};
        {
            QSettings user(settingsPath, QSettings::IniFormat);
            user.setValue(QStringLiteral("tabletOpt"), 1);
            user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
        }
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("tablet"), m_described));
        const QStringList front = this->front(schoolList(QStringLiteral("Anonymous")));
        zt::xtest::saveScreenshot(x, QStringLiteral("accountchooser-tablet.png"));
        QVERIFY2(front.contains(schoolList(QStringLiteral("Anonymous"))), qPrintable(front.join(QLatin1Char('\n'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("accountchooser-tablet.png"));
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 20)));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("user")), QStringLiteral("Anonymous"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        QVERIFY(closeUnchanged(x, program, window));
    }

    // "anonymouslogin=1" in zt.ini with its administrator: no chooser, the
    // program starts under "Anonymous". (Last: it changes the tree's zt.ini.)
    void anonymousLoginOfZtIniShowsNoChooser()
    {
        QFile ini(QFileInfo(QFileInfo(programPath).absolutePath()).absolutePath() + QStringLiteral("/zt.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("anonymouslogin=1\r\n");
        ini.close();
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("silent"), m_described));
        const QMap<QString, QString> shown = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(shown.value(QStringLiteral("user")), QStringLiteral("Anonymous"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);
        QCOMPARE(x.findWindows(QStringLiteral("Přihlášení")).size(), 0);
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestAccountChooserProgram)
#include "tst_accountchooserprogram.moc"
