#include "accounts/adminlist.h"

#include "accounts/rememberedaccounts.h"
#include "config/currentlogin.h"

#include <QMutexLocker>
#include <QStringList>

#include <algorithm>

namespace zt {

bool parseAdminList(QList<AdminEntry> &out, const QString &logins, const QString &names)
{
    const QStringList loginParts = logins.split(QLatin1Char('|'));
    const QStringList nameParts = names.split(QLatin1Char('|'));
    if (loginParts.size() != nameParts.size())
        return false;
    out.clear();
    for (int i = loginParts.size() - 1; i >= 0; --i) {
        const QString &l = loginParts.at(i);
        const QString &n = nameParts.at(i);
        if (l.isEmpty() && n.isEmpty())
            continue;
        const int lc = l.indexOf(QLatin1Char(':'));
        const int nc = n.indexOf(QLatin1Char(':'));
        if (lc <= 0 || nc <= 0)
            return false;
        AdminEntry entry;
        entry.login = l.left(lc);
        entry.passwordDigest = l.mid(lc + 1);
        bool ok = false;
        entry.id = n.left(nc).toInt(&ok, 10);
        entry.displayName = n.mid(nc + 1);
        if (entry.displayName.isEmpty())
            entry.displayName = entry.login;
        if (!ok || entry.passwordDigest.isEmpty())
            return false;
        propagateAccountChange(entry.login.toUtf8(), entry.passwordDigest.toLatin1(), entry.displayName.toUtf8());
        out.prepend(entry);
    }
    return true;
}

bool isKnownRoleAccount(const QString &login)
{
    QMutexLocker lock(&rememberedAccountsLock());
    const RememberedAccount *account = findRememberedAccountByLogin(login.toUtf8());
    return account && (account->role == 'S' || account->role == 'T' || account->role == 'A');
}

void orderAdministrators(QList<AdminEntry> &admins, const QString &userLogin, const CurrentLogin &current,
                         bool &roleChanged)
{
    roleChanged = false;
    QString previousFirst;
    {
        QMutexLocker lock(&rememberedAccountsLock());
        const QList<RememberedAccount *> accounts = rememberedAccounts();
        QList<QPair<int, AdminEntry>> counted;
        for (const AdminEntry &entry : admins) {
            int count = 0;
            for (const RememberedAccount *account : accounts) {
                if (QString::fromUtf8(account->login) == userLogin)
                    continue;
                const bool is = QString::fromUtf8(account->login) == entry.login;
                const bool lists = std::any_of(account->administrators.cbegin(), account->administrators.cend(),
                                               [&entry](const AdministratorEntry &e) { return e.login == entry.login; });
                if (is || lists)
                    ++count;
            }
            counted.append({count, entry});
        }
        std::stable_sort(counted.begin(), counted.end(),
                         [](const QPair<int, AdminEntry> &a, const QPair<int, AdminEntry> &b) { return a.first > b.first; });
        admins.clear();
        for (const auto &pair : counted)
            admins.append(pair.second);
        if (const RememberedAccount *previous = findRememberedAccountByLogin(userLogin.toUtf8())) {
            roleChanged = previous->role == 'A';
            if (!previous->administrators.isEmpty())
                previousFirst = previous->administrators.first().login;
        }
    }
    auto moveToFront = [&admins](const QString &login) {
        for (int i = 1; i < admins.size(); ++i) {
            if (admins.at(i).login == login) {
                admins.move(i, 0);
                return;
            }
        }
    };
    if (!previousFirst.isEmpty())
        moveToFront(previousFirst);
    if (!current.login.isEmpty())
        moveToFront(current.login);
}

} // namespace zt
