#pragma once
// Guide lines over the page: two thin rulers along the top and the left edge of
// the visible area, 15 screen pixels thick with a scale in page units, from
// which horizontal and vertical lines are pulled; a line dropped back on its
// ruler is deleted. The scene refits the rulers after every scroll, zoom and
// resize; the lines always span the visible area.

#include <QColor>
#include <QList>
#include <QObject>

class QGraphicsScene;
class QGraphicsView;

namespace zt {

class GuideLinesRuler;

class GuideLines : public QObject {
    Q_OBJECT
public:
    // The rulers go into the scene when they are first shown.
    GuideLines(const QColor &colour, QGraphicsScene *scene);
    ~GuideLines() override;

    // Makes the rulers on first use, else shows them with their lines; the
    // caller refits them afterwards.
    void show();
    void hide();
    // The top ruler exists and is shown.
    bool isVisible() const;
    // Fits the shown rulers to the visible area of the view.
    void updateGeometry(QGraphicsView *view);
    void clearLines();
    // The y of every horizontal line and the x of every vertical one, in the
    // order they were made.
    void positions(QList<double> &ys, QList<double> &xs) const;
    void setPositions(const QList<double> &ys, const QList<double> &xs);
    GuideLinesRuler *topRuler() const { return m_top; }
    GuideLinesRuler *leftRuler() const { return m_left; }

private slots:
    void horizontalRulerDeleted();
    void verticalRulerDeleted();

private:
    QColor m_colour;
    QGraphicsScene *m_scene;
    GuideLinesRuler *m_top = nullptr;
    GuideLinesRuler *m_left = nullptr;
};

} // namespace zt
