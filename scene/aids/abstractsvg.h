#pragma once
// The base of the SVG drawing aids (ruler, marker, set square, protractor): an
// SVG item above the page whose picture the aid writes itself, turned about and
// placed by its pivot, which is also its transform origin. The aids' own
// handles, dragging and drawing along their edges come with their own work;
// here they are shown, moved with the mouse and placed.

#include <QByteArray>
#include <QGraphicsSvgItem>
#include <QPointF>

class QGraphicsView;
class QSvgRenderer;

namespace zt {

class AbstractSVG : public QGraphicsSvgItem {
    Q_OBJECT
public:
    AbstractSVG(QGraphicsView *view, QGraphicsScene *scene);
    ~AbstractSVG() override;

    // Set while the aid is used to draw along; the scene clears it when it shows
    // the aid again.
    bool dragging = false;
    QPointF pivot() const { return m_pivot; }

protected:
    // The new picture (its coordinates are the item's) and the pivot in it.
    void setSvg(const QByteArray &svg, const QPointF &pivot);

    QGraphicsView *m_view;
    QGraphicsScene *m_scene;

private:
    QSvgRenderer *m_renderer = nullptr;
    QPointF m_pivot;
};

// Numbers of the aids' pictures: format g with 6 significant digits.
QString svgNumber(double value);

} // namespace zt
