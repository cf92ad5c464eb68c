#pragma once
// The road of the car game: the lanes, the car and the things on the road,
// their motion on each tick of the game, the car driving through an answer,
// the waves of answers, and the drawing from above ("top") or in perspective
// from behind the car ("behind").

#include <QFont>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QWidget>

class QTimer;

namespace zt {

class Game3ItemCar;
class Game3ItemRoadObject;
class Game3ItemW;
struct Game3Answer;

class Game3ItemRoad : public QWidget {
    Q_OBJECT
public:
    explicit Game3ItemRoad(Game3ItemW *widget);
    ~Game3ItemRoad() override;

    void resizeTo(int w, int h);
    void setLanes(int n);
    void setSpeeds(int normal, int min, int max);
    Game3ItemCar *car() const { return m_car; }
    // direction: up key minus down key.
    void accelerate(int direction);
    void tick();

    QPoint project(double x, double z) const;
    QPointF projectF(double x, double z) const;
    QPointF rotatePoint(double x, double z) const;
    void updateCamera();

    void spawnPickup(int lane, const Game3Answer &answer);
    void spawnSign();
    void spawnColumns();
    // Empties the road and starts a fresh wave after a second.
    void clear();

    QPolygon bandPolygon(double z, double depth) const;
    QPolygon quadPolygon(int x1, int z1, int x2, int z2) const;

    bool stopping = false;

    int lanes() const { return m_lanes; }
    double speed() const { return m_speed; }
    double speedNormal() const { return m_speedNormal; }
    double speedMin() const { return m_speedMin; }
    double speedMax() const { return m_speedMax; }
    double roadLeft() const { return m_roadLeft; }
    double roadWidth() const { return m_roadWidth; }
    double laneWidth() const { return m_laneWidth; }
    double kerbWidth() const { return m_kerbWidth; }
    double nearZ() const { return m_nearZ; }
    double drawDistance() const { return m_dd; }
    int segLen() const { return m_segLen; }
    double scroll() const { return m_scroll; }
    void setScroll(double scroll) { m_scroll = scroll; }
    bool answerTimeUp() const { return m_answerTimeUp; }
    bool collisionsOn() const { return m_collisionsOn; }
    QTimer *pickupTimer() const { return m_pickupTimer; }
    QTimer *answerTimer() const { return m_answerTimer; }
    const QList<Game3ItemRoadObject *> &objects() const { return m_objects; }
    QFont labelFont() const { return m_font; }

public slots:
    void on_pickupTimer_timeout();
    void on_answerTimer_timeout();
    void slot_camY(int val);
    void slot_camZ(int val);
    void slot_dd(int val);
    void angleChange(int a);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isTop() const;
    bool isBehind() const;
    void paintPerspective();
    void paintTop(QPaintEvent *event);
    void removeObject(int index);

    int m_roadLeft = 0;
    double m_camX = 0;
    double m_camY = 150;
    double m_camZ = 75;
    double m_angle = 0;
    double m_roadWidth = 0;
    double m_dd = 2000;
    double m_nearZ = 0;
    int m_segLen = 50;
    double m_horizonY = 0;
    Game3ItemW *m_widget = nullptr;
    double m_scroll = 0;
    int m_lanes = 3;
    bool m_answerTimeUp = false;
    double m_laneWidth = 0;
    double m_markWidth = 0;
    double m_speed = 0;
    double m_speedNormal = 0;
    double m_speedMin = 0;
    double m_speedMax = 0;
    double m_kerbWidth = 20;
    QTimer *m_pickupTimer = nullptr;
    QTimer *m_answerTimer = nullptr;
    Game3ItemCar *m_car = nullptr;
    QList<Game3ItemRoadObject *> m_objects;
    QFont m_font;
    int m_columnCountdown = 150;
    bool m_collisionsOn = true;
};

} // namespace zt
