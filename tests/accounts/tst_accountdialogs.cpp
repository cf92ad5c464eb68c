// test-needs: keyring
// The account dialogs against the web-service stand-in behind nginx: the
// password change and creation with their result codes, the zt.ini
// administrator's entry, the account data with its required fields and
// masks, the user menu's buttons by role, and the forms. The main window is a
// recorder.

#include "support/accountcallsstandin.h"
#include "support/messageboxrecorder.h"
#include "support/nginxserver.h"
#include "support/recordingaccountshost.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/accountforms.h"
#include "accounts/dialogs/changepasswd.h"
#include "accounts/dialogs/ldapusermanform.h"
#include "accounts/dialogs/loginforms.h"
#include "accounts/dialogs/sharesettings.h"
#include "accounts/dialogs/updateaccount.h"
#include "accounts/dialogs/usermenudialog.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "common/dialogs/helppagehook.h"
#include "config/currentlogin.h"
#include "net/service/dialogs/service2waitdialog.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutexLocker>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Makes the session that a signed-in fixture account would have. An account without a password
// gets the digest of a text built from its login, so that it differs per account and is not the
// digest of an empty password; noPassword marks the case.
LoginSession accountdialogsSession(const FixtureAccount &account)
{
    const QString digest = QString::fromLatin1(
        md5Hex(account.password.isEmpty() ? QStringLiteral("nikdo-nezna-") + account.login : account.password));
    LoginSession session(account.login, account.signIn, digest, account.id, account.role, false);
    session.noPassword = account.password.isEmpty();
    return session;
}

// The immutable attribute: a file root cannot open for writing either.
bool accountdialogsSetImmutable(const QString &path, bool on)
{
    // Exit code 0 counts as success. Setting the attribute needs root rights and a file system
    // that knows it, and whoever sets it must clear it again, or zt.ini cannot be rewritten by the
    // next init().
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

// Session digests and decoded call arguments are QString while md5Hex() gives bytes, so expected
// values go through here.
QString accountdialogsMd5(const QString &text)
{
    return QString::fromLatin1(md5Hex(text));
}

// Receives the portal pages the user menu opens.
class PortalCatcher : public QObject {
    Q_OBJECT
public:
    // In the order of opening, which the portal test compares.
    QList<QUrl> urls;
public slots:
    // Looked up by its name through setUrlHandler(), so it has to stay a slot called "open".
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// The servers are started once and shared by all tests, while init() puts the accounts, the log,
// zt.ini, the host and the process-wide settings back before each one. A test may therefore change
// any of these freely, but must itself restore what init() does not touch, such as the transfer
// timeout or the immutable attribute.
class TestAccountDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    // Its port is known once it runs and goes into each zt.ini that has to lead to the service.
    std::unique_ptr<NginxServer> m_nginx;
    // Works on *m_standIn and is declared after it, so it is destroyed first. It is made anew for
    // each test.
    std::unique_ptr<AccountCallsStandIn> m_calls;
    // Registered by address for the whole run; init() assigns a new value to it rather than
    // replacing the object, so the address stays valid.
    RecordingAccountsHost m_host;

    // Types the passwords and presses OK; the message boxes' titles and texts.
    QStringList changePassword(ChangePasswd &dialog, const QString &oldPassword, const QString &newPassword,
                               const QString &again)
    {
        dialog.widgets().oldPasswd->setText(oldPassword);
        dialog.widgets().newPasswd->setText(newPassword);
        dialog.widgets().newPasswd2->setText(again);
        QStringList seen;
        // The click on OK does not return while a message box is open, so the answerer must exist
        // before the click. Each box adds two entries, title and then text: a change that ends
        // with two boxes gives four strings.
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen << box->windowTitle() << box->text();
                box->accept();
            }
        });
        // One press of OK may raise more than one box, as when the service accepts the change but
        // zt.ini cannot be written.
        answerer.setRepeat(true);
        dialog.widgets().butOK->click();
        return seen;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        // Milliseconds. The test of the wait dialog raises this value and puts it back.
        NetObj::setTransferTimeoutForTest(1500);
        setAccountsHost(&m_host);
    }

    void init()
    {
        // Written before any client call, because serviceHost is what leads the program to the
        // server started for this run.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        installFixtureAccounts(*m_standIn);
        m_calls.reset(new AccountCallsStandIn(*m_standIn));
        // Cleared after the accounts are installed, so that the tests can count requests from
        // zero.
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // The next lines clear state that lives for the whole process. Without them a server
        // marked as down or an account remembered in one test would change the course of the next.
        Service2::clearServerDown();
        resetRememberedAccountsForTest();
        setCurrentUser(CurrentLogin());
        // Tests begin without administrator rights; those that change the entry in zt.ini switch
        // them on with 1.
        setElevationOverrideForTest(0);
        // A fresh host also sets the published counter back to 0, which the tests compare with
        // exact numbers.
        m_host = RecordingAccountsHost();
        // The teacher is the default user; a test that needs another one replaces the session
        // before it makes its dialog.
        m_host.session = accountdialogsSession(fixture::teacher);
    }

    void cleanupTestCase()
    {
        // The host is a member of this object, so the program must let go of its address before
        // the object is destroyed.
        setAccountsHost(nullptr);
        setElevationOverrideForTest(-1);
    }

    // --- forms ---------------------------------------------------------------

    void formsKeepTheirRules()
    {
        // The form classes only need a bare QDialog to fill, so this test needs neither a session
        // nor the service.
        QDialog details;
        AdminToolUsForm us;
        us.setupUi(&details);
        QCOMPARE(details.objectName(), QStringLiteral("AdminToolUs"));
        const QList<QLineEdit *> fields = details.findChildren<QLineEdit *>();
        // A field added to the form must be counted here; the loop then checks that it is
        // read-only as well.
        QCOMPARE(fields.size(), 14);
        for (QLineEdit *field : fields)
            QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
        details.show();
        // The test connects nothing, so the closing has to come from setupUi() itself.
        us.butClose->click();
        QVERIFY(!details.isVisible());

        QDialog passwords;
        ChangePasswdForm change;
        change.setupUi(&passwords);
        for (QLineEdit *field : {change.oldPasswd, change.newPasswd, change.newPasswd2})
            QCOMPARE(field->echoMode(), QLineEdit::Password);

        QDialog data;
        UpdateAccountForm account;
        account.setupUi(&data);
        // The required fields are still empty, so OK starts disabled.
        QVERIFY(!account.butOK->isEnabled());
        // Typed key by key, because a validator acts on keyboard input and not on setText(). Of
        // "12a3456" the letter is refused and the sixth digit no longer fits, which leaves
        // "12345".
        QTest::keyClicks(account.leAddrPostCode, QStringLiteral("12a3456"));
        QCOMPARE(account.leAddrPostCode->text(), QStringLiteral("12345"));
        // The plus sign and the space are dropped and the field is full after nine digits, so the
        // typed country code counts towards them.
        QTest::keyClicks(account.lePhone, QStringLiteral("+420 603123456789"));
        QCOMPARE(account.lePhone->text(), QStringLiteral("420603123"));
    }

    // Return typed in a field of these forms presses OK with what was typed,
    // never the cancel button before it in the row.
    void returnInAFieldPressesOK_data()
    {
        // The first column selects the form to set up, the second the object name of the field to
        // type in.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("field");
        QTest::newRow("password") << QStringLiteral("ChangePasswd") << QStringLiteral("newPasswd2");
        QTest::newRow("account data") << QStringLiteral("UpdateAccount") << QStringLiteral("leAddrCity");
        QTest::newRow("directory sign-in") << QStringLiteral("LDAPLogin") << QStringLiteral("password");
        QTest::newRow("new accounts") << QStringLiteral("LDAPUserMan") << QStringLiteral("suffix");
    }
    void returnInAFieldPressesOK()
    {
        QFETCH(QString, form);
        QFETCH(QString, field);
        // All four form objects exist, but one of them is set up. The check of account.butOK below
        // depends on that pointer being null when another form was chosen.
        QDialog dialog;
        ChangePasswdForm change;
        UpdateAccountForm account;
        LDAPLoginForm directory;
        LDAPUserManForm accounts;
        if (form == QLatin1String("ChangePasswd"))
            change.setupUi(&dialog);
        else if (form == QLatin1String("UpdateAccount"))
            account.setupUi(&dialog);
        else if (form == QLatin1String("LDAPLogin"))
            directory.setupUi(&dialog);
        else
            accounts.setupUi(&dialog);
        // The account data's OK waits for its required fields.
        if (account.butOK)
            account.butOK->setEnabled(true);
        // Found by object name, so the same steps serve all four forms; renaming the button or a
        // field in a form breaks this lookup.
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("butOK"));
        auto *typed = dialog.findChild<QLineEdit *>(field);
        QVERIFY(ok && typed);
        int pressed = 0;
        connect(ok, &QPushButton::clicked, &dialog, [&pressed] { ++pressed; });
        dialog.show();
        // Focus and key events are dependable once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        typed->setFocus();
        QTest::keyClicks(typed, QStringLiteral("12345"));
        // QDialog gives Return to its default button. Where no default is set, the first
        // auto-default button takes it, and that could be the cancel button.
        QTest::keyClick(typed, Qt::Key_Return);
        // Exactly one press: a second connection from the field to the button would show up here
        // as 2.
        QCOMPARE(pressed, 1);
        // The directory sign-in form connects OK to accept() by itself. In the other three the
        // button alone closes nothing, so the dialog must still be visible.
        if (form == QLatin1String("LDAPLogin"))
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        else
            QVERIFY(dialog.isVisible());
    }

    // --- password ------------------------------------------------------------

    void differentNewPasswordsSendNothing()
    {
        // False selects changing an existing password, true in other tests selects creating the
        // first one.
        ChangePasswd dialog(false, nullptr);
        const QStringList seen = changePassword(dialog, fixture::teacher.password, QStringLiteral("nove1"),
                                                QStringLiteral("nove2"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Kontrola zadání hesla"),
                                    QStringLiteral("Hesla zadaná do políček \"Nové heslo:\" a \"Nové heslo pro "
                                                   "kontrolu:\" se liší.")}));
        // Not even the echo that precedes a change goes out, so the two entries are compared
        // before the network is used.
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    // Follows one successful change through the places that hold the digest: the call to the
    // service, the session, the remembered account, and finally the service's own sign-in.
    void changeTakesTheNewDigestEverywhere()
    {
        {
            // The inner block ends the lock before the dialog runs. The change also updates the
            // remembered account, and code that takes this lock would wait for as long as the test
            // held it.
            QMutexLocker lock(&rememberedAccountsLock());
            loadRememberedAccounts();
            // Remembered with the old digest and saved, so that the later comparison with the new
            // digest proves an update.
            RememberedAccount *account =
                rememberAccount(fixture::teacher.id, 'T', fixture::teacher.login.toUtf8(),
                                fixture::teacher.signIn.toUtf8(), md5Hex(fixture::teacher.password));
            QVERIFY(account);
            QVERIFY(RememberedAccount::save(*account));
        }
        const QString newPassword = QStringLiteral("Nove-heslo-7");
        ChangePasswd dialog(false, nullptr);
        QVERIFY(!dialog.createMode());
        const QStringList seen = changePassword(dialog, fixture::teacher.password, newPassword, newPassword);
        QCOMPARE(seen, (QStringList{QStringLiteral("Úspěšně změněno"), QStringLiteral("Heslo bylo úspěšně změněno.")}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QList<WebServiceStandIn::Call> calls = m_standIn->calls();
        // The order is fixed: an echo without a login first, then the change under the teacher's
        // login. The arguments are digests, the old one at index 0 and the new one at index 1.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).operation, QStringLiteral("echo"));
        QVERIFY(calls.at(0).login.isEmpty());
        QCOMPARE(calls.at(1).operation, QStringLiteral("changePasswd"));
        QCOMPARE(calls.at(1).login, fixture::teacher.login);
        QCOMPARE(fieldText(calls.at(1).arguments.value(0)), accountdialogsMd5(fixture::teacher.password));
        QCOMPARE(fieldText(calls.at(1).arguments.value(1)), accountdialogsMd5(newPassword));

        QCOMPARE(m_host.session.passwd, accountdialogsMd5(newPassword));
        // One change is announced once; the counter began at 0 in init().
        QCOMPARE(m_host.published, 1);
        {
            QMutexLocker lock(&rememberedAccountsLock());
            // Looked up again rather than kept from above, since the pointer was obtained under a
            // lock that has been released meanwhile.
            const RememberedAccount *account = findRememberedAccountByLogin(fixture::teacher.login.toUtf8());
            QVERIFY(account);
            QCOMPARE(account->passwordDigest, md5Hex(newPassword));
        }
        // The service now takes the new password and refuses the old one.
        const QString wait = QStringLiteral("…");
        // An echo is enough for this check: sent with a login and a digest it has to pass the
        // sign-in first, unlike the anonymous echo of the dialog.
        Service2 withNew;
        withNew.calls.append(Service2::op_echo());
        QVERIFY(withNew.startAndWait(accountdialogsMd5(newPassword), fixture::teacher.login, 5000, &wait, nullptr,
                                     nullptr, nullptr));
        Service2 withOld;
        withOld.calls.append(Service2::op_echo());
        QVERIFY(!withOld.startAndWait(accountdialogsMd5(fixture::teacher.password), fixture::teacher.login, 5000,
                                      &wait, nullptr, nullptr, nullptr));
    }

    void createModeSetsAFirstPassword()
    {
        // This fixture account has no password, so its session starts with noPassword set, as the
        // check after the refusal confirms.
        m_host.session = accountdialogsSession(fixture::externalTeacher);
        ChangePasswd dialog(true, nullptr);
        QVERIFY(dialog.createMode());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vytvoření hesla"));
        QCOMPARE(dialog.widgets().labelTop->text(), QStringLiteral("Vytvoření hesla"));
        // There is no old password to type, hence the empty string passed to changePassword()
        // below.
        QVERIFY(!dialog.widgets().oldPasswd->isEnabled());

        // A refusal comes first and a success second, both in the same dialog, which shows that a
        // refused attempt leaves it usable.
        m_calls->setChangePasswdResult(-4);
        QStringList seen = changePassword(dialog, QString(), QStringLiteral("prvni"), QStringLiteral("prvni"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Chyba nastavení hesla"), QStringLiteral("Účet nenalezen.")}));
        // A refused attempt must not mark the account as having a password.
        QVERIFY(m_host.session.noPassword);

        m_calls->setChangePasswdResult(0);
        // Drops the calls of the refused attempt, so that exactly one changePasswd is expected
        // afterwards.
        m_standIn->clearLog();
        seen = changePassword(dialog, QString(), QStringLiteral("prvni"), QStringLiteral("prvni"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Úspěšně nastaveno"), QStringLiteral("Heslo bylo úspěšně nastaveno.")}));
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("changePasswd"));
        QCOMPARE(calls.size(), 1);
        // No old digest in create mode; the call goes under the session's own.
        QVERIFY(fieldText(calls.first().arguments.value(0)).isEmpty());
        // The session and the service have to end up with the same digest, and the noPassword mark
        // has to go with it.
        QCOMPARE(m_host.session.passwd, accountdialogsMd5(QStringLiteral("prvni")));
        QVERIFY(!m_host.session.noPassword);
        QCOMPARE(m_calls->digestOf(fixture::externalTeacher.login), accountdialogsMd5(QStringLiteral("prvni")));
    }

    // The wording depends on the mode as well as on the code: -4 speaks of the old password when
    // changing and just of the account when creating, while -9 and -3 read the same in both. Codes
    // without a text of their own, here 17 and -77, are printed as numbers in a general sentence.
    void resultCodes_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const char *change = "change ";
        const char *create = "create ";
        QTest::newRow("change -9") << false << -9 << "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.";
        QTest::newRow("change -4") << false << -4 << "Účet se starým heslem nenalezen.";
        QTest::newRow("change -3") << false << -3 << "Uživatel je neznámý nebo má jiné heslo.";
        QTest::newRow("change -2") << false << -2 << "Změna hesla skončila chybou při zavírání databázového spojení.";
        QTest::newRow("change -1") << false << -1 << "Při měnění hesla se vyskytla neznámá chyba.";
        QTest::newRow("change 17") << false << 17 << "Změna hesla skončila neznámou chybou 17.";
        QTest::newRow("create -9") << true << -9 << "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.";
        QTest::newRow("create -4") << true << -4 << "Účet nenalezen.";
        QTest::newRow("create -3") << true << -3 << "Uživatel je neznámý nebo má jiné heslo.";
        QTest::newRow("create -2") << true << -2
                                   << "Nastavení hesla skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("create -1") << true << -1 << "Při nastavování hesla se vyskytla neznámá chyba.";
        QTest::newRow("create -77") << true << -77 << "Nastavení hesla skončilo neznámou chybou -77.";
        Q_UNUSED(change)
        Q_UNUSED(create)
    }
    void resultCodes()
    {
        QFETCH(bool, create);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Create mode needs an account without a password; change mode keeps the teacher set by
        // init().
        if (create)
            m_host.session = accountdialogsSession(fixture::externalTeacher);
        // A copy taken before the dialog runs, because the session in the host is the one a
        // success would overwrite.
        const LoginSession before = m_host.session;
        // Has to be set before the click, since the service answers during it.
        m_calls->setChangePasswdResult(code);
        ChangePasswd dialog(create, nullptr);
        const QStringList seen = changePassword(dialog, create ? QString() : fixture::teacher.password,
                                                QStringLiteral("x1"), QStringLiteral("x1"));
        QCOMPARE(seen, (QStringList{create ? QStringLiteral("Chyba nastavení hesla") : QStringLiteral("Chyba změny hesla"),
                                    message}));
        // After an error the dialog is not accepted and keeps the typed password for another try,
        // and neither the session nor the published counter moves.
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(dialog.widgets().newPasswd->text(), QStringLiteral("x1"));
        QCOMPARE(m_host.session.passwd, before.passwd);
        QCOMPARE(m_host.published, 0);
    }

    // Cancels the wait for a server that does not answer and checks that the user is left with the
    // old password, without a message box and without a change sent.
    void serverDownWaitDialogKeepsTheOldPassword()
    {
        Service2::markServerDown();
        m_standIn->setFault(WebServiceStandIn::Fault::NoAnswer);
        // Long enough that cancelling ends the wait. With the usual 1500 ms the transfer could run
        // out at about the time the wait dialog appears.
        NetObj::setTransferTimeoutForTest(20000);
        ChangePasswd dialog(false, nullptr);
        // Filled in by hand, because the answerer in changePassword() knows message boxes but not
        // the wait dialog.
        dialog.widgets().oldPasswd->setText(fixture::teacher.password);
        dialog.widgets().newPasswd->setText(QStringLiteral("n"));
        dialog.widgets().newPasswd2->setText(QStringLiteral("n"));
        QString cancelText;
        // Stays -1 if the wait dialog does not appear, and then fails the check for at least 1000
        // ms.
        qint64 shownAfter = -1;
        int boxes = 0;
        QElapsedTimer clock;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *wait = qobject_cast<Service2WaitDialog *>(modal)) {
                    // The answerer repeats, so the first appearance alone sets the time.
                    if (shownAfter < 0)
                        shownAfter = clock.elapsed();
                    cancelText = wait->butCancel->text();
                    wait->butCancel->click();
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    ++boxes;
                    box->accept();
                }
            },
            15000);
        answerer.setRepeat(true);
        // Started directly before the click, so the measured time is the delay between pressing OK
        // and seeing the wait dialog.
        clock.start();
        dialog.widgets().butOK->click();
        // Restored before the checks: a failed QCOMPARE leaves the function at once, and init()
        // does not reset the timeout, so later tests would run with 20 seconds.
        NetObj::setTransferTimeoutForTest(1500);
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        Service2::clearServerDown();
        QCOMPARE(cancelText, QStringLiteral("Nechat heslo staré"));
        // The wait dialog must hold back for at least a second after OK.
        QVERIFY2(shownAfter >= 1000, qPrintable(QString::number(shownAfter)));
        QCOMPARE(boxes, 0);
        // The service was silent from the start, so the cancel falls before the change itself is
        // sent.
        QVERIFY(m_standIn->callsOf(QStringLiteral("changePasswd")).isEmpty());
        QCOMPARE(m_host.published, 0);
    }

    // The administrator that zt.ini names: the entry follows the change, and
    // a file that cannot be changed stops it before anything is sent.
    void iniAdministratorEntry()
    {
        // The entry has the form admin=login:digest, and its login is that of the signed-in user.
        // This match is what brings zt.ini into the password change.
        const QByteArray entry = "admin=" + fixture::admin.login.toUtf8() + ':'
                                 + md5Hex(fixture::admin.password);
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n" + entry
                          + "\n");
        m_host.session = accountdialogsSession(fixture::admin);
        // Without this the change would stop at the check for administrator rights, as a test
        // below shows.
        setElevationOverrideForTest(1);
        const QString newPassword = QStringLiteral("Reditel-nove2");
        ChangePasswd dialog(false, nullptr);
        QStringList seen = changePassword(dialog, fixture::admin.password, newPassword, newPassword);
        // Entry 1 is the text of the first box; value() gives an empty string instead of failing
        // when no box came.
        QCOMPARE(seen.value(1), QStringLiteral("Heslo bylo úspěšně změněno."));
        QFile ini(TestEnv::iniPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray text = ini.readAll();
        // The new digest must be present and the old one gone, so the entry is replaced and not
        // merely added a second time.
        QVERIFY2(text.contains("admin=" + fixture::admin.login.toUtf8() + ':' + md5Hex(newPassword)), text.constData());
        QVERIFY(!text.contains(md5Hex(fixture::admin.password)));
        // init() emptied the current user, so both values were set in the course of this change.
        QCOMPARE(currentUser().login, fixture::admin.login);
        QCOMPARE(currentUser().password, accountdialogsMd5(newPassword));
    }

    void iniThatCannotBeOpenedStopsTheChange()
    {
        const QByteArray entry = "admin=" + fixture::admin.login.toUtf8() + ':' + md5Hex(fixture::admin.password);
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n" + entry
                          + "\n");
        m_host.session = accountdialogsSession(fixture::admin);
        // With the rights granted, the file itself is the one obstacle left.
        setElevationOverrideForTest(1);
        // A file that can be read but not opened for writing, also by root.
        QVERIFY(accountdialogsSetImmutable(TestEnv::iniPath(), true));
        ChangePasswd dialog(false, nullptr);
        const QStringList seen =
            changePassword(dialog, fixture::admin.password, QStringLiteral("a"), QStringLiteral("a"));
        // Cleared before the comparisons, because a failing one would return early and leave a
        // file that init() cannot rewrite.
        QVERIFY(accountdialogsSetImmutable(TestEnv::iniPath(), false));
        QCOMPARE(seen, (QStringList{QStringLiteral("Změna hesla administátora stornována"),
                                    QStringLiteral("Heslo nelze změnit, protože selhala změna záznamu \"admin\" v "
                                                   "souboru zt.ini.")}));
        // The order protects the user: were the service asked first, its password and the entry in
        // zt.ini would differ after this failure.
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    void iniAdministratorWithoutElevation()
    {
        const QByteArray entry = "admin=" + fixture::admin.login.toUtf8() + ':' + md5Hex(fixture::admin.password);
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n" + entry
                          + "\n");
        // The elevation stays at the 0 from init(). The file can be written here, so the missing
        // rights alone stop the change, with a text different from that of the locked file.
        m_host.session = accountdialogsSession(fixture::admin);
        ChangePasswd dialog(false, nullptr);
        const QStringList seen =
            changePassword(dialog, fixture::admin.password, QStringLiteral("a"), QStringLiteral("a"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Změna hesla administátora stornována"),
                                    QStringLiteral("Heslo nelze změnit, protože aplikace není spuštěna jako správce.")}));
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    void iniWriteFailureIsReported()
    {
        const QByteArray entry = "admin=" + fixture::admin.login.toUtf8() + ':' + md5Hex(fixture::admin.password);
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n" + entry
                          + "\n");
        m_host.session = accountdialogsSession(fixture::admin);
        setElevationOverrideForTest(1);
        // While the service changes the password, zt.ini turns into a folder,
        // so that the entry can no longer be written.
        const QString iniPath = TestEnv::iniPath();
        // Kept in memory, because the file is deleted while the dialog is still working.
        QByteArray saved;
        {
            QFile ini(iniPath);
            QVERIFY(ini.open(QIODevice::ReadOnly));
            saved = ini.readAll();
        }
        // This answer runs when changePasswd arrives, which is after the dialog has found zt.ini
        // usable and before it writes the entry. The path is captured by value, as the service
        // keeps the function after the test's locals are gone.
        m_standIn->setAnswer(QStringLiteral("changePasswd"), [iniPath](const WebServiceStandIn::Call &) {
            QFile::remove(iniPath);
            // A folder with the file's name cannot be opened for writing even by root, so file
            // permissions play no part.
            QDir().mkpath(iniPath);
            // Result 0 reports success, so the failure lies in zt.ini alone.
            return int32Field(0);
        });
        ChangePasswd dialog(false, nullptr);
        const QStringList seen =
            changePassword(dialog, fixture::admin.password, QStringLiteral("b"), QStringLiteral("b"));
        // The folder goes and the saved file returns before the checks, so a failed comparison
        // leaves an ordinary zt.ini behind.
        QDir(iniPath).removeRecursively();
        QFile restored(iniPath);
        QVERIFY(restored.open(QIODevice::WriteOnly));
        restored.write(saved);
        restored.close();
        // Both boxes in their order: the success on the server first, then the error about the
        // file.
        QCOMPARE(seen, (QStringList{QStringLiteral("Úspěšně změněno"), QStringLiteral("Heslo bylo úspěšně změněno."),
                                    QStringLiteral("Chyba"),
                                    QStringLiteral("Heslo bylo na serveru změněno, ale záznam \"admin\" v souboru "
                                                   "zt.ini se nepodařilo zapsat.")}));
        // The service already has the new password, so the session must follow it in spite of the
        // failed entry; the old digest would no longer sign in.
        QCOMPARE(m_host.session.passwd, accountdialogsMd5(QStringLiteral("b")));
    }

    // --- account data --------------------------------------------------------

    void accountTextFillsTheFields_data()
    {
        // The text as the service sends it. Its values are separated by "#" in the order first
        // name, surname, phone, street, house number, city, postcode.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields"); // first name .. phone, form order
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<bool>("ok");
        // The star marks a required field. The first name has no such label in this list, as it
        // may stay empty.
        const QStringList all{"* Organizace/Příjmení:", "* Ulice:", "* Číslo domu:", "* Město:", "* PSČ:",
                              "* Telefon:"};
        // The phone is third in the text but last in the form, so 603123456 moves to the end of
        // the expected fields.
        QTest::newRow("seven values")
            << "Jan#Novák#603123456#Lipová#12#Brno#60200#"
            << QStringList{"Jan", "Novák", "Lipová", "12", "Brno", "60200", "603123456"} << all << true;
        // A phone that arrives empty between two separators loses its star and does not hold back
        // OK. In the last row no values arrive for the six fields, so they keep their stars and OK
        // stays off.
        QStringList noPhone = all;
        noPhone.last() = QStringLiteral("Telefon:");
        QTest::newRow("no first name, no phone")
            << "#Novák##Lipová#12#Brno#60200#" << QStringList{"", "Novák", "Lipová", "12", "Brno", "60200", ""}
            << noPhone << true;
        // Nothing came for the six fields: they stay required.
        QTest::newRow("no separator") << "Jan Novák"
                                      << QStringList{"Jan Novák", "", "", "", "", "", ""} << all << false;
    }
    void accountTextFillsTheFields()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, labels);
        QFETCH(bool, ok);
        // Set before the dialog is made, because its constructor asks the service for the data.
        m_calls->setAccountText(text);
        MessageBoxRecorder boxes;
        UpdateAccount dialog(nullptr);
        QVERIFY(boxes.texts.isEmpty());
        const UpdateAccountForm &f = dialog.widgets();
        QCOMPARE((QStringList{f.leFirstName->text(), f.leSurname->text(), f.leAddrStreetName->text(),
                              f.leAddrStreetNum->text(), f.leAddrCity->text(), f.leAddrPostCode->text(),
                              f.lePhone->text()}),
                 fields);
        // Labels are compared along with the fields, since the star is set by the received text
        // and not fixed in the form.
        QCOMPARE((QStringList{f.labelSurname->text(), f.labelAddrStreetName->text(), f.labelAddrStreetNum->text(),
                              f.labelAddrCity->text(), f.labelAddrPostCode->text(), f.labelPhone->text()}),
                 labels);
        QCOMPARE(f.butOK->isEnabled(), ok);
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("getAccount"));
        // Opening the dialog asks once, under the login of the session.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().login, fixture::teacher.login);
        // Emptying a required field switches OK off at once and filling it switches OK on again.
        // Rows with missing data are left out, as their OK is off for other reasons.
        if (ok) {
            f.leAddrCity->clear();
            QVERIFY(!f.butOK->isEnabled());
            f.leAddrCity->setText(QStringLiteral("Zlín"));
            QVERIFY(f.butOK->isEnabled());
        }
    }

    void emptyAccountTextStillOpens()
    {
        // An empty answer is reported as a failure, unlike a text without separators, which is
        // accepted silently as a first name.
        m_calls->setAccountText(QString());
        // Has to exist before the dialog, whose constructor already shows the box.
        MessageBoxRecorder boxes;
        UpdateAccount dialog(nullptr);
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Pro uživatele petr.ucitel@skola.cz se nepodařilo získat "
                                                         "stávající údaje.")});
        // The dialog opens all the same, with its fields required, so the user can type the data
        // from scratch.
        QVERIFY(!dialog.widgets().butOK->isEnabled());
        QCOMPARE(dialog.widgets().labelPhone->text(), QStringLiteral("* Telefon:"));
    }

    void sendingTheData_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("changed") << 0 << "Úspěšně změněno" << "Údaje byly úspěšně změněny.";
        // Here -4 has no text of its own and falls into the general sentence with the number,
        // although the password change has one for it.
        QTest::newRow("-4") << -4 << "Chyba změny údajů" << "Měnění údajů skončilo neznámou chybou -4.";
        QTest::newRow("-2") << -2 << "Chyba změny údajů"
                            << "Měnění údajů skončilo chybou při zavírání databázového spojení.";
    }
    void sendingTheData()
    {
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Both answers are prepared before the dialog is made: the first is used by the
        // constructor, the second after the click.
        m_calls->setAccountText(QStringLiteral("Jan#Novák#603123456#Lipová#12#Brno#60200#"));
        m_calls->setUpdateAccountResult(code);
        UpdateAccount dialog(nullptr);
        dialog.widgets().leAddrCity->setText(QStringLiteral("Zlín"));
        // Removes the getAccount call of the constructor, so that the two calls counted below
        // belong to the sending.
        m_standIn->clearLog();
        MessageBoxRecorder boxes;
        dialog.widgets().butOK->click();
        QCOMPARE(boxes.titles, QStringList{title});
        QCOMPARE(boxes.texts, QStringList{message});
        // Accepted exactly when the code is 0; after an error the dialog must not count as
        // confirmed.
        QCOMPARE(dialog.result() == QDialog::Accepted, code == 0);
        const QList<WebServiceStandIn::Call> calls = m_standIn->calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).operation, QStringLiteral("echo"));
        QCOMPARE(calls.at(1).operation, QStringLiteral("updateAccount"));
        QCOMPARE(calls.at(1).login, fixture::teacher.login);
        // The values go out in the order in which the service delivers them, with the phone third,
        // and the city typed above replaces the received one.
        QStringList sent;
        for (int i = 0; i < 7; ++i)
            sent << fieldText(calls.at(1).arguments.value(i));
        QCOMPARE(sent, (QStringList{"Jan", "Novák", "603123456", "Lipová", "12", "Zlín", "60200"}));
    }

    // --- user menu -----------------------------------------------------------

    void userMenuButtonsByRole_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("shown");
        // What remains for someone who is not signed in: signing in and changing the sign-in
        // e-mail.
        const QStringList guest{"Přihlásit se", "Změna přihlašovacího emailu"};
        QTest::newRow("nobody") << "" << "" << guest;
        // This login is treated as a guest even though it has a role, so the role alone does not
        // decide that somebody is signed in.
        QTest::newRow("anonymous") << "Anonymous" << "student" << guest;
        QTest::newRow("teacher") << "ucitel01" << "teacher"
                                 << QStringList{"Odhlásit se", "Profil uživatele", "Nastavení", "Změna hesla",
                                                "Změna přihlašovacího emailu", "Změna admina"};
        // The teacher's entry for changing the administrator gives way to two entries that belong
        // to an administrator.
        QTest::newRow("admin") << "reditel01" << "admin"
                               << QStringList{"Odhlásit se", "Profil uživatele", "Nastavení", "Změna hesla",
                                              "Změna přihlašovacího emailu", "Podřadit pod administrátora",
                                              "Administrace"};
    }
    void userMenuButtonsByRole()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(QStringList, shown);
        // Set before the menu is made, so that it is built for this user.
        m_host.session = LoginSession(login, QString(), QStringLiteral("d"), 1, role, false);
        QList<QByteArray> commands;
        UserMenuHooks hooks;
        hooks.command = [&](const QByteArray &slot) { commands.append(slot); };
        setUserMenuHooks(hooks);
        UserMenuDialog menu;
        // isVisible() is true for a button when its window is shown as well, so the menu must be
        // open before the list is gathered.
        menu.show();
        QStringList visible;
        // findChildren() follows the order of the child objects, so the comparison checks the
        // order of the buttons too.
        for (QPushButton *button : menu.findChildren<QPushButton *>())
            if (button->isVisible())
                visible.append(button->text());
        QCOMPARE(visible, shown);
        const UserMenuDialogForm &f = menu.widgets();
        // One button height between the buttons.
        QCOMPARE(menu.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"))->spacing(),
                 f.butLogout->sizeHint().height());
        // The button directly below the first one: the profile for a signed-in user, the change of
        // the e-mail for a guest, who has no profile button.
        QPushButton *next = f.butProfile->isVisible() ? f.butProfile : f.butChngLogin2;
        // QRect::bottom() is top + height - 1, hence the extra 1. A button at 10 with height 30
        // has its bottom at 39, and a neighbour at 70 gives 70 - 39 - 1 = 30, one button height.
        // The check is retried until the layout has settled.
        QTRY_COMPARE(next->geometry().top() - f.butLogout->geometry().bottom() - 1, f.butLogout->sizeHint().height());
        // The same button signs a guest in and a user out. The outcome is checked here for guests;
        // signing out has a test of its own.
        f.butLogout->click();
        if (shown.first() == QLatin1String("Přihlásit se"))
            QCOMPARE(commands, QList<QByteArray>{"on_actionLogin_triggered"});
        // The hooks are global and hold a reference to a local list, so they are emptied before
        // the function ends.
        setUserMenuHooks(UserMenuHooks());
    }

    void userMenuSignOut()
    {
        m_host.session = accountdialogsSession(fixture::teacher);
        int asked = 0;
        bool answerYes = false;
        UserMenuHooks hooks;
        // Plays the part of the main window: it counts the questions and, when the answer is yes,
        // turns the host's session into that of the default user. The menu asks with confirmation
        // and with a new sign-in to follow.
        hooks.logout = [&](bool noConfirmation, bool logInAgain) {
            QVERIFY(!noConfirmation);
            QVERIFY(logInAgain);
            ++asked;
            if (answerYes)
                UserRecord::defaultUser(m_host.session);
        };
        QList<QByteArray> commands;
        hooks.command = [&](const QByteArray &slot) { commands.append(slot); };
        setUserMenuHooks(hooks);
        UserMenuDialog menu;
        menu.show();
        menu.widgets().butLogout->click();
        // The first click is answered with no: the question was asked, but the menu still offers
        // signing out and the password button.
        QCOMPARE(asked, 1);
        QCOMPARE(menu.widgets().butLogout->text(), QStringLiteral("Odhlásit se"));
        QVERIFY(menu.widgets().butPasswd->isVisible());
        // Now the hook really ends the session, and the open menu must adapt without being made
        // again.
        answerYes = true;
        menu.widgets().butLogout->click();
        QCOMPARE(menu.widgets().butLogout->text(), QStringLiteral("Přihlásit se"));
        QVERIFY(!menu.widgets().butPasswd->isVisible());
        // Signed out, the account buttons run nothing.
        menu.widgets().butPasswd->click();
        // click() also reaches a button that is hidden, so hiding alone would not keep the list of
        // commands empty.
        menu.widgets().butProfile->click();
        QVERIFY(commands.isEmpty());
        setUserMenuHooks(UserMenuHooks());
    }

    void userMenuPortalPages()
    {
        // Replaces the file from init() and leaves out serviceHost, as this test looks at portal
        // pages alone; the host given here must reappear in both addresses.
        TestEnv::writeIni("[ztcfg]\ntextbookSiteHost=portal.skola.test\n");
        PortalCatcher catcher;
        // Takes the https addresses over from the desktop, so no browser is started and the
        // catcher receives them.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        m_host.session = accountdialogsSession(fixture::teacher);
        UserMenuDialog menu;
        menu.show();
        menu.widgets().butAdmin->click();
        // Opening a page closes the menu, which is why it is shown again before the second button.
        QVERIFY(!menu.isVisible());
        menu.show();
        menu.widgets().butChngLogin2->click();
        // Done before the comparisons, since the catcher is a local object and must not stay
        // registered after a failed one.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl("https://portal.skola.test/tavik/index.php?account=changeadm"),
                                            QUrl("https://portal.skola.test/tavik/index.php?account=changelogin2")}));
        QVERIFY(!menu.isVisible());
        // Null means that no override cursor, such as a busy one, was left behind after the pages
        // were opened.
        QVERIFY(!QApplication::overrideCursor());
    }

    // --- sharing dialog ------------------------------------------------------

    void shareDialog()
    {
        QStringList pages;
        // The handler is global and refers to the local list; the last line of the test takes it
        // out again.
        setHelpPageHandler([&](const QString &page) { pages.append(page); });
        ShareSettings dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení sdílení"));
        QVERIFY(!dialog.isShared());
        // The setter must reach the check box itself, and isShared() must agree with it.
        dialog.setShared(true);
        QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("shareLayer"))->isChecked());
        QVERIFY(dialog.isShared());
        dialog.show();
        // F1 is caught by the dialog and leads to a section of a help page, not just to the page.
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(pages, QStringList{QStringLiteral("pages/usermenu.html#share")});
        // Escape rejects the dialog even though sharing was switched on before, so a caller has to
        // look at the result before it uses isShared().
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        setHelpPageHandler(HelpPageHandler());
    }
};

// The included moc file supplies the meta-objects of the two Q_OBJECT classes declared in this
// source. Qt Test finds the tests through them, as private slots, and a slot ending in _data feeds
// the test of the same name.
ZT_TEST_MAIN(TestAccountDialogs)
#include "tst_accountdialogs.moc"
