#include "common/accounts/displaynamecache.h"

#include <QMutex>
#include <QMutexLocker>

namespace zt {

namespace {

struct DisplayNameCacheState {
    QMutex mutex;
    QHash<QString, QString> names;
};

DisplayNameCacheState &displaynamecacheState()
{
    static DisplayNameCacheState state;
    return state;
}

void displaynamecacheAdd(QHash<QString, QString> &target, const QHash<QString, QString> &names)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (!it.key().isEmpty() && !it.value().isEmpty())
            target.insert(it.key(), it.value());
}

} // namespace

void rememberUserDisplayNames(const QHash<QString, QString> &names)
{
    if (names.isEmpty())
        return;
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    displaynamecacheAdd(s.names, names);
}

void setUserDisplayName(const QString &login, const QString &name)
{
    if (login.isEmpty())
        return;
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    s.names.insert(login, name);
}

bool hasUserDisplayNameEntry(const QString &login)
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    return s.names.contains(login);
}

QString rememberedUserDisplayName(const QString &login)
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    return s.names.value(login);
}

void resetUserDisplayNameCache()
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    s.names.clear();
}

} // namespace zt
