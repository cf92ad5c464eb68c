#pragma once
// The caterpillar: the head on the cell grid with its heading, a step timer
// and the segments that follow it, the last being the tail. One step moves it
// one cell; it wraps round the play area or collides with its border, collides
// with its own body, and bites the pieces on the board. Owned by its game
// widget, which it asks for the play area and the pieces and tells of
// collisions and bites.

#include <QList>
#include <QObject>
#include <QTimer>

namespace zt {

class Game1ItemSegment;
class Game1ItemW;

class Game1ItemHead : public QObject {
    Q_OBJECT
public:
    explicit Game1ItemHead(Game1ItemW *widget);
    ~Game1ItemHead() override;

    // False for the reverse of the heading (and for no direction at all);
    // a turn takes the new direction.
    bool setDirection(int a, int b);
    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setWrap(bool wrap) { m_wrap = wrap; }
    void setGrow(bool grow) { m_grow = grow; }
    bool wrap() const { return m_wrap; }
    bool grow() const { return m_grow; }
    // Stops the heading too; a worm that does not run neither collides nor bites.
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    int angle() const { return m_angle; }
    int dx() const { return m_dx; }
    int dy() const { return m_dy; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    const QList<Game1ItemSegment *> &segments() const { return m_segments; }
    bool isStepping() const { return m_stepTimer.isActive(); }

    void setCellSize(int width, int height);
    // Every segment stacks on the head's cell; the step timer stops.
    void setPosition(double x, double y);
    // A new segment in front of the tail, where the one before the tail is.
    Game1ItemSegment *addSegment();
    // n body segments and the tail.
    void setLength(int n);
    // The first body segment without a picture; -1 when none.
    int firstEmptySegment() const;
    void dropBody();
    void resetBody();
    // The point lies on the head's cell or its neighbours, or on a segment.
    bool occupies(int px, int py) const;

public slots:
    void move();

private:
    void bite(class Game1ItemPiece *piece);

    int m_cellWidth = 50;
    int m_cellHeight = 50;
    double m_x = 0;
    double m_y = 0;
    int m_angle = 0;
    int m_dx = 0;
    int m_dy = 0;
    int m_interval = 0;
    bool m_grow = false;
    bool m_wrap = false;
    Game1ItemW *m_widget;
    QTimer m_stepTimer;
    QList<Game1ItemSegment *> m_segments;
    bool m_running = true;
};

} // namespace zt
