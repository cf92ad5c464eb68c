#pragma once
// What the page engine keeps of the web pages turned away from (the objects
// of their scripts, their compiled code, the files and pictures it decoded)
// is garbage the engine collects only when it likes, and over a lesson of
// page turns the exercise and game pages pile it up. When a web item goes,
// the engine is told to let go of it a moment later, once the next page's
// work is done, but only when the program has grown by more than a slack
// since the last time: the next player pages then mostly find the engine
// warm, and the memory of a lesson stays within the slack of what it held
// after its first player page.

#include <QtGlobal>

#include <functional>

namespace zt {

class WebItemMemory {
public:
    // How much the program may grow over what it held after the engine last
    // let go, before the engine lets go again.
    static constexpr qint64 slackBytes = qint64(8) << 20;
    // How long after a web item went the check runs (a later one restarts it).
    static constexpr int delayMs = 300;

    // A web item went: check soon.
    static void releaseSoon();
    // Empties the engine's memory caches now: an exercise or game page starts
    // on an engine that holds nothing of the pages before it.
    static void clearCaches();
    // The check now: lets the engine go of its leftovers when the program
    // grew by more than the slack over what it held after the last release
    // (or at a check since, when that was less), or when its memory cannot be
    // read. True when it did.
    static bool releaseIfGrown();

    // For tests: what reads the program's memory, what lets go and what
    // empties the caches (empty: the real ones), and forgetting the last
    // release.
    static void setSeams(const std::function<qint64()> &resident, const std::function<void()> &release,
                         const std::function<void()> &clear = {});
    static void reset();
    static bool isPending();
};

} // namespace zt
