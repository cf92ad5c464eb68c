#pragma once
// The report of a finished self-update: one "getLastUpdates" call whose
// who-updates text is "updated" or "updatedBySetup", sent without a login.
// The reply is not read. In the report-only start modes the process ends with
// exit code 0 once the exchange is over, whatever its outcome; otherwise the
// object deletes itself.

#include <QObject>

namespace zt {

class Service2;

class NotificationUpdated : public QObject {
    Q_OBJECT
public:
    NotificationUpdated(bool bySetup, bool exitWhenDone);
    ~NotificationUpdated() override;

    Service2 *service() const { return m_service; }

public slots:
    void slot_finish();

private:
    bool m_exitWhenDone;
    Service2 *m_service;
};

} // namespace zt
