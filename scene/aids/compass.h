#pragma once
// The compass: two legs from a hinge, the needle's tip as its transform origin,
// turned to a direction and opened to a span.

#include <QByteArray>
#include <QGraphicsSvgItem>

class QSvgRenderer;
class QWidget;

namespace zt {

class Compass : public QGraphicsSvgItem {
    Q_OBJECT
public:
    explicit Compass(QWidget *mainWindow);
    ~Compass() override;

    // Set while the compass draws; the scene clears it when it shows it again.
    bool dragging = false;

    // Direction in degrees (counter-clockwise) and the distance of the legs'
    // points; the needle stays where it is.
    void setAngleAndSpan(int angle, double span);
    // The drawn height of the legs; the needle stays where it is.
    void setHeight(int height);
    int angle() const { return m_angle; }
    double span() const { return m_span; }
    int height() const { return m_height; }

private:
    void rebuildSvg();

    QWidget *m_window;
    QSvgRenderer *m_renderer = nullptr;
    int m_angle = 0;
    double m_span = 131;
    int m_height = 255;
};

} // namespace zt
