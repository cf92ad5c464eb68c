#include "scene/items/scriptwatchdog.h"

#include "document/files/scriptrescue.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace zt {

namespace {

using scriptwatchdogClock = std::chrono::steady_clock;

qint64 scriptwatchdogNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(scriptwatchdogClock::now().time_since_epoch())
        .count();
}

// What the window's thread shares with the watchdog, under the lock.
struct ScriptwatchdogShared {
    std::mutex lock;
    // Inside a page script since that time (ms), of that item (0: unknown),
    // with that document open.
    bool inScript = false;
    qint64 since = 0;
    int itemId = 0;
    const ScrivoFile *document = nullptr;
    int stuckMs = ScriptWatchdog::defaultStuckMs;
    qint64 growthBytes = ScriptWatchdog::defaultGrowthBytes;
    ScriptWatchdog::Action action = nullptr;
    bool started = false;
};

ScriptwatchdogShared &scriptwatchdogShared()
{
    static ScriptwatchdogShared *shared = new ScriptwatchdogShared;
    return *shared;
}

// The window's thread only: what it is in, innermost last (true: a script).
std::vector<bool> scriptwatchdogFrames;
// Inside a script the program did not start itself (a timer's or a handler's,
// known once it called the script object and got back into it).
bool scriptwatchdogUntracked = false;

// Under the lock: the window's thread is in a script from now on, or not.
void scriptwatchdogEnter(ScriptwatchdogShared &shared, int itemId)
{
    shared.inScript = true;
    shared.since = scriptwatchdogNowMs();
    if (itemId)
        shared.itemId = itemId;
    shared.document = currentDocument();
}

// The window's thread, after a frame ended: in a script again, or not.
void scriptwatchdogResume(int itemId)
{
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    std::lock_guard<std::mutex> guard(shared.lock);
    if (scriptwatchdogFrames.empty() || scriptwatchdogFrames.back())
        scriptwatchdogEnter(shared, itemId);
    else
        shared.inScript = false;
}

void scriptwatchdogLeave()
{
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.inScript = false;
}

qint64 scriptwatchdogResidentBytes()
{
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long long size = 0;
    long long resident = -1;
    if (std::fscanf(statm, "%lld %lld", &size, &resident) != 2)
        resident = -1;
    std::fclose(statm);
    return resident < 0 ? -1 : resident * qint64(sysconf(_SC_PAGESIZE));
}

// The rescue and the end of the process; nothing here waits for the window's
// thread.
void scriptwatchdogRescueAndExit(const QString &reason, int itemId)
{
    const ScriptwatchdogShared &shared = scriptwatchdogShared();
    const bool noted = writeScriptRescue(shared.document, reason, itemId);
    std::fprintf(stderr, "zt3: page script of item %d stopped (%s); the program ends%s\n", itemId,
                 reason.toUtf8().constData(), noted ? ", its work kept for the next start" : "");
    std::fflush(stderr);
    std::_Exit(ScriptWatchdog::exitCode);
}

void scriptwatchdogRun()
{
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    constexpr int tickMs = 100;
    // A tick this much late: the whole process was stopped (a debugger, a
    // suspended machine); the script's time starts again.
    constexpr int pausedMs = 2000;
    qint64 lastTick = scriptwatchdogNowMs();
    qint64 watchedSince = -1;
    qint64 baseline = -1;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(tickMs));
        std::unique_lock<std::mutex> guard(shared.lock);
        const qint64 now = scriptwatchdogNowMs();
        const bool paused = now - lastTick > pausedMs;
        lastTick = now;
        if (!shared.inScript) {
            watchedSince = -1;
            continue;
        }
        if (paused)
            shared.since = now;
        // A new stretch inside a script: its memory is counted from here.
        if (shared.since != watchedSince) {
            watchedSince = shared.since;
            baseline = scriptwatchdogResidentBytes();
        }
        QString reason;
        if (now - shared.since > shared.stuckMs) {
            reason = QStringLiteral("time");
        } else if (baseline >= 0) {
            const qint64 resident = scriptwatchdogResidentBytes();
            if (resident >= 0 && resident - baseline > shared.growthBytes)
                reason = QStringLiteral("memory");
        }
        if (reason.isEmpty())
            continue;
        ScriptWatchdog::Action action = shared.action ? shared.action : scriptwatchdogRescueAndExit;
        // Still holding the lock: the window's thread cannot leave the script
        // while the action runs.
        action(reason, shared.itemId);
        shared.inScript = false;
        watchedSince = -1;
    }
}

// Events the window's thread handles show it back in the event loop.
class ScriptwatchdogEventWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        // A script the program did not start has returned: the event loop
        // delivers again at the level it ran at.
        if (scriptwatchdogUntracked && scriptwatchdogFrames.empty()) {
            scriptwatchdogUntracked = false;
            scriptwatchdogLeave();
        }
        return false;
    }
};

// A nested event loop turns inside a script (while it waits for something):
// the window answers, so the script's time starts again.
void scriptwatchdogBeat()
{
    if (scriptwatchdogFrames.empty() || !scriptwatchdogFrames.back())
        return;
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    std::lock_guard<std::mutex> guard(shared.lock);
    if (shared.inScript)
        shared.since = scriptwatchdogNowMs();
}

} // namespace

void ScriptWatchdog::ensureStarted()
{
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    {
        std::lock_guard<std::mutex> guard(shared.lock);
        if (shared.started)
            return;
        shared.started = true;
    }
    // The folder of the rescue is looked up once here, in the window's thread.
    scriptRescueFolder();
    std::thread(scriptwatchdogRun).detach();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installEventFilter(new ScriptwatchdogEventWatch(app));
        auto *beat = new QTimer(app);
        QObject::connect(beat, &QTimer::timeout, beat, scriptwatchdogBeat);
        beat->start(500);
    }
}

void ScriptWatchdog::setLimits(int stuckMs, qint64 growthBytes)
{
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.stuckMs = stuckMs;
    shared.growthBytes = growthBytes;
}

void ScriptWatchdog::setAction(Action action)
{
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    std::lock_guard<std::mutex> guard(shared.lock);
    shared.action = action;
}

ScriptWatchdog::InScript::InScript(int itemId)
{
    scriptwatchdogFrames.push_back(true);
    ScriptwatchdogShared &shared = scriptwatchdogShared();
    std::lock_guard<std::mutex> guard(shared.lock);
    scriptwatchdogEnter(shared, itemId);
}

ScriptWatchdog::InScript::~InScript()
{
    scriptwatchdogFrames.pop_back();
    // Back in the program's code that evaluated it, or (nothing around) in the event loop.
    scriptwatchdogLeave();
}

ScriptWatchdog::InProgram::InProgram(int itemId) : m_itemId(itemId)
{
    scriptwatchdogFrames.push_back(false);
    scriptwatchdogLeave();
}

ScriptWatchdog::InProgram::~InProgram()
{
    scriptwatchdogFrames.pop_back();
    // Nothing around: the call came from a script the program did not start
    // (a timer's or a handler's), which goes on now.
    if (scriptwatchdogFrames.empty())
        scriptwatchdogUntracked = true;
    scriptwatchdogResume(m_itemId);
}

int ScriptCallBoundary::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    if (m_passing || call != QMetaObject::InvokeMetaMethod || id < QObject::staticMetaObject.methodCount()) {
        m_passing = false;
        return QObject::qt_metacall(call, id, arguments);
    }
    // The derived class's own dispatch runs inside the boundary: it calls
    // this again first, which then passes the call on.
    ScriptWatchdog::InProgram inProgram(boundaryItemId());
    m_passing = true;
    qt_metacall(call, id, arguments);
    return -1;
}

} // namespace zt
