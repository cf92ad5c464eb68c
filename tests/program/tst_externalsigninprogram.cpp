// test-needs: xvfb keyring
// The external sign-in in the staged program against the web-service stand-in
// behind nginx: the button in the account chooser "Přihlášení" hands the
// provider's page to the system's browser (a recording xdg-open first in
// PATH), and the test then plays the browser coming back to the program's
// local server. A known user's code shows "Přihlášení úspěšně proběhlo." and
// the window opens with him signed in; an unknown address gets the
// registration form, and the form posted as the browser posts it registers
// the teacher at the service, shows "Registrace proběhla úspěšně." and signs
// him in. His stroke on the page is saved under his new account.

#include "support/localserverfixture.h"

#include "document/scrivofile.h"
#include "net/service/fieldencoding.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QUrl>
#include <QUrlQuery>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The provider's page as the recording browser got it, once it came.
QUrl externalsigninprogramOpened(const QString &handed, int timeoutMs = 20000)
{
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        QFile file(handed);
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.readAll().split('\n');
            for (const QByteArray &line : lines)
                if (line.startsWith("https://"))
                    return QUrl(QString::fromUtf8(line));
        }
        QThread::msleep(100);
    }
    return QUrl();
}

// The body of a server's answer.
QByteArray externalsigninprogramBody(const QByteArray &answer)
{
    const int end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

// The page the browser shows, kept beside the screen pictures for the one who
// looks at a test's run (the browser itself is not on this screen).
void externalsigninprogramKeepPage(const QString &name, const QByteArray &page)
{
    if (qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
        return;
    QFile file(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(page);
}

// The value attribute of the form's field of that name.
QByteArray externalsigninprogramFieldValue(const QByteArray &page, const QByteArray &name)
{
    const QRegularExpression field(QStringLiteral("name=\"%1\"[^>]*value=\"([^\"]*)\"").arg(QString::fromLatin1(name)));
    return field.match(QString::fromUtf8(page)).captured(1).toUtf8();
}

} // namespace

class TestExternalSignInProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    QString m_title;
    QString m_handed;

    // The program started on the title with the chooser; the chooser's
    // button clicked; the provider's page the browser got.
    QUrl startAndClickTheButton(XClient &x, QProcess &program, QString &described)
    {
        QFile::remove(m_handed);
        if (!startOnTitle(program, m_title, QStringLiteral("external"), described))
            return QUrl();
        if (!zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení")))
            return QUrl();
        const QRect button = locateOnScreen(QStringLiteral("googleLoginView"));
        if (button.isEmpty())
            return QUrl();
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("externalsignin-chooser.png"));
        if (!zt::xtest::clickAsAHand(x, button.center()))
            return QUrl();
        return externalsigninprogramOpened(m_handed);
    }

    // The browser's request to the local server, answered once the program
    // has done its part.
    static QByteArray asBrowser(quint16 port, const QByteArray &method, const QByteArray &target,
                                const QByteArray &body = QByteArray())
    {
        QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
            + "\r\nUser-Agent: Mozilla/5.0\r\nAccept: text/html\r\n";
        if (method == "POST")
            request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n";
        return zt::test::askLocalServer(port, request + "\r\n" + body, 30000);
    }

    static quint16 redirectPort(const QUrl &page)
    {
        return quint16(
            QUrl(QUrlQuery(page).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).port());
    }

    static QByteArray stateOf(const QUrl &page)
    {
        return QUrlQuery(page).queryItemValue(QStringLiteral("state")).toLatin1();
    }

private slots:
    void initTestCase()
    {
        startService("googleClientId=123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com\r\n");
        if (QTest::currentTestFailed())
            return;
        // The system's browser: a recording xdg-open before any other.
        const QString bin = TestEnv::freshDir(QStringLiteral("browser"));
        m_handed = bin + QStringLiteral("/handed.txt");
        {
            QFile script(bin + QStringLiteral("/xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_handed.toUtf8() + "'\n");
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        }
        qputenv("PATH", bin.toUtf8() + ':' + qgetenv("PATH"));
        m_title = dataStore + QStringLiteral("/documents/prihlaseni/prihlaseni.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        {
            // One page with a green square that shows where the page lies.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Přihlášení");
            zt::ScrivoFile document(m_title, record);
            QString rectError;
            QVERIFY2(zt::xtest::addRectRow(QSqlDatabase::database(), document.actPageId(), QRect(40, 40, 60, 60),
                                           QStringLiteral("#ff20c040"), QStringLiteral("#ff20c040"), &rectError)
                         != -1,
                     qPrintable(rectError));
            QVERIFY(document.commit());
        }
        zt::xtest::startWithAccountChooser = true;
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    // A user the service knows comes back from the provider with his code.
    void knownUserSignsIn()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        const QUrl page = startAndClickTheButton(x, program, described);
        QVERIFY2(page.isValid(), "the browser got no page");
        QCOMPARE(page.host(), QStringLiteral("accounts.google.com"));
        QCOMPARE(page.path(), QStringLiteral("/o/oauth2/v2/auth"));
        const quint16 port = redirectPort(page);
        QVERIFY(port != 0);
        const QByteArray state = stateOf(page);
        QCOMPARE(state.size(), 10);

        // While the sign-in waits, the browser's tab gets the program's icon.
        const QByteArray icon = asBrowser(port, "GET", "/favicon.ico");
        QVERIFY2(icon.startsWith("HTTP/1.1 200 OK\r\n"), icon.left(300).constData());
        QVERIFY(icon.contains("\r\nContent-Type: image/vnd.microsoft.icon\r\n"));
        const QImage iconPicture = QImage::fromData(externalsigninprogramBody(icon), "ICO");
        const QImage logo(qEnvironmentVariable("ZT_SOURCE_DIR") + QStringLiteral("/mainwindow/images/logo.png"));
        QVERIFY(!logo.isNull());
        QCOMPARE(iconPicture.convertToFormat(QImage::Format_ARGB32), logo.convertToFormat(QImage::Format_ARGB32));

        const QByteArray answer = asBrowser(
            port, "GET", "/?state=" + state + "&code=" + QUrl::toPercentEncoding(zt::test::fixture::knownCode));
        QVERIFY2(answer.startsWith("HTTP/1.1 200 OK\r\n"), answer.left(300).constData());
        const QByteArray shown = externalsigninprogramBody(answer);
        externalsigninprogramKeepPage(QStringLiteral("externalsignin-success.html"), shown);
        QVERIFY2(shown.contains("<title>Přihlášení pomocí Googlu</title>"), shown.constData());
        QVERIFY2(shown.contains("<span style=\"color:green\">Přihlášení úspěšně proběhlo.</span>"
                                "<br>Toto okno můžete zavřít."),
                 shown.constData());

        const QMap<QString, QString> state2 = waitForProbe(QStringLiteral("user"), zt::test::fixture::externalTeacher.login);
        QCOMPARE(state2.value(QStringLiteral("user")), zt::test::fixture::externalTeacher.login);
        // The menu bar names him by his sign-in address.
        QCOMPARE(state2.value(QStringLiteral("userText")), zt::test::fixture::externalTeacher.signIn);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY2(window, "no window after the sign-in");
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Přihlášení")));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("externalsignin-signedin.png"));

        // The same redirect again is a duplicate: the user is signed in already.
        const QByteArray again = externalsigninprogramBody(asBrowser(
            port, "GET", "/?state=" + state + "&code=" + QUrl::toPercentEncoding(zt::test::fixture::knownCode)));
        externalsigninprogramKeepPage(QStringLiteral("externalsignin-duplicate.html"), again);
        QVERIFY2(again.contains("Tento požadavek na přihlášení je duplicitní, přihlášení už proběhlo."),
                 again.constData());
        QVERIFY(closeUnchanged(x, program, window));
    }

    // An address the service does not know: the form, posted as the browser
    // posts it, registers the teacher and signs him in.
    void unknownUserRegisters()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        QProcess program;
        QString described;
        const QUrl page = startAndClickTheButton(x, program, described);
        QVERIFY2(page.isValid(), "the browser got no page");
        const quint16 port = redirectPort(page);
        const QByteArray state = stateOf(page);

        const QByteArray formAnswer = asBrowser(
            port, "GET", "/?state=" + state + "&code=" + QUrl::toPercentEncoding(zt::test::fixture::unknownCode));
        const QByteArray form = externalsigninprogramBody(formAnswer);
        externalsigninprogramKeepPage(QStringLiteral("externalsignin-form.html"), form);
        QVERIFY2(form.contains("<form method=\"post\" action=\"/\" accept-charset=\"UTF-8\">"), form.constData());
        QCOMPARE(externalsigninprogramFieldValue(form, "reg_state"), state);
        QCOMPARE(QString::fromUtf8(externalsigninprogramFieldValue(form, "email")), zt::test::fixture::unknownEmail);
        QVERIFY(form.contains("size=\"30\" value=\"" + zt::test::fixture::unknownEmail.toUtf8() + "\" readonly>"));
        QCOMPARE(QString::fromUtf8(externalsigninprogramFieldValue(form, "name")), zt::test::fixture::unknownGivenName);
        QCOMPARE(QString::fromUtf8(externalsigninprogramFieldValue(form, "surname")),
                 zt::test::fixture::unknownSurname);
        QVERIFY(form.contains("value=\"student\" checked>Student"));
        QVERIFY(form.contains("value=\"teacher\">Učitel"));
        QVERIFY(form.contains("id=\"regbtn\" style=\"font-size:2em\" disabled>&nbsp;Zaregistrovat se&nbsp;"));
        // The chooser waits meanwhile: nobody is signed in yet.
        QVERIFY(x.findWindows(QStringLiteral("Quorvane - ")).isEmpty());

        // The teacher ticks the box, chooses "Učitel" and registers; the
        // browser posts the fields in their order, the plus sign escaped.
        standIn->setSelfRegistration(1234, "reditel01:0123456789abcdef0123456789abcdef:Ředitel");
        const QByteArray body = "reg_state=" + state + "&email="
            + QUrl::toPercentEncoding(zt::test::fixture::unknownEmail) + "&name="
            + QUrl::toPercentEncoding(zt::test::fixture::unknownGivenName) + "&surname="
            + QUrl::toPercentEncoding(zt::test::fixture::unknownSurname) + "&role=teacher";
        const QByteArray done = externalsigninprogramBody(asBrowser(port, "POST", "/", body));
        externalsigninprogramKeepPage(QStringLiteral("externalsignin-registered.html"), done);
        QVERIFY2(done.contains("<span style=\"color:green\">Registrace proběhla úspěšně.</span>"), done.constData());
        const QList<zt::test::WebServiceStandIn::Call> created = standIn->callsOf(QStringLiteral("createAccount"));
        QCOMPARE(created.size(), 1);
        const QList<QByteArray> arguments = created.first().arguments;
        QCOMPARE(arguments.size(), 15);
        QCOMPARE(zt::fieldText(arguments.at(1)), zt::test::fixture::unknownEmail);
        QCOMPARE(zt::fieldText(arguments.at(4)), zt::test::fixture::unknownGivenName);
        QCOMPARE(zt::fieldText(arguments.at(5)), zt::test::fixture::unknownSurname);
        QCOMPARE(zt::fieldText(arguments.at(6)), QStringLiteral("teacher"));

        const QMap<QString, QString> signedIn = waitForProbe(QStringLiteral("user"), QStringLiteral("1234"));
        QCOMPARE(signedIn.value(QStringLiteral("user")), QStringLiteral("1234"));
        // The menu bar names the new teacher by his address, not by the
        // account's number.
        QCOMPARE(signedIn.value(QStringLiteral("userText")), zt::test::fixture::unknownEmail);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY2(window, "no window after the registration");
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Přihlášení")));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("externalsignin-registered.png"));

        // His pen stroke goes into the saved title under his new account.
        const zt::xtest::PageOnScreen shownPage =
            zt::xtest::findPageOnScreen(x, QColor(32, 192, 64), QRect(40, 40, 60, 60));
        QVERIFY2(shownPage.isValid(), "the page is not on the screen");
        command("invoke selectToolById 3");
        ++commandsSent;
        stateNow();
        const QPoint from = shownPage.at(150, 60);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, shownPage.at(400, 90), 25)));
        command("invoke selectToolById 0");
        ++commandsSent;
        stateNow();
        saveNow();
        QVERIFY(closeUnchanged(x, program, window));
        const QList<QVariantMap> strokes = zt::xtest::readRows(
            m_title, QStringLiteral("select created_by from items where type = 'freehand'"));
        QCOMPARE(strokes.size(), 1);
        QCOMPARE(strokes.first().value(QStringLiteral("created_by")).toString(), QStringLiteral("1234"));
    }
};

ZT_TEST_MAIN(TestExternalSignInProgram)
#include "tst_externalsigninprogram.moc"
