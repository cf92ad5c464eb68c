#pragma once
// The page script watchdog: a thread of the program's own that ends a page
// script which keeps the window's thread busy. The web engine offers no
// interrupt of a running script (QtWebKit calls no hook of its own for a loop
// that never returns), so the watchdog ends the program instead, with the
// teacher's work kept: it writes the open document, unsaved changes included,
// to the rescue copy and a note for the next start (scriptrescue.h), then the
// process exits. The next start puts the work back and opens the document with
// its page scripts off.
//
// It watches only the time the window's thread spends inside a page script:
// from the moment it enters one (an evaluation, or the return from a call of
// the script object back into the script) until it leaves it (the script
// returns, or calls the script object). Time in the program's own code — the
// calls of q, their messages, dialogs and pauses, a save, the event loop —
// never counts, nor does a nested event loop that keeps turning, nor a pause
// of the whole process (a debugger, a suspended machine). The script's memory
// is watched over the same time: a resident size that grows past the cap ends
// it the same way.
//
// Soundness: the window's thread takes the watchdog's lock at every entry and
// exit of a script; the watchdog acts holding that lock and only while the
// thread is inside a script, so the document's connection and objects are
// not in use by their own thread meanwhile, and cannot become so.

#include <QObject>
#include <QString>

namespace zt {

class ScriptWatchdog {
public:
    // How long a script may keep the window's thread without returning (ms)
    // and how much its resident size may grow meanwhile (bytes).
    static constexpr int defaultStuckMs = 8000;
    static constexpr qint64 defaultGrowthBytes = 1024LL * 1024 * 1024;
    // The exit code of a process the watchdog ended.
    static constexpr int exitCode = 75;

    // Starts the watching thread (once); the first script page does.
    static void ensureStarted();
    // Test seam: other limits, and what firing does instead of the rescue
    // and the exit ("time" or "memory", the item whose script ran).
    static void setLimits(int stuckMs, qint64 growthBytes);
    using Action = void (*)(const QString &reason, int itemId);
    static void setAction(Action action);

    // The window's thread enters the page script of the item (an evaluation).
    class InScript {
    public:
        explicit InScript(int itemId);
        ~InScript();
        InScript(const InScript &) = delete;
        InScript &operator=(const InScript &) = delete;
    };
    // The window's thread leaves a page script for the program's own code (a
    // call of the script object, a message of the page); back in the script
    // when it ends.
    class InProgram {
    public:
        explicit InProgram(int itemId = 0);
        ~InProgram();
        InProgram(const InProgram &) = delete;
        InProgram &operator=(const InProgram &) = delete;

    private:
        int m_itemId;
    };
};

// The base of the page script object: every call a script makes of one of its
// slots runs as the program's own code (ScriptWatchdog::InProgram), whatever
// the slot.
class ScriptCallBoundary : public QObject {
public:
    using QObject::QObject;
    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

protected:
    // The item whose script calls (0: not known).
    virtual int boundaryItemId() const { return 0; }

private:
    bool m_passing = false;
};

} // namespace zt
