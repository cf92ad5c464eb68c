// test-needs: keyring
// The account chooser against the web-service stand-in behind nginx: its lists,
// the password sign-in with its warnings and refusals, the clock retry, the
// remembered account with its remembered password, the offline sign-in, the
// anonymous use and the removal of accounts, the registered external user, the
// forgotten-password link, and the forms' default buttons. The main window is
// a recorder.

#include "support/servertextprobe.h"
#include "support/nginxserver.h"
#include "support/recordingaccountshost.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/loginforms.h"
#include "accounts/dialogs/teacherlogin.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "common/accounts/displaynamecache.h"
#include "config/currentlogin.h"
#include "config/scrivosettings.h"
#include "dialogs/accounts/loginmsgform.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {


// Gives the texts in row order, rows without text included as empty strings, so a comparison with
// the result checks the order and the number of rows as well as the wording.
QStringList teacherloginTexts(TeacherLogin &chooser)
{
    QStringList texts;
    for (int i = 0; i < chooser.listWidget()->count(); ++i)
        texts.append(chooser.listWidget()->item(i)->text());
    return texts;
}

// Returns the first row whose text matches exactly, or null. Callers hand the result straight to
// the click slot, while the removal test reads null as proof that the row is gone.
QListWidgetItem *teacherloginItem(TeacherLogin &chooser, const QString &text)
{
    for (int i = 0; i < chooser.listWidget()->count(); ++i)
        if (chooser.listWidget()->item(i)->text() == text)
            return chooser.listWidget()->item(i);
    return nullptr;
}

// Fills the password dialog of a remembered account and signs in with it.
ModalAnswerer::Answer teacherloginAnswerPassword(const QString &password, bool remember, QString *seenPassword,
                                                 bool *seenRemember)
{
    // The lambda copies the two pointers, not what they point to, so the caller's variables must
    // outlive the answerer that holds it. A null pointer means that the caller does not want that
    // value.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<TeacherLoginLgnDlg *>(modal);
        // A message box that comes up instead of the password dialog is accepted, so that it
        // cannot block the test. Other modal widgets are left as they are.
        if (!dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
            return;
        }
        // What the dialog was opened with has to be read before the lines below overwrite it. This
        // is how a test learns whether a remembered password was filled in.
        if (seenPassword)
            *seenPassword = dialog->password();
        if (seenRemember)
            *seenRemember = dialog->remember();
        dialog->otherWidget()->setPassword(password);
        // The box and the button are found by object name, so renaming them in the form breaks
        // this helper. The tick is set before the click because the click submits the dialog.
        dialog->findChild<QCheckBox *>(QStringLiteral("cbRemember"))->setChecked(remember);
        dialog->findChild<QPushButton *>(QStringLiteral("butLogin"))->click();
    };
}

} // namespace

// The servers are started once and shared by the tests. What a test changes in them, in the
// settings or in the process-wide login state is put back by init(), so a test that touches a new
// piece of shared state needs a matching reset there.
class TestTeacherLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    // The accounts code is given the address of this member once, in initTestCase(). Tests
    // therefore reset it by assigning a fresh value and never put another object in its place.
    RecordingAccountsHost m_host;

    // "Jiný uživatel", the login and the password, "Přihlásit"; the chooser's result.
    int signInAsOther(TeacherLogin &chooser, const QString &login, const QString &password)
    {
        chooser.slot_listWidget_itemClicked(teacherloginItem(chooser, QStringLiteral("Jiný uživatel")));
        // From the account list the school's list may come first, with its own entry.
        if (!chooser.otherPage())
            chooser.slot_listWidget_itemClicked(teacherloginItem(chooser, QStringLiteral("Jiný uživatel")));
        // Here -1 means that the sign-in form never opened. It differs from 0, which the tests
        // expect when the form was used but the sign-in did not go through.
        if (!chooser.otherPage())
            return -1;
        chooser.otherPage()->setLogin(login);
        chooser.otherPage()->setPassword(password);
        // The result is read directly after the click, so the whole sign-in, with its requests and
        // modal dialogs, must run inside it. A test that expects a dialog needs its answerer in
        // place before calling this function.
        chooser.loginButton()->click();
        return chooser.result();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
        setAccountsHost(&m_host);
    }

    // Qt Test runs this before each test function and again for each data row, so rows do not see
    // one another's accounts, log or session.
    void init()
    {
        // The ini is written anew because the port is known only once nginx runs, and because a
        // test may have replaced the file with one that names no server.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        m_standIn->setClockOffset(0);
        installFixtureAccounts(*m_standIn);
        // Cleared after the accounts are installed, so that the tests which count calls, or expect
        // none, start from zero.
        m_standIn->clearLog();
        // The client's idea of the server's time goes back to the present in UTC. The clock test
        // moves it by a day, and the hash sent at sign-in depends on the day.
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // The offline test makes the service answer 503. A server still noted as down from there
        // would change how the next test signs in.
        Service2::clearServerDown();
        // childKeys() returns a list of its own, so removing entries does not disturb the loop. It
        // names top-level keys such as "userData[6]" and leaves out keys inside groups.
        for (const QString &key : settings()->childKeys())
            settings()->remove(key);
        settings()->sync();
        // The list in memory is dropped after the stored keys are gone, so the next load has
        // nothing old to read back.
        resetRememberedAccountsForTest();
        resetUserDisplayNameCache();
        setCurrentUser(CurrentLogin());
        m_host = RecordingAccountsHost();
    }

    // The flag starts as true to show that the constructor itself writes false when a choice by
    // the user is needed.
    void freshComputerListsNoAnonymous()
    {
        bool silent = true;
        TeacherLogin chooser(silent, nullptr);
        QVERIFY(!silent);
        QCOMPARE(teacherloginTexts(chooser),
                 (QStringList{QStringLiteral("Jiný uživatel"), QStringLiteral("Zaregistrovat nového uživatele"),
                              QString()}));
        // The third row has an empty text because a widget set on the item draws it. The text
        // comparison above cannot tell that from a blank row.
        QVERIFY(chooser.listWidget()->itemWidget(chooser.listWidget()->item(2)));
        QVERIFY(!chooser.deleteButton()->isEnabled());
    }

    // This ini replaces the one from init() and names no server. The constructor alone completes
    // the sign-in: it sets the flag to true, and no click follows. The part of "admin" before the
    // colon, "reditel01", becomes the current user, while the session itself is "Anonymous".
    void anonymousLoginOfZtIniIsSilent()
    {
        TestEnv::writeIni("[ztcfg]\nanonymouslogin=1\nadmin=reditel01:0123456789abcdef0123456789abcdef\n"
                          "admin_login=Ředitel\n");
        bool silent = true;
        TeacherLogin chooser(silent, nullptr);
        QVERIFY(silent);
        QCOMPARE(m_host.session.login, QStringLiteral("Anonymous"));
        QCOMPARE(currentUser().login, QStringLiteral("reditel01"));
        QCOMPARE(m_host.published, 1);
    }

    // A sign-in sets two identities. The session belongs to the teacher, with the account's login
    // in "login" and the name he typed in "login2", while currentUser() becomes his administrator.
    // Both are checked because swapping them would still look like a successful sign-in.
    void passwordSignIn()
    {
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, fixture::teacher.password), int(QDialog::Accepted));
        QCOMPARE(m_host.session.login, fixture::teacher.login);
        QCOMPARE(m_host.session.login2, fixture::teacher.signIn);
        QCOMPARE(m_host.session.role, QStringLiteral("teacher"));
        QCOMPARE(m_host.session.passwd, QString::fromLatin1(md5Hex(fixture::teacher.password)));
        QCOMPARE(currentUser().login, fixture::admin.login);
        QCOMPARE(currentUser().name, fixture::admin.signIn);
        QCOMPARE(m_host.published, 1);
        QCOMPARE(userDisplayName(fixture::teacher.login), fixture::teacher.signIn);
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("login2"));
        // The size is checked first because a failed QCOMPARE leaves the function, so first()
        // below is not reached with an empty list.
        QCOMPARE(calls.size(), 1);
        // The first argument carries a hash made for the day from the typed name and the MD5 of
        // the password. The loop after it makes sure that no argument contains the password in
        // clear.
        QCOMPARE(fieldText(calls.first().arguments.value(0)),
                 dailyAuthHash(fixture::teacher.signIn, QString::fromLatin1(md5Hex(fixture::teacher.password))));
        for (const QByteArray &argument : calls.first().arguments)
            QVERIFY(!argument.contains(fixture::teacher.password.toUtf8()));
    }

    void emptyFieldsWarn_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focused");
        QTest::newRow("login") << QString() << "x" << "Zadejte, prosím, přihlašovací jméno." << "lineEditLogin";
        QTest::newRow("password") << "x" << QString() << "Zadejte, prosím, heslo." << "lineEditPasswd";
    }
    void emptyFieldsWarn()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, warning);
        QFETCH(QString, focused);
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        // The chooser is shown here because the test also checks which field gets the focus after
        // the warning.
        chooser.show();
        // The warning is modal and blocks inside the click on the sign-in button, so the answerer
        // must exist before signInAsOther() is called.
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        QCOMPARE(signInAsOther(chooser, login, password), 0);
        QCOMPARE(answerer.texts(), QStringList{warning});
        QTRY_COMPARE(chooser.otherPage()->focusWidget()->objectName(), focused);
        // No request at all may have gone out: the fields are checked before the service is
        // contacted.
        QCOMPARE(m_standIn->requestCount(), 0);
    }

    void refusalsKeepTheSession_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: the fixture's own answer
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << QByteArray() << "spatne" << "Chyba přihlášení"
                                        << "Uživatel petr.ucitel@skola.cz je neznámý nebo má jiné heslo.";
        // A usable answer has five fields separated by "#". This one splits into "101", "teacher",
        // "a:b" and "1:x", so it is refused as a format error before its content matters.
        QTest::newRow("four fields") << QByteArray("101#teacher#a:b#1:x") << "x" << "Chyba přihlášení"
                                     << "Data vrácená serverem mají neznámý formát.";
        // Five fields, "101", "teacher", two empty ones and "ucitel01", so the format is accepted.
        // The refusal comes from the empty fields, which name no administrator.
        QTest::newRow("no administrator") << QByteArray("101#teacher###ucitel01") << "x" << "Uživatel bez administrátora"
                                          << "Tato verze aplikace Quorvane nepodporuje uživatele, kteří nemají žádného "
                                             "administrátora.";
        // This answer has no administrator either, yet the message is about the role, so the role
        // must be checked before the administrator. Reversing those checks makes this row fail.
        QTest::newRow("unknown role") << QByteArray("101#guest###ucitel01") << "x" << "Nepodporovaná uživatelská role"
                                      << "Do této verze aplikace Quorvane se mohou přihlašovat jen studenti, učitelé a "
                                         "administrátoři.";
        // A code without a message of its own is shown as it came, so "-7" appears at the end of
        // the text.
        QTest::newRow("other error") << QByteArray("-7") << "x" << "Chyba přihlášení"
                                     << "Přihlášení se nezdařilo - chyba -7.";
    }
    void refusalsKeepTheSession()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(QString, message);
        if (!reply.isEmpty())
            m_standIn->setAnswer(QStringLiteral("login2"), [reply](const WebServiceStandIn::Call &) { return reply; });
        // A user is set beforehand so that the check below can tell a login left untouched from
        // one that the refusal cleared.
        setCurrentUser({QStringLiteral("predtim"), QStringLiteral("Předtím"), QStringLiteral("d")});
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, password), 0);
        QCOMPARE(answerer.titles(), QStringList{title});
        QCOMPARE(answerer.texts(), QStringList{message});
        QVERIFY(m_host.session.login.isEmpty());
        QCOMPARE(currentUser().login, QStringLiteral("predtim"));
        QCOMPARE(m_host.published, 0);
    }

    // The web service's status text with markup shows as typed and reads no
    // picture of the user's.
    void serviceTextShowsAsTyped()
    {
        ServerTextProbe probe;
        QVERIFY(probe.isValid());
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        m_standIn->setErrorStatusText(probe.text().toUtf8());
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        ModalAnswerer answerer(probe.answer());
        QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, fixture::teacher.password), 0);
        m_standIn->setErrorStatusText("bad");
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba přihlášení")});
        QCOMPARE(probe.texts, QStringList{QStringLiteral("Server vrátil chybu: ") + probe.text()});
        // The format is checked as well as the text: a label that detects rich text would hold the
        // same string but render the markup and open the picture.
        QCOMPARE(probe.formats, QList<int>{int(Qt::PlainText)});
        QCOMPARE(probe.pictureOpens(), 0);
    }

    void clockOfTheServerADayAheadRetriesOnce()
    {
        // 86400000 ms is 24 * 60 * 60 * 1000, exactly one day, so the hash made for the client's
        // day does not fit the server's. The first login2 call is refused, and the second, made
        // for the server's day, is accepted. Hence two calls in the log, where a missing retry
        // would leave one.
        m_standIn->setClockOffset(qint64(86400000));
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, fixture::teacher.password), int(QDialog::Accepted));
        QCOMPARE(m_standIn->callsOf(QStringLiteral("login2")).size(), 2);
        QCOMPARE(m_host.session.login, fixture::teacher.login);
    }

    void rememberedAccountSignsInAgain()
    {
        {
            bool silent = false;
            TeacherLogin chooser(silent, nullptr);
            QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, fixture::teacher.password), int(QDialog::Accepted));
        }
        // Empties the list in memory, so the next chooser can know the account only from the
        // stored settings.
        resetRememberedAccountsForTest();
        // Both start with the opposite of what the first dialog should show, so values that were
        // never filled in cannot pass for an empty password and a cleared box.
        QString seenPassword = QStringLiteral("-");
        bool seenRemember = true;
        {
            bool silent = false;
            TeacherLogin chooser(silent, nullptr);
            // The teacher, and anonymous use under his administrator.
            QCOMPARE(teacherloginTexts(chooser).mid(0, 2),
                     (QStringList{QStringLiteral("Anonymous"), fixture::teacher.signIn}));
            QListWidgetItem *item = teacherloginItem(chooser, fixture::teacher.signIn);
            // QIcon has no comparison of its own, so both icons are rendered at the same size and
            // compared as images.
            QCOMPARE(item->icon().pixmap(48).toImage(),
                     QIcon(QStringLiteral(":/general/resources/images/teacher.png")).pixmap(48).toImage());
            ModalAnswerer answerer(
                teacherloginAnswerPassword(fixture::teacher.password, true, &seenPassword, &seenRemember), 20000);
            chooser.slot_listWidget_itemClicked(item);
            QCOMPARE(chooser.result(), int(QDialog::Accepted));
        }
        // The first sign-in went through "Jiný uživatel", which remembers no password, so this
        // dialog opened empty and unticked. It was then submitted with the box ticked, which is
        // why the next one opens filled in.
        QCOMPARE(seenPassword, QString());
        QVERIFY(!seenRemember);
        {
            bool silent = false;
            TeacherLogin chooser(silent, nullptr);
            ModalAnswerer answerer(
                teacherloginAnswerPassword(fixture::teacher.password, true, &seenPassword, &seenRemember), 20000);
            chooser.slot_listWidget_itemClicked(teacherloginItem(chooser, fixture::teacher.signIn));
            QCOMPARE(chooser.result(), int(QDialog::Accepted));
        }
        QCOMPARE(seenPassword, fixture::teacher.password);
        QVERIFY(seenRemember);

        // "Jiný uživatel" with his name remembers nothing: his remembered
        // password goes before the service answers, and stays gone when the
        // service refuses the mistyped one.
        {
            bool silent = false;
            TeacherLogin chooser(silent, nullptr);
            ModalAnswerer answerer([](QWidget *modal) {
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->accept();
            }, 20000);
            QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, QStringLiteral("preklep")), 0);
        }
        // The lock is held across the load, the search and the use of the result, because the
        // search returns a pointer to an entry in the shared list.
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        QCOMPARE(findRememberedAccountByLogin(fixture::teacher.login.toUtf8())->rememberedPassword, QByteArray());
    }

    void offlineSignInFromTheRememberedData()
    {
        {
            bool silent = false;
            TeacherLogin chooser(silent, nullptr);
            QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, fixture::teacher.password), int(QDialog::Accepted));
        }
        QList<AdministratorEntry> before;
        {
            // The administrators are copied out while the lock is held. The entry they come from
            // must not be used after this block, since later sign-ins reload and save the list.
            QMutexLocker lock(&rememberedAccountsLock());
            loadRememberedAccounts();
            before = findRememberedAccountByLogin(fixture::teacher.login.toUtf8())->administrators;
        }
        // The online sign-in above has already filled in the session and the current user. Both
        // are emptied so that the later checks can be met only by the offline sign-in.
        m_host = RecordingAccountsHost();
        setCurrentUser(CurrentLogin());
        m_standIn->setFault(WebServiceStandIn::Fault::Status503);
        // The school's list cannot be read either: every failure is answered.
        QStringList titles;
        // The titles are collected in order of appearance and each dialog is rejected. Repeating
        // is needed because one attempt can raise several dialogs, first for the school's list and
        // then for the sign-in.
        ModalAnswerer answerer([&titles](QWidget *modal) {
            titles.append(modal->windowTitle());
            qobject_cast<QDialog *>(modal)->reject();
        }, 20000);
        answerer.setRepeat(true);
        {
            // With the wrong password there is no offline sign-in: the failure
            // shows in the network error dialog.
            bool silent = false;
            TeacherLogin chooser(silent, nullptr);
            titles.clear();
            QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, QStringLiteral("spatne")), 0);
            // The last title belongs to the sign-in. With no dialog at all the index is -1, and
            // value() gives an empty string, so the comparison fails instead of reading outside
            // the list.
            QCOMPARE(titles.value(titles.size() - 1), QStringLiteral("Chyba spojení"));
            QVERIFY(m_host.session.login.isEmpty());
        }
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        titles.clear();
        // The service still answers 503 here, so the acceptance rests on what the earlier online
        // sign-in stored.
        QCOMPARE(signInAsOther(chooser, fixture::teacher.signIn, fixture::teacher.password), int(QDialog::Accepted));
        QCOMPARE(m_host.session.login, fixture::teacher.login);
        QCOMPARE(currentUser().login, fixture::admin.login);
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        const RememberedAccount *after = findRememberedAccountByLogin(fixture::teacher.login.toUtf8());
        // The administrators must survive the offline sign-in unchanged, as the service was not
        // there to supply them again.
        QCOMPARE(after->administrators.size(), before.size());
        QCOMPARE(after->administrators.first().login, before.first().login);
        // Two attempts were made during the outage. The one with the wrong password is not
        // counted, so the value is 1 and not 2.
        QCOMPARE(after->offlineLogins, 1u);
    }

    void anonymousNeedsOneAdministrator()
    {
        // Two accounts are saved with role 'A', which leaves two candidates for the administrator.
        // The lock ends with each pass of the loop, so it is free again when the chooser is built.
        for (const FixtureAccount *a : {&fixture::admin, &fixture::secondTeacher}) {
            RememberedAccount account;
            account.id = a->id;
            account.role = 'A';
            account.login = a->login.toUtf8();
            account.displayName = a->signIn.toUtf8();
            account.passwordDigest = md5Hex(a->password);
            QMutexLocker lock(&rememberedAccountsLock());
            RememberedAccount::save(account);
        }
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        {
            ModalAnswerer answerer(clickButton(QMessageBox::Ok));
            chooser.slot_listWidget_itemClicked(teacherloginItem(chooser, QStringLiteral("Anonymous")));
            QCOMPARE(answerer.texts(),
                     QStringList{QStringLiteral("Pro přihlášení jako Anonymous je nutné z tohoto seznamu odstranit "
                                                "uživatele, kteří znemožňují určit jednoho administrátora.")});
            // The refusal leaves the chooser open, so the same object is used again after the
            // removal.
            QCOMPARE(chooser.result(), 0);
        }
        // The delete button acts on the current row and is disabled until there is one to remove.
        chooser.listWidget()->setCurrentItem(teacherloginItem(chooser, fixture::secondTeacher.signIn));
        QVERIFY(chooser.deleteButton()->isEnabled());
        chooser.deleteButton()->click();
        QVERIFY(!teacherloginItem(chooser, fixture::secondTeacher.signIn));
        // The row is looked up again because the removal changed the list, and an item pointer
        // from before it may no longer be valid.
        chooser.slot_listWidget_itemClicked(teacherloginItem(chooser, QStringLiteral("Anonymous")));
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(m_host.session.login, QStringLiteral("Anonymous"));
        QCOMPARE(currentUser().login, fixture::admin.login);
    }

    void administratorHearsOfRequests()
    {
        // The count must be set before the sign-in, during which the host is asked for it.
        m_host.pending = 2;
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        ModalAnswerer answerer(clickButton(QMessageBox::Ok), 20000);
        answerer.setRepeat(true);
        QCOMPARE(signInAsOther(chooser, fixture::admin.signIn, fixture::admin.password), int(QDialog::Accepted));
        QCOMPARE(m_host.session.role, QStringLiteral("admin"));
        // Two boxes come up, a warning and then the requests, so the answerer has to repeat. The
        // text at index 1 belongs to the second box.
        QCOMPARE(answerer.titles(), (QStringList{QStringLiteral("Varování"), QStringLiteral("Žádosti")}));
        QCOMPARE(answerer.texts().value(1), QStringLiteral("Máte nové žádosti o zařazení pod Váš administrátorský účet."));
        QCOMPARE(m_host.administrationOpened, 1);
        // An administrator is his own administrator.
        QCOMPARE(currentUser().login, fixture::admin.login);
    }

    void registeredExternalUser_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("new teacher") << QByteArray("205") << true;
        QTest::newRow("id 0") << QByteArray("0") << false;
        QTest::newRow("not a number") << QByteArray("x5") << false;
    }
    void registeredExternalUser()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, signedIn);
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        // Of the six values, the first is the id, which becomes the session's login, the third
        // becomes "login2", the fourth is the administrator's login and the sixth his name. The
        // role 'T' turns into "teacher".
        QCOMPARE(chooser.loginNewExternalUser('T', {id, "0123456789abcdef0123456789abcdef", "nova@gmail.com",
                                                    "reditel01", "fedcba9876543210fedcba9876543210", "Ředitel"}),
                 signedIn);
        if (!signedIn) {
            // An id of 0 or one that is not a number is refused before the session is touched.
            QVERIFY(m_host.session.login.isEmpty());
            return;
        }
        QCOMPARE(m_host.session.login, QStringLiteral("205"));
        QCOMPARE(m_host.session.login2, QStringLiteral("nova@gmail.com"));
        QCOMPARE(m_host.session.role, QStringLiteral("teacher"));
        QVERIFY(m_host.session.noPassword);
        QCOMPARE(currentUser().login, QStringLiteral("reditel01"));
        QCOMPARE(currentUser().name, QStringLiteral("Ředitel"));
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        // An account signed in this way has no password here, and it must not show up among the
        // remembered ones.
        QVERIFY(rememberedAccounts().isEmpty());
    }

    // The ini from init() sets nothing but the server, so the sign-in stops with a message. The
    // empty state token shows that no external sign-in was begun.
    void externalSignInWithoutClientId()
    {
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        chooser.slot_googleLoginClicked();
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Přihlášení pomocí Googlu není na tomto počítači nastaveno.")});
        QVERIFY(chooser.externalStateToken().isEmpty());
    }

    void lostPasswordLink_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("query");
        // The "&" and "#" must be percent-encoded in the link. Left raw, "&" would end the value
        // after "a+b" and "#" would start the fragment. Text that is not an address gives an empty
        // value.
        QTest::newRow("address") << "a+b&c#d@skola.cz" << "a+b&c#d@skola.cz";
        QTest::newRow("not an address") << "ucitel01" << QString();
    }
    void lostPasswordLink()
    {
        QFETCH(QString, login);
        QFETCH(QString, query);
        const QUrl url(TeacherLoginOtherWidget::lostPasswordUrl(login));
        QCOMPARE(url.path(), QStringLiteral("/tavik/krnl/reset_passwd.php"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("login"), QUrl::FullyDecoded), query);
    }

    void formsDefaultButtons()
    {
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        QVERIFY(chooser.loginButton()->isDefault());
        // A push button in a dialog has autoDefault on unless told otherwise, and would then take
        // Return while it has the focus. For the delete button that would remove an account by
        // accident.
        QVERIFY(!chooser.deleteButton()->autoDefault());
        QDialog password;
        PasswordDialogForm passwordForm;
        passwordForm.setupUi(&password);
        QVERIFY(passwordForm.okButton->isDefault());
        QCOMPARE(passwordForm.passwordEdit->echoMode(), QLineEdit::Password);
        QVERIFY(passwordForm.passwordEdit->inputMethodHints() & Qt::ImhNoPredictiveText);
        bool accepted = false;
        connect(passwordForm.okButton, &QPushButton::clicked, &password, [&accepted] { accepted = true; });
        password.show();
        // The key is sent to the dialog and not to the button, so it is the default button that
        // has to react.
        QTest::keyClick(&password, Qt::Key_Return);
        QVERIFY(accepted);
        QDialog menu;
        UserMenuDialogForm menuForm;
        menuForm.setupUi(&menu);
        for (QPushButton *button : menu.findChildren<QPushButton *>())
            QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
        QDialog basic;
        BasicLoginDialogForm basicForm;
        basicForm.setupUi(&basic);
        QVERIFY(basicForm.serverLoginCheck->isChecked());
        // The box is ticked and locked: the form shows the server sign-in as a fact, not as a
        // choice.
        QVERIFY(!basicForm.serverLoginCheck->isEnabled());

        // The login requirement's form on a dialog with no slots of its own:
        // Return presses "Přihlásit", its two sign buttons do nothing without
        // the dialog's slots, and "Storno" rejects.
        QDialog requirement;
        LoginMsgForm requirementForm;
        requirementForm.setupUi(&requirement);
        QCOMPARE(requirement.objectName(), QStringLiteral("LoginMsg"));
        int signIns = 0;
        connect(requirementForm.butLogin, &QPushButton::clicked, &requirement, [&signIns] { ++signIns; });
        requirement.show();
        QVERIFY(QTest::qWaitForWindowExposed(&requirement));
        QTest::keyClick(&requirement, Qt::Key_Return);
        // Counted before the button is clicked directly below, since that click raises the counter
        // too.
        QCOMPARE(signIns, 1);
        requirementForm.butLogout->click();
        requirementForm.butLogin->click();
        QVERIFY(requirement.isVisible());
        requirementForm.butCancel->click();
        QVERIFY(!requirement.isVisible());
        QCOMPARE(requirement.result(), int(QDialog::Rejected));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
ZT_TEST_MAIN(TestTeacherLogin)
#include "tst_teacherlogin.moc"
