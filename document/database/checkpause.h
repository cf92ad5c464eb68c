#pragma once
// Lets the background check of a document give way to the teacher's edits:
// the check reads the file through a file layer of its own whose reads wait
// while the document was written a moment ago and go on once it has been idle
// for a while. The check reads the same pages in the same order, so its result
// is the one it gives without pausing; it only ends later.

#include <QMutex>
#include <QWaitCondition>
#include <atomic>

namespace zt {

// Notes that a document was just written (called by every document write).
void noteDocumentEdit();

class CheckPause {
public:
    // A read waits while the last edit is less than quietMs ago; one wait
    // lasts at most maxPauseMs, after which the check reads on for runMs
    // before it waits again, so that edits without end only slow it down.
    struct Limits {
        int quietMs = 400;
        int maxPauseMs = 3000;
        int runMs = 300;
    };
    Limits limits = defaultLimits();
    // What new pauses start with (tests make the waits longer).
    static Limits defaultLimits();
    static void setDefaultLimits(const Limits &limits);

    // Called by the check's reads on the check's thread.
    void waitWhileEditing();
    // Ends every wait at once and for good (the check is being stopped).
    void stop();
    // Whether a read is waiting now, and how many waits there were (tests).
    bool isWaiting() const { return m_waiting; }
    int waits() const { return m_waits; }

    // The pause of the check running on the calling thread (null: none); its
    // connection is opened with checkVfsName() as its file layer.
    static void setForCurrentThread(CheckPause *pause);
    // The name of the pausing file layer, registered with SQLite at the first call.
    static const char *checkVfsName();

private:
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_waiting{false};
    std::atomic<int> m_waits{0};
    qint64 m_runUntil = 0;
};

} // namespace zt
