/*
 * Runs the install script through bash in a prepared environment and reduces the outcome to one
 * number; the call blocks until the script ends or the time is up.
 */
#include "installscript.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace zt::test {

int runInstallScript(const QString &target, const QString &root, const QByteArray &key, const QStringList &options)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZT_TEST_UNIT_DIR"), root + QStringLiteral("/units"));
    environment.insert(QStringLiteral("ZT_TEST_RUNTIME_DIR"), root + QStringLiteral("/run"));
    // Removed first, so that a key in the test's own environment cannot reach the script when the
    // caller passes none.
    environment.remove(QStringLiteral("ZT_JOB_KEY"));
    if (!key.isNull())
        environment.insert(QStringLiteral("ZT_JOB_KEY"), QString::fromLatin1(key));
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral("bash"), QStringList{qEnvironmentVariable("ZT_SOURCE_DIR") + QStringLiteral("/scripts/install.sh")}
                                             + options + QStringList{target});
    if (!script.waitForFinished(120000))
        return -1;
    // A script ended by a signal has no exit code of its own, so it also gives -1.
    return script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
}

} // namespace zt::test
