/*
 * Records a macro by polling: a 50 ms timer compares the aids and the tool with their last known
 * state and collects the strokes that the scene appends to m_strokes. What changed becomes script
 * text, added to m_events with the recording time. stop() turns the events into one script and
 * hands it to the host to store.
 */
#include "scripting/macro/macrorec.h"

#include "common/tables/toolid.h"
#include "scene/scrivoscene.h"
#include "scripting/macro/macrorechost.h"

#include <QDebug>
#include <QTimer>

namespace zt {

MacroRecHost::~MacroRecHost() = default;

MacroRec::MacroRec(QObject *parent, bool recordCursor, MacroRecHost *host)
    : QObject(parent), m_host(host), m_timer(new QTimer(this)), m_recordCursor(recordCursor)
{
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &MacroRec::tick);
}

MacroRec::~MacroRec()
{
    // The scene holds a pointer to m_strokes, which is about to be destroyed.
    if (m_scene)
        m_scene->setRecordList(nullptr);
}

bool MacroRec::isRecording() const
{
    return m_timer->isActive();
}

void MacroRec::add(const QString &text)
{
    // Text is taken only while the timer runs, so start() must start it before anything is
    // recorded.
    if (m_timer->isActive() && !text.isEmpty())
        m_events.add(m_time, text);
}

void MacroRec::start()
{
    if (m_timer->isActive() || !m_host)
        return;
    qDebug() << "Macro Recording Started.";
    m_scene = m_host->macroScene();
    m_baseline = captureAids(m_scene, m_host->macroPageScale());
    m_time = 0;
    m_tickCount = 0;
    m_timer->start();
    recordAidChanges();
    m_strokes.clear();
    if (m_scene)
        m_scene->setRecordList(&m_strokes);
    m_toolChanged = false;
    // The tool in use at the start is only the reference; later changes are recorded.
    m_lastTool = m_host->macroTool();
}

void MacroRec::tick()
{
    // Time is counted in ticks, not read from a clock: the third tick is stamped 150.
    m_time += m_timer->interval();
    ++m_tickCount;
    recordAidChanges();
    recordStrokes();
    if (m_recordCursor)
        recordTool();
}

void MacroRec::recordAidChanges()
{
    // Aids are compared at every second tick, that is every 100 ms of recording time.
    if (m_tickCount % 2 != 0)
        return;
    const AidsSnapshot now = captureAids(m_scene, m_host->macroPageScale());
    for (int aid = 0; aid < MacroAidCount; ++aid) {
        if (macroAidChanged(m_baseline.aids[aid], now.aids[aid]))
            add(macroAidLine(aid, now.aids[aid]));
    }
    // Becomes the new reference, so that each change is recorded once.
    m_baseline = now;
}

void MacroRec::recordStrokes()
{
    if (m_strokes.isEmpty())
        return;
    const bool highlighter = m_host->macroTool() == ToolHighlighter;
    add(macroStrokeLines(m_strokes, highlighter, m_recordCursor, m_scene ? m_scene->strokeScale() : 1.0));
    m_strokes.clear();
}

void MacroRec::recordTool()
{
    const int tool = m_host->macroTool();
    if (tool == m_lastTool)
        return;
    m_lastTool = tool;
    m_toolChanged = true;
    add(QStringLiteral("q.setCursor(%1);\n").arg(tool));
}

int MacroRec::stop()
{
    if (!m_timer->isActive())
        return -1;
    m_timer->stop();
    qDebug() << "Macro Recording Stopped.";
    // Segments drawn after the last tick are not recorded.
    if (m_scene)
        m_scene->setRecordList(nullptr);
    m_scene = nullptr;
    m_strokes.clear();
    // Built before the events are cleared, as the next recording must start empty.
    const QString text = script();
    m_events.clear();
    const QString blocker = m_host->macroStoreBlocker();
    if (!blocker.isEmpty()) {
        m_host->reportMacroFailure(tr("Záznam nelze uložit: %1").arg(blocker));
        return -1;
    }
    QString why;
    const int id = m_host->storeMacroScript(text, &why);
    if (id < 0)
        m_host->reportMacroFailure(tr("Záznam nelze uložit: %1").arg(why));
    return id;
}

} // namespace zt
