// test-needs: keyring
// The window's commands of the account dialogs against the web-service
// stand-in behind nginx: the commands are offered, the zt.ini administrator's
// password only with elevation, the password command's mode after a first
// password, the user menu run from the window, and the sharing of the user's
// own items in the open title.

#include "support/accountcallsstandin.h"
#include "support/nginxserver.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/changepasswd.h"
#include "accounts/dialogs/sharesettings.h"
#include "accounts/dialogs/usermenudialog.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "config/currentlogin.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "net/localserver/loginstate.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Makes a signed-in session straight from a fixture account, so a test can choose its user through
// setLoginSession without running the sign-in. The last constructor argument stays false for each
// account.
LoginSession accountdialogcommandsSession(const FixtureAccount &account)
{
    // An account without a password still gets a digest, made from "nikdo-nezna-" and the login,
    // so it differs from the digest of an empty password and from those of other such accounts.
    // The missing password itself is told by noPassword.
    const QString digest = QString::fromLatin1(
        md5Hex(account.password.isEmpty() ? QStringLiteral("nikdo-nezna-") + account.login : account.password));
    LoginSession session(account.login, account.signIn, digest, account.id, account.role, false);
    // Decided by the same emptiness test as the digest above, so the two have to change together.
    // firstPasswordThenChangeMode depends on it: with the flag set, the password command reads
    // "Vytvořit heslo...".
    session.noPassword = account.password.isEmpty();
    return session;
}

} // namespace

// The two servers live for the whole class, while the window and the account calls are made anew
// for each test. Members are destroyed in reverse order, so the window goes first and m_standIn,
// on which m_calls is built, goes last. Keep the declarations in this order.
class TestAccountDialogCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    // Its port goes into the ini text, so iniText() can be called only once initTestCase() has
    // started it.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<AccountCallsStandIn> m_calls;
    std::unique_ptr<QMainWindow> window;

    // The extra text lands behind serviceHost in the same [ztcfg] section. It has to consist of
    // whole lines with their own line ends, as in "admin=login:digest\n".
    QByteArray iniText(const QByteArray &more = QByteArray()) const
    {
        return "[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n" + more;
    }

    // A title with the given users rows, opened in the window.
    ScrivoFile *openTitle(const QList<UserRecord> &users)
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/sdileni.zt");
        {
            // The inner scope ends the life of this ScrivoFile before the window opens the same
            // path, so the title is not held by two objects at once. The rows are committed before
            // that.
            DocumentRecord record;
            record.name = QStringLiteral("Sdílení");
            record.createdBy = QStringLiteral("autor01");
            ScrivoFile document(path, record);
            for (const UserRecord &user : users)
                document.insertUser(user);
            document.commit();
        }
        // path is const, so openFile gets a copy of its own. A failed opening returns null, which
        // each caller checks with QVERIFY(document).
        QString opened = path;
        if (!zt::test::openFile(window.get(), opened))
            return nullptr;
        return currentDocument();
    }

    // Runs the sharing command; the box as it opened (-1: no dialog, -2: no
    // such command in the window), then
    // the answer sets it and presses OK (accept) or Cancel.
    int runShare(bool check, bool accept, QStringList *texts = nullptr)
    {
        // Changed only when a ShareSettings dialog comes. A mere message box leaves -1, which is
        // how sharingIsRefused tells a refusal from a dialog that opened unticked (0).
        int seen = -1;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<ShareSettings *>(modal)) {
                // Has to be read before the next line ticks or clears the box; afterwards it would
                // give the answer and not the state the dialog opened with.
                seen = dialog->isShared() ? 1 : 0;
                dialog->findChild<QCheckBox *>(QStringLiteral("shareLayer"))->setChecked(check);
                auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                // Clicks the real button, so the dialog goes through its own OK or Cancel
                // handling, which calling accept() or reject() from here could bypass.
                buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                if (texts)
                    texts->append(box->text());
                box->accept();
            }
        });
        // The slot returns only after the modal dialog has closed, so the answerer must exist
        // before this call and seen is final after it.
        if (!zt::test::invokeSlot(window.get(), "on_actionUserShare_triggered"))
            return -2;
        return seen;
    }

    // Narrows the rows to one login. A title may hold rows of other users too, which must not
    // disturb the counts.
    static QList<UserRecord> rowsOf(ScrivoFile *document, const QString &login)
    {
        return document->shareableUsers(login);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
    }

    // Puts back the state that outlives a window (ini, server mark, remembered accounts, current
    // login, elevation, start values) before makeWindow(), so the new window sees none of what an
    // earlier test left.
    void init()
    {
        TestEnv::writeIni(iniText());
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        installFixtureAccounts(*m_standIn);
        m_calls.reset(new AccountCallsStandIn(*m_standIn));
        // Emptied after the accounts are installed, so requestCount() and callsOf() speak of the
        // running test alone.
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        resetRememberedAccountsForTest();
        // rowsTakeTheSignedInUserAsOwner leaves an administrator here, which the next test must
        // not inherit.
        setCurrentUser(CurrentLogin());
        // 0 forces "not elevated" and 1 "elevated", whatever rights the test process really has.
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    // The window goes first, while the login state it may still use is attached; only then is that
    // state detached.
    void cleanup()
    {
        window.reset();
        detachLoginState();
    }

    void cleanupTestCase()
    {
        // -1 is neither of the two forced states, so no forced answer stays behind after the last
        // test.
        setElevationOverrideForTest(-1);
    }

    // Both sessions are set in the same window, so the actions have to follow setLoginSession and
    // not just the state at start.
    void commandsAreOffered()
    {
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::teacher));
        Ui_MainWindow *form = zt::test::form(window.get());
        for (QAction *action : {form->actionUserMenu, form->actionChangePasswd, form->actionUpdateAccount,
                                form->actionUserShare})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::admin));
        QVERIFY(form->actionAdministration->isEnabled());
    }

    void iniAdministratorNeedsElevation()
    {
        // Replaces the ini written by init(). The window was made without this entry, so the test
        // also needs the entry to be read later than at the window's start.
        TestEnv::writeIni(iniText("admin=" + fixture::admin.login.toUtf8() + ':' + md5Hex(fixture::admin.password)
                                  + "\n"));
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::admin));
        QStringList texts;
        bool dialogCame = false;
        {
            ModalAnswerer answerer([&](QWidget *modal) {
                // QMessageBox is itself a QDialog, so it has to be tried first. In the other order
                // the refusal would count as a dialog and texts would stay empty.
                if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    texts << box->windowTitle() << box->text();
                    box->accept();
                } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                    dialogCame = true;
                    dialog->reject();
                }
            });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionChangePasswd_triggered"));
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("Nelze provést"),
                                     QStringLiteral("Heslo administrátora v konfiguračním souboru zt.ini lze měnit "
                                                    "jen když je aplikace spuštěna jako správce.")}));
        QVERIFY(!dialogCame);
        // The refusal is decided locally: the service has not been asked anything.
        QCOMPARE(m_standIn->requestCount(), 0);

        setElevationOverrideForTest(1);
        bool changeDialog = false;
        {
            ModalAnswerer answerer([&](QWidget *modal) {
                if (auto *dialog = qobject_cast<ChangePasswd *>(modal)) {
                    // This account has a password, so the dialog must come in change mode. It is
                    // rejected at once and the password stays.
                    changeDialog = !dialog->createMode();
                    dialog->reject();
                } else if (auto *other = qobject_cast<QDialog *>(modal)) {
                    // Closes whatever else might come, so that the slot returns and the test fails
                    // at changeDialog instead of hanging.
                    other->reject();
                }
            });
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionChangePasswd_triggered"));
        }
        QVERIFY(changeDialog);
    }

    // An account from the external sign-in gets its first password; the
    // next command then changes it.
    void firstPasswordThenChangeMode()
    {
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::externalTeacher));
        QCOMPARE(zt::test::form(window.get())->actionChangePasswd->text(), QStringLiteral("Vytvořit heslo..."));
        QList<bool> modes;
        // Shared by both runs, with modes counting the dialogs across them: the first (size 1) is
        // confirmed, the second (size 2) is only looked at and rejected.
        auto answer = [&](QWidget *modal) {
            if (auto *dialog = qobject_cast<ChangePasswd *>(modal)) {
                modes.append(dialog->createMode());
                dialog->widgets().newPasswd->setText(QStringLiteral("Prvni-heslo1"));
                dialog->widgets().newPasswd2->setText(QStringLiteral("Prvni-heslo1"));
                if (modes.size() == 1)
                    QMetaObject::invokeMethod(dialog->widgets().butOK, "click", Qt::QueuedConnection);
                else
                    dialog->reject();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                // Accepts from the event loop, after this handler has returned. With box as the
                // context, the call is dropped if the box is gone by then.
                QTimer::singleShot(0, box, &QMessageBox::accept);
            }
        };
        {
            ModalAnswerer answerer(answer, 20000);
            // Confirming the password may bring a message box after the dialog, so one answer is
            // not enough for the command to finish.
            answerer.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionChangePasswd_triggered"));
        }
        QVERIFY(!zt::test::accounts(window.get()).loginSession().noPassword);
        // The open session takes over the new digest without another sign-in. The change mode of
        // the second run rests on this.
        QCOMPARE(zt::test::accounts(window.get()).loginSession().passwd,
                 QString::fromLatin1(md5Hex(QStringLiteral("Prvni-heslo1"))));
        QCOMPARE(zt::test::form(window.get())->actionChangePasswd->text(), QStringLiteral("Změnit heslo..."));
        {
            ModalAnswerer answerer(answer, 20000);
            answerer.setRepeat(true);
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionChangePasswd_triggered"));
        }
        QCOMPARE(modes, (QList<bool>{true, false}));
    }

    void userMenuFromTheWindow()
    {
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::admin));
        QStringList shown;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *menu = qobject_cast<UserMenuDialog *>(modal)) {
                // findChildren also returns hidden buttons, so only the visible ones say what the
                // menu offers.
                for (QPushButton *button : menu->findChildren<QPushButton *>())
                    if (button->isVisible())
                        shown.append(button->text());
                // The administration page is not there yet: nothing opens.
                menu->widgets().butAdministration->click();
                menu->reject();
            }
        });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUserMenu_triggered"));
        QVERIFY(shown.contains(QStringLiteral("Administrace")));
        QCOMPARE(answerer.unexpected(), 0);
    }

    // "Přihlásit se" opens the account chooser; signing out answered with
    // No keeps the menu's buttons as they were.
    void userMenuSignInAndOut_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("nobody") << false;
        QTest::newRow("teacher") << true;
    }
    void userMenuSignInAndOut()
    {
        QFETCH(bool, signedIn);
        // Starts as the teacher in both rows; for "nobody", defaultUser then turns the same object
        // into the anonymous user.
        LoginSession session = accountdialogcommandsSession(fixture::teacher);
        if (!signedIn)
            UserRecord::defaultUser(session);
        zt::test::accounts(window.get()).setLoginSession(session);
        QList<QStringList> shown;
        bool chooserCame = false;
        QStringList questions;
        ModalAnswerer answerer(
            [&](QWidget *modal) {
                if (auto *menu = qobject_cast<UserMenuDialog *>(modal)) {
                    QStringList texts;
                    for (QPushButton *button : menu->findChildren<QPushButton *>())
                        if (button->isVisible())
                            texts.append(button->text());
                    shown.append(texts);
                    // The menu is met twice. The first time its butLogout is pressed, which serves
                    // for signing in as well as out; the second time the menu is closed, so shown
                    // ends with two entries.
                    if (shown.size() == 1)
                        QMetaObject::invokeMethod(menu->widgets().butLogout, "click", Qt::QueuedConnection);
                    else
                        menu->reject();
                } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                    questions.append(box->text());
                    box->button(QMessageBox::No)->click();
                } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                    // Reached only by dialogs that are neither the menu nor a message box, so the
                    // order of the casts matters here too.
                    chooserCame = dialog->objectName() == QLatin1String("TeacherLogin");
                    dialog->reject();
                }
            },
            20000);
        answerer.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionUserMenu_triggered"));
        QCOMPARE(shown.size(), 2);
        // Neither a cancelled chooser nor a refused sign-out may change the buttons offered.
        QCOMPARE(shown.at(1), shown.at(0));
        QCOMPARE(chooserCame, !signedIn);
        QCOMPARE(questions, signedIn ? QStringList{QStringLiteral("\nOpravdu se chcete odhlásit?\n")} : QStringList());
        QCOMPARE(zt::test::accounts(window.get()).loginSession().login, session.login);
        QVERIFY(m_standIn->callsOf(QStringLiteral("logout")).isEmpty());
    }

    void sharingIsRefused_data()
    {
        QTest::addColumn<QString>("login");
        QTest::newRow("anonymous") << "Anonymous";
        QTest::newRow("administrator") << fixture::admin.login;
    }
    void sharingIsRefused()
    {
        QFETCH(QString, login);
        ScrivoFile *document = openTitle({});
        QVERIFY(document);
        // Any login other than the administrator's starts as an empty session, which defaultUser
        // fills in below.
        LoginSession session = login == fixture::admin.login ? accountdialogcommandsSession(fixture::admin)
                                                             : LoginSession();
        if (login != fixture::admin.login)
            UserRecord::defaultUser(session);
        zt::test::accounts(window.get()).setLoginSession(session);
        QStringList texts;
        // The tick and the OK asked for here are not used, since only the message comes: hence -1
        // together with one text.
        QCOMPARE(runShare(true, true, &texts), -1);
        QCOMPARE(texts, QStringList{QStringLiteral("\nPro anonymního uživatele a administrátora nelze sdílení "
                                                   "nastavit.\n")});
        QVERIFY(document->shareableUsers().isEmpty());
    }

    void sharingWritesTheUsersRow()
    {
        // Another user's row is there from the start, so the last check can show that ending one's
        // own sharing leaves it alone.
        ScrivoFile *document = openTitle({UserRecord(fixture::secondTeacher.login, QString(), QString(), 2,
                                                     QStringLiteral("teacher"), true)});
        QVERIFY(document);
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::teacher));
        QCOMPARE(document->unsavedChangeState(), 0);

        // Cancel, and OK without a change, write nothing.
        QCOMPARE(runShare(true, false), 0);
        // The box opens unticked again, so the cancelled tick before it was not kept.
        QCOMPARE(runShare(false, true), 0);
        QVERIFY(rowsOf(document, fixture::teacher.login).isEmpty());
        QCOMPARE(document->unsavedChangeState(), 0);

        // The result is the state at opening, so it is 0 although this run turns sharing on; the
        // next run then returns 1.
        QCOMPARE(runShare(true, true), 0);
        QList<UserRecord> rows = rowsOf(document, fixture::teacher.login);
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first().share);
        QCOMPARE(document->unsavedChangeState(), 1);
        QVERIFY(zt::test::accounts(window.get()).loginSession().share);

        QCOMPARE(runShare(false, true), 1);
        // Ending the sharing removes the row; it does not stay with its flag cleared.
        QVERIFY(rowsOf(document, fixture::teacher.login).isEmpty());
        QVERIFY(!zt::test::accounts(window.get()).loginSession().share);
        QCOMPARE(rowsOf(document, fixture::secondTeacher.login).size(), 1);
    }

    // CurrentLogin holds a teacher's administrator: the rows he writes are
    // still his own, and an anonymous user's are nobody's.
    void rowsTakeTheSignedInUserAsOwner()
    {
        ScrivoFile *document = openTitle({});
        QVERIFY(document);
        // Set apart from the window's session on purpose: currentCreatedBy() must follow the
        // session (the teacher), not this login.
        setCurrentUser({fixture::admin.login, fixture::admin.signIn, QString::fromLatin1(md5Hex(fixture::admin.password))});
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::teacher));
        QCOMPARE(document->currentCreatedBy(), fixture::teacher.login);
        LoginSession anonymous;
        UserRecord::defaultUser(anonymous);
        zt::test::accounts(window.get()).setLoginSession(anonymous);
        QCOMPARE(document->currentCreatedBy(), QString());
    }

    // A row of the user without the flag (from a merge) becomes one with it.
    void sharingReplacesARowWithoutTheFlag()
    {
        ScrivoFile *document = openTitle({UserRecord(fixture::teacher.login, fixture::teacher.signIn, QString(), 1,
                                                     QStringLiteral("teacher"), false)});
        QVERIFY(document);
        zt::test::accounts(window.get()).setLoginSession(accountdialogcommandsSession(fixture::teacher));
        // The row exists, but its flag is off, so the dialog opens unticked (0).
        QCOMPARE(runShare(true, true), 0);
        const QList<UserRecord> rows = rowsOf(document, fixture::teacher.login);
        // Still one row: the old one is replaced, not joined by a second for the same login.
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first().share);
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included here, behind the
// class.
ZT_TEST_MAIN(TestAccountDialogCommands)
#include "tst_accountdialogcommands.moc"
