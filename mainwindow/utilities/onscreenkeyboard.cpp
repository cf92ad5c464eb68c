#include "mainwindow/utilities/onscreenkeyboard.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

#include <QProcess>
#include <QStringList>

namespace zt {

OnScreenKeyboard::OnScreenKeyboard(QObject *parent) : QObject(parent) {}

OnScreenKeyboard::~OnScreenKeyboard()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(2000))
            m_process->kill();
    }
}

QString OnScreenKeyboard::configuredCommandLine()
{
    const QString configured = iniValue(QStringLiteral("vkeyb")).trimmed();
    const QStringList words = QProcess::splitCommand(configured);
    if (words.isEmpty())
        return iniDefault(QStringLiteral("vkeyb"));
    const QString program = words.first().toLower();
    for (const char *windows : {".bat", ".cmd", ".exe"})
        if (program.endsWith(QLatin1String(windows)))
            return QStringLiteral("onboard");
    return configured;
}

OnScreenKeyboard::Result OnScreenKeyboard::launch(const QString &commandLine)
{
    if (isRunning())
        return AlreadyRunning;
    QStringList arguments = QProcess::splitCommand(commandLine);
    m_program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    if (m_program.isEmpty())
        return Failed;
    delete m_process;
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->start(m_program, arguments);
    if (m_process->waitForStarted(10000))
        return Started;
    delete m_process;
    m_process = nullptr;
    return Failed;
}

bool OnScreenKeyboard::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

} // namespace zt
