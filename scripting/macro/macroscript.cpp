/*
 * Turns what a recording observes into the text of a page script. The capture step reads the aids
 * of a scene into plain numbers, so that two snapshots can be compared without touching the scene
 * again. A changed aid, or a batch of free-hand segments, is then written as lines that call
 * functions of "q". Those lines are collected under their time, and the script is built from the
 * whole collection on request. The event collection is the only state kept here; the other
 * functions work from their arguments alone.
 */
#include "scripting/macro/macroscript.h"

#include "common/parsing/linkurl.h"
#include "common/parsing/texthelpers.h"
#include "common/tables/toolid.h"
#include "scene/aids/compass.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"
#include "scene/scrivoscene.h"

#include <cmath>

namespace zt {

namespace {

// The pivot of an aid in the scene and its angle counter-clockwise.
MacroAidState macroscriptPlaced(QGraphicsItem *aid, ScrivoScene *scene)
{
    MacroAidState state;
    // An aid that exists but is not in this scene counts as absent. The state then keeps its
    // defaults, so two absent aids compare equal and produce no line.
    if (!aid || aid->scene() != scene)
        return state;
    state.present = true;
    const QPointF p = aid->mapToScene(aid->transformOriginPoint());
    state.x = p.x();
    state.y = p.y();
    // QGraphicsItem counts rotation clockwise, hence the sign: an aid with rotation 30 is recorded
    // as -30.
    state.angle = -aid->rotation();
    return state;
}

// The straight aids' length before the display scale the scene gives them.
double macroscriptUnscaledLength(const StraightEdgeAid *aid)
{
    // m11 is the horizontal factor of the item's transform: a scaled length of 990 shown at 1.5
    // gives 660. A factor of 0 leaves the length undivided.
    const double display = aid->transform().m11();
    return display != 0 ? aid->scaledLength() / display : aid->scaledLength();
}

} // namespace

AidsSnapshot captureAids(ScrivoScene *scene, double pageScale)
{
    AidsSnapshot snapshot;
    if (!scene)
        return snapshot;
    MacroAidState &marker = snapshot.aids[MacroMarker];
    // This assignment replaces the whole state, so the length has to be filled in after it.
    marker = macroscriptPlaced(scene->marker, scene);
    if (marker.present)
        marker.length = macroscriptUnscaledLength(scene->marker);
    MacroAidState &ruler = snapshot.aids[MacroRuler];
    ruler = macroscriptPlaced(scene->ruler, scene);
    if (ruler.present) {
        ruler.length = macroscriptUnscaledLength(scene->ruler);
        ruler.unitScale = scene->ruler->unitScale();
    }
    MacroAidState &square = snapshot.aids[MacroSetSquare];
    square = macroscriptPlaced(scene->trigRuler, scene);
    if (square.present)
        square.unitScale = scene->trigRuler->unitScale();
    // Only the placement matters here; length and unit scale stay at their defaults and so never
    // count as a change.
    snapshot.aids[MacroProtractor] = macroscriptPlaced(scene->protractor, scene);
    MacroAidState &compass = snapshot.aids[MacroCompass];
    if (scene->compass && scene->compass->scene() == scene) {
        QPointF tip;
        double angle = 0;
        double radius = 0;
        scene->compass->geometry(&tip, &angle, &radius, nullptr);
        compass.present = true;
        compass.x = tip.x();
        compass.y = tip.y();
        compass.angle = angle;
        // A replay opens the compass to length x 10 x the page scale.
        const double scale = pageScale > 0 ? pageScale : 1.0;
        // A radius of 300 on a page of scale 1.5 is recorded as 20, since 300 / (10 x 1.5) = 20.
        compass.length = radius / (10 * scale);
    }
    return snapshot;
}

bool macroSameValue(double a, double b)
{
    // The relative test below would allow no deviation at all from 0, so a rounding residue such
    // as 1e-13 would pass for a movement.
    if (a == 0 || b == 0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

bool macroAidChanged(const MacroAidState &before, const MacroAidState &now)
{
    return before.present != now.present || !macroSameValue(before.x, now.x) || !macroSameValue(before.y, now.y)
           || before.angle != now.angle || before.length != now.length || before.unitScale != now.unitScale;
}

QString macroNumber(double value)
{
    // QString::number would write "nan" or "inf" here, which the script would read as a name and
    // not as a number.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 6);
}

QString macroAidLine(int aid, const MacroAidState &s)
{
    // Indexed by MacroAid, so the order must follow that enumeration.
    static const char *const hides[MacroAidCount] = {"q.hideMarker();\n", "q.hideRuler();\n",
                                                     "q.hideTrigRuler();\n", "q.hideProtractor();\n",
                                                     "q.hideCompass();\n"};
    // Guards the table index, and leaves the compass as the one aid that can reach the default
    // case below.
    if (aid < 0 || aid >= MacroAidCount)
        return QString();
    if (!s.present)
        return QString::fromLatin1(hides[aid]);
    const QString place = macroNumber(s.x) + QStringLiteral(", ") + macroNumber(s.y) + QStringLiteral(", ")
                          + macroNumber(s.angle);
    switch (aid) {
    case MacroMarker:
        return QStringLiteral("q.showMarker(") + place + QStringLiteral(", ") + macroNumber(s.length)
               + QStringLiteral(");\n");
    case MacroRuler:
        return QStringLiteral("q.showRuler(") + place + QStringLiteral(", ") + macroNumber(s.unitScale)
               + QStringLiteral(", ") + macroNumber(s.length) + QStringLiteral(");\n");
    case MacroSetSquare:
        return QStringLiteral("q.showTrigRuler(") + place + QStringLiteral(", ") + macroNumber(s.unitScale)
               + QStringLiteral(");\n");
    case MacroProtractor:
        return QStringLiteral("q.showProtractor(") + place + QStringLiteral(", 1);\n");
    default:
        return QStringLiteral("q.showCompass(") + place + QStringLiteral(", ") + macroNumber(s.length)
               + QStringLiteral(");\n");
    }
}

QString macroStrokeLines(const QList<FreeHandMoveRecord> &records, bool highlighterTool, bool recordCursor,
                         double strokeScale)
{
    if (records.isEmpty())
        return QString();
    const QColor highlighter(255, 255, 0, 112);
    const double scale = strokeScale > 0 ? strokeScale : 1.0;
    QString text;
    for (const FreeHandMoveRecord &r : records) {
        // The script functions take a start point and an offset, not two points: a segment from
        // (10, 20) to (15, 18) becomes "10, 20, 5, -2, ".
        const QString segment = QString::number(r.x1) + QStringLiteral(", ") + QString::number(r.y1)
                                + QStringLiteral(", ") + QString::number(r.x2 - r.x1) + QStringLiteral(", ")
                                + QString::number(r.y2 - r.y1) + QStringLiteral(", ");
        if (r.colour.isValid()) {
            // The script takes a whole pen width, so the quotient is rounded, halves away from
            // zero: width 9 at stroke scale 2 is 4.5 and is written as 5.
            const double width = r.width / scale;
            text += QStringLiteral("q.drawFreeHand(") + segment + javaScriptStringLiteral(colorToText(r.colour))
                    + QStringLiteral(", ")
                    + QString::number(std::isfinite(width) ? qint64(std::llround(width)) : 0);
            // The colour alone does not decide: a segment of the same colour gets no flag when
            // highlighterTool is false.
            if (r.colour == highlighter && highlighterTool)
                text += QStringLiteral(", true");
            text += QStringLiteral(");\n");
        } else {
            // The eraser's width may keep a fraction, because q.eraseFreeHand takes a double.
            text += QStringLiteral("q.eraseFreeHand(") + segment + macroNumber(r.width) + QStringLiteral(");\n");
        }
    }
    if (recordCursor)
        text += QStringLiteral("q.setCursorPos(%1, %2);\n").arg(records.last().x2).arg(records.last().y2);
    return text;
}

void MacroEvents::add(qint64 time, const QString &text)
{
    // Of several texts added at one time, the last added is replayed first, so a caller must add
    // them in reverse of the order wanted.
    m_events[time].prepend(text);
}

QString MacroEvents::script(bool toolChanged, int lastTool) const
{
    if (m_events.isEmpty())
        return QString();
    // Times are counted from the first event, which makes its function time_0, the one the
    // script's opening line calls. Events at 150 and 350 become time_0 and time_200.
    const qint64 first = m_events.firstKey();
    QString text = QStringLiteral("time_0();\n\n");
    for (auto it = m_events.constBegin(); it != m_events.constEnd(); ++it) {
        text += QStringLiteral("function time_") + QString::number(it.key() - first) + QStringLiteral("()\n{\n");
        for (const QString &line : it.value())
            text += line;
        const auto next = std::next(it);
        // Each function schedules only its successor, with the difference of the two keys as the
        // pause, so a step starts its wait after its own lines have run. The last function has no
        // successor and may set the tool back instead.
        if (next != m_events.constEnd())
            text += QStringLiteral("setTimeout(time_") + QString::number(next.key() - first) + QStringLiteral(", ")
                    + QString::number(next.key() - it.key()) + QStringLiteral(");\n");
        else if (toolChanged && lastTool != ToolSelect)
            text += QStringLiteral("q.setCursor(0);\n");
        text += QStringLiteral("}\n\n");
    }
    return text;
}

} // namespace zt
