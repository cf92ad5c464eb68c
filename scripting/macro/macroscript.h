#pragma once
// The text side of the macro recorder: the state of the five drawing aids at
// one moment and when it counts as changed, the script lines that show or hide
// an aid, the lines of recorded free-hand segments, and the page script that
// replays the timed lines. Every value enters the script as a number or as a
// quoted, escaped string, so no recorded value can change what the script does.

#include "scene/freehand/freehandlayer.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zt {

class ScrivoScene;

enum MacroAid { MacroMarker = 0, MacroRuler, MacroSetSquare, MacroProtractor, MacroCompass, MacroAidCount };

// One aid: x, y the scene point of its pivot (the compass's needle tip), the
// angle counter-clockwise, the length as the page script takes it (ruler and
// marker before the display scale, the compass radius in tenths of a page
// unit of the page scale), the unit scale of the ruler and the set square.
struct MacroAidState {
    bool present = false;
    double x = 0;
    double y = 0;
    double angle = 0;
    double length = 0;
    double unitScale = 1;
};

struct AidsSnapshot {
    MacroAidState aids[MacroAidCount];
};

// The aids of the scene now; pageScale is the page's scale factor.
AidsSnapshot captureAids(ScrivoScene *scene, double pageScale);

// Positions compare with a relative tolerance of 1e-12 (absolute when one is
// 0); angle, length and scale exactly.
bool macroSameValue(double a, double b);
bool macroAidChanged(const MacroAidState &before, const MacroAidState &now);

// At most six significant digits, fixed or exponent form whichever is shorter
// (1234567 is "1.23457e+06"); what is not a finite number is written 0.
QString macroNumber(double value);
// The show line of the aid when present, else its hide line.
QString macroAidLine(int aid, const MacroAidState &state);

// The lines of the recorded segments in their order: pen segments draw,
// eraser segments (invalid colour) erase; the highlighter's colour with the
// highlighter tool selected adds its flag. Widths are taken back to the
// stroke scale 1 that a replay multiplies again. With recordCursor the end
// point of the last segment follows as the cursor position.
QString macroStrokeLines(const QList<FreeHandMoveRecord> &records, bool highlighterTool, bool recordCursor,
                         double strokeScale);

// Texts by the recording's time in ms; a text added at a time already present
// comes before those stored there.
class MacroEvents {
public:
    void add(qint64 time, const QString &text);
    bool isEmpty() const { return m_events.isEmpty(); }
    void clear() { m_events.clear(); }
    const QMap<qint64, QStringList> &events() const { return m_events; }
    // "time_0();" and one function per time, each calling the next after the
    // pause between them; the last one sets the selection tool again when a
    // tool change was recorded and the last tool is not it. Empty without events.
    QString script(bool toolChanged, int lastTool) const;

private:
    QMap<qint64, QStringList> m_events;
};

} // namespace zt
