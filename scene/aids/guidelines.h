#pragma once
// Guide lines over the page: horizontal and vertical lines at given positions
// that items snap to while they are dragged. The edge rulers from which new
// lines are pulled come with the guide lines' own work.

#include <QColor>
#include <QGraphicsItemGroup>
#include <QList>

class QWidget;

namespace zt {

class GuideLines : public QGraphicsItemGroup {
public:
    explicit GuideLines(const QColor &colour);

    // Places the edge rulers for the view (none yet).
    void placeForView(QWidget *view);
    void removeLines();
    void positions(QList<double> &horizontal, QList<double> &vertical) const;
    void createLines(const QList<double> &horizontal, const QList<double> &vertical);

private:
    QColor m_colour;
};

} // namespace zt
