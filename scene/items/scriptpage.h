#pragma once
// The hidden web page a page item runs its script in. The page reaches no
// network and no local files, loads no plug-ins, and its frame carries only the
// page script object "q" that the window supplies for the item (none without a
// window). Deleting the page ends the script's timers and callbacks.
//
// A page is never deleted while its script runs: release defers the deletion
// until the evaluation, or the call of the script object that can lead to it
// (a message, another item's action), has returned.
//
// Every run of a script (an evaluation, or a timer or handler of a page that
// calls the script object) has a budget: its pauses count in a time budget
// and its messages are bounded (zt.ini "scriptRunTime", "scriptRunMessages").
// A run that has spent its time is stopped: its page loses the script object,
// so its next call of q ends it, and once it has returned the user is asked,
// naming the item, whether the scripts of the page shown stay off until
// another page is shown. A run knows whether a user's press started it: the
// press marker is set while the page views deliver a press or a key, and a run
// started then keeps it for its own synchronous calls, not for the timers it
// sets up or the events that nested event loops deliver meanwhile. The page's
// own alert, confirm and prompt count in the same bound as q.alert. A script
// that keeps the window without returning is the watchdog's
// (scriptwatchdog.h), which every evaluation and every call of q tells.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWebPage;

namespace zt {

struct ScriptRunState;

class ScriptPage : public QObject {
    Q_OBJECT
public:
    explicit ScriptPage(int itemId, QObject *parent = nullptr);
    ~ScriptPage() override;

    // Evaluates JavaScript in the page's frame; the result is discarded.
    // Nothing runs while the scripts of the page shown are stopped.
    void evaluate(const QString &script);
    // Deletes the page now, or once its script has returned when it runs.
    static void release(ScriptPage *page);
    bool isRunning() const { return m_running > 0; }
    // Runs the call from the event loop once no script runs any more: what
    // would delete items or pages under a running script waits for it.
    static void whenIdle(QObject *context, std::function<void()> call);

    // Marks the page of a script object (its parent) as running while it
    // lives; the script objects put one around every call that may run other
    // scripts or an event loop.
    class Running {
    public:
        explicit Running(QObject *scriptObject);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        QPointer<ScriptPage> m_page;
        ScriptRunState *m_run = nullptr;
    };
    // Set while a page view delivers a user's press, click or key.
    class UserPress {
    public:
        UserPress();
        ~UserPress();
        UserPress(const UserPress &) = delete;
        UserPress &operator=(const UserPress &) = delete;

    private:
        int m_previousLevel;
    };

    // Whether the call of the script object belongs to a run that a user's
    // press started; when not, the refusal is written to the debug log with
    // the item's id and the function.
    static bool actsForPress(QObject *scriptObject, const QString &function);
    // The same question without the log entry.
    static bool isPressRun(QObject *scriptObject);
    // The time the run of the call has left (ms). At 0 the run is spent and
    // stopped (logged with the function).
    static int runTimeLeft(QObject *scriptObject, const QString &function);
    // Counts a message of the run of the call; false, and logged, past the
    // bound or while a message of a page script is open (runs of timers that
    // the open message's event loop delivers would otherwise stack theirs
    // without end). The time a message is open does not count in the run's
    // time; every message allowed is followed by messageClosed.
    static bool mayShowMessage(QObject *scriptObject);
    static void messageClosed(QObject *scriptObject, qint64 openMs);
    // Whether the user stopped the scripts of the page shown.
    static bool pageScriptsStopped();
    // The page scripts of the document at the path run no more in this
    // program run (a script of it was stopped by the watchdog in the last);
    // an empty path lets every document's scripts run.
    static void switchOffScriptsOf(const QString &documentPath);
    // Another page is shown: its scripts run again.
    static void newPageVisit();

    QWebPage *page() const { return m_page; }
    int itemId() const { return m_itemId; }
    // The page script object "q" of the item; null without a window.
    QObject *scriptObject() const { return m_scriptObject; }

private slots:
    void exposeScriptObject();

private:
    // Takes the script object from the page's window, so that the run's next call of it fails.
    void stopRun();

    int m_itemId;
    int m_running = 0;
    bool m_released = false;
    QWebPage *m_page;
    QPointer<QObject> m_scriptObject;
};

} // namespace zt
