/*
 * Chooses the on-screen keyboard's command line and starts it detached. Both functions split the
 * line with QProcess::splitCommand, so a quoted path with spaces stays one word.
 */
#include "mainwindow/utilities/onscreenkeyboard.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

#include <QProcess>
#include <QStringList>

namespace zt {

QString onScreenKeyboardCommandLine()
{
    const QString configured = iniValue(QStringLiteral("vkeyb")).trimmed();
    const QStringList words = QProcess::splitCommand(configured);
    if (words.isEmpty())
        return iniDefault(QStringLiteral("vkeyb"));
    const QString program = words.first().toLower();
    // Only the first word is tested, in lower case: "Keyb.EXE /s" becomes plain onboard and its
    // argument is dropped.
    for (const char *windows : {".bat", ".cmd", ".exe"})
        if (program.endsWith(QLatin1String(windows)))
            return QStringLiteral("onboard");
    return configured;
}

bool launchOnScreenKeyboard(const QString &commandLine)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace zt
