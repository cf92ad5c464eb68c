#include "config/currentlogin.h"

#include "config/iniconfig.h"

#include <QMutex>
#include <QMutexLocker>

namespace zt {

namespace {

QMutex &currentloginMutex()
{
    static QMutex mutex;
    return mutex;
}

CurrentLogin &currentloginRecord()
{
    static CurrentLogin record;
    return record;
}

// A copy with its own character buffer: QString's implicit sharing uses a
// reference count that must not be shared between the threads on either side.
QString currentloginDeepCopy(const QString &s)
{
    return QString(s.constData(), s.size());
}

CurrentLogin currentloginDeepCopy(const CurrentLogin &r)
{
    CurrentLogin c;
    c.login = currentloginDeepCopy(r.login);
    c.name = currentloginDeepCopy(r.name);
    c.password = currentloginDeepCopy(r.password);
    return c;
}

} // namespace

void setCurrentUser(const CurrentLogin &record)
{
    QMutexLocker lock(&currentloginMutex());
    currentloginRecord() = currentloginDeepCopy(record);
}

CurrentLogin currentUser()
{
    QMutexLocker lock(&currentloginMutex());
    return currentloginDeepCopy(currentloginRecord());
}

bool isDemoAccount()
{
    const QString login = currentUser().login;
    if (login.isEmpty())
        return false;
    return login == iniValue(QStringLiteral("demoAccount"));
}

bool isAnonymousLogin(const QString &login)
{
    return login.isEmpty() || login.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0;
}

} // namespace zt
