#pragma once
// The car of the car game: a widget that paints nothing itself (the road draws
// it) and whose geometry is the car's footprint on the road. It steers
// sideways with a speed that grows and falls in half-pixel steps.

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace zt {

class Game3ItemW;

class Game3ItemCar : public QWidget {
    Q_OBJECT
public:
    explicit Game3ItemCar(Game3ItemW *widget);

    // The picture of the view: from above for "top", else from behind.
    void loadPixmap();
    QPixmap pixmap() const { return m_pixmap; }
    // direction: right key minus left key.
    void steer(int direction);
    void setWidthKeepAspect(int w);
    // A steering speed of 0 or less keeps the one held.
    void setMaxSpeed(int v);
    void setXRange(int min, int max);
    // The geometry shrunk by 5 on each side.
    QRect hitRect() const;

    double steerRatio() const { return m_steerRatio; }
    int maxSpeed() const { return m_maxSpeed; }
    double vx() const { return m_vx; }
    int minX() const { return m_minX; }
    int maxX() const { return m_maxX; }

private:
    double m_steerRatio = 0;
    int m_maxSpeed = 6;
    double m_vx = 0;
    QPixmap m_pixmap;
    Game3ItemW *m_widget = nullptr;
    int m_minX = -100;
    int m_maxX = 100;
};

} // namespace zt
