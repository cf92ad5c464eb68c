#pragma once
// A word card of the mark-the-words game: a white card with the marked word
// on the page scene. It sticks to the pointer until the pupil clicks to drop
// it; a dropped card can be dragged again. It follows the pointer by looking
// where it is every 25 ms.

#include <QGraphicsProxyWidget>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsView;

namespace zt {

class Game10ItemProxy;
class Game10ItemW;

// The widget the card shows; its paint draws the card.
class Game10ItemProxyW : public QWidget {
public:
    explicit Game10ItemProxyW(Game10ItemProxy *card);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Game10ItemProxy *m_card;
};

class Game10ItemProxy : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    explicit Game10ItemProxy(Game10ItemW *owner);
    ~Game10ItemProxy() override;

    // Negative sizes count as 0.
    void setCardSize(int width, int height);
    void setText(const QString &text);
    QString text() const { return m_text; }
    // From now on the card hangs at (x, y) of itself on the pointer, until
    // the first click drops it.
    void startFollowing(int x, int y);
    bool isFollowing() const { return m_following; }
    bool isArmed() const { return m_armed; }
    QPoint grabPoint() const { return QPoint(m_grabX, m_grabY); }
    const QTimer &stepTimer() const { return m_stepTimer; }

    // Where the pointer stands on the scene: the pointer's screen position
    // through the scene's view while it changes, else the last position the
    // view's mouse events gave (platforms where the pointer position is not
    // known); null without a view.
    static bool game10PointerScenePos(QGraphicsView *view, QPointF *scenePos);

public slots:
    void step();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPointer<Game10ItemW> m_owner;
    bool m_following = false;
    bool m_dragging = false;
    bool m_armed = false;
    int m_grabX = 0;
    int m_grabY = 0;
    QString m_text;
    QTimer m_stepTimer;
    Game10ItemProxyW *m_widget = nullptr;
};

} // namespace zt
