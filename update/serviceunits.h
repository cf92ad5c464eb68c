#pragma once
// The systemd units of the updater service: zt3-updater.service runs the
// tree's zt3_updater as root, zt3-updater.socket lets anyone on the machine ask
// it for one run, and zt3-updater.timer starts it a few minutes after boot.

#include <QByteArray>
#include <QString>

namespace zt {

inline QString updaterServiceUnitName() { return QStringLiteral("zt3-updater.service"); }
inline QString updaterSocketUnitName() { return QStringLiteral("zt3-updater.socket"); }
inline QString updaterTimerUnitName() { return QStringLiteral("zt3-updater.timer"); }

struct UpdaterUnitTexts {
    QByteArray service;
    QByteArray socket;
    QByteArray timer;
};

// The three units for the service program (quoted in ExecStart) and the request
// socket. False for a path systemd cannot take in a unit (a double quote, a
// backslash or a control character).
bool makeUpdaterUnitTexts(const QString &serviceProgram, const QString &socketPath, UpdaterUnitTexts *texts);

// The program path that ExecStart of a service unit names, quoted or not;
// empty when the unit has no ExecStart.
QString serviceUnitProgram(const QByteArray &serviceUnit);

} // namespace zt
