// The window's account commands: the session and what follows from it (role
// icon, commands offered by role, the users' layer entries), signing in and
// out, the connection test, the role query and the count of requests waiting
// for an administrator.

#include "mainwindow/accounts/accountcommands.h"

#include "accounts/dialogs/admintoolldap.h"
#include "accounts/dialogs/teacherlogin.h"
#include "dialogs/accounts/loginmsg.h"
#include "accounts/rememberedaccounts.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/userdisplayname.h"
#include "document/content/contentblocks.h"
#include "document/scrivofile.h"
#include "mainwindow/accounts/accountcommandshost.h"
#include "dialogs/lists/showmedialist.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/setup/startvalues.h"
#include "net/service/fieldencoding.h"
#include "net/localserver/loginstate.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"

#include <QAction>
#include <QGraphicsView>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QStringList>
#include <QTimer>

namespace zt {

namespace {

// The logins already asked for pending administrator requests.
QStringList &accountcommandsAskedLogins()
{
    // Created on the first call and kept for the rest of the process. Signing out does not clear
    // it, so a login that returns later is still listed.
    static QStringList logins;
    return logins;
}

// Chooses the picture for the user menu. The anonymous test comes first, so a role text left in an
// anonymous session has no effect.
QString accountcommandsRoleIcon(const LoginSession &session)
{
    if (isAnonymousLogin(session.login))
        return QStringLiteral(":/general/resources/images/anonym.png");
    if (session.role == QLatin1String("student"))
        return QStringLiteral(":/general/resources/images/student.png");
    if (session.role == QLatin1String("teacher"))
        return QStringLiteral(":/general/resources/images/teacher.png");
    if (session.role == QLatin1String("admin"))
        return QStringLiteral(":/general/resources/images/admin.png");
    // A signed-in user whose role is still empty, or is none of the three above, gets the
    // anonymous picture as well.
    return QStringLiteral(":/general/resources/images/anonym.png");
}

} // namespace

AccountCommandsHost::~AccountCommandsHost() = default;

AccountCommands::AccountCommands(std::unique_ptr<AccountCommandsHost> host) : m_host(std::move(host)) {}

// Defined here because the header only forward-declares Service2 and AccountCommandsHost, and a
// unique_ptr can delete only a complete type.
AccountCommands::~AccountCommands() = default;

// Makes record the window's session and brings everything that depends on the user in line with
// it. The comparisons with the old user must come before the assignment, and the refreshes after
// it, since they are to see the new session.
void AccountCommands::setLoginSession(const LoginSession &record)
{
    LoginSession &session = m_host->session();
    const bool wasAnonymous = isAnonymousLogin(session.login);
    const bool nowAnonymous = isAnonymousLogin(record.login);
    // Two anonymous sessions count as the same user even if their login texts differ. Anonymous to
    // "eva", "eva" to anonymous and "eva" to "jan" are changes; "eva" to "eva" is not, even when
    // her role or password differs.
    const bool changed = wasAnonymous ? !nowAnonymous : (nowAnonymous || session.login != record.login);
    // Content blocks received before were someone's: the new user's follow.
    const bool hadBlocks = changed && !m_host->contentBlocks().login().isEmpty();
    // The host returns a reference, so this overwrites the window's own session. From here on, the
    // old login is known only through the flags computed above.
    session = record;
    m_host->form()->actionChangePasswd->setText(record.noPassword ? tr("Vytvořit heslo...") : tr("Změnit heslo..."));
    if (changed) {
        if (ScrivoFile *document = currentDocument())
            document->invalidateUserLayers();
    }
    m_host->updateUserActionText();
    // The lists' buttons depend on who is signed in.
    for (ShowMediaList *list : m_host->searchWindows())
        list->refreshRowStates();
    if (NavigPanel *panel = m_host->navigPanel())
        panel->loginChanged();
    // Whether the shown album may be edited follows the user too.
    PreviewDock::userChanged();
    const QString iconPath = accountcommandsRoleIcon(record);
    m_host->form()->actionUserMenu->setIcon(QIcon(iconPath));
    m_host->form()->actionUserMenu->setProperty("iconPath", iconPath);
    // Asked of the host after the assignment, so the answer can follow the new user. The
    // administrator commands are both hidden and disabled for a student.
    const bool student = m_host->isStudentUser();
    for (QAction *action : {m_host->form()->actionAdministration, m_host->form()->actionLDAP, m_host->form()->actionPubTestMan}) {
        // The slot is looked up by the name built from the action's object name: an action called
        // actionLDAP needs on_actionLDAP_triggered() in the window. Renaming either one leaves the
        // command disabled without any compile error.
        action->setVisible(!student);
        // Commands whose page or dialog is not there yet stay disabled.
        const QByteArray slot = "on_" + action->objectName().toLatin1() + "_triggered()";
        action->setEnabled(!student && m_host->window()->metaObject()->indexOfSlot(slot) >= 0);
    }
    // Another real user gets the general news once the start is complete.
    if (changed && !nowAnonymous && startDone)
        m_host->queueShowNews();
    // Runs after the session was replaced, so the call is made for the new user. It also runs when
    // the change was a sign-out.
    if (hadBlocks)
        startNoteListCall(false, {});
    m_host->writeStateProbe();
}

// Removes the users' entries and makes them anew from the session, the document's shareable users
// and its note authors. Without an open document the old entries are still removed, but none are
// added and the page is not built again.
void AccountCommands::rebuildUserLayersMenu(bool keepHidden, bool refreshPage)
{
    const LoginSession &session = m_host->session();
    QSet<QString> hidden;
    if (keepHidden) {
        // The choice is remembered by login, as the actions themselves are deleted below. The
        // separator is in this list too; it is unchecked and has no "u" property, so it adds just
        // an empty text.
        for (QAction *entry : m_userLayerEntries)
            if (!entry->isChecked())
                hidden.insert(entry->property("u").toString());
    }
    for (QAction *entry : m_userLayerEntries) {
        m_host->form()->menuLayers->removeAction(entry);
        delete entry;
    }
    // The actions are already deleted, so the list must be emptied before the early return below;
    // otherwise userLayerEntries() would hand out dangling pointers.
    m_userLayerEntries.clear();
    ScrivoFile *document = currentDocument();
    if (currentDocumentDir().isEmpty() || !document || !document->isOpen())
        return;
    QStringList logins;
    if (!isAnonymousLogin(session.login))
        logins.append(session.login);
    // The order of logins is the order in the menu, without duplicates. With "a" signed in, "b"
    // sharing, "c" not sharing, and notes by "b", "d" and the document's author "e", the entries
    // are "a", "b", "d".
    for (const UserRecord &user : document->shareableUsers())
        if (user.share && user.login != session.login && !logins.contains(user.login))
            logins.append(user.login);
    // Authors of the notes shared with the user, never the document's author.
    const QString documentAuthor = document->document().createdBy;
    for (const QString &author : document->recordTables.authors(noteIdentity().accountId))
        if (author != documentAuthor && !logins.contains(author))
            logins.append(author);
    // The separator is kept with the entries so that the next rebuild removes it too. It is left
    // out when there is no user to list or nothing above to separate from.
    if (!logins.isEmpty() && !m_host->form()->menuLayers->actions().isEmpty())
        m_userLayerEntries.append(m_host->form()->menuLayers->addSeparator());
    for (const QString &login : logins) {
        CurrentLogin record;
        record.login = login;
        auto *entry = new QAction(userDisplayName(record), m_host->window());
        entry->setObjectName(QStringLiteral("userLayer_") + login);
        entry->setProperty("u", login);
        entry->setCheckable(true);
        entry->setChecked(!hidden.contains(login));
        entry->setIcon(QIcon(login == session.login ? QStringLiteral(":/general/resources/images/layer_green.png")
                                                    : QStringLiteral(":/general/resources/images/layer_red.png")));
        // The host gives the window as a plain QWidget, so the slot is connected by its text and
        // found at run time. A renamed slot would still compile, but the entries would no longer
        // do anything.
        QObject::connect(entry, SIGNAL(triggered()), m_host->window(), SLOT(slot_userLayersChanged()));
        m_host->form()->menuLayers->addAction(entry);
        m_userLayerEntries.append(entry);
    }
    auto *view = qobject_cast<QGraphicsView *>(m_host->view());
    // The page is built again only while the view shows the page scene; with another scene in the
    // view, just the menu changes.
    if (refreshPage && view && view->scene() == static_cast<QGraphicsScene *>(m_host->pageScene()))
        showActPage();
}

bool AccountCommands::runAccountChooser(bool silent)
{
    bool silentSignIn = silent;
    TeacherLogin chooser(silentSignIn, dialogParentWindow());
    // The flag is tested again after the chooser was constructed. If it is true, the dialog is not
    // run and the sign-in counts as done.
    if (silentSignIn)
        return true;
    chooser.setObjectName(QStringLiteral("TeacherLogin"));
    return execModalDialog(&chooser) == QDialog::Accepted;
}

void AccountCommands::login()
{
    if (!isAnonymousLogin(m_host->session().login)) {
        modalInformation(dialogParentWindow(), tr("Přihlášení"), tr("\nUž jste přihlášen.\n"));
        return;
    }
    if (runAccountChooser(false)) {
        rebuildUserLayersMenu(false, true);
        m_host->refreshPanelsAfterPageChange();
    }
    m_host->writeStateProbe();
}

// Tells the server first, while the session still holds the login and password, and then replaces
// the session by the default user. Declining the question ends the whole command, so the chooser
// does not open even with logInAgain.
void AccountCommands::logout(bool noConfirmation, bool logInAgain)
{
    const LoginSession &session = m_host->session();
    if (isAnonymousLogin(session.login)) {
        modalInformation(dialogParentWindow(), tr("Odhlášení"), tr("\nNejste přihlášen.\n"));
    } else {
        if (!noConfirmation
            && modalWarning(dialogParentWindow(), tr("Odhlášení"), tr("\nOpravdu se chcete odhlásit?\n"),
                            QMessageBox::Yes | QMessageBox::No)
                   != QMessageBox::Yes)
            return;
        const QString shown = session.login2.isEmpty() ? session.login : session.login2;
        {
            Service2 service;
            service.calls.append(Service2::op_logout());
            const QString wait = tr("Čekáme, až server odhlásí uživatele %1.").arg(shown);
            const QString skip = tr("Nečekat");
            if (service.startAndWait(session.passwd, session.login, Service2::serverDown() ? 1000 : 5000, &wait,
                                     nullptr, &skip, dialogParentWindow())) {
                qint32 value = 0;
                QString message;
                // A missing result reaches resultInt as a default value instead of an access past
                // the end. Of the numbers it yields, 0 alone leaves the message empty and so shows
                // nothing.
                if (!Service2::resultInt(service.results.value(0), value))
                    message = tr("Server vrátil neplatná data.");
                else if (value == -9)
                    message = tr("Na serveru se příkaz nepodařilo vykonat, prosím opakujte.");
                else if (value == -4)
                    message = tr("Uživatel %1 není přihlášen.").arg(shown);
                else if (value == -3)
                    message = tr("Uživatel je neznámý nebo má jiné heslo.");
                else if (value == -2)
                    message = tr("Odhlašování skončilo chybou při zavírání databázového spojení.");
                else if (value == -1)
                    message = tr("Při odhlašování se vyskytla neznámá chyba.");
                else if (value != 0)
                    message = tr("Odhlášení se nezdařilo - chyba %1.").arg(value);
                if (!message.isEmpty())
                    modalCritical(dialogParentWindow(), tr("Chyba odhlášení"), message);
            }
        }
        m_host->updateUserActionText();
        // Signed out here whatever the server answered.
        LoginSession anonymous;
        UserRecord::defaultUser(anonymous);
        // The session reference above now shows the new values, since it refers to the window's
        // own record. The published state and the layer entries are renewed after this so that
        // they describe the signed-out user.
        setLoginSession(anonymous);
        publishLoginState(true);
        rebuildUserLayersMenu(false, true);
        m_host->updateUserActionText();
        m_host->refreshPanelsAfterPageChange();
        m_host->writeStateProbe();
    }
    // Also reached when nobody was signed in: after the notice, the chooser can still open.
    if (logInAgain)
        login();
}

void AccountCommands::checkConnection()
{
    Service2 service;
    service.calls.append(Service2::op_echo(QString()));
    const QString wait = tr("Testujeme spojení.");
    const QString cancel = tr("Ukončit test");
    const QString skip = tr("Ukončit test a pokračovat offline");
    if (service.startAndWait(QString(), QString(), 1000, &wait, &cancel, Service2::serverDown() ? nullptr : &skip,
                             dialogParentWindow())) {
        modalInformation(dialogParentWindow(), tr("Test spojení"), tr("Spojení funguje."));
        return;
    }
    const int state = service.state();
    // These two states end the test without any message; 5 and 6 show the network error dialog,
    // and the remaining ones show the service's error text.
    if (state == 3 || state == 4)
        return;
    if (state == 5 || state == 6)
        showNetErrMsg(service.errorText(), dialogParentWindow());
    else
        modalServerText(m_host->window(), tr("Chyba komunikace"), service.errorText());
}

void AccountCommands::ldap()
{
    if (!LoginMsg::ensureLoggedIn(tr("LDAP"), LoginMsg::Administrator, true))
        return;
    QSet<QString> serverUsers;
    if (!AdminToolLDAP::loadServerUsers(serverUsers, dialogParentWindow()))
        return;
    // The dialog receives the address of the local set, so it is deleted before this function
    // returns and the set goes away.
    auto *dialog = new AdminToolLDAP(&serverUsers, dialogParentWindow());
    execModalDialog(dialog);
    delete dialog;
}

// Tries the locally known sub-account role first, then the role stored in the session, and asks
// the server last. The result can be empty when none of them knows it.
QString AccountCommands::queryUserRole(bool respectServerDown)
{
    LoginSession &session = m_host->session();
    if (isAnonymousLogin(session.login))
        return QStringLiteral("n");
    QString role = subAccountRole(session.login);
    if (!role.isEmpty()) {
        // A role found here replaces the stored one, so the session follows a changed sub-account
        // role without a call to the server.
        session.role = role;
        return role;
    }
    if (session.role.isEmpty() && !(respectServerDown && Service2::serverDown())) {
        // The list is requested with the current login's credentials, while the role is then
        // looked up for the session's login; the two come from different records.
        const CurrentLogin admin = currentUser();
        Service2 service;
        service.calls.append(Service2::op_getSubAccList());
        const QString wait = tr("Čekáme, až server vrátí roli uživatele.");
        const QString cancel = tr("Zrušit");
        const QString skip = tr("Pokračovat offline");
        const bool down = Service2::serverDown();
        if (service.startAndWait(admin.password, admin.login, down ? 1000 : 5000, &wait, down ? &cancel : nullptr,
                                 down ? nullptr : &skip, dialogParentWindow())) {
            QList<SubAccount> accounts;
            Service2::parseSubAccList(accounts, admin.login, service.results.value(0));
            // The lookup is repeated once the answer was parsed. If it still finds nothing, the
            // stored role stays empty and a later call may ask again.
            role = subAccountRole(session.login);
            if (!role.isEmpty())
                session.role = role;
        }
    }
    return session.role;
}

int AccountCommands::countPendingAdminRequests()
{
    const LoginSession &session = m_host->session();
    QStringList &asked = accountcommandsAskedLogins();
    if (asked.contains(session.login) || Service2::serverDown())
        return 0;
    // A login that is not an administrator is not put on the asked list, so it can still be asked
    // for if its role becomes "admin" later.
    if (session.role != QLatin1String("admin"))
        return 0;
    Service2 service;
    service.calls.append(Service2::op_getChgAdminList());
    const QString wait = tr("Čekáme na data ze serveru.");
    const QString skip = tr("Pokračovat offline");
    if (!service.startAndWait(session.passwd, session.login, 5000, &wait, nullptr, &skip, dialogParentWindow()))
        return 0;
    // Noted only after an answer; a failed call returns above and is tried again the next time.
    asked.append(session.login);
    int count = 0;
    for (const QString &text : decodeTextList(service.results.value(0))) {
        const QStringList parts = text.split(QLatin1Char('|'));
        bool ok = false;
        // A record counts when it has at least seven fields and a positive number in the fifth:
        // "a|b|c|d|2|e|f" counts, but 0 or a text in place of the 2 does not, nor does a record of
        // six fields.
        if (parts.size() > 6 && parts.at(4).toInt(&ok, 10) > 0 && ok)
            ++count;
    }
    return count;
}

// Only starts the call and leaves the session unchanged; the wait reads the login from it later
// for its message. When nothing was started, m_quitLogout stays null and the wait returns at once.
void AccountCommands::startLogoutAtQuit()
{
    m_quitLogout.reset();
    const LoginSession &session = m_host->session();
    if (isAnonymousLogin(session.login) || Service2::serverDown())
        return;
    auto service = std::make_unique<Service2>();
    service->calls.append(Service2::op_logout());
    // A logout that cannot be sent is not waited for.
    if (service->start(session.passwd, session.login))
        m_quitLogout = std::move(service);
}

void AccountCommands::waitForLogoutAtQuit()
{
    if (!m_quitLogout)
        return;
    // Taking the call out of the member makes a second wait return immediately, and the call is
    // destroyed when this function ends.
    const std::unique_ptr<Service2> running = std::move(m_quitLogout);
    Service2 &service = *running;
    const LoginSession &session = m_host->session();
    CurrentLogin record;
    record.login = session.login;
    const QString name = userDisplayName(record);
    const QString wait = tr("Čekáme, až server odhlásí uživatele %1.").arg(name.isEmpty() ? session.login : name);
    const QString skip = tr("Nečekat a skončit");
    // At most 5000 ms: a server that does not answer does not hold up the quit.
    QTimer limit;
    // The timer is declared after the call it refers to, so it is destroyed first and cannot fire
    // on a deleted service.
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &service, [&service] {
        service.reset();
        service.quit();
    });
    limit.start(5000);
    service.wait(1000, &wait, nullptr, &skip, dialogParentWindow());
}

} // namespace zt
