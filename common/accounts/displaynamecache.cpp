#include "common/accounts/displaynamecache.h"

#include <QMutex>
#include <QMutexLocker>

namespace zt {

namespace {

struct DisplayNameCacheState {
    QMutex mutex;
    QHash<QString, QString> names;
    bool loaded = false;
    RememberedNamesLoader loader;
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

// Called with the mutex held.
void displaynamecacheEnsureLoaded(DisplayNameCacheState &s)
{
    if (s.loaded)
        return;
    s.loaded = true;
    if (s.loader)
        displaynamecacheAdd(s.names, s.loader());
}

} // namespace

void rememberUserDisplayNames(const QHash<QString, QString> &names)
{
    if (names.isEmpty())
        return;
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    displaynamecacheEnsureLoaded(s);
    displaynamecacheAdd(s.names, names);
}

void setUserDisplayName(const QString &login, const QString &name)
{
    if (login.isEmpty())
        return;
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    displaynamecacheEnsureLoaded(s);
    s.names.insert(login, name);
}

bool hasUserDisplayNameEntry(const QString &login)
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    displaynamecacheEnsureLoaded(s);
    return s.names.contains(login);
}

QString rememberedUserDisplayName(const QString &login)
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    displaynamecacheEnsureLoaded(s);
    return s.names.value(login);
}

void setRememberedNamesLoader(RememberedNamesLoader loader)
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    s.loader = std::move(loader);
}

void resetUserDisplayNameCache()
{
    DisplayNameCacheState &s = displaynamecacheState();
    QMutexLocker lock(&s.mutex);
    s.names.clear();
    s.loaded = false;
}

} // namespace zt
