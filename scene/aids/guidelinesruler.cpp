/*
 * Draws a ruler as SVG text for the visible area and owns the lines pulled out of it. rebuild()
 * sets the inner edges and the extent, which new lines take their span from and existing lines
 * read as their limit, so it has to run after each change of the view. A line that deletes itself
 * reports back through lineDeleted, which keeps the list free of dead pointers.
 */
#include "scene/aids/guidelinesruler.h"

#include "scene/aids/aidpictures.h"
#include "scene/aids/guidelinesline.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <QSvgRenderer>

#include <cmath>

namespace zt {

GuideLinesRuler::GuideLinesRuler(bool vertical, const QColor &colour)
    : m_renderer(new QSvgRenderer), m_vertical(vertical), m_colour(colour)
{
    setZValue(255);
    // The item does not own a shared renderer, so the destructor deletes it.
    setSharedRenderer(m_renderer);
}

GuideLinesRuler::~GuideLinesRuler()
{
    deleteLines();
    delete m_renderer;
}

void GuideLinesRuler::rebuild(double left, double top, double length, double scale)
{
    // 15 pixels in scene units: 7.5 at scale 2. Both rulers leave out the corner square of this
    // size, so their length shrinks by t.
    const double t = 15 / (scale > 0 ? scale : 1.0);
    m_innerTop = top + t;
    m_innerLeft = left + t;
    m_extent = length - t;
    double k0 = 0;
    if (m_vertical) {
        setPos(left, top + t);
        // Lines keep their own coordinate; only their span is fitted to the new area.
        for (GuideLinesLine *line : qAsConst(m_lines)) {
            const double x = line->line().x1();
            line->setLine(x, m_innerTop, x, m_innerTop + m_extent);
        }
        k0 = m_innerTop;
    } else {
        setPos(left + t, top);
        for (GuideLinesLine *line : qAsConst(m_lines)) {
            const double y = line->line().y1();
            line->setLine(m_innerLeft, y, m_innerLeft + m_extent, y);
        }
        k0 = m_innerLeft;
    }
    const double width = m_vertical ? t : m_extent;
    const double height = m_vertical ? m_extent : t;

    // A tick at every page coordinate that is a multiple of 10.
    double o = -10 * (k0 / 10 - std::trunc(k0 / 10));
    // o is the distance from the ruler's start to its first tick. For k0 = 23 it is -3 + 10 = 7,
    // giving a tick at 30; for k0 = -23 it is 3, giving a tick at -20.
    if (k0 >= 0)
        o += 10;
    // Rounding removes the floating point error, so that the remainder tests below work on exact
    // multiples of 10.
    const qint64 w = qint64(std::round(k0 + o));
    // With an extent of 100 and o = 7 this is 93, so j runs from 0 to 90 and the last tick lies at
    // 97. An extent shorter than o gives no ticks.
    const double n = std::trunc(m_extent - o);
    QString svg = aidSvgStart(width, height) + QStringLiteral("<g stroke=\"black\" stroke-width=\"1\" fill=\"none\">")
        + QStringLiteral("<polygon points=\"0,0 %1,0 %1,%2 0,%2\" fill=\"white\" fill-opacity=\"0.5\"/>")
              .arg(svgNumber(width), svgNumber(height));
    // In both forms %1 is the place along the ruler, and %2 and %3 are the ends of the tick across
    // it.
    const QString tick = m_vertical ? QStringLiteral("<line x1=\"%2\" y1=\"%1\" x2=\"%3\" y2=\"%1\"/>")
                                    : QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\"/>");
    for (qint64 j = 0; j < n; j += 10) {
        const qint64 v = w + j;
        // The fraction is where the tick starts; it ends at the inner edge, so a smaller one makes
        // a longer tick. With t = 15 the starts are 7, 5 and 3 for multiples of 10, 50 and 100.
        const double f = v % 50 != 0 ? 0.5 : v % 100 != 0 ? 0.35 : 0.2;
        const int s = int(std::trunc(t * f));
        svg += tick.arg(svgNumber(j + o), QString::number(s), svgNumber(t));
    }
    svg += QStringLiteral("</g></svg>");
    m_svgText = svg.toUtf8();
    // The item's bounding rectangle follows the size of the picture, so the scene must be told
    // before it changes.
    prepareGeometryChange();
    m_renderer->load(m_svgText);
    // Set again so that the item takes over the size of the newly loaded picture.
    setSharedRenderer(m_renderer);
}

// The lines are scene items of their own, not children of the ruler, so its visibility does not
// carry over to them.
void GuideLinesRuler::showLines()
{
    for (GuideLinesLine *line : qAsConst(m_lines))
        line->setVisible(true);
}

void GuideLinesRuler::hideLines()
{
    for (GuideLinesLine *line : qAsConst(m_lines))
        line->setVisible(false);
}

void GuideLinesRuler::deleteLines()
{
    // The list is emptied first because each deletion calls lineDeleted, which would otherwise
    // change it during the loop.
    const QList<GuideLinesLine *> lines = m_lines;
    m_lines.clear();
    m_draggedLine = nullptr;
    qDeleteAll(lines);
}

GuideLinesLine *GuideLinesRuler::createLine(double position)
{
    // A vertical line is limited by the left ruler's inner x, a horizontal one by the top ruler's
    // inner y.
    auto *line = new GuideLinesLine(m_vertical ? &m_innerLeft : &m_innerTop);
    if (m_vertical) {
        line->setLine(position, m_innerTop, position, m_innerTop + m_extent);
        line->setCursor(Qt::SizeHorCursor);
    } else {
        line->setLine(m_innerLeft, position, m_innerLeft + m_extent, position);
        line->setCursor(Qt::SizeVerCursor);
    }
    connect(line, SIGNAL(destroyed(QObject *)), this, SLOT(lineDeleted(QObject *)));
    m_lines.append(line);
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    line->setPen(QPen(m_colour, 0));
    if (scene())
        scene()->addItem(line);
    return line;
}

QList<double> GuideLinesRuler::linePositions() const
{
    QList<double> positions;
    for (const GuideLinesLine *line : m_lines)
        positions.append(m_vertical ? line->line().x1() : line->line().y1());
    return positions;
}

// The line is already being destroyed when this runs, so only its address is compared and nothing
// is called on it.
void GuideLinesRuler::lineDeleted(QObject *line)
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (static_cast<QObject *>(m_lines.at(i)) == line) {
            if (m_draggedLine == m_lines.at(i))
                m_draggedLine = nullptr;
            m_lines.removeAt(i);
            return;
        }
    }
}

void GuideLinesRuler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_draggedLine = nullptr;
    // Accepting the press brings the whole drag to the ruler, even after a line has appeared under
    // the pointer.
    event->accept();
}

void GuideLinesRuler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The ruler still holds the mouse, so it has to steer the new line itself.
    if (m_draggedLine) {
        m_draggedLine->followPointer(event->scenePos());
        return;
    }
    const QPointF p = event->scenePos();
    if (m_vertical && p.x() > m_innerLeft)
        m_draggedLine = createLine(p.x());
    else if (!m_vertical && p.y() > m_innerTop)
        m_draggedLine = createLine(p.y());
}

void GuideLinesRuler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Going back over the ruler before letting go deletes the line just pulled out.
    if (m_draggedLine)
        m_draggedLine->releasedAt(event->scenePos());
    m_draggedLine = nullptr;
}

} // namespace zt
