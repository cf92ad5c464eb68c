#pragma once
// One edge ruler of the guide lines: a half-transparent white band with a tick
// every 10 page units, drawn as SVG, the owner of its lines. Dragging from it
// into the page pulls out a new line once the pointer has passed its inner edge.

#include <QColor>
#include <QGraphicsSvgItem>
#include <QList>

class QSvgRenderer;

namespace zt {

class GuideLinesLine;

class GuideLinesRuler : public QGraphicsSvgItem {
    Q_OBJECT
public:
    // vertical: the left ruler, whose lines are vertical.
    GuideLinesRuler(bool vertical, const QColor &colour);
    ~GuideLinesRuler() override;

    // Fits the ruler to the visible area starting at (left, top) of the length
    // given (scene units) at the zoom scale; the lines follow.
    void rebuild(double left, double top, double length, double scale);
    void showLines();
    void hideLines();
    void deleteLines();
    // A new line at the scene x (left ruler) or y (top ruler).
    GuideLinesLine *createLine(double position);
    QList<double> linePositions() const;
    const QList<GuideLinesLine *> &lines() const { return m_lines; }
    bool isVertical() const { return m_vertical; }
    double innerTop() const { return m_innerTop; }
    double innerLeft() const { return m_innerLeft; }
    double extent() const { return m_extent; }
    const QByteArray &svgText() const { return m_svgText; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void lineDeleted(QObject *line);

private:
    QSvgRenderer *m_renderer;
    bool m_vertical;
    double m_innerTop = 0;
    double m_innerLeft = 0;
    double m_extent = 0;
    QColor m_colour;
    QList<GuideLinesLine *> m_lines;
    GuideLinesLine *m_draggedLine = nullptr;
    QByteArray m_svgText;
};

} // namespace zt
