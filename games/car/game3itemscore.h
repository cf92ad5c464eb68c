#pragma once
// A rounded text box of the car game: the task, the score and the answers on
// the road. It can travel to a point, wait there three seconds and travel back
// home, a step on each tick of the game.

#include <QString>
#include <QWidget>

class QTimer;

namespace zt {

class Game3ItemScore : public QWidget {
    Q_OBJECT
public:
    explicit Game3ItemScore(QWidget *parent);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setInset(int inset) { m_inset = inset; }
    // 1 left, 132 centred, anything else right.
    void setAlignment(int alignment) { m_alignment = alignment; }
    void setHome(int x, int y);
    // Only while at rest.
    void moveTo(int x, int y);
    void tick();
    // The size of the text and its inset, keeping the centre.
    void fitToText();

    // "visible", "moving", "wait" or "returning".
    QString state() const { return m_state; }
    QTimer *waitTimer() const { return m_waitTimer; }
    QPoint home() const { return QPoint(m_homeX, m_homeY); }

public slots:
    void on_waitTimer_timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_owner = nullptr;
    QString m_state = QStringLiteral("visible");
    QTimer *m_waitTimer = nullptr;
    QString m_text;
    int m_homeX = 0, m_homeY = 0;
    int m_targetX = 0, m_targetY = 0;
    int m_step = 12;
    int m_inset = 16;
    int m_alignment = 1;
};

} // namespace zt
