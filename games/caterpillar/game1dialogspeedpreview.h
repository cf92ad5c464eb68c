#pragma once
// A running preview of one movement speed of the caterpillar: four squares in a
// row, one of them red, the red one moving on by one at every step.

#include <QWidget>

class QTimer;

namespace zt {

class Game1DialogSpeedPreview : public QWidget {
    Q_OBJECT
public:
    explicit Game1DialogSpeedPreview(QWidget *parent = nullptr);

    // Milliseconds per step; 0 or less stops on the square shown.
    void setSpeed(int interval);
    int step() const { return m_step; }
    bool isRunning() const;
    // The side and the top of the squares for a widget of that size.
    static int squareSide(int width, int height);
    static int squareTop(int width, int height);

public slots:
    void slot_step();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer;
    int m_step = 0;
};

} // namespace zt
