#pragma once
// The things on the road of the car game: a picture at a place along the road
// (the sign, the roadside columns), and the answer pickups that carry an
// answer and its label.

#include "games/car/game3config.h"

#include <QPixmap>
#include <QRect>

class QWidget;

namespace zt {

class Game3ItemRoadObject {
public:
    Game3ItemRoadObject();
    virtual ~Game3ItemRoadObject();
    Game3ItemRoadObject(const Game3ItemRoadObject &) = delete;
    Game3ItemRoadObject &operator=(const Game3ItemRoadObject &) = delete;

    double x() const { return m_x; }
    double z() const { return m_z; }
    int width() const { return m_w; }
    int height() const { return m_h; }
    void setPos(double x, double z)
    {
        m_x = x;
        m_z = z;
    }
    void setSize(int w, int h)
    {
        m_w = w;
        m_h = h;
    }
    QPixmap pixmap;
    // The answer's label, owned; null for a sign or a column.
    QWidget *label = nullptr;

private:
    double m_x = 0;
    double m_z = 0;
    int m_w = 64;
    int m_h = 64;
};

class Game3ItemPickup : public Game3ItemRoadObject {
public:
    explicit Game3ItemPickup(QWidget *label);

    void setAnswer(const Game3Answer &answer) { m_answer = answer; }
    Game3Answer answer() const { return m_answer; }
    bool isCorrect() const { return m_answer.correct; }
    // A circle or square in the colour, or the picture ("image", its height
    // following its aspect).
    void makePixmap(const QString &type, const QColor &colour, const QPixmap &image);
    QRect hitRect() const;

private:
    Game3Answer m_answer;
};

} // namespace zt
