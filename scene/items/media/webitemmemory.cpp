/*
 * Decides when the page engine's memory caches are emptied. releaseSoon starts one shared timer
 * whose timeout runs releaseIfGrown, and that compares the program's present memory with the
 * figure kept at the last release. The figure, the timer and the replaceable functions live in one
 * function-local static state.
 */
#include "scene/items/media/webitemmemory.h"

#include "platform/memoryrelease.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWebSettings>

namespace zt {

namespace {

struct WebItemMemoryState {
    std::function<qint64()> resident;
    std::function<void()> release;
    std::function<void()> clear;
    // The program's memory right after the last release; 0 before the first.
    qint64 afterRelease = 0;
    // The QPointer turns null when the application deletes the timer as its child, so no dangling
    // pointer is left here.
    QPointer<QTimer> timer;
};

WebItemMemoryState &webitemmemoryState()
{
    static WebItemMemoryState state;
    return state;
}

qint64 webitemmemoryResident()
{
    const WebItemMemoryState &state = webitemmemoryState();
    return state.resident ? state.resident() : residentMemoryBytes();
}

} // namespace

void WebItemMemory::releaseSoon()
{
    WebItemMemoryState &state = webitemmemoryState();
    if (!state.timer) {
        if (!QCoreApplication::instance())
            return;
        state.timer = new QTimer(QCoreApplication::instance());
        state.timer->setSingleShot(true);
        state.timer->setInterval(delayMs);
        QObject::connect(state.timer.data(), &QTimer::timeout, [] { releaseIfGrown(); });
    }
    // Starting a running timer restarts it, so several items leaving within the delay cause a
    // single check.
    state.timer->start();
}

bool WebItemMemory::releaseIfGrown()
{
    WebItemMemoryState &state = webitemmemoryState();
    const qint64 now = webitemmemoryResident();
    // The engine let go of some on its own: the slack counts from there.
    if (now >= 0 && now < state.afterRelease)
        state.afterRelease = now;
    // With 100 MB kept and 8 MB of slack, 108 MB returns false and more than that releases. A
    // negative reading or a kept figure of 0 releases too.
    if (state.afterRelease > 0 && now >= 0 && now <= state.afterRelease + slackBytes)
        return false;
    if (state.release) {
        state.release();
    } else {
        // Collects the scripts' garbage and drops compiled code, decoded
        // files and unused fonts; the heaps then give the freed pages back.
        QWebSettings::clearMemoryCaches();
        releaseFreeMemory();
    }
    state.afterRelease = webitemmemoryResident();
    return true;
}

// The kept figure stays as it was, so memory freed here is noticed at the next check.
void WebItemMemory::clearCaches()
{
    const WebItemMemoryState &state = webitemmemoryState();
    if (state.clear)
        state.clear();
    else
        QWebSettings::clearMemoryCaches();
}

void WebItemMemory::setSeams(const std::function<qint64()> &resident, const std::function<void()> &release,
                             const std::function<void()> &clear)
{
    WebItemMemoryState &state = webitemmemoryState();
    state.resident = resident;
    state.release = release;
    state.clear = clear;
}

void WebItemMemory::reset()
{
    WebItemMemoryState &state = webitemmemoryState();
    state.afterRelease = 0;
    if (state.timer)
        state.timer->stop();
}

bool WebItemMemory::isPending()
{
    const WebItemMemoryState &state = webitemmemoryState();
    return state.timer && state.timer->isActive();
}

} // namespace zt
