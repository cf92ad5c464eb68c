// test-needs: xvfb keyring
// Accounts for the people of the school directory in the staged program:
// slapd (LDAPS with the test CA) holds four people, one of whom already has
// an account at the web-service stand-in behind nginx and one of whom has no
// mail. The administrator signs in through the account chooser, opens
// "LDAP...", sees three rows of which one is "Už založen", ticks the two new
// ones (one as "teacher") and creates them with random passwords; the list of
// passwords shows both, the rows show "Už založen", the stand-in holds both
// accounts with their roles and the digests of the listed passwords, and the
// new teacher then signs in with his listed password.

#include "support/emptydocument.h"
#include "support/ldapaccountsfixture.h"
#include "support/nginxserver.h"
#include "support/slapdserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "common/accounts/authhash.h"

#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <X11/keysym.h>

#include <memory>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestLdapProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT
    std::unique_ptr<zt::test::LdapAccountsFixture> m_accounts;
    zt::test::SlapdServer m_slapd;
    QString m_title;
    QString m_described;

    // The description of the window in front once a line equals text.
    QStringList front(const QString &text)
    {
        return waitForDescribedFront(m_described, text);
    }

    // "Jiný uživatel" in the chooser, wherever the remembered accounts put it,
    // then the login and password typed and "Přihlásit".
    bool signInAs(XClient &x, Keyboard &keys, const QString &login, const QString &password)
    {
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        if (!chooser)
            return false;
        // "Jiný uživatel": the rows above it differ in height (accounts, an
        // administrator's list), but the external sign-in row right below
        // "Zaregistrovat nového uživatele" has a widget of its own, and both
        // rows above it are of the fixed 64-pixel kind (66 with the spacing).
        // With an administrator remembered it first opens his list, which
        // ends with the same rows again.
        bool form = false;
        for (int step = 0; step < 3 && !form; ++step) {
            const QRect external = locateOnScreen(QStringLiteral("googleLoginView"));
            if (external.isEmpty())
                return false;
            if (!zt::xtest::clickOnScreen(x, QPoint(external.center().x(), external.top() - 66 - 33)))
                return false;
            form = front(QStringLiteral("focus=lineEditLogin")).contains(QStringLiteral("focus=lineEditLogin"));
        }
        if (!form)
            return false;
        return signInWithForm(x, keys, chooser, m_described, login, password);
    }

private slots:
    void initTestCase()
    {
        startService("ldapHost=127.0.0.1\r\n");
        if (QTest::currentTestFailed())
            return;
        m_accounts.reset(new zt::test::LdapAccountsFixture(*standIn));
        // The fixture's four people over LDAPS; the program finds the ports
        // and the test CA in its environment.
        QString error;
        QVERIFY2(m_slapd.start(&error), qPrintable(error));
        m_slapd.usePorts();
        m_title = dataStore + QStringLiteral("/documents/adresar/adresar.zt");
        QDir().mkpath(QFileInfo(m_title).absolutePath());
        zt::test::writeEmptyDocument(m_title, QStringLiteral("Adresář"));
        zt::xtest::startWithAccountChooser = true;
    }

    void cleanupTestCase() { zt::xtest::startWithAccountChooser = false; }

    void administratorCreatesAccountsForTheDirectory()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QVERIFY(startOnTitle(program, m_title, QStringLiteral("admin"), m_described));
        QVERIFY(signInAs(x, keys, zt::test::fixture::admin.signIn, zt::test::fixture::admin.password));
        // The note for administrators after their sign-in.
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Varování")));
        QStringList lines = front(QStringLiteral("Varování"));
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("Jste přihlášen jako administrátor.")), qPrintable(lines.join('|')));
        x.tapKey(XK_Return);
        QMap<QString, QString> state = zt::xtest::waitForShownPage(probePath);
        QCOMPARE(state.value(QStringLiteral("user")), zt::test::fixture::admin.login);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - "), 20000);
        QVERIFY(window);

        // "LDAP...": the directory asks for credentials (no Kerberos ticket
        // here); over LDAPS without the warning.
        command("invoke on_actionLDAP_triggered");
        const unsigned long credentials = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení do LDAPu"));
        QVERIFY2(credentials, "no credentials dialog");
        lines = front(QStringLiteral("Přihlášení do LDAPu"));
        QVERIFY(!lines.contains(QStringLiteral("Varování: Zadané údaje budou poslány po síti nezašifrované.")));
        QVERIFY(typeIntoNamed(x, keys, m_described, credentials, QStringLiteral("login"),
                              zt::test::SlapdServer::rootDn()));
        QVERIFY(typeIntoNamed(x, keys, m_described, credentials, QStringLiteral("password"),
                              zt::test::SlapdServer::rootPassword()));
        zt::xtest::saveScreenshot(x, QStringLiteral("ldap-credentials.png"));
        // Return in the password field signs in with what was typed.
        keys.press(credentials, XK_Return);

        // Three rows (the person without mail is left out); Petr Učitel has
        // an account already and no check box.
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("LDAP")));
        lines = front(QStringLiteral("table:tvLDAP=3x7 pictures=0"));
        QVERIFY2(lines.contains(QStringLiteral("table:tvLDAP=3x7 pictures=0")), qPrintable(lines.join('|')));
        QVERIFY(!locateOnScreen(QStringLiteral("cbCreate_0")).isEmpty());
        QVERIFY(!locateOnScreen(QStringLiteral("cbCreate_1")).isEmpty());
        QVERIFY(locateOnScreen(QStringLiteral("cbCreate_2"), 2000).isEmpty());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("ldap-rows.png"));

        // Both new ones ticked, Jan Dvořák as a teacher.
        QVERIFY(clickIndicator(x, QStringLiteral("cbCreate_0")));
        QVERIFY(clickIndicator(x, QStringLiteral("cbCreate_1")));
        QVERIFY(clickNamed(x, QStringLiteral("cbRole_1")));
        lines = front(QStringLiteral("list-open"));
        QVERIFY2(lines.contains(QStringLiteral("list-open")), qPrintable(lines.join('|')));
        x.tapKey(XK_Down);
        x.tapKey(XK_Return);
        lines = front(QStringLiteral("combo:cbRole_1=teacher"));
        QVERIFY2(lines.contains(QStringLiteral("combo:cbRole_1=teacher")), qPrintable(lines.join('|')));
        QVERIFY(clickNamed(x, QStringLiteral("butLDAP")));

        // The random choice is the one offered; OK creates both.
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Založit účty")));
        lines = front(QStringLiteral("Budou založeny 2 účty."));
        QVERIFY2(lines.contains(QStringLiteral("Náhodné heslo pro každý účet")), qPrintable(lines.join('|')));
        QVERIFY(!lines.contains(QStringLiteral(
            "Varování: takové heslo lze snadno uhodnout. Ať si ho uživatelé hned po prvním přihlášení změní.")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Účty založeny")));
        lines = front(QStringLiteral("Byly úspěšně založeny 2 účty."));
        QVERIFY2(lines.contains(QStringLiteral("Byly úspěšně založeny 2 účty.")), qPrintable(lines.join('|')));
        x.tapKey(XK_Return);

        // The list of passwords: both accounts, once.
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Hesla nových účtů")));
        lines = front(QStringLiteral("Hesla se zobrazují jen nyní. Vytiskněte si je, nebo si je opište."));
        const QStringList rows =
            describedValue(lines, QStringLiteral("cells:twPasswords=")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 2);
        QMap<QString, QString> passwords;
        for (const QString &row : rows)
            passwords.insert(row.section(QLatin1Char(';'), 1, 1), row.section(QLatin1Char(';'), 2, 2));
        QCOMPARE(passwords.keys(),
                 (QStringList{QStringLiteral("alena.novakova@skola.cz"), QStringLiteral("jan.dvorak@skola.cz")}));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("ldap-passwords.png"));
        QVERIFY(clickNamed(x, QStringLiteral("butClose")));
        lines = front(QStringLiteral("Hesla už nebude možné znovu zobrazit. Zavřít?"));
        QVERIFY2(lines.contains(QStringLiteral("Hesla už nebude možné znovu zobrazit. Zavřít?")),
                 qPrintable(lines.join('|')));
        x.tapKey(XK_Return);

        // Back in the table: both rows are created now.
        lines = front(QStringLiteral("LDAP"));
        QVERIFY(locateOnScreen(QStringLiteral("cbCreate_0"), 2000).isEmpty());
        QVERIFY(locateOnScreen(QStringLiteral("cbCreate_1"), 2000).isEmpty());
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("ldap-created.png"));

        // The stand-in holds them with their roles and the listed passwords' digests.
        const QList<zt::test::CreatedAccount> created = m_accounts->created();
        QCOMPARE(created.size(), 2);
        for (const zt::test::CreatedAccount &account : created) {
            QVERIFY(passwords.contains(account.login));
            QCOMPARE(account.digest, QString::fromLatin1(zt::md5Hex(passwords.value(account.login))));
            QCOMPARE(account.admin, zt::test::fixture::admin.login);
            QCOMPARE(account.role, account.login.startsWith(QLatin1String("jan.")) ? QStringLiteral("teacher")
                                                                                    : QStringLiteral("student"));
        }
        QVERIFY(clickNamed(x, QStringLiteral("butClose")));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("LDAP")));

        // Signed out, the new teacher signs in with his listed password.
        m_accounts->admitCreated();
        command("invoke on_actionLogout_triggered");
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Odhlášení")));
        lines = front(QStringLiteral("Odhlášení"));
        x.tapKey(XK_Return);
        QVERIFY(signInAs(x, keys, QStringLiteral("jan.dvorak@skola.cz"), passwords.value(QStringLiteral("jan.dvorak@skola.cz"))));
        state = stateWhen([](const QMap<QString, QString> &s) {
            return s.value(QStringLiteral("user")) == QLatin1String("jan.dvorak@skola.cz");
        });
        QCOMPARE(state.value(QStringLiteral("user")), QStringLiteral("jan.dvorak@skola.cz"));
        QCOMPARE(state.value(QStringLiteral("userIcon")), QStringLiteral(":/general/resources/images/teacher.png"));
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestLdapProgram)
#include "tst_ldapprogram.moc"
