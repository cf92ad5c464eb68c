#pragma once
// Runs scripts/install.sh into target as the test's user (root in CI), with
// the service's unit and runtime folders below root, and the job key variable
// (none when null). Its exit code, -1 when it did not end within two minutes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zt::test {

// Options go before the target.
int runInstallScript(const QString &target, const QString &root, const QByteArray &key = QByteArray(),
                     const QStringList &options = QStringList());

} // namespace zt::test
