#include "update/updatequery.h"

#include "common/accounts/rememberedloginshook.h"
#include "config/iniconfig.h"
#include "net/service/service2.h"
#include "titles/datastore/datastore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMessageAuthenticationCode>
#include <QSettings>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zt {

namespace {

// A settings file larger than this is not a settings file of the program.
const qint64 kUpdateQueryMaxSettingsBytes = 4 * 1024 * 1024;

// The program's per-user settings file of a home folder, when it lies inside
// that folder once links are resolved and is a regular file of a sensible
// size (a link out of the home folder or a pipe placed there is not read).
QString updateQuerySettingsFile(const QString &home)
{
    const QString inside = QFileInfo(home).canonicalFilePath();
    const QString path =
        QFileInfo(home + QStringLiteral("/.config/Harbek/Quorvane.conf")).canonicalFilePath();
    if (inside.isEmpty() || path.isEmpty() || !path.startsWith(inside + QLatin1Char('/')))
        return QString();
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)
        || st.st_size > kUpdateQueryMaxSettingsBytes)
        return QString();
    return path;
}

} // namespace

bool hasExecuteRight(const QString &file, uid_t uid)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    if (uid == 0)
        return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    if (st.st_uid == uid)
        return (st.st_mode & S_IXUSR) != 0;
    if (const struct passwd *pw = ::getpwuid(uid)) {
        int count = 64;
        std::vector<gid_t> groups(count);
        if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0) {
            groups.resize(count);
            if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0)
                count = 0;
        }
        for (int i = 0; i < count; ++i) {
            if (groups[i] == st.st_gid)
                return (st.st_mode & S_IXGRP) != 0;
        }
    }
    return (st.st_mode & S_IXOTH) != 0;
}

QByteArray buildUpdateQueryParams(const QString &whoUpdates, bool updatesEnabled, const QByteArray &users)
{
    const QString usersText = users.isNull() ? QString() : QString::fromUtf8(users);
    return Service2::op_getLastUpdates({QStringLiteral("linux"), QStringLiteral("teacher"),
                                        Service2::clientVersionString(), whoUpdates,
                                        updatesEnabled ? QStringLiteral("Y") : QStringLiteral("N"),
                                        installationIdentifier(), adminFromIni().login + usersText});
}

QByteArray appendKnownUsers()
{
    QByteArray users;
    for (const QByteArray &login : rememberedLoginsNewestFirst())
        users += '#' + login;
    return users;
}

bool collectProfilesUpdateSetting(QByteArray &out)
{
    out.clear();
    const QString program = QCoreApplication::applicationFilePath();
    const QFileInfoList homes =
        QDir(profilesFolder()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    bool qualified = false;
    QList<QByteArray> order;
    QHash<QByteArray, quint32> latest;
    for (const QFileInfo &home : homes) {
        const QString file = updateQuerySettingsFile(home.absoluteFilePath());
        if (file.isEmpty())
            continue;
        QSettings store(file, QSettings::IniFormat);
        if (store.status() != QSettings::NoError)
            continue;
        const QStringList keys = store.childKeys();
        if (keys.isEmpty())
            continue;
        // Updates switched off: the number 0, as the program stores the flag.
        if (store.contains(QStringLiteral("update"))) {
            bool ok = false;
            const int value = store.value(QStringLiteral("update")).toString().trimmed().toInt(&ok);
            if (ok && value == 0)
                continue;
        }
        if (!hasExecuteRight(program, uid_t(home.ownerId())))
            continue;
        for (const QString &key : keys) {
            if (!key.startsWith(QLatin1String("userData[")))
                continue;
            RememberedLogin account;
            if (!parseRememberedAccountValue(key, store.value(key), account) || account.login.isEmpty())
                continue;
            auto seen = latest.find(account.login);
            if (seen == latest.end()) {
                latest.insert(account.login, account.lastLogin);
                order.append(account.login);
            } else if (account.lastLogin > seen.value()) {
                seen.value() = account.lastLogin;
            }
        }
        qualified = true;
    }
    // By time; of two logins with one time the later one stays.
    QMap<quint32, QByteArray> byTime;
    for (const QByteArray &login : order)
        byTime.insert(latest.value(login), login);
    for (auto it = byTime.cbegin(); it != byTime.cend(); ++it)
        out.prepend('#' + it.value());
    return qualified;
}

QString installationIdentifier()
{
    QByteArray machine;
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            machine = file.read(256).trimmed();
            if (!machine.isEmpty())
                break;
        }
    }
    const QString folder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    const QByteArray mac = QMessageAuthenticationCode::hash(
        QByteArrayLiteral("Quorvane installation#") + folder.toUtf8(), machine, QCryptographicHash::Sha256);
    return QString::fromLatin1(mac.toHex().left(32));
}

} // namespace zt
