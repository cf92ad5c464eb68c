// The chooser's sign-in through the web service: one login2 exchange, the
// offline sign-in from the remembered data when the service cannot be used,
// the remembered account brought up to date, and the user signed in.

#include "accounts/dialogs/teacherlogin.h"

#include "accounts/accountshost.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/authhash.h"
#include "common/dialogs/modaldialogs.h"
#include "net/localserver/signinhandover.h"
#include "net/service/dialogs/neterrmsg.h"
#include "net/service/service2.h"

#include <QDateTime>
#include <QMutexLocker>

namespace zt {

namespace {

enum class TeacherLoginReply { Ok, Error, Malformed };

struct TeacherLoginOffline {
    bool possible = false;
    QByteArray login;
};

} // namespace

quint8 TeacherLogin::login(QByteArray *resultText, QWidget *parent, quint16 port, const QByteArray &stateToken,
                           QString &name, const QString &password, bool remember)
{
    auto sendResult = [port, &stateToken](int code) {
        if (port != 0)
            putSignInResult(stateToken, code);
    };
    QByteArray digest;
    if (port != 0)
        remember = false;
    else
        digest = md5Hex(password);
    QString argument1;
    QString lastSignIn;
    TeacherLoginOffline offline;
    bool rememberPending = false;
    {
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        if (port != 0) {
            argument1 = QString::number(port);
        } else {
            if (RememberedAccount *account = findRememberedAccountByName(name)) {
                // What the user asked for now replaces what was remembered,
                // before the service answers: unticked, the password goes.
                const QByteArray toRemember = remember ? password.toUtf8() : QByteArray();
                if (toRemember != account->rememberedPassword) {
                    account->rememberedPassword = toRemember;
                    RememberedAccount::save(*account);
                }
                offline.login = account->login;
                offline.possible = (account->role == 'A' || !account->administrators.isEmpty())
                                   && md5HexEquals(QString::fromLatin1(account->passwordDigest), password);
                if (account->lastLogin)
                    lastSignIn = QDateTime::fromMSecsSinceEpoch(RememberedAccount::lastLoginMSecs(*account))
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            } else {
                // No remembered account yet: the password is kept, when asked,
                // with the account the sign-in makes.
                rememberPending = remember;
            }
            argument1 = dailyAuthHash(name, QString::fromLatin1(digest));
        }
    }
    const int minimumFields = port != 0 ? 8 : 5;
    bool retried = false;
    QList<QString> fields;
    QString message;
    TeacherLoginReply reply = TeacherLoginReply::Error;
    bool signedInOffline = false;
    QString exchangeError;
    for (;;) {
        Service2 service;
        service.calls.append(Service2::op_login2(argument1, name, lastSignIn, Service2::clientVersionString()));
        const bool withTime = !serverTimeKnown();
        if (withTime)
            service.calls.append(Service2::op_getTime());
        const QString wait = port != 0 ? tr("Čekáme, až se přihlášení pomocí Google dokončí na serveru.")
                                       : tr("Čekáme, až server přihlásí uživatele %1.").arg(name);
        const QString cancel = tr("Zrušit");
        const QString skip = tr("Pokračovat offline");
        const bool ok = service.startAndWait(QString(), QString(), 5000, &wait, &cancel,
                                             offline.possible ? &skip : nullptr, parent);
        if (!ok) {
            if (service.state() == 3) {
                sendResult(64);
                return 1;
            }
            if (offline.possible) {
                exchangeError = service.errorText();
                signedInOffline = true;
                break;
            }
            sendResult(65);
            if (service.state() == 5 || service.state() == 6)
                showNetErrMsg(service.errorText(), parent);
            else
                modalServerText(parent, tr("Chyba přihlášení"), service.errorText());
            return 1;
        }
        if (withTime && service.results.size() > 1)
            setServerTime(QString::fromUtf8(service.results.at(1)));
        fields = QString::fromUtf8(service.results.value(0)).split(QLatin1Char('#'));
        if (service.results.value(0).isEmpty())
            fields.clear();
        const int n = fields.size();
        bool numeric = false;
        const int code = n > 0 ? fields.at(0).toInt(&numeric, 10) : 0;
        if (n >= minimumFields)
            reply = !numeric ? TeacherLoginReply::Malformed : code < 0 ? TeacherLoginReply::Error : TeacherLoginReply::Ok;
        else if (n > 0 && numeric && code < 0)
            reply = TeacherLoginReply::Error;
        else
            reply = TeacherLoginReply::Malformed;
        if (reply != TeacherLoginReply::Error)
            break;
        if (code == -3 || code == -4) {
            if (port != 0) {
                if (n >= 10 && !fields.at(5).isEmpty()) {
                    name = fields.at(5);
                    if (resultText)
                        *resultText = (fields.at(5) + QLatin1Char('#') + fields.at(8) + QLatin1Char('#') + fields.at(9))
                                          .toUtf8();
                    return 255;
                }
                message = tr("Přihlášení pomocí Google se nepodařilo ověřit.");
            } else {
                if (!retried && n > 1 && code == -3) {
                    setServerTime(fields.at(1));
                    const QString again = dailyAuthHash(name, QString::fromLatin1(digest));
                    if (again != argument1) {
                        argument1 = again;
                        retried = true;
                        continue;
                    }
                }
                message = tr("Uživatel %1 je neznámý nebo má jiné heslo.").arg(name);
            }
        } else if (code == -2) {
            message = tr("Přihlašování skončilo chybou při zavírání databázového spojení.");
        } else if (code == -1) {
            message = tr("Při přihlašování se vyskytla neznámá chyba.");
        } else if (code == -100) {
            message = tr("Data vrácená serverem mají neznámý formát.");
        } else {
            message = tr("Přihlášení se nezdařilo - chyba %1.").arg(code);
        }
        sendResult(66);
        modalCritical(parent, tr("Chyba přihlášení"), message);
        return 1;
    }

    auto malformed = [&]() -> quint8 {
        sendResult(66);
        modalCritical(parent, tr("Chyba přihlášení"), tr("Data vrácená serverem mají neznámý formát."));
        return 1;
    };

    LoginSession session;
    QList<AdminEntry> admins;
    bool roleChanged = false;
    if (!signedInOffline) {
        if (reply == TeacherLoginReply::Malformed)
            return malformed();
        QString noOwnPassword;
        if (port != 0) {
            name = fields.at(5);
            if (name.isEmpty())
                return malformed();
            digest = fields.at(6).toLatin1();
            if (digest.size() != 32)
                return malformed();
            noOwnPassword = fields.at(7);
        }
        if (!parseAdminList(admins, fields.at(2), fields.at(3)))
            return malformed();
        const QString role = fields.at(1);
        const QString login = fields.at(4).isEmpty() ? name : fields.at(4);
        const int id = fields.at(0).toInt();
        char roleChar = 0;
        if (role == QLatin1String("admin")) {
            AdminEntry self;
            self.login = login;
            self.passwordDigest = QString::fromLatin1(digest);
            self.id = id;
            self.displayName = name;
            admins = {self};
            propagateAccountChange(login.toUtf8(), digest, name.toUtf8());
            roleChar = 'A';
        } else if (role == QLatin1String("student") || role == QLatin1String("teacher")) {
            if (admins.isEmpty()) {
                sendResult(66);
                modalCritical(parent, tr("Uživatel bez administrátora"),
                              tr("Tato verze aplikace Quorvane nepodporuje uživatele, kteří nemají žádného "
                                 "administrátora."));
                return 1;
            }
            roleChar = role == QLatin1String("student") ? 'S' : 'T';
            orderAdministrators(admins, login, currentUser(), roleChanged);
        } else {
            sendResult(66);
            modalCritical(parent, tr("Nepodporovaná uživatelská role"),
                          tr("Do této verze aplikace Quorvane se mohou přihlašovat jen studenti, učitelé a "
                             "administrátoři."));
            return 1;
        }
        {
            QMutexLocker lock(&rememberedAccountsLock());
            const QByteArray shownName = name != login ? name.toUtf8() : QByteArray();
            RememberedAccount *account = rememberAccount(id, roleChar, login.toUtf8(), shownName, digest);
            if (noOwnPassword.isEmpty()) {
                if (rememberPending)
                    account->rememberedPassword = password.toUtf8();
                account->lastLogin = rememberedTimeNow();
                account->offlineLogins = 0;
                account->administrators.clear();
                if (roleChar != 'A') {
                    for (const AdminEntry &entry : admins) {
                        AdministratorEntry stored;
                        stored.login = entry.login;
                        stored.passwordDigest = entry.passwordDigest;
                        stored.id = entry.id;
                        stored.displayName = entry.displayName;
                        account->administrators.append(stored);
                    }
                }
                RememberedAccount::save(*account);
            } else {
                // An account without a password of its own is not kept.
                removeRememberedAccount(account);
            }
        }
        session.login = login;
        session.login2 = name != login ? name : QString();
        session.passwd = QString::fromLatin1(digest);
        session.id = id;
        session.role = roleChar == 'S' ? QStringLiteral("student") : roleChar == 'A' ? QStringLiteral("admin")
                                                                                     : QStringLiteral("teacher");
        session.share = false;
        session.noPassword = !noOwnPassword.isEmpty();
    } else {
        // The account is looked up again: the chooser may have removed it
        // while the exchange ran.
        QMutexLocker lock(&rememberedAccountsLock());
        RememberedAccount *account = findRememberedAccountByLogin(offline.login);
        if (!account || !md5HexEquals(QString::fromLatin1(account->passwordDigest), password)
            || (account->role != 'A' && account->administrators.isEmpty())) {
            lock.unlock();
            sendResult(65);
            showNetErrMsg(exchangeError, parent);
            return 1;
        }
        session.login = QString::fromUtf8(account->login);
        session.login2 = QString::fromUtf8(account->displayName);
        session.passwd = QString::fromLatin1(account->passwordDigest);
        session.id = account->id;
        session.role = account->role == 'S' ? QStringLiteral("student")
                       : account->role == 'A' ? QStringLiteral("admin")
                                              : QStringLiteral("teacher");
        session.share = false;
        if (account->role == 'A') {
            AdminEntry self;
            self.login = session.login;
            self.passwordDigest = session.passwd;
            self.id = account->id;
            self.displayName = account->displayName.isEmpty() ? QString() : name;
            admins = {self};
        } else {
            for (const AdministratorEntry &entry : account->administrators)
                admins.append({entry.login, entry.passwordDigest, entry.id, entry.displayName});
        }
        ++account->offlineLogins;
        RememberedAccount::save(*account);
    }

    const CurrentLogin current = currentUser();
    AdminEntry chosen = admins.first();
    if (!current.login.isEmpty() && !current.name.isEmpty() && !current.password.isEmpty()) {
        for (int i = admins.size() - 1; i >= 0; --i) {
            if (admins.at(i).login == current.login) {
                chosen = admins.at(i);
                break;
            }
        }
    }
    CurrentLogin admin;
    admin.login = chosen.login;
    admin.name = chosen.displayName.isEmpty() ? chosen.login : chosen.displayName;
    admin.password = chosen.passwordDigest;
    sendResult(128);
    setCurrentUser(admin);
    if (roleChanged)
        modalInformation(parent, tr("Změna uživatelské role"),
                         session.role == QLatin1String("student")
                             ? tr("Administrátor schválil Váš požadavek a Váš účet je nyní studentský.")
                             : tr("Administrátor schválil Váš požadavek a Váš účet je nyní učitelský."));
    if (AccountsHost *host = accountsHost()) {
        host->setLoginSession(session);
        host->publishLoginState();
        host->updateUserActionText();
    }
    return 0;
}

} // namespace zt
