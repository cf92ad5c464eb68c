#pragma once
// The macro recorder: while it records, it looks at the five drawing aids of
// the page scene every 100 ms, takes the free-hand segments the scene hands it
// every 50 ms and, when asked, the selected tool; each change becomes a timed
// line of a page script. Stopping stores that script in a new script item of
// the current page; running the item replays the recording with its pauses.
// Time is the sum of the 50 ms ticks, not the wall clock.

#include "scene/freehand/freehandlayer.h"
#include "scripting/macro/macroscript.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QTimer;

namespace zt {

class MacroRecHost;

class MacroRec : public QObject {
    Q_OBJECT
public:
    // recordCursor: tool changes and cursor positions are recorded too.
    MacroRec(QObject *parent, bool recordCursor, MacroRecHost *host);
    ~MacroRec() override;

    bool isRecording() const;
    // Begins a recording; nothing while one runs.
    void start();
    // Ends it and stores the script (empty when nothing was recorded): the
    // new item's id, or -1 when nothing was stored: idle, or (each reported to
    // the user) no document or page to store into, or the store failed.
    int stop();

    // What is recorded so far, for tests.
    const MacroEvents &events() const { return m_events; }
    QString script() const { return m_events.script(m_toolChanged, m_lastTool); }
    qint64 time() const { return m_time; }
    QTimer *timer() const { return m_timer; }

public slots:
    void tick();

private:
    void recordAidChanges();
    void recordStrokes();
    void recordTool();
    void add(const QString &text);

    MacroRecHost *m_host;
    AidsSnapshot m_baseline;
    QTimer *m_timer;
    MacroEvents m_events;
    qint64 m_time = 0;
    int m_tickCount = 0;
    QList<FreeHandMoveRecord> m_strokes;
    QPointer<ScrivoScene> m_scene;
    bool m_recordCursor;
    bool m_toolChanged = false;
    int m_lastTool = 0;
};

} // namespace zt
