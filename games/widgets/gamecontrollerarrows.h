#pragma once
// The on-screen arrow pad of a game steered by arrows: a transparent widget
// over the whole game whose four border bands act as the arrow keys. A press
// in a band reports its direction and lights the band, a half-ellipse with an
// arrow at that edge that fades out within about a second and a half. The pad
// takes no mouse events itself: the game below passes its presses on.

#include <QPolygon>
#include <QTimer>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;

class GameControllerArrows : public QWidget {
    Q_OBJECT
public:
    GameControllerArrows();
    ~GameControllerArrows() override;

    void setPadSize(int width, int height);
    // Emits the direction of the band under the press; a press that hits no
    // band lights all four.
    void handlePress(QMouseEvent *event);
    void handleRelease(QMouseEvent *event);
    void flashAll();
    void flashUp();
    void flashDown();
    void flashLeft();
    void flashRight();

    int leftGlowValue() const { return leftGlow; }
    int rightGlowValue() const { return rightGlow; }
    int upGlowValue() const { return upGlow; }
    int downGlowValue() const { return downGlow; }
    bool isFading() const { return fadeTimer.isActive(); }
    const QPolygon &zone(int index) const; // 0 left, 1 right, 2 up, 3 down
    const QPolygon &arrow(int index) const;

signals:
    void up_pressed();
    void up_released();
    void down_pressed();
    void down_released();
    void left_pressed();
    void left_released();
    void right_pressed();
    void right_released();
    void miss();

public slots:
    // One fading step.
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildShapes();
    // Lights a band fully and lets it fade.
    void light(int &glow);

    QPolygon leftZone, rightZone, upZone, downZone;
    QPolygon leftArrow, rightArrow, upArrow, downArrow;
    int leftGlow = 0, rightGlow = 0, upGlow = 0, downGlow = 0;
    QTimer fadeTimer;
    bool flashAllOnMiss = true;
    bool glowOnPress = true;
};
