// test-needs: keyring
// The window's account commands against the web-service stand-in behind nginx:
// the session's role icon and the commands offered by role, the users' layer
// entries, signing in while signed in, signing out (the session anonymous
// whatever the server says), the connection test, the role query, the count
// of requests for an administrator, and the login requirement's sign-in.

#include "support/servertextprobe.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/testwindow.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"

#include "accounts/accountshost.h"
#include "accounts/dialogs/teacherlogin.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/scrivosettings.h"
#include "dialogs/accounts/loginmsg.h"
#include "document/content/contentblocks.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/setup/startvalues.h"
#include "net/localserver/loginstate.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "net/transport/netobj.h"
#include "platform/elevation.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

LoginSession accountcommandsSession(const FixtureAccount &account)
{
    return UserRecord(account.login, account.signIn, QString::fromLatin1(md5Hex(account.password)), account.id,
                      account.role, false);
}

QImage accountcommandsImage(const QIcon &icon)
{
    return icon.pixmap(48).toImage();
}

const QString kAccountcommandsTitle = QStringLiteral("Poznamky/poznamky.zt");

// One record of the note list: a note of the author on page 5 of the title.
QByteArray accountcommandsNote(int id, const QByteArray &author)
{
    return encodeFields({int32Field(id), int32Field(0), author, "Jméno", kAccountcommandsTitle.toUtf8(),
                         int32Field(5), "note", "s", "p", "st", "n", int32Field(10), int32Field(20), "x", "y"},
                        5);
}

QStringList accountcommandsLayerLogins(QMainWindow *window)
{
    QStringList logins;
    for (QAction *entry : zt::test::userLayerEntries(window))
        if (!entry->isSeparator())
            logins.append(entry->property("u").toString());
    return logins;
}

} // namespace

class TestAccountCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<WebServiceStandIn> m_standIn;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<QMainWindow> window;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(startSignInServers(m_standIn, m_nginx, &error), qPrintable(error));
        NetObj::setTransferTimeoutForTest(1500);
    }

    void init()
    {
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:" + QByteArray::number(m_nginx->port()) + "\n");
        m_standIn->setFault(WebServiceStandIn::Fault::None);
        installFixtureAccounts(*m_standIn, 2);
        m_standIn->clearLog();
        setServerTime(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        Service2::clearServerDown();
        resetRememberedAccountsForTest();
        setCurrentUser(CurrentLogin());
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        window.reset();
        detachLoginState();
    }

    void roleIconAndCommands_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("staffCommands");
        QTest::newRow("pupil") << "zak01" << "student" << "student.png" << false;
        QTest::newRow("teacher") << "ucitel01" << "teacher" << "teacher.png" << true;
        QTest::newRow("admin") << "reditel01" << "admin" << "admin.png" << true;
        QTest::newRow("Anonymous as a pupil") << "Anonymous" << "student" << "anonym.png" << true;
        QTest::newRow("anonymous as a teacher") << "anonymous" << "teacher" << "anonym.png" << true;
    }
    void roleIconAndCommands()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(QString, icon);
        QFETCH(bool, staffCommands);
        UserRecord session(login, QString(), QStringLiteral("d"), 5, role, false);
        zt::test::accounts(window.get()).setLoginSession(session);
        Ui_MainWindow *form = zt::test::form(window.get());
        QCOMPARE(accountcommandsImage(form->actionUserMenu->icon()),
                 accountcommandsImage(QIcon(QStringLiteral(":/general/resources/images/") + icon)));
        for (QAction *action : {form->actionAdministration, form->actionLDAP, form->actionPubTestMan})
            QCOMPARE(action->isVisible(), staffCommands);
        // The administration page is offered to everybody but pupils.
        QCOMPARE(form->actionAdministration->isEnabled(), staffCommands);
        QCOMPARE(form->actionChangePasswd->text(), QStringLiteral("Změnit heslo..."));
        session.noPassword = true;
        zt::test::accounts(window.get()).setLoginSession(session);
        QCOMPARE(form->actionChangePasswd->text(), QStringLiteral("Vytvořit heslo..."));
    }

    void userLayerEntries()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/vrstvy.zt");
        {
            DocumentRecord record;
            record.name = QStringLiteral("Vrstvy");
            record.createdBy = QStringLiteral("autor01");
            ScrivoFile document(path, record);
            document.insertUser(UserRecord(QStringLiteral("ucitel02"), QStringLiteral("Eva"), QString(), 2,
                                           QStringLiteral("teacher"), true));
            document.insertUser(UserRecord(QStringLiteral("zak01"), QString(), QString(), 3,
                                           QStringLiteral("student"), false));
            document.insertUser(UserRecord(QStringLiteral("ucitel01"), QString(), QString(), 1,
                                           QStringLiteral("teacher"), true));
            document.commit();
        }
        QString opened = path;
        QVERIFY(zt::test::openFile(window.get(), opened));
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        zt::test::rebuildUserLayersMenu(window.get(), false);
        QStringList logins;
        for (QAction *entry : zt::test::userLayerEntries(window.get()))
            if (!entry->isSeparator())
                logins.append(entry->property("u").toString());
        QCOMPARE(logins, (QStringList{QStringLiteral("ucitel01"), QStringLiteral("ucitel02")}));
        QVERIFY(zt::test::form(window.get())->menuLayers->actions().contains(
            zt::test::userLayerEntries(window.get()).last()));
        QAction *other = zt::test::userLayerEntries(window.get()).last();
        other->setChecked(false);
        zt::test::rebuildUserLayersMenu(window.get(), true);
        QVERIFY(!zt::test::userLayerEntries(window.get()).last()->isChecked());
        QVERIFY(zt::test::userLayerEntries(window.get()).at(1)->isChecked());
        // The same login again keeps the entries as they are.
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        QVERIFY(!zt::test::userLayerEntries(window.get()).last()->isChecked());
        zt::test::rebuildUserLayersMenu(window.get(), false);
        QVERIFY(zt::test::userLayerEntries(window.get()).last()->isChecked());
    }

    // The note list of an opened title: its authors join the layer entries
    // (once, never the document's author), its blocks are kept for the
    // login; the same login again asks nothing, another login asks anew.
    void noteListExchange()
    {
        m_standIn->setAnswer(QStringLiteral("getNoteList"), [](const WebServiceStandIn::Call &) {
            return encodeFields({accountcommandsNote(1, fixture::teacher.login.toUtf8()),
                                 accountcommandsNote(2, "ucitel02"), accountcommandsNote(3, "autor01"),
                                 accountcommandsNote(4, "zak02")},
                                3);
        });
        m_standIn->setAnswer(QStringLiteral("getTavikBlocks"), [](const WebServiceStandIn::Call &) {
            return encodeFields({encodeFields({int32Field(1), int32Field(2), "a", "ucitel02", "b",
                                               kAccountcommandsTitle.toUtf8(), "KEY", "0,0;1,1"},
                                              5)},
                                3);
        });
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        setDataRoot(root);
        QString path = root + QStringLiteral("/documents/") + kAccountcommandsTitle;
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            DocumentRecord record;
            record.name = QStringLiteral("Poznámky");
            ScrivoFile document(path, record);
            document.insertUser(UserRecord(QStringLiteral("ucitel02"), QStringLiteral("Eva"), QString(), 2,
                                           QStringLiteral("teacher"), true));
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'autor01'")));
            document.commit();
        }
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        QVERIFY(zt::test::openFile(window.get(), path));
        // The notes are asked for once the page is on screen.
        QTRY_VERIFY_WITH_TIMEOUT(
            !zt::test::openingWorkPending(window.get()) && !zt::test::pendingNoteListCall(window.get()), 20000);
        const QList<WebServiceStandIn::Call> asked = m_standIn->callsOf(QStringLiteral("getNoteList"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().login, fixture::teacher.login);
        QCOMPARE(accountcommandsLayerLogins(window.get()),
                 (QStringList{fixture::teacher.login, QStringLiteral("ucitel02"), QStringLiteral("zak02")}));
        const QImage red = accountcommandsImage(QIcon(QStringLiteral(":/general/resources/images/layer_red.png")));
        const QImage green =
            accountcommandsImage(QIcon(QStringLiteral(":/general/resources/images/layer_green.png")));
        QAction *author = zt::test::userLayerEntries(window.get()).last();
        QCOMPARE(accountcommandsImage(author->icon()), red);
        QCOMPARE(accountcommandsImage(zt::test::userLayerEntries(window.get()).at(1)->icon()), green);
        QCOMPARE(zt::test::contentBlocks(window.get()).login(), fixture::teacher.login);
        QCOMPARE(zt::test::contentBlocks(window.get()).blocks().size(), 1);

        author->setChecked(false);
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        QVERIFY(!zt::test::pendingNoteListCall(window.get()));
        QVERIFY(!zt::test::userLayerEntries(window.get()).last()->isChecked());
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNoteList")).size(), 1);

        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::secondTeacher));
        QVERIFY(zt::test::pendingNoteListCall(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!zt::test::pendingNoteListCall(window.get()), 20000);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNoteList")).size(), 2);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getNoteList")).last().login, fixture::secondTeacher.login);
        QCOMPARE(zt::test::contentBlocks(window.get()).login(), fixture::secondTeacher.login);
    }

    void signInWhileSignedIn()
    {
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        ModalAnswerer answerer(clickButton(QMessageBox::Ok));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionLogin_triggered"));
        QCOMPARE(answerer.texts(), QStringList{QStringLiteral("\nUž jste přihlášen.\n")});
    }

    void signOut_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("signed out") << int32Field(0) << QString();
        QTest::newRow("not signed in there") << int32Field(-4)
                                             << "Uživatel petr.ucitel@skola.cz není přihlášen.";
    }
    void signOut()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        m_standIn->setAnswer(QStringLiteral("logout"), [answer](const WebServiceStandIn::Call &) { return answer; });
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        setCurrentUser({fixture::admin.login, fixture::admin.signIn, QString::fromLatin1(md5Hex(fixture::admin.password))});
        publishLoginState(true);
        QStringList texts;
        bool chooserCame = false;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts.append(box->text());
                box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
            } else if (qobject_cast<TeacherLogin *>(modal)) {
                chooserCame = true;
                qobject_cast<QDialog *>(modal)->reject();
            }
        }, 20000);
        answerer.setRepeat(true);
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionLogout_triggered"));
        QStringList expected{QStringLiteral("\nOpravdu se chcete odhlásit?\n")};
        if (!message.isEmpty())
            expected.append(message);
        QCOMPARE(texts, expected);
        QVERIFY(chooserCame);
        QCOMPARE(zt::test::accounts(window.get()).loginSession().login, QStringLiteral("Anonymous"));
        const QList<WebServiceStandIn::Call> calls = m_standIn->callsOf(QStringLiteral("logout"));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().login, fixture::teacher.login);
    }

    // At quit the logout goes out before the rest of the shut-down and is only
    // waited for at its end; an anonymous session sends none.
    void logoutAtQuitGoesOutFirst()
    {
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        zt::test::startLogoutAtQuit(window.get());
        QTRY_COMPARE(m_standIn->callsOf(QStringLiteral("logout")).size(), 1);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("logout")).first().login, fixture::teacher.login);
        zt::test::waitForLogoutAtQuit(window.get());
        // Waiting again finds nothing to wait for.
        zt::test::waitForLogoutAtQuit(window.get());
        QCOMPARE(m_standIn->callsOf(QStringLiteral("logout")).size(), 1);

        m_standIn->clearLog();
        zt::test::accounts(window.get()).setLoginSession(
            UserRecord(QStringLiteral("Anonymous"), QString(), QString(), 0, QString(), false));
        zt::test::startLogoutAtQuit(window.get());
        zt::test::waitForLogoutAtQuit(window.get());
        QVERIFY(m_standIn->callsOf(QStringLiteral("logout")).isEmpty());
    }

    void connectionTest()
    {
        {
            ModalAnswerer answerer(clickButton(QMessageBox::Ok));
            QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCheckConnection_triggered"));
            QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Spojení funguje.")});
        }
        m_standIn->setFault(WebServiceStandIn::Fault::Status503);
        ModalAnswerer answerer([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCheckConnection_triggered"));
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba spojení")});
    }

    // The service's own error text with markup shows as typed and reads no
    // picture of the user's.
    void connectionTestShowsServiceTextAsTyped()
    {
        ServerTextProbe probe;
        QVERIFY(probe.isValid());
        m_standIn->setFault(WebServiceStandIn::Fault::ErrorStatus);
        m_standIn->setErrorStatusText(probe.text().toUtf8());
        ModalAnswerer answerer(probe.answer());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionCheckConnection_triggered"));
        m_standIn->setErrorStatusText("bad");
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Chyba komunikace")});
        QCOMPARE(probe.texts, QStringList{QStringLiteral("Server vrátil chybu: ") + probe.text()});
        QCOMPARE(probe.formats, QList<int>{int(Qt::PlainText)});
        QCOMPARE(probe.pictureOpens(), 0);
    }

    void roleQuery()
    {
        LoginSession anonymous;
        UserRecord::defaultUser(anonymous);
        zt::test::accounts(window.get()).setLoginSession(anonymous);
        QCOMPARE(zt::test::queryUserRole(window.get(), false), QStringLiteral("n"));
        QCOMPARE(m_standIn->requestCount(), 0);
        LoginSession teacher = accountcommandsSession(fixture::teacher);
        teacher.role.clear();
        zt::test::accounts(window.get()).setLoginSession(teacher);
        setCurrentUser({fixture::admin.login, fixture::admin.signIn, QString::fromLatin1(md5Hex(fixture::admin.password))});
        QCOMPARE(zt::test::queryUserRole(window.get(), false), QStringLiteral("teacher"));
    }

    void pendingRequestsAskedOncePerLogin()
    {
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::admin));
        QCOMPARE(zt::test::accounts(window.get()).pendingRequestCount(), 2);
        QCOMPARE(zt::test::accounts(window.get()).pendingRequestCount(), 0);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getChgAdminList")).size(), 1);
        zt::test::accounts(window.get()).setLoginSession(accountcommandsSession(fixture::teacher));
        QCOMPARE(zt::test::accounts(window.get()).pendingRequestCount(), 0);
        QCOMPARE(m_standIn->callsOf(QStringLiteral("getChgAdminList")).size(), 1);
    }

    void loginRequirementSignsInThroughTheChooser()
    {
        LoginSession anonymous;
        UserRecord::defaultUser(anonymous);
        zt::test::accounts(window.get()).setLoginSession(anonymous);
        ModalAnswerer answerer([](QWidget *modal) {
            if (auto *requirement = qobject_cast<LoginMsg *>(modal)) {
                QPushButton *login = requirement->findChild<QPushButton *>(QStringLiteral("butLogin"));
                QVERIFY(login && login->isEnabled());
                // Queued: the chooser it opens runs its own modal loop.
                QMetaObject::invokeMethod(login, "click", Qt::QueuedConnection);
            } else if (auto *chooser = qobject_cast<TeacherLogin *>(modal)) {
                QTimer::singleShot(0, chooser, [chooser] {
                    chooser->slot_listWidget_itemClicked(chooser->listWidget()->item(0));
                    if (!chooser->otherPage())
                        return;
                    chooser->otherPage()->setLogin(fixture::admin.signIn);
                    chooser->otherPage()->setPassword(fixture::admin.password);
                    chooser->loginButton()->click();
                });
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                QAbstractButton *ok = box->button(QMessageBox::Ok);
                QTimer::singleShot(0, box, [box, ok] { ok ? ok->click() : box->reject(); });
            }
        }, 20000);
        answerer.setRepeat(true);
        QVERIFY(LoginMsg::ensureLoggedIn(QStringLiteral("Smazání titulu"), LoginMsg::Administrator, true));
        QCOMPARE(zt::test::accounts(window.get()).loginSession().login, fixture::admin.login);
    }

    // "LDAP..." is for administrators: a teacher is told so, and nothing else opens.
    void ldapCommandAsksForAnAdministrator()
    {
        zt::test::accounts(window.get()).setLoginSession(
            UserRecord(QStringLiteral("ucitel01"), QString(), QStringLiteral("d"), 5, QStringLiteral("teacher"), false));
        QVERIFY(zt::test::form(window.get())->actionLDAP->isEnabled());
        QString title;
        QString text;
        ModalAnswerer answerer([&](QWidget *modal) {
            title = modal->windowTitle();
            if (auto *label = modal->findChild<QLabel *>(QStringLiteral("label")))
                text = label->text();
            modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        });
        zt::test::form(window.get())->actionLDAP->trigger();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(title, QStringLiteral("LDAP"));
        QCOMPARE(text, QStringLiteral("Prosím přihlaste se jako administrátor."));
    }
};

ZT_TEST_MAIN(TestAccountCommands)
#include "tst_accountcommands.moc"
