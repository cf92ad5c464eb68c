#pragma once
// The administrators of a signed-in student or teacher, as the web service's
// login reply lists them, and their order for choosing the current one.

#include <QList>
#include <QString>

namespace zt {

struct CurrentLogin;

struct AdminEntry {
    QString login;
    QString passwordDigest;
    qint32 id = 0;
    QString displayName;
};

// Reads the two parallel texts ("login:digest|..." and "id:name|...") into out
// and brings the remembered data of every administrator named up to date.
// False when they do not pair up; out then holds the entries read before the
// failing pair (the later ones). Call without the store lock.
bool parseAdminList(QList<AdminEntry> &out, const QString &logins, const QString &names);

// Whether a remembered account with this login is a student, teacher or
// administrator. The caller has loaded the store and does not hold its lock.
bool isKnownRoleAccount(const QString &login);

// The order of a signed-in user's administrators: those most remembered
// accounts belong to first, then the first administrator of the user's own
// remembered account, then the current CurrentLogin administrator in front.
// userLogin is left out of the counting; roleChanged tells that the user was
// remembered as an administrator. Takes the store lock.
void orderAdministrators(QList<AdminEntry> &admins, const QString &userLogin, const CurrentLogin &current,
                         bool &roleChanged);

} // namespace zt
