#include "config/debuglog.h"

#include "config/iniconfig.h"
#include "config/buildinfo.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>
#include <memory>

namespace zt {

namespace {

struct DebuglogState {
    QMutex mutex;
    bool on = true;       // becomes false for good when no file name results
    bool resolved = false;
    QString fileName;
    QFile file;
    std::unique_ptr<QTextStream> stream;
};

DebuglogState &debuglogState()
{
    static DebuglogState state;
    return state;
}

// Decides the file name once; false when logging is off from now on.
bool debuglogResolve(DebuglogState &s)
{
    if (!s.on)
        return false;
    if (!s.resolved) {
        s.fileName = debugLogFileName();
        s.resolved = true;
        if (s.fileName.isEmpty())
            s.on = false;
    }
    return s.on;
}

} // namespace

bool isDebugLogOn()
{
    DebuglogState &s = debuglogState();
    QMutexLocker lock(&s.mutex);
    return debuglogResolve(s);
}

bool debugLog(const QString &message)
{
    DebuglogState &s = debuglogState();
    QMutexLocker lock(&s.mutex);
    if (!debuglogResolve(s))
        return false;
    if (!s.file.isOpen()) {
        s.file.setFileName(s.fileName);
        if (!s.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return false;
        s.stream = std::make_unique<QTextStream>(&s.file);
        // Linux text files are UTF-8, so Czech messages stay readable whatever
        // the process locale is.
        s.stream->setCodec("UTF-8");
    }
    const QString entry = QLatin1Char('\n')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        + QStringLiteral("  Build ") + buildLabel() + QStringLiteral(" player\n")
        + message + QLatin1Char('\n');
    *s.stream << entry;
    s.stream->flush();
    // A write that failed (a full disk) is not reported as written.
    if (s.stream->status() != QTextStream::Ok) {
        s.stream->resetStatus();
        return false;
    }
    return true;
}

void debugLogRaw(const QString &text)
{
    DebuglogState &s = debuglogState();
    QMutexLocker lock(&s.mutex);
    if (!s.on || !s.stream)
        return;
    *s.stream << text << QLatin1Char('\n');
    s.stream->flush();
}

void resetDebugLogForTest()
{
    DebuglogState &s = debuglogState();
    QMutexLocker lock(&s.mutex);
    s.stream.reset();
    s.file.close();
    s.on = true;
    s.resolved = false;
    s.fileName.clear();
    resetIniCachesForTest();
}

} // namespace zt
