#pragma once
// The mascot of the fill-in game: a picture beside the text on the page scene.
// A press on it while the game is played (its item locked) asks for the check;
// it shows a neutral, a correct or a wrong picture, the wrong one blinking with
// the neutral one. While the page is edited the author drags it elsewhere and
// its new place is reported, so that the item stores it in the configuration.

#include <QGraphicsProxyWidget>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace zt {

class Game6Item;
class Game6ItemAnimation;

// The plain widget the mascot shows; its paint asks the mascot to paint.
class Game6ItemAnimationW : public QWidget {
public:
    explicit Game6ItemAnimationW(Game6ItemAnimation *mascot);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Game6ItemAnimation *m_mascot;
};

class Game6ItemAnimation : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    // host may be null (the mascot then counts as unlocked).
    explicit Game6ItemAnimation(Game6Item *host);
    ~Game6ItemAnimation() override;

    // Negative sizes count as 0.
    virtual void setSize(int width, int height);
    // Loads the three pictures (a path that loads nothing gives a null
    // picture) and shows the neutral one.
    void setPictures(const QString &neutral, const QString &correct, const QString &wrong);
    // "correct", "wrong" (blinking) or any other text for neutral.
    void setState(const QString &state);
    QString state() const { return m_state; }
    QPixmap picture() const { return m_picture; }
    bool isBlinking() const { return m_blinkTimer.isActive(); }
    const QTimer &blinkTimer() const { return m_blinkTimer; }
    void paintMascot(QWidget *widget);

public slots:
    // One blink step between the wrong and the neutral picture.
    void on_animationChange();

signals:
    void clicked();
    void moved(const QString &name, int x, int y);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool hostLocked() const;

    Game6Item *m_host = nullptr;
    QPixmap m_picture;
    QString m_state;
    QPixmap m_neutralPicture;
    QPixmap m_correctPicture;
    QPixmap m_wrongPicture;
    QTimer m_blinkTimer;
    bool m_dragging = false;
    QPoint m_pressScreenPos;
    // Where the press was in the scene and the mascot then stood: a drag
    // follows the pointer from there, the way up to the drag distance included.
    QPointF m_pressScenePos;
    QPoint m_pressWidgetPos;
    Game6ItemAnimationW *m_widget = nullptr;
};

} // namespace zt
