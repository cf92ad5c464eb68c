#include "update/notificationupdated.h"

#include "config/prefs.h"
#include "net/service/service2.h"
#include "platform/elevation.h"
#include "update/updatequery.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zt {

NotificationUpdated::NotificationUpdated(bool bySetup, bool exitWhenDone)
    : m_exitWhenDone(exitWhenDone), m_service(new Service2)
{
    bool updatesOn = false;
    QByteArray users;
    if (exitWhenDone && isProcessElevated()) {
        updatesOn = collectProfilesUpdateSetting(users);
    } else {
        updatesOn = prefs().flag(PrefUpdate);
        users = appendKnownUsers();
    }
    m_service->calls.append(buildUpdateQueryParams(
        bySetup ? QStringLiteral("updatedBySetup") : QStringLiteral("updated"), updatesOn, users));
    if (m_service->start(QString(), QString()))
        connect(m_service, &Service2::finished, this, &NotificationUpdated::slot_finish, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, "slot_finish", Qt::QueuedConnection);
}

NotificationUpdated::~NotificationUpdated()
{
    delete m_service;
}

void NotificationUpdated::slot_finish()
{
    if (m_exitWhenDone) {
        QCoreApplication::exit(0);
        return;
    }
    deleteLater();
}

} // namespace zt
