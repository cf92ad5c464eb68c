#pragma once
// The hidden web page a page item runs its script in. The page reaches no
// network and no local files, loads no plug-ins, and its frame carries only the
// page script object "q" that the window supplies for the item (none without a
// window). Deleting the page ends the script's timers and callbacks.
//
// A page is never deleted while its script runs: release defers the deletion
// until the evaluation, or the call of the script object that can lead to it
// (a message, another item's action), has returned.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWebPage;

namespace zt {

class ScriptPage : public QObject {
    Q_OBJECT
public:
    explicit ScriptPage(int itemId, QObject *parent = nullptr);
    ~ScriptPage() override;

    // Evaluates JavaScript in the page's frame; the result is discarded.
    void evaluate(const QString &script);
    // Deletes the page now, or once its script has returned when it runs.
    static void release(ScriptPage *page);
    bool isRunning() const { return m_running > 0; }
    // Whether a script of any page runs (a message of it may be open).
    static bool anyRunning();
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
    };
    QWebPage *page() const { return m_page; }
    int itemId() const { return m_itemId; }

private slots:
    void exposeScriptObject();

private:
    int m_itemId;
    int m_running = 0;
    bool m_released = false;
    QWebPage *m_page;
    QPointer<QObject> m_scriptObject;
};

} // namespace zt
