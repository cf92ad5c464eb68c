/*
 * Draws the compass as SVG text and turns mouse drags into changes of its position, opening, leg
 * length or rotation. Leg extension and opening are the source state: rebuildSvg derives the
 * picture, hit polygons, holes and tips from them, so a change to either takes effect with the
 * next rebuild. A press picks the drag mode and freezes the measures that the moves then work
 * from. Moves are tried and taken back in part when the hit polygons would leave the visible area.
 * The release snaps a tip to nearby points or turns the previewed arc into a stroke or a stored
 * item.
 */
#include "scene/aids/compass.h"

#include "common/geometry/snapping.h"
#include "common/geometry/vectorangle.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scene/aids/abstractsvg.h"
#include "scene/aids/aidpictures.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scenehost.h"
#include "scene/scenestate.h"
#include "scene/shapes/antialiasshapes.h"
#include "scene/shapes/arcitem.h"

#include <QAction>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMetaObject>
#include <QPainterPath>
#include <QPen>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// 120 degrees in radians, the widest opening. The closed form in minLegLength and the constants in
// the lengthening branch of setRadius are worked out for this angle and must change with it.
constexpr double compassMaxOpening = 2.0943951023931953;
constexpr double compassRadToDeg = 57.29577951308232;
// Both zones are heights along the legs' bisector, negative above the hinge. This one is -sqrt(22²
// - 11²), where the sides of the head, 22 wide, leave the hinge disc of radius 22.
constexpr double compassHeadZone = -19.05255888325765;
// The X of the head is drawn from -42.5 to -26.5, so this limit takes it in with 2 units to spare.
constexpr double compassCloseZone = -24.5;

QString compassPoint(const QPointF &p)
{
    return QString::number(p.x(), 'g', 6) + QLatin1Char(',') + QString::number(p.y(), 'g', 6);
}

QString compassPoints(const QList<QPointF> &points)
{
    QStringList texts;
    for (const QPointF &p : points)
        texts << compassPoint(p);
    return texts.join(QLatin1Char(' '));
}

// Rounding can push a cosine just past 1 or -1, where acos would return NaN and spoil the
// rotation; the clamp gives 0 or pi instead.
double compassAcos(double x)
{
    return std::acos(std::clamp(x, -1.0, 1.0));
}

// Two values agree to a relative difference of 1e-12 (absolute where one is 0).
bool compassAgrees(double a, double b)
{
    const double scale = (a == 0 || b == 0) ? 1.0 : std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 1e-12 * scale;
}

// Overwrites the item positions in place and stops at the shorter list, so the constructor must
// have created as many points as rebuildSvg passes: three for the needle, four for each leg.
void compassSetPolygon(QList<OutlinePoint *> &polygon, const QList<QPointF> &points)
{
    for (int i = 0; i < polygon.size() && i < points.size(); ++i)
        polygon.at(i)->itemPos = points.at(i);
}

} // namespace

// The polygon points have to exist before rebuildSvg runs, because it fills existing points and
// adds none.
Compass::Compass(QGraphicsView *view, QGraphicsScene *scene) : m_view(view), m_scene(scene)
{
    setZValue(930);
    setFlag(QGraphicsItem::ItemIsMovable, true);
    for (int i = 0; i < 3; ++i)
        m_needlePolygon.append(new OutlinePoint);
    for (int i = 0; i < 4; ++i) {
        m_needleLegPolygon.append(new OutlinePoint);
        m_pencilLegPolygon.append(new OutlinePoint);
    }
    rebuildSvg();
}

Compass::~Compass()
{
    delete m_previewArc;
    qDeleteAll(m_needlePolygon);
    qDeleteAll(m_needleLegPolygon);
    qDeleteAll(m_pencilLegPolygon);
    delete m_renderer;
}

// Solves 3l² + 4.5·sqrt(3)·l + 5.25 = r2 for l, the squared tip distance at 120 degrees with the
// tips 2 and 2.5 units off their leg axes. For r2 = 352534 (a distance of about 593.7) it gives
// about 341.5. The max keeps the root real for tiny distances, where the result is negative and
// callers find their legs long enough.
double Compass::minLegLength(double r2)
{
    return (std::sqrt(std::max(r2 - 0.1875, 0.0)) - 0.25) / 1.7320508075688772 - 1.1547005383792517;
}

// Item coordinates of a point u across and v down the needle leg, measured from the hinge. The
// needle leg stays vertical in the item; the whole item is rotated instead.
QPointF Compass::needleFrame(double u, double v) const
{
    return m_hingeCentre + QPointF(u, v);
}

// The same frame turned counter-clockwise by the opening. It matches needleFrame at opening 0, and
// a growing opening swings the pencil leg to the right and up.
QPointF Compass::pencilFrame(double u, double v) const
{
    return m_hingeCentre + u * QPointF(m_cosA, -m_sinA) + v * QPointF(m_sinA, m_cosA);
}

QPointF Compass::headPoint(double a, double b) const
{
    return m_hingeCentre + a * QPointF(m_cosHalf, -m_sinHalf) + b * QPointF(m_sinHalf, m_cosHalf);
}

QString Compass::headPointText(double a, double b) const
{
    return compassPoint(headPoint(a, b));
}

// Sines and cosines come first, then the hinge centre, since the frame helpers read both. The
// hinge depends on the opening, so item coordinates taken before a rebuild don't fit the picture
// after it.
void Compass::rebuildSvg()
{
    // Height of the closed compass, with the hinge 44.5 below the top. The leg length l is thus
    // extension + 210.5, the sum the other methods use. At the first extension of 131, bigL is 386
    // and l is 341.5.
    const double bigL = m_legExtension + 255;
    const double l = bigL - 44.5;
    const double a = m_opening;
    m_sinA = std::sin(a);
    m_cosA = std::cos(a);
    m_sinHalf = std::sin(a / 2);
    m_cosHalf = std::cos(a / 2);
    const double sA = m_sinA, cA = m_cosA, s = m_sinHalf, c = m_cosHalf;

    // The higher of the pencil leg's outer corner and the head's corner
    // touches the top; the head's left corner never leaves the canvas.
    const double k1 = (l - 20) * cA - 22 * sA + 44.5;
    const double k2 = 44.5 - 44.5 * c - 11 * s;
    // Puts the higher of the two corners at y = 0. Closed, k2 is 0 and the hinge lies at y = 44.5;
    // once the pencil leg rises above the head, k1 is the smaller and the canvas grows upward.
    const double top = -std::min(k1, k2);
    // Left end of the head if the hinge were at x = 22. At 120 degrees it is about -22.04, so the
    // hinge moves to 44.04 and the corner lands on 0.
    const double x0 = 22 - 44.5 * s - 11 * c;
    m_hingeCentre = QPointF(x0 < 0 ? 22 - x0 : 22, top + 44.5);
    const double hx = m_hingeCentre.x();
    const double height = top + bigL;
    const double width = a >= 1.5707963267948966 ? hx + l * sA
                                                 : std::max(hx + 22 * cA + (l - 20) * sA, hx + 5 * cA + l * sA);
    // The needle tip becomes the pivot of rotation. Moving the origin of a turned item also moves
    // its picture in the scene, which is why rebuildKeepingNeedle corrects the position
    // afterwards.
    setTransformOriginPoint(needleFrame(-2, l));

    // The hit polygons cover the needle and the two legs, the pencil leg down to its clamp. Head,
    // hinge disc, clamp and pencil tip are left out, so the compass counts as outside the area
    // when nothing but these is in view.
    compassSetPolygon(m_needlePolygon, {needleFrame(-6, l - 21), needleFrame(-2, l - 21), needleFrame(-2, l)});
    compassSetPolygon(m_needleLegPolygon, {needleFrame(-21, 22), needleFrame(-1, 22), needleFrame(-1, l - 21),
                                           needleFrame(-21, l - 21)});
    compassSetPolygon(m_pencilLegPolygon, {pencilFrame(1, 22), pencilFrame(21, 22), pencilFrame(21, l - 140),
                                           pencilFrame(1, l - 140)});
    // A vector from the hinge to the clamp's upper edge, not a point of the item like the holes
    // and the tip below it. The press handler relies on that when it projects onto it.
    m_clampTop = (l - 140) * QPointF(sA, cA);
    m_turnHole = pencilFrame(11, l - 128);
    m_drawHole = pencilFrame(11, l - 32);
    m_pencilTip = pencilFrame(2.5, l);

    const QString polygonStart = QStringLiteral("<polygon points=\"");
    const QString legEnd = QStringLiteral("\" fill=\"black\" fill-opacity=\"0.2\"/>");
    const QString line = QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>");
    auto lineBetween = [&](const QPointF &p, const QPointF &q) {
        return line.arg(svgNumber(p.x()), svgNumber(p.y()), svgNumber(q.x()), svgNumber(q.y()));
    };
    QString svg = aidSvgStart(width, height);
    svg += polygonStart + compassPoints({needleFrame(-2, l - 21), needleFrame(-2, l - 1), needleFrame(-6, l - 21)})
        + QStringLiteral("\" stroke-width=\"0\" fill=\"white\" fill-opacity=\"0.2\"/>");
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"2\">");
    svg += polygonStart
        + compassPoints({needleFrame(-21, 1.5), needleFrame(-1, 1.5), needleFrame(-1, l - 21), needleFrame(-21, l - 21)})
        + legEnd;
    svg += QStringLiteral("<line x1=\"%3\" y1=\"%1\" x2=\"%3\" y2=\"%2\"/><line x1=\"%4\" y1=\"%1\" x2=\"%3\" y2=\"%5\"/>")
               .arg(svgNumber(m_hingeCentre.y() + l - 21), svgNumber(m_hingeCentre.y() + l), svgNumber(hx - 2),
                    svgNumber(hx - 6), svgNumber(m_hingeCentre.y() + l - 0.18));
    svg += polygonStart
        + compassPoints({pencilFrame(1, 1.5), pencilFrame(21, 1.5), pencilFrame(21, l - 21), pencilFrame(1, l - 21)})
        + legEnd;
    svg += QStringLiteral("</g>");
    // A circle of radius 9 as one arc. SVG drops an arc whose ends coincide, so the end is set off
    // by 0.00001. The even-odd fill then cuts both circles out of the black clamp.
    const QString hole = QStringLiteral(" M%1 %2 a 9 9 0 1 0 0.00001 0Z");
    svg += QStringLiteral("<path d=\"M") + compassPoint(pencilFrame(21, l - 21)) + QStringLiteral(" L")
        + compassPoint(pencilFrame(1, l - 21)) + QStringLiteral(" L") + compassPoint(pencilFrame(1, l - 140))
        + QStringLiteral(" L") + compassPoint(pencilFrame(21, l - 140)) + QStringLiteral("Z")
        + hole.arg(svgNumber(m_turnHole.x()), svgNumber(m_turnHole.y() - 9))
        + hole.arg(svgNumber(m_drawHole.x()), svgNumber(m_drawHole.y() - 9))
        + QStringLiteral("\" stroke-width=\"0\" fill-rule=\"evenodd\" fill=\"black\"/>");
    // Unit vectors along and across the pencil leg, so the cross in the upper hole turns with the
    // leg.
    const QPointF d(sA, cA);
    const QPointF n(cA, -sA);
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"2\">")
        + lineBetween(m_turnHole - 7 * (d + n), m_turnHole + 7 * (d + n))
        + lineBetween(m_turnHole + 7 * (d - n), m_turnHole - 7 * (d - n)) + QStringLiteral("</g>");
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"5\">")
        + lineBetween(pencilFrame(2.5, l - 20), pencilFrame(2.5, l - 1)) + QStringLiteral("</g>");
    svg += QStringLiteral("<g stroke=\"black\" stroke-width=\"3\">")
        + lineBetween(pencilFrame(2.5, l - 20), m_pencilTip) + QStringLiteral("</g>");
    svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"22\" stroke-width=\"0\" fill=\"black\"/>")
               .arg(svgNumber(hx), svgNumber(m_hingeCentre.y()));
    svg += polygonStart
        + compassPoints({headPoint(-11, -44.5), headPoint(11, -44.5), headPoint(11, 0), headPoint(-11, 0)})
        + QStringLiteral("\" stroke-width=\"0\" fill=\"black\"/>");
    // The points in these lists are pairs of head coordinates (a, b), not item positions.
    auto headPoints = [this](const QList<QPointF> &ab) {
        QStringList texts;
        for (const QPointF &p : ab)
            texts << headPointText(p.x(), p.y());
        return texts.join(QLatin1Char(' '));
    };
    svg += polygonStart
        + headPoints({{-8, -42.5}, {-5.5, -42.5}, {8, -29}, {8, -26.5}, {5.5, -26.5}, {-8, -40}})
        + QStringLiteral("\" fill=\"white\"/><polygon points=\"")
        + headPoints({{8, -42.5}, {8, -40}, {-5.5, -26.5}, {-8, -26.5}, {-8, -29}, {5.5, -42.5}})
        + QStringLiteral("\" fill=\"white\"/>");
    svg += QStringLiteral("</svg>");

    m_svgText = svg.toUtf8();
    auto *renderer = new QSvgRenderer(m_svgText);
    // The item doesn't own a shared renderer, so this class does. The new one is set before the
    // old is deleted; otherwise the item would point at a destroyed renderer in between.
    setSharedRenderer(renderer);
    delete m_renderer;
    m_renderer = renderer;
}

// Needs m_needleTipScene to be current. The move makes up for the shift that the new canvas size
// and origin give the tip.
void Compass::rebuildKeepingNeedle()
{
    rebuildSvg();
    const QPointF shift = m_needleTipScene - mapToScene(transformOriginPoint());
    moveBy(shift.x(), shift.y());
}

void Compass::setRadius(double angle, double radius)
{
    // Converts scene units to item units; a horizontal scale of 0 counts as 1 to avoid a division
    // by zero.
    const double m = transform().m11() != 0 ? transform().m11() : 1.0;
    const double a = radius / m;
    // Closed legs still hold the tips 2 + 2.5 = 4.5 units apart, so a smaller distance just closes
    // the compass. The negated test sends NaN here too.
    if (!(a > 4.5)) {
        m_opening = 0;
        rebuildSvg();
        setRotationNormalized(this, angle);
        return;
    }
    const double lmin = minLegLength(a * a);
    const double l = m_legExtension + 210.5;
    double dx = 0;
    double rise = 0;
    // Even 120 degrees can't reach the distance with these legs, so they grow to the length that
    // does. The extension never shrinks here, since lmin is at least l.
    if (lmin >= l) {
        m_legExtension = lmin - 210.5;
        m_opening = compassMaxOpening;
        dx = 0.8660254037844387 * lmin - 1.25 + 2;
        rise = 1.5 * lmin + 2.165063509461097;
    } else {
        const double l2 = l * l;
        // Law of cosines at the hinge gives the angle between the two tips; the atan terms take
        // off the tips' offsets from their axes. With l = 341.5 and a distance of 341.5 that is 60
        // degrees less about 0.76, an opening of about 59.2.
        m_opening = compassAcos((l2 + 4 + l2 + 6.25 - a * a) / (2 * std::sqrt(l2 + 4) * std::sqrt(l2 + 6.25)))
            - std::atan(2 / l) - std::atan(2.5 / l);
        m_opening = std::clamp(m_opening, 0.0, compassMaxOpening);
        // Horizontal distance and rise from needle tip to pencil tip in the unturned item. Turning
        // by atan(rise / dx) lays the chord level, and the wanted angle is added to that.
        dx = 2.5 * std::cos(m_opening) + l * std::sin(m_opening) + 2;
        rise = l + 2.5 * std::sin(m_opening) - l * std::cos(m_opening);
    }
    rebuildSvg();
    setRotationNormalized(this, angle + std::atan(rise / dx) * 180 / 3.141592653589793);
}

void Compass::setScriptRadius(double angle, double radius)
{
    m_legExtension = 131;
    setRadius(-angle, radius);
}

// A length too short for the present tip distance is raised again by setRadius.
void Compass::setLegLength(double height)
{
    const double m = transform().m11() != 0 ? transform().m11() : 1.0;
    m_legExtension = std::max(0.0, height / m - 210.5);
    // Still the old geometry although the extension has changed, because nothing has been rebuilt
    // yet. Both tips must be read before setRadius.
    const QPointF tip = mapToScene(transformOriginPoint());
    const QPointF pencil = mapToScene(m_pencilTip);
    const QPointF chord = pencil - tip;
    setRadius(angleOfVector(chord.x(), chord.y()), std::hypot(chord.x(), chord.y()));
    const QPointF shift = tip - mapToScene(transformOriginPoint());
    moveBy(shift.x(), shift.y());
}

// Null pointers are skipped. A chord angle of 0 comes out as 360, not 0.
void Compass::geometry(QPointF *needleTip, double *angle, double *radius, double *height) const
{
    const QPointF tip = mapToScene(transformOriginPoint());
    const QPointF chord = mapToScene(m_pencilTip) - tip;
    if (needleTip)
        *needleTip = tip;
    if (radius)
        *radius = std::hypot(chord.x(), chord.y());
    if (angle)
        *angle = 360 - angleOfVector(chord.x(), chord.y());
    if (height)
        *height = scaledHeight();
}

double Compass::scaledHeight() const
{
    return (m_legExtension + 210.5) * transform().m11();
}

// Scene positions go stale with every move, turn or rebuild, so the outline tests call this first.
void Compass::refreshPolygons()
{
    for (QList<OutlinePoint *> *polygon : {&m_pencilLegPolygon, &m_needleLegPolygon, &m_needlePolygon})
        for (OutlinePoint *p : qAsConst(*polygon))
            p->scenePos = mapToScene(p->itemPos);
}

bool Compass::isOutsideArea(const QRectF &area)
{
    refreshPolygons();
    return polygonMissesRect(area, m_pencilLegPolygon) && polygonMissesRect(area, m_needleLegPolygon)
        && polygonMissesRect(area, m_needlePolygon);
}

// One polygon left in the area is enough. If a polygon now in view can take the full vector, it is
// returned unchanged; otherwise the longest of the shortened moves wins.
QPointF Compass::limitMove(const QPointF &vector, const QRectF &area)
{
    if (vector.isNull())
        return vector;
    refreshPolygons();
    const QList<OutlinePoint *> *polygons[3] = {&m_pencilLegPolygon, &m_needleLegPolygon, &m_needlePolygon};
    bool anyOverlaps = false;
    QPointF best;
    double bestLength = -1;
    for (const QList<OutlinePoint *> *polygon : polygons) {
        if (polygonMissesRect(area, *polygon))
            continue;
        anyOverlaps = true;
        double dx = vector.x();
        double dy = vector.y();
        clampTranslation(dx, dy, area, *polygon);
        if (dx == vector.x() && dy == vector.y())
            return vector;
        const double length = std::hypot(dx, dy);
        if (length > bestLength) {
            bestLength = length;
            best = QPointF(dx, dy);
        }
    }
    if (anyOverlaps)
        return best;
    // No polygon is in view, for example after scrolling. The move that leaves the smallest gap to
    // the area is taken, so the compass can be dragged back; -1 marks that no gap has been found
    // yet.
    double bestGap = -1;
    for (const QList<OutlinePoint *> *polygon : polygons) {
        double dx = vector.x();
        double dy = vector.y();
        clampTranslation(dx, dy, area, *polygon);
        // The gap left after the move.
        const QPolygonF moved = outlineScenePolygon(*polygon).translated(dx, dy);
        double zx = 0;
        double zy = 0;
        const double gap = polygonMissesRect(area, moved)
            ? outlineGap(area, moved, clampTranslation(zx, zy, area, moved))
            : 0;
        if (bestGap < 0 || gap < bestGap) {
            bestGap = gap;
            best = QPointF(dx, dy);
        }
    }
    return best;
}

// Takes the grabbed point relative to the hinge, in item coordinates. The quotient is across over
// along in the pencil frame, so the angle between needle tip and grabbed point, seen from the
// hinge, is opening + m_grabAngle. The point must lie down the leg (divisor above 0), as the clamp
// and the pencil tip do.
void Compass::setGrabPoint(double dx, double dy)
{
    m_grabDist2 = dx * dx + dy * dy;
    m_grabDist = std::sqrt(m_grabDist2);
    m_grabAngle = std::atan((dx * m_cosA - dy * m_sinA) / (dx * m_sinA + dy * m_cosA)) + m_needleSkew;
}

// Finds the opening and the turn in degrees that bring the grabbed point to v, a vector from the
// needle tip in the item's present coordinates. Returns false when the opening had to be limited;
// the outputs are then the nearest allowed pose. The needle and grab measures must be set
// beforehand.
bool Compass::solveOpening(const QPointF &v, double *opening, double *turn) const
{
    double base = 0;
    QPointF w = v;
    // The acos below yields no sign. A target left of the line from needle tip to hinge is
    // therefore mirrored through the tip and half a turn is added.
    if (v.x() * m_pressLegLength + 2 * v.y() < 0) {
        base = 3.141592653589793;
        w = -v;
    }
    const double v2 = QPointF::dotProduct(v, v);
    bool solved = true;
    double o = 0;
    // Cosine of the hinge angle in the triangle of hinge, needle tip and target. At 1 or more the
    // target is too near the tip for any opening, at -1 or less too far.
    const double x = (m_needleDist2 + m_grabDist2 - v2) / (2 * m_needleDist * m_grabDist);
    if (x >= 1) {
        o = 0;
        solved = false;
    } else if (x <= -1) {
        o = compassMaxOpening;
        solved = false;
    } else {
        o = std::acos(x) - m_grabAngle;
        if (o < 0) {
            o = 0;
            solved = false;
        } else if (o > compassMaxOpening) {
            o = compassMaxOpening;
            solved = false;
        }
    }
    double t = base;
    // On the needle tip itself the target has no direction, so just the base turn is given.
    if (v2 > 0.001) {
        // Squared distance from needle tip to grabbed point at the opening actually used. After
        // limiting it differs from v2, but the grabbed point still ends up on the ray towards the
        // target.
        const double g2 = (m_needleDist2 + m_grabDist2) - std::cos(o + m_grabAngle) * 2 * m_needleDist * m_grabDist;
        t = base - compassAcos((g2 + m_needleDist2 - m_grabDist2) / (std::sqrt(g2) * 2 * m_needleDist))
            + compassAcos((2 * w.x() - w.y() * m_pressLegLength) / (std::sqrt(v2) * m_needleDist));
    }
    *opening = o;
    *turn = t * compassRadToDeg;
    return solved;
}

// The vector must have been taken at rotationBefore, as the turn is relative to it. A limited
// solution is used as well, so the leg follows the pointer's direction past its end stops.
void Compass::openTowards(const QPointF &vector, double rotationBefore)
{
    double o = m_opening;
    double t = 0;
    solveOpening(vector, &o, &t);
    m_opening = o;
    rebuildKeepingNeedle();
    setRotationNormalized(this, rotationBefore + t);
}

void Compass::applyLegLength()
{
    const double l = m_legExtension + 210.5;
    // Height of the hinge over the chord. m_heightBase is the squared foot distance less 4, so l²
    // - m_heightBase equals the squared hinge-to-tip distance less the squared foot distance.
    const double h = std::sqrt(std::max(l * l - m_heightBase, 1e-12));
    m_opening = std::atan(m_footDist / h) + std::atan(m_chordRest / h) - std::atan(2 / l) - std::atan(2.5 / l);
    m_opening = std::clamp(m_opening, 0.0, compassMaxOpening);
    rebuildKeepingNeedle();
    // The new opening tilts the chord within the item; this turns it back to its direction at the
    // press, so that the pencil tip stays put too.
    const QPointF chord = mapToScene(m_pencilTip) - m_needleTipScene;
    setRotationNormalized(this, rotation() + m_startAngle - angleOfVector(chord.x(), chord.y()));
}

void Compass::setDragging(bool on)
{
    if (dragging == on)
        return;
    dragging = on;
    if (auto *freeHand = dynamic_cast<FreeHandScene *>(m_scene))
        freeHand->updateFastDrawing();
}

void Compass::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const QPointF p = event->pos();
    const QPointF q = p - m_hingeCentre;
    m_moved = false;
    m_mode = CompassDragMode::LegLength;
    auto squared = [](const QPointF &v) { return QPointF::dotProduct(v, v); };
    // The order of the tests counts: the hinge disc comes first, and the holes come before the
    // opacity test because they are cut out of the picture.
    if (squared(q) <= 484) {
        m_mode = CompassDragMode::LegLength;
        event->accept();
    } else if (squared(p - m_turnHole) <= 81) {
        m_mode = CompassDragMode::Turn;
        event->accept();
    } else if (squared(p - m_drawHole) <= 81) {
        m_mode = CompassDragMode::Draw;
        event->accept();
    } else {
        if (!AbstractSVG::acceptIfOpaque(this, event))
            return;
        // Position along the legs' bisector, the b of headPoint; negative values lie towards the
        // head.
        const double b = QPointF::dotProduct(q, QPointF(m_sinHalf, m_cosHalf));
        if (b <= compassCloseZone) {
            // The window hides the compass after this handler has returned.
            SceneHost *host = sceneHost();
            QObject *window = host ? host->commandWindow() : nullptr;
            if (auto *action = window ? window->findChild<QAction *>(QStringLiteral("compassAction")) : nullptr)
                QMetaObject::invokeMethod(action, "setChecked", Qt::QueuedConnection, Q_ARG(bool, false));
            return;
        }
        // The projection on m_clampTop is reached from the clamp's upper edge downward, and that
        // part opens the legs. The second condition keeps out the needle leg, which lies beside
        // the clamp when nearly closed. The rest moves the compass, including the pencil leg above
        // the clamp.
        if (b <= compassHeadZone)
            m_mode = CompassDragMode::LegLength;
        else if (QPointF::dotProduct(q - m_clampTop, m_clampTop) >= 0
                 && QPointF::dotProduct(q, QPointF(m_cosHalf, -m_sinHalf)) >= 0)
            m_mode = CompassDragMode::Open;
        else
            m_mode = CompassDragMode::Move;
    }
    setDragging(true);
    if (m_mode == CompassDragMode::Move) {
        m_moveOffset = scenePos() - event->scenePos();
        return;
    }
    // The fixed point of the opening, lengthening, turning and drawing drags; the rebuilds and the
    // arc depend on it.
    m_needleTipScene = mapToScene(transformOriginPoint());
    if (m_mode == CompassDragMode::Open) {
        m_pressLegLength = transformOriginPoint().y() - m_hingeCentre.y();
        m_needleDist2 = m_pressLegLength * m_pressLegLength + 4;
        m_needleDist = std::sqrt(m_needleDist2);
        m_needleSkew = std::atan(2 / m_pressLegLength);
        setGrabPoint(q.x(), q.y());
        return;
    }
    const QPointF w = mapToScene(m_pencilTip) - m_needleTipScene;
    m_startAngle = angleOfVector(w.x(), w.y());
    m_chord = std::hypot(w.x(), w.y());
    if (m_mode == CompassDragMode::Turn || m_mode == CompassDragMode::Draw) {
        m_pressScenePos = event->scenePos();
        m_needleTipAtPress = m_needleTipScene;
        const QPointF d = m_pressScenePos - m_needleTipAtPress;
        // Keeps the difference between rotation and pointer direction, so the compass doesn't jump
        // when the turn begins.
        m_turnOffset = rotation() - angleOfVector(d.x(), d.y());
        if (m_mode == CompassDragMode::Draw) {
            m_sweep = 0;
            m_arcRect = QRectF(-m_chord, -m_chord, 2 * m_chord, 2 * m_chord);
        }
        return;
    }
    // Lengthening: the hinge follows the pointer across the chord, both tips stay.
    const double m = transform().m11() != 0 ? transform().m11() : 1.0;
    // In item units, and at least the closed distance of 4.5, which also keeps the divisions by r
    // away from zero.
    const double r = std::max(m_chord / m, 4.5);
    const double lmin = minLegLength(r * r);
    // Where the hinge's perpendicular meets the chord, measured from the needle tip. The offsets 2
    // and 2.5 put it slightly off the middle: r = 100 gives 49.989 and leaves 50.011.
    m_footDist = (r * r + 4 - 6.25) / (2 * r);
    m_chordRest = r - m_footDist;
    m_heightBase = m_footDist * m_footDist - 4;
    // The shortest legs allowed at this tip distance: long enough for 120 degrees and never below
    // extension 0. The smallest hinge height follows from it.
    const double lowest = std::max(lmin, 210.5);
    m_minHeight = std::sqrt(std::max(lowest * lowest - m_heightBase, 0.0));
    const QPointF foot = m_chord > 0 ? w * (m_footDist / r) : QPointF();
    const QPointF heightVector = mapToScene(m_hingeCentre) - m_needleTipScene - foot;
    // Subtracting the height vector makes the first projection equal to the present height,
    // wherever in the disc or head the press was.
    m_heightAnchor = event->scenePos() - heightVector;
    const double length = std::hypot(heightVector.x(), heightVector.y());
    m_heightDir = length > 0 ? heightVector / length : QPointF(0, -1);
}

void Compass::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    setDragging(true);
    itemDraggedSincePress = true;
    event->accept();
    const QRectF area = visibleSceneRect(m_view);
    switch (m_mode) {
    case CompassDragMode::Move: {
        const QPointF wanted = m_moveOffset + event->scenePos() - scenePos();
        const QPointF allowed = limitMove(wanted, area);
        if (allowed.isNull())
            return;
        m_moved = true;
        moveBy(allowed.x(), allowed.y());
        return;
    }
    case CompassDragMode::Open:
        m_moved = true;
        openMove(event->scenePos(), event->lastScenePos(), area);
        return;
    case CompassDragMode::LegLength:
        legLengthMove(event->scenePos(), area);
        return;
    case CompassDragMode::Turn:
    case CompassDragMode::Draw:
        if (turnMove(event->scenePos(), area) && m_mode == CompassDragMode::Draw)
            updatePreview();
        return;
    }
}

// Follows the pointer if the compass stays in view. Otherwise it halves the path between the
// previous and the present pointer position to find the last place that keeps it visible.
void Compass::openMove(const QPointF &pointerScene, const QPointF &previousScene, const QRectF &area)
{
    const double openingBefore = m_opening;
    const double rotationBefore = rotation();
    // Each trial starts again from the pose before the event, because mapFromScene and the solved
    // turn depend on the item's present rotation and origin.
    auto openAt = [&](const QPointF &scenePoint) {
        m_opening = openingBefore;
        rebuildKeepingNeedle();
        setRotationNormalized(this, rotationBefore);
        openTowards(mapFromScene(scenePoint) - transformOriginPoint(), rotationBefore);
    };
    openAt(pointerScene);
    if (!isOutsideArea(area))
        return;
    QPointF good = previousScene;
    QPointF bad = pointerScene;
    for (int i = 0; i < 200; ++i) {
        const QPointF mid = (good + bad) / 2;
        const bool atGood = compassAgrees(mid.x(), good.x()) && compassAgrees(mid.y(), good.y());
        const bool atBad = compassAgrees(mid.x(), bad.x()) && compassAgrees(mid.y(), bad.y());
        if (atGood || atBad)
            break;
        openAt(mid);
        if (isOutsideArea(area))
            bad = mid;
        else
            good = mid;
    }
    // The last trial may have been a bad one, so the good point is applied again. If even that is
    // outside, the old pose returns.
    openAt(good);
    if (isOutsideArea(area)) {
        m_opening = openingBefore;
        rebuildKeepingNeedle();
        setRotationNormalized(this, rotationBefore);
    }
}

void Compass::legLengthMove(const QPointF &pointerScene, const QRectF &area)
{
    const double m = transform().m11() != 0 ? transform().m11() : 1.0;
    const double projection = QPointF::dotProduct(pointerScene - m_heightAnchor, m_heightDir);
    const double h = std::max(m_minHeight, projection / m);
    const double before = m_legExtension;
    // Inverse of the height formula in applyLegLength: l = sqrt(h² + m_heightBase).
    m_legExtension = std::max(0.0, std::sqrt(h * h + m_heightBase) - 210.5);
    applyLegLength();
    if (m_legExtension < before && isOutsideArea(area)) {
        // Shortening can pull the legs out of view. The trials change the extension and the
        // picture as they go, so the returned value is applied once more afterwards.
        m_legExtension = halveTowards(before, m_legExtension, [&](double trial) {
            m_legExtension = trial;
            applyLegLength();
            return !isOutsideArea(area);
        });
        applyLegLength();
    }
}

// Returns whether the rotation changed, which decides if the preview is updated.
bool Compass::turnMove(const QPointF &pointerScene, const QRectF &area)
{
    const QPointF d = pointerScene - m_needleTipAtPress;
    if (d.isNull())
        return false;
    const double r0 = rotation();
    setRotationNormalized(this, angleOfVector(d.x(), d.y()) + m_turnOffset);
    const double delta = normalizedAngle(rotation() - r0);
    if (delta == 0)
        return false;
    if (!isOutsideArea(area))
        return true;
    const double sign = delta < 0 ? -1 : 1;
    double lo = 0;
    double hi = std::fabs(delta);
    while (true) {
        // Walks back from the wanted angle by single degrees, then halves the last one. For a turn
        // of 10 with 7.3 allowed it tries 9, 8, 7, then 7.5, 7.25 and so on, until no number lies
        // between the bounds. Stepping from the far end finds the visible stretch nearest the
        // pointer.
        const double trial = hi - lo >= 2 ? hi - 1 : (lo + hi) / 2;
        if (!(trial > lo && trial < hi))
            break;
        setRotationNormalized(this, r0 + sign * trial);
        if (isOutsideArea(area))
            hi = trial;
        else
            lo = trial;
    }
    setRotationNormalized(this, r0 + sign * lo);
    if (lo != 0)
        return true;
    if (!isOutsideArea(area))
        return false;
    // Scrolled away from the compass: turn toward where the pointer could move it.
    const QPointF travel = pointerScene - m_pressScenePos;
    // limitMove may have bent the movement; the cross product then isn't zero and the turn is
    // dropped.
    const QPointF allowed = limitMove(travel, area);
    if (allowed.isNull() || travel.x() * allowed.y() != travel.y() * allowed.x())
        return false;
    const QPointF q = m_pressScenePos + allowed - m_needleTipAtPress;
    if (q.isNull())
        return false;
    setRotationNormalized(this, angleOfVector(q.x(), q.y()) + m_turnOffset);
    return rotation() != r0;
}

void Compass::updatePreview()
{
    SceneHost *host = sceneHost();
    // Made at the first real turn, so a plain click on the draw hole leaves no arc. Its position
    // is the needle tip, which lets m_arcRect be centred on the origin.
    if (!m_previewArc) {
        m_previewArc = new AntialiasPath;
        QPen pen(host ? host->penColor() : QColor(Qt::black));
        pen.setWidthF(host ? host->penWidth() : 1);
        pen.setCapStyle(Qt::RoundCap);
        pen.setStyle(host ? host->geomPenStyle() : Qt::SolidLine);
        m_previewArc->setPen(pen);
        m_previewArc->setZValue(930);
        m_previewArc->setPos(m_needleTipScene);
        if (scene())
            scene()->addItem(m_previewArc);
    }
    const QPointF chord = mapToScene(m_pencilTip) - m_needleTipScene;
    const double y = angleOfVector(chord.x(), chord.y());
    // Adds the change since the last event by the shorter way round. From start 10 to chord angle
    // 350 with sweep 0, u is -340, which becomes +20, so crossing zero doesn't flip the arc.
    const double u = m_startAngle - y - m_sweep;
    m_sweep += u - 360 * std::round(u / 360);
    // Past two full turns one is taken off; the arc stays a full circle and keeps its direction.
    if (m_sweep >= 720)
        m_sweep -= 360;
    else if (m_sweep <= -720)
        m_sweep += 360;
    QPainterPath path;
    if (m_sweep != 0) {
        // Chord angles run clockwise while QPainterPath counts counter-clockwise, hence the minus
        // sign.
        path.arcMoveTo(m_arcRect, -m_startAngle);
        path.arcTo(m_arcRect, -m_startAngle, m_sweep);
    }
    m_previewArc->setPath(path);
}

void Compass::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setDragging(false);
    event->accept();
    if (m_previewArc) {
        finishArc();
        return;
    }
    // Set by moving and opening alone, so lengthening and turning end without snapping.
    if (!m_moved)
        return;
    if (m_mode == CompassDragMode::Move) {
        QPointF p = mapToScene(transformOriginPoint());
        const QPointF before = p;
        if (snapToItemPoints(m_view, scene(), p, nullptr))
            moveBy(p.x() - before.x(), p.y() - before.y());
    } else if (m_mode == CompassDragMode::Open) {
        QPointF p = mapToScene(m_pencilTip);
        if (!snapToItemPoints(m_view, scene(), p, nullptr))
            return;
        // The pencil tip takes the place of the grabbed point, so that the tip itself lands on the
        // snapped point. The press measures of the needle side still hold, as opening doesn't
        // change the leg length.
        const QPointF grab = m_pencilTip - m_hingeCentre;
        setGrabPoint(grab.x(), grab.y());
        const QPointF snapped = mapFromScene(p);
        double o = 0;
        double t = 0;
        m_needleTipScene = mapToScene(transformOriginPoint());
        // A snap point that would need an opening beyond its limits is ignored, and the compass
        // stays as dragged.
        if (solveOpening(snapped - transformOriginPoint(), &o, &t)) {
            const double rotationBefore = rotation();
            m_opening = o;
            rebuildKeepingNeedle();
            setRotationNormalized(this, rotationBefore + t);
        }
    }
}

void Compass::finishArc()
{
    // Read before the preview is deleted; the free-hand layer gets it as the affected area.
    const QRectF affected = m_previewArc->sceneBoundingRect();
    delete m_previewArc;
    m_previewArc = nullptr;
    if (m_sweep == 0)
        return;
    // To counter-clockwise degrees, with 0 kept at 0 instead of 360.
    const double start = m_startAngle > 0 ? 360 - m_startAngle : 0;
    // A stored arc stays just below a full circle and never becomes empty: a sweep of 450 is cut
    // to 359.999.
    double sweep = m_sweep > 0 ? std::clamp(m_sweep, 0.001, 359.999) : std::clamp(m_sweep, -359.999, -0.001);
    const double r = m_chord;
    const QPointF centre = m_needleTipScene;
    SceneHost *host = sceneHost();
    const QColor colour = host ? host->penColor() : QColor(Qt::black);
    const int width = host ? host->penWidth() : 1;
    ScrivoFile *document = currentDocument();
    if (prefs().rulerLineType == 2) {
        QPen pen(colour);
        pen.setWidthF(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setStyle(host ? host->geomPenStyle() : Qt::SolidLine);
        // Angles go in sixteenths of a degree, as in Qt's arc functions. The longest sweep,
        // 359.999 · 16, rounds to 5760, a complete circle.
        if (auto *freeHand = dynamic_cast<FreeHandScene *>(m_scene))
            freeHand->drawCompassArc(host ? host->userLogin() : QString(), document ? document->actPageId() : -1,
                                     QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r),
                                     int(std::round(start * 16)), int(std::round(sweep * 16)), pen, affected);
        return;
    }
    if (!document)
        return;
    FileItem row;
    row.id = -1;
    row.pgId = document->actPageId();
    row.type = QStringLiteral("arc");
    // The centre is kept in whole units with halves rounded up, also below zero: -2.5 gives -2,
    // where std::round would give -3.
    row.left = int(std::floor(centre.x() + 0.5));
    row.top = int(std::floor(centre.y() + 0.5));
    row.layer = 112;
    row.penColor = colorToText(colour);
    row.penWidth = width;
    row.home = homeFolderMode() != 0;
    row.region = ArcItem::arcText(r, start, sweep);
    row.measure = host && host->isMeasureNewItems();
    row.visible = true;
    // The item carries the id the store gave the row; a refused insert makes none.
    const int id = document->insertItem(row, -1);
    if (id <= 0 || !m_scene)
        return;
    row.setId(id);
    auto *item = new ArcItem(m_view, row);
    m_scene->addItem(item);
}

} // namespace zt
